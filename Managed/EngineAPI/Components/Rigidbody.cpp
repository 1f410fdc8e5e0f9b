/*
 * Publishes the 3D body and its force modes to managed code and forwards each member to a native
 * call. Both AddForce overloads meet in the one that takes a mode, and vectors cross by address.
 */
#include "Managed/EngineAPI/Components/Rigidbody.h"

#include "Managed/EngineAPI/Components/PhysicsInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_RIGIDBODY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::ForceMode, OrvexEngine::kEngineImageName, "OrvexEngine", "ForceMode")
{
    c.EnumValue("Force", 0);
    c.EnumValue("Impulse", 1);
    c.EnumValue("VelocityChange", 2);
    // The value is 5, not 3: the numbers must equal those of the C++ enum, which is passed on as
    // an integer.
    c.EnumValue("Acceleration", 5);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Rigidbody, OrvexEngine::kEngineImageName, "OrvexEngine", "Rigidbody", OrvexEngine::Component)
{
    using OrvexEngine::ForceMode;
    using OrvexEngine::Rigidbody;
    using OrvexEngine::Vector3;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The cast selects one of the two AddForce overloads; without it the member address would be
    // ambiguous.
    c.Method<static_cast<void (Rigidbody::*)(Vector3)>(&Rigidbody::AddForce)>("AddForce");
    c.Method<static_cast<void (Rigidbody::*)(Vector3, ForceMode)>(&Rigidbody::AddForce)>("AddForce");
    c.Method<&Rigidbody::IsSleeping>("IsSleeping");
    c.Property<&Rigidbody::get_velocity, &Rigidbody::set_velocity>("velocity");
    // Drag and isKinematic have no getter, so scripts can only write them.
    c.Property<nullptr, &Rigidbody::set_drag>("drag");
    c.Property<nullptr, &Rigidbody::set_isKinematic>("isKinematic");
}

namespace OrvexEngine
{
using namespace InternalCalls;

Vector3 Rigidbody::get_velocity()
{
    // Filled by the call through its address, then returned by value.
    Vector3 value{};
    Rigidbody_INTERNAL_get_velocity::Invoke(this, &value);
    return value;
}

void Rigidbody::set_velocity(Vector3 value) { Rigidbody_INTERNAL_set_velocity::Invoke(this, &value); }
void Rigidbody::set_drag(float value) { Rigidbody_set_drag::Invoke(this, value); }
void Rigidbody::set_isKinematic(bool value) { Rigidbody_set_isKinematic::Invoke(this, value); }
void Rigidbody::AddForce(Vector3 force) { AddForce(force, ForceMode::Force); }
// The enum crosses as its int32_t number, so Acceleration arrives as 5.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) { Rigidbody_INTERNAL_CALL_AddForce::Invoke(this, &force, int32_t(mode)); }
bool Rigidbody::IsSleeping() { return Rigidbody_INTERNAL_CALL_IsSleeping::Invoke(this); }
}
