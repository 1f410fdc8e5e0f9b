#pragma once

// OrvexEngine.Rigidbody2D, the 2D rigid body, and OrvexEngine.ForceMode2D. The body adds no
// field; angularVelocity, gravityScale and isKinematic can only be written here.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Physics2DInternalCalls.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine
{
namespace InternalCalls
{
ORVEX_RIGIDBODY2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

// 0 adds to the force of the next step; any other value changes the velocity at once.
enum class ForceMode2D : int32_t
{
    Force = 0,
    Impulse = 1,
};

struct Rigidbody2D : Component
{
    XELCOR_MANAGED_CLASS();

    // Scripts read and write the velocity every step: the two go straight to their calls.
    Vector2 get_velocity()
    {
        Vector2 value{};
        InternalCalls::Rigidbody2D_INTERNAL_get_velocity::Invoke(this, &value);
        return value;
    }
    void set_velocity(Vector2 value) { InternalCalls::Rigidbody2D_INTERNAL_set_velocity::Invoke(this, &value); }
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
