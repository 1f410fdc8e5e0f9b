#pragma once

// OrvexEngine.ContactPoint and OrvexEngine.ContactPoint2D: one contact of a collision report,
// written by the engine from the side of the object that receives the message.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Collider2D;

struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_ThisColliderInstanceID;   // 0 for none
    int32_t m_OtherColliderInstanceID;  // 0 for none

    XELCOR_MANAGED_CLASS();

    Vector3 get_point() { return m_Point; }
};
static_assert(sizeof(ContactPoint) == 32 && XELCOR_OFFSETOF(ContactPoint, m_OtherColliderInstanceID) == 28);

struct ContactPoint2D
{
    Vector2 m_Point;
    Vector2 m_Normal;
    Collider2D* m_Collider;
    Collider2D* m_OtherCollider;

    XELCOR_MANAGED_CLASS();

    Vector2 get_point() { return m_Point; }
};
static_assert(sizeof(void*) != 8 || (sizeof(ContactPoint2D) == 32 && XELCOR_OFFSETOF(ContactPoint2D, m_OtherCollider) == 24),
              "the engine writes the 2D contact as 32 bytes");
}
