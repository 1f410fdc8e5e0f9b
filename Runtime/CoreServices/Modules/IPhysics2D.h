#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the 2D physics module (Physics2DManager). The module adds the operations its
// callers use.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
};
