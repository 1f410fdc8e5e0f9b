#pragma once

#include <cmath>

#include "Runtime/AnimationStateMachines/Math/float4.h"

namespace kinetra
{
namespace math
{
// The x, y, z lanes of a float4 as a vector; results keep w at 0.
inline float Vector3Dot(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline float4 Vector3Cross(const float4& a, const float4& b)
{
    return float4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}

inline float Vector3Length(const float4& v) { return std::sqrt(Vector3Dot(v, v)); }

inline float4 Vector3(const float4& v) { return float4(v.x, v.y, v.z, 0.0f); }

// v without its component along the unit vector n.
inline float4 Vector3RejectFrom(const float4& v, const float4& n) { return Vector3(v - n * Vector3Dot(v, n)); }
}  // namespace math
}  // namespace kinetra
