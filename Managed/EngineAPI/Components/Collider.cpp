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
    c.Method<&Collider::get_enabled>("get_enabled");
    c.Method<&Collider::set_enabled>("set_enabled");
    c.Method<&Collider::get_attachedRigidbody>("get_attachedRigidbody");
    c.Method<&Collider::get_isTrigger>("get_isTrigger");
    c.Method<&Collider::set_isTrigger>("set_isTrigger");
    c.Method<&Collider::get_bounds>("get_bounds");
    c.Property("enabled", "get_enabled", "set_enabled");
    c.Property("attachedRigidbody", "get_attachedRigidbody");
    c.Property("isTrigger", "get_isTrigger", "set_isTrigger");
    c.Property("bounds", "get_bounds");
}

XELCOR_DEFINE_CLASS(OrvexEngine::BoxCollider, OrvexEngine::kEngineImageName, "OrvexEngine", "BoxCollider", OrvexEngine::Collider)
{
    using OrvexEngine::BoxCollider;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&BoxCollider::set_size>("set_size");
    c.Property("size", nullptr, "set_size");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SphereCollider, OrvexEngine::kEngineImageName, "OrvexEngine", "SphereCollider",
                    OrvexEngine::Collider)
{
    using OrvexEngine::SphereCollider;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&SphereCollider::get_radius>("get_radius");
    c.Method<&SphereCollider::set_radius>("set_radius");
    c.Property("radius", "get_radius", "set_radius");
}

XELCOR_DEFINE_CLASS(OrvexEngine::CapsuleCollider, OrvexEngine::kEngineImageName, "OrvexEngine", "CapsuleCollider",
                    OrvexEngine::Collider)
{
    using OrvexEngine::CapsuleCollider;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&CapsuleCollider::set_radius>("set_radius");
    c.Method<&CapsuleCollider::set_height>("set_height");
    c.Property("radius", nullptr, "set_radius");
    c.Property("height", nullptr, "set_height");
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
