#pragma once

#include <cmath>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"

constexpr float kDegreesToRadians2D = 0.017453292f;
constexpr float kRadiansToDegrees2D = 57.29578f;
// Infinite query distances and the ray-cast fraction scale.
constexpr float kInfiniteQueryDistance2D = 100000.0f;

// value limited to [lower, upper]; NaN takes the lower bound, so no NaN leaves a clamp.
inline float ClampOrLower2D(float value, float lower, float upper)
{
    if (!(value >= lower))
        return lower;
    return value > upper ? upper : value;
}

// The angle about Z of a world rotation: x and y play no part, and q and -q give one angle.
inline float ZAngleOfRotation2D(const Quaternionf& q)
{
    const float z = q.w < 0.0f ? -q.z : q.z;
    return 2.0f * std::atan2(z, std::fabs(q.w));
}

inline Quaternionf ZRotation2D(float angle)
{
    return Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

inline bool IsFinite2D(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
