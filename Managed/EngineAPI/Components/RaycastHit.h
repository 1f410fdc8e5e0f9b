#pragma once

// OrvexEngine.RaycastHit: what a 3D ray query found, written by the engine in exactly this
// layout (the native hit record with the collider's managed wrapper in its last, 64-bit field).

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Collider;

struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID;  // -1 when the hit shape has no triangle
    float m_Distance;
    Vector2 m_UV;
    Collider* m_Collider;

    XELCOR_MANAGED_CLASS();

    Vector3 get_point() { return m_Point; }
    Vector3 get_normal() { return m_Normal; }
    float get_distance() { return m_Distance; }
    Collider* get_collider() { return m_Collider; }
};
static_assert(sizeof(void*) != 8 || (sizeof(RaycastHit) == 48 && XELCOR_OFFSETOF(RaycastHit, m_Collider) == 40),
              "the engine writes the hit as 48 bytes with the collider last");
}
