#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"

using namespace kinetra::math;

namespace
{
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
}  // namespace

// The written-out minimum and maximum stand in for the library's: every pair, NaNs included,
// must give the same bits. Between two zeros of opposite sign the library may return either
// (the compiler's built-in and the C library differ), so there a zero is all that is asked.
TEST(FastTrigonometry, MinimumAndMaximumAgreeWithTheLibrary)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1.5707954f, -1.5707954f, inf, -inf, 1e-38f};
    for (float a : values)
    {
        for (float b : values)
        {
            if (a == 0.0f && b == 0.0f && std::signbit(a) != std::signbit(b))
            {
                EXPECT_EQ(MinimumOf(a, b), 0.0f);
                EXPECT_EQ(MaximumOf(a, b), 0.0f);
                continue;
            }
            EXPECT_TRUE(SameBits(MinimumOf(a, b), std::fmin(a, b))) << a << " " << b;
            EXPECT_TRUE(SameBits(MaximumOf(a, b), std::fmax(a, b))) << a << " " << b;
        }
        EXPECT_TRUE(SameBits(MinimumOf(a, nan), a)) << a;
        EXPECT_TRUE(SameBits(MinimumOf(nan, a), a)) << a;
        EXPECT_TRUE(SameBits(MaximumOf(a, nan), a)) << a;
        EXPECT_TRUE(SameBits(MaximumOf(nan, a), a)) << a;
    }
    EXPECT_TRUE(std::isnan(MinimumOf(nan, nan)));
    EXPECT_TRUE(std::isnan(MaximumOf(nan, nan)));
}

// Within one turn the half-angle tangent skips the remainder call; on both sides of that edge it
// must equal the tangent of the wrapped angle.
TEST(FastTrigonometry, HalfAngleTangentWrapsAnglesBeyondAHalfTurn)
{
    const struct
    {
        float angle;
        float wrapped;
    } cases[] = {{0.5f, 0.5f}, {-0.5f, -0.5f}, {3.0f, 3.0f}, {0.5f + kTwoPi, 0.5f}, {-0.5f - kTwoPi, -0.5f},
                 {4.0f, 4.0f - kTwoPi}, {-4.0f, kTwoPi - 4.0f}, {0.5f + 3.0f * kTwoPi, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(WrappedHalfAngleTangent(c.angle), WrappedHalfAngleTangent(c.wrapped), 1e-4f) << c.angle;
    EXPECT_NEAR(WrappedHalfAngleTangent(1.0f), std::tan(0.5f), 2e-3f);
    EXPECT_NEAR(WrappedHalfAngleTangent(-2.0f), std::tan(-1.0f), 5e-3f);
    EXPECT_TRUE(std::isfinite(WrappedHalfAngleTangent(kPi)));
}
