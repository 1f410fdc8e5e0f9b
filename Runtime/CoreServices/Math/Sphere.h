#pragma once

#include "Runtime/CoreServices/Math/Vector3.h"

// A sphere as centre and radius (four packed floats).
struct Sphere
{
    Vector3f m_Center;
    float m_Radius = 0.0f;

    Sphere() = default;
    Sphere(const Vector3f& center, float radius) : m_Center(center), m_Radius(radius) {}
};
static_assert(sizeof(Sphere) == 16, "spheres are four packed floats");
