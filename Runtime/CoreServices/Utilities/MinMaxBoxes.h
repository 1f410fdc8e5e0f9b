#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// A box as its minimum point then its maximum point (six floats).
struct MinMaxPoints
{
    Vector3f minimum;
    Vector3f maximum;
};

// True when the box overlaps at least one of the centre/extent boxes (touching counts).
bool MinMaxAABBIntersectsAny(const Vector3f& minimum, const Vector3f& maximum, const AABB* boxes, size_t count);
// The box spanning all of them; no boxes give minimum +infinity and maximum -infinity.
MinMaxPoints UnionOfMinMaxBoxes(const MinMaxPoints* boxes, size_t count);
