#include "Managed/EngineAPI/Components/Collision.h"

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/CollisionSide.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Collision, OrvexEngine::kEngineImageName, "OrvexEngine", "Collision", System::Object)
{
    using OrvexEngine::Collision;
    using System::ObsoleteAttribute;
    c.Flags(kTypeAttributePublic);
    c.Implements<System::Collections::IEnumerable>();
    c.Field<&Collision::m_Impulse>("m_Impulse", kFieldPrivate);
    c.Field<&Collision::m_RelativeVelocity>("m_RelativeVelocity", kFieldPrivate);
    c.Field<&Collision::m_Rigidbody>("m_Rigidbody", kFieldPrivate);
    c.Field<&Collision::m_Collider>("m_Collider", kFieldPrivate);
    c.Field<&Collision::m_Contacts>("m_Contacts", kFieldPrivate);
    c.Constructor<&Collision::_ctor>();
    c.Virtual<&Collision::GetEnumerator>("GetEnumerator");
    c.Method<&Collision::get_impactVelocity>("get_impactVelocity")
        .Attribute<ObsoleteAttribute>("Use Collision.relativeVelocity instead.");
    c.Method<&Collision::get_frictionTotal>("get_frictionTotal").Attribute<ObsoleteAttribute>("Will always return zero.");
    c.Method<&Collision::get_otherObject>("get_otherObject")
        .Attribute<ObsoleteAttribute>("Please use Collision.rigidbody, Collision.transform or Collision.collider instead");
    c.Property<&Collision::get_relativeVelocity>("relativeVelocity");
    c.Property<&Collision::get_rigidbody>("rigidbody");
    c.Property<&Collision::get_collider>("collider");
    c.Property<&Collision::get_contacts>("contacts");
    c.Property<&Collision::get_impulse>("impulse");
    c.Property<&Collision::get_transform>("transform");
    c.Property<&Collision::get_gameObject>("gameObject");
    c.Property("impactVelocity", "get_impactVelocity");
    c.Property("frictionTotal", "get_frictionTotal");
    c.Property("otherObject", "get_otherObject");
}

namespace
{
XELCOR_ITERATOR xelcor::Iterator EachContact(System::SZArray<OrvexEngine::ContactPoint>* contacts)
{
    for (int32_t i = 0; i < contacts->Length(); ++i)
        co_yield xelcor::Box(contacts->Get(i));
}
}  // namespace

namespace OrvexEngine
{
Component* Collision::OtherSide() { return CollisionSide(m_Rigidbody, m_Collider); }

Transform* Collision::get_transform() { return OtherSide()->get_transform(); }
GameObject* Collision::get_gameObject() { return OtherSide()->get_gameObject(); }

Component* Collision::get_otherObject()
{
    if (OrvexEngine::Object::op_Inequality(m_Rigidbody, nullptr))
        return m_Rigidbody;
    return m_Collider;
}

System::Collections::IEnumerator* Collision::GetEnumerator()
{
    return reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(EachContact(xelcor::NullCheck(m_Contacts))));
}
}
