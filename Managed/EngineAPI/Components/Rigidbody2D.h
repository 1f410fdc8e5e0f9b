#pragma once

// OrvexEngine.Rigidbody2D, the 2D rigid body, and OrvexEngine.ForceMode2D. The body adds no
// field; angularVelocity, gravityScale and isKinematic can only be written here.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector2.h"

namespace OrvexEngine
{
// 0 adds to the force of the next step; any other value changes the velocity at once.
enum class ForceMode2D : int32_t
{
    Force = 0,
    Impulse = 1,
};

struct Rigidbody2D : Component
{
    XELCOR_MANAGED_CLASS();

    Vector2 get_velocity();
    void set_velocity(Vector2 value);
    // Degrees per second.
    void set_angularVelocity(float value);
    void set_gravityScale(float value);
    void set_isKinematic(bool value);
    bool IsSleeping();
    void AddForce(Vector2 force);
    void AddForce(Vector2 force, ForceMode2D mode);
};
}

XELCOR_MANAGED_ENUM(OrvexEngine::ForceMode2D);
