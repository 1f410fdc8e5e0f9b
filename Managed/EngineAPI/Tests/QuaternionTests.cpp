/*
 * Pins down the numeric behaviour of managed quaternions and 4x4 matrices by calling their
 * operators and static functions and comparing the results with hand-worked values. Results that
 * go through trigonometry get a tolerance, while exact ones are checked with EXPECT_EQ, a zero
 * tolerance or a boxed Equals. op_Equality serves where a nearly equal rotation is good enough.
 * Two of the matrix tests start from a numbered matrix, so a swapped row and column shows up in
 * the value read.
 */
#include <bit>
#include <cmath>

#include "Managed/EngineAPI/Math/Matrix4x4.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

using OrvexEngine::Matrix4x4;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

using QuaternionTest = ManagedMathTest;

namespace
{
// A tolerance of 0 demands equal components, and a NaN component fails whatever the tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Element r + 4c holds 10 * r + c, so every element names its own row and column.
Matrix4x4 NumberedMatrix()
{
    Matrix4x4 m{};
    // Relies on the matrix being sixteen floats in a row: element 9 is row 1 of column 2 and gets
    // 12.
    float* elements = reinterpret_cast<float*>(&m);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            elements[row + 4 * column] = static_cast<float>(10 * row + column);
    return m;
}
}

TEST_F(QuaternionTest, EqualityComparesTheDotProductStrictly)
{
    Quaternion q{0, 0, 0, 1};
    EXPECT_FALSE(Quaternion::op_Equality(q, Quaternion{0, 0, 0, -1}));  // the same rotation, dot -1
    EXPECT_TRUE(Quaternion::op_Inequality(q, Quaternion{0, 0, 0, -1}));
    EXPECT_TRUE(Quaternion::op_Equality(q, Quaternion{0, 0, 0, 0.9999995f}));
    // This bit pattern lies 17 steps of 2^-24 below 1, about 0.999999, and must already count as
    // different, while 0.9999995 above still counts as equal.
    EXPECT_FALSE(Quaternion::op_Equality(q, Quaternion{0, 0, 0, std::bit_cast<float>(0x3F7FFFEFu)}));
    EXPECT_TRUE(Quaternion::op_Inequality(q, Quaternion{0, 0, 0, std::bit_cast<float>(0x3F7FFFEFu)}));
    // With NaN in the dot product both operators answer false, so op_Inequality can't be written
    // as the negation of op_Equality.
    EXPECT_FALSE(Quaternion::op_Equality(q, Quaternion{kNaN, 0, 0, 1}));
    EXPECT_FALSE(Quaternion::op_Inequality(q, Quaternion{kNaN, 0, 0, 1}));
    EXPECT_TRUE(q.Equals(System::Boxed(Quaternion{0, 0, 0, 1})));
    // Equals compares components, not the dot product: it refuses the 0.9999995 that op_Equality
    // accepts, and it takes NaN as equal to NaN.
    EXPECT_FALSE(q.Equals(System::Boxed(Quaternion{0, 0, 0, 0.9999995f})));
    EXPECT_TRUE((Quaternion{kNaN, 0, 0, 1}.Equals(System::Boxed(Quaternion{kNaN, 0, 0, 1}))));
}

TEST_F(QuaternionTest, RotatingAPointUsesTheClosedFormWithoutScaling)
{
    Vector3 p{1, 2, 3};
    ExpectNear(Quaternion::op_Multiply(Quaternion::get_identity(), p), p, 0.0f, "identity");
    // In the closed form the rotation terms are added to the point, so a zero quaternion leaves it
    // as it was; a full q * p * conjugate(q) product would give zero.
    ExpectNear(Quaternion::op_Multiply(Quaternion{0, 0, 0, 0}, p), p, 0.0f, "zero quaternion");
    // A quarter turn about z: x goes to y.
    float s = std::sqrt(0.5f);
    ExpectNear(Quaternion::op_Multiply(Quaternion{0, 0, s, s}, Vector3{1, 0, 0}), Vector3{0, 1, 0}, 1e-6f, "about z");
}

TEST_F(QuaternionTest, ProductComposesRightToLeft)
{
    float s = std::sqrt(0.5f);
    Quaternion aboutZ{0, 0, s, s}, aboutX{s, 0, 0, s};
    // The order shows in the result: turning about z first would send y to -x, and the turn about
    // x would leave it there.
    Quaternion both = Quaternion::op_Multiply(aboutZ, aboutX);
    // x first (y goes to z), then z (z stays): y ends on z.
    ExpectNear(Quaternion::op_Multiply(both, Vector3{0, 1, 0}), Vector3{0, 0, 1}, 1e-6f, "y");
    // For example x = 4*5 + 1*8 + 2*7 - 3*6 = 24 and w = 4*8 - 1*5 - 2*6 - 3*7 = -6. The inputs
    // aren't unit length, so a product that normalized its result would fail.
    Quaternion product = Quaternion::op_Multiply(Quaternion{1, 2, 3, 4}, Quaternion{5, 6, 7, 8});
    // Worked by hand from the Hamilton product.
    EXPECT_EQ(product.x, 24.0f);
    EXPECT_EQ(product.y, 48.0f);
    EXPECT_EQ(product.z, 48.0f);
    EXPECT_EQ(product.w, -6.0f);
}

TEST_F(QuaternionTest, EulerDegreesGoThroughTheRadianCalls)
{
    ExpectNear(Quaternion::op_Multiply(Quaternion::Euler(0, 90, 0), Vector3{0, 0, 1}), Vector3{1, 0, 0}, 1e-6f, "yaw 90");
    ExpectNear(Quaternion::get_identity().get_eulerAngles(), Vector3{0, 0, 0}, 0.0f, "identity");
    // The trip through radians, a quaternion and back loses some precision, hence the wider
    // tolerance, here in degrees.
    ExpectNear(Quaternion::Euler(Vector3{30, 45, 60}).get_eulerAngles(), Vector3{30, 45, 60}, 1e-3f, "round trip");
    // Negative angles read back wrapped into one turn.
    ExpectNear(Quaternion::Euler(0, -90, 0).get_eulerAngles(), Vector3{0, 270, 0}, 1e-3f, "wrapped");
}

TEST_F(QuaternionTest, AngleRotateTowardsAndInverse)
{
    Quaternion identity = Quaternion::get_identity();
    Quaternion yaw90 = Quaternion::AngleAxis(90.0f, Vector3{0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(identity, yaw90), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(identity, Quaternion{0, 0, 0, -1}), 0.0f);  // |dot| is used
    // A NaN dot product must give an angle of 0 and not spread into the result.
    EXPECT_EQ(Quaternion::Angle(identity, Quaternion{kNaN, 0, 0, 1}), 0.0f);

    // Both rotations coincide, so a step fraction of 10 degrees over an angle of 0 would be
    // meaningless; the result has to be the target exactly.
    Quaternion same = Quaternion::RotateTowards(identity, Quaternion{0, 0, 0, 1}, 10.0f);
    EXPECT_TRUE(same.Equals(System::Boxed(Quaternion{0, 0, 0, 1})));
    EXPECT_NEAR(Quaternion::Angle(identity, Quaternion::RotateTowards(identity, yaw90, 30.0f)), 30.0f, 1e-3f);
    // 500 degrees is more than the 90 between the two, so the step stops at the target.
    Quaternion overshoot = Quaternion::RotateTowards(identity, yaw90, 500.0f);
    EXPECT_TRUE(Quaternion::op_Equality(overshoot, yaw90));

    // Only the vector part changes sign. The squared length is 30, and the exact result shows that
    // nothing is divided by it.
    Quaternion inverse = Quaternion::Inverse(Quaternion{1, 2, 3, 4});
    EXPECT_TRUE(inverse.Equals(System::Boxed(Quaternion{-1, -2, -3, 4})));
}

TEST_F(QuaternionTest, InterpolationAndLookRotationForwardToTheEngine)
{
    Quaternion identity = Quaternion::get_identity();
    Quaternion yaw90 = Quaternion::AngleAxis(90.0f, Vector3{0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(identity, Quaternion::Slerp(identity, yaw90, 0.5f)), 45.0f, 1e-3f);
    // Slerp holds t = 2 at 1 and ends on yaw90, while SlerpUnclamped below carries on to 180
    // degrees.
    EXPECT_TRUE(Quaternion::op_Equality(Quaternion::Slerp(identity, yaw90, 2.0f), yaw90));
    EXPECT_NEAR(Quaternion::Angle(identity, Quaternion::SlerpUnclamped(identity, yaw90, 2.0f)), 180.0f, 1e-2f);
    EXPECT_TRUE(Quaternion::op_Equality(Quaternion::Lerp(identity, yaw90, 1.0f), yaw90));
    Quaternion look = Quaternion::LookRotation(Vector3{1, 0, 0});
    ExpectNear(Quaternion::op_Multiply(look, Vector3{0, 0, 1}), Vector3{1, 0, 0}, 1e-6f, "looks along x");
}

TEST_F(QuaternionTest, LookRotationWithoutAFrameTurnsZOntoForwardOrLogsAZeroForward)
{
    // Up parallel to forward leaves no frame: the rotation turning +Z onto forward stands in.
    Quaternion alongUp = Quaternion::LookRotation(Vector3{0, 5, 0}, Vector3{0, 1, 0});
    ExpectNear(Quaternion::op_Multiply(alongUp, Vector3{0, 0, 1}), Vector3{0, 1, 0}, 1e-6f, "turned onto up");

    // The capture has to exist before the call whose message it is asked for at the end. A zero
    // forward gives the exact identity as well as the log entry.
    LogCapture log;
    Quaternion none = Quaternion::LookRotation(Vector3{0, 0, 0}, Vector3{0, 1, 0});
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
    EXPECT_TRUE(log.Contains("Look rotation viewing vector is zero", kLogTypeLog));
}

TEST_F(QuaternionTest, HashAndToString)
{
    // The bit pattern of 1.0f. The identity's x, y and z have zero bits, so what remains is the
    // contribution of w, shifted right by one.
    int32_t one = 0x3F800000;
    EXPECT_EQ(Quaternion::get_identity().GetHashCode(), one >> 1);
    EXPECT_EQ(System::String::ToUtf8(Quaternion::get_identity().ToString()), "(0.0, 0.0, 0.0, 1.0)");
}

TEST_F(QuaternionTest, MatrixElementsAreStoredColumnByColumn)
{
    Matrix4x4 m = NumberedMatrix();
    EXPECT_EQ(m.m12, 12.0f);
    EXPECT_EQ(m.get_Item(1, 2), 12.0f);  // element number 9
    EXPECT_EQ(m.get_Item(9), 12.0f);
    EXPECT_EQ(m.get_Item(3, 0), 30.0f);
    // Row 5, column -1 combines to 5 + 4 * -1 = 1, a valid number, so it reads row 1 of column 0
    // and raises nothing.
    EXPECT_EQ(m.get_Item(5, -1), m.get_Item(1));  // only the combined number is checked
    Vector4 column = m.GetColumn(3);
    EXPECT_EQ(column.x, 3.0f);
    EXPECT_EQ(column.w, 33.0f);
    // Valid numbers run from 0 to 15, so 16 is the first one past the end.
    XelcorObject* exception = ManagedExceptionOf([&] { m.get_Item(16); });
    EXPECT_EQ(ExceptionClassName(exception), "IndexOutOfRangeException");
    EXPECT_EQ(ExceptionMessage(exception), "Invalid matrix index!");
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { m.GetColumn(4); })), "IndexOutOfRangeException");
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { m.get_Item(-1); })), "IndexOutOfRangeException");
}

TEST_F(QuaternionTest, MultiplyPoint3x4IgnoresTheBottomRow)
{
    Matrix4x4 m{};
    m.m00 = 2;
    m.m11 = 3;
    m.m22 = 4;
    m.m03 = 10;
    m.m13 = 20;
    m.m23 = 30;
    // A projective divide would use 99 * 4 = 396 and spoil the results, which are plain sums such
    // as 2 * 1 + 10 = 12.
    m.m30 = m.m31 = m.m32 = m.m33 = 99;
    Vector3 p = m.MultiplyPoint3x4(Vector3{1, 1, 1});
    EXPECT_EQ(p.x, 12.0f);
    EXPECT_EQ(p.y, 23.0f);
    EXPECT_EQ(p.z, 34.0f);
}

TEST_F(QuaternionTest, MatrixEqualsHashAndToString)
{
    Matrix4x4 m = NumberedMatrix();
    EXPECT_TRUE(m.Equals(System::Boxed(NumberedMatrix())));
    Matrix4x4 other = NumberedMatrix();
    other.m33 = 0;
    EXPECT_FALSE(m.Equals(System::Boxed(other)));
    // These are the values of the matrix's first column, but a box of another type is never equal.
    EXPECT_FALSE(m.Equals(System::Boxed(Vector4{0, 10, 20, 30})));
    int32_t h[4];
    for (int i = 0; i < 4; ++i)
        h[i] = m.GetColumn(i).GetHashCode();
    // The left shift goes through unsigned to avoid shifting a signed value out of range; the
    // right shifts stay signed and keep the sign bit.
    EXPECT_EQ(m.GetHashCode(), h[0] ^ static_cast<int32_t>(static_cast<uint32_t>(h[1]) << 2) ^ (h[2] >> 2) ^ (h[3] >> 1));
    std::string text = System::String::ToUtf8(m.ToString());
    // A row is printed across, although its elements 0, 4, 8 and 12 lie apart in memory.
    EXPECT_EQ(text.substr(0, text.find('\n')), "0.00000\t1.00000\t2.00000\t3.00000");  // the first row
}
