#pragma once

#include "Runtime/CoreServices/Math/Vector3.h"

// A plane as normal and distance: the signed distance of p is n·p + d, and the side where it is
// not negative counts as inside. The normal need not be unit length unless a routine says so.
struct Plane
{
    Vector3f m_Normal;
    float m_Distance = 0.0f;

    Plane() = default;
    Plane(const Vector3f& normal, float distance) : m_Normal(normal), m_Distance(distance) {}
    Plane(float a, float b, float c, float d) : m_Normal(a, b, c), m_Distance(d) {}

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(m_Normal, p) + m_Distance; }
};
static_assert(sizeof(Plane) == 16, "planes are passed to culling code as four packed floats");
