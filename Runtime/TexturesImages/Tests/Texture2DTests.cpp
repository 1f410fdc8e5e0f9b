/*
 * Checks Texture2D from creation through upload and in its stored form. Textures come from
 * NewTexture and get their pixels through Initialize and direct writes, or by reading the bytes of
 * a StoredTexture; Apply or AfterLoad then sends them to the recording device, whose uploads are
 * compared with expected sizes and bytes. Graphics caps and the global mip skip are set before a
 * texture is initialised, because they can decide its device size. Several refusals are checked by
 * the number of log entries as well as the text, so one reported twice fails too.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Tests/StoredTextureBytes.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Takes the row width separately because an uploaded image can be wider than its source: in a
// 128-wide one, pixel (99, 59) starts at byte (59 * 128 + 99) * 4 = 30604. There is no range
// check, so x and y must lie inside the image.
std::vector<uint8_t> PixelAt(const std::vector<uint8_t>& rgba, int32_t width, int32_t x, int32_t y)
{
    const size_t at = (size_t(y) * width + x) * 4;
    return std::vector<uint8_t>(rgba.begin() + at, rgba.begin() + at + 4);
}

// Copies all rows as one block, so pixels must hold exactly rowBytes * height bytes, including any
// row padding. A failed ASSERT leaves only this helper; the calling test carries on.
void FillLevel0(Texture2D& texture, const std::vector<uint8_t>& pixels)
{
    ImageReference level;
    ASSERT_TRUE(texture.GetImageReference(0, 0, level));
    ASSERT_EQ(size_t(level.rowBytes) * level.height, pixels.size());
    std::memcpy(level.data, pixels.data(), pixels.size());
}

TEST_F(Texture2DTest, RestrictedDevicesGetAScaledCopyAndAnEdgeRepeatedCopy)
{
    // On such a device a mipmapped texture needs power-of-two edges, so 100 x 60 gets a device
    // size of 128 x 64.
    caps.npotSupport = 1;
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(100, 60, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 1, -1, 0));
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetGLHeight(), 64);
    const std::vector<uint8_t> source = CoordinateImage(100, 60, 9);
    FillLevel0(*texture, source);
    // Neither rebuilds the lower levels nor gives up the pixels afterwards.
    texture->Apply(false, false);

    const std::vector<TextureUploadRecord> main = UploadsOf(texture->GetTextureID());
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].width, 128);
    EXPECT_EQ(main[0].height, 64);
    // The chain is that of the scaled size: 128, 64, 32, 16, 8, 4, 2, 1 makes 8 levels.
    EXPECT_EQ(main[0].mipCount, 8);
    EXPECT_EQ(main[0].uploadFlags, 0x13u);  // 1, new storage, readable
    // Scaled: the first texel is the source's, the middle one lies about 100/128 of the way.
    EXPECT_EQ(PixelAt(main[0].bytes, 128, 0, 0), PixelAt(source, 100, 0, 0));
    // Scaling maps the end texels onto each other, so texel 64 of 0..127 lies at 64 * 99 / 127,
    // about 49.9, in the source. Red holds x, and one step is allowed for rounding.
    EXPECT_NEAR(PixelAt(main[0].bytes, 128, 64, 32)[0], 64 * 99.0 / 127.0, 1.0);

    ASSERT_NE(texture->GetNonScaledTextureID(), texture->GetTextureID());
    const std::vector<TextureUploadRecord> padded = UploadsOf(texture->GetNonScaledTextureID());
    ASSERT_EQ(padded.size(), 1u);
    EXPECT_EQ(padded[0].width, 128);
    EXPECT_EQ(padded[0].uploadFlags, 0x3u);  // never marked readable
    // The source sits unscaled at the origin. Columns 100 to 127 repeat column 99, rows 60 to 63
    // repeat row 59, and the far corner repeats pixel (99, 59).
    EXPECT_EQ(PixelAt(padded[0].bytes, 128, 99, 59), PixelAt(source, 100, 99, 59));
    EXPECT_EQ(PixelAt(padded[0].bytes, 128, 127, 20), PixelAt(source, 100, 99, 20));
    EXPECT_EQ(PixelAt(padded[0].bytes, 128, 50, 63), PixelAt(source, 100, 50, 59));
    EXPECT_EQ(PixelAt(padded[0].bytes, 128, 127, 63), PixelAt(source, 100, 99, 59));

    // Forgets the sampler states set so far, so the two calls counted next come from
    // ApplySettings: one for each device texture, the scaled one first.
    device.textureParamsCalls.clear();
    texture->ApplySettings();
    ASSERT_EQ(device.textureParamsCalls.size(), 2u);
    EXPECT_EQ(device.textureParamsCalls[0].textureID, texture->GetTextureID());
    EXPECT_EQ(device.textureParamsCalls[1].textureID, texture->GetNonScaledTextureID());
}

TEST_F(Texture2DTest, WithoutMipsRestrictedDevicesSampleTheSourceSizeClamped)
{
    caps.npotSupport = 1;
    Texture2D* texture = NewTexture();
    // Flags of 0 mean no mipmaps, and then the same restricted device takes 100 x 60 unscaled,
    // provided that wrapping is clamped.
    ASSERT_TRUE(texture->Initialize(100, 60, kTexFormatRGBA32, 0, 1, -1, 0));
    EXPECT_EQ(texture->GetGLWidth(), 100);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, GLTextureSettings::kWrapClamp);
    texture->Apply(false, false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 100);
    EXPECT_EQ(device.uploads[0].bytes.size(), 100u * 60 * 4);
    // Equal IDs mean that one device texture serves both purposes, which is why there was a single
    // upload.
    EXPECT_EQ(texture->GetNonScaledTextureID(), texture->GetTextureID());
}

TEST_F(Texture2DTest, TheMipSkipKeepsBothEdgesAtLeastEight)
{
    // Asks for two levels to be dropped, but only one can be: level 1 is 16 x 8, while level 2
    // would be 8 x 4 and its height falls below eight. That leaves 6 - 1 = 5 levels.
    Texture::SetGlobalMipSkip(2, false);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(32, 16, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 1, -1, 0));
    ASSERT_EQ(texture->GetMipCount(), 6);
    texture->Apply(false, false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 16);
    EXPECT_EQ(device.uploads[0].height, 8);
    EXPECT_EQ(device.uploads[0].mipCount, 5);
    // The bytes start at level 1 and run to the end of the chain.
    EXPECT_EQ(device.uploads[0].bytes.size(),
              CalculateFullMipChainSize(32, 16, kTexFormatRGBA32) - CalculateImageSize(32, 16, kTexFormatRGBA32));
}

TEST_F(Texture2DTest, AChainTooLargeForTheDeviceBecomesOnePlaceholderTexel)
{
    Texture2D* texture = NewTexture();
    // 8192 is above the fixture's maxTextureSize of 4096, and without mipmaps there is no smaller
    // level to fall back on.
    ASSERT_TRUE(texture->Initialize(8192, 8192, kTexFormatAlpha8, 0, 1, -1, 0));
    texture->Apply(false, false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 1);
    EXPECT_EQ(device.uploads[0].height, 1);
    EXPECT_EQ(device.uploads[0].format, kTexFormatARGB32);
    EXPECT_EQ(device.uploads[0].mipCount, 1);
    EXPECT_EQ(device.uploads[0].bytes, (std::vector<uint8_t>{0xFF, 0x80, 0x80, 0xFF}));

    // A chain with levels small enough drops the top ones instead.
    device.uploads.clear();
    std::vector<uint8_t> chain(size_t(CalculateFullMipChainSize(8192, 16, kTexFormatAlpha8)));
    // Calls the upload function directly with texture ID 5. A width of 8192 gives 14 levels;
    // dropping the top one leaves 4096 x 8 with 13, and the data shrinks by 8192 * 16 Alpha8
    // bytes.
    UploadTexture2DData(5, chain.data(), chain.size(), 8192, 16, 14, kTexFormatAlpha8, 1, 0, 0, 0, device);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 4096);
    EXPECT_EQ(device.uploads[0].height, 8);
    EXPECT_EQ(device.uploads[0].mipCount, 13);
    EXPECT_EQ(device.uploads[0].bytes.size(), chain.size() - 8192 * 16);
}

TEST_F(Texture2DTest, InitializeChecksSizesFormatsAndMipCounts)
{
    Texture2D* texture = NewTexture();
    // A count beyond the full chain is not lowered to 7; the texture falls back to a single level.
    ASSERT_TRUE(texture->Initialize(64, 64, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 1, 20, 0));
    EXPECT_EQ(texture->GetMipCount(), 1);  // 20 exceeds the 7 levels of a full chain
    ASSERT_TRUE(texture->Initialize(64, 64, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 1, -1, 0));
    EXPECT_EQ(texture->GetMipCount(), 7);
    EXPECT_EQ(texture->GetSharedData()->GetImageSize(), CalculateFullMipChainSize(64, 64, kTexFormatRGBA32));
    // Remembered to show that the refused calls below leave the existing store and size alone.
    SharedTextureData* before = texture->GetSharedData();
    {
        LogCapture log;
        // One past the largest accepted edge: 16384 x 1 succeeds at the end of this test.
        EXPECT_FALSE(texture->Initialize(16385, 1, kTexFormatRGBA32, 0, 1, -1, 0));
        EXPECT_TRUE(log.Contains("Texture has out of range width / height", kLogTypeError));
        EXPECT_FALSE(texture->Initialize(4, 4, 0, 0, 1, -1, 0));
        EXPECT_TRUE(log.Contains("TextureFormat is invalid!", kLogTypeError));
        EXPECT_EQ(log.Count(), 2u);
    }
    {
        // 16384 x 16384 RGBAFloat is exactly 4 GiB: refused quietly rather than wrapped into a
        // 16-byte store.
        LogCapture log;
        EXPECT_FALSE(texture->Initialize(16384, 16384, kTexFormatRGBAFloat, 0, 1, -1, 0));
        EXPECT_EQ(log.Count(), 0u);
        // One image is 8192 * 8192 * 16 bytes = 1 GiB and would fit in 32 bits; the 8 images
        // together make 8 GiB, so the image count has to be part of the size check.
        EXPECT_FALSE(texture->Initialize(8192, 8192, kTexFormatRGBAFloat, 0, 8, -1, 0));
    }
    EXPECT_EQ(texture->GetSharedData(), before);
    EXPECT_EQ(texture->GetSourceWidth(), 64);
    // Comes last because a successful call replaces the store and size that were just compared.
    EXPECT_TRUE(texture->Initialize(16384, 1, kTexFormatAlpha8, 0, 1, -1, 0));
}

TEST_F(Texture2DTest, ApplyMakingUnreadableDropsThePixelsForGood)
{
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(4, 4, kTexFormatRGBA32, 0, 1, -1, 0));
    // The second argument gives up the pixels in memory once they have been uploaded.
    texture->Apply(false, true);
    EXPECT_EQ(device.uploads.size(), 1u);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->GetSharedData(), nullptr);
    EXPECT_TRUE(texture->IsUploaded());
    device.ClearCalls();
    // With no pixels left to upload again, a plain release must keep the device texture, or the
    // image would be lost. The reupload likewise has nothing to send, so neither call reaches the
    // device. Passing true, as below, deletes it regardless.
    texture->ReleaseDeviceTexture(false);
    texture->ReuploadDeviceTexture();
    EXPECT_TRUE(device.Calls().empty());
    texture->ReleaseDeviceTexture(true);
    EXPECT_EQ(device.CallsStartingWith("DeleteTexture"),
              std::vector<std::string>{"DeleteTexture(" + std::to_string(texture->GetTextureID()) + ")"});
}

TEST_F(Texture2DTest, RebuildingMipsOfCompressedTexturesIsRefused)
{
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(16, 16, kTexFormatDXT1, Texture2D::kMipMapsFlag, 1, -1, 0));
    LogCapture log;
    // A direct request to rebuild is reported as an error, whereas Apply, asked for the same
    // further down, leaves the rebuild out silently.
    texture->RegenerateMipLevels();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported", kLogTypeError));
    // Removes the expected error, so the count of 0 below speaks for Apply alone.
    log.Clear();
    texture->Apply(true, false);  // compressed: uploads the levels as they are
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(Texture2DTest, RegeneratedMipsAverageTheLevelAbove)
{
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(2, 2, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 1, -1, 0));
    // The rows average to 50 and 150, and those to 100, which the single pixel of level 1 has to
    // hold. All four channels are equal, so checking one byte is enough.
    FillLevel0(*texture, {0, 0, 0, 0, 100, 100, 100, 100, 100, 100, 100, 100, 200, 200, 200, 200});
    texture->Apply(true, false);
    ImageReference level1;
    ASSERT_TRUE(texture->GetImageReference(0, 1, level1));
    EXPECT_EQ(level1.data[0], (50 + 150) / 2);
}

// ---- Stored form ----

StoredTexture Stored4x2RGBA32()
{
    StoredTexture t;
    t.width = 4, t.height = 2, t.format = kTexFormatRGBA32;
    // 4 * 2 pixels of 4 bytes make 32, matching the data below. Other tests start from this
    // consistent form and change single fields, so the sizes here must keep agreeing.
    t.completeImageSize = 32;
    t.imageData.resize(32);
    for (size_t i = 0; i < 32; ++i)
        t.imageData[i] = uint8_t(i * 3);
    return t;
}

TEST_F(Texture2DTest, WritesTheStoredLayoutAndReadsItBack)
{
    const StoredTexture stored = Stored4x2RGBA32();
    Texture2D* texture = NewTexture();
    ReadTransferBytes<StreamReadTransfer>(*texture, StoredTextureBytes(stored));
    ASSERT_NE(texture->GetSharedData(), nullptr);
    EXPECT_EQ(texture->GetSourceWidth(), 4);
    EXPECT_EQ(texture->GetSharedData()->GetImageSize(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(texture->GetSharedData()->GetData(), texture->GetSharedData()->GetData() + 32),
              stored.imageData);
    // Written back it gives the same bytes: the spare pixel of the store is not part of them.
    EXPECT_EQ(WriteTransferBytes(*texture), StoredTextureBytes(stored));
}

TEST_F(Texture2DTest, SwappedReadsSwap16BitWordsOfPackedFormatsOnly)
{
    StoredTexture rgb565;
    rgb565.width = 2, rgb565.height = 1, rgb565.format = kTexFormatRGB565, rgb565.completeImageSize = 4;
    rgb565.imageData = {0x12, 0x34, 0x56, 0x78};  // big-endian words 0x1234, 0x5678
    Texture2D* texture = NewTexture();
    // The description is written byte-swapped too. A width that reads back as 2 shows that the
    // fields were swapped by the transfer, while the pixels are untyped bytes whose swapping
    // depends on the texture format: 12 34 becomes 34 12.
    ReadTransferBytes<SwappedStreamReadTransfer>(*texture, StoredTextureBytes(rgb565, true), kTransferOptionSwapEndianess);
    ASSERT_NE(texture->GetSharedData(), nullptr);
    EXPECT_EQ(texture->GetSourceWidth(), 2);
    const uint8_t* bytes = texture->GetSharedData()->GetData();
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x34, 0x12, 0x78, 0x56}));

    StoredTexture half = rgb565;
    // One pixel of four 16-bit channels is 8 bytes. Although its parts are 16 bits wide, this
    // format is expected to come through in stored order.
    half.format = kTexFormatRGBAHalf, half.width = 1, half.completeImageSize = 8;
    half.imageData = {1, 2, 3, 4, 5, 6, 7, 8};
    Texture2D* halfTexture = NewTexture();
    ReadTransferBytes<SwappedStreamReadTransfer>(*halfTexture, StoredTextureBytes(half, true), kTransferOptionSwapEndianess);
    ASSERT_NE(halfTexture->GetSharedData(), nullptr);
    const uint8_t* halfBytes = halfTexture->GetSharedData()->GetData();
    EXPECT_EQ(std::vector<uint8_t>(halfBytes, halfBytes + 8), half.imageData);
}

// Each case starts from a form that is valid or empty and damages it. The read must then leave no
// store, keep the dimension at 2 and log one message; a later AfterLoad must neither upload nor
// log.
TEST_F(Texture2DTest, DamagedStoredSizesRefuseTheTexture)
{
    struct Case
    {
        const char* what;
        StoredTexture stored;
        const char* message;
    };
    StoredTexture longData = Stored4x2RGBA32();
    // 40 bytes where image size times count allows 32.
    longData.imageData.resize(40);
    StoredTexture shortSize = Stored4x2RGBA32();
    // Half of the 32 bytes that a 4 x 2 RGBA32 level needs. The 32 stored bytes also exceed this
    // size, yet the chain check has to be the one that reports.
    shortSize.completeImageSize = 16;
    StoredTexture hugeSize = Stored4x2RGBA32();
    hugeSize.completeImageSize = 0x7FFFFFF0;
    // 0x7FFFFFF0 * 3 doesn't fit in 32 bits, so a product formed in that width would wrap to a
    // wrong size.
    hugeSize.imageCount = 3;
    StoredTexture wideEdge = Stored4x2RGBA32();
    // 1048576, far above the largest accepted edge of 16384.
    wideEdge.width = 1 << 20;
    StoredTexture mipCount = Stored4x2RGBA32();
    mipCount.mipCount = 1000;
    // An empty texture's mip count still sizes shifts and chain walks.
    StoredTexture emptyMips;
    emptyMips.mipCount = 40;
    // A few stored bytes must not size a store of their claim: the sizes agree with each other
    // but the file holds no pixels for them.
    StoredTexture claimsHugeImage = Stored4x2RGBA32();
    claimsHugeImage.width = claimsHugeImage.height = 16384;
    // 16384 * 16384 * 4 is 1 GiB, which still fits in an int32_t, so the claim itself is well
    // formed and only the absent data gives it away.
    claimsHugeImage.completeImageSize = 16384 * 16384 * 4;
    claimsHugeImage.imageData.clear();
    StoredTexture shortData = Stored4x2RGBA32();
    shortData.imageData.resize(8);
    StoredTexture streamShort = Stored4x2RGBA32();
    // With the inline data gone and a stream path set, the streamed range is what gets measured:
    // 16 bytes against the 32 needed. No such file is created here, as the recorded size is enough
    // to refuse.
    streamShort.imageData.clear();
    streamShort.streamPath = "resources.resource";
    streamShort.streamSize = 16;
    StoredTexture widestEdge = Stored4x2RGBA32();
    widestEdge.width = 0x7FFFFFFF;   // raised to a block multiple in 64 bits, then refused
    // DXT1 stores 4 x 4 blocks, so the edge rounds up to 0x80000000. In a 32-bit int that is
    // negative and would slip under an upper limit.
    widestEdge.format = kTexFormatDXT1;
    // The dimension selects the device's texture target.
    StoredTexture cubeDimension = Stored4x2RGBA32();
    cubeDimension.dimension = 4;
    StoredTexture runOfOnes = Stored4x2RGBA32();
    // As bits this is 0xFF000001, whose low byte is the accepted dimension 1, so the whole value
    // has to be tested.
    runOfOnes.dimension = -16777215;
    StoredTexture uninitialisedDimension = Stored4x2RGBA32();
    uninitialisedDimension.dimension = 0;
    // Some cases break several rules at once, so the expected texts also fix the order of the
    // checks: the edges come before the image size, and the image size against the chain comes
    // before the amount of stored data.
    const Case kCases[] = {
        {"a cube dimension", cubeDimension, "TextureDimension is invalid"},
        {"a dimension of 0xFF bytes", runOfOnes, "TextureDimension is invalid"},
        {"a texture with pixels and no dimension", uninitialisedDimension, "TextureDimension is invalid"},
        {"image data longer than image size x count", longData, "\"image data\" is larger"},
        {"no image data for a 16384 x 16384 claim", claimsHugeImage, "\"image data\" is smaller"},
        {"image data shorter than image size x count", shortData, "\"image data\" is smaller"},
        {"streamed range shorter than image size x count", streamShort, "\"m_StreamData\" is smaller"},
        {"widest stored edge", widestEdge, "out of range width / height"},
        {"image size shorter than the chain", shortSize, "\"m_CompleteImageSize\" is smaller"},
        {"image size far beyond the chain", hugeSize, "\"m_CompleteImageSize\" is larger"},
        {"edge out of range", wideEdge, "out of range width / height"},
        {"mip count out of range", mipCount, "mip count out of range"},
        {"empty texture with 40 levels", emptyMips, "mip count out of range"},
    };
    for (const Case& c : kCases)
    {
        // A new texture for each case, so nothing left by one refusal can affect the next.
        Texture2D* texture = NewTexture();
        LogCapture log;
        ReadTransferBytes<StreamReadTransfer>(*texture, StoredTextureBytes(c.stored));
        EXPECT_EQ(texture->GetSharedData(), nullptr) << c.what;
        EXPECT_EQ(texture->GetDimension(), 2) << c.what;
        EXPECT_TRUE(log.ContainsSubstring(c.message)) << c.what;
        // Exactly one entry: the first failed check ends the read, and later checks must not add
        // their own messages.
        EXPECT_EQ(log.Count(), 1u) << c.what;
        texture->AfterLoad(0);  // nothing to upload, nothing more to say
        EXPECT_EQ(log.Count(), 1u) << c.what;
    }
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(Texture2DTest, StoredDimensionOneIsAcceptedAndUploadedAsTwo)
{
    StoredTexture stored = Stored4x2RGBA32();
    // Unlike 0 and 4, which the damaged cases have refused, 1 passes without a message, and the
    // texture reports 2 once loaded.
    stored.dimension = 1;
    Texture2D* texture = NewTexture();
    LogCapture log;
    ReadTransferBytes<StreamReadTransfer>(*texture, StoredTextureBytes(stored));
    ASSERT_NE(texture->GetSharedData(), nullptr);
    texture->AfterLoad(0);
    EXPECT_EQ(texture->GetDimension(), 2);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(Texture2DTest, StoredFlagBytesOtherThanZeroOrOneReadAsTrue)
{
    std::vector<uint8_t> bytes = StoredTextureBytes(Stored4x2RGBA32());
    // "m_IsReadable" and "m_ReadAllowed" follow the name (8 bytes) and five ints.
    bytes[8 + 20] = 0xFF;
    bytes[8 + 21] = 2;
    Texture2D* texture = NewTexture();
    ReadTransferBytes<StreamReadTransfer>(*texture, bytes);
    EXPECT_TRUE(texture->IsReadable());
    // Writing gives the plain form again, so the flags were normalised while reading. A bool must
    // not keep a raw 0xFF or 2, since C++ leaves its behaviour undefined for bytes other than its
    // two valid values.
    EXPECT_EQ(WriteTransferBytes(*texture), StoredTextureBytes(Stored4x2RGBA32()));
}

// The stored form of data version 1: "m_MipMap" in place of "m_MipCount".
struct StoredTexture2DVersion1
{
    std::string name = "Old";
    int32_t width = 64, height = 32, completeImageSize = 0, format = kTexFormatRGBA32;
    bool mipMap = true;
    bool readable = true, readAllowed = true;
    int32_t imageCount = 1, dimension = 2;
    GLTextureSettings settings;
    int32_t lightmapFormat = 0, colorSpace = 0;
    dynamic_array<uint8_t> imageData{kMemTempAlloc};
    StreamingInfo streamData;

    // The order of these calls is the stored layout, so a field moved here changes the bytes that
    // follow it.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(width, "m_Width");
        transfer.Transfer(height, "m_Height");
        transfer.Transfer(completeImageSize, "m_CompleteImageSize");
        transfer.Transfer(format, "m_TextureFormat");
        transfer.Transfer(mipMap, "m_MipMap");
        transfer.Transfer(readable, "m_IsReadable");
        // The third one-byte flag in a row; the align flag pads after it, ahead of the next int.
        transfer.Transfer(readAllowed, "m_ReadAllowed", kMetaFlagAlignBytes);
        transfer.Transfer(imageCount, "m_ImageCount");
        transfer.Transfer(dimension, "m_TextureDimension");
        transfer.Transfer(settings, "m_TextureSettings");
        transfer.Transfer(lightmapFormat, "m_LightmapFormat");
        transfer.Transfer(colorSpace, "m_ColorSpace");
        transfer.TransferTypelessData(imageData, "image data");
        transfer.Transfer(streamData, "m_StreamData");
    }
};

TEST_F(Texture2DTest, VersionOneMipMapFlagBecomesAFullChain)
{
    StoredTexture2DVersion1 stored;
    // The data has to cover the whole chain, not just level 0, because the flag will be read as a
    // full set of levels.
    stored.completeImageSize = int32_t(CalculateFullMipChainSize(64, 32, kTexFormatRGBA32));
    stored.imageData.resize(size_t(stored.completeImageSize));
    Texture2D* texture = NewTexture();
    // Takes the object rather than its bytes, since the stored layout differs from the one
    // Texture2D reads now.
    CheckedReadTransferBytes(stored, *texture, 0, "Texture2D");
    // The old flag says only that there are mipmaps; the count follows from the larger edge: 64,
    // 32, 16, 8, 4, 2, 1.
    EXPECT_EQ(texture->GetMipCount(), 7);
    ASSERT_NE(texture->GetSharedData(), nullptr);
    EXPECT_EQ(texture->GetSharedData()->GetMipCount(), 7);
    EXPECT_STREQ(texture->GetName(), "Old");
}

TEST_F(Texture2DTest, ByteSwapTouchesOnlyItsFormats)
{
    struct Case
    {
        TextureFormat format;
        std::vector<uint8_t> expected;
    };
    // The 16-bit packed formats swap in pairs and ARGBFloat in groups of four. RGBA32 has one byte
    // per channel and stays as it is, and RGBAHalf is left alone too, as in the swapped read
    // above.
    const Case kCases[] = {
        {kTexFormatARGB4444, {2, 1, 4, 3, 6, 5, 8, 7}},  {kTexFormatRGB565, {2, 1, 4, 3, 6, 5, 8, 7}},
        {kTexFormatRGBA4444, {2, 1, 4, 3, 6, 5, 8, 7}},  {kTexFormatARGBFloat, {4, 3, 2, 1, 8, 7, 6, 5}},
        {kTexFormatRGBAHalf, {1, 2, 3, 4, 5, 6, 7, 8}},  {kTexFormatRGBA32, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : kCases)
    {
        // Rebuilt for each case because the swap works in place.
        std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
        Texture2D::ByteSwapPixels(c.format, bytes.data(), bytes.size());
        EXPECT_EQ(bytes, c.expected) << c.format;
    }
}

TEST_F(Texture2DTest, CopyToImageNeedsPixels)
{
    Texture2D* texture = NewTexture();
    Image image(2, 2, kTexFormatRGBA32);
    LogCapture log;
    // Initialize hasn't been called, so there is no store to copy from; the failure is both
    // returned and logged.
    EXPECT_FALSE(texture->CopyToImage(image, kBlitCopy));
    EXPECT_TRUE(log.Contains("Texture is not accessible.", kLogTypeError));
    ASSERT_TRUE(texture->Initialize(2, 2, kTexFormatRGB24, 0, 1, -1, 0));
    EXPECT_TRUE(texture->CopyToImage(image, kBlitCopy));
    EXPECT_EQ(image.data[3], 255);  // RGB24 zeros become opaque black
}

TEST_F(Texture2DTest, UploadWithoutPixelsIsReported)
{
    Texture2D* texture = NewTexture();
    LogCapture log;
    // The texture was never initialised, so the upload has to stop at the missing store, before
    // anything reaches the device.
    texture->UploadPixels(false);
    EXPECT_TRUE(log.Contains("No texture data available to upload", kLogTypeError));
    EXPECT_TRUE(device.uploads.empty());
}
}  // namespace

namespace
{
// Stands in for the software decoders: every pixel opaque orange.
bool DecodeOrange(TextureFormat, int32_t width, int32_t height, const uint8_t*, size_t, uint8_t* rgba)
{
    // Ignores the block data and writes width * height * 4 bytes, so rgba must have room for that
    // many. The fixed colour makes a decoded upload easy to tell from raw blocks.
    for (int32_t i = 0; i < width * height; ++i)
        rgba[i * 4] = 255, rgba[i * 4 + 1] = 128, rgba[i * 4 + 2] = 0, rgba[i * 4 + 3] = 255;
    return true;
}

TEST_F(Texture2DTest, CompressedTexturesTheDeviceCannotSampleUploadDecodedAndBlockPaddedCopies)
{
    // Together these two settings keep a 24 x 24 compressed texture from being sampled as it is.
    caps.npotSupport = 1;
    caps.compressedTexturesNeedPowerOfTwo = true;
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(24, 24, kTexFormatETC_RGB4, 0, 1, -1, 0));
    EXPECT_EQ(texture->GetGLWidth(), 32);
    EXPECT_FALSE(texture->CanSampleAtSourceSize());
    uint8_t* blocks = texture->GetSharedData()->GetData();
    // ETC_RGB4 uses 8 bytes for each 4 x 4 block, so 24 x 24 is 6 * 6 blocks, or 288 bytes. The
    // non-zero fill separates real blocks from padding later.
    for (size_t i = 0; i < CalculateImageSize(24, 24, kTexFormatETC_RGB4); ++i)
        blocks[i] = 0x11;
    // The decoder is global, so it is installed only around Apply and then removed, to keep it
    // from reaching other tests.
    SetImageDecompressFunction(&DecodeOrange);
    texture->Apply(false, false);
    SetImageDecompressFunction(nullptr);

    const std::vector<TextureUploadRecord> main = UploadsOf(texture->GetTextureID());
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].format, kTexFormatRGBA32);
    // Decoded to RGBA32 without mipmaps, the main copy can keep its 24 x 24 size; only the copy
    // that stays compressed grows to 32 x 32.
    EXPECT_EQ(main[0].width, 24);
    EXPECT_EQ(PixelAt(main[0].bytes, 24, 23, 23), (std::vector<uint8_t>{255, 128, 0, 255}));

    // The blocks keep their bytes in a 32 x 32 grid: six blocks of each row, then zeros.
    const std::vector<TextureUploadRecord> padded = UploadsOf(texture->GetNonScaledTextureID());
    ASSERT_EQ(padded.size(), 1u);
    EXPECT_EQ(padded[0].format, kTexFormatETC_RGB4);
    EXPECT_EQ(padded[0].width, 32);
    ASSERT_EQ(padded[0].bytes.size(), 8u * 8 * 8);
    // A 32-wide grid has 8 blocks, or 64 bytes, per row. In the first six rows 48 bytes come from
    // the source and 16 stay zero; the last two rows are all zero.
    std::vector<uint8_t> expected(8 * 8 * 8, 0);
    for (int row = 0; row < 6; ++row)
        std::fill(expected.begin() + row * 64, expected.begin() + row * 64 + 48, 0x11);
    EXPECT_EQ(padded[0].bytes, expected);
}
}  // namespace
