/*
 * Pins down which values the range functions return and how far they advance the generator.
 * Integer draws are compared with a second generator that starts from the same seed and moves in
 * step with the first, and with the exact set of values a range may give. Float draws start from
 * hand-built states whose next step is known, so both ends can be demanded exactly.
 */
#include <climits>
#include <cstdint>
#include <set>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/CoreServices/Utilities/RandomRange.h"

namespace
{
Rand SeededRandom(uint32_t seed)
{
    Rand random;
    random.SetSeed(seed);
    return random;
}

bool SameState(const Rand& a, const Rand& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// With x = 0 the next step is w ^ (w >> 19); these w give a low 23-bit part of 0 and of all ones.
Rand RandomWhoseNextStepHasLow23Bits(uint32_t w)
{
    Rand random{0, 0, 0, w};
    return random;
}
}  // namespace

TEST(RandomRange, EqualBoundsGiveTheBoundWithoutAStep)
{
    Rand random = SeededRandom(42);
    // The copy must be taken before the call, since a draw changes the generator in place.
    const Rand before = random;
    EXPECT_EQ(RandomRangeInt(random, 5, 5), 5);
    EXPECT_TRUE(SameState(random, before));
}

// Independent of the code under test: each draw is the bound plus or minus one step modulo the
// span, in wrapping 32-bit arithmetic.
TEST(RandomRange, IntegerDrawsMatchAStepModuloTheSpan)
{
    struct Case
    {
        int32_t min;
        int32_t max;
    };
    const Case kCases[] = {{0, 1}, {0, 3}, {10, 0}, {-4, 4}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const Case& c : kCases)
    {
        Rand random = SeededRandom(7);
        Rand reference = SeededRandom(7);
        for (int i = 0; i < 200; ++i)
        {
            // One step for each draw: if the tested function took more or fewer, the two
            // generators would drift apart and later draws would fail.
            const uint64_t step = reference.Get();
            // Held in 64 bits because the span from INT_MIN to INT_MAX is 4294967295, too large
            // for int32_t. For {10, 0} a step ending in 7 gives 10 - 7 = 3.
            int64_t expected;
            if (c.min < c.max)
                expected = int64_t(c.min) + int64_t(step % (uint64_t(int64_t(c.max) - c.min)));
            else
                expected = int64_t(c.min) - int64_t(step % (uint64_t(int64_t(c.min) - c.max)));
            ASSERT_EQ(RandomRangeInt(random, c.min, c.max), expected) << c.min << " " << c.max << " draw " << i;
        }
    }
}

TEST(RandomRange, IntegerRangesHitTheirExactEnds)
{
    struct Case
    {
        int32_t min;
        int32_t max;
        std::set<int32_t> values;
    };
    const Case kCases[] = {
        {0, 1, {0}},
        {0, 3, {0, 1, 2}},           // the upper bound is exclusive
        {10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},   // reversed: (max, min]
    };
    Rand random = SeededRandom(1234);
    for (const Case& c : kCases)
    {
        std::set<int32_t> seen;
        // With at most ten values to find, 2000 draws make a gap very unlikely.
        for (int i = 0; i < 2000; ++i)
            seen.insert(RandomRangeInt(random, c.min, c.max));
        EXPECT_EQ(seen, c.values) << c.min << " " << c.max;
    }
}

TEST(RandomRange, FloatRangesReachBothEndsExactly)
{
    Rand zero = RandomWhoseNextStepHasLow23Bits(0x00000000u);
    // A fraction of 0 lands on the second bound and a fraction of 1 on the first.
    EXPECT_EQ(RandomRangeFloat(zero, 2.5f, -7.0f), -7.0f);
    Rand ones = RandomWhoseNextStepHasLow23Bits(0x007FFFF0u);
    EXPECT_EQ(RandomRangeFloat(ones, 2.5f, -7.0f), 2.5f);

    zero = RandomWhoseNextStepHasLow23Bits(0x00000000u);
    EXPECT_EQ(RandomValue(zero), 0.0f);
    // 0x007FFFF0 >> 19 is 0xF, which fills the four clear low bits and gives 0x007FFFFF.
    ones = RandomWhoseNextStepHasLow23Bits(0x007FFFF0u);
    EXPECT_EQ(RandomValue(ones), 1.0f);

    Rand random = SeededRandom(99);
    for (int i = 0; i < 1000; ++i)
    {
        const float value = RandomRangeFloat(random, 2.0f, 1.0f);
        EXPECT_GE(value, 1.0f);
        EXPECT_LE(value, 2.0f);
    }
}
