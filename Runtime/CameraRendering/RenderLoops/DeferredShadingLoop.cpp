/*
 * Takes the camera's opaque objects through the deferred path: a job sorts them, the G-buffer pass
 * writes them into the shared targets, and the lights are then added from those targets. One
 * DeferredShadingFrame per call carries the targets, receiver bounds, light list and fade from
 * step to step, so the steps depend on running in the written order. With HDR the light goes
 * straight into the camera's target, otherwise it collects in target 3 and a final pass resolves
 * it. Objects the G-buffer pass could not take return to the caller as leftovers, and their depth
 * may still be drawn here so that later passes can read it.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredShadingLoop.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredGBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredGBufferPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLeftoverDepth.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLightList.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLights.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLoopGlobals.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredObjectOrder.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredReflections.h"
#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
constexpr int kShadingEventBeforeResolve = 8;
constexpr int kShadingEventAfterResolve = 9;
constexpr int kDepthTextureModeDepthBit = 1 << 0;
constexpr int kDepthTextureModeDepthNormalsBit = 1 << 1;
constexpr int kLightBufferTarget = 3;
constexpr int kNormalsTarget = 2;

int DeferredLoopVectorRow(const char* name)
{
    // Starts at -1, so a name the lookup does not write a row for is told apart from row 0.
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

// The row is looked up by name on the first call and kept in a static, so later calls just write
// the value.
void SetShadingLightmapFade(GfxDevice& device, const Vector4f& value)
{
    static const int row = DeferredLoopVectorRow("orvex_LightmapFade");
    device.GetBuiltinParamValues().SetVector(row, value);
}

// The camera target's size, or the viewport's for the back buffer.
void ShadingCameraTargetSize(const Camera& camera, RenderTexture* cameraTarget, int32_t& width, int32_t& height)
{
    const Rectf viewport = camera.GetScreenViewportRect();
    // The casts drop the viewport's fraction: a back-buffer viewport 1279.5 wide gives 1279.
    width = cameraTarget != nullptr ? cameraTarget->GetGLWidth() : int32_t(viewport.width);
    height = cameraTarget != nullptr ? cameraTarget->GetGLHeight() : int32_t(viewport.height);
}

// Binds one colour surface with its depth. A null camera target stands for the back buffer, whose
// surfaces then come from the device.
void BindShadingCameraTarget(RenderTexture* cameraTarget, GfxDevice& device)
{
    RenderSurface* color = cameraTarget != nullptr ? cameraTarget->GetColorSurface() : device.GetBackBufferColorSurface();
    RenderSurface* depth = cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device.GetBackBufferDepthSurface();
    RenderTexture::SetRenderTargets(1, &color, depth, &cameraTarget, 0, -1, 0);
}

// The G-buffer's targets, depth and lights, as one loop call keeps them.
struct DeferredShadingFrame
{
    // Null when the camera draws to the back buffer; the helpers that need its surfaces or size
    // test for that.
    RenderTexture* cameraTarget = nullptr;
    // Filled by RenderGBufferPass. Entry 0 doubles as the output's depth texture, entry 2 is read
    // as normals and entry 3 receives the light in low dynamic range.
    RenderTexture* targets[kGBufferTargetCount] = {};
    LightLayerStencilMap layerMap;
    GBufferPassOutcome outcome;
    DeferredLightList lights;
    // The fade from PublishDeferredFadeAndAmbient. It is kept because the shader value is
    // overridden during the G-buffer pass and has to be put back before lighting.
    Vector4f fade;
    bool hdr = false;
};

// Makes the depth that later passes sample. Leftover objects are missing from the G-buffer's
// depth, so they are drawn in first, then the depth is copied where needed, and last the texture
// is published to the shaders. Publishing earlier would come before the copy step has run.
void DrawDepthForLaterPasses(RenderLoopContext& context, DeferredShadingFrame& frame, const ActiveLights& activeLights,
                             DeferredLoopOutput& output, GfxDevice& device, PassGlobals& passGlobals)
{
    Camera& camera = context.camera;
    const bool depthFromBuffer = GetGraphicsCaps().hasStencilInDepthTexture;
    RenderTexture* cameraTarget = frame.cameraTarget;
    TextureID depthTextureID = cameraTarget != nullptr ? cameraTarget->GetDepthTextureID() : TextureID();
    const int32_t depthFormat = cameraTarget != nullptr ? cameraTarget->GetDepthFormat() : kDepthFormat24;
    RenderSurface* depthSurface =
        cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device.GetBackBufferDepthSurface();
    const bool wantsDepth = (camera.GetDepthTextureMode() & kDepthTextureModeDepthBit) != 0;
    // The leftovers' depth is drawn when the camera asks for a depth texture or when the main
    // light casts directional shadows, and in both cases only if the depth buffer can be read as a
    // texture.
    if (depthFromBuffer && (wantsDepth || MainLightCastsDirectionalShadows(activeLights)))
    {
        RenderSurface* color = frame.targets[0] != nullptr ? frame.targets[0]->GetColorSurface()
                                                           : device.GetBackBufferColorSurface();
        DrawLeftoverDepth(output.leftovers, color, depthSurface, wantsDepth, passGlobals);
        // The leftover draw was handed G-buffer target 0 as its colour surface, so in HDR the
        // camera's own colour and depth are bound again for the steps that follow.
        if (frame.hdr)
            BindShadingCameraTarget(cameraTarget, device);
    }
    bool depthCopied = false;
    CopyDeferredDepthTexture(device, context, depthFormat, output.depthTexture, depthTextureID, depthCopied);
    output.depthTextureIsSeparate = depthCopied;
    if (depthFromBuffer)
    {
        int32_t width = 0;
        int32_t height = 0;
        ShadingCameraTargetSize(camera, cameraTarget, width, height);
        PublishDeferredDepthTexture(passGlobals, depthTextureID, width, height);
    }
}

// Gathers what RenderDeferredLights needs into one record. Material pass 0 does the lighting, and
// the normals target is passed separately.
void LightTheGBuffer(RenderLoopContext& context, DeferredShadingFrame& frame, Material& deferredShading,
                     PassGlobals& passGlobals)
{
    DeferredLightPass pass;
    pass.context = &context;
    pass.passGlobals = &passGlobals;
    pass.material = &deferredShading;
    pass.passIndex = 0;
    pass.setsBlendFactors = true;
    pass.hdr = frame.hdr;
    pass.fade = frame.fade;
    pass.layerMap = &frame.layerMap;
    pass.leftoversReceiveShadows = frame.outcome.leftoversReceiveShadows;
    // HDR adds the lights directly into the camera's target; low dynamic range adds them into
    // target 3, which RenderDeferredFinalPass resolves afterwards.
    pass.lightTarget = frame.hdr ? frame.cameraTarget : frame.targets[kLightBufferTarget];
    pass.depthSource = frame.cameraTarget != nullptr ? frame.cameraTarget->GetDepthSurface()
                                                     : GetGfxDevice()->GetBackBufferDepthSurface();
    RenderDeferredLights(pass, frame.lights, frame.targets[kNormalsTarget]);
}

// Ends the frame in one of two ways: low dynamic range needs a full-screen resolve from target 3,
// while HDR just runs the camera's command buffers for the two events around the resolve, so
// buffers attached there still execute.
void FinishDeferredShadingFrame(RenderLoopContext& context, DeferredShadingFrame& frame, Material& deferredShading,
                 PassGlobals& passGlobals)
{
    Camera& camera = context.camera;
    if (frame.hdr)
    {
        // RT3 already is the camera's target: nothing to resolve.
        ExecuteCommandBuffers(camera.GetCommandBuffers(), kShadingEventBeforeResolve, passGlobals);
        ExecuteCommandBuffers(camera.GetCommandBuffers(), kShadingEventAfterResolve, passGlobals);
    }
    else
    {
        RenderDeferredFinalPass(context, deferredShading, frame.cameraTarget, frame.targets[kLightBufferTarget],
                                passGlobals);
    }
}
}  // namespace

void RenderDeferredObjects(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects,
                           const ActiveLights& activeLights, DeferredLoopOutput& output)
{
    // The outputs are cleared before the early return below, so a caller that reuses the record
    // does not see textures or leftovers of a previous call.
    output.depthTexture = nullptr;
    output.depthNormalsTexture = nullptr;
    output.depthTextureIsSeparate = false;
    output.leftovers.clear();
    Material* deferredShading = GetDeferredShadingMaterial();
    PassGlobals* globals = GetPassGlobals();
    GfxDevice* device = PeekGfxDevice();
    if (deferredShading == nullptr || globals == nullptr || device == nullptr)
        return;
    PassGlobals& passGlobals = *globals;
    Camera& camera = context.camera;

    // Sorting starts first so that the set-up below can overlap with it. Until the wait on this
    // handle returns, nothing here may read or change `objects`.
    JobWaitHandle sorted;
    SortDeferredObjects(objects.data(), objects.size(),
                        DeferredSortsByDistance(camera.GetOpaqueSortMode(), GetGraphicsCaps().hasHiddenSurfaceRemovalGPU),
                        sorted);
    DeferredShadingFrame frame;
    frame.fade = PublishDeferredFadeAndAmbient(camera);
    frame.cameraTarget = dynamic_cast<RenderTexture*>(camera.GetCurrentTarget());
    if (frame.cameraTarget != nullptr)
        frame.cameraTarget->Create();
    BuildLightLayerStencilMap(frame.layerMap, GetLightExcludedLayers());

    // Held false while the G-buffer, reflections and lights are drawn, and set to true again
    // before the frame is finished.
    passGlobals.stencilFlag = false;
    frame.hdr = camera.GetUsingHDR();
    // While the G-buffer is written, z and w of the fade are forced to 1: a fade of (a, b, c, d)
    // is sent as (a, b, 1, 1). The real vector returns just before the lights are drawn.
    SetShadingLightmapFade(*device, Vector4f(frame.fade.x, frame.fade.y, 1.0f, 1.0f));
    WaitForJobWaitHandle(sorted);

    // The bounds start empty, the G-buffer pass gets them through `outcome`, and they are widened
    // before the light list is built from them. Building the list earlier would use bounds without
    // receivers.
    frame.outcome.receiverBounds = EmptyReceiverBounds();
    RenderGBufferPass(context, objects, frame.cameraTarget, frame.layerMap, output.leftovers, frame.outcome,
                      frame.targets, frame.hdr, passGlobals);
    output.depthTexture = frame.targets[0];
    WidenReceiverBounds(frame.outcome.receiverBounds);
    BuildDeferredLightList(frame.lights, activeLights, context, frame.outcome.receiverBounds);

    DrawDepthForLaterPasses(context, frame, activeLights, output, *device, passGlobals);
    PublishGBufferTargets(passGlobals, frame.targets);
    if (Material* reflections = GetDeferredReflectionsMaterial())
    {
        // May still be null after the next call when no target could be made; it is handed on to
        // the combine step as it is.
        RenderTexture* reflectionTarget = nullptr;
        RenderDeferredReflections(context, *reflections, frame.cameraTarget, passGlobals, reflectionTarget);
        CombineDeferredReflections(context, *reflections, reflectionTarget, frame.targets[kLightBufferTarget], passGlobals);
    }
    SetShadingLightmapFade(*device, frame.fade);
    LightTheGBuffer(context, frame, *deferredShading, passGlobals);
    passGlobals.stencilFlag = true;
    FinishDeferredShadingFrame(context, frame, *deferredShading, passGlobals);

    // Left for the end, and made only when the camera's mode has the depth-normals bit; otherwise
    // the output stays null.
    if ((camera.GetDepthTextureMode() & kDepthTextureModeDepthNormalsBit) != 0)
        output.depthNormalsTexture = CombineDepthNormalsTexture(context);
    // The passes above changed the bound target, view matrix and mirror state, so the camera's own
    // are put back for whatever draws next.
    RenderTexture::SetActive(frame.cameraTarget, 0, -1, 0);
    device->SetViewMatrix(context.worldToCamera);
    device->SetMirroredWorld(false);
    SetMirrorSign(*device, false);
    // The list can go now because RenderDeferredLights, its last reader, has finished.
    ReleaseDeferredLightList(frame.lights);
}
