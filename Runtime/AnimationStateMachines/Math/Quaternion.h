#pragma once

#include "Runtime/AnimationStateMachines/Math/float4.h"

namespace kinetra
{
namespace math
{
inline constexpr float4 QuaternionIdentity() { return float4(0.0f, 0.0f, 0.0f, 1.0f); }

// The Hamilton product: a * b applies b first, then a.
inline float4 QuaternionMultiply(const float4& a, const float4& b)
{
    return float4(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                  a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                  a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                  a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

inline float4 QuaternionConjugate(const float4& q) { return float4(-q.x, -q.y, -q.z, q.w); }

inline float4 QuaternionNormalize(const float4& q) { return q * ReciprocalSqrt(Dot4(q, q)); }

// Rotates the x, y, z lanes of v; the result's w lane is 0.
inline float4 QuaternionRotate(const float4& q, const float4& v)
{
    const float4 rotated =
        QuaternionMultiply(QuaternionMultiply(q, float4(v.x, v.y, v.z, 0.0f)), QuaternionConjugate(q));
    return float4(rotated.x, rotated.y, rotated.z, 0.0f);
}

// q and -q are one rotation: b, negated when its dot product with a has the sign bit set.
inline float4 QuaternionAlignHemisphere(const float4& a, const float4& b)
{
    return std::signbit(Dot4(a, b)) ? -b : b;
}

// The rotation part of a weighted or additive pose: exact at 0 (identity) and 1 (q), near a
// slerp from the identity between; w keeps its sign.
inline float4 QuaternionScaleAngle(const float4& q, float weight)
{
    return QuaternionNormalize(float4(weight * q.x, weight * q.y, weight * q.z, q.w));
}

// Normalised linear interpolation from a to b (b hemisphere-aligned to a).
inline float4 QuaternionNlerp(const float4& a, const float4& b, float weight)
{
    const float4 aligned = QuaternionAlignHemisphere(a, b);
    return QuaternionNormalize(a + weight * (aligned - a));
}
}  // namespace math
}  // namespace kinetra
