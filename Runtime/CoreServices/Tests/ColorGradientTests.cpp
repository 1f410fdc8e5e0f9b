/*
 * Checks the parsing of HTML colour texts, the packed colour word, gradient evaluation, repair and
 * baking, and the conversion of float colours to bytes. The parser and the conversion run from
 * tables, while the gradient tests write keys, times and counts straight into the Gradient and
 * then evaluate, repair or bake it. A Gradient keeps two lists in one key array: the colour list
 * reads r, g and b at ctime, and the alpha list reads a at atime. Times are 16-bit, with 65535
 * standing for 1.0, so a change to that layout or scale reaches nearly all the gradient tests.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Color/ParseHTMLColor.h"

namespace
{
// One parser call and its outcome. The expected colour is compared for failing texts as well, so
// those rows fix what the parser writes when it returns false.
struct ColorCase
{
    const char* text;
    bool parsed;
    ColorRGBA32 expected;
};

// The colour a failed parse writes, and the colour a default gradient has at any time.
const ColorRGBA32 kWhite(255, 255, 255, 255);

// In the short forms each digit is doubled, so the last digit of "#f008" gives alpha 0x88 = 136.
// Forms without alpha digits give 255. Names match in any case but only as a whole: "reds" and
// "re" both fail.
const ColorCase kColorCases[] = {
    {"#F00", true, {255, 0, 0, 255}},
    {"#f008", true, {255, 0, 0, 136}},
    {"#12345678", true, {0x12, 0x34, 0x56, 0x78}},
    {"#a0B1c2", true, {0xa0, 0xb1, 0xc2, 255}},
    {"#1234567", false, kWhite},   // eight characters: no such form
    {"#12G", false, kWhite},
    {"#123456789", false, kWhite},  // longer than any form
    {"#12", false, kWhite},
    {"#", false, kWhite},
    {"", false, kWhite},
    {"Orange", true, {255, 165, 0, 255}},
    {"LIGHTBLUE", true, {173, 216, 230, 255}},
    {"grey", true, {128, 128, 128, 255}},
    {"gray", false, kWhite},        // the table spells it one way only
    {"magenta", true, {255, 0, 255, 255}},
    {"reds", false, kWhite},
    {"re", false, kWhite},
};

// Sets neither times nor counts, so it relies on a default gradient already using keys 0 and 1 in
// both lists. Tests that need a particular alpha time write it themselves.
Gradient TwoColourGradient(ColorRGBA32 from, ColorRGBA32 to)
{
    Gradient gradient;
    gradient.key[0] = from;
    gradient.key[1] = to;
    return gradient;
}
}  // namespace

TEST(ParseHTMLColor, FormsAndNames)
{
    for (const ColorCase& c : kColorCases)
    {
        // This start value equals none of the expected colours, so an output left unwritten on
        // failure would show up.
        ColorRGBA32 color(1, 2, 3, 4);
        EXPECT_EQ(ParseHTMLColor(c.text, color), c.parsed) << c.text;
        EXPECT_EQ(color.Packed(), c.expected.Packed()) << c.text;
    }
}

TEST(ColorRGBA32, PackedWordHasRedInTheLowestByte)
{
    // Four different bytes make any swap of channels visible.
    EXPECT_EQ(ColorRGBA32(0x11, 0x22, 0x33, 0x44).Packed(), 0x44332211u);
    EXPECT_EQ(ColorRGBA32::FromPacked(0x44332211u), ColorRGBA32(0x11, 0x22, 0x33, 0x44));
}

TEST(Gradient, DefaultIsOpaqueWhiteEverywhere)
{
    Gradient gradient;
    for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f})
        EXPECT_EQ(gradient.Evaluate(t), kWhite) << t;
}

TEST(Gradient, TimesOutsideTheRangeClampToTheEnds)
{
    Gradient gradient = TwoColourGradient({0, 0, 0, 0}, {200, 100, 50, 250});
    EXPECT_EQ(gradient.Evaluate(-5.0f), gradient.Evaluate(0.0f));
    EXPECT_EQ(gradient.Evaluate(1.5f), gradient.Evaluate(1.0f));
    EXPECT_EQ(gradient.Evaluate(1.0f), ColorRGBA32(200, 100, 50, 250));
}

TEST(Gradient, InterpolatesInFixedPointRoundingDown)
{
    // Half way: u = 32768, f = ((32768 << 16) / 65535) >> 8 = 256 * 32768 / 65535 = 128.
    Gradient gradient = TwoColourGradient({0, 255, 10, 255}, {255, 0, 11, 0});
    // Alpha needs its second key at the very end of the range to get the same factor of 128 as the
    // colours: 255 + floor(-255 * 128 / 256) = 127.
    gradient.atime[1] = 65535;
    ColorRGBA32 middle = gradient.Evaluate(0.5f);
    EXPECT_EQ(middle.r, 127);  // 0 + floor(255 * 128 / 256)
    EXPECT_EQ(middle.g, 127);  // 255 + floor(-255 * 128 / 256) = 255 - 128
    // A difference of one is lost half way: 10 + floor(1 * 128 / 256) = 10.
    EXPECT_EQ(middle.b, 10);
    EXPECT_EQ(middle.a, 127);
}

TEST(Gradient, AlphaKeysUseTheirOwnTimes)
{
    // Both colour keys hold the same r, g and b, so only the alpha list can change the result.
    Gradient gradient = TwoColourGradient({10, 20, 30, 0}, {10, 20, 30, 255});
    gradient.atime[0] = 0;
    gradient.atime[1] = 32768;
    // Only the alpha of key 2 counts here, since the colour list still ends at key 1. At 0.5 the
    // time is 32768, exactly on alpha key 1, hence 255.
    gradient.key[2].a = 0;
    gradient.atime[2] = 65535;
    gradient.m_NumAlphaKeys = 3;
    EXPECT_EQ(gradient.Evaluate(0.5f).a, 255);
    EXPECT_EQ(gradient.Evaluate(1.0f).a, 0);
    EXPECT_EQ(gradient.Evaluate(1.0f).r, 10);
}

TEST(Gradient, RepairGivesShortListsTwoKeysAndCutsLongOnes)
{
    Gradient gradient;
    gradient.key[0] = ColorRGBA32(1, 2, 3, 4);
    gradient.key[1] = ColorRGBA32(9, 9, 9, 99);
    gradient.ctime[0] = 500;
    gradient.ctime[1] = 600;
    // A list with one key is stretched over the whole range: times become 0 and 65535, and key 0
    // is copied to key 1. Only r, g and b may be copied, because key[1].a belongs to the alpha
    // list.
    gradient.m_NumColorKeys = 1;
    gradient.atime[1] = 100;
    gradient.atime[2] = 200;
    // Three keys are a valid count, so this list must come through with its times unchanged.
    gradient.m_NumAlphaKeys = 3;
    gradient.RepairKeysAfterLoad();
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.ctime[0], 0);
    EXPECT_EQ(gradient.ctime[1], 65535);
    EXPECT_EQ(gradient.key[1], ColorRGBA32(1, 2, 3, 99));  // colour copied, alpha kept
    EXPECT_EQ(gradient.m_NumAlphaKeys, 3);
    EXPECT_EQ(gradient.atime[1], 100);

    // 200 is cut to the eight slots. The empty alpha list gets two keys, with key[0].a = 4 copied
    // over the 99 in key 1.
    gradient.m_NumColorKeys = 200;
    gradient.m_NumAlphaKeys = 0;
    gradient.RepairKeysAfterLoad();
    EXPECT_EQ(gradient.m_NumColorKeys, 8);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.key[1].a, 4);
}

TEST(BakedGradient, MergesBothListsIntoDistinctSortedTimes)
{
    Gradient gradient = TwoColourGradient({0, 0, 0, 255}, {255, 255, 255, 0});
    gradient.atime[0] = 0;
    gradient.atime[1] = 32768;
    gradient.atime[2] = 65535;
    gradient.key[2].a = 255;
    gradient.m_NumAlphaKeys = 3;
    BakedGradient baked;
    BakedGradient::Bake(gradient, baked);
    ASSERT_EQ(baked.count, 3);
    EXPECT_EQ(baked.times[0], 0u);
    EXPECT_EQ(baked.times[1], 32768u);
    EXPECT_EQ(baked.times[2], 65535u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(baked.colors[k], gradient.Evaluate(float(baked.times[k]) / 65535.0f).Packed()) << k;
    // The reciprocal is in 8.24 fixed point plus one, indexed by the key that ends the interval.
    // Both intervals give 513, since 16777216 / 32768 = 512 and 16777216 / 32767 also truncates to
    // 512.
    EXPECT_EQ(baked.invDeltas[1], 0x1000000u / 32768u + 1u);
    EXPECT_EQ(baked.invDeltas[2], 0x1000000u / 32767u + 1u);
}

TEST(BakedGradient, UnsortedDuplicatedKeysAndOversizedCounts)
{
    Gradient gradient;
    // Five distinct values: 0, 7, 100, 40000 and 65535. The alpha times add five more, of which
    // the wrapped 0 is shared, so nine remain.
    const uint16_t colorTimes[8] = {40000, 100, 40000, 7, 100, 65535, 7, 0};
    for (int i = 0; i < 8; ++i)
    {
        gradient.ctime[i] = colorTimes[i];
        gradient.atime[i] = uint16_t(colorTimes[i] + 1);
    }
    // A count past the slots must not read past the arrays.
    gradient.m_NumColorKeys = 250;
    gradient.m_NumAlphaKeys = 9;
    BakedGradient baked;
    BakedGradient::Bake(gradient, baked);
    // The alpha times are one later; 65535 + 1 wraps to 0 in 16 bits.
    const uint32_t expected[] = {0, 1, 7, 8, 100, 101, 40000, 40001, 65535};
    ASSERT_EQ(baked.count, 9);
    for (int k = 0; k < baked.count; ++k)
        EXPECT_EQ(baked.times[k], expected[k]) << k;
}

TEST(ConvertColorToRGBA32, ClampsScalesAndRoundsHalfUp)
{
    struct Case
    {
        ColorRGBA color;
        ColorRGBA32 expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is clamped to 0..1, scaled by 255, raised by 0.5 and truncated. For 0.998 that
    // is 254.49 + 0.5 = 254.99, giving 254.
    const Case kCases[] = {
        {{0.0f, 0.5f, 1.0f, 1.0f}, {0, 128, 255, 255}},           // 127.5 + 0.5 truncates to 128
        {{-3.0f, 7.0f, 0.2f, 0.0f}, {0, 255, 51, 0}},             // clamped; 51.0 + 0.5 stays 51
        {{1.0f / 255.0f, 0.998f, 0.001f, nan}, {1, 254, 0, 0}},   // NaN counts as 0
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ConvertColorToRGBA32(c.color), c.expected) << c.color.r << " " << c.color.g << " " << c.color.b;
}
