/*
 * Exercises image references, owned images, blits, mip chains, padding and pixel readers by
 * comparing exact bytes or floats on tiny inputs. Most inputs are literals small enough to work
 * out by hand. The high-quality blit is instead checked against a direct call to stb_image_resize,
 * fed with the same pseudo-random bytes. The error-path tests hold a LogCapture, since the number
 * and text of logged messages are part of what they pin down. The compressed read test swaps in a
 * fake block decoder through a process-wide hook and must take it out again before it finishes.
 */
#include <gtest/gtest.h>

#include <stb_image_resize.h>

#include <climits>
#include <cstring>
#include <vector>

#include "Runtime/ShaderProperties/TextureHDRDecode.h"
#include "Runtime/TexturesImages/Image.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Repeatable test bytes: the step of 37 plus a shift of 5 every seven bytes keeps neighbouring
// pixels and rows different. With seed 3 the first bytes are 33 and 70, and byte 7 is (259 + 33 +
// 5) & 255 = 41.
std::vector<uint8_t> Ramp(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t((i * 37 + seed * 11 + (i / 7) * 5) & 0xFF);
    return bytes;
}

TEST(ImageReferenceTest, KeepsDataOnlyForAddressablePixels)
{
    // One byte is enough because building a reference only stores or drops the address; nothing
    // here reads through it.
    uint8_t byte = 0;
    EXPECT_EQ(MakeImageReference(4, 4, 8, kTexFormatDXT1, &byte).data, nullptr);
    // An empty extent drops the pointer even though format and row size are valid.
    EXPECT_EQ(MakeImageReference(0, 4, 16, kTexFormatRGBA32, &byte).data, nullptr);
    EXPECT_EQ(MakeImageReference(4, 4, 16, 0, &byte).data, nullptr);
    EXPECT_EQ(MakeImageReference(4, 4, 16, kTexFormatAlpha16, &byte).data, nullptr);
    EXPECT_EQ(MakeImageReference(1, 1, 4, kTexFormatRGBA32, &byte).data, &byte);

    // Sixteen bytes, though one 4 x 4 DXT1 block takes eight, so a write past the block would show
    // up too.
    std::vector<uint8_t> pixels(16, 7);
    ImageReference compressed = MakeImageReference(4, 4, 8, kTexFormatDXT1, pixels.data());
    Image target(4, 4, kTexFormatRGBA32);
    // 4 x 4 pixels of 4 bytes. The clear gives the check of target.data[0] a known starting value.
    std::memset(target.data, 0, 64);
    // The compressed reference carries a null data pointer, so a blit from it and a blit into it
    // must both return without touching either buffer.
    BlitImage(target, compressed, kBlitCopy);
    BlitImage(compressed, target, kBlitCopy);
    EXPECT_EQ(pixels, std::vector<uint8_t>(16, 7));
    EXPECT_EQ(target.data[0], 0);
}

TEST(ImageReferenceTest, ClipImageClampsTheOriginAndKeepsWhatRemains)
{
    std::vector<uint8_t> pixels(8 * 8 * 4);
    const ImageReference image = MakeImageReference(8, 8, 32, kTexFormatRGBA32, pixels.data());
    // The origin is clamped first and the size is cut afterwards: x goes from -3 to 0 and the
    // width becomes min(10, 8) = 8, not the 7 that would remain if the overhang were subtracted.
    // The height is min(10, 8 - 2) = 6.
    const ImageReference clipped = image.ClipImage(-3, 2, 10, 10);
    EXPECT_EQ(clipped.width, 8);
    EXPECT_EQ(clipped.height, 6);
    // Clipping makes a view into the same pixels: the pointer moves down two rows of 32 bytes and
    // the row stride stays that of the whole image.
    EXPECT_EQ(clipped.data, pixels.data() + 2 * 32);
    EXPECT_EQ(clipped.rowBytes, 32);

    // An origin beyond the right edge leaves no columns, and an empty result has no data pointer.
    const ImageReference past = image.ClipImage(9, 3, 4, 4);
    EXPECT_EQ(past.width, 0);
    EXPECT_EQ(past.data, nullptr);
    // The aggregate lists its fields as format, width, height, row bytes, data, unlike the
    // argument order of MakeImageReference. Clipping a reference without data gives an empty one
    // that still keeps its format.
    const ImageReference none = ImageReference{kTexFormatRGBA32, 4, 4, 16, nullptr}.ClipImage(0, 0, 2, 2);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.format, kTexFormatRGBA32);
}

TEST(ImageTest, AllocatesRowsPlusPaddingAndOnlyForBlittableFormats)
{
    Image image(4, 4, kTexFormatRGBA32);
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(image.rowBytes, 16);
    // Four rows of 16 bytes plus 16 bytes of padding.
    EXPECT_EQ(image.GetAllocatedSize(), 80u);
    Image compressed(4, 4, kTexFormatDXT5);
    EXPECT_EQ(compressed.data, nullptr);
    // Row bytes beyond 31 bits cannot be described: no buffer rather than a wrapped one.
    Image huge(INT_MAX, 1, kTexFormatRGBAFloat);
    // The width alone fits an int, but at 16 bytes a pixel the row size does not.
    EXPECT_EQ(huge.data, nullptr);

    uint8_t* kept = image.data;
    // Not exact: 2 x 2 needs only 2 x 8 + 16 = 32 bytes, which fits the 80 already held, so both
    // the address and the allocated size stay.
    image.Reallocate(2, 2, kTexFormatRGBA32, false);
    EXPECT_EQ(image.data, kept);
    EXPECT_EQ(image.GetAllocatedSize(), 80u);
    // Exact: a smaller size gets a buffer of its own (3 x 4 bytes + padding).
    image.Reallocate(3, 1, kTexFormatRGBA32, true);
    EXPECT_EQ(image.GetAllocatedSize(), 28u);
}

TEST(ImageTest, ReformatConvertsInPlace)
{
    Image image(2, 1, kTexFormatRGB24);
    const uint8_t rgb[6] = {10, 20, 30, 40, 50, 60};
    std::memcpy(image.data, rgb, 6);
    // The source and the destination are the same object, so the old pixels must survive until
    // they have been converted. Red and blue change places and the missing alpha becomes 255: 10,
    // 20, 30 turns into 30, 20, 10, 255.
    image.ReformatImageIfChanged(2, 1, kTexFormatBGRA32, kBlitCopy);
    EXPECT_EQ(image.format, kTexFormatBGRA32);
    EXPECT_EQ(std::vector<uint8_t>(image.data, image.data + 8), (std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}));
    Image copy;
    // Assigning to an empty image has to allocate its buffer and take over the pixels.
    copy.Assign(image);
    EXPECT_EQ(std::memcmp(copy.data, image.data, 8), 0);
}

TEST(ImageTest, BlitAtClipsToTheDestination)
{
    std::vector<uint8_t> source = {1, 2, 3, 4};
    std::vector<uint8_t> destination(8, 0);
    const ImageReference from = MakeImageReference(4, 1, 4, kTexFormatAlpha8, source.data());
    ImageReference to = MakeImageReference(8, 1, 8, kTexFormatAlpha8, destination.data());
    // Two columns fall off the left edge, so the copy starts at source pixel 2 and writes 3, 4 at
    // the destination's start.
    BlitImageAt(to, -2, 0, from);
    EXPECT_EQ(destination, (std::vector<uint8_t>{3, 4, 0, 0, 0, 0, 0, 0}));
    // The destination keeps the earlier result. Only columns 6 and 7 remain, so the source is cut
    // to 1, 2.
    BlitImageAt(to, 6, 0, from);
    EXPECT_EQ(destination, (std::vector<uint8_t>{3, 4, 0, 0, 0, 0, 1, 2}));
    BlitImageAt(to, 0, 1, from);  // wholly above: nothing
    EXPECT_EQ(destination, (std::vector<uint8_t>{3, 4, 0, 0, 0, 0, 1, 2}));
}

// The packaged build of stb_image_resize is the reference for mode 3.
void ReferenceResize(const uint8_t* in, int iw, int ih, uint8_t* out, int ow, int oh, int channels, int alpha)
{
    // The filter is chosen for each axis by itself: Mitchell when it shrinks, cubic B-spline when
    // it grows or stays the same. They are named explicitly because the library's own default for
    // enlarging is a different filter. An alpha index of -1 means no alpha channel; otherwise
    // colours are weighted by alpha while filtering.
    stbir_resize(in, iw, ih, iw * channels, out, ow, oh, ow * channels, STBIR_TYPE_UINT8, channels, alpha, 0,
                 STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, ow < iw ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE,
                 oh < ih ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE, STBIR_COLORSPACE_LINEAR, nullptr);
}

TEST(ImageTest, HighQualityModeEqualsStbImageResize)
{
    std::vector<uint8_t> source = Ramp(9 * 7 * 4, 3);
    const ImageReference from = MakeImageReference(9, 7, 36, kTexFormatRGBA32, source.data());
    // The three sizes shrink both axes, grow both, and shrink the width while growing the height,
    // so every pairing but one of the two filters is used.
    for (auto [w, h] : {std::pair{5, 3}, std::pair{13, 11}, std::pair{4, 12}})
    {
        Image to(w, h, kTexFormatRGBA32);
        BlitImage(to, from, kBlitHighQuality);
        std::vector<uint8_t> expected(size_t(w) * h * 4);
        ReferenceResize(source.data(), 9, 7, expected.data(), w, h, 4, 3);
        // The comparison is exact, so a rounding difference of one in a single channel fails it.
        EXPECT_EQ(std::vector<uint8_t>(to.data, to.data + expected.size()), expected) << w << "x" << h;
    }
}

TEST(ImageTest, HighQualityModeWorksInTheFormatBothSidesReach)
{
    // work is the 8-bit format in which the resampling happens and alpha the index of its alpha
    // channel. In these cases it takes its channel order from the side that has alpha: ARGB4444
    // leads to ARGB32 with alpha at 0, RGBA4444 to RGBA32 with alpha at 3. Without alpha on either
    // side three channels are enough.
    struct Case
    {
        TextureFormat from;
        TextureFormat to;
        TextureFormat work;
        int channels;
        int alpha;
    };
    const Case kCases[] = {
        {kTexFormatRGB565, kTexFormatARGB4444, kTexFormatARGB32, 4, 0},
        {kTexFormatRGBA4444, kTexFormatRGB565, kTexFormatRGBA32, 4, 3},
        {kTexFormatRGB565, kTexFormatRGB565, kTexFormatRGB24, 3, -1},
    };
    for (const Case& c : kCases)
    {
        // Both source formats take 2 bytes a pixel, hence 72 bytes in rows of 12. The format
        // number serves as the seed, so different formats get different data.
        std::vector<uint8_t> bytes = Ramp(6 * 6 * 2, uint32_t(c.from));
        const ImageReference source = MakeImageReference(6, 6, 12, c.from, bytes.data());
        Image actual(4, 9, c.to);
        BlitImage(actual, source, kBlitHighQuality);
        // Independently: convert, resample with the reference, convert back.
        Image work(6, 6, c.work);
        // Equal sizes make this a pure format conversion, which keeps the resampling entirely in
        // the reference call.
        BlitImage(work, source, kBlitCopy);
        Image resized(4, 9, c.work);
        ReferenceResize(work.data, 6, 6, resized.data, 4, 9, c.channels, c.alpha);
        Image expected(4, 9, c.to);
        BlitImage(expected, resized, kBlitCopy);
        // Both target formats also take 2 bytes a pixel, so this covers all 72 bytes.
        EXPECT_EQ(std::memcmp(actual.data, expected.data, 4 * 9 * 2), 0) << c.from << " -> " << c.to;
    }
}

TEST(ImageTest, VolumeMipsAverageSlicePairsAndDropAnOddLastSlice)
{
    // 4 x 4 x 3 RGBA32, each slice one value: level 1 (2 x 2 x 1) averages slices 0 and 1.
    std::vector<uint8_t> chain(4 * 4 * 3 * 4 + 2 * 2 * 4 + 4, 0xCD);
    std::memset(chain.data(), 10, 64);
    std::memset(chain.data() + 64, 31, 64);
    // The third slice has no partner. Its 200 must not reach level 1, where it would lift the
    // average well above 20.
    std::memset(chain.data() + 128, 200, 64);
    CreateMipMaps(chain.data(), chain.size(), 4, 4, 3, kTexFormatRGBA32);
    // 41 / 2 is truncated to 20. The 1 x 1 level then averages four equal pixels and stays at 20.
    EXPECT_EQ(std::vector<uint8_t>(chain.begin() + 192, chain.begin() + 208), std::vector<uint8_t>(16, (10 + 31) / 2));
    EXPECT_EQ(std::vector<uint8_t>(chain.begin() + 208, chain.end()), std::vector<uint8_t>(4, (10 + 31) / 2));

    // A buffer too short for the chain is left alone past level 0.
    std::vector<uint8_t> shortChain(4 * 4 * 4 + 8, 0xCD);
    CreateMipMaps(shortChain.data(), shortChain.size(), 4, 4, 1, kTexFormatRGBA32);
    EXPECT_EQ(shortChain.back(), 0xCD);
}

TEST(ImageTest, PadRepeatsTheLastContentColumnAndRow)
{
    // The content is the 2 x 2 corner 1, 2 / 3, 4. Columns are extended first in effect: the
    // bottom row repeats the padded row 3, 4, 4, 4, so the corner is filled as well.
    std::vector<uint8_t> pixels = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0};
    ImageReference image = MakeImageReference(4, 3, 4, kTexFormatAlpha8, pixels.data());
    PadImageBorder(image, 2, 2);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4}));
}

TEST(ImageTest, CompressedPaddingCopiesBlockRowsAndZeroesTheRest)
{
    // 8 x 4 DXT1 (two blocks) into a 16 x 8 grid (four by two blocks).
    std::vector<uint8_t> source(16, 0x11);
    // The 0xEE fill differs from both the source and zero, so a block that is neither copied nor
    // cleared is noticed.
    std::vector<uint8_t> destination(64, 0xEE);
    CopyCompressedImagePadded(kTexFormatDXT1, source.data(), 8, 4, destination.data(), 16, 8, true);
    std::vector<uint8_t> expected(64, 0);
    // DXT1 blocks take 8 bytes, so a destination block row is 32 bytes: the first 16 come from the
    // source, and the other 16 and the whole second row are zero.
    std::fill(expected.begin(), expected.begin() + 16, 0x11);
    EXPECT_EQ(destination, expected);
    // A source grid larger than the destination is cut to it (the sanitizer watches the writes).
    std::vector<uint8_t> wide(16 * 16 * 2 / 4 * 4, 0x22);
    // Room for exactly one block, while the source grid is four by four blocks.
    std::vector<uint8_t> small(8, 0);
    CopyCompressedImagePadded(kTexFormatDXT1, wide.data(), 16, 16, small.data(), 4, 4, true);
    EXPECT_EQ(small, std::vector<uint8_t>(8, 0x22));
}

TEST(ImagePixels, ReadersConvertChannelsAndFillMissingOnes)
{
    // Read as a little-endian word this is 0x07FF: the top five bits are red, the next six green
    // and the low five blue.
    const uint8_t rgb565[2] = {0xFF, 0x07};  // R 0, G 63, B 31
    const ColorRGBA c565 = GetImagePixel(rgb565, 1, 1, kTexFormatRGB565, true, 0, 0);
    EXPECT_FLOAT_EQ(c565.r, 0.0f);
    EXPECT_FLOAT_EQ(c565.g, 1.0f);
    EXPECT_FLOAT_EQ(c565.b, 1.0f);
    EXPECT_FLOAT_EQ(c565.a, 1.0f);
    const uint8_t alpha[1] = {51};
    // 51 / 255 is 0.2. An alpha-only format reads its missing colour channels as 1, not 0.
    const ColorRGBA cAlpha = GetImagePixel(alpha, 1, 1, kTexFormatAlpha8, true, 0, 0);
    EXPECT_FLOAT_EQ(cAlpha.r, 1.0f);
    EXPECT_FLOAT_EQ(cAlpha.a, 0.2f);
    const uint16_t halves[2] = {0x0001, 0x3800};  // the smallest subnormal and 0.5
    const ColorRGBA cHalf = GetImagePixel(reinterpret_cast<const uint8_t*>(halves), 1, 1, kTexFormatRGHalf, true, 0, 0);
    // 0x0001 is 2^-24. Conversion from half to float is exact, so plain equality is used, and a
    // reader that flushed subnormals to zero would fail here.
    EXPECT_EQ(cHalf.r, 5.9604645e-8f);
    EXPECT_EQ(cHalf.g, 0.5f);
    EXPECT_EQ(cHalf.b, 1.0f);

    // Wrap uses the Euclidean remainder; clamp the edges.
    const uint8_t row[3] = {10, 20, 30};
    // The flag selects clamping when true and wrapping when false. Wrapped, -1 in a row of three
    // becomes 2, where a plain C++ remainder would give -1; clamped, it becomes 0.
    EXPECT_FLOAT_EQ(GetImagePixel(row, 3, 1, kTexFormatAlpha8, false, -1, 0).a, 30 / 255.0f);
    EXPECT_FLOAT_EQ(GetImagePixel(row, 3, 1, kTexFormatAlpha8, true, -1, 0).a, 10 / 255.0f);
    // 4 wraps to column 1, and 5 wraps to row 0 of the single row.
    EXPECT_FLOAT_EQ(GetImagePixel(row, 3, 1, kTexFormatAlpha8, false, 4, 5).a, 20 / 255.0f);

    LogCapture log;
    // DXT1 has no single-pixel reader, so the result is white with one message. The row holds just
    // 3 bytes, so the data must not be read on this path.
    const ColorRGBA white = GetImagePixel(row, 4, 4, kTexFormatDXT1, true, 0, 0);
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(white.a, 1.0f);
    EXPECT_EQ(log.Count(), 1u);
}

TEST(ImagePixels, BilinearSamplesBetweenTexelCentresAtWholeNumbers)
{
    // The position is the coordinate times the width, with no half-texel shift: 0.25 x 2 = 0.5
    // lies midway between texels 0 and 1 and gives 127.5 / 255. At 1.5 the right neighbour is
    // texel 2, which wraps to 0 or clamps to 1.
    const uint8_t row[2] = {0, 255};
    const ColorRGBA middle = GetImagePixelBilinear(row, 2, 1, kTexFormatAlpha8, true, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(middle.a, 0.5f);
    // Wrapping past the right edge blends the last texel with the first.
    const ColorRGBA wrapped = GetImagePixelBilinear(row, 2, 1, kTexFormatAlpha8, false, 0.75f, 0.0f);
    EXPECT_FLOAT_EQ(wrapped.a, 0.5f);
    const ColorRGBA clamped = GetImagePixelBilinear(row, 2, 1, kTexFormatAlpha8, true, 0.75f, 0.0f);
    EXPECT_FLOAT_EQ(clamped.a, 1.0f);
}

TEST(ImagePixels, BlockReadsCheckTheirArgumentsInOrder)
{
    std::vector<uint8_t> pixels = Ramp(4 * 4 * 4, 1);
    std::vector<ColorRGBA> out(16);
    struct Case
    {
        int32_t x, y, w, h;
        const char* message;
    };
    const Case kCases[] = {
        {0, 0, 0, 2, "Width and height must be positive"},
        {-1, 0, 2, 2, "Texture rectangle is out of bounds (-1 < 0)"},
        // Both far edges past the image: the message of the last test, on y, is the one logged.
        {3, 3, 2, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {2, 0, 3, 1, "Texture rectangle is out of bounds (2 + 3 > 4)"},
        // x + width past INT_MAX must not wrap into the image.
        {INT_MAX - 1, 0, 4, 1, "Texture rectangle is out of bounds (2147483646 + 4 > 4)"},
    };
    for (const Case& c : kCases)
    {
        // A new capture for each case, so the count covers that one call and proves that a bad
        // rectangle is reported once even when several edges are out.
        LogCapture log;
        EXPECT_FALSE(GetImagePixels(pixels.data(), 4, 4, kTexFormatRGBA32, c.x, c.y, c.w, c.h, out.data()));
        EXPECT_EQ(log.Count(), 1u) << c.message;
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.message;
    }
    LogCapture log;
    // The rectangle is valid here, so only the format can be the reason for refusal.
    EXPECT_FALSE(GetImagePixels(pixels.data(), 4, 4, kTexFormatARGB4444, 0, 0, 1, 1, out.data()));
    EXPECT_TRUE(log.ContainsSubstring("Unsupported texture format - needs to be ARGB32"));
    // Compressed formats without a decoder are reported the same way; those with one are read
    // through it.
    EXPECT_FALSE(GetImagePixels(pixels.data(), 4, 4, kTexFormatDXT1, 0, 0, 4, 4, out.data()));
    EXPECT_TRUE(GetImagePixels(pixels.data(), 4, 4, kTexFormatETC_RGB4, 0, 0, 4, 4, out.data()));
}

TEST(ImagePixels, BlockReadsCopyRowsFromTheRectangle)
{
    std::vector<uint8_t> pixels(4 * 3 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i);
    std::vector<ColorRGBA32> out(4);
    // Pixel (1, 1) starts at byte (1 x 4 + 1) x 4 = 20 and the next row at 36. The output is
    // packed to the rectangle's width, not the image's.
    ASSERT_TRUE(GetImagePixels32(pixels.data(), 4, 3, kTexFormatRGBA32, 1, 1, 2, 2, out.data()));
    EXPECT_EQ(out[0], ColorRGBA32(20, 21, 22, 23));
    EXPECT_EQ(out[1], ColorRGBA32(24, 25, 26, 27));
    EXPECT_EQ(out[2], ColorRGBA32(36, 37, 38, 39));
    std::vector<ColorRGBA32> argb(1);
    ASSERT_TRUE(GetImagePixels32(pixels.data(), 4, 3, kTexFormatARGB32, 0, 0, 1, 1, argb.data()));
    // The bytes 0, 1, 2, 3 are A, R, G, B in memory, so alpha 0 moves to the end.
    EXPECT_EQ(argb[0], ColorRGBA32(1, 2, 3, 0));
}

// Decoded blocks reach the block reader through the seam; a fake decoder paints each block
// with its index so the addressing shows.
bool PaintBlocks(TextureFormat, int32_t width, int32_t height, const uint8_t* source, size_t sourceBytes,
                 uint8_t* rgba)
{
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // The index comes from the column alone, so the result is right only if the source
            // pointer already stands at the block row being decoded.
            const size_t block = size_t(x / 4);
            // Blocks past the given size are painted 0 instead of being read, so too short a size
            // shows up in the expected values.
            const uint8_t value = block * 8 < sourceBytes ? source[block * 8] : 0;
            uint8_t* p = rgba + (size_t(y) * width + x) * 4;
            p[0] = value, p[1] = uint8_t(y), p[2] = uint8_t(x), p[3] = 255;
        }
    return true;
}

TEST(ImagePixels, CompressedReadsDecodeTheEnclosingBlockRows)
{
    // 8 x 8 ETC: 2 x 2 blocks of 8 bytes, the first byte of each its number.
    std::vector<uint8_t> blocks(32, 0);
    for (int i = 0; i < 4; ++i)
        blocks[i * 8] = uint8_t(100 + i);
    SetImageDecompressFunction(&PaintBlocks);
    std::vector<ColorRGBA32> out(4);
    // Pixels 3 and 4 on both axes straddle the block borders, so the four outputs come from four
    // different blocks and two separate block rows.
    const bool read = GetImagePixels32(blocks.data(), 8, 8, kTexFormatETC_RGB4, 3, 3, 2, 2, out.data());
    // The fake is taken out before the ASSERT, which leaves the test on failure and would
    // otherwise keep it installed for later tests.
    SetImageDecompressFunction(nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(out[0], ColorRGBA32(100, 3, 3, 255));  // block 0, local (3, 3)
    EXPECT_EQ(out[1], ColorRGBA32(101, 3, 4, 255));  // block 1, local (0, 3) of a two-block row
    EXPECT_EQ(out[2], ColorRGBA32(102, 0, 3, 255));  // block 2, next block row
    EXPECT_EQ(out[3], ColorRGBA32(103, 0, 4, 255));
}

TEST(ImageHDR, DecodeValuesFollowTheLightmapFormat)
{
    struct Case
    {
        int32_t format, srgb;
        HDRDecodeValues expected;
    };
    const Case kCases[] = {
        {1, 0, {2, 0.01f, 0, 0}},       {7, 1, {4.5947938f, 0.01f, 0, 0}}, {2, 0, {5, 1, 0, 0}},
        {5, 1, {34.493244f, 2.2f, 0, 0}}, {4, 1, {2, 0.01f, -1, 0}},     {3, 1, {1, 0.01f, 0, 0}},
    };
    for (const Case& c : kCases)
    {
        // x is the multiplier and y the exponent. With sRGB set, a multiplier of 2 becomes 2^2.2
        // and one of 5 becomes 5^2.2 = 34.49, while formats 3 and 4 keep 1 and 2.
        const Vector4f v = GetTextureHDRDecodeValues(c.format, c.srgb);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.format;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.format;
        EXPECT_FLOAT_EQ(v.z, c.expected.z) << c.format;
    }
    // The intensity scales the multiplier: 2 x 0.5 = 1. With the sRGB flag it is first converted
    // to linear, so 0.5 counts as 0.214.
    EXPECT_FLOAT_EQ(GetTextureHDRDecodeValuesWithIntensity(1, 0, 0.5f).x, 1.0f);
    EXPECT_FLOAT_EQ(GetTextureHDRDecodeValuesWithIntensity(0, 1, 0.5f).x, 0.21404114f);  // sRGB 0.5 in linear
    EXPECT_FLOAT_EQ(GetTextureHDRDecodeValuesWithIntensity(2, 1, 1.0f).x, 34.493244f);
    EXPECT_FLOAT_EQ(GetTextureHDRDecodeValuesWithIntensity(1, 1, 1.0f).x, 4.5947938f);  // 2^2.2
}
}  // namespace
