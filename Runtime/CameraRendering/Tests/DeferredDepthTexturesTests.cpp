/*
 * Tests how deferred rendering provides its depth texture and its combined depth-normals texture.
 * The device used here claims whatever renderer code a test gives it and only notes depth
 * resolves, so the choice between copying and not copying can be checked without that graphics
 * API. Both calls work on the render loop context of the fixture's camera and leave their result
 * in one of its built-in texture slots, which the tests read back.
 */
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A device that reports any renderer code and counts depth resolves.
class DepthCopyDevice : public QuadRecordingDevice
{
public:
    // Lets one device object stand for each renderer in turn.
    void SetRendererCode(int32_t renderer) { m_Renderer = renderer; }
    // Notes the target and the call without copying anything, so tests can check the request but
    // not the texture's content.
    void ResolveDepthIntoTexture(RenderSurface* color, RenderSurface* depth) override
    {
        (void)color;
        resolvedDepth = depth;
        ++resolves;
    }
    RenderSurface* resolvedDepth = nullptr;
    int resolves = 0;
};

class DeferredDepthTexturesTest : public testing::Test
{
protected:
    // The scope and the device are members, so both exist before this body creates the camera.
    DeferredDepthTexturesTest()
    {
        camera = NewCamera("Camera");
        GetRenderManager().SetCurrentCamera(camera);
    }
    ~DeferredDepthTexturesTest() override
    {
        // The combine material exists only if a test got as far as drawing with it, hence the
        // check for null.
        if (Material* combine = GetCombineDepthNormalsMaterialIfMade())
            DestroyObjectImmediate(combine, true);
        GetRenderBufferManager().Cleanup();
        // The render manager lets go of the camera before DestroyTestObjects destroys it.
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
    }

    // Declared before the device, so it is built first and destroyed last, and outlives the device
    // that stands in front of it.
    ImageEffectScope scope;
    // Replaces the scope's device as the current one for the fixture's life.
    DepthCopyDevice device;
    Camera* camera = nullptr;
};
}  // namespace

// The GL devices copy the depth buffer into "Deferred Depth" and sample the copy; Metal samples
// the camera target's own depth, so nothing is made and the outputs stay as they came in.
TEST_F(DeferredDepthTexturesTest, OnlyTheGLDevicesCopyTheDepthBuffer)
{
    const struct
    {
        int32_t renderer;
        bool copies;
    } kCases[] = {{kGfxRendererOpenGLES3x, true}, {kGfxRendererOpenGLCore, true}, {kGfxRendererMetal, false}};
    for (const auto& c : kCases)
    {
        device.SetRendererCode(c.renderer);
        // Reset for each case, so the check below sees the resolves of one call.
        device.resolves = 0;
        RenderLoopContext& context = camera->GetRenderLoop();
        // An earlier case leaves its texture in this slot, and the Metal case expects to find it
        // empty.
        context.SetBuiltinTexture(kBuiltinSlotDeferredDepth, nullptr);
        RenderTexture* depthTarget = nullptr;
        // An arbitrary start value: if the call makes no copy, it must still be 77 afterwards.
        TextureID depthTextureID = 77;
        bool depthCopied = false;
        CopyDeferredDepthTexture(device, context, kDepthFormat24, depthTarget, depthTextureID, depthCopied);
        EXPECT_EQ(depthCopied, c.copies) << c.renderer;
        EXPECT_EQ(device.resolves, c.copies ? 1 : 0) << c.renderer;
        if (!c.copies)
        {
            EXPECT_EQ(depthTarget, nullptr);
            EXPECT_EQ(depthTextureID, 77);
            EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotDeferredDepth), nullptr);
            continue;
        }
        ASSERT_NE(depthTarget, nullptr);
        EXPECT_STREQ(depthTarget->GetName(), "Deferred Depth");
        EXPECT_EQ(depthTarget->GetColorFormat(), kRTFormatDepth);
        EXPECT_EQ(depthTarget->GetDepthFormat(), kDepthFormat24);
        // Point filtering returns stored depths as they are, where blending neighbors would give
        // depths that belong to no surface.
        EXPECT_EQ(depthTarget->GetSettings().m_FilterMode, GLTextureSettings::kFilterPoint);
        // A depth-format texture is sampled through its own identity.
        EXPECT_EQ(depthTextureID, depthTarget->GetTextureID());
        EXPECT_EQ(device.resolvedDepth, depthTarget->GetDepthSurface());
        EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotDeferredDepth), depthTarget);
        // The copy is a temporary buffer that the caller hands back, here after the last check
        // that reads it.
        GetRenderBufferManager().ReleaseTempBuffer(depthTarget);
    }
}

TEST_F(DeferredDepthTexturesTest, DepthNormalsAreCombinedOnlyWithTheirShader)
{
    RenderLoopContext& context = camera->GetRenderLoop();
    {
        LogCapture log;
        // A missing shader is an accepted state: the result is null, with no quad and no log
        // message.
        EXPECT_EQ(CombineDepthNormalsTexture(context), nullptr);
        EXPECT_TRUE(device.quads.empty());
        EXPECT_EQ(log.Count(), 0u);
    }
    scope.InstallHiddenShader("Hidden/Internal-CombineDepthNormals", 1);
    RenderTexture* combined = CombineDepthNormalsTexture(context);
    ASSERT_NE(combined, nullptr);
    EXPECT_STREQ(combined->GetName(), "Camera DepthNormals");
    EXPECT_EQ(combined->GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(combined->GetDepthFormat(), kDepthFormatNone);
    // The two sources are merged by a single quad, and the earlier call without the shader added
    // none.
    EXPECT_EQ(device.quads.size(), 1u);
    EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotDepthNormals), combined);
    const ShaderPropertySheet& globals = GetPassGlobals()->properties;
    // FindTexture gives an index, so a result of 0 or more means the property was set.
    EXPECT_GE(globals.FindTexture(FastPropertyName("_CameraDepthNormalsTexture")), 0);
    EXPECT_GE(globals.FindTexture(FastPropertyName("_LastCameraDepthNormalsTexture")), 0);
    // Unbinds the active target before the fixture's destructor cleans up the temporary buffers.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
}
