/*
 * Draws a camera's opaque objects by the light pre-pass route. RenderLightPrePassObjects sorts the
 * objects, runs the base pass for normals and stencil, and builds the light list from the receiver
 * bounds that pass collected. It then prepares a depth texture, has RenderPrePassLights fill the
 * light buffer, and draws the objects again with that buffer. The steps share the device, the pass
 * globals and the output struct, and each needs the results of the one before, so their order is
 * fixed.
 */
#include "Runtime/CameraRendering/RenderLoops/LightPrePassLoop.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderLoops/BasePassDepth.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredGBufferPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLeftoverDepth.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLightList.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLights.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLoopGlobals.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredObjectOrder.h"
#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"
#include "Runtime/CameraRendering/RenderLoops/PrePassFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/PrePassLightBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/ParallelSortRenderItems.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
constexpr int kPrePassEventBeforeLighting = 6;
constexpr int kPrePassEventAfterLighting = 7;
// Bits of the camera's depth texture mode: the first asks for a depth texture, the second for the
// combined depth-normals texture.
constexpr int kPrePassDepthModeDepth = 1 << 0;
constexpr int kPrePassDepthModeDepthNormals = 1 << 1;

// Called twice per render: with the full fade before the base pass, and with z and w set to 1 once
// the lights are done, which is what the final pass finds.
void SetPrePassLightmapFade(GfxDevice& device, const Vector4f& value)
{
    int row = -1;
    IsBuiltinVectorParam("orvex_LightmapFade", &row);
    device.GetBuiltinParamValues().SetVector(row, value);
}

// Sets the same texture under its current and its "last" name, so shaders reading either one see
// this camera's buffer.
void PublishPrePassTexture(PassGlobals& passGlobals, const char* name, const char* lastName, RenderTexture& texture)
{
    const TexturePropertyValues* values = OrvexPropertySheet::ResolveTexture(texture.GetInstanceID());
    passGlobals.properties.SetTexture(FastPropertyName(name), values);
    passGlobals.properties.SetTexture(FastPropertyName(lastName), values);
}

// The depth of the scene for the lights and the later depth passes; the identity the lights
// sample as "_CameraDepthTexture".
TextureID PreparePrePassDepth(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects, RenderTexture* cameraTarget,
                       RenderTexture* normals, const ActiveLights& activeLights, DeferredLoopOutput& output,
                       GfxDevice& device, PassGlobals& passGlobals)
{
    Camera& camera = context.camera;
    // Without a camera render texture the identity stays a default one unless a later step
    // supplies a texture.
    TextureID depthTextureID = cameraTarget != nullptr ? cameraTarget->GetDepthTextureID() : TextureID();
    if (device.GetRenderer() == kGfxRendererOpenGLES20)
    {
        // OpenGL ES 2.0 draws the objects' depth into a texture of its own and returns early,
        // skipping the leftover drawing and the copy below. The objects are already sorted, so the
        // order passed on is simply 0, 1, 2 and so on.
        dynamic_array<int32_t> order(kMemDynamicArray);
        order.resize(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            order[i] = int32_t(i);
        output.depthTexture = RenderBasePassDepth(context, objects, order, passGlobals);
        output.depthTextureIsSeparate = output.depthTexture != nullptr;
        return output.depthTexture != nullptr ? output.depthTexture->GetDepthTextureID() : depthTextureID;
    }
    const bool wantsDepth = (camera.GetDepthTextureMode() & kPrePassDepthModeDepth) != 0;
    // Leftovers have no light pre-pass sub-shader, so their depth is added here when the camera
    // wants a depth texture or the main light casts directional shadows. It has to happen before
    // the copy below, or the copied depth would lack them.
    if (GetGraphicsCaps().hasStencilInDepthTexture && (wantsDepth || MainLightCastsDirectionalShadows(activeLights)))
    {
        RenderSurface* color = normals != nullptr ? normals->GetColorSurface() : device.GetBackBufferColorSurface();
        RenderSurface* depth =
            cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device.GetBackBufferDepthSurface();
        DrawLeftoverDepth(output.leftovers, color, depth, wantsDepth, passGlobals);
    }
    const int32_t depthFormat = cameraTarget != nullptr ? cameraTarget->GetDepthFormat() : kDepthFormat24;
    bool copied = false;
    CopyDeferredDepthTexture(device, context, depthFormat, output.depthTexture, depthTextureID, copied);
    // The flag tells the caller that the output's depth texture is no longer the base pass's
    // normals buffer, which was stored there beforehand.
    if (copied)
        output.depthTextureIsSeparate = true;
    return depthTextureID;
}
}  // namespace

RenderTexture* RenderPrePassLights(RenderLoopContext& context, DeferredLightList& lights, RenderTexture* cameraTarget,
                                   TextureID depthTextureID, RenderTexture* normalsBuffer, const Vector4f& fade,
                                   const LightLayerStencilMap& layerMap, bool leftoversReceiveShadows)
{
    Material* lightMaterial = GetLegacyDeferredMaterial();
    PassGlobals* globals = GetPassGlobals();
    // Returning here also skips both camera events, so their command buffers do not run when there
    // is nothing to light with.
    if (lightMaterial == nullptr || globals == nullptr || !HasGfxDevice())
        return nullptr;
    GfxDevice& device = *GetGfxDevice();
    PassGlobals& passGlobals = *globals;
    Camera& camera = context.camera;
    if (normalsBuffer != nullptr)
    {
        PublishPrePassTexture(passGlobals, "_CameraNormalsTexture", "_LastCameraNormalsTexture", *normalsBuffer);
        // The depth texture is published only alongside a normals buffer and takes its size from
        // that buffer.
        if (GetGraphicsCaps().hasStencilInDepthTexture)
        {
            PublishDeferredDepthTexture(passGlobals, depthTextureID, normalsBuffer->GetGLWidth(),
                                        normalsBuffer->GetGLHeight());
        }
    }
    // The state every light of this call draws with. It points at the caller's context and layer
    // map, so it must not outlive this function. HDR selects pass 1 of the light material,
    // otherwise pass 0.
    DeferredLightPass pass;
    pass.context = &context;
    pass.passGlobals = &passGlobals;
    pass.material = lightMaterial;
    pass.hdr = camera.GetUsingHDR();
    pass.passIndex = pass.hdr ? 1 : 0;
    pass.fade = fade;
    pass.layerMap = &layerMap;
    pass.leftoversReceiveShadows = leftoversReceiveShadows;
    pass.depthSource = cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device.GetBackBufferDepthSurface();
    pass.createsLightBuffer = true;
    {
        DeviceMatrixScope matrices(device);
        // Keeps the returned wireframe setting so that it can be handed back to the device after
        // the last command buffer of the block.
        const bool wireframe = BeginDeferredLightPass(pass);
        ExecuteCommandBuffers(camera.GetCommandBuffers(), kPrePassEventBeforeLighting, passGlobals);
        for (const DeferredLightEntry& entry : lights.entries)
            RenderDeferredLight(pass, entry);
        // The main light is kept outside the entries, so it needs its own call; it draws after all
        // the others.
        if (lights.hasMainLight)
            RenderDeferredLight(pass, lights.mainLight);
        EndDeferredLightPass(pass);
        SetPrePassLightmapFade(device, Vector4f(fade.x, fade.y, 1.0f, 1.0f));
        // No light means no buffer was created on the way, so one is made now, before the
        // after-lighting commands and the final pass need it.
        if (pass.lightTarget == nullptr)
            pass.lightTarget = CreatePrePassLightBuffer(context, pass.hdr, true);
        ExecuteCommandBuffers(camera.GetCommandBuffers(), kPrePassEventAfterLighting, passGlobals);
        device.SetWireframe(wireframe);
    }
    return pass.lightTarget;
}

void RenderLightPrePassObjects(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects,
                               const ActiveLights& activeLights, DeferredLoopOutput& output)
{
    // Cleared before any early return, so a failed call leaves an empty output and not the results
    // of an earlier camera.
    output.depthTexture = nullptr;
    output.depthNormalsTexture = nullptr;
    output.depthTextureIsSeparate = false;
    output.leftovers.clear();
    PassGlobals* globals = GetPassGlobals();
    GfxDevice* device = PeekGfxDevice();
    if (globals == nullptr || device == nullptr)
        return;
    PassGlobals& passGlobals = *globals;
    Camera& camera = context.camera;

    JobWaitHandle sorted;
    const bool distanceBuckets =
        DeferredSortsByDistance(camera.GetOpaqueSortMode(), GetGraphicsCaps().hasHiddenSurfaceRemovalGPU);
    // The sort may run on other threads while the fade, target and layer map are prepared. Nothing
    // between here and the wait may touch the objects, and the base pass must come after the wait.
    ParallelSortRenderItems(objects.data(), objects.size(), PrePassObjectLess{distanceBuckets}, sorted);
    const Vector4f fade = PublishDeferredFadeAndAmbient(camera);
    SetPrePassLightmapFade(*device, fade);
    // Null here stands for the back buffer, and the helpers below choose their surfaces by it.
    // Create comes first so that the target's surfaces exist when they are asked for.
    RenderTexture* cameraTarget = dynamic_cast<RenderTexture*>(camera.GetCurrentTarget());
    if (cameraTarget != nullptr)
        cameraTarget->Create();
    LightLayerStencilMap layerMap;
    BuildLightLayerStencilMap(layerMap, GetLightExcludedLayers());
    // Stays off through the base pass and the lights; it is switched on for the final pass and
    // remains on after return.
    passGlobals.stencilFlag = false;
    WaitForJobWaitHandle(sorted);

    GBufferPassOutcome outcome;
    // Starts empty so that the base pass alone decides the bounds. They are widened before the
    // light list is built, because the list is made against them.
    outcome.receiverBounds = EmptyReceiverBounds();
    RenderTexture* normals = RenderPrePassBase(context, objects, cameraTarget, layerMap, output.leftovers, outcome, passGlobals);
    output.depthTexture = normals;
    WidenReceiverBounds(outcome.receiverBounds);
    DeferredLightList lights;
    BuildDeferredLightList(lights, activeLights, context, outcome.receiverBounds);

    const TextureID depthTextureID =
        PreparePrePassDepth(context, objects, cameraTarget, normals, activeLights, output, *device, passGlobals);
    RenderTexture* lightBuffer = RenderPrePassLights(context, lights, cameraTarget, depthTextureID, normals, fade,
                                                     layerMap, outcome.leftoversReceiveShadows);
    passGlobals.stencilFlag = true;
    RenderPrePassFinal(context, objects, cameraTarget, lightBuffer, camera.GetUsingHDR(), passGlobals);

    if ((camera.GetDepthTextureMode() & kPrePassDepthModeDepthNormals) != 0)
    {
        output.depthNormalsTexture = CombineDepthNormalsTexture(context);
        // Makes the camera's target active again after the combining step, so that later drawing
        // goes to it.
        RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    }
    // Puts back the camera's view and unmirrored winding for whatever is drawn next.
    device->SetViewMatrix(context.worldToCamera);
    device->SetMirroredWorld(false);
    ReleaseDeferredLightList(lights);
}
