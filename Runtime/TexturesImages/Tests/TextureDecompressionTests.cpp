#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr uint8_t kUntouched = 0xCD;

// One PVRTC block: modulation word, then the colour word with opaque colours A (RGB 5-5-4) and
// B (RGB 5-5-5), little-endian.
struct PvrtcColour
{
    int r, g, b;  // 5 bits each; colour A keeps the top 4 bits of blue
};
void AppendPvrtcBlock(std::vector<uint8_t>& bytes, uint32_t modulation, PvrtcColour a, PvrtcColour b, bool modeBit)
{
    const uint32_t colour = 1u << 31 | uint32_t(b.r) << 26 | uint32_t(b.g) << 21 | uint32_t(b.b) << 16 | 1u << 15 |
                            uint32_t(a.r) << 10 | uint32_t(a.g) << 5 | uint32_t(a.b >> 1) << 1 | (modeBit ? 1u : 0u);
    for (uint32_t word : {modulation, colour})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(word >> (8 * i)));
}

constexpr PvrtcColour kRed{31, 0, 0}, kGreen{0, 31, 0}, kBlue{0, 0, 31}, kWhite{31, 31, 31};

std::vector<uint8_t> Pixel(const std::vector<uint8_t>& rgba, int32_t width, int32_t x, int32_t y)
{
    const size_t at = (size_t(y) * width + x) * 4;
    return {rgba.begin() + long(at), rgba.begin() + long(at) + 4};
}

// A red-to-blue blend by a weight in eighths, truncated: 255 x (8 - w) / 8 red, 255 x w / 8 blue.
std::vector<uint8_t> RedBlueBlend(int weight, uint8_t alpha = 255)
{
    return {uint8_t(255 * (8 - weight) / 8), 0, uint8_t(255 * weight / 8), alpha};
}
}  // namespace

TEST(TextureDecompression, FormatsWithoutADecoderAnswerFalseAndWriteNothing)
{
    const TextureFormat kNoDecoder[] = {kTexFormatDXT1, kTexFormatDXT3,   kTexFormatDXT5,          kTexFormatATC_RGB4,
                                        kTexFormatATC_RGBA8, kTexFormatEAC_R, kTexFormatEAC_R_SIGNED, kTexFormatEAC_RG,
                                        kTexFormatEAC_RG_SIGNED, 28, 29, kTexFormatRGBA32, 22, -1, 1000};
    const std::vector<uint8_t> source(256, 0x55);
    for (TextureFormat format : kNoDecoder)
    {
        std::vector<uint8_t> destination(4 * 4 * 4, kUntouched);
        EXPECT_FALSE(DecompressNativeTextureFormat(format, 4, 4, source.data(), 4, 4, destination.data())) << format;
        EXPECT_EQ(destination, std::vector<uint8_t>(64, kUntouched)) << format;
    }
}

TEST(TextureDecompression, EmptyImagesOrDestinationsWriteNothing)
{
    const std::vector<uint8_t> source(64, 0x55);
    std::vector<uint8_t> destination(64, kUntouched);
    for (TextureFormat format : {kTexFormatETC2_RGB, kTexFormatPVRTC_RGB4, kTexFormatASTC_RGB_4x4})
    {
        EXPECT_TRUE(DecompressNativeTextureFormat(format, 4, 0, source.data(), 4, 4, destination.data()));
        EXPECT_TRUE(DecompressNativeTextureFormat(format, -4, 4, source.data(), 4, 4, destination.data()));
        EXPECT_TRUE(DecompressNativeTextureFormat(format, 4, 4, source.data(), 0, 4, destination.data()));
        EXPECT_FALSE(DecompressNativeTextureFormat(format, 4, 4, source.data(), 4, 4, nullptr));
    }
    EXPECT_EQ(destination, std::vector<uint8_t>(64, kUntouched));
}

// Edge blocks write only the columns and rows inside the destination; bytes around a 6 x 6
// destination (one row's worth before and after) stay as they were.
TEST(TextureDecompression, EtcEdgeBlocksNeverWriteOutsideTheDestination)
{
    const std::vector<uint8_t> source(64, 0xA7);
    for (TextureFormat format : {kTexFormatETC_RGB4, kTexFormatETC2_RGB, kTexFormatETC2_RGBA1, kTexFormatETC2_RGBA8})
    {
        struct Size
        {
            int32_t width, height, destinationWidth, destinationHeight;
        };
        for (const Size s : {Size{6, 6, 6, 6}, Size{8, 8, 6, 5}, Size{5, 7, 5, 7}})
        {
            const size_t bytes = size_t(s.destinationWidth) * s.destinationHeight * 4;
            std::vector<uint8_t> guarded(bytes + 2 * 64, kUntouched);
            ASSERT_TRUE(DecompressNativeTextureFormat(format, s.width, s.height, source.data(), source.size(),
                                                      s.destinationWidth, s.destinationHeight, guarded.data() + 64));
            for (size_t i = 0; i < 64; ++i)
                ASSERT_EQ(guarded[i], kUntouched) << format;
            for (size_t i = 64 + bytes; i < guarded.size(); ++i)
                ASSERT_EQ(guarded[i], kUntouched) << format << " " << s.width << "x" << s.height;
            // Every destination pixel is written (ETC2_RGB and ETC_RGB4 write alpha 255).
            if (format == kTexFormatETC2_RGB || format == kTexFormatETC_RGB4)
            {
                for (size_t i = 64; i < 64 + bytes; i += 4)
                    ASSERT_EQ(guarded[i + 3], 255) << format;
            }
        }
    }
}

TEST(TextureDecompression, PvrtcModulationWeightsBlendTheTwoColoursPerPixel)
{
    // Four equal blocks, so the upsampled colours are exactly A (red) and B (blue) everywhere.
    // The 2-bit codes follow the pixels row by row from the lowest bit.
    uint32_t modulation = 0;
    int codes[16];
    for (int i = 0; i < 16; ++i)
    {
        codes[i] = (i * 7 + 3) % 4;
        modulation |= uint32_t(codes[i]) << (2 * i);
    }
    const int kStandard[4] = {0, 3, 5, 8};
    for (bool punchThrough : {false, true})
    {
        std::vector<uint8_t> blocks;
        for (int i = 0; i < 4; ++i)
            AppendPvrtcBlock(blocks, modulation, kRed, kBlue, punchThrough);
        std::vector<uint8_t> rgba(8 * 8 * 4, kUntouched);
        ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGBA4, 8, 8, blocks.data(), 8, 8, rgba.data()));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const int code = codes[(y % 4) * 4 + x % 4];
                // With the mode bit: weights 0, 4/8, 4/8 with alpha 0, 8/8.
                const int weight = punchThrough ? (code == 0 ? 0 : code == 3 ? 8 : 4) : kStandard[code];
                const uint8_t alpha = punchThrough && code == 2 ? 0 : 255;
                EXPECT_EQ(Pixel(rgba, 8, x, y), RedBlueBlend(weight, alpha))
                    << x << ", " << y << (punchThrough ? " punch-through" : "");
            }
    }
}

// Blocks are stored in twiddled order with y in the lower bit: stored blocks 0, 1, 2, 3 are at
// block (0, 0), (0, 1), (1, 0), (1, 1). Each block's colour shows unblended at its sample point
// (pixel 2, 2 of the block; 4, 2 at 2 bits per pixel) and neighbours wrap around the image.
TEST(TextureDecompression, PvrtcBlocksAreTwiddledAndUpsampledBetweenSamplePoints)
{
    const PvrtcColour kStored[4] = {kRed, kGreen, kBlue, kWhite};
    struct Case
    {
        TextureFormat format;
        int32_t width, height;
        int32_t sampleX, sampleY;  // the first block's sample point
        int32_t blockWidth;
    };
    for (const Case c : {Case{kTexFormatPVRTC_RGB4, 8, 8, 2, 2, 4}, Case{kTexFormatPVRTC_RGB2, 8, 8, 4, 2, 8}})
    {
        std::vector<uint8_t> blocks;
        for (const PvrtcColour& colour : kStored)
            AppendPvrtcBlock(blocks, 0, colour, colour, false);
        ASSERT_EQ(blocks.size(), size_t(CalculateImageSize(c.width, c.height, c.format)));
        // 8 x 8 at 2 bits per pixel still has 2 x 2 blocks (16 x 8 pixels): the destination clips.
        std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4 + 64, kUntouched);
        ASSERT_TRUE(DecompressNativeTextureFormat(c.format, c.width, c.height, blocks.data(), c.width, c.height,
                                                  rgba.data()));
        EXPECT_EQ(Pixel(rgba, c.width, c.sampleX, c.sampleY), (std::vector<uint8_t>{255, 0, 0, 255}));
        EXPECT_EQ(Pixel(rgba, c.width, c.sampleX, c.sampleY + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
        if (c.blockWidth == 4)
        {
            EXPECT_EQ(Pixel(rgba, 8, 6, 2), (std::vector<uint8_t>{0, 0, 255, 255}));
            EXPECT_EQ(Pixel(rgba, 8, 6, 6), (std::vector<uint8_t>{255, 255, 255, 255}));
        }
        // Half-way between the first block and the wrapped-around block to its left (blue):
        // 15.5 of 31 in 5-bit units, 127 in 8 bits.
        EXPECT_EQ(Pixel(rgba, c.width, 0, c.sampleY), (std::vector<uint8_t>{127, 0, 127, 255}));
        for (size_t i = size_t(c.width) * c.height * 4; i < rgba.size(); ++i)
            ASSERT_EQ(rgba[i], kUntouched) << "written past the destination";
    }
}

// At 2 bits per pixel with the mode bit, pixels of odd parity take their weight from their
// neighbours: all four (bit 0 clear), left and right (bit 0 set, bit 20 clear) or above and
// below (both set). Here the stored pixels of rows 0 and 2 weigh 8/8 and those of rows 1 and 3
// 0/8, so pixel (1, 0) sees 8 left and right and 0 above (wrapping to row 7) and below.
TEST(TextureDecompression, Pvrtc2bppInterpolatedModulationAveragesTheNeighbours)
{
    struct Case
    {
        uint32_t modulation;
        int weight;
        const char* mode;
    };
    const Case kCases[] = {
        {0x00FF00FEu, (0 + 0 + 8 + 8 + 2) / 4, "both ways"},
        {0x00EF00FFu, (8 + 8 + 1) / 2, "horizontal"},
        {0x00FF00FFu, (0 + 0 + 1) / 2, "vertical"},
    };
    for (const Case& c : kCases)
    {
        std::vector<uint8_t> blocks;
        for (int i = 0; i < 4; ++i)
            AppendPvrtcBlock(blocks, c.modulation, kRed, kBlue, true);
        std::vector<uint8_t> rgba(16 * 8 * 4, kUntouched);
        ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGBA2, 16, 8, blocks.data(), 16, 8, rgba.data()));
        EXPECT_EQ(Pixel(rgba, 16, 1, 0), RedBlueBlend(c.weight)) << c.mode;
        EXPECT_EQ(Pixel(rgba, 16, 0, 0), RedBlueBlend(8)) << c.mode << ": a stored pixel";
        EXPECT_EQ(Pixel(rgba, 16, 1, 1), RedBlueBlend(0)) << c.mode << ": a stored pixel";
    }
}

TEST(TextureDecompression, NeedsSoftwareDecompressionForCompressedFormatsTheDeviceLacks)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps saved = caps;
    std::fill(std::begin(caps.supportsTextureFormat), std::end(caps.supportsTextureFormat), false);
    caps.supportsTextureFormat[kTexFormatETC2_RGB] = true;
    EXPECT_TRUE(NeedsSoftwareDecompression(kTexFormatETC_RGB4));
    EXPECT_FALSE(NeedsSoftwareDecompression(kTexFormatETC2_RGB));
    EXPECT_TRUE(NeedsSoftwareDecompression(kTexFormatDXT5));
    EXPECT_TRUE(NeedsSoftwareDecompression(kTexFormatASTC_RGBA_12x12));
    EXPECT_TRUE(NeedsSoftwareDecompression(28));
    EXPECT_FALSE(NeedsSoftwareDecompression(kTexFormatRGBA32));
    EXPECT_FALSE(NeedsSoftwareDecompression(37));
    EXPECT_FALSE(NeedsSoftwareDecompression(-5));
    EXPECT_FALSE(NeedsSoftwareDecompression(5000));
    caps = saved;
}

TEST(TextureDecompression, WarningsNameTheFormatFamily)
{
    struct Case
    {
        TextureFormat format;
        const char* text;
    };
    const Case kCases[] = {
        {11, "WARNING: DXT texture format is not supported, decompressing texture\n"},
        {31, "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        {34, "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {36, "WARNING: ATC texture format is not supported, decompressing texture\n"},
        {42, "WARNING: EAC texture format is not supported, decompressing texture\n"},
        {47, "WARNING: ETC2 texture format is not supported, decompressing texture\n"},
        {59, "WARNING: ASTC texture format is not supported, decompressing texture\n"},
        {28, "WARNING: Crunch texture format is not supported, decompressing texture\n"},
        {22, "WARNING: Compressed texture format (22) is not supported, decompressing texture\n"},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        PrintSoftwareDecompressionWarning(c.format);
        EXPECT_EQ(log.ConsoleText(), c.text);
    }
    LogCapture log;
    AstcCodecErrorHook("codec.cpp", 42);
    EXPECT_EQ(log.ConsoleText(), "ASTCenc: Internal error: File=codec.cpp Line=42\n");
}
