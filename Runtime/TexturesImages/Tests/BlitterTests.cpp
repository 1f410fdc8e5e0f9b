/*
 * Checks image copying, scaling, clearing and flipping on images of a few pixels whose expected
 * bytes are worked out by hand, and the half-float conversions against the compiler's own type.
 * Tests wrap byte vectors in Pixels, pass the views to the blitter and compare the destination's
 * bytes afterwards. Expected values are exact in nearly all cases, so a change in rounding,
 * channel order or fill values shows up as a failure. Refused operations are checked by filling
 * the destination with a marker byte that must survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/TexturesImages/BlitterHalf.h"
#include "Runtime/TexturesImages/Image.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A tightly packed image over a byte vector the test owns.
struct Pixels
{
    // The view points into this vector, so resizing it after construction, or copying the struct,
    // would leave a view onto the wrong memory.
    std::vector<uint8_t> bytes;
    ImageReference view;

    // Without initial bytes the image starts as zeros; a list of another length is padded with
    // zeros or cut to fit.
    Pixels(int32_t width, int32_t height, TextureFormat format, std::vector<uint8_t> initial = {})
    {
        const int32_t rowBytes = width * GetBytesPerPixel(format);
        bytes = initial.empty() ? std::vector<uint8_t>(size_t(rowBytes) * height, 0) : std::move(initial);
        bytes.resize(size_t(rowBytes) * height);
        // Made last, since the resize above can move the buffer.
        view = MakeImageReference(width, height, rowBytes, format, bytes.data());
    }
};

// Stores the low byte first, so 0x1234 becomes 0x34, 0x12.
std::vector<uint8_t> U16(std::initializer_list<uint16_t> words)
{
    std::vector<uint8_t> bytes;
    for (uint16_t w : words)
        bytes.push_back(uint8_t(w)), bytes.push_back(uint8_t(w >> 8));
    return bytes;
}

std::vector<uint8_t> F32(std::initializer_list<float> floats)
{
    std::vector<uint8_t> bytes(floats.size() * 4);
    std::memcpy(bytes.data(), floats.begin(), bytes.size());
    return bytes;
}

// The index counts halves, not bytes: index 1 reads bytes 2 and 3.
uint16_t HalfAt(const std::vector<uint8_t>& bytes, size_t index)
{
    return uint16_t(bytes[index * 2] | bytes[index * 2 + 1] << 8);
}

// One single-pixel conversion; the byte lists are in memory order for their format.
struct ConversionCase
{
    const char* what;
    TextureFormat from;
    std::vector<uint8_t> source;
    TextureFormat to;
    std::vector<uint8_t> expected;
};

TEST(Blitter, ConvertsBetweenLayoutsByReplicatingAndKeepingTopBits)
{
    // In 0x0841 the 565 fields are 1, 2 and 1. Widening repeats the top bits below: 1 << 3 | 1 >>
    // 2 and 2 << 2 | 2 >> 4 both give 8. Likewise the nibble 0xC widens to six bits as 12 << 2 |
    // 12 >> 2 = 0x33. For floats, 0.25 * 255 = 63.75 rounds to 64.
    const ConversionCase kCases[] = {
        {"565 white", kTexFormatRGB565, U16({0xFFFF}), kTexFormatARGB32, {255, 255, 255, 255}},
        {"565 low bits replicated", kTexFormatRGB565, U16({0x0841}), kTexFormatRGB24, {8, 8, 8}},
        {"4444 nibbles", kTexFormatARGB4444, U16({0x8ACE}), kTexFormatARGB32, {0x88, 0xAA, 0xCC, 0xEE}},
        {"RGB24 to Alpha8 through ARGB32 is opaque", kTexFormatRGB24, {1, 2, 3}, kTexFormatAlpha8, {255}},
        {"Alpha8 is black with its alpha", kTexFormatAlpha8, {77}, kTexFormatRGBA32, {0, 0, 0, 77}},
        {"byte reorder", kTexFormatRGBA32, {1, 2, 3, 4}, kTexFormatBGRA32, {3, 2, 1, 4}},
        {"ABGR32 layout", kTexFormatRGBA32, {1, 2, 3, 4}, kTexFormatABGR32, {4, 3, 2, 1}},
        {"BGR24 to RGB24 via ARGB32", kTexFormatBGR24, {1, 2, 3}, kTexFormatRGB24, {3, 2, 1}},
        {"8 to 4 bits keeps the top", kTexFormatRGBA32, {0x1F, 0x2F, 0x3F, 0x4F}, kTexFormatRGBA4444, U16({0x1234})},
        {"4444 to 565 widens 4 to 5 and 6 bits", kTexFormatARGB4444, U16({0xF8C1}), kTexFormatRGB565,
         U16({uint16_t((0x11 << 11) | (0x33 << 5) | 0x02)})},
        {"float 1.0 to ARGB32 fills the missing channels", kTexFormatRFloat, F32({1.0f}), kTexFormatARGB32,
         {255, 255, 255, 255}},
        {"float 0.5 rounds to 128", kTexFormatRFloat, F32({0.5f}), kTexFormatARGB32, {255, 128, 255, 255}},
        {"float clamps", kTexFormatRGBAFloat, F32({-1.0f, 2.0f, 0.25f, 1.0f}), kTexFormatRGBA32, {0, 255, 64, 255}},
        {"ARGBFloat stores A first", kTexFormatRGBA32, {0, 255, 0, 255}, kTexFormatARGBFloat,
         F32({1.0f, 0.0f, 1.0f, 0.0f})},
        {"RFloat to RGBAFloat gives (r, 1, 1, 1)", kTexFormatRFloat, F32({0.25f}), kTexFormatRGBAFloat,
         F32({0.25f, 1.0f, 1.0f, 1.0f})},
    };
    for (const ConversionCase& c : kCases)
    {
        Pixels source(1, 1, c.from, c.source);
        Pixels destination(1, 1, c.to);
        BlitImage(destination.view, source.view, kBlitCopy);
        EXPECT_EQ(destination.bytes, c.expected) << c.what;
    }
}

TEST(Blitter, FloatFamilyFillsMissingChannelsWithOne)
{
    Pixels source(1, 1, kTexFormatRGFloat, F32({0.5f, 0.25f}));
    Pixels destination(1, 1, kTexFormatRGBAHalf);
    BlitImage(destination.view, source.view, kBlitCopy);
    // These are the half patterns of 0.5, 0.25 and, twice, 1.0. Blue and alpha are absent from the
    // source and become one, unlike the colour of an Alpha8 source, which becomes zero.
    EXPECT_EQ(HalfAt(destination.bytes, 0), 0x3800);
    EXPECT_EQ(HalfAt(destination.bytes, 1), 0x3400);
    EXPECT_EQ(HalfAt(destination.bytes, 2), 0x3C00);
    EXPECT_EQ(HalfAt(destination.bytes, 3), 0x3C00);
}

TEST(BlitterHalf, RoundsAtTheEdgesOfTheHalfRange)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    // 65504 is the largest finite half, and 65520 lies midway to the next step, 65536, so it
    // becomes infinity. At the other end 2^-25 is half of the smallest subnormal, 2^-24, and
    // rounds up to it, while 2^-26 falls to zero. Negative zero loses its sign.
    const Case kCases[] = {
        {65504.0f, 0x7BFF}, {65520.0f, 0x7C00}, {-65520.0f, 0xFC00}, {-0.0f, 0x0000},
        {std::ldexp(1.0f, -25), 0x0001}, {std::ldexp(1.0f, -26), 0x0000}, {1.0f, 0x3C00},
        {INFINITY, 0x7C00}, {-INFINITY, 0xFC00}, {std::ldexp(1.0f, -14), 0x0400},
        // Half-way between two halves rounds away from zero (1 + 2^-11 lies between 1 and 1 + 2^-10).
        {1.0f + std::ldexp(1.0f, -11), 0x3C01},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(BlitterFloatToHalf(c.value), c.half) << c.value;
    // Checked by its bits: all exponent bits set and a non-zero fraction. Which fraction is left
    // open, and a zero one would mean infinity.
    const uint16_t nan = BlitterFloatToHalf(NAN);
    EXPECT_EQ(nan & 0x7C00, 0x7C00);
    EXPECT_NE(nan & 0x03FF, 0);
}

// The compiler's own half type is the outside reference: it rounds to nearest even, which only
// differs from the blitter's rounding on exact ties. clang before 15 has the arithmetic type
// _Float16 only on some targets, and the storage type __fp16 (the same conversions) on all.
#if defined(__clang__) && __clang_major__ < 15
using CompilerHalf = __fp16;
#else
using CompilerHalf = _Float16;
#endif

TEST(BlitterHalf, AgreesWithTheCompilersHalfTypeAwayFromTies)
{
    // Covers each of the 65536 bit patterns, so subnormals, infinities and both zeros are
    // included.
    for (uint32_t half = 0; half < 65536; ++half)
    {
        CompilerHalf reference;
        const uint16_t bits = uint16_t(half);
        std::memcpy(&reference, &bits, 2);
        const float expected = float(reference);
        const float actual = BlitterHalfToFloat(bits);
        // A NaN need only stay a NaN, as its fraction bits may differ. Other values are compared
        // by their bits, which also tells -0 from +0.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual)) << half;
        else
            ASSERT_EQ(std::memcmp(&expected, &actual, 4), 0) << half;
    }
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    uint32_t state = 12345;
    int compared = 0;
    for (int i = 0; i < 200000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // Exponents around the half range, both signs.
        const uint32_t bits = (state & 0x807FFFFF) | ((100 + (state >> 8) % 50) << 23);
        float value;
        std::memcpy(&value, &bits, 4);
        // The exponent field runs from 100 to 149, so this runs from -27 to 22, past the half
        // range at both ends.
        const int exponent = int((bits >> 23) & 0xFF) - 127;
        // A normal half keeps 10 of the 23 fraction bits and drops 13. Below 2^-14 the step stays
        // at 2^-24, so one more bit is lost for each lower exponent: -15 drops 14 and -24 drops
        // 23.
        const uint32_t dropped = exponent >= -14 ? 13 : uint32_t(-(exponent + 1));
        // A tie has the highest dropped bit set and the rest clear, for example 0x1000 under the
        // mask 0x1FFF. The implicit leading one is put back because at exponent -25 it is itself
        // the highest dropped bit.
        if (dropped < 32 && ((bits | 0x800000) & ((1u << dropped) - 1)) == (1u << (dropped - 1)))
            continue;  // an exact tie
        if (std::fabs(value) < std::ldexp(1.0f, -25))
            continue;  // the reference keeps the sign of a zero result, the blitter gives +0
        const CompilerHalf reference = CompilerHalf(value);
        uint16_t expected;
        std::memcpy(&expected, &reference, 2);
        ASSERT_EQ(BlitterFloatToHalf(value), expected) << std::hexfloat << value;
        ++compared;
    }
    // Makes sure that the two skips above have not left the loop with little to compare.
    EXPECT_GT(compared, 100000);
}

TEST(Blitter, BilinearModeSamplesTheDocumentedPositions)
{
    // 4 to 2 pixels: x = 0.5 and 2.5, each half of two neighbours.
    Pixels wide(4, 1, kTexFormatAlpha8, {0, 100, 200, 250});
    Pixels narrow(2, 1, kTexFormatAlpha8);
    // The results are (0 + 100) / 2 = 50 and (200 + 250) / 2 = 225.
    BlitImage(narrow.view, wide.view, kBlitBilinear);
    EXPECT_EQ(narrow.bytes, (std::vector<uint8_t>{50, 225}));
    // 2 to 4 pixels: x = 0, 21845, 43690, 65535 in 16.16, weights f >> 8 = 0, 85, 170, 255.
    Pixels two(2, 1, kTexFormatAlpha8, {0, 255});
    Pixels four(4, 1, kTexFormatAlpha8);
    BlitImage(four.view, two.view, kBlitBilinear);
    // The values come to 0, 84, 169 and 254. The last pixel misses 255 because the weight stops at
    // 255 of 256.
    EXPECT_EQ(four.bytes, (std::vector<uint8_t>{0, 255 * 85 / 256, 255 * 170 / 256, 255 * 255 / 256}));
}

TEST(Blitter, PointModeSamplesPixelCentres)
{
    Pixels wide(4, 1, kTexFormatAlpha8, {10, 20, 30, 40});
    Pixels narrow(2, 1, kTexFormatAlpha8);
    // The centres of the two destination pixels fall at 0.5 * 2 = 1 and 1.5 * 2 = 3, which picks
    // the second and fourth source pixels.
    BlitImage(narrow.view, wide.view, kBlitPoint);
    EXPECT_EQ(narrow.bytes, (std::vector<uint8_t>{20, 40}));
}

TEST(Blitter, BilinearScalersWeighEachLayoutInItsOwnPrecision)
{
    // 2 x 2 to 3 x 3: the centre pixel weighs all four neighbours by one half each way.
    struct Case
    {
        const char* what;
        TextureFormat format;
        std::vector<uint8_t> source;
        std::vector<uint8_t> centre;
    };
    // Corner values chosen so that each stage's rounding down shows.
    const Case kCases[] = {
        {"32-bit lanes", kTexFormatRGBA32, {0, 0, 0, 0, 255, 1, 3, 255, 255, 1, 3, 255, 255, 255, 255, 255},
         // per channel ((p00 + p10) / 2 + (p01 + p11) / 2) / 2, each halving rounded down
         {(127 + 255) / 2, (0 + 128) / 2, (1 + 129) / 2, (127 + 255) / 2}},
        {"565 fields", kTexFormatRGB565, U16({0x0000, 0xFFFF, 0xFFFF, 0xFFFF}),
         U16({uint16_t((((0 + 31) / 2 + 31) / 2) << 11 | (((0 + 63) / 2 + 63) / 2) << 5 | (((0 + 31) / 2 + 31) / 2))})},
        {"4444 nibbles", kTexFormatARGB4444, U16({0x0000, 0xFFFF, 0xFFFF, 0xFFFF}),
         U16({uint16_t(0x1111 * (((0 + 15) / 2 + 15) / 2))})},
    };
    // In 565, red goes from (0 + 31) / 2 = 15 to (15 + 31) / 2 = 23, and green from 31 to 47. A
    // 4444 nibble goes from 7 to 11, so that centre is 0xBBBB. The first 32-bit channel goes from
    // 127 to 191.
    for (const Case& c : kCases)
    {
        Pixels source(2, 2, c.format, c.source);
        Pixels destination(3, 3, c.format);
        BlitImage(destination.view, source.view, kBlitBilinear);
        // Pixel 4 of the nine, counted row by row, is the centre one.
        const int32_t pixelBytes = GetBytesPerPixel(c.format);
        const std::vector<uint8_t> centre(destination.bytes.begin() + 4 * pixelBytes,
                                          destination.bytes.begin() + 5 * pixelBytes);
        EXPECT_EQ(centre, c.centre) << c.what;
    }
}

TEST(Blitter, ScalingConvertsThroughTheWorkingLayout)
{
    // RGB24 into RGBA32 at twice the size: each source pixel appears at the corners, opaque.
    Pixels source(2, 1, kTexFormatRGB24, {10, 20, 30, 200, 100, 0});
    Pixels destination(4, 1, kTexFormatRGBA32);
    // The destination centres map to 0.25, 0.75, 1.25 and 1.75 in the source, hence two copies of
    // each pixel.
    BlitImage(destination.view, source.view, kBlitPoint);
    EXPECT_EQ(destination.bytes,
              (std::vector<uint8_t>{10, 20, 30, 255, 10, 20, 30, 255, 200, 100, 0, 255, 200, 100, 0, 255}));
}

TEST(Blitter, ConvertedSourceRowsAreReusedWithoutMixingRows)
{
    // Shrinking and enlarging a 5 x 7 RGB24 ramp into RGBA32 must equal scaling an RGBA32 copy of
    // it: both work in RGBA32, but only the first converts (and caches) source rows.
    std::vector<uint8_t> ramp(5 * 7 * 3);
    // A row is 15 bytes, so the same column differs by 15 * 29 + 3 = 438, or 182 modulo 256, from
    // one row to the next. No two of the seven rows agree in a column, so a stale cached row would
    // change the result.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i * 29 + i / 15 * 3);
    Pixels source(5, 7, kTexFormatRGB24, ramp);
    Pixels converted(5, 7, kTexFormatRGBA32);
    BlitImage(converted.view, source.view, kBlitCopy);
    // The sizes shrink both edges, enlarge both, and keep the width while dropping rows.
    for (auto [w, h] : {std::pair{3, 4}, std::pair{9, 13}, std::pair{5, 2}})
    {
        Pixels direct(w, h, kTexFormatRGBA32);
        Pixels reference(w, h, kTexFormatRGBA32);
        BlitImage(direct.view, source.view, kBlitBilinear);
        BlitImage(reference.view, converted.view, kBlitBilinear);
        EXPECT_EQ(direct.bytes, reference.bytes) << w << "x" << h;
    }
}

TEST(Blitter, FloatScalingIsBilinearAndRefusesHalfAndNarrowFormats)
{
    Pixels source(2, 1, kTexFormatRGBAFloat, F32({0, 0, 0, 0, 1, 2, 4, 8}));
    Pixels destination(3, 1, kTexFormatRGBAFloat);
    BlitImage(destination.view, source.view, kBlitBilinear);
    float middle[4];
    // Byte 16 starts the second pixel, as one RGBA float pixel takes 16 bytes. It lies halfway
    // between the two source pixels, so its channels are their averages: (0 + 1) / 2 and (0 + 8) /
    // 2.
    std::memcpy(middle, destination.bytes.data() + 16, 16);
    EXPECT_FLOAT_EQ(middle[0], 0.5f);
    EXPECT_FLOAT_EQ(middle[3], 4.0f);

    struct Refusal
    {
        TextureFormat from;
        TextureFormat to;
        const char* message;
    };
    // RGBAFloat paired with RGBAHalf, in either direction, is refused for the differing formats;
    // the other four pairs are refused for not being RGBA float.
    const Refusal kRefusals[] = {
        {kTexFormatRGBAHalf, kTexFormatRGBAHalf, "Bilinear floating-point blitter is only supported for RGBA float formats"},
        {kTexFormatRGBAHalf, kTexFormatRGBAFloat, "Bilinear floating-point blitter is not supported for different pixel formats"},
        {kTexFormatRGBAFloat, kTexFormatRGBAHalf, "Bilinear floating-point blitter is not supported for different pixel formats"},
        {kTexFormatRGFloat, kTexFormatRGFloat, "Bilinear floating-point blitter is only supported for RGBA float formats"},
        {kTexFormatRHalf, kTexFormatRGBA32, "Bilinear floating-point blitter is only supported for RGBA float formats"},
        {kTexFormatRGBA32, kTexFormatRGBAHalf, "Bilinear floating-point blitter is only supported for RGBA float formats"},
    };
    for (const Refusal& r : kRefusals)
    {
        Pixels from(2, 2, r.from, std::vector<uint8_t>(size_t(GetBytesPerPixel(r.from)) * 4, 0x3C));
        // Filled with 0xAB so that even a partial write before the refusal would show.
        Pixels to(3, 3, r.to, std::vector<uint8_t>(size_t(GetBytesPerPixel(r.to)) * 9, 0xAB));
        // Created anew for each case, so the count below covers this blit alone.
        LogCapture log;
        BlitImage(to.view, from.view, kBlitBilinear);
        EXPECT_TRUE(log.Contains(r.message, kLogTypeError)) << r.from << " -> " << r.to;
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_EQ(to.bytes, std::vector<uint8_t>(to.bytes.size(), 0xAB)) << "destination must stay unchanged";
    }
}

TEST(Blitter, FloatSourceScaledIntoBytesAndBytesScaledIntoFloat)
{
    Pixels floats(2, 1, kTexFormatARGBFloat, F32({1, 0, 0, 0, 1, 1, 1, 1}));
    Pixels bytes(3, 1, kTexFormatRGBA32);
    BlitImage(bytes.view, floats.view, kBlitBilinear);
    // The middle pixel averages opaque black and opaque white: 0.5 * 255 = 127.5 rounds to 128,
    // and alpha stays 255. In ARGBFloat the leading 1 of each pixel is the alpha.
    EXPECT_EQ(std::vector<uint8_t>(bytes.bytes.begin() + 4, bytes.bytes.begin() + 8),
              (std::vector<uint8_t>{128, 128, 128, 255}));

    Pixels source(2, 1, kTexFormatAlpha8, {0, 255});
    Pixels target(3, 1, kTexFormatRGBAFloat);
    BlitImage(target.view, source.view, kBlitBilinear);
    float middle[4];
    std::memcpy(middle, target.bytes.data() + 16, 16);
    // Exactly one half shows that the weighing happens in floats; a byte average of 127 would give
    // about 0.498.
    EXPECT_FLOAT_EQ(middle[3], 0.5f);
    EXPECT_FLOAT_EQ(middle[0], 0.0f);
}

// The last argument of ClearImage is a mask in which 1 selects colour, 2 alpha and 3 both.
TEST(Blitter, ClearReplacesOnlyTheChosenChannels)
{
    Pixels argb4444(1, 1, kTexFormatARGB4444, U16({0x1234}));
    ClearImage(argb4444.view, ColorRGBA32(255, 0, 0, 128), 3);
    // Each clear value keeps its top four bits: alpha 128 becomes 8 and red 255 becomes F.
    EXPECT_EQ(argb4444.bytes, U16({0x8F00}));

    Pixels colourOnly(1, 1, kTexFormatARGB4444, U16({0x1234}));
    ClearImage(colourOnly.view, ColorRGBA32(255, 0, 0, 128), 1);
    // The alpha nibble 1 of 0x1234 survives, since the mask selects colour alone.
    EXPECT_EQ(colourOnly.bytes, U16({0x1F00}));

    Pixels rgb(2, 1, kTexFormatRGB24, {1, 2, 3, 4, 5, 6});
    ClearImage(rgb.view, ColorRGBA32(9, 9, 9, 9), 2);  // RGB24 has no alpha to clear
    EXPECT_EQ(rgb.bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    ClearImage(rgb.view, ColorRGBA32(7, 8, 9, 0), 1);
    EXPECT_EQ(rgb.bytes, (std::vector<uint8_t>{7, 8, 9, 7, 8, 9}));

    Pixels floats(1, 1, kTexFormatRGBAFloat, F32({1, 2, 3, 4}));
    // A copy to compare with, since the refused clear must leave the float pixel as it was.
    const std::vector<uint8_t> before = floats.bytes;
    LogCapture log;
    ClearImage(floats.view, ColorRGBA32(0, 0, 0, 0), 3);
    EXPECT_TRUE(log.Contains("Clearing float images not supported in player", kLogTypeError));
    EXPECT_EQ(floats.bytes, before);
}

TEST(Blitter, FlipExchangesRowsAndLeavesSingleRowsAlone)
{
    Pixels image(2, 3, kTexFormatRGB24, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6});
    FlipImageY(image.view);
    // The outer rows trade places and the middle one stays. Pixels keep their left-to-right order
    // within a row.
    EXPECT_EQ(image.bytes, (std::vector<uint8_t>{5, 5, 5, 6, 6, 6, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2}));
    // With an even number of rows there is no middle row. The two-byte pixels must move whole,
    // without their bytes being swapped.
    Pixels half(1, 2, kTexFormatRHalf, U16({1, 2}));
    FlipImageY(half.view);
    EXPECT_EQ(half.bytes, U16({2, 1}));
}

TEST(Blitter, Packed16IsOnlyCopiedUnchanged)
{
    Pixels source(2, 1, kTexFormatPacked16, U16({0x1234, 0x5678}));
    Pixels same(2, 1, kTexFormatPacked16);
    BlitImage(same.view, source.view, kBlitCopy);
    EXPECT_EQ(same.bytes, source.bytes);
    Pixels other(2, 1, kTexFormatRGBA32, std::vector<uint8_t>(8, 0xEE));
    BlitImage(other.view, source.view, kBlitCopy);
    EXPECT_EQ(other.bytes, std::vector<uint8_t>(8, 0xEE));
    // The format matches, but going from 2 to 4 pixels needs scaling, so the destination keeps its
    // marker bytes.
    Pixels scaled(4, 1, kTexFormatPacked16, std::vector<uint8_t>(8, 0xEE));
    BlitImage(scaled.view, source.view, kBlitBilinear);
    EXPECT_EQ(scaled.bytes, std::vector<uint8_t>(8, 0xEE));
}
}  // namespace
