/*
 * Checks the functions that build a rotation from directions, one from a view and an up vector,
 * the other from a pair of unit vectors. Results are tested by their properties: the matrix must
 * be a proper rotation and must carry the given directions where they belong. Degenerate input is
 * tested by what is left in the output, which is filled beforehand with values that no rotation
 * contains.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/FromToRotation.h"
#include "Runtime/CoreServices/Math/LookRotation.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"

using namespace MathReference;

namespace
{
// Treats v as a column vector and sums in double, so the rounding seen by the checks comes from
// the matrix itself.
Vec3 ApplyRotation(const Matrix3x3f& m, const Vector3f& v)
{
    const Mat3 d = FromMatrix(m);
    return {d.m[0][0] * v.x + d.m[0][1] * v.y + d.m[0][2] * v.z, d.m[1][0] * v.x + d.m[1][1] * v.y + d.m[1][2] * v.z,
            d.m[2][0] * v.x + d.m[2][1] * v.y + d.m[2][2] * v.z};
}

// R^T R = I and det R = 1.
void ExpectProperRotation(const Matrix3x3f& m)
{
    const Mat3 d = FromMatrix(m);
    Mat3 transposed;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            transposed.m[r][c] = d.m[c][r];
    // A mirrored matrix passes this check as well, which is why the determinant is needed: it
    // would be -1 there.
    EXPECT_LT(MaxDifference(Multiply(transposed, d), Identity3()), 1e-5);
    const double determinant = d.m[0][0] * (d.m[1][1] * d.m[2][2] - d.m[1][2] * d.m[2][1]) -
                               d.m[0][1] * (d.m[1][0] * d.m[2][2] - d.m[1][2] * d.m[2][0]) +
                               d.m[0][2] * (d.m[1][0] * d.m[2][1] - d.m[1][1] * d.m[2][0]);
    EXPECT_NEAR(determinant, 1.0, 1e-5);
}

// No rotation has an element of 42, so a comparison afterwards tells whether the function wrote to
// its output.
Matrix3x3f SentinelMatrix()
{
    Matrix3x3f m;
    for (float& element : m.m_Data)
        element = 42.0f;
    return m;
}
}  // namespace

TEST(LookRotation, PointsZAlongViewAndKeepsUpInPlane)
{
    const Vector3f view(1, 2, -3), up(0.2f, 1, 0.1f);
    Matrix3x3f m;
    ASSERT_TRUE(LookRotationToMatrix(view, up, m));
    ExpectProperRotation(m);
    // The length is sqrt(14), about 3.742, so the third column should be about (0.267, 0.535,
    // -0.802).
    const double length = std::sqrt(1.0 + 4.0 + 9.0);
    EXPECT_NEAR(m.Get(0, 2), 1 / length, 1e-6);
    EXPECT_NEAR(m.Get(1, 2), 2 / length, 1e-6);
    EXPECT_NEAR(m.Get(2, 2), -3 / length, 1e-6);
    // The x axis is perpendicular to up; the y axis leans towards up.
    EXPECT_NEAR(Dot(m.GetColumn(0), up), 0.0f, 1e-6f);
    EXPECT_GT(Dot(m.GetColumn(1), up), 0.0f);

    // Filled with nines so that a call that reports success without writing is noticed.
    Quaternionf q(9, 9, 9, 9);
    ASSERT_TRUE(LookRotation(view, up, q));
    EXPECT_LT(MaxDifference(QuaternionMatrix(q), FromMatrix(m)), 1e-6);
}

TEST(LookRotation, DegenerateInputFailsWithIdentityOrUntouchedOutput)
{
    // Two kinds of failure differ in what they leave behind. A zero view or an up vector parallel
    // to it writes the identity, while a NaN leaves the matrix as it was. The quaternion version
    // leaves its output alone in both cases tested.
    Matrix3x3f m = SentinelMatrix();
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 0), Vector3f(0, 1, 0), m));
    // Compares bits, so a negative zero in the result would fail too.
    EXPECT_EQ(0, std::memcmp(m.m_Data, Matrix3x3f().m_Data, sizeof(m.m_Data)));

    m = SentinelMatrix();
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 3, 0), Vector3f(0, 1, 0), m));  // up parallel to view
    EXPECT_EQ(0, std::memcmp(m.m_Data, Matrix3x3f().m_Data, sizeof(m.m_Data)));

    m = SentinelMatrix();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(nan, 0, 1), Vector3f(0, 1, 0), m));
    EXPECT_EQ(0, std::memcmp(m.m_Data, SentinelMatrix().m_Data, sizeof(m.m_Data)));

    const Quaternionf untouched(9, 9, 9, 9);
    Quaternionf q = untouched;
    EXPECT_FALSE(LookRotation(Vector3f(0, 0, 0), Vector3f(0, 1, 0), q));
    EXPECT_EQ(q, untouched);
    EXPECT_FALSE(LookRotation(Vector3f(nan, 0, 1), Vector3f(0, 1, 0), q));
    EXPECT_EQ(q, untouched);
}

TEST(FromToRotation, MapsFromOntoTo)
{
    TestRandom random;
    for (int sample = 0; sample < 50; ++sample)
    {
        const Vector3f from = Normalize(Vector3f(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)));
        const Vector3f to = Normalize(Vector3f(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)));
        Matrix3x3f m;
        FromToRotation(from, to, m);
        ExpectProperRotation(m);
        const Vec3 mapped = ApplyRotation(m, from);
        EXPECT_NEAR(mapped.x, to.x, 1e-5);
        EXPECT_NEAR(mapped.y, to.y, 1e-5);
        EXPECT_NEAR(mapped.z, to.z, 1e-5);
        // The axis of rotation from x to is left where it is.
        const Vector3f axis = Cross(from, to);
        const Vec3 mappedAxis = ApplyRotation(m, axis);
        EXPECT_NEAR(mappedAxis.x, axis.x, 1e-5);
        EXPECT_NEAR(mappedAxis.y, axis.y, 1e-5);
        EXPECT_NEAR(mappedAxis.z, axis.z, 1e-5);
    }
}

TEST(FromToRotation, OppositeAndEqualVectors)
{
    Matrix3x3f m;
    // Opposite vectors have a zero cross product and so no unique axis, which means the function
    // has to choose one. Its choice here turns x and z round and keeps y.
    FromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), m);
    // u = (0, 0, 1), w = u x from = (0, 1, 0): a half turn about y.
    const Mat3 expected = RotationY(3.14159265358979323846);
    EXPECT_LT(MaxDifference(FromMatrix(m), expected), 1e-6);

    // A direction off the coordinate axes has many possible half turns, so only the mapping and
    // the rotation properties are checked.
    const Vector3f from = Normalize(Vector3f(0.2f, -0.7f, 0.4f));
    FromToRotation(from, -from, m);
    ExpectProperRotation(m);
    const Vec3 mapped = ApplyRotation(m, from);
    EXPECT_NEAR(mapped.x, -from.x, 1e-6);
    EXPECT_NEAR(mapped.y, -from.y, 1e-6);
    EXPECT_NEAR(mapped.z, -from.z, 1e-6);

    FromToRotation(from, from, m);
    // Equal vectors must give the identity bit for bit, not merely close to it.
    EXPECT_EQ(0, std::memcmp(m.m_Data, Matrix3x3f().m_Data, sizeof(m.m_Data)));
}
