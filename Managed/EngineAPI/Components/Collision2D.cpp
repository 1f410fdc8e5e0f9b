/*
 * Describes the 2D collision report to the managed runtime and works out which object it stands
 * for. The transform and gameObject getters both go through OtherSide(), so for the same field
 * values they pick the same component; the other getters are inline reads of what the engine
 * wrote.
 */
#include "Managed/EngineAPI/Components/Collision2D.h"

#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/CollisionSide.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Collision2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Collision2D", System::Object)
{
    using OrvexEngine::Collision2D;
    c.Flags(kTypeAttributePublic);
    c.Field<&Collision2D::m_Rigidbody>("m_Rigidbody", kFieldPrivate);
    c.Field<&Collision2D::m_Collider>("m_Collider", kFieldPrivate);
    c.Field<&Collision2D::m_Contacts>("m_Contacts", kFieldPrivate);
    c.Field<&Collision2D::m_RelativeVelocity>("m_RelativeVelocity", kFieldPrivate);
    c.Field<&Collision2D::m_Enabled>("m_Enabled", kFieldPrivate);
    c.Constructor<&Collision2D::_ctor>();
    c.Property<&Collision2D::get_enabled>("enabled");
    c.Property<&Collision2D::get_rigidbody>("rigidbody");
    c.Property<&Collision2D::get_collider>("collider");
    c.Property<&Collision2D::get_contacts>("contacts");
    c.Property<&Collision2D::get_relativeVelocity>("relativeVelocity");
    c.Property<&Collision2D::get_transform>("transform");
    c.Property<&Collision2D::get_gameObject>("gameObject");
}

namespace OrvexEngine
{
// With a live rigidbody on a parent object and the collider on its child, the result is the
// rigidbody, so both getters below name the parent. The conversions to Component* need the full
// types, which the header only forward-declares.
Component* Collision2D::OtherSide() { return CollisionSide(m_Rigidbody, m_Collider); }

// OtherSide() raises instead of returning null, so its result is used unchecked.
Transform* Collision2D::get_transform() { return OtherSide()->get_transform(); }
GameObject* Collision2D::get_gameObject() { return OtherSide()->get_gameObject(); }
}
