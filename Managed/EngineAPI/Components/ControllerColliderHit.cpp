/*
 * Describes the character controller's hit report to the managed runtime and derives the touched
 * object from its collider. The engine fills the fields, the inline getters return them, and the
 * three getters at the end ask m_Collider each time they are called, so nothing derived is stored.
 */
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
    // Registered as the 32-bit integer the engine writes, while scripts see a bool: a stored 2
    // reads as true, and setting true then stores 1.
    c.Field<&ControllerColliderHit::m_Push>("m_Push", kFieldPrivate);
    c.Constructor<&ControllerColliderHit::_ctor>();
    c.Property<&ControllerColliderHit::get_controller>("controller");
    c.Property<&ControllerColliderHit::get_collider>("collider");
    c.Property<&ControllerColliderHit::get_point>("point");
    c.Property<&ControllerColliderHit::get_normal>("normal");
    c.Property<&ControllerColliderHit::get_moveDirection>("moveDirection");
    c.Property<&ControllerColliderHit::get_moveLength>("moveLength");
    // The one property here with a setter; the others are read-only to scripts.
    c.Property<&ControllerColliderHit::get_push, &ControllerColliderHit::set_push>("push");
    c.Property<&ControllerColliderHit::get_rigidbody>("rigidbody");
    c.Property<&ControllerColliderHit::get_gameObject>("gameObject");
    c.Property<&ControllerColliderHit::get_transform>("transform");
}

namespace OrvexEngine
{
// The check covers the collider only; whatever get_attachedRigidbody() returns is passed on as it
// is.
Rigidbody* ControllerColliderHit::get_rigidbody() { return xelcor::NullCheck(m_Collider)->get_attachedRigidbody(); }
// Names the collider's own object, unlike Collision2D, which prefers the rigidbody's.
GameObject* ControllerColliderHit::get_gameObject() { return xelcor::NullCheck(m_Collider)->get_gameObject(); }
Transform* ControllerColliderHit::get_transform() { return xelcor::NullCheck(m_Collider)->get_transform(); }
}
