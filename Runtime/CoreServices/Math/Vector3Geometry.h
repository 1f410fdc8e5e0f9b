#pragma once

#include "Runtime/CoreServices/Math/Vector3.h"

// A unit vector perpendicular to n.
Vector3f OrthoNormalVector(const Vector3f& n);

// Spherical interpolation of direction and linear interpolation of length; t is not clamped.
// Short or nearly parallel inputs are interpolated linearly.
Vector3f SlerpVector3(const Vector3f& a, const Vector3f& b, float t);

// Normalisation that ignores components of at most 1e-5 and avoids overflow by dividing by the
// largest component first. The zero vector gives (0, 1, 0) and an inverse length of 0.
Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength);
