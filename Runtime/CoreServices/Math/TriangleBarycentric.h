#pragma once

#include "Runtime/CoreServices/Math/Vector3.h"

// Barycentric coordinates of p in triangle (a, b, c), computed in the coordinate plane that
// drops the largest component of the triangle's normal (x wins ties with y and z, y with z);
// the third weight is 1 minus the other two. A triangle of zero area in that plane gives
// (1, 0, 0): all of the weight on a, never a division by zero.
Vector3f ComputeBarycentricCoordinates(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& p);
