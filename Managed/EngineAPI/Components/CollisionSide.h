#pragma once

// The component a collision report names for the other side of the pair: its rigidbody while
// that is alive, else its collider. Shared by the 3D and 2D reports.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
// NullReferenceException when the rigidbody is null or destroyed and the collider is null.
inline Component* CollisionSide(Component* rigidbody, Component* collider)
{
    if (Object::op_Inequality(rigidbody, nullptr))
        return rigidbody;
    return xelcor::NullCheck(collider);
}
}
