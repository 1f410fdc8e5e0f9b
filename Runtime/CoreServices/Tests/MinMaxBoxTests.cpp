/*
 * Checks box intersection, box union and 4x4 matrix copying with values small enough to work out
 * by hand. The intersection tests compare a box given by its corners with boxes given by centre
 * and extent, while the union works on corner pairs alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Utilities/MatrixCopy.h"
#include "Runtime/CoreServices/Utilities/MinMaxBoxes.h"

TEST(MinMaxBoxes, IntersectsAnyTestsEveryAxis)
{
    // Against the box from 0 to 2, the first box overlaps in y and z but spans 9 to 11 in x. The
    // second overlaps in x and z but spans 4 to 6 in y. Skipping an axis would report a false hit.
    const AABB boxes[] = {
        AABB(Vector3f(10, 0, 0), Vector3f(1, 1, 1)),
        AABB(Vector3f(0, 5, 0), Vector3f(1, 1, 1)),
    };
    // The box from (0,0,0) to (2,2,2): centre 1, extent 1.
    const Vector3f minimum(0, 0, 0), maximum(2, 2, 2);
    EXPECT_FALSE(MinMaxAABBIntersectsAny(minimum, maximum, boxes, 2));
    EXPECT_FALSE(MinMaxAABBIntersectsAny(minimum, maximum, boxes, 0));

    const AABB touching[] = {AABB(Vector3f(4, 1, 1), Vector3f(1, 1, 1))};  // a gap between x = 2 and x = 3
    EXPECT_FALSE(MinMaxAABBIntersectsAny(minimum, maximum, touching, 1));
    // The centres are 2 apart in x and the extents add up to 2, so equality counts as an
    // intersection.
    const AABB meeting[] = {AABB(Vector3f(3, 1, 1), Vector3f(1, 1, 1))};  // faces meet at x = 2
    EXPECT_TRUE(MinMaxAABBIntersectsAny(minimum, maximum, meeting, 1));

    // A box given with minimum and maximum swapped still has a positive extent.
    EXPECT_TRUE(MinMaxAABBIntersectsAny(Vector3f(1, 6, 1), Vector3f(-1, 4, -1), boxes, 2));
}

TEST(MinMaxBoxes, UnionSpansAllBoxes)
{
    const MinMaxPoints boxes[] = {
        {Vector3f(0, -1, 2), Vector3f(1, 0, 3)},
        {Vector3f(-5, 4, 2.5f), Vector3f(-4, 6, 2.6f)},
    };
    // Components are taken separately: the minimum has x from the second box and y and z from the
    // first.
    MinMaxPoints all = UnionOfMinMaxBoxes(boxes, 2);
    EXPECT_EQ(all.minimum, Vector3f(-5, -1, 2));
    EXPECT_EQ(all.maximum, Vector3f(1, 6, 3));

    // With no boxes the result is inverted, so a later minimum and maximum with a real box would
    // give that box back.
    MinMaxPoints none = UnionOfMinMaxBoxes(nullptr, 0);
    EXPECT_TRUE(std::isinf(none.minimum.x) && none.minimum.x > 0);
    EXPECT_TRUE(std::isinf(none.maximum.z) && none.maximum.z < 0);
}

TEST(MatrixCopy, CopiesSixteenFloats)
{
    float source[16], destination[17];
    for (int i = 0; i < 16; ++i)
        source[i] = static_cast<float>(i) * 1.5f;
    // A marker just past the matrix, which shows a copy that writes more than sixteen floats.
    destination[16] = -1.0f;
    CopyMatrix4x4f(source, destination);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(destination[i], source[i]);
    EXPECT_EQ(destination[16], -1.0f);

    Matrix4x4f identity;
    Matrix4x4f target;
    // Index 5 is on the diagonal (1 * 4 + 1), where the identity holds 1, so the copy must replace
    // the 7.
    target.m_Data[5] = 7.0f;
    CopyMatrix4x4f(identity.GetPtr(), target.GetPtr());
    EXPECT_EQ(target.m_Data[5], 1.0f);
}
