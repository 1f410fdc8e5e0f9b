#pragma once

#include "Runtime/AnimationStateMachines/Math/Quaternion.h"
#include "Runtime/AnimationStateMachines/Math/Vector3.h"

namespace kinetra
{
namespace math
{
// The rotation turning direction u onto direction v: vector part cross(u, v), scalar part
// dot(u, v) + |u||v|, normalised. A zero vector has no direction, so it gives the identity;
// opposite directions turn half a circle about halfTurnAxis (perpendicular to both) instead of
// normalising a zero quaternion.
inline float4 ShortestArcRotation(const float4& u, const float4& v, const float4& halfTurnAxis)
{
    const float lengths = Vector3Length(u) * Vector3Length(v);
    if (!(lengths > 0.0f))
        return QuaternionIdentity();
    const float4 axis = Vector3Cross(u, v);
    const float scalar = Vector3Dot(u, v) + lengths;
    if (scalar <= lengths * 1e-6f)
        return QuaternionNormalize(float4(halfTurnAxis.x, halfTurnAxis.y, halfTurnAxis.z, 0.0f));
    return QuaternionNormalize(float4(axis.x, axis.y, axis.z, scalar));
}

// As above, the half turn about an axis perpendicular to u.
inline float4 ShortestArcRotation(const float4& u, const float4& v)
{
    const float4 side =
        std::fabs(u.x) < std::fabs(u.z) ? float4(1.0f, 0.0f, 0.0f, 0.0f) : float4(0.0f, 0.0f, 1.0f, 0.0f);
    return ShortestArcRotation(u, v, Vector3Cross(u, side));
}

}  // namespace math
}  // namespace kinetra
