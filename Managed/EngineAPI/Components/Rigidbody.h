#pragma once

// OrvexEngine.Rigidbody, the 3D rigid body, and OrvexEngine.ForceMode. The body adds no field;
// the native body holds every value.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
// How a force reaches the body: 0 a continuous force, 1 an impulse, 2 a velocity change and 5
// an acceleration (the last two scaled by the body's mass).
enum class ForceMode : int32_t
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5,
};

struct Rigidbody : Component
{
    XELCOR_MANAGED_CLASS();

    Vector3 get_velocity();
    void set_velocity(Vector3 value);
    void set_drag(float value);
    void set_isKinematic(bool value);
    void AddForce(Vector3 force);
    void AddForce(Vector3 force, ForceMode mode);
    bool IsSleeping();
};
}

XELCOR_MANAGED_ENUM(OrvexEngine::ForceMode);
