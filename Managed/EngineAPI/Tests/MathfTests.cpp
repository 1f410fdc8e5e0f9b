/*
 * Checks Mathf at the points where its results are easy to change by accident: halves, NaN,
 * integer overflow, equal ends, wrap-around and zero time steps. Most tests compare exact floats,
 * using inputs whose results are exact, and fall back to a tolerance only where a value converges.
 * The random tests use a generator with a fixed NextBytes override and a pair of equally seeded
 * generators to see which bytes are taken.
 */
#include <bit>
#include <cmath>

#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Random.h"

using OrvexEngine::Mathf;

namespace MathfFixture
{
// A generator whose NextBytes override hands out a fixed pattern.
struct PatternRandom : System::Random
{
    XELCOR_MANAGED_CLASS();
    void NextBytes(System::SZArray<uint8_t>* buffer)
    {
        // An eight-byte buffer is filled with A0, A1 and so on up to A7, so every byte shows which
        // position it came from.
        for (int32_t i = 0; i < buffer->Length(); ++i)
            buffer->Data()[i] = static_cast<uint8_t>(0xA0 + i);
    }
};
}

XELCOR_DEFINE_CLASS(MathfFixture::PatternRandom, "EngineAPITests.dll", "MathfFixture", "PatternRandom", System::Random)
{
    c.Virtual<&MathfFixture::PatternRandom::NextBytes>("NextBytes");
}

using MathfTest = ManagedMathTest;

namespace
{
struct UnaryCase
{
    float input;
    float expected;
};
}

TEST_F(MathfTest, EpsilonIsTheSmallestNormalFloatBecauseDenormalsFlushToZero)
{
    // These bits are 2^-126, about 1.175e-38. The smallest denormal would have the bits
    // 0x00000001.
    EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::GetEpsilon()), 0x00800000u);
}

TEST_F(MathfTest, RoundTakesHalvesToTheEvenNeighbour)
{
    // Rounding halves away from zero would give 3 for 2.5 and -3 for -2.5; the even neighbours are
    // 2 and -2. 3.5 goes to 4 under either rule, so it cannot tell them apart alone.
    const UnaryCase kCases[] = {
        {2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {-3.5f, -4.0f}, {2.4999f, 2.0f}, {0.5f, 0.0f},
        {1.5f, 2.0f}, {-1.5f, -2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f},
    };
    for (const UnaryCase& c : kCases)
    {
        EXPECT_EQ(Mathf::Round(c.input), c.expected) << c.input;
        EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int32_t>(c.expected)) << c.input;
    }
}

TEST_F(MathfTest, IntegerConversionsSaturateAndMapNaNToZero)
{
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    // 3e9 lies above INT32_MAX, 2147483647, where a plain C++ cast from float has no defined
    // result.
    EXPECT_EQ(Mathf::FloorToInt(3e9f), INT32_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-3e9f), INT32_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.2f), 1);
}

TEST_F(MathfTest, SignClampAndInverseLerpFollowTheirComparisons)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    // NaN and -0.0 are not below zero, so both count as positive.
    EXPECT_EQ(Mathf::Sign(kNaN), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // NaN fails both range comparisons and so comes back unchanged.
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(kNaN)));
    EXPECT_EQ(Mathf::Clamp(5, 1, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    // Equal ends give 0 where a division by their distance would be by zero. The next line
    // computes 15 / 10 = 1.5 and is clamped to 1.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 2.5f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
}

TEST_F(MathfTest, ApproximatelyScalesItsToleranceWithTheOperands)
{
    struct Case
    {
        float a, b;
        bool expected;
    };
    // The floor is about 9.4e-38, so 1e-38 passes and 1e-37 does not. Further up the tolerance
    // grows with the operands: a gap of 0.000004 passes at 5, but 0.01 is too much at 1000.
    const Case kCases[] = {
        {0.0f, 1e-38f, true},  // under the floor 8 * 1.17549435e-38
        {0.0f, 1e-37f, false},
        {1.0f, 1.0000001f, true},
        {1000.0f, 1000.01f, false},
        {-5.0f, -5.000004f, true},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST_F(MathfTest, RepeatPingPongAndLerpAngleWrap)
{
    // Repeat takes off the floored number of whole lengths: floor(-1 / 3) is -1, so -1 + 3 = 2.
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The period is twice the length: 3 is one past the turn at 2 and comes back to 1, while 5
    // wraps by 4 to 1.
    EXPECT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
    EXPECT_TRUE(std::isnan(Mathf::Repeat(1.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(Mathf::PingPong(1.0f, 0.0f)));
    // The short way from 350 to 10 is +20, half of it gives 360, and the result is not wrapped
    // back to 0. The other way is -20, so 10 - 10 = 0.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
}

TEST_F(MathfTest, PowersAndLogarithmsGoThroughDoublePrecision)
{
    EXPECT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    // The logarithm of base 1 is 0, and a bare division would give infinity, not NaN.
    EXPECT_TRUE(std::isnan(Mathf::Log(8.0f, 1.0f)));
    EXPECT_EQ(Mathf::Atan2(1.0f, 1.0f), static_cast<float>(std::atan2(1.0, 1.0)));
}

TEST_F(MathfTest, SmoothDampAtTheGoalStaysThereWithZeroVelocity)
{
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, kInfinity, 0.02f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

// A paused game passes a zero time step; the spring must neither move nor turn its velocity
// into NaN, even when it sits exactly on the goal.
TEST_F(MathfTest, SmoothDampWithAZeroTimeStepKeepsPositionAndVelocity)
{
    struct Case
    {
        float current, target, velocity;
    };
    const Case kCases[] = {{5.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 2.5f}, {3.0f, 5.0f, 1.0f}, {7.0f, 5.0f, -1.0f}};
    for (const Case& c : kCases)
    {
        // SmoothDamp writes the velocity back through its argument, so each case works on a copy
        // and the original stays for comparison.
        float velocity = c.velocity;
        float output = Mathf::SmoothDamp(c.current, c.target, velocity, 0.3f, kInfinity, 0.0f);
        EXPECT_EQ(output, c.current) << c.current << " -> " << c.target;
        EXPECT_EQ(velocity, c.velocity) << c.current << " -> " << c.target;
    }
}

TEST_F(MathfTest, SmoothDampApproachesTheGoalWithoutPassingIt)
{
    // 200 frames of 0.02 are 4 seconds, over 13 smoothing times of 0.3. The velocity has to carry
    // over from frame to frame for the curve to be smooth.
    float value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 200; ++frame)
    {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, kInfinity, 0.02f);
        ASSERT_LE(value, 10.0f) << frame;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // The speed limit caps the first step: at most maxSpeed * smoothTime of change is used.
    velocity = 0.0f;
    // With both limits at 1 the distance of 100 counts as 1. The bound 0.03 leaves a little room
    // above maxSpeed * deltaTime = 0.02.
    float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.02f);
    EXPECT_GT(limited, 0.0f);
    EXPECT_LT(limited, 0.03f);
}

TEST_F(MathfTest, RandomToLongTakesItsBytesFromTheGeneratorsOverride)
{
    auto* random = xelcor::New<MathfFixture::PatternRandom>();
    // The first byte is the lowest, which gives 0xA7A6A5A4A3A2A1A0; clearing the sign bit turns
    // the top byte A7 into 27.
    EXPECT_EQ(Mathf::RandomToLong(random), static_cast<int64_t>(0x27A6A5A4A3A2A1A0ull));
}

TEST_F(MathfTest, RandomToLongIsTheGeneratorsNextEightBytesWithoutTheSignBit)
{
    auto* random = xelcor::New<System::Random>();
    random->_ctor(42);
    auto* twin = xelcor::New<System::Random>();
    twin->_ctor(42);
    // Repeated draws show that each call uses exactly eight bytes; otherwise the two generators
    // would drift apart after the first.
    for (int draw = 0; draw < 8; ++draw)
    {
        auto* bytes = System::SZArray<uint8_t>::New(8);
        twin->NextBytes(bytes);
        uint64_t expected = 0;
        for (int i = 0; i < 8; ++i)
            expected |= static_cast<uint64_t>(bytes->Data()[i]) << (8 * i);
        expected &= ~(1ull << 63);
        EXPECT_EQ(Mathf::RandomToLong(random), static_cast<int64_t>(expected)) << draw;
    }
}
