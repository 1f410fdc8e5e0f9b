#pragma once

// OrvexEngine.Collision: the argument of the 3D collision messages. The engine creates it and
// writes its fields, seen from the object that receives the message; the accessors read them.

#include "Managed/EngineAPI/Components/ContactPoint.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"

namespace OrvexEngine
{
struct Collider;
struct Component;
struct GameObject;
struct Rigidbody;
struct Transform;

struct Collision : System::Object
{
    Vector3 m_Impulse;  // the total impulse of the contact pair
    Vector3 m_RelativeVelocity;
    Rigidbody* m_Rigidbody;  // null when the other collider has none
    Collider* m_Collider;
    System::SZArray<ContactPoint>* m_Contacts;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    Vector3 get_relativeVelocity() { return m_RelativeVelocity; }
    Rigidbody* get_rigidbody() { return m_Rigidbody; }
    Collider* get_collider() { return m_Collider; }
    System::SZArray<ContactPoint>* get_contacts() { return m_Contacts; }
    Vector3 get_impulse() { return m_Impulse; }
    // A live rigidbody's, else the collider's: NullReferenceException without either.
    Transform* get_transform();
    GameObject* get_gameObject();
    // Each contact once, boxed; NullReferenceException without a contact array.
    System::Collections::IEnumerator* GetEnumerator();

    // Kept for older scripts.
    Vector3 get_impactVelocity() { return m_RelativeVelocity; }
    Vector3 get_frictionTotal() { return Vector3::get_zero(); }
    Component* get_otherObject();

private:
    Component* OtherSide();
};
}
