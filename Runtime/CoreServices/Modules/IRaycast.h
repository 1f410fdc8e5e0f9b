#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the scene queries module (PhysXRaycast). The module adds the operations its
// callers use.
class IRaycast
{
public:
    virtual ~IRaycast() = default;
};
