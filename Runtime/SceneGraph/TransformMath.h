#pragma once

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Quaternion.h"

// Small math steps the transform code repeats; kept with it because they carry its tolerances.

// Normalised rotation; a length below 1e-5, or a component that is not finite, gives the identity.
inline Quaternionf NormalizeRotationSafe(const Quaternionf& q)
{
    const Quaternionf identity(0.0f, 0.0f, 0.0f, 1.0f);
    const float length = Magnitude(q);
    if (!(length >= 1e-5f))
        return identity;
    if (std::isfinite(length))
        return q * (1.0f / length);
    // Finite components above about 1.8e19 square past the float range: scaled by the largest
    // first, the length no longer overflows.
    const float largest = std::max(std::max(std::fabs(q.x), std::fabs(q.y)), std::max(std::fabs(q.z), std::fabs(q.w)));
    if (!std::isfinite(largest))
        return identity;
    const Quaternionf scaled = q * (1.0f / largest);
    return scaled * (1.0f / Magnitude(scaled));
}

// a * b.
inline Matrix3x3f MultiplyMatrices3x3(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) +
                                   a.Get(row, 2) * b.Get(2, column);
    return out;
}

// 1 / scale per axis, 0 where the absolute scale is at most 1e-5.
inline Vector3f InverseScaleSafe(const Vector3f& scale)
{
    Vector3f inverse;
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] = std::fabs(scale[axis]) <= 1e-5f ? 0.0f : 1.0f / scale[axis];
    return inverse;
}
