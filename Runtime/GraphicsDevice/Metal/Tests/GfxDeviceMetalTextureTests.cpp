#include <gtest/gtest.h>

#include <vector>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Runtime/GraphicsDevice/Metal/TextureFormatsMetal.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The lambda in SetUp captures nothing, so it reaches the current test's device through this
// pointer.
MTLDevice* gDevice = nullptr;

class GfxDeviceMetalTextures : public testing::Test
{
protected:
    // The shell functions must be in place before CreateGfxDeviceMetal, which gets its Metal
    // device through them. Clearing the log last leaves just the messages of the test body, so a
    // test can compare the whole text.
    void SetUp() override
    {
        gDevice = &m_Device;
        MetalShellFunctions functions;
        functions.getMetalDevice = []() { return gDevice; };
        SetMetalShellFunctions(functions);
        m_GfxDevice = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        ASSERT_NE(m_GfxDevice, nullptr);
        m_Log.Clear();
    }
    // Runs even when the assertion in SetUp failed, hence the null check. The destructor is called
    // by hand and the memory returned with ORVEX_FREE under its label; m_Device is a member and so
    // still alive at that point.
    void TearDown() override
    {
        if (m_GfxDevice != nullptr)
        {
            m_GfxDevice->~GfxDeviceMetal();
            ORVEX_FREE(kMemGfxDevice, m_GfxDevice);
        }
        SetMetalShellFunctions(MetalShellFunctions{});
    }
    MTLTexture* TextureOf(int32_t id) { return static_cast<MTLTexture*>(m_GfxDevice->GetNativeTexturePointer(id)); }

    LogCapture m_Log;
    MTLDevice m_Device;
    GfxDeviceMetal* m_GfxDevice = nullptr;
};

// Adds up the bytes of a whole mip chain. Each side halves per level but stops at 1, so 256 x 256
// with 9 levels runs from 256 down to 1.
size_t ChainSize(int32_t width, int32_t height, int32_t format, int32_t levels)
{
    size_t size = 0;
    for (int32_t level = 0; level < levels; ++level)
        size += CalculateImageSize(std::max(1, width >> level), std::max(1, height >> level), format);
    return size;
}
}  // namespace

// Of the nine levels 256 to 1, the 2D texture keeps 256, 128, 64, 32, 16 and 8, and the sides 4, 2
// and 1 are dropped.
TEST_F(GfxDeviceMetalTextures, PVRTCLevelsBelowTheBlockSizeAreNotUploaded)
{
    constexpr int32_t kPVRTC4 = 32;
    std::vector<uint8_t> data(ChainSize(256, 256, kPVRTC4, 9), 0x11);
    m_GfxDevice->UploadTexture2D(1, 2, data.data(), data.size(), 256, 256, kPVRTC4, 9, 0, 0, 0);
    MTLTexture* texture = TextureOf(1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->descriptor.pixelFormat, 162u);
    EXPECT_EQ(texture->descriptor.mipmapLevelCount, 6u);
    ASSERT_EQ(texture->writes.size(), 6u);
    EXPECT_EQ(texture->writes.back().width, 8u);
    // Metal expects 0 bytes per row for PVRTC data, which is not laid out in rows.
    EXPECT_EQ(texture->writes.back().bytesPerRow, 0u);

    std::vector<uint8_t> cube(data.size() * 6, 0x22);
    // The fourth argument is the size of one face with its full chain, dropped levels included, so
    // that the next face is found at the right offset.
    m_GfxDevice->UploadTextureCube(2, cube.data(), cube.size(), data.size(), 256, kPVRTC4, 9, 0, 1);
    MTLTexture* cubeTexture = TextureOf(2);
    ASSERT_NE(cubeTexture, nullptr);
    EXPECT_EQ(cubeTexture->descriptor.textureType, MTLTextureTypeCube);
    EXPECT_EQ(cubeTexture->descriptor.pixelFormat, 163u);
    // The cube stops one level earlier than the 2D texture, at side 16. Five levels on six faces
    // give the 30 writes, the last one on slice 5.
    EXPECT_EQ(cubeTexture->descriptor.mipmapLevelCount, 5u);
    EXPECT_EQ(cubeTexture->writes.size(), 30u);
    EXPECT_EQ(cubeTexture->writes.back().slice, 5u);
}

// The rows are tightly packed: level 0 takes 2 x 2 x 3 = 12 bytes, so level 1 starts at value 13.
// Each pixel gains an alpha of 255, which makes a converted row 2 x 4 = 8 bytes.
TEST_F(GfxDeviceMetalTextures, RGB24IsConvertedToRGBA32Levels)
{
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // 2x2 then 1x1
    m_GfxDevice->UploadTexture2D(3, 2, data.data(), data.size(), 2, 2, 3, 2, 0, 0, 0);
    MTLTexture* texture = TextureOf(3);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->descriptor.pixelFormat, 70u);
    ASSERT_EQ(texture->writes.size(), 2u);
    EXPECT_EQ(texture->writes[0].bytes, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
    EXPECT_EQ(texture->writes[0].bytesPerRow, 8u);
    EXPECT_EQ(texture->writes[1].bytes, (std::vector<uint8_t>{13, 14, 15, 255}));
}

TEST_F(GfxDeviceMetalTextures, ASTCWarnsAndUploadsADefinedRGBA8Image)
{
    constexpr int32_t kASTC4x4 = 48;
    // One 4 x 4 ASTC block takes 16 bytes.
    const std::vector<uint8_t> data(16, 0);
    m_GfxDevice->UploadTexture2D(4, 2, data.data(), data.size(), 4, 4, kASTC4x4, 1, 0, 0, 1);
    EXPECT_EQ(m_Log.ConsoleText(), "WARNING: ASTC texture format is not supported, decompressing texture\n");
    MTLTexture* texture = TextureOf(4);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->descriptor.pixelFormat, 70u);
    ASSERT_EQ(texture->writes.size(), 1u);
    // 4 x 4 pixels of 4 bytes, all 0xFF, match the opaque white that DecompressTextureImage falls
    // back to.
    EXPECT_EQ(texture->writes[0].bytes, std::vector<uint8_t>(64, 0xFF));
}

// Level 0 has four slices and level 1 has two, each written on its own. Writes 0 to 3 therefore
// belong to level 0, and write 5 is the second slice of level 1.
TEST_F(GfxDeviceMetalTextures, VolumeLevelsWriteEverySlice)
{
    std::vector<uint8_t> data(4 * 4 * 4 * 4 + 2 * 2 * 2 * 4, 7);
    m_GfxDevice->UploadTexture3D(5, data.data(), data.size(), 4, 4, 4, 4, 2, 0);
    MTLTexture* texture = TextureOf(5);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->descriptor.textureType, MTLTextureType3D);
    ASSERT_EQ(texture->writes.size(), 6u);
    EXPECT_EQ(texture->writes[3].z, 3u);
    EXPECT_EQ(texture->writes[5].level, 1u);
    EXPECT_EQ(texture->writes[5].z, 1u);
}

TEST_F(GfxDeviceMetalTextures, UploadsStopAtTheEndOfTheirData)
{
    // Level 0 takes 64 of the 67 bytes. Level 1 is 2 x 2 and needs 16, but 3 are left, so the
    // level is skipped whole instead of being read past the end.
    std::vector<uint8_t> data(4 * 4 * 4 + 3, 1);  // level 0 and a few bytes of level 1
    m_GfxDevice->UploadTexture2D(6, 2, data.data(), data.size(), 4, 4, 4, 3, 0, 0, 0);
    MTLTexture* texture = TextureOf(6);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->writes.size(), 1u);
}

TEST_F(GfxDeviceMetalTextures, AReuploadOfAnotherSizeMakesANewTexture)
{
    std::vector<uint8_t> data(8 * 8 * 4, 1);
    m_GfxDevice->UploadTexture2D(7, 2, data.data(), data.size(), 4, 4, 4, 1, 0, 0, 0);
    MTLTexture* first = TextureOf(7);
    // Same size and format, so the existing texture is written again and its pointer stays valid.
    m_GfxDevice->UploadTexture2D(7, 2, data.data(), data.size(), 4, 4, 4, 1, 0, 0, 0);
    EXPECT_EQ(TextureOf(7), first);
    m_GfxDevice->UploadTexture2D(7, 2, data.data(), data.size(), 8, 8, 4, 1, 0, 0, 0);
    ASSERT_NE(TextureOf(7), nullptr);
    // The width tells the textures apart; a pointer comparison could mislead, since a new texture
    // may take the address of a freed one.
    EXPECT_EQ(TextureOf(7)->descriptor.width, 8u);
}

// A failed creation must not leave a record behind, or later lookups would find an ID without a
// texture.
TEST_F(GfxDeviceMetalTextures, ARefusedTextureLeavesTheIDUnregistered)
{
    m_Device.refuseTextures = true;
    std::vector<uint8_t> data(16, 1);
    m_GfxDevice->UploadTexture2D(8, 2, data.data(), data.size(), 2, 2, 4, 1, 0, 0, 0);
    EXPECT_EQ(m_GfxDevice->FindTextureRecord(8), nullptr);
}

TEST_F(GfxDeviceMetalTextures, SubRegionsConvertLikeFullUploads)
{
    std::vector<uint8_t> data(4 * 4 * 3, 9);
    m_GfxDevice->UploadTexture2D(9, 2, data.data(), data.size(), 4, 4, 3, 1, 0, 0, 0);
    // Two RGB24 pixels, uploaded to level 0 at x 1, y 2 as a region 2 wide and 1 high.
    const std::vector<uint8_t> region = {1, 2, 3, 4, 5, 6};
    m_GfxDevice->UploadTextureSubData2D(9, region.data(), region.size(), 0, 1, 2, 2, 1, 3, 0);
    MTLTexture* texture = TextureOf(9);
    ASSERT_EQ(texture->writes.size(), 2u);
    EXPECT_EQ(texture->writes[1].x, 1u);
    EXPECT_EQ(texture->writes[1].y, 2u);
    EXPECT_EQ(texture->writes[1].bytesPerRow, 8u);
    EXPECT_EQ(texture->writes[1].bytes, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    // A region larger than its data is refused.
    m_GfxDevice->UploadTextureSubData2D(9, region.data(), region.size(), 0, 0, 0, 2, 2, 3, 0);
    EXPECT_EQ(texture->writes.size(), 2u);
}

TEST_F(GfxDeviceMetalTextures, SamplersAreSharedByEqualSettingsAndLabelled)
{
    std::vector<uint8_t> data(16, 1);
    for (int32_t id : {10, 11, 12})
        m_GfxDevice->UploadTexture2D(id, 2, data.data(), data.size(), 2, 2, 4, 1, 0, 0, 0);
    GfxTextureParams params;
    params.filterMode = 2;
    params.wrapMode = 1;
    params.anisotropy = 32;
    m_GfxDevice->SetTextureParams(10, 2, params);
    m_GfxDevice->SetTextureParams(11, 2, params);
    // One differing field is enough for a separate sampler.
    params.hasMipMaps = true;
    m_GfxDevice->SetTextureParams(12, 2, params);
    MTLSamplerState* first = m_GfxDevice->GetSamplerState(m_GfxDevice->FindTextureRecord(10)->sampler);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_GfxDevice->GetSamplerState(m_GfxDevice->FindTextureRecord(11)->sampler), first);
    EXPECT_NE(m_GfxDevice->GetSamplerState(m_GfxDevice->FindTextureRecord(12)->sampler), first);
    EXPECT_EQ(first->descriptor.label, "Sampler_flt2_wrap1");
    // The requested 32 is cut to 16, the highest anisotropy Metal accepts.
    EXPECT_EQ(first->descriptor.maxAnisotropy, 16u);
    EXPECT_EQ(first->descriptor.mipFilter, MTLSamplerMipFilterLinear);
    EXPECT_EQ(first->descriptor.sAddressMode, MTLSamplerAddressModeClampToEdge);

    SamplerKeyMetal plain;
    plain.wrapMode = 2;
    MTLSamplerState* clamped = m_GfxDevice->GetSamplerState(plain);
    // Metal's lowest value is 1, so a key that asks for no anisotropy must still give 1.
    EXPECT_EQ(clamped->descriptor.maxAnisotropy, 1u);
    EXPECT_EQ(clamped->descriptor.tAddressMode, MTLSamplerAddressModeClampToEdge);
    EXPECT_EQ(clamped->descriptor.minFilter, MTLSamplerMinMagFilterNearest);
}

TEST_F(GfxDeviceMetalTextures, NativeTexturesRegisterWithoutOwnershipAndDeleteFreesTheRecord)
{
    // The texture lives on the stack, so the device must never free it. It is unregistered before
    // the test returns, which keeps the device from holding a dangling pointer during TearDown.
    MTLTexture outside{MTLTextureDescriptor{}};
    m_GfxDevice->RegisterNativeTexture(20, reinterpret_cast<intptr_t>(&outside), 2);
    EXPECT_EQ(TextureOf(20), &outside);
    m_GfxDevice->SetTextureName(20, "Video");
    EXPECT_EQ(outside.label, "Video");
    m_GfxDevice->UnregisterNativeTexture(20);
    EXPECT_EQ(TextureOf(20), nullptr);
}
