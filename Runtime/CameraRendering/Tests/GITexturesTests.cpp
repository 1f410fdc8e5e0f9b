/*
 * Tests the factory functions for GI textures: for each listed kind, the lightmap format, stored
 * colour space, filter, name and hide flags, and that the pixels start as zero and reach the
 * device. The fixture makes a recording device current before any texture is created, since the
 * upload checks read its call list. Created objects are collected and destroyed while that device
 * is still current.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/Lighting/GI/GITextures.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// For a cubemap the image index selects the face. An image that cannot be had counts as a failure,
// so missing data does not pass as zero data.
bool AllZero(Texture2D& texture, int32_t image)
{
    ImageReference reference;
    if (!texture.GetImageReference(image, 0, reference) || reference.data == nullptr)
        return false;
    // Rows are walked by rowBytes and not by width, so every byte of a row is checked whatever the
    // pixel format.
    for (int32_t y = 0; y < reference.height; ++y)
        for (int32_t x = 0; x < reference.rowBytes; ++x)
            if (reference.data[size_t(y) * size_t(reference.rowBytes) + size_t(x)] != 0)
                return false;
    return true;
}

class GITexturesTest : public testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObjectImmediate(object, true);
        SetGfxDevice(nullptr);
    }
    RecordingGfxDevice m_Device;
    std::vector<Object*> m_Objects;
};
}  // namespace

// RGBM kinds (2, 3) are linear with lightmap format 2; kinds 0, 1, 2 and 7 use point filtering;
// every texture starts as zero bytes and is uploaded.
TEST_F(GITexturesTest, TexturesTakeTheirKindsFormatColourSpaceAndFilter)
{
    struct Case
    {
        int32_t kind;
        int32_t lightmapFormat;
        int32_t colorSpace;
        bool point;
    };
    // Kinds 2 and 3 share format and colour space and differ only in the filter, so the three
    // properties are listed separately for each kind.
    const Case cases[] = {{0, 0, 1, true}, {1, 0, 1, true}, {2, 2, 0, true}, {3, 2, 0, false},
                          {4, 0, 1, false}, {7, 0, 1, true}};
    for (const Case& c : cases)
    {
        // The device keeps recording from case to case. Without clearing, the upload of an earlier
        // texture would satisfy the check for this one.
        m_Device.ClearCalls();
        Texture2D* texture = CreateGITexture2D(8, 4, c.kind, "Orvex GI SystemTex");
        ASSERT_NE(texture, nullptr);
        // Recorded before the checks that follow, so teardown destroys the texture whatever they
        // find.
        m_Objects.push_back(texture);
        EXPECT_EQ(texture->GetLightmapFormat(), c.lightmapFormat) << c.kind;
        EXPECT_EQ(texture->GetStoredColorSpace(), c.colorSpace) << c.kind;
        EXPECT_EQ(texture->GetSettings().m_FilterMode == GLTextureSettings::kFilterPoint, c.point) << c.kind;
        EXPECT_EQ(texture->GetSourceWidth(), 8);
        EXPECT_EQ(texture->GetHideFlags(), 61u);
        EXPECT_STREQ(texture->GetName(), "Orvex GI SystemTex");
        EXPECT_TRUE(AllZero(*texture, 0)) << c.kind;
        EXPECT_FALSE(m_Device.CallsStartingWith("UploadTexture2D").empty()) << c.kind;
    }
}

TEST_F(GITexturesTest, TheCubemapIsNamedTrilinearAndLinear)
{
    Cubemap* cubemap = CreateGICubemap(16, true);
    ASSERT_NE(cubemap, nullptr);
    m_Objects.push_back(cubemap);
    EXPECT_STREQ(cubemap->GetName(), "Orvex GI cubemap");
    EXPECT_EQ(cubemap->GetSettings().m_FilterMode, GLTextureSettings::kFilterTrilinear);
    EXPECT_EQ(cubemap->GetLightmapFormat(), 2);
    EXPECT_EQ(cubemap->GetStoredColorSpace(), 0);
    // Each of the six faces is its own image and has to be zeroed separately.
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_TRUE(AllZero(*cubemap, face)) << face;
    EXPECT_FALSE(m_Device.CallsStartingWith("UploadTextureCube").empty());
}
