/*
 * Checks the conversion of ticks to nanoseconds, ticks * numer / denom in 64-bit unsigned
 * arithmetic, against fixed timebases and the host's own.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Threads/AbsoluteTime.h"

TEST(AbsoluteTimeToNanoseconds, ScalesByTheTimebaseFraction)
{
    struct Case
    {
        uint64_t ticks;
        uint32_t numer;
        uint32_t denom;
        uint64_t nanoseconds;
    };
    // The multiplication comes first: 1 * 125 / 3 gives 41, where dividing first would give 0. In
    // the fourth case the product is 0x18000000000000003, whose top bit is lost.
    const Case kCases[] = {
        {24000000, 125, 3, 1000000000},
        {1, 125, 3, 41},                          // the division truncates
        {0x8000000000000000ull, 2, 1, 0},         // the product wraps modulo 2^64
        {0x8000000000000001ull, 3, 1, 0x8000000000000003ull},
        {12345, 1, 0, 0},                         // no usable timebase
        {12345, 1, 1, 12345},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(AbsoluteTimeToNanoseconds(c.ticks, mach_timebase_info_data_t{c.numer, c.denom}), c.nanoseconds)
            << c.ticks << " x " << c.numer << " / " << c.denom;
}

TEST(AbsoluteTimeToNanoseconds, UsesTheHostTimebase)
{
    // The host counts nanoseconds: its timebase is 1/1.
    EXPECT_EQ(AbsoluteTimeToNanoseconds(987654321), 987654321u);
}
