/*
 * Pins down the arithmetic and text of Color and Color32: conversions in both directions,
 * interpolation, named colours, the two kinds of equality, and formatting. Results are compared
 * exactly, so a change in rounding or in the order of operations shows up as a failure.
 */
#include <bit>

#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

using OrvexEngine::Color;
using OrvexEngine::Color32;

using ColorTest = ManagedMathTest;

namespace
{
// Compares each channel without tolerance; the label tells which case failed.
void ExpectColor(Color actual, Color expected, const char* what)
{
    EXPECT_EQ(actual.r, expected.r) << what;
    EXPECT_EQ(actual.g, expected.g) << what;
    EXPECT_EQ(actual.b, expected.b) << what;
    EXPECT_EQ(actual.a, expected.a) << what;
}
}

TEST_F(ColorTest, ThreeChannelConstructorIsOpaque)
{
    Color grey{};
    grey._ctor(0.5f, 0.5f, 0.5f);
    ExpectColor(grey, Color{0.5f, 0.5f, 0.5f, 1.0f}, "grey");
}

TEST_F(ColorTest, ConversionToColor32ClampsScalesAndTruncates)
{
    struct Case
    {
        Color color;
        Color32 expected;
    };
    const Case kCases[] = {
        {{1.0f, 0.5f, 0.999f, 1.7f}, {255, 127, 254, 255}},
        {{-0.2f, kNaN, 0.0039f, 0.0040f}, {0, 0, 0, 1}},
        {{0.2f, 0.4f, 0.6f, 0.8f}, {51, 102, 153, 204}},
    };
    for (const Case& c : kCases)
    {
        Color32 converted = Color32::op_Implicit(c.color);
        EXPECT_EQ(converted.r, c.expected.r) << c.color.r;
        EXPECT_EQ(converted.g, c.expected.g) << c.color.g;
        EXPECT_EQ(converted.b, c.expected.b) << c.color.b;
        EXPECT_EQ(converted.a, c.expected.a) << c.color.a;
    }
}

TEST_F(ColorTest, ConversionFromColor32DividesBy255)
{
    ExpectColor(Color32::op_Implicit(Color32{255, 0, 128, 64}), Color{1.0f, 0.0f, 0.5019608f, 0.2509804f}, "bytes");
}

// Black is opaque, so halfway to white alpha stays 1, while clear starts at alpha 0 and reaches
// 0.5. A factor of 4 counts as 1, and multiplication scales alpha too.
TEST_F(ColorTest, LerpInterpolatesAlphaToo)
{
    ExpectColor(Color::Lerp(Color::get_black(), Color::get_white(), 0.5f), Color{0.5f, 0.5f, 0.5f, 1.0f}, "grey");
    ExpectColor(Color::Lerp(Color::get_clear(), Color::get_white(), 0.5f), Color{0.5f, 0.5f, 0.5f, 0.5f}, "half alpha");
    ExpectColor(Color::Lerp(Color::get_clear(), Color::get_white(), 4.0f), Color::get_white(), "clamped");
    ExpectColor(Color::op_Multiply(Color::get_white(), 0.5f), Color{0.5f, 0.5f, 0.5f, 0.5f}, "white * 0.5");
}

TEST_F(ColorTest, NamedColoursHaveTheirExactChannels)
{
    Color yellow = Color::get_yellow();
    EXPECT_EQ(yellow.r, 1.0f);
    // Comparing bits catches a deviation in the last place that a rounded decimal might hide.
    EXPECT_EQ(std::bit_cast<uint32_t>(yellow.g), 0x3F6BEBECu);
    EXPECT_EQ(std::bit_cast<uint32_t>(yellow.b), 0x3C808081u);
    ExpectColor(Color::get_red(), Color{1, 0, 0, 1}, "red");
}

// A difference of 0.000009 in one channel passes the operator but not Equals; 0.1 in alpha fails
// the operator too. The hash must equal that of a Vector4 with the same four components.
TEST_F(ColorTest, EqualityIsApproximateWhileEqualsIsExact)
{
    Color a{0.5f, 0.5f, 0.5f, 1.0f}, b{0.500009f, 0.5f, 0.5f, 1.0f};
    EXPECT_TRUE(Color::op_Equality(a, b));
    EXPECT_FALSE(a.Equals(System::Boxed(b)));
    EXPECT_TRUE(a.Equals(System::Boxed(Color{0.5f, 0.5f, 0.5f, 1.0f})));
    EXPECT_FALSE(Color::op_Equality(a, Color{0.5f, 0.5f, 0.5f, 0.9f}));
    EXPECT_EQ(a.GetHashCode(), (OrvexEngine::Vector4{0.5f, 0.5f, 0.5f, 1.0f}.GetHashCode()));
}

TEST_F(ColorTest, ToStringFormatsFloatAndByteChannels)
{
    EXPECT_EQ(System::String::ToUtf8(Color::get_yellow().ToString()), "RGBA(1.000, 0.922, 0.016, 1.000)");
    EXPECT_EQ(System::String::ToUtf8(Color32{255, 0, 128, 64}.ToString()), "RGBA(255, 0, 128, 64)");
}
