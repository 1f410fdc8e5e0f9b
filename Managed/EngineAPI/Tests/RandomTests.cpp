/*
 * Checks the managed random functions against a separate copy of the generator that starts from
 * the same four state words. The engine's state is shared and every draw advances it, so a test
 * must draw from the reference as often and in the same order as from Random.
 */
#include <bit>

#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Runtime/CoreServices/Utilities/Rand.h"

using OrvexEngine::Random;

namespace
{
// The engine's generator written out independently: xorshift128, output the new w.
struct ReferenceXorshift
{
    uint32_t x, y, z, w;
    uint32_t Next()
    {
        // Uses the oldest word before the shift below overwrites it.
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    // The factor is one float step above 2^-23, so the largest 23-bit value, 0x7FFFFF, rounds to
    // exactly 1.
    float NextFloat() { return static_cast<float>(Next() & 0x7FFFFF) * std::bit_cast<float>(0x34000001u); }
};

class RandomTest : public ManagedMathTest
{
protected:
    void SetUp() override { TestRandom() = Rand{0x12345678u, 0x9ABCDEF0u, 0x0F1E2D3Cu, 0x4B5A6978u}; }
    ReferenceXorshift Reference() const { return ReferenceXorshift{0x12345678u, 0x9ABCDEF0u, 0x0F1E2D3Cu, 0x4B5A6978u}; }
};
}

TEST_F(RandomTest, ValueAndFloatRangeFollowTheGeneratorFromASetState)
{
    ReferenceXorshift reference = Reference();
    for (int draw = 0; draw < 4; ++draw)
        EXPECT_EQ(Random::get_value(), reference.NextFloat()) << draw;
    for (int draw = 0; draw < 4; ++draw)
    {
        float f = reference.NextFloat();
        // The draw weights the lower bound: f = 0 gives 6 and f = 1 gives -2.
        EXPECT_EQ(Random::Range(-2.0f, 6.0f), f * -2.0f + (1.0f - f) * 6.0f) << draw;
    }
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBoundAndAnEqualPairDoesNotStep)
{
    ReferenceXorshift reference = Reference();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(TestRandom().w, reference.w);  // no step taken

    EXPECT_EQ(Random::Range(10, 20), static_cast<int32_t>(10 + reference.Next() % 10));
    // Reversed bounds count down from the first: 20 to 11, with 10 left out.
    EXPECT_EQ(Random::Range(20, 10), static_cast<int32_t>(20 - reference.Next() % 10));
    // The span of 0xFFFFFFFF doesn't fit in int32_t, so the sum is done unsigned and wraps.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX), static_cast<int32_t>(static_cast<uint32_t>(INT32_MIN) + reference.Next() % 0xFFFFFFFFu));
    for (int draw = 0; draw < 100; ++draw)
    {
        EXPECT_EQ(Random::Range(0, 1), 0);
        int32_t reversed = Random::Range(3, -3);
        EXPECT_GT(reversed, -3);
        EXPECT_LE(reversed, 3);
    }
}

TEST_F(RandomTest, ValueReachesExactlyOneAtTheLargestMantissa)
{
    // With x = 0 the next output is w ^ (w >> 19): 0x7FFFF0 ^ 0xF has all 23 low bits set.
    TestRandom() = Rand{0u, 0u, 0u, 0x007FFFF0u};
    EXPECT_EQ(Random::get_value(), 1.0f);
    TestRandom() = Rand{0u, 0u, 0u, 0u};
    EXPECT_EQ(Random::get_value(), 0.0f);
}
