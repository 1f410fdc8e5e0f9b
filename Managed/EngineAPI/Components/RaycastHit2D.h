#pragma once

// OrvexEngine.RaycastHit2D: what a 2D query found, in the layout of the engine's 2D hit (40
// bytes) with the 2D collider's managed wrapper last. A query that finds nothing leaves every
// field zero.

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Collider2D;
struct Rigidbody2D;
struct Transform;

struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance;
    float m_Fraction;
    Collider2D* m_Collider;

    XELCOR_MANAGED_CLASS();

    Vector2 get_point() { return m_Point; }
    Vector2 get_normal() { return m_Normal; }
    float get_fraction() { return m_Fraction; }
    Collider2D* get_collider() { return m_Collider; }
    // Null for a null or destroyed collider, else the body its shapes hang on.
    Rigidbody2D* get_rigidbody();
    // A live rigidbody's transform, else a live collider's, else null.
    Transform* get_transform();
};
static_assert(sizeof(void*) != 8 || (sizeof(RaycastHit2D) == 40 && XELCOR_OFFSETOF(RaycastHit2D, m_Collider) == 32),
              "the engine writes the 2D hit as 40 bytes with the collider last");
}
