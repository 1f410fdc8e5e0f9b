/*
 * Checks the lookups keyed by a texture format number: predicates, byte counts, image and mip
 * chain sizes, mip counts and pixel layouts. The predicate tests compare each answer with a
 * hand-written set over a probed range, so a wrong yes fails as surely as a missing one. The size
 * tests build from one image to a whole chain and use edges large enough to overflow 32-bit
 * arithmetic. The layout test ties the channel masks back to the byte counts, so the two tables
 * cannot drift apart for the formats it lists.
 */
#include <gtest/gtest.h>

#include <set>

#include "Runtime/TexturesImages/PixelLayout.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// Every number a predicate could be asked about: the table, its edges and the internal ABGR32.
std::vector<TextureFormat> ProbedFormats()
{
    // The neighbours 999 and 1001 catch a check written as a range where just 1000 is meant.
    std::vector<TextureFormat> formats = {-1000, -1, 62, 63, 99, 999, 1000, 1001};
    for (TextureFormat format = 0; format < kTextureFormatTableSize; ++format)
        formats.push_back(format);
    return formats;
}

// Both ends are included: Range(28, 36) holds nine formats. A first above last gives an empty set.
std::set<TextureFormat> Range(TextureFormat first, TextureFormat last)
{
    std::set<TextureFormat> set;
    for (TextureFormat format = first; format <= last; ++format)
        set.insert(format);
    return set;
}

// A number present in several of the sets counts once, so overlapping ranges do no harm.
std::set<TextureFormat> Union(std::initializer_list<std::set<TextureFormat>> sets)
{
    std::set<TextureFormat> all;
    for (const std::set<TextureFormat>& set : sets)
        all.insert(set.begin(), set.end());
    return all;
}

struct PredicateCase
{
    const char* name;
    bool (*predicate)(TextureFormat);
    std::set<TextureFormat> members;
};

// Turns the block size into a yes or no so that it fits the predicate column of the table below.
bool IsBlock4x4(TextureFormat format)
{
    return GetTextureFormatBlockSize(format) == 4;
}

TEST(TextureFormat, EachPredicateHoldsForExactlyItsSet)
{
    // The sets differ on purpose: 23 is a float and blittable format yet not a valid one, 28 and
    // 29 are compressed but not valid, and 1000 is blittable only. Adding a format means going
    // through each row.
    const PredicateCase kCases[] = {
        {"IsValidTextureFormat", &IsValidTextureFormat, Union({Range(1, 22), Range(30, 36), Range(41, 61)})},
        {"HasAlphaTextureFormat", &HasAlphaTextureFormat,
         Union({{1, 2, 4, 5, 6, 9, 11, 12, 13, 14, 17, 20, 31, 33, 36, 46, 47}, Range(54, 59)})},
        {"IsHalfFormat", &IsHalfFormat, {15, 16, 17}},
        {"IsFloatFormat", &IsFloatFormat, {6, 18, 19, 20, 23}},
        {"IsCompressedTextureFormat", &IsCompressedTextureFormat,
         Union({{10, 11, 12}, Range(28, 36), Range(41, 59)})},
        {"IsBlittableFormat", &IsBlittableFormat, Union({Range(1, 8), Range(13, 21), {23, 1000}})},
        {"4x4 block", &IsBlock4x4, Union({{10, 11, 12, 34, 35, 36}, Range(41, 47)})},
    };
    for (const PredicateCase& c : kCases)
        for (TextureFormat format : ProbedFormats())
            EXPECT_EQ(c.predicate(format), c.members.count(format) == 1) << c.name << " " << format;
}

// The half-or-depth set contains both depth formats, 1 and 3, and shares nothing with the float
// set.
TEST(TextureFormat, RenderTexturePredicatesHoldForExactlyTheirSets)
{
    for (int32_t format = -2; format < 30; ++format)
    {
        EXPECT_EQ(IsDepthRenderTextureFormat(format), format == 1 || format == 3) << format;
        EXPECT_EQ(IsHalfOrDepthRenderTextureFormat(format),
                  format == 1 || format == 2 || format == 3 || format == 13 || format == 15)
            << format;
        EXPECT_EQ(IsFloatRenderTextureFormat(format), format == 11 || format == 12 || format == 14) << format;
    }
}

TEST(TextureFormat, BytesPerPixelAndMinimumSizes)
{
    // Zero means there is no whole number of bytes per pixel to give: block-compressed formats,
    // gaps and unknown numbers. The DXT5 row size below is 0 for the same reason.
    const std::pair<TextureFormat, int32_t> kBytes[] = {
        {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 16}, {7, 2}, {8, 3}, {9, 2}, {10, 0}, {13, 2}, {14, 4},
        {15, 2}, {16, 4}, {17, 8}, {18, 4}, {19, 8}, {20, 16}, {21, 2}, {22, 0}, {23, 12}, {34, 0}, {59, 0},
        {0, 0}, {-1, 0}, {62, 0}, {1000, 4}, {1001, 0}};
    for (const auto& [format, bytes] : kBytes)
        EXPECT_EQ(GetBytesPerPixel(format), bytes) << format;
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(7, kTexFormatRGB24), 21);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(7, kTexFormatDXT5), 0);
    // The product is 34359738352, so the multiplication has to be done in 64 bits.
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(0x7fffffff, kTexFormatRGBAFloat), int64_t(0x7fffffff) * 16);

    const std::pair<TextureFormat, int32_t> kMinimum[] = {
        {30, 16}, {31, 16}, {32, 8}, {33, 8}, {10, 4}, {36, 4}, {47, 4}, {48, 1}, {4, 1}, {1000, 1}};
    for (const auto& [format, minimum] : kMinimum)
        EXPECT_EQ(GetTextureFormatMinimumSize(format), minimum) << format;
    EXPECT_EQ(GetImagePaddingBytes(), 16);
}

struct ImageSizeCase
{
    int32_t width;
    int32_t height;
    TextureFormat format;
    uint64_t expected;
};

TEST(TextureImageSize, MatchesTheRuleOfEachFormatFamily)
{
    // DXT and ASTC round up to whole blocks: 13 x 13 in 12 x 12 blocks is 2 x 2 blocks of 16
    // bytes, 64. ETC and EAC count pixels with a floor of one block, so 6 x 6 EAC_RG is 36 pixels
    // at 8 bits, 36 bytes. An empty or negative edge, or a format without a size, gives 0.
    const ImageSizeCase kCases[] = {
        {1, 1, kTexFormatDXT1, 8},
        {1, 1, kTexFormatDXT5, 16},
        {6, 6, kTexFormatDXT1, 32},             // rounded up to 2 x 2 blocks
        {1, 1, kTexFormatPVRTC_RGB2, 32},       // 16 x 8 minimum at 2 bits
        {1, 1, kTexFormatPVRTC_RGB4, 32},       // 8 x 8 minimum at 4 bits
        {1, 1, kTexFormatETC_RGB4, 8},
        {6, 6, kTexFormatETC_RGB4, 18},         // pixels, not blocks: 36 x 4 bits
        {1, 1, kTexFormatETC2_RGBA8, 16},
        {6, 6, kTexFormatEAC_RG, 36},
        {5, 5, kTexFormatASTC_RGB_4x4, 64},
        {13, 13, kTexFormatASTC_RGBA_12x12, 64},
        {3, 5, kTexFormatRGB24, 45},
        {3, 5, kTexFormatPacked16, 30},
        {0, 7, kTexFormatRGBA32, 0},
        {-1, 7, kTexFormatRGBA32, 0},
        {7, -1, kTexFormatDXT1, 0},
        {2, 2, 22, 0},
        {2, 2, 1000, 16},
    };
    for (const ImageSizeCase& c : kCases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.expected)
            << c.width << "x" << c.height << " format " << c.format;
}

TEST(TextureImageSize, SizesPastFourGigabytesDoNotWrap)
{
    // 2^28 pixels of 16 bytes are exactly 2^32, which would read as 0 in 32 bits.
    EXPECT_EQ(CalculateImageSize(16384, 16384, kTexFormatRGBAFloat), uint64_t(1) << 32);
    EXPECT_EQ(CalculateImageSize(0x7fffffff, 0x7fffffff, kTexFormatPVRTC_RGB2),
              (uint64_t(0x7fffffff) * 0x7fffffff * 2 + 7) / 8);
    // The quotient plus one is the rounded-up block count, as 0x7fffffff is not a multiple of 12.
    // Adding 11 to the edge before dividing would overflow a signed 32-bit value.
    EXPECT_EQ(CalculateImageSize(0x7fffffff, 1, kTexFormatASTC_RGB_12x12), uint64_t(0x7fffffff / 12 + 1) * 16);
    // 16384^2 x 16 bytes, plus a quarter for each level below: well past 32 bits.
    EXPECT_EQ(CalculateFullMipChainSize(16384, 16384, kTexFormatRGBAFloat), 5726623056ull);
}

TEST(TextureImageSize, MipChainsHalveEachEdgeDownToOne)
{
    EXPECT_EQ(CalculateMipChainSize(4, 1, kTexFormatRGBA32, 3), 16u + 8u + 4u);  // the height stays 1
    EXPECT_EQ(CalculateMipChainSize(8, 8, kTexFormatDXT1, 4), 32u + 3 * 8u);      // never below one block
    EXPECT_EQ(CalculateMipChainSize(4, 4, kTexFormatRGBA32, 0), 0u);
    EXPECT_EQ(CalculateMipChainSize(0, 4, kTexFormatRGBA32, 3), 0u);
    // A negative edge is empty, as for one image, not a chain of 1 x 1 levels.
    EXPECT_EQ(CalculateMipChainSize(-4, 4, kTexFormatRGBA32, 3), 0u);
    // A stored level count far past the last level: each extra level is 1 x 1.
    EXPECT_EQ(CalculateMipChainSize(2, 2, kTexFormatRGBA32, 0x7fffffff), 16u + 4u * (0x7fffffffull - 1));
    EXPECT_EQ(CalculateFullMipChainSize(4, 4, kTexFormatRGB24), 48u + 12u + 3u);
}

TEST(TextureImageSize, MipCountIsOnePastTheHighestBitOfTheLargestEdge)
{
    // The depth counts too: 5 x 3 x 17 has 17 as its largest edge, whose highest bit is bit 4, so
    // 5 levels. With no positive edge the count is 0.
    const struct
    {
        int32_t width, height, depth, expected;
    } kCases[] = {{256, 64, 1, 9}, {1, 1, 1, 1}, {0, 0, 0, 0}, {5, 3, 17, 5}, {-8, -8, -8, 0},
                  {0x7fffffff, 1, 1, 31}, {1024, 1024, 1, 11}};
    for (const auto& c : kCases)
        EXPECT_EQ(CalculateMipMapCount(c.width, c.height, c.depth), c.expected)
            << c.width << "x" << c.height << "x" << c.depth;
}

TEST(PixelLayout, DescribesEachLayoutAndFallsBackToRGBA32)
{
    const PixelLayout& rgba32 = GetPixelLayout(kTexFormatRGBA32);
    // Comparing addresses proves that the fallback is the shared RGBA32 entry itself, not an equal
    // copy.
    EXPECT_EQ(&GetPixelLayout(kTexFormatDXT5), &rgba32);
    EXPECT_EQ(&GetPixelLayout(kTexFormatAlpha16), &rgba32);
    EXPECT_EQ(&GetPixelLayout(kTexFormatPacked16), &rgba32);
    EXPECT_EQ(&GetPixelLayout(-5), &rgba32);
    // RGBA32's bytes R, G, B, A read as a little-endian word put R lowest and A highest.
    EXPECT_EQ(rgba32.red.mask, 0xffu);
    EXPECT_EQ(rgba32.alpha.shift, 24u);

    const PixelLayout& rgb565 = GetPixelLayout(kTexFormatRGB565);
    EXPECT_EQ(rgb565.kind, PixelLayout::kKindInteger);
    EXPECT_EQ(rgb565.bytesPerPixel, 2u);
    EXPECT_EQ(rgb565.alpha.bits, 0u);
    EXPECT_EQ(rgb565.green.bits, 6u);
    // Six bits above the five of blue: 63 << 5 is 0x7e0.
    EXPECT_EQ(rgb565.green.mask, 0x7e0u);

    const PixelLayout& rgbaHalf = GetPixelLayout(kTexFormatRGBAHalf);
    EXPECT_EQ(rgbaHalf.kind, PixelLayout::kKindHalf);
    // In a half layout the shift is a channel index, not a bit position: alpha is channel 3 and
    // its mask 1 << 3. The integer mask rule in the loop below therefore does not apply to it.
    EXPECT_EQ(rgbaHalf.alpha.shift, 3u);
    EXPECT_EQ(rgbaHalf.alpha.mask, 8u);
    EXPECT_EQ(GetPixelLayout(kTexFormatABGR32).red.shift, 24u);

    // Every layout's integer masks are their bits at their shift, and its bytes match the table.
    for (TextureFormat format : {1, 2, 3, 5, 7, 8, 13, 14, 4, 1000})
    {
        const PixelLayout& layout = GetPixelLayout(format);
        EXPECT_EQ(int32_t(layout.bytesPerPixel), GetBytesPerPixel(format)) << format;
        // A channel without bits must have mask 0 whatever its shift. The unsigned constants keep
        // an 8-bit channel at shift 24 well defined.
        for (const PixelLayoutChannel& channel : {layout.alpha, layout.red, layout.green, layout.blue})
            EXPECT_EQ(channel.mask, channel.bits == 0 ? 0u : ((1u << channel.bits) - 1u) << channel.shift) << format;
    }
}
}  // namespace
