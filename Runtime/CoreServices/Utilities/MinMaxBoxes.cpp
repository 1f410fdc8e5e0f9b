/*
 * Tests a min/max box against centre/extent boxes, stopping at the first overlap, and merges
 * min/max boxes into one.
 */
#include "Runtime/CoreServices/Utilities/MinMaxBoxes.h"

#include <cmath>
#include <limits>

bool MinMaxAABBIntersectsAny(const Vector3f& minimum, const Vector3f& maximum, const AABB* boxes, size_t count)
{
    const Vector3f center = (minimum + maximum) * 0.5f;
    const Vector3f extent((maximum.x - minimum.x) * 0.5f, (maximum.y - minimum.y) * 0.5f,
                          (maximum.z - minimum.z) * 0.5f);
    // With absolute values, swapped minimum and maximum corners describe the same box.
    const Vector3f absoluteExtent(std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z));
    for (size_t i = 0; i < count; ++i)
    {
        const AABB& box = boxes[i];
        bool overlaps = true;
        // One separated axis rules out an overlap. Centres 5 apart with extents 2 and 3 give 5 <=
        // 5 and count as touching.
        for (int axis = 0; axis < 3 && overlaps; ++axis)
            overlaps = std::fabs(center[axis] - box.m_Center[axis]) <= absoluteExtent[axis] + box.m_Extent[axis];
        if (overlaps)
            return true;
    }
    return false;
}

MinMaxPoints UnionOfMinMaxBoxes(const MinMaxPoints* boxes, size_t count)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // The inverted start lets the first box replace both corners without a special case.
    MinMaxPoints result{Vector3f(infinity, infinity, infinity), Vector3f(-infinity, -infinity, -infinity)};
    for (size_t i = 0; i < count; ++i)
        for (int axis = 0; axis < 3; ++axis)
        {
            result.minimum[axis] = std::fmin(result.minimum[axis], boxes[i].minimum[axis]);
            result.maximum[axis] = std::fmax(result.maximum[axis], boxes[i].maximum[axis]);
        }
    return result;
}
