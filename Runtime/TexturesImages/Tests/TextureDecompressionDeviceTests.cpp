// The GLES and Metal back ends decode formats the device lacks through the texture layer's
// decoders once they are installed; without them they upload a placeholder colour.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GraphicsDevice/TextureImageServices.h"
#include "Runtime/GraphicsDevice/GLES/TextureUploadGLES.h"
#include "Runtime/GraphicsDevice/Metal/TextureConversionMetal.h"
#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// A 4-bit PVRTC image of four blocks: a red to blue gradient of modulation across each block.
std::vector<uint8_t> PvrtcBlocks()
{
    std::vector<uint8_t> bytes;
    // PVRTC blends the colours of neighbouring blocks. With the same pair in all four, the blend
    // changes nothing and each pixel depends on its modulation code alone, which makes the
    // expected colours easy to state.
    const uint32_t colour = 1u << 31 | 31u << 16 | 1u << 15 | 31u << 10;  // B blue, A red, opaque
    // Each block is 8 bytes, the modulation word and then the colour word, both lowest byte first.
    // Four blocks give the 32 bytes that 8 x 8 pixels take at 4 bits each.
    for (int block = 0; block < 4; ++block)
        for (uint32_t word : {0xE4E4E4E4u, colour})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(word >> (8 * i)));
    return bytes;
}

// Gives the reference image by calling the texture layer's decoder directly, so the tests can
// compare a back end's result with it. A failed decode is reported but does not stop the test, and
// the result then starts from a zero-filled buffer.
std::vector<uint8_t> Decoded(TextureFormat format, int32_t width, int32_t height, const std::vector<uint8_t>& source)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    EXPECT_TRUE(DecompressNativeTextureFormat(format, width, height, source.data(), source.size(), width, height,
                                              rgba.data()));
    return rgba;
}

class DecompressionThroughGLES : public MesaES3ApiLayerTest
{
protected:
    void SetUp() override
    {
        MesaES3ApiLayerTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the decoders are installed.
        if (!IsSkipped())
            InstallSoftwareDecompressionInDevices();
    }
    void TearDown() override
    {
        // The services are global state. Clearing them keeps the decoders from carrying over into
        // tests that expect none.
        SetTextureImageServices(nullptr);
    }

    // Returns the byte count UploadTexture reports. For a decoded format the tests expect the RGBA
    // size, not the compressed one. The upload struct only points into data, which must stay alive
    // for the call.
    size_t Upload(GLuint texture, TextureFormat format, int32_t width, int32_t height, int32_t mipCount,
                  const std::vector<uint8_t>& data)
    {
        TextureUploadGLES upload;
        upload.texture = texture;
        upload.format = format;
        upload.data = data.data();
        upload.dataSize = data.size();
        upload.width = width;
        upload.height = height;
        upload.mipCount = mipCount;
        // The texture is bound to unit 0 before the upload is issued.
        m_Api.ActiveTextureAndBind(0, texture, 2);
        return UploadTexture(m_Api, upload);
    }

    // OpenGL ES has no call to read a texture back directly, so the level is attached to a
    // temporary read framebuffer and read from there. Row 0 of the result is the first row
    // uploaded, so it compares with Decoded without a flip.
    static std::vector<uint8_t> ReadLevel(GLuint texture, int level, int32_t width, int32_t height)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        std::vector<uint8_t> rgba(size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return rgba;
    }
};
}  // namespace

TEST_F(DecompressionThroughGLES, PvrtcTheGLLacksUploadsDecodedWithTheWarning)
{
    // If the GL took PVRTC itself, the data would not need decoding and the checks below would
    // prove nothing.
    ASSERT_FALSE(m_Api.Caps().supportsTextureFormat[kTexFormatPVRTC_RGBA4]);
    const std::vector<uint8_t> blocks = PvrtcBlocks();
    GLuint texture = m_Api.GenTexture();
    EXPECT_EQ(Upload(texture, kTexFormatPVRTC_RGBA4, 8, 8, 1, blocks), size_t(8 * 8 * 4));
    // The whole console text is compared, so the warning must appear exactly once.
    EXPECT_EQ(m_Log.ConsoleText(), "WARNING: PVRTC texture format is not supported, decompressing texture\n");
    EXPECT_EQ(m_Log.Count(), 0u);
    const std::vector<uint8_t> read = ReadLevel(texture, 0, 8, 8);
    EXPECT_EQ(read, Decoded(kTexFormatPVRTC_RGBA4, 8, 8, blocks));
    // Column 0 of each block has modulation code 0 (red), column 3 code 3 (blue).
    EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Bytes 12 to 15 are the fourth pixel of the first row, at 4 bytes per pixel.
    EXPECT_EQ(std::vector<uint8_t>(read.begin() + 12, read.begin() + 16), (std::vector<uint8_t>{0, 0, 255, 255}));
    m_Api.DeleteTexture(texture);
}

// Stored ETC levels follow the pixel rule: 6 x 6 is 18 bytes and 3 x 3 is 8, 26 in all. The
// upload walks the levels by those sizes; by whole blocks (32 + 8) it would find the data short
// and upload nothing.
TEST_F(DecompressionThroughGLES, EtcLevelsOffAMultipleOfFourWalkByTheirStoredSizes)
{
    // Switched off by hand because an ES 3 context can usually take ETC data itself, and this test
    // needs the decoding path.
    m_Caps.supportsTextureFormat[kTexFormatETC_RGB4] = false;
    std::vector<uint8_t> data(26);
    // 37 is odd, so no two of the 26 bytes are equal and a level read from the wrong offset gets
    // different input.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 37 + 11);
    ASSERT_EQ(CalculateMipChainSize(6, 6, kTexFormatETC_RGB4, 2), data.size());
    GLuint texture = m_Api.GenTexture();
    // Decoded sizes are 144 bytes for 6 x 6 and 36 for 3 x 3, 180 together.
    EXPECT_EQ(Upload(texture, kTexFormatETC_RGB4, 6, 6, 2, data), size_t(6 * 6 * 4 + 3 * 3 * 4));
    EXPECT_EQ(m_Log.ConsoleText(), "WARNING: ETC texture format is not supported, decompressing texture\n");
    EXPECT_EQ(m_Log.Count(), 0u) << "the data was taken for short";
    // The 18 bytes are fewer than the 32 that four whole blocks take. The check is that the upload
    // hands the decoder exactly this range, and level 1 the 8 bytes after it.
    EXPECT_EQ(ReadLevel(texture, 0, 6, 6), Decoded(kTexFormatETC_RGB4, 6, 6, {data.begin(), data.begin() + 18}));
    EXPECT_EQ(ReadLevel(texture, 1, 3, 3), Decoded(kTexFormatETC_RGB4, 3, 3, {data.begin() + 18, data.end()}));
    m_Api.DeleteTexture(texture);
}

TEST(DecompressionThroughMetal, UploadConversionDecodesThroughTheInstalledDecoder)
{
    const std::vector<uint8_t> blocks = PvrtcBlocks();
    std::vector<uint8_t> rgba(8 * 8 * 4, 0);
    // Sets a known starting state whatever ran before. The white result has to be checked before
    // the decoders are installed, and the buffer starts at zero so that 0xFF shows it was written.
    SetTextureImageServices(nullptr);
    DecompressTextureImage(blocks.data(), blocks.size(), 8, 8, kTexFormatPVRTC_RGBA4, rgba.data());
    EXPECT_EQ(rgba, std::vector<uint8_t>(rgba.size(), 0xFF)) << "uninstalled, the image is opaque white";
    InstallSoftwareDecompressionInDevices();
    DecompressTextureImage(blocks.data(), blocks.size(), 8, 8, kTexFormatPVRTC_RGBA4, rgba.data());
    EXPECT_EQ(rgba, Decoded(kTexFormatPVRTC_RGBA4, 8, 8, blocks));
    // There is no fixture here to clear the global services, so the test does it itself.
    SetTextureImageServices(nullptr);
}
