#pragma once

// OrvexEngine.Collision2D: the argument of the 2D collision messages, created and filled by the
// engine from the side of the object that receives the message.

#include <cstdint>

#include "Managed/EngineAPI/Components/ContactPoint.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct Collider2D;
struct Component;
struct GameObject;
struct Rigidbody2D;
struct Transform;

struct Collision2D : System::Object
{
    Rigidbody2D* m_Rigidbody;
    Collider2D* m_Collider;
    System::SZArray<ContactPoint2D>* m_Contacts;
    Vector2 m_RelativeVelocity;
    bool m_Enabled;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    bool get_enabled() { return m_Enabled; }
    Rigidbody2D* get_rigidbody() { return m_Rigidbody; }
    Collider2D* get_collider() { return m_Collider; }
    System::SZArray<ContactPoint2D>* get_contacts() { return m_Contacts; }
    Vector2 get_relativeVelocity() { return m_RelativeVelocity; }
    // A live rigidbody's, else the collider's: NullReferenceException without either.
    Transform* get_transform();
    GameObject* get_gameObject();

private:
    Component* OtherSide();
};
}
