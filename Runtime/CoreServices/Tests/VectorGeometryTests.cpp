/*
 * Checks vector helpers and strided array transforms against hand-worked values or a
 * double-precision reference. The slerp tests build on the perpendicular vector checked first,
 * since that vector is the turning axis for opposite inputs. The transform test fills the output
 * with marker values, so a write outside the wanted components is noticed.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/TransformArrays.h"
#include "Runtime/CoreServices/Math/Vector3Geometry.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"

using namespace MathReference;

TEST(OrthoNormalVector, IsUnitAndPerpendicular)
{
    // The last two are only roughly of unit length, the squares of the final one adding up to
    // 1.0021, yet the result must still be a unit vector.
    const Vector3f normals[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0.3f, -0.4f, 0.866f}, {0.6f, 0.7f, 0.39f}};
    for (const Vector3f& n : normals)
    {
        const Vector3f o = OrthoNormalVector(n);
        EXPECT_NEAR(Magnitude(o), 1.0f, 1e-6f);
        EXPECT_NEAR(Dot(o, n), 0.0f, 1e-6f);
    }
    EXPECT_EQ(OrthoNormalVector(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
}

TEST(SlerpVector3, OppositeVectorsTurnAboutTheOrthonormalAxis)
{
    // The axis for (1, 0, 0) is (0, 1, 0), and half of the 180 degree turn about it takes +x to
    // -z. The length is halfway between 1 and 2, hence -1.5.
    const Vector3f r = SlerpVector3(Vector3f(1, 0, 0), Vector3f(-2, 0, 0), 0.5f);
    EXPECT_NEAR(r.x, 0.0, 1e-6);
    EXPECT_NEAR(r.y, 0.0, 1e-6);
    EXPECT_NEAR(r.z, -1.5, 1e-6);
}

TEST(SlerpVector3, InterpolatesAngleAndLength)
{
    // 90 degrees apart in the xy plane, lengths 2 and 4.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f})
    {
        const Vector3f r = SlerpVector3(Vector3f(2, 0, 0), Vector3f(0, 4, 0), t);
        // Angle and length both run on past the end: t = 1.5 gives 135 degrees and a length of
        // -0.5 * 2 + 1.5 * 4 = 5.
        const double angle = t * 3.14159265358979323846 / 2, length = (1 - t) * 2.0 + t * 4.0;
        EXPECT_NEAR(r.x, std::cos(angle) * length, 2e-6) << t;
        EXPECT_NEAR(r.y, std::sin(angle) * length, 2e-6) << t;
        EXPECT_NEAR(r.z, 0.0, 2e-6) << t;
    }
}

TEST(SlerpVector3, ShortOrParallelInputsInterpolateLinearly)
{
    struct Case
    {
        Vector3f a, b;
    };
    // The first two have an input too short to give a usable direction; in the third the angle is
    // too small for a stable division by its sine.
    const Case cases[] = {
        {{0, 0, 0}, {0, 3, 0}},
        {{1e-6f, 0, 0}, {0, 3, 0}},
        {{1, 0, 0}, {3, 0.001f, 0}},  // cosine above 0.99999
    };
    for (const Case& c : cases)
    {
        const Vector3f r = SlerpVector3(c.a, c.b, 0.25f);
        EXPECT_NEAR(r.x, 0.75 * c.a.x + 0.25 * c.b.x, 1e-6);
        EXPECT_NEAR(r.y, 0.75 * c.a.y + 0.25 * c.b.y, 1e-6);
        EXPECT_NEAR(r.z, 0.75 * c.a.z + 0.25 * c.b.z, 1e-6);
    }
}

TEST(NormalizeRobust, Cases)
{
    struct Case
    {
        Vector3f v;
        Vector3f expected;
        float inverseLength;
    };
    // A vector that is too short falls back to +y with an inverse length of 0, which lets a caller
    // tell it from a real (0, 1, 0).
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}, 0.0f},
        {{3, 0, 4}, {0.6f, 0, 0.8f}, 0.2f},
        {{0, -5, 0}, {0, -1, 0}, 0.2f},
        {{1e-6f, 2e-6f, -1e-5f}, {0, 1, 0}, 0.0f},        // every component below the cut-off
        {{2, 2, 1}, {2.0f / 3, 2.0f / 3, 1.0f / 3}, 1.0f / 3},  // tie keeps x
        {{1e30f, -1e30f, 0}, {0.70710678f, -0.70710678f, 0}, 7.0710678e-31f},  // squares would overflow
        {{1e-20f, 0, 0}, {0, 1, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        // No case expects -1, so a value that was never written fails.
        float inverseLength = -1;
        const Vector3f r = NormalizeRobust(c.v, inverseLength);
        SCOPED_TRACE(testing::Message() << c.v.x << " " << c.v.y << " " << c.v.z);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6);
        EXPECT_NEAR(r.z, c.expected.z, 1e-6);
        // The tolerance is relative because an absolute 1e-6 would accept anything near 7e-31. For
        // an expected 0 it shrinks to zero and demands an exact match.
        EXPECT_NEAR(inverseLength, c.inverseLength, std::fabs(c.inverseLength) * 1e-6);
    }
}

TEST(TransformArrays, DirectionsAndPointsWithStrides)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), EulerToQuaternionWithOrder(Vector3f(0.5f, 0.2f, -1), RotationOrder::ZXY), Vector3f(2, 1, 3));
    const Mat4 d = FromMatrix(m);
    constexpr int kCount = 3;
    // Input vectors 20 bytes apart, output 16 bytes apart; the gaps must stay untouched.
    std::vector<float> input(kCount * 5);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.5f * float(i) - 3;
    for (bool points : {false, true})
    {
        // Four floats per output vector, the fourth being the gap, plus one marker behind the last
        // vector.
        std::vector<float> output(kCount * 4 + 1, 77.0f);
        // Strides are in bytes: 20 is five floats and 16 is four, matching the i * 5 and i * 4
        // indexing below.
        if (points)
            TransformPoints3x4Strided(m, input.data(), 20, output.data(), 16, kCount);
        else
            TransformDirections3x3Strided(m, input.data(), 20, output.data(), 16, kCount);
        for (int i = 0; i < kCount; ++i)
        {
            const float* v = &input[i * 5];
            for (int r = 0; r < 3; ++r)
            {
                // Only points pick up the translation in the fourth column; directions use the 3x3
                // part alone.
                const double expected = d.m[r][0] * v[0] + d.m[r][1] * v[1] + d.m[r][2] * v[2] + (points ? d.m[r][3] : 0);
                EXPECT_NEAR(output[i * 4 + r], expected, 1e-5);
            }
            EXPECT_EQ(output[i * 4 + 3], 77.0f);
        }
        EXPECT_EQ(output[kCount * 4], 77.0f);
    }

    Vector3f directions[2] = {{1, 0, 0}, {0, 0, 1}};
    Vector3f out[3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    TransformDirections3x3(m, directions, out, 2);
    // The x axis maps to the matrix's first column and the z axis to its third, so one component
    // of each is enough to spot swapped rows and columns.
    EXPECT_NEAR(out[0].x, d.m[0][0], 1e-6);
    EXPECT_NEAR(out[1].y, d.m[1][2], 1e-6);
    EXPECT_EQ(out[2], Vector3f(9, 9, 9));
    // A count of zero or below must write nothing, so the marker vector stays at 9.
    TransformDirections3x3(m, directions, out + 2, 0);
    TransformDirections3x3(m, directions, out + 2, -1);
    EXPECT_EQ(out[2], Vector3f(9, 9, 9));
}
