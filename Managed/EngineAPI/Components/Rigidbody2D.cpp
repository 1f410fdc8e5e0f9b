/*
 * Publishes the 2D body and its force modes and forwards the members not already defined inline.
 * The call wrappers are expanded in the header rather than here, because the inline velocity
 * accessors there need them; expanding the list again in this file would define them twice.
 */
#include "Managed/EngineAPI/Components/Rigidbody2D.h"

#include "Managed/EngineAPI/Components/Physics2DInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

XELCOR_DEFINE_ENUM(OrvexEngine::ForceMode2D, OrvexEngine::kEngineImageName, "OrvexEngine", "ForceMode2D")
{
    // Only two modes exist here, numbered as in the C++ enum.
    c.EnumValue("Force", 0);
    c.EnumValue("Impulse", 1);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Rigidbody2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Rigidbody2D", OrvexEngine::Component)
{
    using OrvexEngine::ForceMode2D;
    using OrvexEngine::Rigidbody2D;
    using OrvexEngine::Vector2;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&Rigidbody2D::IsSleeping>("IsSleeping");
    // The casts tell the two AddForce overloads apart when their addresses are taken.
    c.Method<static_cast<void (Rigidbody2D::*)(Vector2)>(&Rigidbody2D::AddForce)>("AddForce");
    c.Method<static_cast<void (Rigidbody2D::*)(Vector2, ForceMode2D)>(&Rigidbody2D::AddForce)>("AddForce");
    // Both accessors have their bodies in the header.
    c.Property<&Rigidbody2D::get_velocity, &Rigidbody2D::set_velocity>("velocity");
    c.Property<nullptr, &Rigidbody2D::set_angularVelocity>("angularVelocity");
    c.Property<nullptr, &Rigidbody2D::set_gravityScale>("gravityScale");
    c.Property<nullptr, &Rigidbody2D::set_isKinematic>("isKinematic");
}

namespace OrvexEngine
{
using namespace InternalCalls;

void Rigidbody2D::set_angularVelocity(float value) { Rigidbody2D_set_angularVelocity::Invoke(this, value); }
void Rigidbody2D::set_gravityScale(float value) { Rigidbody2D_set_gravityScale::Invoke(this, value); }
void Rigidbody2D::set_isKinematic(bool value) { Rigidbody2D_set_isKinematic::Invoke(this, value); }
bool Rigidbody2D::IsSleeping() { return Rigidbody2D_IsSleeping::Invoke(this); }
// Leaving out the mode means ForceMode2D::Force, which crosses as 0.
void Rigidbody2D::AddForce(Vector2 force) { AddForce(force, ForceMode2D::Force); }
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    // The force goes by address and the mode as a plain integer.
    Rigidbody2D_INTERNAL_CALL_AddForce::Invoke(this, &force, int32_t(mode));
}
}
