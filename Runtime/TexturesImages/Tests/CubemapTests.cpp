/*
 * Checks that a cube map is a texture of six equal square faces: what Initialize refuses, what
 * reaches the device, and how faces are stored and read back. The path runs from Initialize, which
 * makes the shared data, through SetPixels32 or a stored stream that fills it, to Apply, which
 * hands the six faces to the recording device in one upload. LogCapture collects the errors that
 * refused calls report.
 */
#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/Tests/StoredTextureBytes.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using CubemapTest = Texture2DTest;

TEST_F(CubemapTest, FacesMustBeSquarePowersOfTwo)
{
    Cubemap* cube = NewTexture<Cubemap>();
    struct Case
    {
        int32_t width, height;
        const char* message;
    };
    // Each case breaks one rule alone: 64 x 32 has power of two edges but is not square, 48 x 48
    // is square but no power of two. So one message each is expected.
    const Case kCases[] = {{64, 32, "Cubemap faces must be square"}, {48, 48, "Texture has non-power of two size"}};
    for (const Case& c : kCases)
    {
        LogCapture log;
        EXPECT_FALSE(cube->Initialize(c.width, c.height, kTexFormatRGBA32, 0, 1, -1, 0));
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.message;
        EXPECT_EQ(log.Count(), 1u);
    }
    EXPECT_EQ(cube->GetSharedData(), nullptr);
    EXPECT_EQ(cube->GetDimension(), 4);
    EXPECT_EQ(cube->GetSourceTextures().size(), 6u);
}

TEST_F(CubemapTest, HoldsSixFacesOfAFullChainAndUploadsThemAsOneClampedCube)
{
    Cubemap* cube = NewTexture<Cubemap>();
    ASSERT_TRUE(cube->Initialize(64, 64, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 1, -1, 0));
    const SharedTextureData& store = *cube->GetSharedData();
    EXPECT_EQ(store.GetImageCount(), 6);
    // 64 halves to 1 over 7 levels; at 4 bytes a pixel one face takes 5461 x 4 = 21844 bytes, and
    // GetImageSize counts one face, not six.
    EXPECT_EQ(store.GetMipCount(), 7);
    EXPECT_EQ(store.GetImageSize(), CalculateFullMipChainSize(64, 64, kTexFormatRGBA32));
    EXPECT_EQ(cube->GetSettings().m_WrapMode, GLTextureSettings::kWrapRepeat);

    Texture::SetGlobalMipSkip(2, false);  // cube maps ignore it
    cube->Apply(false, false);
    ASSERT_EQ(device.uploads.size(), 1u);
    const TextureUploadRecord& upload = device.uploads[0];
    EXPECT_EQ(upload.dimension, 4);
    EXPECT_EQ(upload.width, 64);
    EXPECT_EQ(upload.mipCount, 7);
    EXPECT_EQ(upload.faceDataSize, store.GetImageSize());
    EXPECT_EQ(upload.bytes.size(), size_t(store.GetImageSize()) * 6);
    EXPECT_EQ(upload.uploadFlags, 3u);
    // Apply changes the texture's own setting, from the repeat seen above to clamp, besides what
    // the device is told.
    EXPECT_EQ(cube->GetSettings().m_WrapMode, GLTextureSettings::kWrapClamp);
    EXPECT_EQ(LastWrapModeOf(cube->GetTextureID()), GLTextureSettings::kWrapClamp);
}

TEST_F(CubemapTest, FaceCountProblemsAreReported)
{
    Cubemap* cube = NewTexture<Cubemap>();
    // The qualified call goes round Cubemap's own Initialize, which would make six images, to get
    // a store of five.
    ASSERT_TRUE(cube->Texture2D::Initialize(16, 16, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 5, -1, 0));
    LogCapture log;
    cube->RegenerateMipLevels();
    EXPECT_TRUE(log.Contains("Cubemap must have 6 faces", kLogTypeError));
    cube->UploadPixels(false);
    EXPECT_TRUE(log.Contains("GetGLWidth() != GetGLHeight() || GetImageCount() != 6", kLogTypeError));
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(CubemapTest, PixelAccessWorksPerFace)
{
    Cubemap* cube = NewTexture<Cubemap>();
    ASSERT_TRUE(cube->Initialize(4, 4, kTexFormatRGBA32, 0, 1, -1, 0));
    std::vector<ColorRGBA32> colors(16, ColorRGBA32(0, 0, 0, 255));
    ASSERT_TRUE(cube->SetPixels32(5, colors.data(), 16));
    // Only face 5 was written; face 4 still has alpha 0, so a mixed-up face index would show.
    EXPECT_EQ(cube->GetPixelBilinear(5, 0.5f, 0.5f).a, 1.0f);
    EXPECT_EQ(cube->GetPixelBilinear(4, 0.5f, 0.5f).a, 0.0f);
    LogCapture log;
    cube->GetPixelBilinear(6, 0.5f, 0.5f);
    EXPECT_TRUE(log.Contains("GetPixelBilinear called on an undefined image (valid values are 0 - 5", kLogTypeError));
}

TEST_F(CubemapTest, StoredFacesAndSourceTexturesRoundTrip)
{
    StoredTexture stored;
    stored.width = stored.height = 2;
    // 2 x 2 pixels of 4 bytes make 16 bytes a face and 96 for six, so byte 95 closes the last
    // face.
    stored.completeImageSize = 16;
    stored.imageCount = 6;
    stored.dimension = 4;
    stored.imageData.resize(96);
    for (size_t i = 0; i < 96; ++i)
        stored.imageData[i] = uint8_t(i);
    StoredBytesWriter writer(false);
    WriteStoredTexture(writer, stored);
    writer.U32(6);
    for (int i = 0; i < 6; ++i)
        writer.I32(0), writer.U32(0), writer.U32(0);  // null references: file ID, 64-bit path ID
    Cubemap* cube = NewTexture<Cubemap>();
    ReadTransferBytes<StreamReadTransfer>(*cube, writer.bytes);
    ASSERT_NE(cube->GetSharedData(), nullptr);
    EXPECT_EQ(cube->GetSharedData()->GetImageCount(), 6);
    EXPECT_EQ(cube->GetSharedData()->GetData()[95], 95);
    EXPECT_EQ(cube->GetSourceTextures().size(), 6u);
    EXPECT_EQ(WriteTransferBytes(*cube), writer.bytes);
}
}  // namespace
