#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the 3D physics module (PhysicsModule). The module adds the operations its
// callers use.
class IPhysics
{
public:
    virtual ~IPhysics() = default;
};
