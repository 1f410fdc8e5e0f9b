/*
 * Tests how a render texture is created, accounted and released, and which settings it accepts.
 * Most tests edit the capabilities, make a texture, apply settings and call Create, then look at
 * the surfaces, texture IDs, sizes and log. That order matters: capabilities have to be in place
 * before Create, and setters refuse once the texture exists. The fixture restores capabilities and
 * camera hooks, while the colour space query is removed by the test that installs it.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"
#include "Runtime/TexturesImages/Tests/RenderTargetTestSupport.h"
#include "Runtime/TexturesImages/TextureIdMap.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using RenderTextureCreate = RenderTargetTest;

// One request that Create must refuse, with the size limit it is made under and the exact error
// expected. Each case is built to trip a single rule, so the other capabilities are kept out of
// its way.
struct FailureCase
{
    const char* what;
    // Dimension 2 is a flat texture, 3 a volume and 4 a cube.
    int32_t width, height, dimension, colorFormat;
    int32_t maxSize;
    const char* message;
};

TEST_F(RenderTextureCreate, RefusedRequestsLogTheirReasonAndLeaveTheTextureNotCreated)
{
    // 300 x 200 exceeds 256 and is not a power of two, so it is refused, where 512 x 512 under
    // that limit would be halved instead. The 64 x 32 cube has power-of-two sides, which leaves
    // their mismatch as the only reason. Format 5 is the one marked unsupported in the loop.
    const FailureCase kCases[] = {
        {"non-power-of-two above the maximum", 300, 200, 2, kRTFormatARGB32, 256,
         "RenderTexture.Create failed: requested size is too large."},
        {"maximum of 3", 512, 512, 2, kRTFormatARGB32, 3, "RenderTexture.Create failed: maxRenderTextureSize is too small"},
        {"zero width", 0, 64, 2, kRTFormatARGB32, 4096, "RenderTexture.Create failed: width & height must be larger than 0"},
        {"cube not square", 64, 32, 4, kRTFormatARGB32, 4096,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {"cube of depth", 64, 64, 4, kRTFormatDepth, 4096, "RenderTexture.Create failed: cubemap not supported."},
        {"unsupported format", 64, 64, 2, 5, 4096, "RenderTexture.Create failed: format unsupported."},
        {"non-power-of-two unsupported", 100, 64, 2, kRTFormatARGB32, 4096,
         "RenderTexture.Create failed: non-power-of-two sizes not supported."},
        {"volume unsupported", 64, 64, 3, kRTFormatARGB32, 4096, "RenderTexture.Create failed: volume texture not supported."},
    };
    for (const FailureCase& c : kCases)
    {
        // All the capabilities a case depends on are set again each time, because the changes of
        // the previous case would otherwise carry over.
        Caps().maxRenderTextureSize = c.maxSize;
        Caps().supportsRenderTextureFormat[5] = false;
        // Off only for the 100 x 64 case. The 300 x 200 case needs it on, so that its size is what
        // gets refused.
        Caps().npotRenderTextureSupport = c.width == 100 ? 0 : 2;
        Caps().has3DRenderTextures = c.dimension != 3;
        // Made at a valid size and then changed through the setters, since loading would raise a
        // width of 0 to 1 and the zero-width case would never reach Create.
        RenderTexture* texture = NewRenderTexture(64, 64, c.colorFormat);
        texture->SetWidth(c.width);
        texture->SetHeight(c.height);
        texture->SetDimension(c.dimension);
        LogCapture log;
        device.ClearCalls();
        EXPECT_FALSE(texture->Create()) << c.what;
        EXPECT_FALSE(texture->IsCreated()) << c.what;
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.what;
        // The checks have to come before any surface is made; a refusal halfway would leave one
        // behind.
        EXPECT_TRUE(device.CallsStartingWith("CreateColorSurfacePlatform").empty()) << c.what;
    }
}

TEST_F(RenderTextureCreate, APowerOfTwoAboveTheMaximumIsHalvedUntilTheDeviceTakesIt)
{
    Caps().maxRenderTextureSize = 256;
    RenderTexture* square = NewRenderTexture(512, 512);
    ASSERT_TRUE(square->Create());
    EXPECT_EQ(square->GetWidth(), 256);
    EXPECT_EQ(square->GetHeight(), 256);
    // Both sides are halved together until the larger one fits, which keeps the shape: 1024 x 512,
    // 512 x 256, 256 x 128.
    RenderTexture* texture = NewRenderTexture(1024, 512);
    ASSERT_TRUE(texture->Create());
    EXPECT_EQ(texture->GetWidth(), 256);
    EXPECT_EQ(texture->GetHeight(), 128);
    // The surfaces and the texel size must follow the reduced size, not the requested one.
    EXPECT_EQ(texture->GetColorSurface()->width, 256);
    EXPECT_EQ(texture->GetDepthSurface()->height, 128);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 256.0f);
}

TEST_F(RenderTextureCreate, SamplesHalveUntilBothMasksAllowThem)
{
    struct Case
    {
        int32_t colorMask, depthMask;
        bool multiSample;
        int32_t dimension;
        int32_t samples;
    };
    // Bit n of a mask allows n samples, and -1 allows every count. From the 8 requested, a mask of
    // 1 << 4 refuses 8 and takes 4; a mask of 1 << 1 refuses 8, 4 and 2 and ends at 1.
    const Case kCases[] = {
        {1 << 4, -1, true, 2, 4},          // colour allows only 4
        {-1, (1 << 2) | (1 << 4), true, 2, 4},  // depth allows 2 and 4
        {1 << 1, -1, true, 2, 1},          // only single samples
        {-1, -1, false, 2, 1},             // no multisampled render textures
        {-1, -1, true, 4, 1},              // only two-dimensional textures keep samples
    };
    for (const Case& c : kCases)
    {
        Caps().hasMultiSample = c.multiSample;
        Caps().msaaSampleCountMask[kRTFormatARGB32] = c.colorMask;
        Caps().msaaSampleCountMaskDepth[kDepthFormat24] = c.depthMask;
        RenderTexture* texture = NewRenderTexture(64, 64);
        texture->SetDimension(c.dimension);
        texture->SetAntiAliasing(8);
        ASSERT_TRUE(texture->Create());
        EXPECT_EQ(texture->GetColorSurface()->samples, c.samples) << c.colorMask << " " << c.depthMask;
        // Colour and depth must agree on the count, even when only one of the masks forced it
        // down.
        EXPECT_EQ(texture->GetDepthSurface()->samples, c.samples);
        // With a single sample there is nothing to resolve, so no resolve surface is made.
        EXPECT_EQ(texture->GetResolveSurface() != nullptr, c.samples > 1);
    }
}

TEST_F(RenderTextureCreate, TheTextureLivesInTheResolveSurfaceUnlessTheDeviceResolvesByItself)
{
    for (bool autoResolve : {false, true})
    {
        // Set before Create, which decides from it whether a separate resolve surface is needed.
        Caps().hasMultiSampleAutoResolve = autoResolve;
        RenderTexture* texture = NewRenderTexture(64, 64);
        texture->SetAntiAliasing(4);
        texture->SetMipMap(true);
        ASSERT_TRUE(texture->Create());
        const RenderSurface* color = texture->GetColorSurface();
        const RenderSurface* resolve = texture->GetResolveSurface();
        EXPECT_FALSE(texture->HasMipMap());  // multisampled textures have no mip levels
        if (autoResolve)
        {
            EXPECT_EQ(resolve, nullptr);
            EXPECT_EQ(color->textureID, int32_t(texture->GetTextureID()));
        }
        else
        {
            ASSERT_NE(resolve, nullptr);
            // An ID of 0 means that no texture is attached: the multisampled surface is only drawn
            // to, and sampling goes through the resolve surface.
            EXPECT_EQ(color->textureID, 0);
            EXPECT_EQ(resolve->textureID, int32_t(texture->GetTextureID()));
            EXPECT_EQ(resolve->samples, 1);
            EXPECT_NE(resolve->flags & 0x200u, 0u);
        }
    }
}

TEST_F(RenderTextureCreate, ANativeDepthTextureWithoutDepthBufferGetsASixteenBitOneThatCarriesTheTexture)
{
    Caps().hasNativeDepthTexture = true;
    RenderTexture* texture = NewRenderTexture(64, 64, kRTFormatDepth, kDepthFormatNone);
    LogCapture log;
    ASSERT_TRUE(texture->Create());
    EXPECT_TRUE(log.Contains("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                             "Changing to a 16 bit depth buffer.",
                             kLogTypeWarning));
    // The change is stored in the texture's own settings, so callers see 16 bits and not the none
    // they asked for.
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat16);
    EXPECT_EQ(device.CallsStartingWith("CreateDepthSurfacePlatform").back(), "CreateDepthSurfacePlatform(1)");
    // The roles are swapped here: the depth surface holds the texture's main ID and the colour
    // surface has none.
    EXPECT_EQ(texture->GetDepthSurface()->textureID, int32_t(texture->GetTextureID()));
    EXPECT_EQ(texture->GetColorSurface()->textureID, 0);
    EXPECT_NE(texture->GetColorSurface()->flags & 0x40u, 0u);
    // Natively stored depth costs no colour bytes: 64 x 64 x 2.
    EXPECT_EQ(texture->GetAccountedSize(), 64 * 64 * 2);
}

TEST_F(RenderTextureCreate, AShadowMapComparesDepthsAndASampleableDepthBufferGetsTheSecondID)
{
    Caps().hasNativeShadowMap = true;
    RenderTexture* shadow = NewRenderTexture(64, 64, kRTFormatShadowMap, kDepthFormat24);
    ASSERT_TRUE(shadow->Create());
    EXPECT_NE(shadow->GetDepthSurface()->flags & 0x8u, 0u);
    EXPECT_EQ(shadow->GetShadowSamplingMode(), Texture::kShadowSamplingCompareDepths);

    // Turned on only after the shadow map was created, so it affects just the textures made from
    // here on.
    Caps().hasStencilInDepthTexture = true;
    RenderTexture* texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(texture->Create());
    EXPECT_TRUE(texture->DepthHasTexture());
    EXPECT_EQ(texture->GetDepthSurface()->textureID, int32_t(texture->GetDepthTextureID()));
    // Both IDs must lead back to the same texture, or a lookup by the depth ID would find nothing.
    EXPECT_EQ(TextureIdMap::Find(texture->GetDepthTextureID()), texture);
    EXPECT_EQ(TextureIdMap::Find(texture->GetTextureID()), texture);
    // Depth textures are sampled without anisotropy.
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);

    // This wins over the capability turned on above, which is still set. Create succeeds all the
    // same; the depth surface exists but cannot be sampled.
    Caps().noRenderTextureStencil = true;
    RenderTexture* refused = NewRenderTexture(64, 64);
    ASSERT_TRUE(refused->Create());
    EXPECT_FALSE(refused->DepthHasTexture());
    EXPECT_EQ(refused->GetDepthSurface()->textureID, 0);
}

TEST_F(RenderTextureCreate, MemoryIsAccountedOnTheDeviceUntilRelease)
{
    RenderTexture* plain = NewRenderTexture(256, 256);
    RenderTexture* multi = NewRenderTexture(128, 64, kRTFormatARGBHalf, kDepthFormat16);
    multi->SetAntiAliasing(4);
    ASSERT_TRUE(plain->Create());
    ASSERT_TRUE(multi->Create());
    // ARGB32 with a 4-byte depth buffer: 8 bytes a pixel. Half colour with 16-bit depth:
    // 10 bytes a pixel, four samples each.
    EXPECT_EQ(plain->GetAccountedSize(), 256 * 256 * 8);
    // 8 bytes of colour and 2 of depth for each of four samples: 128 * 64 * 10 * 4 = 327680. The
    // resolve surface is not part of the sum.
    EXPECT_EQ(multi->GetAccountedSize(), 128 * 64 * 10 * 4);
    // The device keeps the total of both textures, 524288 + 327680 = 851968.
    EXPECT_EQ(device.GetRenderTextureBytes(), 256 * 256 * 8 + 128 * 64 * 10 * 4);
    plain->Release();
    multi->Release();
    // Release must take off exactly what Create added; any difference would stay in the device's
    // total.
    EXPECT_EQ(device.GetRenderTextureBytes(), 0);
    EXPECT_EQ(plain->GetAccountedSize(), 0);
}

TEST_F(RenderTextureCreate, PooledTexturesMarkBothSurfacesAndPassThePoolDepthFlag)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    // Both settings go in before Create, which is where the surfaces are marked and the depth flag
    // is passed on.
    texture->SetMarkSurfaces(true);
    texture->SetDepthSurfaceFlag(true);
    ASSERT_TRUE(texture->Create());
    const std::string mark = "," + std::to_string(2) + "," + std::to_string(~3u);
    // Colour is marked before depth, and the comparison depends on that order.
    EXPECT_EQ(device.surfaceMarks, (std::vector<std::string>{"color" + mark, "depth" + mark}));
    EXPECT_NE(texture->GetDepthSurface()->flags & 0x20u, 0u);
}

TEST_F(RenderTextureCreate, ReleasingTellsTheCamerasOfEverySurfaceBeforeDestroyingIt)
{
    // Static so that the hook, a lambda without captures, can reach it. It therefore outlives the
    // test and is emptied before use.
    static std::vector<std::pair<RenderTexture*, RenderSurface*>> released;
    released.clear();
    RenderTextureCameraHooks hooks;
    hooks.onRenderTextureReleased = [](RenderTexture* texture, RenderSurface* surface) {
        released.push_back({texture, surface});
    };
    SetRenderTextureCameraHooks(hooks);
    RenderTexture* texture = NewRenderTexture(64, 64);
    texture->SetAntiAliasing(2);
    ASSERT_TRUE(texture->Create());
    // Collected before Release, while the texture still has its surfaces. The order, colour,
    // resolve, depth, is part of what is checked.
    const std::vector<std::pair<RenderTexture*, RenderSurface*>> expected = {
        {texture, texture->GetColorSurface()}, {texture, texture->GetResolveSurface()}, {texture, texture->GetDepthSurface()}};
    texture->Release();
    EXPECT_EQ(released, expected);
    EXPECT_EQ(device.CallsStartingWith("DestroyRenderSurfacePlatform").size(), 3u);
}

using RenderTextureSettings = RenderTargetTest;

TEST_F(RenderTextureSettings, SettersRefuseOnceCreatedAfterTheirOwnValidation)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(texture->Create());
    LogCapture log;
    // 3 is no valid count, so the value check answers first and the complaint about an existing
    // texture must not appear. The valid 4 below gets past it and is refused for being too late.
    texture->SetAntiAliasing(3);
    EXPECT_TRUE(log.Contains("Invalid antiAliasing value (must be 1, 2, 4 or 8)", kLogTypeError));
    EXPECT_FALSE(log.ContainsSubstring("already created"));
    texture->SetAntiAliasing(4);
    EXPECT_TRUE(log.Contains("Setting anti-aliasing of already created render texture is not supported!", kLogTypeError));
    texture->SetWidth(32);
    EXPECT_TRUE(log.Contains("Setting width of already created render texture is not supported!", kLogTypeError));
    texture->SetDepthFormat(3);
    EXPECT_TRUE(log.Contains("Invalid DepthBufferFormat!", kLogTypeError));
    texture->SetColorFormat(22);
    EXPECT_TRUE(log.Contains("Invalid RenderTextureFormat!", kLogTypeError));
    // None of the refused calls may leave a trace in the settings.
    EXPECT_EQ(texture->GetAntiAliasing(), 1);
    EXPECT_EQ(texture->GetWidth(), 64);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
}

TEST_F(RenderTextureSettings, FormatsMipsAndSRGBFollowTheirRules)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    // The default is replaced by the device's actual format when it is set, so the getter does not
    // return the placeholder.
    texture->SetColorFormat(kRTFormatDefault);
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultRenderTextureFormat());
    // Raised first, so that the 0 below can only come from switching to a depth format.
    texture->SetAnisoLevel(4);
    texture->SetColorFormat(kRTFormatDepth);
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);

    texture->SetColorFormat(kRTFormatARGB32);
    texture->SetMipMap(true);
    LogCapture log;
    // Refused because the texture was made with a 24-bit depth buffer; mip generation stays on.
    texture->SetGenerateMips(false);
    EXPECT_TRUE(log.Contains("Mipmapped RenderTextures with manual mip generation can't have depth buffer",
                             kLogTypeWarning));
    EXPECT_TRUE(texture->GetGenerateMips());
    EXPECT_EQ(texture->GetMipCount(), 7);

    Caps().hasRenderTextureMipMaps = false;
    // Mip maps are already on from above, so without the capability the setter has to switch them
    // off, not just ignore the call.
    texture->SetMipMap(true);
    EXPECT_FALSE(texture->GetMipMap());

    for (int colorSpace : {0, 1})
    {
        static int current;
        current = colorSpace;
        SetActiveColorSpaceQuery([](int& space) {
            space = current;
            return true;
        });
        texture->SetColorFormat(kRTFormatARGB32);
        texture->SetSRGB(true);
        // The request for sRGB is kept only when the query answers colour space 1; with 0 it is
        // dropped.
        EXPECT_EQ(texture->GetSRGB(), colorSpace == 1);
        // The device's high-dynamic-range default is never sRGB.
        texture->SetColorFormat(device.GetDefaultHDRRenderTextureFormat());
        texture->SetSRGB(true);
        EXPECT_FALSE(texture->GetSRGB());
    }
    // The query would stay installed for later tests if it were not removed here.
    SetActiveColorSpaceQuery(nullptr);
}

TEST_F(RenderTextureSettings, LoadingClampsTheSizeAndClampsWrappingOfNonPowerOfTwoTextures)
{
    struct Case
    {
        int32_t width, height, colorFormat;
        int32_t wrapBefore;
        int32_t expectedWidth, expectedWrap;
    };
    // Wrap mode starts at 0 in each case, so a 1 afterwards was set by loading. A width of 0 or -5
    // becomes 1, which is a power of two, so 1 x 64 keeps its mode while 1 x 60 is clamped.
    const Case kCases[] = {
        {0, 64, kRTFormatARGB32, 0, 1, 0},   // 1 x 64 are powers of two
        {0, 60, kRTFormatARGB32, 0, 1, 1},
        {-5, 64, kRTFormatARGB32, 0, 1, 0},
        {64, 64, kRTFormatDepth, 0, 64, 1},  // depth always clamps
    };
    for (const Case& c : kCases)
    {
        // Built by hand because NewRenderTexture already loads the texture, and here the unusual
        // values must be in place before loading.
        auto* texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Track(texture);
        texture->SetWidth(c.width);
        texture->SetHeight(c.height);
        texture->SetColorFormat(c.colorFormat);
        texture->SetWrapMode(c.wrapBefore);
        // The corrections happen in this call; everything before it only stores the raw values.
        texture->AfterLoad(kAfterLoadFromFile);
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(texture->GetSettings().m_WrapMode, c.expectedWrap) << c.width << "x" << c.height;
    }
}
}  // namespace
