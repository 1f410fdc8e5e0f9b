/*
 * Checks how the G-buffer's colour targets are acquired, published, bound and cleared, and which
 * stencil values are written with them. The fixture supplies a camera and an HDR-format camera
 * target, whose depth the G-buffer shares. Targets are acquired first, then bound and cleared, and
 * must be unbound before they are released. In HDR the last target is the camera target itself, so
 * it is neither put in a slot nor released with the temporaries. The stencil tests work on the
 * reference value and on the device state, without drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredGBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/ShaderProperties/PassGlobals.h"

namespace
{
// This is the index whose support flag the first test flips. When it is supported, target 2 takes
// this format, and so does target 3 outside HDR; otherwise they fall back to ARGB32.
constexpr int32_t kPackedFormat = 8;

class DeferredGBufferTest : public testing::Test
{
protected:
    DeferredGBufferTest()
    {
        camera = NewCamera("Camera");
        GetRenderManager().SetCurrentCamera(camera);
        cameraTarget = GetRenderBufferManager().GetTempBuffer(-1, -1, kDepthFormat24, kRTFormatARGBHalf, 0,
                                                              RenderBufferManager::kReadWriteLinear, 1);
    }
    ~DeferredGBufferTest() override
    {
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        GetRenderBufferManager().Cleanup();
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
    }

    // Declared first, so the recording device exists before the constructor body makes the camera
    // and target, and still exists while the destructor body frees them.
    ImageEffectScope scope;
    Camera* camera = nullptr;
    RenderTexture* cameraTarget = nullptr;
};
}  // namespace

TEST_F(DeferredGBufferTest, TheTargetsTakeTheirFormatsAndSlotsAndInHDRTheLastIsTheCameraTarget)
{
    const struct
    {
        bool hdr;
        bool packedSupported;
        int32_t formats[kGBufferTargetCount];
    } kCases[] = {
        {false, true, {kRTFormatARGB32, kRTFormatARGB32, kPackedFormat, kPackedFormat}},
        {false, false, {kRTFormatARGB32, kRTFormatARGB32, kRTFormatARGB32, kRTFormatARGB32}},
        {true, true, {kRTFormatARGB32, kRTFormatARGB32, kPackedFormat, kRTFormatARGBHalf}},
    };
    for (const auto& c : kCases)
    {
        GetGraphicsCaps().supportsRenderTextureFormat[kPackedFormat] = c.packedSupported;
        RenderLoopContext& context = camera->GetRenderLoop();
        // The slots are emptied before each case. Otherwise the HDR case would find the target
        // that an earlier case left in slot 3 and could not show that this slot stays unset.
        for (int i = 0; i < kGBufferTargetCount; ++i)
            context.SetBuiltinTexture(kBuiltinSlotGBuffer0 + i, nullptr);
        RenderTexture* targets[kGBufferTargetCount] = {};
        AcquireGBufferTargets(context, cameraTarget, c.hdr, targets);
        for (int i = 0; i < kGBufferTargetCount; ++i)
        {
            ASSERT_NE(targets[i], nullptr) << i;
            EXPECT_EQ(targets[i]->GetColorFormat(), c.formats[i]) << "RT" << i << " hdr " << c.hdr;
            const bool temporary = !(c.hdr && i == 3);
            EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotGBuffer0 + i), temporary ? targets[i] : nullptr) << i;
            if (!temporary)
                continue;
            EXPECT_STREQ(targets[i]->GetName(), "Deferred GBuffer");
            EXPECT_EQ(targets[i]->GetDepthFormat(), kDepthFormatNone);
            EXPECT_EQ(targets[i]->GetWidth(), cameraTarget->GetWidth());
            EXPECT_TRUE(targets[i]->IsCreated());
        }
        EXPECT_EQ(targets[3] == cameraTarget, c.hdr);
        PassGlobals globals;
        PublishGBufferTargets(globals, targets);
        for (const char* name : {"_CameraGBufferTexture0", "_CameraGBufferTexture1", "_CameraGBufferTexture2",
                                 "_CameraGBufferTexture3"})
            EXPECT_GE(globals.properties.FindTexture(FastPropertyName(name)), 0) << name;
        // In HDR only the first three targets are released, because the fourth is the fixture's
        // camera target, which is still needed.
        for (int i = 0; i < (c.hdr ? 3 : 4); ++i)
            GetRenderBufferManager().ReleaseTempBuffer(targets[i]);
    }
}

// The targets share the camera target's depth. A camera that clears nothing keeps its depth
// and stencil (their contents are loaded), yet the colour targets still start at zero.
TEST_F(DeferredGBufferTest, TheBindingSharesTheCamerasDepthAndClearsItUnlessTheCameraClearsNothing)
{
    const struct
    {
        uint32_t clearFlags;
        const char* clear;
        bool depthLoaded;
    } kCases[] = {
        {kCameraClearSolidColor, "Clear(7,0)", false},
        {kCameraClearNothing, "Clear(1,0)", true},
    };
    for (const auto& c : kCases)
    {
        camera->SetClearFlags(c.clearFlags);
        RenderTexture* targets[kGBufferTargetCount] = {};
        AcquireGBufferTargets(camera->GetRenderLoop(), cameraTarget, false, targets);
        cameraTarget->Create();
        scope.device.ClearCalls();
        BindAndClearGBuffer(*camera, cameraTarget, false, targets);
        // The first number is the mask of what is cleared: 7 covers colour, depth and stencil,
        // while 1 is colour alone.
        EXPECT_EQ(scope.device.CallsStartingWith("Clear("), std::vector<std::string>{c.clear});
        ASSERT_EQ(scope.device.GetActiveRenderTargetCount(), kGBufferTargetCount);
        for (int i = 0; i < kGBufferTargetCount; ++i)
            EXPECT_EQ(scope.device.GetActiveRenderColorSurface(i), targets[i]->GetColorSurface()) << i;
        EXPECT_EQ(scope.device.GetActiveRenderDepthSurface(), cameraTarget->GetDepthSurface());
        // Load action 2: the old contents are not needed.
        EXPECT_EQ(scope.device.BoundTargets().depthLoadAction != 2, c.depthLoaded) << c.clearFlags;
        // The old colour contents can be dropped in both cases, since the colour targets are
        // cleared even when the camera clears nothing.
        EXPECT_EQ(scope.device.BoundTargets().colorLoadAction[0], 2) << c.clearFlags;
        // The targets are unbound before they go back to the buffer manager, so the next case does
        // not start with released targets still active.
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        for (RenderTexture* target : targets)
            GetRenderBufferManager().ReleaseTempBuffer(target);
    }
}

// In HDR three temporaries are cleared and then the camera's own target joins them as RT3.
TEST_F(DeferredGBufferTest, InHDRTheCameraTargetJoinsTheClearedTemporaries)
{
    camera->SetClearFlags(kCameraClearNothing);
    RenderTexture* targets[kGBufferTargetCount] = {};
    AcquireGBufferTargets(camera->GetRenderLoop(), cameraTarget, true, targets);
    scope.device.ClearCalls();
    BindAndClearGBuffer(*camera, cameraTarget, true, targets);
    // The numbers count the targets bound at once. The three temporaries are bound and cleared
    // without the camera target, which joins only afterwards, so the clear cannot wipe the colour
    // it already holds.
    EXPECT_EQ(scope.device.CallsStartingWith("SetRenderTargets("),
              (std::vector<std::string>{"SetRenderTargets(1)", "SetRenderTargets(3)", "SetRenderTargets(4)"}));
    EXPECT_EQ(scope.device.GetActiveRenderColorSurface(3), cameraTarget->GetColorSurface());
    EXPECT_EQ(scope.device.GetActiveRenderDepthSurface(), cameraTarget->GetDepthSurface());
}

TEST(DeferredGBufferStencil, TheReferenceCarriesTheDrawnLightmapShadowAndLayerBits)
{
    // The fourth case adds up as 0x80 + 0x40 + 0x20 + 0x08 = 0xE8. In the last case the layer bits
    // 0x1F are cut to 0x0F, so the result is 0x8F and bit 0x10 stays clear.
    const struct
    {
        bool noLightmapNorProbes;
        bool beyondShadowDistance;
        uint32_t layerBits;
        uint32_t reference;
    } kCases[] = {
        {false, false, 0, 0x80},
        {true, false, 0, 0xC0},
        {false, true, 0, 0xA0},
        {true, true, 1u << 3, 0xE8},
        {false, false, 0x1F, 0x8F},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GBufferStencilReference(c.noLightmapNorProbes, c.beyondShadowDistance, c.layerBits), c.reference)
            << std::hex << c.reference;
    // The scratch bit of the light volumes is never written.
    EXPECT_EQ(kGBufferStencilWriteMask & kGBufferStencilScratch, 0u);
}

TEST_F(DeferredGBufferTest, TheStencilStateAlwaysReplacesThroughTheWriteMask)
{
    // Comparison 8 is "always" and operation 2 is "replace", so a fragment that passes the depth
    // test writes its reference whatever was there. The write mask 0xEF leaves bit 0x10 untouched.
    // Both faces are checked, as they are set separately.
    const DeviceStencilState* state = GetGBufferStencilState(scope.device);
    ASSERT_NE(state, nullptr);
    const StencilStateDescription& d = state->description;
    EXPECT_EQ(d.enabled, 1);
    EXPECT_EQ(d.readMask, 0xFF);
    EXPECT_EQ(d.writeMask, 0xEF);
    EXPECT_EQ(d.frontCompare, 8);
    EXPECT_EQ(d.backCompare, 8);
    EXPECT_EQ(d.frontPass, 2);
    EXPECT_EQ(d.backPass, 2);
    EXPECT_EQ(d.frontFail, 0);
    EXPECT_EQ(d.frontDepthFail, 0);
    EXPECT_EQ(d.backDepthFail, 0);
}
