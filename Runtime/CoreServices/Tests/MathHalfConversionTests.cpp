/*
 * Exercises half-precision conversion in both directions. Float to half goes through a table
 * structure that must be built before use: one test inspects single entries, the next converts
 * whole values with tables built the same way. Half to float needs no tables and is run over the
 * full 16-bit range against the arithmetic definition of the encoding.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/HalfConversion.h"

TEST(HalfConversionTables, TableEntries)
{
    HalfConversionTables tables{};
    BuildHalfConversionTables(tables);
    EXPECT_EQ(tables.initialised, 1);
    // The index is the float's biased exponent: 127 stands for 2^0, whose half exponent is 15, and
    // 15 << 10 is 0x3C00. The shift of 13 cuts the 23-bit mantissa to ten bits.
    EXPECT_EQ(tables.base[127], 0x3C00);
    EXPECT_EQ(tables.shift[127], 13);
    EXPECT_EQ(tables.base[103], 1);
    EXPECT_EQ(tables.shift[103], 23);
    EXPECT_EQ(tables.base[0], 0);
    // Shifting by 24 clears a 23-bit mantissa completely, so only the base remains.
    EXPECT_EQ(tables.shift[0], 24);
    EXPECT_EQ(tables.base[142], 0x7800);  // 2^15, the largest half exponent
    EXPECT_EQ(tables.base[143], 0x7C00);  // 2^16 overflows to infinity
    EXPECT_EQ(tables.shift[143], 24);
    EXPECT_EQ(tables.base[255], 0x7C00);  // infinity and NaN keep mantissa bits
    EXPECT_EQ(tables.shift[255], 13);
}

// Published half-precision encodings; mantissas are truncated toward zero.
TEST(HalfConversionTables, ConvertsToPublishedEncodings)
{
    HalfConversionTables tables{};
    BuildHalfConversionTables(tables);
    struct Case
    {
        float value;
        uint16_t half;
    };
    const Case cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},            // largest half
        {65535.0f, 0x7BFF},            // truncated, not rounded up to infinity
        {65536.0f, 0x7C00},            // overflow
        {std::ldexp(1.0f, -14), 0x0400},  // smallest normal
        {std::ldexp(1.0f, -24), 0x0001},  // smallest denormal
        {std::ldexp(1.0f, -25), 0x0000},  // below the smallest denormal
        {std::ldexp(3.0f, -16), 0x0300},  // denormal 0.75 * 2^-14
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {0.33333334f, 0x3555},
        {1.0009765f, 0x3C00},          // just below 1 + 2^-10
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertFloatToHalf(tables, c.value), c.half) << c.value;

    // NaN is checked by bit fields because its payload is not fixed. The mantissa must stay
    // nonzero, or the value would read as infinity.
    const uint16_t nan = ConvertFloatToHalf(tables, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan & 0x7C00, 0x7C00);
    EXPECT_NE(nan & 0x03FF, 0);
}

// Every half value against its definition: (-1)^s * 2^(e-15) * (1 + m/1024), or 2^-14 * m/1024
// for subnormals.
TEST(HalfConversion, EveryHalfConvertsToTheFloatItStandsFor)
{
    // The counter is wider than 16 bits so that it can reach 0x10000 and end the loop.
    for (uint32_t half = 0; half < 0x10000u; ++half)
    {
        const int exponent = int(half >> 10) & 0x1F;
        const int mantissa = int(half & 0x3FF);
        const float sign = (half & 0x8000u) != 0 ? -1.0f : 1.0f;
        const float converted = ConvertHalfToFloat(uint16_t(half));
        if (exponent == 0x1F)
        {
            if (mantissa == 0)
                EXPECT_EQ(converted, sign * std::numeric_limits<float>::infinity()) << half;
            else
                EXPECT_TRUE(std::isnan(converted)) << half;
            continue;
        }
        const double magnitude = exponent == 0 ? std::ldexp(double(mantissa), -24)
                                               : std::ldexp(1.0 + double(mantissa) / 1024.0, exponent - 15);
        // Exact equality is fair here because a float can hold every finite half without rounding.
        EXPECT_EQ(converted, float(sign * magnitude)) << half;
        // Needed for half 0x8000: -0.0f compares equal to 0.0f, so only the sign bit shows a lost
        // sign.
        EXPECT_EQ(std::signbit(converted), (half & 0x8000u) != 0) << half;
    }
}
