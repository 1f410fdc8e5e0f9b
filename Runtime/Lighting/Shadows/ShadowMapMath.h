#pragma once

#include <algorithm>
#include <limits>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/MatrixKernels.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// The small pieces of arithmetic the shadow-map preparation and its set-up job share.

constexpr float kShadowInfinity = std::numeric_limits<float>::infinity();

inline Matrix4x4f ShadowMatrixProduct(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(&a, &b, &product);
    return product;
}

// Clip space to texture space: x, y and z from [-w, w] to [0, w].
inline Matrix4x4f ShadowClipToTextureSpace()
{
    Matrix4x4f s;
    s.SetIdentity();
    for (int axis = 0; axis < 3; ++axis)
    {
        s.Get(axis, axis) = 0.5f;
        s.Get(axis, 3) = 0.5f;
    }
    return s;
}

inline void GrowShadowBox(Vector3f& minimum, Vector3f& maximum, const AABB& box)
{
    const Vector3f boxMin = box.GetMin();
    const Vector3f boxMax = box.GetMax();
    minimum = Vector3f(std::min(minimum.x, boxMin.x), std::min(minimum.y, boxMin.y), std::min(minimum.z, boxMin.z));
    maximum = Vector3f(std::max(maximum.x, boxMax.x), std::max(maximum.y, boxMax.y), std::max(maximum.z, boxMax.z));
}

// True also for NaN corners: such a box bounds nothing.
inline bool IsEmptyShadowBox(const Vector3f& minimum, const Vector3f& maximum)
{
    return !(minimum.x <= maximum.x && minimum.y <= maximum.y && minimum.z <= maximum.z);
}
