#pragma once

// OrvexEngine.ControllerColliderHit: what a character controller's move touched, filled by the
// engine.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct CharacterController;
struct Collider;
struct GameObject;
struct Rigidbody;
struct Transform;

struct ControllerColliderHit : System::Object
{
    CharacterController* m_Controller;
    Collider* m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength;
    int32_t m_Push;  // a bool as the engine writes it

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    CharacterController* get_controller() { return m_Controller; }
    Collider* get_collider() { return m_Collider; }
    Vector3 get_point() { return m_Point; }
    Vector3 get_normal() { return m_Normal; }
    Vector3 get_moveDirection() { return m_MoveDirection; }
    float get_moveLength() { return m_MoveLength; }
    bool get_push() { return m_Push != 0; }
    void set_push(bool value) { m_Push = value ? 1 : 0; }
    // The collider's: NullReferenceException without one.
    Rigidbody* get_rigidbody();
    GameObject* get_gameObject();
    Transform* get_transform();
};
}
