#include "Managed/EngineAPI/Components/Collider.h"

#include "Managed/EngineAPI/Components/PhysicsInternalCalls.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_BOX_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SPHERE_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_CAPSULE_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Collider, OrvexEngine::kEngineImageName, "OrvexEngine", "Collider", OrvexEngine::Component)
{
    using OrvexEngine::Collider;
    c.Flags(kTypeAttributePublic);
    c.Property<&Collider::get_enabled, &Collider::set_enabled>("enabled");
    c.Property<&Collider::get_attachedRigidbody>("attachedRigidbody");
    c.Property<&Collider::get_isTrigger, &Collider::set_isTrigger>("isTrigger");
    c.Property<&Collider::get_bounds>("bounds");
}

XELCOR_DEFINE_CLASS(OrvexEngine::BoxCollider, OrvexEngine::kEngineImageName, "OrvexEngine", "BoxCollider", OrvexEngine::Collider)
{
    using OrvexEngine::BoxCollider;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<nullptr, &BoxCollider::set_size>("size");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SphereCollider, OrvexEngine::kEngineImageName, "OrvexEngine", "SphereCollider",
                    OrvexEngine::Collider)
{
    using OrvexEngine::SphereCollider;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&SphereCollider::get_radius, &SphereCollider::set_radius>("radius");
}

XELCOR_DEFINE_CLASS(OrvexEngine::CapsuleCollider, OrvexEngine::kEngineImageName, "OrvexEngine", "CapsuleCollider",
                    OrvexEngine::Collider)
{
    using OrvexEngine::CapsuleCollider;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<nullptr, &CapsuleCollider::set_radius>("radius");
    c.Property<nullptr, &CapsuleCollider::set_height>("height");
}

XELCOR_DEFINE_CLASS(OrvexEngine::CharacterController, OrvexEngine::kEngineImageName, "OrvexEngine", "CharacterController",
                    OrvexEngine::Collider)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

namespace OrvexEngine
{
using namespace InternalCalls;

bool Collider::get_enabled() { return Collider_get_enabled::Invoke(this); }
void Collider::set_enabled(bool value) { Collider_set_enabled::Invoke(this, value); }
Rigidbody* Collider::get_attachedRigidbody() { return ManagedAs<Rigidbody>(Collider_get_attachedRigidbody::Invoke(this)); }
bool Collider::get_isTrigger() { return Collider_get_isTrigger::Invoke(this); }
void Collider::set_isTrigger(bool value) { Collider_set_isTrigger::Invoke(this, value); }

Bounds Collider::get_bounds()
{
    Bounds value{};
    Collider_INTERNAL_get_bounds::Invoke(this, &value);
    return value;
}

void BoxCollider::set_size(Vector3 value) { BoxCollider_INTERNAL_set_size::Invoke(this, &value); }

float SphereCollider::get_radius() { return SphereCollider_get_radius::Invoke(this); }
void SphereCollider::set_radius(float value) { SphereCollider_set_radius::Invoke(this, value); }

void CapsuleCollider::set_radius(float value) { CapsuleCollider_set_radius::Invoke(this, value); }
void CapsuleCollider::set_height(float value) { CapsuleCollider_set_height::Invoke(this, value); }
}
