#pragma once

#include "Runtime/CoreServices/Math/Vector3.h"

// A ray as origin and direction; the direction keeps its length, so a hit distance t is measured
// in multiples of it.
struct Ray
{
    Vector3f m_Origin;
    Vector3f m_Direction;

    Ray() = default;
    Ray(const Vector3f& origin, const Vector3f& direction) : m_Origin(origin), m_Direction(direction) {}

    Vector3f GetPoint(float t) const { return m_Origin + m_Direction * t; }
};
