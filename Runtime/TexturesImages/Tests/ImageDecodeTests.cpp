/*
 * Checks the loading of PNG and JPEG bytes into textures against what libpng and libjpeg-turbo
 * make of the same bytes. Fixtures are encoded by those libraries, decoded once by them as the
 * reference and once by the engine, and compared pixel for pixel. Textures hold their rows
 * bottom-up and PNGs arrive as ARGB32, so TopDownPixels and RGBAToARGB bring both sides to one
 * layout first. Inputs that must fail are small valid files, patched or cut short, or a few
 * literal bytes; they have to leave the 8 x 8 placeholder behind. PngDecoder is also driven
 * directly to check other channel orders.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/TexturesImages/ImageCodecs.h"
#include "Runtime/TexturesImages/ImageDecoder.h"
#include "Runtime/TexturesImages/Tests/ImageCodecTestSupport.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Adds to the texture fixture a way to read level 0 back in the row order the reference decoders
// use.
class ImageDecodeTest : public Texture2DTest
{
protected:
    // Level 0 of the texture, top row first, as `channels`-byte pixels.
    std::vector<uint8_t> TopDownPixels(Texture2D& texture, int32_t channels)
    {
        ImageReference level;
        // With no level to read, the empty result differs from any real reference, so the
        // comparison fails instead of following an unset pointer.
        if (!texture.GetImageReference(0, 0, level))
            return {};
        // The stride is passed apart from width x channels, so that padding at the end of a row
        // can be stepped over.
        return FlipRows(level.data, level.width, level.height, channels, level.rowBytes);
    }
};

// Moves alpha from the last byte of each pixel to the first: {10, 20, 30, 128} becomes {128, 10,
// 20, 30}.
std::vector<uint8_t> RGBAToARGB(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> argb(rgba.size());
    // Adding 3 to i, instead of taking it from the unsigned size, keeps an empty input from
    // wrapping round to a huge bound.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        argb[i] = rgba[i + 3];
        argb[i + 1] = rgba[i];
        argb[i + 2] = rgba[i + 1];
        argb[i + 3] = rgba[i + 2];
    }
    return argb;
}

// A fixture and the RGBA pixels (top-down) it must decode to, worked out from its samples.
struct PNGCase
{
    const char* name;
    PNGFixture fixture;
    std::vector<uint8_t> expectedRGBA;  // empty: only libpng's own decode is the reference
};

// The order of the cases matters: three tests take the opaque RGB image as PNGCases()[3], so a new
// case belongs at the end.
std::vector<PNGCase> PNGCases()
{
    std::vector<PNGCase> cases;
    {
        // 1-bit grey, 9 wide so that a row spans two bytes: bit 1 is white, 0 black.
        PNGCase c{"grey 1-bit", {}, {}};
        c.fixture.width = 9;
        c.fixture.height = 3;
        c.fixture.bitDepth = 1;
        c.fixture.colorType = PNG_COLOR_TYPE_GRAY;
        const uint8_t patterns[3][2] = {{0xA5, 0x80}, {0x0F, 0x00}, {0xFF, 0x80}};
        for (int y = 0; y < 3; ++y)
        {
            c.fixture.rows.push_back({patterns[y][0], patterns[y][1]});
            for (int x = 0; x < 9; ++x)
            {
                // The highest bit of a byte is the leftmost pixel. In row 0, x = 1 reads bit 6 of
                // 0xA5 and is black, while x = 8 reads bit 7 of the second byte, 0x80, and is
                // white. The other seven bits of that second byte are padding.
                const bool on = (patterns[y][x / 8] >> (7 - x % 8)) & 1;
                const uint8_t v = on ? 255 : 0;
                c.expectedRGBA.insert(c.expectedRGBA.end(), {v, v, v, 255});
            }
        }
        cases.push_back(c);
    }
    {
        // 2-bit palette: entries 0-2 carry tRNS alpha, entry 3 is opaque.
        PNGCase c{"palette with tRNS", {}, {}};
        c.fixture.width = 4;
        c.fixture.height = 2;
        c.fixture.bitDepth = 2;
        c.fixture.colorType = PNG_COLOR_TYPE_PALETTE;
        c.fixture.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
        c.fixture.transparency = {0, 128, 255};
        const uint8_t indices[2][4] = {{0, 1, 2, 3}, {3, 3, 1, 0}};
        const uint8_t alpha[4] = {0, 128, 255, 255};
        for (int y = 0; y < 2; ++y)
        {
            uint8_t packed = 0;
            for (int x = 0; x < 4; ++x)
            {
                const uint8_t i = indices[y][x];
                // The leftmost index takes the top two bits, so row 0 packs {0, 1, 2, 3} into 0x1B
                // and row 1 packs {3, 3, 1, 0} into 0xF4.
                packed = uint8_t(packed | (i << (6 - 2 * x)));
                c.expectedRGBA.insert(c.expectedRGBA.end(), {c.fixture.palette[i * 3], c.fixture.palette[i * 3 + 1],
                                                             c.fixture.palette[i * 3 + 2], alpha[i]});
            }
            c.fixture.rows.push_back({packed});
        }
        cases.push_back(c);
    }
    {
        // 16-bit RGBA: each sample keeps its high byte.
        PNGCase c{"RGBA 16-bit", {}, {}};
        c.fixture.width = 3;
        c.fixture.height = 2;
        c.fixture.bitDepth = 16;
        c.fixture.colorType = PNG_COLOR_TYPE_RGBA;
        // 3 x 2 pixels of four samples at two bytes each make 48 bytes, 24 to a row.
        const std::vector<uint8_t> noise = NoiseBytes(3 * 2 * 4 * 2, 3);
        for (int y = 0; y < 2; ++y)
        {
            std::vector<uint8_t> row(noise.begin() + y * 24, noise.begin() + (y + 1) * 24);
            c.fixture.rows.push_back(row);
            for (int s = 0; s < 12; ++s)
                c.expectedRGBA.push_back(row[s * 2 + 1]);  // little-endian in the fixture rows
        }
        cases.push_back(c);
    }
    {
        // Interlaced RGB without alpha: every pixel must land, alpha reads 255.
        PNGCase c{"RGB interlaced", {}, {}};
        // Adam7 interlacing works in tiles of 8 x 8. A 13 x 11 image leaves partial tiles at the
        // right and bottom edges, where the passes end unevenly and a pixel is most easily lost.
        c.fixture.width = 13;
        c.fixture.height = 11;
        c.fixture.colorType = PNG_COLOR_TYPE_RGB;
        c.fixture.interlaced = true;
        const std::vector<uint8_t> noise = NoiseBytes(13 * 11 * 3, 5);
        for (int y = 0; y < 11; ++y)
        {
            c.fixture.rows.emplace_back(noise.begin() + y * 39, noise.begin() + (y + 1) * 39);
            for (int x = 0; x < 13; ++x)
                c.expectedRGBA.insert(c.expectedRGBA.end(),
                                      {noise[y * 39 + x * 3], noise[y * 39 + x * 3 + 1], noise[y * 39 + x * 3 + 2], 255});
        }
        cases.push_back(c);
    }
    {
        // Grey with alpha and a file gamma: corrected for screen gamma 2.0, as libpng does it.
        PNGCase c{"grey-alpha with gAMA", {}, {}};
        c.fixture.width = 16;
        c.fixture.height = 4;
        c.fixture.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        c.fixture.gamma = 0.45455;
        for (int y = 0; y < 4; ++y)
        {
            std::vector<uint8_t> row;
            // Grey reaches 15 x 16 + 3 x 3 = 249 at most and so never wraps; alpha runs from 255
            // down to 240.
            for (int x = 0; x < 16; ++x)
                row.insert(row.end(), {uint8_t(x * 16 + y * 3), uint8_t(255 - x)});
            c.fixture.rows.push_back(row);
        }
        // No expected pixels are given, because the corrected grey values depend on libpng's own
        // gamma arithmetic.
        cases.push_back(c);
    }
    return cases;
}

// Two comparisons are chained: libpng's decode against the pixels worked out from the samples,
// then the texture against libpng's decode. If the first fails, the fixture or its helper is at
// fault and the loader has not yet run.
TEST_F(ImageDecodeTest, PNGsLoadBottomUpAsARGB32WithTheLibrarysPixels)
{
    for (const PNGCase& c : PNGCases())
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = EncodePNGWithLibpng(c.fixture);
        ASSERT_FALSE(bytes.empty());
        int32_t width = 0, height = 0;
        const std::vector<uint8_t> reference = DecodePNGWithLibpng(bytes, width, height);
        ASSERT_EQ(width, c.fixture.width);
        if (!c.expectedRGBA.empty())
        {
            ASSERT_EQ(reference, c.expectedRGBA);  // the reference itself agrees with the samples
        }

        Texture2D* texture = NewTexture();
        // Opened after the fixture has been encoded and decoded, so the count of zero below speaks
        // for the load alone.
        LogCapture log;
        EXPECT_TRUE(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
        EXPECT_EQ(log.Count(), 0u);
        EXPECT_EQ(texture->GetSourceWidth(), c.fixture.width);
        EXPECT_EQ(texture->GetSourceHeight(), c.fixture.height);
        EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
        // A new texture is given a mip chain. A texture that already has the image's size and
        // format keeps the layout it has, as the in-place test below shows.
        EXPECT_TRUE(texture->HasMipMap());
        EXPECT_EQ(TopDownPixels(*texture, 4), RGBAToARGB(reference));
    }
}

TEST_F(ImageDecodeTest, PNGDecoderFillsOtherFourChannelOrdersAndRefusesOthers)
{
    const PNGCase c = PNGCases()[3];  // RGB: the filler goes where the format puts alpha
    const std::vector<uint8_t> bytes = EncodePNGWithLibpng(c.fixture);
    const int32_t w = c.fixture.width, h = c.fixture.height;
    struct Order
    {
        TextureFormat format;
        // Byte offsets of the channels within a four-byte pixel, used to gather each decoded pixel
        // back into RGBA order.
        int r, g, b, a;
    };
    const Order orders[] = {{kTexFormatRGBA32, 0, 1, 2, 3}, {kTexFormatBGRA32, 2, 1, 0, 3}, {kTexFormatARGB32, 1, 2, 3, 0}};
    for (const Order& order : orders)
    {
        SCOPED_TRACE(order.format);
        PngDecoder decoder;
        ASSERT_TRUE(LoadFromMemory(decoder, bytes.data(), bytes.size()));
        std::vector<uint8_t> pixels(size_t(w) * h * 4 + 8, 0xEE);  // 8 guard bytes past the rows
        // With false passed here the rows land top-down: pixel p is compared with expectedRGBA at
        // the same index, without FlipRows.
        decoder.Decode(pixels.data(), w * 4, false, order.format);
        ASSERT_FALSE(decoder.HasError());
        for (size_t p = 0; p < size_t(w) * h; ++p)
        {
            const uint8_t* px = &pixels[p * 4];
            const uint8_t* ex = &c.expectedRGBA[p * 4];
            ASSERT_EQ(std::vector<uint8_t>({px[order.r], px[order.g], px[order.b], px[order.a]}),
                      std::vector<uint8_t>(ex, ex + 4))
                << p;
        }
        // The rows end at 13 x 11 x 4 = 572 bytes; the fill after them survives only if the
        // decoder stopped there.
        EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 8, pixels.end()), std::vector<uint8_t>(8, 0xEE));
    }
    // The same bytes load without trouble, and the buffer and stride have room to spare for
    // three-byte pixels, so the refusal comes from the format given to Decode. A decoder in error
    // reports a size of 0 x 0.
    PngDecoder refused;
    ASSERT_TRUE(LoadFromMemory(refused, bytes.data(), bytes.size()));
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    refused.Decode(pixels.data(), w * 4, false, kTexFormatRGB24);
    EXPECT_TRUE(refused.HasError());
    EXPECT_EQ(refused.GetWidth(), 0);
    EXPECT_EQ(refused.GetHeight(), 0);
}

TEST_F(ImageDecodeTest, APNGOfTheTexturesSizeAndFormatIsWrittenInPlace)
{
    const PNGCase c = PNGCases()[3];
    const std::vector<uint8_t> bytes = EncodePNGWithLibpng(c.fixture);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(c.fixture.width, c.fixture.height, kTexFormatARGB32, 0, 1, -1, 0));
    const SharedTextureData* store = texture->GetSharedData();
    ASSERT_TRUE(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
    // The unchanged pointer, together with the mip maps still being absent, shows that the pixels
    // went into the existing store and the texture was not initialised again.
    EXPECT_EQ(texture->GetSharedData(), store);
    EXPECT_FALSE(texture->HasMipMap());
    EXPECT_EQ(TopDownPixels(*texture, 4), RGBAToARGB(c.expectedRGBA));

    // Another size re-initialises it, with mip maps.
    Texture2D* other = NewTexture();
    // One extra column is enough to rule out writing in place.
    ASSERT_TRUE(other->Initialize(c.fixture.width + 1, c.fixture.height, kTexFormatARGB32, 0, 1, -1, 0));
    // The last argument is true here, and the loaded texture must come out unreadable and
    // unreloadable.
    ASSERT_TRUE(LoadImageIntoTexture(*other, bytes.data(), bytes.size(), false, true));
    EXPECT_TRUE(other->HasMipMap());
    EXPECT_GT(other->GetMipCount(), 1);
    EXPECT_EQ(other->GetSourceWidth(), c.fixture.width);
    EXPECT_FALSE(other->IsReadable());
    EXPECT_TRUE(other->IsUnreloadable());
}

// The comparison is exact, although JPEG decoders may differ in rounding and upsampling. The
// reference is therefore settled first: the library called directly and the djpeg program must
// give the same pixels before the texture is held against them.
TEST_F(ImageDecodeTest, JPEGsLoadBottomUpAsRGB24EqualToTheLibraryAndDjpeg)
{
    struct Case
    {
        const char* name;
        int32_t width, height, components, quality;
        bool progressive;
    };
    // 37 x 23 and 17 x 9 are not multiples of 8, so their edge blocks are only partly used. Rows
    // of 37 x 3 = 111 bytes would also expose a mix-up between the row length and an aligned
    // stride.
    const Case cases[] = {
        {"baseline", 37, 23, 3, 90, false},
        {"progressive", 64, 40, 3, 75, true},
        {"grey", 17, 9, 1, 90, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> source = PhotoLikeRGB(c.width, c.height);
        // A grey image needs one byte per pixel, so the RGB content is cut to its first width x
        // height bytes, 153 of 459 for 17 x 9. The picture loses its meaning, which does no harm
        // because only decodes are compared.
        if (c.components == 1)
            source.resize(size_t(c.width) * c.height);
        const std::vector<uint8_t> bytes =
            EncodeJPEGWithLibjpeg(source, c.width, c.height, c.components, c.quality, c.progressive);
        ASSERT_FALSE(bytes.empty());
        int32_t w = 0, h = 0;
        const std::vector<uint8_t> library = DecodeJPEGWithLibjpeg(bytes, w, h);
        ASSERT_EQ(w, c.width);
        int32_t dw = 0, dh = 0;
        const std::vector<uint8_t> djpeg = DecodeJPEGWithDjpeg(bytes, testing::TempDir() + "codecs-" + c.name, dw, dh);
        ASSERT_EQ(djpeg, library);

        Texture2D* texture = NewTexture();
        EXPECT_TRUE(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
        // Grey JPEGs become RGB24 too, and the reference decoder likewise returns three channels
        // for them, so one comparison serves all the cases.
        EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
        EXPECT_EQ(texture->GetSourceWidth(), c.width);
        EXPECT_EQ(texture->GetSourceHeight(), c.height);
        EXPECT_EQ(TopDownPixels(*texture, 3), library);
    }
}

// A JPEG cut short still loads, with its missing part filled as libjpeg-turbo fills it. A
// truncated PNG, by contrast, fails and leaves the placeholder.
TEST_F(ImageDecodeTest, ATruncatedJPEGDecodesWhatItHolds)
{
    const std::vector<uint8_t> full = EncodeJPEGWithLibjpeg(PhotoLikeRGB(48, 64), 48, 64, 3, 90, false);
    // Keeps the first 60% of the bytes. A baseline JPEG stores its blocks from top to bottom, so
    // the loss falls on the lower rows.
    const std::vector<uint8_t> cut(full.begin(), full.begin() + long(full.size() * 6 / 10));
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> library = DecodeJPEGWithLibjpeg(cut, w, h);
    ASSERT_EQ(h, 64);
    int32_t dw = 0, dh = 0;
    ASSERT_EQ(DecodeJPEGWithDjpeg(cut, testing::TempDir() + "codecs-cut", dw, dh), library);
    int32_t fw = 0, fh = 0;
    // The undamaged file's decode vouches for the top 8 of the 64 rows, 48 x 3 x 8 = 1152 bytes.
    // Without it, a reference that was filler throughout would go unnoticed.
    const std::vector<uint8_t> whole = DecodeJPEGWithLibjpeg(full, fw, fh);
    // The top rows are the image's own; the rest is what the library makes after the end.
    EXPECT_EQ(std::vector<uint8_t>(library.begin(), library.begin() + 48 * 3 * 8),
              std::vector<uint8_t>(whole.begin(), whole.begin() + 48 * 3 * 8));

    Texture2D* texture = NewTexture();
    EXPECT_TRUE(LoadImageIntoTexture(*texture, cut.data(), cut.size(), false, false));
    EXPECT_EQ(TopDownPixels(*texture, 3), library);
}

// The placeholder as the rows read, bottom first: R red, . white.
std::vector<uint8_t> ExpectedPlaceholder()
{
    // Eight strings of eight pixels give 192 tightly packed RGB bytes, the length the callers
    // compare. Read from the last string up, the red pixels form a question mark.
    const char* rows[8] = {"...RR...", "...RR...", "........", "...RR...",
                           "....RR..", ".RR..RR.", ".RR..RR.", "..RRRR.."};
    std::vector<uint8_t> out;
    for (const char* row : rows)
        for (int x = 0; x < 8; ++x)
            out.insert(out.end(), {255, uint8_t(row[x] == 'R' ? 0 : 255), uint8_t(row[x] == 'R' ? 0 : 255)});
    return out;
}

// The bytes are taken by value, so the caller's vector stays as it was. A position past the end
// makes at() throw instead of writing out of range.
std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t at, uint8_t value)
{
    bytes.at(at) = value;
    return bytes;
}

// A 4 x 4 RGB PNG written by libpng; IHDR's CRC sits at bytes 29-32.
std::vector<uint8_t> SmallPNG(bool textChunk = false)
{
    PNGFixture fixture;
    fixture.width = fixture.height = 4;
    fixture.colorType = PNG_COLOR_TYPE_RGB;
    fixture.textChunk = textChunk;
    for (int y = 0; y < 4; ++y)
        fixture.rows.push_back(NoiseBytes(12, uint32_t(y)));
    return EncodePNGWithLibpng(fixture);
}

// PNG signature and an IHDR of the given size with its right CRC, and nothing after it.
std::vector<uint8_t> PNGHeaderOnly(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = SmallPNG();
    // 8 signature bytes, a 4-byte length, the 4-byte type, 13 bytes of IHDR data and a 4-byte CRC
    // make 33.
    bytes.resize(33);
    for (int i = 0; i < 4; ++i)
    {
        // PNG integers are big-endian, the width at bytes 16-19 and the height at 20-23. A width
        // of 16385 is written as 00 00 40 01.
        bytes[16 + i] = uint8_t(width >> (24 - 8 * i));
        bytes[20 + i] = uint8_t(height >> (24 - 8 * i));
    }
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
    // It has to be computed after the size is patched, or a reader would stop at the CRC and never
    // judge the size.
    const uint32_t crc = uint32_t(crc32(0, bytes.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return bytes;
}

// A PNG's signature and header followed by the start of a chunk of the claimed length: all a
// reader sees before it sizes the chunk.
std::vector<uint8_t> PNGHeaderWithChunkClaiming(uint32_t length, const char* type)
{
    // 16 x 16 is well within the limits, which leaves the claimed chunk length as the cause of the
    // failure.
    std::vector<uint8_t> bytes = PNGHeaderOnly(16, 16);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(length >> (24 - 8 * i)));
    // Takes exactly four characters, so type must point to at least that many.
    bytes.insert(bytes.end(), type, type + 4);
    return bytes;
}

// A small JPEG whose frame header claims another size.
std::vector<uint8_t> JPEGClaiming(uint16_t width, uint16_t height)
{
    std::vector<uint8_t> bytes = EncodeJPEGWithLibjpeg(PhotoLikeRGB(16, 16), 16, 16, 3, 90, false);
    // Looks past the two-byte start marker for FF C0, the baseline frame header. Two length bytes
    // and a precision byte follow it, which puts the height at i + 5 and the width at i + 7, both
    // big-endian: 20000 becomes 4E 20. The file must be encoded as baseline, since a progressive
    // one has FF C2 there and would come back unchanged.
    for (size_t i = 2; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0)
        {
            bytes[i + 5] = uint8_t(height >> 8);
            bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8);
            bytes[i + 8] = uint8_t(width);
            break;
        }
    return bytes;
}

TEST_F(ImageDecodeTest, BytesNoDecoderTakesLeaveThePlaceholderAndFailWithTheirCause)
{
    const std::vector<uint8_t> png = SmallPNG();
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* cause;
    };
    // Each cause is matched as a substring, so the last entry pins only the prefix and leaves the
    // rest of the message open. In the IHDR case byte 32 is the last CRC byte, and flipping its
    // low bit leaves the header fields intact. 16385 is one past the largest accepted side. The
    // chunk cases claim 0x23000000 = 587,202,560 bytes in a file that ends right after the chunk
    // type, and must be refused for that size.
    const Case cases[] = {
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "the data is neither PNG nor JPEG (first byte 0x47)"},
        {"empty", {}, "no image data"},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2)), "PNG data: Read Error"},
        {"IHDR CRC", WithByte(png, 32, uint8_t(png[32] ^ 1)), "PNG data: IHDR: CRC error"},
        {"PNG past the texture limit", PNGHeaderOnly(16385, 2), "PNG data: Invalid IHDR data (Image width exceeds user limit in IHDR)"},
        {"JPEG past the texture limit", JPEGClaiming(8, 20000), "JPEG data: image is larger than the largest texture"},
        {"text chunk claiming 587 MB", PNGHeaderWithChunkClaiming(0x23000000, "tEXt"), "PNG data: Read Error (tEXt: chunk data is too large)"},
        {"compressed text chunk claiming 587 MB", PNGHeaderWithChunkClaiming(0x23000000, "zTXt"), "PNG data: Read Error (zTXt: chunk data is too large)"},
        {"international text chunk claiming 587 MB", PNGHeaderWithChunkClaiming(0x23000000, "iTXt"), "PNG data: Read Error (iTXt: chunk data is too large)"},
        {"Exif chunk claiming 587 MB", PNGHeaderWithChunkClaiming(0x23000000, "eXIf"), "PNG data: Read Error (eXIf: chunk data is too large)"},
        {"suggested palette claiming 587 MB", PNGHeaderWithChunkClaiming(0x23000000, "sPLT"), "PNG data: Read Error (sPLT: chunk data is too large)"},
        {"pixel calibration claiming 587 MB", PNGHeaderWithChunkClaiming(0x23000000, "pCAL"), "PNG data: Read Error (pCAL: chunk data is too large)"},
        {"physical scale claiming 587 MB", PNGHeaderWithChunkClaiming(0x23000000, "sCAL"), "PNG data: Read Error (sCAL: chunk data is too large)"},
        {"JPEG marker only", {0xFF, 0xD8, 0xFF, 0x00, 0x12}, "JPEG data: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture2D* texture = NewTexture();
        // The texture starts out unlike the placeholder in size, format and mip maps, so a failed
        // load that merely left it alone could not pass the checks below.
        ASSERT_TRUE(texture->Initialize(2, 2, kTexFormatARGB32, Texture2D::kMipMapsFlag, 1, -1, 0));
        LogCapture log;
        EXPECT_FALSE(LoadImageIntoTexture(*texture, c.bytes.data(), c.bytes.size(), false, false));
        EXPECT_TRUE(log.ContainsSubstring(std::string("Could not load the image into the texture: ") + c.cause))
            << (log.Count() != 0 ? log.Entries()[0].message : "nothing logged");
        // This is an ASSERT because the next check reads entry 0, which an empty log would not
        // have.
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_EQ(log.Entries()[0].type, kLogTypeWarning);
        EXPECT_EQ(texture->GetSourceWidth(), 8);
        EXPECT_EQ(texture->GetSourceHeight(), 8);
        EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
        EXPECT_FALSE(texture->HasMipMap());
        ImageReference level;
        ASSERT_TRUE(texture->GetImageReference(0, 0, level));
        // 8 x 8 x 3 = 192 bytes. Both sides are bottom-up, so no flip is needed.
        EXPECT_EQ(std::vector<uint8_t>(level.data, level.data + 192), ExpectedPlaceholder());
        // The shared placeholder is compared as well, to show that no load has written into it.
        EXPECT_EQ(std::vector<uint8_t>(GetImageLoadPlaceholder(), GetImageLoadPlaceholder() + 192),
                  ExpectedPlaceholder());
    }
    Texture2D* texture = NewTexture();
    LogCapture log;
    // A null pointer counts as no data whatever the length says; 12 bytes are claimed here.
    EXPECT_FALSE(LoadImageIntoTexture(*texture, nullptr, 12, false, true));
    EXPECT_TRUE(log.ContainsSubstring("no image data"));
    EXPECT_EQ(texture->GetSourceWidth(), 8);
    EXPECT_FALSE(texture->IsReadable());  // the placeholder is marked as a loaded image would be
}

// A wrong CRC is fatal in IHDR, as the test above shows, but a text chunk has no bearing on the
// pixels, so the image loads and nothing is logged.
TEST_F(ImageDecodeTest, AnAncillaryChunkWithABadCRCIsUsedQuietly)
{
    std::vector<uint8_t> bytes = SmallPNG(true);
    int32_t w = 0, h = 0;
    // Decoded before the damage is done, so the expected pixels are those of the intact file.
    const std::vector<uint8_t> reference = DecodePNGWithLibpng(bytes, w, h);
    bool damaged = false;
    for (size_t i = 8; i + 8 < bytes.size(); ++i)
        if (std::memcmp(&bytes[i], "tEXt", 4) == 0)
        {
            // The length is stored in the four bytes before the type. Data begin at i + 4 and the
            // CRC follows them, so with 5 bytes of data it would start at i + 9.
            const uint32_t length = uint32_t(bytes[i - 4]) << 24 | uint32_t(bytes[i - 3]) << 16 |
                                    uint32_t(bytes[i - 2]) << 8 | bytes[i - 1];
            bytes[i + 4 + length] ^= 0x40;  // first CRC byte
            damaged = true;
            break;
        }
    // Without this check a fixture lacking the chunk would be loaded undamaged and the test would
    // pass for nothing.
    ASSERT_TRUE(damaged);
    Texture2D* texture = NewTexture();
    LogCapture log;
    EXPECT_TRUE(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(TopDownPixels(*texture, 4), RGBAToARGB(reference));
}

TEST_F(ImageDecodeTest, AFewBytesAskingForTheLargestTextureFailSoftly)
{
    // Within the limits, so the store of 16384 x 16384 with mips is asked for; whether or not it
    // can be had, the missing rows fail the load and the placeholder remains.
    const std::vector<uint8_t> bytes = PNGHeaderOnly(16384, 16384);
    // Level 0 alone would take 16384 x 16384 x 4 bytes, 1 GiB, on the strength of 33 bytes of
    // input.
    Texture2D* texture = NewTexture();
    LogCapture log;
    EXPECT_FALSE(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
    // The cause depends on whether the memory could be had, so only the common start of the
    // message is checked.
    EXPECT_TRUE(log.ContainsSubstring("Could not load the image into the texture: "));
    EXPECT_EQ(texture->GetSourceWidth(), 8);
    // The data size shows that the texture has gone back to a store of the placeholder's size and
    // no longer holds the large one.
    EXPECT_EQ(texture->GetSharedData()->GetDataSize(), 192u + 3u);
}

// The upload happens whether or not the load succeeds: the return value tells the two apart, and
// after a failure the placeholder is what gets shown.
TEST_F(ImageDecodeTest, LoadAndUploadUploadsTheChainOrThePlaceholder)
{
    const PNGCase c = PNGCases()[3];
    const std::vector<uint8_t> bytes = EncodePNGWithLibpng(c.fixture);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(LoadImageAndUpload(*texture, bytes.data(), bytes.size(), false, false));
    // back() needs a non-empty list, hence an ASSERT before the newest record is taken.
    ASSERT_FALSE(UploadsOf(texture->GetTextureID()).empty());
    const TextureUploadRecord upload = UploadsOf(texture->GetTextureID()).back();
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    EXPECT_EQ(upload.mipCount, texture->GetMipCount());

    Texture2D* failed = NewTexture();
    LogCapture log;
    const uint8_t gif[] = {'G', 'I', 'F'};
    EXPECT_FALSE(LoadImageAndUpload(*failed, gif, sizeof(gif), false, false));
    ASSERT_FALSE(UploadsOf(failed->GetTextureID()).empty());
    const TextureUploadRecord shown = UploadsOf(failed->GetTextureID()).back();
    EXPECT_EQ(shown.width, 8);
    EXPECT_EQ(shown.format, kTexFormatRGB24);
    // Only the pixel bytes of level 0 are compared, in the bottom-up order in which they were
    // uploaded.
    EXPECT_EQ(std::vector<uint8_t>(shown.bytes.begin(), shown.bytes.begin() + 192), ExpectedPlaceholder());
}
}  // namespace
