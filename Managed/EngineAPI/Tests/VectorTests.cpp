/*
 * Checks the managed two-, three- and four-component vectors: comparison, hashing, normalizing,
 * interpolation, indexing, damping and text. Most results are compared exactly, because the inputs
 * were picked to give exact or fully determined floats; a tolerance appears where trigonometry is
 * involved. Calls through System::Boxed cover the route managed code takes, and failed index calls
 * are inspected as managed exceptions.
 */
#include <bit>
#include <cmath>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

using VectorTest = ManagedMathTest;

namespace
{
// Compares with ==, so -0 passes for 0, while a NaN component fails even against NaN.
void ExpectVector(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
}
}

TEST_F(VectorTest, EqualityOperatorsUseAStrictSquaredDistanceThreshold)
{
    struct Case
    {
        Vector3 a, b;
        bool equal, unequal;
    };
    // The test is on the squared distance: 0.000009 squared is 8.1e-11 and lies under the limit of
    // about 1e-10. NaN makes both operators false, even for two equal NaN vectors.
    const Case kCases[] = {
        {{1, 2, 3}, {1, 2, 3}, true, false},
        {{0, 0, 0}, {0.000009f, 0, 0}, true, false},
        {{0, 0, 0}, {0.00001f, 0, 0}, false, true},  // 0.00001 squared rounds to the threshold itself
        {{kNaN, 0, 0}, {0, 0, 0}, false, false},
        {{kNaN, 0, 0}, {kNaN, 0, 0}, false, false},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(Vector3::op_Equality(c.a, c.b), c.equal) << c.b.x;
        EXPECT_EQ(Vector3::op_Inequality(c.a, c.b), c.unequal) << c.b.x;
    }
    EXPECT_TRUE(Vector2::op_Equality(Vector2{1, 1}, Vector2{1.000009f, 1}));
    // The same boundary value, placed in w to show that the fourth component counts.
    EXPECT_FALSE(Vector4::op_Equality(Vector4{0, 0, 0, 0}, Vector4{0, 0, 0, 0.00001f}));
}

TEST_F(VectorTest, EqualsIsExactAndAcceptsOnlyABoxOfTheSameType)
{
    Vector3 withNaN{kNaN, 1, 2};
    // NaN equals NaN here and 0 equals -0 below, so neither a plain == nor a comparison of bits
    // would pass both checks.
    EXPECT_TRUE(withNaN.Equals(System::Boxed(withNaN)));
    Vector3 zero{0, 0, 0};
    EXPECT_TRUE(zero.Equals(System::Boxed(Vector3{-0.0f, 0, 0})));
    // op_Equality accepts this same difference; Equals has no tolerance.
    EXPECT_FALSE(zero.Equals(System::Boxed(Vector3{0.000009f, 0, 0})));
    EXPECT_FALSE(zero.Equals(nullptr));
    // The type is checked before the values: a zero Vector4 isn't equal to a zero Vector3.
    EXPECT_FALSE(zero.Equals(System::Boxed(Vector4{0, 0, 0, 0})));
    EXPECT_FALSE(zero.Equals(System::Boxed(0.0f)));
    // Through the method table, as managed code calls it.
    EXPECT_TRUE(System::Boxed(Vector2{1, 2})->EqualsVirtual(System::Boxed(Vector2{1, 2})));
}

TEST_F(VectorTest, HashCodesCombineTheFloatBitPatterns)
{
    EXPECT_EQ((Vector2{1, 0}.GetHashCode()), 0x3F800000);
    EXPECT_EQ((Vector2{0, 0}.GetHashCode()), 0);
    int32_t one = 0x3F800000, minusOne = std::bit_cast<int32_t>(-1.0f);
    // -1.0f is 0xBF800000, and shifting it right by 2 with its sign gives 0xEFE00000; an unsigned
    // shift would give 0x2FE00000.
    EXPECT_EQ((Vector3{0, 0, -1}.GetHashCode()), minusOne >> 2);  // the right shift keeps the sign
    // The result, 0xFE000000, has the sign bit set, so the shift is done unsigned and converted
    // back.
    EXPECT_EQ((Vector4{0, 1, 0, 0}.GetHashCode()), static_cast<int32_t>(static_cast<uint32_t>(one) << 2));
    EXPECT_EQ((Vector4{0, 0, 0, 1}.GetHashCode()), one >> 1);
    EXPECT_EQ(System::Boxed(Vector3{0, 0, -1})->GetHashCodeVirtual(), minusOne >> 2);
}

TEST_F(VectorTest, NormalizeGivesZeroAtOrUnderTheThreshold)
{
    ExpectVector(Vector3::Normalize(Vector3{0.000005f, 0, 0}), Vector3{0, 0, 0}, "tiny");
    ExpectVector(Vector3::Normalize(Vector3{0.00002f, 0, 0}), Vector3{1, 0, 0}, "small");
    // NaN has to end in the zero result as well. A check of the form "length > limit" does that,
    // while "length <= limit" would let NaN through to the division.
    ExpectVector(Vector3::Normalize(Vector3{kNaN, 0, 0}), Vector3{0, 0, 0}, "NaN");
    ExpectVector(Vector3{0, 3, 4}.get_normalized(), Vector3{0, 0.6f, 0.8f}, "3-4-5");
    Vector2 small{0.000005f, 0};
    // Normalize on an instance changes it in place, unlike get_normalized below.
    small.Normalize();
    EXPECT_EQ(small.x, 0.0f);
    EXPECT_EQ((Vector2{0, -2}.get_normalized().y), -1.0f);
}

TEST_F(VectorTest, AngleClampMagnitudeAndDistance)
{
    // A zero vector has no direction; its dot product of 0 reads as a right angle.
    EXPECT_EQ(Vector3::Angle(Vector3{0, 0, 0}, Vector3{1, 0, 0}), 90.0f);
    EXPECT_EQ(Vector3::Angle(Vector3{1, 0, 0}, Vector3{1, 0, 0}), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3{1, 0, 0}, Vector3{-1, 0, 0}), 180.0f, 1e-4f);
    ExpectVector(Vector3::ClampMagnitude(Vector3{0, 3, 4}, 1.0f), Vector3{0, 0.6f, 0.8f}, "clamped");
    // The length is exactly 5, so the vector must come back untouched and not rescaled.
    ExpectVector(Vector3::ClampMagnitude(Vector3{0, 3, 4}, 5.0f), Vector3{0, 3, 4}, "exactly at the limit");
    EXPECT_EQ(Vector3::Distance(Vector3{1, 1, 1}, Vector3{1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Distance(Vector2{1, 1}, Vector2{4, 5}), 5.0f);
    ExpectVector(Vector3::Cross(Vector3{1, 0, 0}, Vector3{0, 1, 0}), Vector3{0, 0, 1}, "x cross y");
}

TEST_F(VectorTest, LerpClampsItsParameter)
{
    Vector3 a{1, 2, 3}, b{3, 6, 9};
    // Compared with t = 1 rather than with b, so rounding in a + (b - a) * t can't fail the check.
    ExpectVector(Vector3::Lerp(a, b, 2.0f), Vector3::Lerp(a, b, 1.0f), "t = 2");
    ExpectVector(Vector3::Lerp(a, b, -1.0f), a, "t = -1");
    ExpectVector(Vector3::Lerp(a, b, 0.5f), Vector3{2, 4, 6}, "t = 0.5");
    Vector2 half = Vector2::Lerp(Vector2{0, 0}, Vector2{2, 4}, 0.5f);
    EXPECT_EQ(half.x, 1.0f);
    EXPECT_EQ(half.y, 2.0f);
}

TEST_F(VectorTest, IndexersRaiseOutsideTheirRangeAndChangeNothing)
{
    Vector2 v2{1, 2};
    Vector3 v3{1, 2, 3};
    Vector4 v4{1, 2, 3, 4};
    EXPECT_EQ(v4.get_Item(3), 4.0f);
    EXPECT_EQ(v3.get_Item(2), 3.0f);
    // Each index runs from 0 to the component count less one, so 2 is the first bad index for a
    // Vector2.
    XelcorObject* exception = ManagedExceptionOf([&] { v2.get_Item(2); });
    EXPECT_EQ(ExceptionClassName(exception), "IndexOutOfRangeException");
    EXPECT_EQ(ExceptionMessage(exception), "Invalid Vector2 index!");
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { v3.get_Item(-1); })), "IndexOutOfRangeException");
    EXPECT_EQ(ExceptionMessage(ManagedExceptionOf([&] { v3.set_Item(3, 9.0f); })), "Invalid Vector3 index!");
    EXPECT_EQ(ExceptionMessage(ManagedExceptionOf([&] { v4.set_Item(4, 9.0f); })), "Invalid Vector4 index!");
    // Has to stand between the failed write to index 3 and the valid write below, which changes y.
    ExpectVector(v3, Vector3{1, 2, 3}, "after the failed set");
    v3.set_Item(1, 7.0f);
    EXPECT_EQ(v3.y, 7.0f);
}

TEST_F(VectorTest, ConversionsBetweenVector2AndVector3DropAndZeroZ)
{
    // The argument type selects the conversion: the inner call drops z = 3, and the outer one
    // fills in 0.
    Vector3 back = Vector2::op_Implicit(Vector2::op_Implicit(Vector3{1, 2, 3}));
    ExpectVector(back, Vector3{1, 2, 0}, "round trip");
}

TEST_F(VectorTest, SmoothDampWithAZeroTimeStepReturnsCurrentAndKeepsTheVelocity)
{
    Vector3 velocity{1, -2, 0.5f};
    // The velocity is passed by reference and updated. Working out a new one by dividing by the
    // zero time step would leave NaN or infinity in it.
    Vector3 output = Vector3::SmoothDamp(Vector3{1, 2, 3}, Vector3{4, 5, 6}, velocity, 0.3f, kInfinity, 0.0f);
    ExpectVector(output, Vector3{1, 2, 3}, "output");
    ExpectVector(velocity, Vector3{1, -2, 0.5f}, "velocity");

    // At the goal with no velocity nothing may drift, not even by a rounding error.
    Vector3 still{0, 0, 0};
    output = Vector3::SmoothDamp(Vector3{4, 5, 6}, Vector3{4, 5, 6}, still, 0.3f, kInfinity, 0.02f);
    ExpectVector(output, Vector3{4, 5, 6}, "at the goal");
    ExpectVector(still, Vector3{0, 0, 0}, "still");
}

TEST_F(VectorTest, SmoothDampConvergesWithoutOvershooting)
{
    Vector3 value{0, 0, 0}, velocity{0, 0, 0}, goal{10, -5, 2};
    // 300 steps of 0.02 make 6 seconds, 24 times the smoothing time of 0.25. The velocity carries
    // over from step to step, and ASSERT stops at the first overshoot.
    for (int frame = 0; frame < 300; ++frame)
    {
        value = Vector3::SmoothDamp(value, goal, velocity, 0.25f, kInfinity, 0.02f);
        ASSERT_LE(value.x, 10.0f) << frame;
        ASSERT_GE(value.y, -5.0f) << frame;
    }
    EXPECT_TRUE(Vector3::op_Equality(value, goal));
}

TEST_F(VectorTest, SlerpGoesThroughTheNativeCallWithClampedT)
{
    Vector3 result = Vector3::Slerp(Vector3{1, 0, 0}, Vector3{0, 1, 0}, 0.5f);
    EXPECT_NEAR(result.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(result.y, std::sqrt(0.5f), 1e-6f);
    // The inputs have lengths 1 and 2, so reaching y = 2 shows that the length is interpolated
    // along with the direction.
    Vector3 clamped = Vector3::Slerp(Vector3{1, 0, 0}, Vector3{0, 2, 0}, 3.0f);  // t clamped to 1
    EXPECT_NEAR(clamped.x, 0.0f, 1e-6f);
    EXPECT_NEAR(clamped.y, 2.0f, 1e-6f);
}

TEST_F(VectorTest, ToStringFormatsEachComponentWithOneDecimal)
{
    // 2.25 is exact in binary, so this is a true half, and it rounds away from zero to 2.3, not to
    // the even 2.2.
    EXPECT_EQ(System::String::ToUtf8(Vector3{1, 2.25f, -3}.ToString()), "(1.0, 2.3, -3.0)");
    EXPECT_EQ(System::String::ToUtf8(Vector2{0.5f, 0}.ToString()), "(0.5, 0.0)");
    EXPECT_EQ(System::String::ToUtf8(Vector4{1, 2, 3, 4}.ToString()), "(1.0, 2.0, 3.0, 4.0)");
}
