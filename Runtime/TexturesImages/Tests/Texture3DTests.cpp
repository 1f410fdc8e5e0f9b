/*
 * Exercises a volume texture from creation through storage, device upload and readback. Each test
 * makes its own textures through the shared fixture, then gives them a block with Initialize3D or
 * by reading serialized bytes. AfterLoad, Apply3D and ReuploadDeviceTexture push that block to a
 * recording test device, whose volumeUploads list shows what was sent. A texture has no block
 * until one of the first two steps has run, so uploads and image copies attempted earlier are
 * expected to do nothing or fail. Expected sizes are sums over the mip levels, in which width,
 * height and depth all halve and stop at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Tests/RenderTargetTestSupport.h"
#include "Runtime/TexturesImages/Texture3D.h"
#include "Runtime/TexturesImages/TextureIdMap.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class VolumeTexture : public RenderTargetTest
{
protected:
    // Returns a texture that has been Reset but has no pixel block yet. Tests rely on that empty
    // state to check what happens before Initialize3D or a load.
    Texture3D* NewVolume()
    {
        auto* texture =
            static_cast<Texture3D*>(Object::Produce(Texture3D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        Track(texture);
        return texture;
    }
    // An empty block also passes, because all_of is true for an empty range. Callers therefore
    // check GetDataSize() beside this.
    static bool AllBytesAre(const Texture3D& texture, uint8_t value)
    {
        return std::all_of(texture.GetData(), texture.GetData() + texture.GetDataSize(),
                           [value](uint8_t byte) { return byte == value; });
    }
};

// The stored layout as an older build wrote it: "m_MipMap" where "m_MipCount" is now.
struct StoredVersion1Volume
{
    std::string name = "old";
    int32_t width = 8, height = 4, depth = 2, format = kTexFormatAlpha8;
    bool mipMap = true;
    // Stored separately from the count that travels with the image data, so a test that fills
    // bytes must set this as well.
    uint32_t dataSize = 0;
    GLTextureSettings settings;
    std::vector<uint8_t> bytes;

    // The order and the names here are the stored layout. Changing either would stop this struct
    // from standing for the old data.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(width, "m_Width");
        transfer.Transfer(height, "m_Height");
        transfer.Transfer(depth, "m_Depth");
        transfer.Transfer(format, "m_Format");
        transfer.Transfer(mipMap, "m_MipMap", kMetaFlagAlignBytes);
        transfer.Transfer(dataSize, "m_DataSize");
        transfer.Transfer(settings, "m_TextureSettings");
        transfer.TransferTypelessData(bytes, "image data");
    }
};

// For 4 x 4 x 16 Alpha8 the levels are 4x4x16, 2x2x8, 1x1x4, 1x1x2 and 1x1x1, so the deepest axis
// decides the count of five. Their sizes of 256, 32, 4, 2 and 1 bytes add up to 295, which is also
// the runtime memory size expected below.
TEST_F(VolumeTexture, InitializeMakesTheLevelsTheSizeNeedsFilledWithCD)
{
    Texture3D* single = NewVolume();
    ASSERT_TRUE(single->Initialize3D(4, 4, 16, kTexFormatAlpha8, false));
    EXPECT_EQ(single->GetDataSize(), 256u);
    EXPECT_EQ(single->GetMipCount(), 1);
    EXPECT_TRUE(AllBytesAre(*single, 0xCD));

    Texture3D* mipped = NewVolume();
    ASSERT_TRUE(mipped->Initialize3D(4, 4, 16, kTexFormatAlpha8, true));
    EXPECT_EQ(mipped->GetMipCount(), 5);
    EXPECT_EQ(mipped->GetDataSize(), 256u + 32u + 4u + 2u + 1u);
    EXPECT_TRUE(AllBytesAre(*mipped, 0xCD));
    EXPECT_FLOAT_EQ(mipped->GetTexelSizeX(), 0.25f);
    EXPECT_EQ(mipped->GetRuntimeMemorySize(), 295);
}

TEST_F(VolumeTexture, RefusedSizesAndFormatsLeaveTheTextureAsItWas)
{
    struct Case
    {
        int32_t width, height, depth;
        TextureFormat format;
        const char* message;
    };
    // Each row is meant to trip one check. Depth 0 counts as not a power of two, while 4096 is a
    // power of two and fails on range instead. The last row has sides that are each accepted, but
    // 2048 * 2048 * 128 * 4 bytes is 2^31, one more than a signed 32-bit size can hold.
    const Case kCases[] = {
        {6, 4, 4, kTexFormatARGB32, "Texture3D has non-power of two size"},
        {4, 4, 0, kTexFormatARGB32, "Texture3D has non-power of two size"},
        {4096, 1, 1, kTexFormatARGB32, "Texture3D has out of range width / height / depth"},
        {4, 4, 4, kTexFormatDXT1, "Invalid texture format for Texture3D"},
        {4, 4, 4, 0, "Invalid texture format for Texture3D"},
        {2048, 2048, 128, kTexFormatARGB32, "Texture3D is too large"},
    };
    Texture3D* texture = NewVolume();
    ASSERT_TRUE(texture->Initialize3D(2, 2, 2, kTexFormatAlpha8, false));
    // The address is kept as well as the size, so a refusal that freed the old 8-byte block and
    // allocated another would be noticed.
    const uint8_t* block = texture->GetData();
    for (const Case& c : kCases)
    {
        // A fresh capture for each row keeps a message logged by an earlier row from satisfying
        // this one, since several rows expect the same text.
        LogCapture log;
        EXPECT_FALSE(texture->Initialize3D(c.width, c.height, c.depth, c.format, false)) << c.message;
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_EQ(texture->GetData(), block);
        EXPECT_EQ(texture->GetDataSize(), 8u);
        EXPECT_EQ(texture->GetWidth(), 2);
    }
}

TEST_F(VolumeTexture, AfterLoadUploadsWhenLoadedOrWhenAuthoredInCode)
{
    // With no block there is nothing to send, so neither load mode may reach the device.
    Texture3D* empty = NewVolume();
    empty->AfterLoad(kAfterLoadCreatedOrCloned);
    empty->AfterLoad(kAfterLoadDidActivateInactive);
    EXPECT_TRUE(device.volumeUploads.empty());

    Texture3D* texture = NewVolume();
    ASSERT_TRUE(texture->Initialize3D(4, 4, 4, kTexFormatARGB32, true));
    texture->AfterLoad(kAfterLoadCreatedOrCloned);
    ASSERT_EQ(device.volumeUploads.size(), 1u);
    const RenderTargetTestDevice::VolumeUpload& upload = device.volumeUploads.back();
    EXPECT_EQ(upload.textureID, int32_t(texture->GetTextureID()));
    EXPECT_EQ(upload.dataSize, size_t(256 + 32 + 4));
    EXPECT_EQ(upload.mipCount, 3);
    EXPECT_EQ(upload.flags, 2u);  // new storage
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(TextureIdMap::Find(texture->GetTextureID()), texture);
    // The storage made by AfterLoad is still there, so this upload carries no new-storage flag.
    // ReuploadDeviceTexture asks for new storage again.
    texture->Apply3D(false);
    EXPECT_EQ(device.volumeUploads.back().flags, 0u);
    texture->ReuploadDeviceTexture();
    EXPECT_EQ(device.volumeUploads.back().flags, 2u);

    texture->ReleaseDeviceTexture(false);
    EXPECT_FALSE(texture->IsUploaded());
    EXPECT_EQ(device.CallsStartingWith("DeleteTexture").size(), 1u);

    // Without 3D texture support Apply3D must not reach the device. The count stays at the three
    // uploads already made by AfterLoad, Apply3D and ReuploadDeviceTexture.
    Caps().has3DTextures = false;
    texture->Apply3D(false);
    EXPECT_EQ(device.volumeUploads.size(), 3u);
}

TEST_F(VolumeTexture, ALoadedBlockIsWhatTheImageDataHoldsWhateverTheHeaderSays)
{
    Texture3D* texture = NewVolume();
    Texture3D* written = NewVolume();
    ASSERT_TRUE(written->Initialize3D(4, 4, 4, kTexFormatARGB32, false));
    std::vector<uint8_t> current = WriteTransferBytes(*written);
    // ...cut to a block of 100 bytes, with 200 claimed in the header ("m_DataSize" sits before
    // the 16 bytes of sampling settings, then the block's count).
    const size_t headerEnd = current.size() - 256 - 4;
    std::vector<uint8_t> shortened(current.begin(), current.begin() + long(headerEnd));
    const uint32_t claimed = 200;
    std::memcpy(shortened.data() + headerEnd - 4 - 16, &claimed, 4);
    const uint32_t blockBytes = 100;
    shortened.insert(shortened.end(), reinterpret_cast<const uint8_t*>(&blockBytes),
                     reinterpret_cast<const uint8_t*>(&blockBytes) + 4);
    shortened.insert(shortened.end(), 100, 7);
    // The stream read uses the current layout, which the edited bytes still follow. The size must
    // come out as the block's own 100, not the claimed 200.
    ReadTransferBytes<StreamReadTransfer>(*texture, shortened);
    EXPECT_EQ(texture->GetDataSize(), 100u);
    EXPECT_TRUE(AllBytesAre(*texture, 7));

    // The device is never given a block shorter than four 4 x 4 ARGB32 slices.
    LogCapture log;
    texture->AfterLoad(kAfterLoadFromFile);
    EXPECT_TRUE(device.volumeUploads.empty());
    EXPECT_TRUE(log.ContainsSubstring("Texture3D data is smaller than its size, format and mip count need"));
    EXPECT_FALSE(texture->IsUploaded());
}

TEST_F(VolumeTexture, TheTypeTreeReaderTurnsAnOldMipFlagIntoAFullChain)
{
    StoredVersion1Volume stored;
    // One byte per texel over the levels 8x4x2, 4x2x1, 2x1x1 and 1x1x1: 64 + 8 + 2 + 1 = 75.
    stored.bytes.assign(8 * 4 * 2 + 4 * 2 * 1 + 2 * 1 * 1 + 1, 3);
    stored.dataSize = uint32_t(stored.bytes.size());
    Texture3D* texture = NewVolume();
    CheckedReadTransferBytes(stored, *texture);
    EXPECT_EQ(texture->GetMipCount(), 4);  // 8 x 4 x 2 halves four times to 1 x 1 x 1
    EXPECT_EQ(texture->GetDataSize(), stored.dataSize);
    EXPECT_STREQ(texture->GetName(), "old");
    texture->AfterLoad(kAfterLoadFromFile);
    ASSERT_EQ(device.volumeUploads.size(), 1u);
    EXPECT_EQ(device.volumeUploads.back().mipCount, 4);

    // The bytes stay as they were; only the flag changes, so the count of 1 has to come from the
    // flag and not from the data size.
    stored.mipMap = false;
    Texture3D* single = NewVolume();
    CheckedReadTransferBytes(stored, *single);
    EXPECT_EQ(single->GetMipCount(), 1);
}

TEST_F(VolumeTexture, CopyToImageGivesTheFirstSliceOfTheTopLevel)
{
    Texture3D* texture = NewVolume();
    ImageReference image{kTexFormatAlpha8, 4, 2, 4, nullptr};
    EXPECT_FALSE(texture->CopyToImage(image, 0));  // no block
    ASSERT_TRUE(texture->Initialize3D(4, 2, 2, kTexFormatAlpha8, false));
    // Each byte holds its own offset. The first slice is 0 to 7 and the second 8 to 15, so a copy
    // from the wrong slice would show.
    for (uint32_t i = 0; i < texture->GetDataSize(); ++i)
        texture->GetData()[i] = uint8_t(i);
    uint8_t pixels[8] = {};
    image.data = pixels;
    ASSERT_TRUE(texture->CopyToImage(image, 0));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pixels[i], i);
}
TEST_F(VolumeTexture, LevelsAndConvertingCopiesComeFromTheImageCode)
{
    Texture3D* texture = NewVolume();
    ASSERT_TRUE(texture->Initialize3D(2, 2, 2, kTexFormatAlpha8, true));
    ASSERT_EQ(texture->GetDataSize(), 9u);
    // Byte 8, the small level, still holds the 0xCD fill at this point. Only a rebuild by
    // Apply3D(true) can turn it into (4 * 10 + 4 * 30) / 8 = 20.
    std::fill(texture->GetData(), texture->GetData() + 4, uint8_t(10));
    std::fill(texture->GetData() + 4, texture->GetData() + 8, uint8_t(30));
    texture->Apply3D(true);
    // The 1 x 1 x 1 level averages the two slices.
    EXPECT_EQ(texture->GetData()[8], 20);

    // A copy into another format is converted: Alpha8 lands in the alpha byte.
    uint8_t pixels[16] = {};
    // Two RGBA32 pixels make a row of 8 bytes. Only the first slice is copied, so the alpha bytes
    // at 3, 7, 11 and 15 are all 10.
    ImageReference image{kTexFormatRGBA32, 2, 2, 8, pixels};
    ASSERT_TRUE(texture->CopyToImage(image, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixels[4 * i + 3], 10) << i;
}
}  // namespace
