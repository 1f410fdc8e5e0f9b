#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the animation module (KinetraAnimation). The module adds the operations its
// callers use.
class IAnimation
{
public:
    virtual ~IAnimation() = default;
};
