#include "Managed/EngineAPI/Components/Collider2D.h"

#include "Managed/EngineAPI/Components/Physics2DInternalCalls.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_COLLIDER2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_CIRCLE_COLLIDER2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_BOX_COLLIDER2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Collider2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Collider2D", OrvexEngine::Behaviour)
{
    using OrvexEngine::Collider2D;
    c.Flags(kTypeAttributePublic);
    c.Property<&Collider2D::get_isTrigger, &Collider2D::set_isTrigger>("isTrigger");
    c.Property<&Collider2D::get_offset>("offset");
    c.Property<&Collider2D::get_attachedRigidbody>("attachedRigidbody");
}

XELCOR_DEFINE_CLASS(OrvexEngine::BoxCollider2D, OrvexEngine::kEngineImageName, "OrvexEngine", "BoxCollider2D",
                    OrvexEngine::Collider2D)
{
    using OrvexEngine::BoxCollider2D;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&BoxCollider2D::get_size, &BoxCollider2D::set_size>("size");
}

XELCOR_DEFINE_CLASS(OrvexEngine::CircleCollider2D, OrvexEngine::kEngineImageName, "OrvexEngine", "CircleCollider2D",
                    OrvexEngine::Collider2D)
{
    using OrvexEngine::CircleCollider2D;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&CircleCollider2D::get_radius, &CircleCollider2D::set_radius>("radius");
}

namespace OrvexEngine
{
using namespace InternalCalls;

bool Collider2D::get_isTrigger() { return Collider2D_get_isTrigger::Invoke(this); }
void Collider2D::set_isTrigger(bool value) { Collider2D_set_isTrigger::Invoke(this, value); }

Vector2 Collider2D::get_offset()
{
    Vector2 value{};
    Collider2D_INTERNAL_get_offset::Invoke(this, &value);
    return value;
}

Rigidbody2D* Collider2D::get_attachedRigidbody() { return ManagedAs<Rigidbody2D>(Collider2D_get_attachedRigidbody::Invoke(this)); }

Vector2 BoxCollider2D::get_size()
{
    Vector2 value{};
    BoxCollider2D_INTERNAL_get_size::Invoke(this, &value);
    return value;
}

void BoxCollider2D::set_size(Vector2 value) { BoxCollider2D_INTERNAL_set_size::Invoke(this, &value); }

float CircleCollider2D::get_radius() { return CircleCollider2D_get_radius::Invoke(this); }
void CircleCollider2D::set_radius(float value) { CircleCollider2D_set_radius::Invoke(this, value); }
}
