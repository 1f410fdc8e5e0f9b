// ASTC fixtures made by the astcenc tool (-cl) from a patterned image and decoded by the same
// tool (-dl): the decoder must give the tool's bytes exactly, and Mesa's within one step.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/TexturesImages/Tests/MesaBlockDecoder.h"
#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

uint32_t Read32(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// A pattern that makes the encoder use varied block modes: gradients, hard edges, noise and
// alpha that changes across blocks.
std::vector<uint8_t> PatternRGBA(int32_t width, int32_t height)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            noise = noise * 1103515245u + 12345u;
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(x * 255 / std::max(1, width - 1));
            p[1] = uint8_t((x / 3 + y / 2) % 2 ? 220 : 30);
            p[2] = uint8_t((noise >> 16) & 0xFF);
            p[3] = uint8_t(y < height / 2 ? 255 : 40 + (x * 7) % 200);
        }
    return rgba;
}

// An uncompressed 32-bit TGA whose first row is the top row (the tool keeps the row order).
void WriteTGA(const std::filesystem::path& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba)
{
    uint8_t header[18] = {0, 0, 2};
    header[12] = uint8_t(width), header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height), header[15] = uint8_t(height >> 8);
    header[16] = 32;
    header[17] = 0x28;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof(header));
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        const char bgra[4] = {char(rgba[i + 2]), char(rgba[i + 1]), char(rgba[i]), char(rgba[i + 3])};
        file.write(bgra, 4);
    }
}

struct Fixture
{
    int32_t width = 0, height = 0;
    std::vector<uint8_t> blocks;    // the .astc payload after its 16-byte header
    std::vector<uint8_t> expected;  // the tool's RGBA8 decode
};

class AstcDecompression : public testing::Test
{
protected:
    void SetUp() override
    {
#ifndef ORVEX_ASTCENC_TOOL
        GTEST_SKIP() << "no astcenc tool";
#else
        m_Folder = std::filesystem::temp_directory_path() /
                   ("orvex-astc-" + std::to_string(getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
#endif
    }
    void TearDown() override
    {
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder);
    }

    // Compresses the pattern at the block edge with the tool and decodes it with the tool.
    Fixture MakeFixture(int32_t edge, int32_t width, int32_t height)
    {
        Fixture fixture;
#ifdef ORVEX_ASTCENC_TOOL
        const std::string name = std::to_string(edge) + "_" + std::to_string(width) + "x" + std::to_string(height);
        const std::filesystem::path source = m_Folder / (name + ".tga");
        const std::filesystem::path compressed = m_Folder / (name + ".astc");
        const std::filesystem::path decoded = m_Folder / (name + ".ktx");
        WriteTGA(source, width, height, PatternRGBA(width, height));
        const std::string blockSize = std::to_string(edge) + "x" + std::to_string(edge);
        const std::string tool = ORVEX_ASTCENC_TOOL;
        const std::string make = tool + " -cl " + source.string() + " " + compressed.string() + " " + blockSize +
                                 " -medium -silent > /dev/null 2>&1";
        const std::string decode = tool + " -dl " + compressed.string() + " " + decoded.string() + " -silent > /dev/null 2>&1";
        EXPECT_EQ(std::system(make.c_str()), 0) << make;
        EXPECT_EQ(std::system(decode.c_str()), 0) << decode;
        const std::vector<uint8_t> astc = ReadFile(compressed);
        const std::vector<uint8_t> ktx = ReadFile(decoded);
        // .astc: magic, block edges, then 24-bit width, height and depth; the blocks follow.
        if (astc.size() < 16 || Read32(astc.data()) != 0x5CA1AB13u || astc[4] != edge || astc[5] != edge)
            return ADD_FAILURE() << name << ": no ASTC file from the tool", fixture;
        fixture.width = astc[7] | astc[8] << 8 | astc[9] << 16;
        fixture.height = astc[10] | astc[11] << 8 | astc[12] << 16;
        fixture.blocks.assign(astc.begin() + 16, astc.end());
        // KTX 1: 12-byte identifier, 13 header words (word 12 the key-value bytes), the image size.
        if (ktx.size() < 68 || Read32(ktx.data() + 16) != 0x1401u || Read32(ktx.data() + 24) != 0x1908u)
            return ADD_FAILURE() << name << ": no RGBA8 KTX from the tool", fixture;
        const size_t pixels = 64 + Read32(ktx.data() + 60) + 4;
        if (ktx.size() < pixels + size_t(width) * height * 4)
            return ADD_FAILURE() << name << ": short KTX", fixture;
        fixture.expected.assign(ktx.begin() + long(pixels), ktx.begin() + long(pixels) + long(width) * height * 4);
#endif
        return fixture;
    }

    std::filesystem::path m_Folder;
};

struct EdgeCase
{
    int32_t edge;
    TextureFormat rgb;
    TextureFormat rgba;
    GLenum glFormat;
};
const EdgeCase kEdges[] = {
    {4, kTexFormatASTC_RGB_4x4, kTexFormatASTC_RGBA_4x4, 0x93B0},
    {5, kTexFormatASTC_RGB_5x5, kTexFormatASTC_RGBA_5x5, 0x93B2},
    {6, kTexFormatASTC_RGB_6x6, kTexFormatASTC_RGBA_6x6, 0x93B4},
    {8, kTexFormatASTC_RGB_8x8, kTexFormatASTC_RGBA_8x8, 0x93B7},
    {10, kTexFormatASTC_RGB_10x10, kTexFormatASTC_RGBA_10x10, 0x93BB},
    {12, kTexFormatASTC_RGB_12x12, kTexFormatASTC_RGBA_12x12, 0x93BD},
};

// Sizes off a multiple of every edge, so that each image has partial edge blocks.
constexpr int32_t kWidth = 37;
constexpr int32_t kHeight = 29;
}  // namespace

TEST_F(AstcDecompression, EveryBlockEdgeEqualsTheToolsDecodeAndMesasWithinOneStep)
{
    MesaBlockDecoder mesa;
    std::string whyNot;
    const bool haveMesa = mesa.Open(whyNot);
    if (!haveMesa)
        std::printf("Mesa not compared: %s\n", whyNot.c_str());
    for (const EdgeCase& c : kEdges)
    {
        const Fixture fixture = MakeFixture(c.edge, kWidth, kHeight);
        ASSERT_EQ(fixture.width, kWidth);
        ASSERT_EQ(fixture.blocks.size(), size_t(CalculateImageSize(kWidth, kHeight, c.rgb))) << c.edge;
        // The RGB and RGBA numbers hold the same blocks and decode alike.
        for (TextureFormat format : {c.rgb, c.rgba})
        {
            std::vector<uint8_t> decoded(fixture.expected.size(), 0xCD);
            ASSERT_TRUE(DecompressNativeTextureFormat(format, kWidth, kHeight, fixture.blocks.data(), kWidth, kHeight,
                                                      decoded.data()));
            EXPECT_EQ(decoded, fixture.expected) << "edge " << c.edge << " format " << format;
        }
        if (!haveMesa)
            continue;
        const std::vector<uint8_t> byMesa = mesa.Decode(c.glFormat, kWidth, kHeight, fixture.blocks);
        ASSERT_EQ(byMesa.size(), fixture.expected.size()) << c.edge;
        int worst = 0;
        for (size_t i = 0; i < byMesa.size(); ++i)
            worst = std::max(worst, std::abs(int(byMesa[i]) - int(fixture.expected[i])));
        EXPECT_LE(worst, 1) << "edge " << c.edge;
    }
}

// A destination narrower and shorter than the image takes its top-left part, and nothing is
// written past its rows; a wider one takes the whole image at its own pitch.
TEST_F(AstcDecompression, RowsClipToTheDestinationWidthAndHeight)
{
    const Fixture fixture = MakeFixture(6, kWidth, kHeight);
    ASSERT_FALSE(fixture.blocks.empty());
    struct Size
    {
        int32_t width, height;
    };
    for (const Size destination : {Size{10, 7}, Size{kWidth + 5, kHeight + 3}, Size{1, 1}})
    {
        const size_t bytes = size_t(destination.width) * destination.height * 4;
        std::vector<uint8_t> decoded(bytes + 64, 0xCD);
        ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatASTC_RGBA_6x6, kWidth, kHeight, fixture.blocks.data(),
                                                  destination.width, destination.height, decoded.data()));
        for (int32_t y = 0; y < destination.height; ++y)
            for (int32_t x = 0; x < destination.width; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    const uint8_t got = decoded[(size_t(y) * destination.width + x) * 4 + c];
                    const int expected = x < kWidth && y < kHeight ? fixture.expected[(size_t(y) * kWidth + x) * 4 + c]
                                                                   : 0xCD;
                    ASSERT_EQ(int(got), expected) << destination.width << "x" << destination.height << " at " << x
                                                  << ", " << y;
                }
        for (size_t i = bytes; i < decoded.size(); ++i)
            ASSERT_EQ(decoded[i], 0xCD) << "written past the destination";
    }
}

// The codec's state for a block edge is made once even when threads ask for it together; a
// second one made in a race would be lost (and leak), or two threads would share one decode.
TEST_F(AstcDecompression, ThreadsDecodingForTheFirstTimeShareOneCodecAndDecodeAlike)
{
    const Fixture fixture = MakeFixture(10, kWidth, kHeight);
    ASSERT_FALSE(fixture.blocks.empty());
    std::vector<std::vector<uint8_t>> results(4, std::vector<uint8_t>(fixture.expected.size()));
    std::vector<std::thread> threads;
    for (std::vector<uint8_t>& result : results)
        threads.emplace_back([&] {
            for (int repeat = 0; repeat < 5; ++repeat)
                DecompressNativeTextureFormat(kTexFormatASTC_RGB_10x10, kWidth, kHeight, fixture.blocks.data(), kWidth,
                                              kHeight, result.data());
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<uint8_t>& result : results)
        EXPECT_EQ(result, fixture.expected);
}
