#include "Managed/EngineAPI/Components/ControllerColliderHit.h"

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::ControllerColliderHit, OrvexEngine::kEngineImageName, "OrvexEngine", "ControllerColliderHit",
                    System::Object)
{
    using OrvexEngine::ControllerColliderHit;
    c.Flags(kTypeAttributePublic);
    c.Field<&ControllerColliderHit::m_Controller>("m_Controller", kFieldPrivate);
    c.Field<&ControllerColliderHit::m_Collider>("m_Collider", kFieldPrivate);
    c.Field<&ControllerColliderHit::m_Point>("m_Point", kFieldPrivate);
    c.Field<&ControllerColliderHit::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&ControllerColliderHit::m_MoveDirection>("m_MoveDirection", kFieldPrivate);
    c.Field<&ControllerColliderHit::m_MoveLength>("m_MoveLength", kFieldPrivate);
    c.Field<&ControllerColliderHit::m_Push>("m_Push", kFieldPrivate);
    c.Constructor<&ControllerColliderHit::_ctor>();
    c.Method<&ControllerColliderHit::get_controller>("get_controller");
    c.Method<&ControllerColliderHit::get_collider>("get_collider");
    c.Method<&ControllerColliderHit::get_point>("get_point");
    c.Method<&ControllerColliderHit::get_normal>("get_normal");
    c.Method<&ControllerColliderHit::get_moveDirection>("get_moveDirection");
    c.Method<&ControllerColliderHit::get_moveLength>("get_moveLength");
    c.Method<&ControllerColliderHit::get_push>("get_push");
    c.Method<&ControllerColliderHit::set_push>("set_push");
    c.Method<&ControllerColliderHit::get_rigidbody>("get_rigidbody");
    c.Method<&ControllerColliderHit::get_gameObject>("get_gameObject");
    c.Method<&ControllerColliderHit::get_transform>("get_transform");
    c.Property("controller", "get_controller");
    c.Property("collider", "get_collider");
    c.Property("point", "get_point");
    c.Property("normal", "get_normal");
    c.Property("moveDirection", "get_moveDirection");
    c.Property("moveLength", "get_moveLength");
    c.Property("push", "get_push", "set_push");
    c.Property("rigidbody", "get_rigidbody");
    c.Property("gameObject", "get_gameObject");
    c.Property("transform", "get_transform");
}

namespace OrvexEngine
{
Rigidbody* ControllerColliderHit::get_rigidbody() { return xelcor::NullCheck(m_Collider)->get_attachedRigidbody(); }
GameObject* ControllerColliderHit::get_gameObject() { return xelcor::NullCheck(m_Collider)->get_gameObject(); }
Transform* ControllerColliderHit::get_transform() { return xelcor::NullCheck(m_Collider)->get_transform(); }
}
