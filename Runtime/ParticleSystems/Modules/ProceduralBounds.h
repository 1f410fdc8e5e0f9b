#pragma once

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"

// A module's bounds box carried through a matrix with its translation removed: the box around
// the eight transformed corners.
inline void RotateBoundsBox(const Matrix4x4f& matrix, Vector3f& boxMin, Vector3f& boxMax)
{
    Matrix4x4f rotation = matrix;
    rotation.Get(0, 3) = rotation.Get(1, 3) = rotation.Get(2, 3) = 0.0f;
    MinMaxAABB turned;
    TransformAABBCorners(MinMaxAABB(boxMin, boxMax), rotation, turned);
    boxMin = turned.m_Min;
    boxMax = turned.m_Max;
}
