// The ETC decoders against Mesa's decode of the same blocks, byte for byte: every ETC2 mode, the
// punch-through and EAC alpha variants, and image edges off a multiple of 4.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Runtime/TexturesImages/Tests/MesaBlockDecoder.h"
#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
enum class Mode
{
    kIndividual,
    kDifferential,
    kT,
    kH,
    kPlanar,
};

// The mode a colour block selects, read from its layout here rather than from the decoder:
// with the differential bit set, a second colour outside 0-31 in red, green or blue picks T, H
// or planar in that order.
Mode ModeOf(uint64_t word)
{
    if (((word >> 33) & 1) == 0)
        return Mode::kIndividual;
    for (int c = 0; c < 3; ++c)
    {
        const int base = int((word >> (59 - 8 * c)) & 31);
        const int delta = int((word >> (56 - 8 * c)) & 7);
        const int second = base + (delta >= 4 ? delta - 8 : delta);
        if (second < 0 || second > 31)
            return c == 0 ? Mode::kT : c == 1 ? Mode::kH : Mode::kPlanar;
    }
    return Mode::kDifferential;
}

void AppendBigEndian(std::vector<uint8_t>& bytes, uint64_t word)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(word >> shift));
}

// Random colour words of one mode (with the differential bit forced for the modes that need it).
uint64_t RandomWordOfMode(std::mt19937_64& random, Mode mode)
{
    for (;;)
    {
        uint64_t word = random();
        word = mode == Mode::kIndividual ? word & ~(uint64_t(1) << 33) : word | uint64_t(1) << 33;
        if (ModeOf(word) == mode)
            return word;
    }
}

struct EtcBlockImage
{
    int32_t width, height;
    std::vector<uint8_t> blocks;  // whole blocks, as GL takes them
};

constexpr GLenum kGLFormatETC1 = 0x8D64;
constexpr GLenum kGLFormatETC2RGB = 0x9274;
constexpr GLenum kGLFormatETC2PunchThrough = 0x9276;
constexpr GLenum kGLFormatETC2EAC = 0x9278;

class EtcDecompressionMesa : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        if (!m_Mesa.Open(whyNot))
            GTEST_SKIP() << whyNot;
    }

    // A width x height image whose blocks cycle through the given modes; with alpha every block
    // is preceded by a random EAC alpha block.
    EtcBlockImage MakeImage(int32_t width, int32_t height, const std::vector<Mode>& modes, bool withAlpha, uint64_t seed)
    {
        std::mt19937_64 random(seed);
        EtcBlockImage image{width, height, {}};
        const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
        for (int i = 0; i < blocks; ++i)
        {
            if (withAlpha)
                AppendBigEndian(image.blocks, random());
            AppendBigEndian(image.blocks, RandomWordOfMode(random, modes[size_t(i) % modes.size()]));
        }
        return image;
    }

    void ExpectSameAsMesa(TextureFormat format, GLenum glFormat, const EtcBlockImage& image, const std::string& what)
    {
        const std::vector<uint8_t> expected = m_Mesa.Decode(glFormat, image.width, image.height, image.blocks);
        ASSERT_EQ(expected.size(), size_t(image.width) * image.height * 4) << what << ": GL refused the blocks";
        std::vector<uint8_t> decoded(expected.size(), 0xCD);
        ASSERT_TRUE(DecompressNativeTextureFormat(format, image.width, image.height, image.blocks.data(),
                                                  image.blocks.size(), image.width, image.height, decoded.data()));
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(int(decoded[i]), int(expected[i]))
                << what << ": pixel (" << (i / 4) % image.width << ", " << (i / 4) / image.width << ") channel "
                << i % 4;
    }

    MesaBlockDecoder m_Mesa;
};

const std::vector<Mode> kEtc1Modes = {Mode::kIndividual, Mode::kDifferential};
const std::vector<Mode> kEtc2Modes = {Mode::kIndividual, Mode::kDifferential, Mode::kT, Mode::kH, Mode::kPlanar};
const std::vector<Mode> kPunchThroughModes = {Mode::kDifferential, Mode::kT, Mode::kH, Mode::kPlanar};

struct FormatCase
{
    TextureFormat format;
    GLenum glFormat;
    const std::vector<Mode>* modes;
    bool withAlpha;
    const char* name;
};
const FormatCase kFormats[] = {
    {kTexFormatETC_RGB4, kGLFormatETC1, &kEtc1Modes, false, "ETC_RGB4"},
    {kTexFormatETC2_RGB, kGLFormatETC2RGB, &kEtc2Modes, false, "ETC2_RGB"},
    // Random words leave the opaque bit set in half of the blocks.
    {kTexFormatETC2_RGBA1, kGLFormatETC2PunchThrough, &kPunchThroughModes, false, "ETC2_RGBA1"},
    {kTexFormatETC2_RGBA8, kGLFormatETC2EAC, &kEtc2Modes, true, "ETC2_RGBA8"},
};
}  // namespace

TEST_F(EtcDecompressionMesa, EveryModeDecodesAsMesaDoes)
{
    for (const FormatCase& c : kFormats)
        for (Mode mode : *c.modes)
        {
            // 64 blocks of the one mode, so that each mode's own fields vary widely.
            const EtcBlockImage image = MakeImage(32, 32, {mode}, c.withAlpha, 1000 + uint64_t(mode));
            ExpectSameAsMesa(c.format, c.glFormat, image, std::string(c.name) + " mode " + std::to_string(int(mode)));
        }
}

TEST_F(EtcDecompressionMesa, PunchThroughBlocksWithAndWithoutTheOpaqueBitDecodeAsMesaDoes)
{
    for (uint64_t opaque : {0u, 1u})
    {
        EtcBlockImage image = MakeImage(16, 16, kPunchThroughModes, false, 77 + opaque);
        // The opaque bit is bit 33 of each block, which is byte 3's bit 1.
        for (size_t block = 0; block < image.blocks.size(); block += 8)
            image.blocks[block + 3] = uint8_t((image.blocks[block + 3] & ~2) | opaque << 1);
        ExpectSameAsMesa(kTexFormatETC2_RGBA1, kGLFormatETC2PunchThrough, image,
                         opaque ? "opaque punch-through" : "transparent punch-through");
    }
}

// Edges off a multiple of 4: the edge blocks are clipped to the destination; a 1 x 1 image
// decoded into 4 x 4 fills its whole block, which Mesa shows as a 4 x 4 texture of that block.
TEST_F(EtcDecompressionMesa, EdgeBlocksClipToTheDestinationAsMesaDecodesThem)
{
    for (const FormatCase& c : kFormats)
    {
        const EtcBlockImage sixBySix = MakeImage(6, 6, *c.modes, c.withAlpha, 6);
        ExpectSameAsMesa(c.format, c.glFormat, sixBySix, std::string(c.name) + " 6x6");

        const EtcBlockImage block = MakeImage(4, 4, *c.modes, c.withAlpha, 1);
        const std::vector<uint8_t> expected = m_Mesa.Decode(c.glFormat, 4, 4, block.blocks);
        ASSERT_EQ(expected.size(), 64u);
        std::vector<uint8_t> decoded(64, 0xCD);
        ASSERT_TRUE(DecompressNativeTextureFormat(c.format, 1, 1, block.blocks.data(), 4, 4, decoded.data()));
        EXPECT_EQ(decoded, expected) << c.name << " 1x1 into 4x4";
    }
}

// Stored ETC data follows the pixel rule: a 6 x 6 image is 18 bytes (36 with EAC alpha) where
// its four blocks need 32 (64). What the stored size lacks decodes as zero bytes, as Mesa
// decodes the same blocks padded with zeros, and nothing past the stored size is read.
TEST_F(EtcDecompressionMesa, StoredSizeShortOfWholeBlocksDecodesTheMissingBytesAsZero)
{
    for (const FormatCase& c : kFormats)
    {
        EtcBlockImage image = MakeImage(6, 6, *c.modes, c.withAlpha, 18);
        const size_t stored = size_t(CalculateImageSize(6, 6, c.format));
        ASSERT_LT(stored, image.blocks.size()) << c.name;
        // The stored bytes alone, in a buffer of exactly their size for the address checks.
        const std::vector<uint8_t> storedBytes(image.blocks.begin(), image.blocks.begin() + long(stored));
        std::fill(image.blocks.begin() + long(stored), image.blocks.end(), 0);
        const std::vector<uint8_t> expected = m_Mesa.Decode(c.glFormat, 6, 6, image.blocks);
        ASSERT_EQ(expected.size(), 6u * 6 * 4);
        std::vector<uint8_t> decoded(expected.size(), 0xCD);
        ASSERT_TRUE(DecompressNativeTextureFormat(c.format, 6, 6, storedBytes.data(), 6, 6, decoded.data()));
        EXPECT_EQ(decoded, expected) << c.name;
    }
}
