/*
 * Turns cull results into two object lists and draws them in a fixed order: opaque objects,
 * leftovers of the deferred paths, sky, opaque-stage effects, transparent objects. RunRenderLoop
 * prepares the context first, because building the lists reads its matrix, camera position and
 * sort mode. List entries point into the cull results' visible nodes and index the context's node
 * queue, so neither may change until the dispatch is done. The deferred paths return depth
 * textures and leftovers in a DeferredLoopOutput, and objects drawn afterwards are added to those
 * textures.
 */
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/ImageFilters.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredShadingLoop.h"
#include "Runtime/CameraRendering/RenderLoops/DepthPass.h"
#include "Runtime/CameraRendering/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/LightPrePassLoop.h"
#include "Runtime/CameraRendering/RenderLoops/ReplacementPass.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"

namespace
{
constexpr int kLinearColorSpace = 1;
constexpr int kCameraEventBeforeImageEffectsOpaque = 12;
constexpr int kCameraEventAfterImageEffectsOpaque = 13;
constexpr int kCameraEventBeforeImageEffects = 18;
constexpr int kCameraEventAfterImageEffects = 19;
constexpr int kDepthTextureModeDepth = 1 << 0;
constexpr int kDepthTextureModeDepthNormals = 1 << 1;

// The depth surface of what the camera draws into right now (the back buffer's when null).
RenderSurface* CurrentTargetDepthSurface(Camera& camera)
{
    // A null target or one that is no RenderTexture fails the cast, and the camera's own target
    // depth is used.
    if (auto* texture = dynamic_cast<RenderTexture*>(camera.GetCurrentTarget()))
        return texture->GetDepthSurface();
    return camera.GetTargetDepthSurface();
}

// The texture's colour surface with the camera's depth, so the scene's depth test applies.
void ActivateWithTargetDepth(RenderTexture& texture, RenderSurface* depth)
{
    RenderSurface* color = texture.GetColorSurface();
    RenderTexture* textures[1] = {&texture};
    RenderTexture::SetRenderTargets(1, &color, depth, textures, 0, -1, 0);
}
// A renderer that only casts shadows is drawn by the shadow passes alone.
constexpr uint8_t kCastShadowsOnly = 3;
// Bit 2 of a transform type: an odd number of negative scales.
constexpr int32_t kTransformOddNegativeScale = 1 << 2;

// One visible node becomes one list entry per material slot, and the slots share a single
// node-queue record, sort distance and mirror bit. Slots without a usable material or replacement
// sub-shader are dropped.
void AppendObjects(RenderLoopContext& context, const VisibleNode& node, int32_t visibleIndex, Shader* replacement,
                   int32_t replacementTag)
{
    BaseRenderer& renderer = *node.renderer;
    const Vector3f center = node.transformInfo.worldAABB.m_Center;
    const float viewZ = context.worldToCamera.MultiplyPoint3(center).z;
    // In distance mode, farther means smaller: a centre 5 units away gives -25 and one 10 units
    // away gives -100, the same order as without squaring. The bias is then subtracted in squared
    // units, so a bias of 2 turns -25 into -27, as if slightly farther.
    const float distance = context.sortByViewDepth ? viewZ : -SqrMagnitude(center - context.cameraPosition);
    const float sortDistance = distance - renderer.GetSortingDistanceBias();

    const int32_t nodeIndex = renderer.AddAsRenderNode(context.nodeQueue, 0, visibleIndex, replacementTag);
    // A negative index means there is no record to read, so the key falls back to 0.
    const int32_t staticBatchKey = nodeIndex >= 0 ? context.nodeQueue.GetNode(size_t(nodeIndex)).staticBatchKey : 0;
    const uint16_t mirrored = (node.transformInfo.transformType & kTransformOddNegativeScale) != 0 ? kRenderObjectMirrored : 0;

    const int32_t materialCount = renderer.GetMaterialCount();
    for (int32_t i = 0; i < materialCount; ++i)
    {
        Material* material = renderer.GetMaterial(i).Dereference();
        if (material == nullptr)
            material = Material::GetDefaultMaterial();
        if (material == nullptr)
            continue;
        RenderObjectData object;
        object.material = material;
        int32_t queue;
        if (replacement != nullptr)
        {
            // A negative result drops this slot only; the renderer's other materials may still
            // match.
            const int32_t subShader = FindReplacementSubShader(*material, *replacement, replacementTag);
            if (subShader < 0)
                continue;
            // Bit 15 stays free for the mirror flag added below: sub-shader 2 on a mirrored node
            // ends as 0x8002, while an object without a replacement keeps 0x7FFF and ends as
            // 0xFFFF.
            object.subShader = uint16_t(subShader & kRenderObjectSubShaderMask);
            object.shader = replacement;
            const Tessarine::RuntimeShader* runtime = replacement->GetRuntimeShader();
            // A custom queue on the material, 0 included, outranks the replacement sub-shader's
            // queue; 2000 serves only when the replacement has no runtime shader.
            queue = material->GetCustomRenderQueue() >= 0 ? material->GetCustomRenderQueue()
                    : runtime != nullptr                  ? runtime->GetQueue(subShader)
                                                          : 2000;
        }
        else
        {
            object.shader = material->GetShader();
            queue = material->GetActualRenderQueue();
        }
        object.subShader |= mirrored;
        object.queue = ClampRenderQueue(queue);
        object.subMeshIndex = uint16_t(renderer.GetSubsetIndex(i));
        object.materialIndex = uint16_t(i);
        object.lightmapWord = renderer.GetLightmapIndices();
        object.staticBatchKey = staticBatchKey;
        object.sortDistance = sortDistance;
        object.negatedViewDepth = -viewZ;
        object.node = &node;
        object.secondarySortValue = renderer.GetDrawRecordSortValue();
        object.sortingKey = renderer.GetSortingKey();
        object.visibleNodeIndex = visibleIndex;
        object.nodeIndex = nodeIndex;
        // Tested on the clamped queue, so the chosen list agrees with the stored field: 2500 goes
        // to the opaque list, 2501 to the transparent one.
        if (object.queue <= kRenderQueueOpaqueLast)
            context.opaqueObjects.push_back(object);
        else
            context.transparentObjects.push_back(object);
    }
}
}  // namespace

int32_t FindReplacementSubShader(Material& material, Shader& replacement, int32_t replacementTag)
{
    // Without a tag to match, every material takes the replacement's first sub-shader.
    if (replacementTag < 0)
        return 0;
    int32_t value = material.GetTag(replacementTag);
    // A tag on the material overrides the one in its own shader, which is asked only when the
    // material has none.
    if (value < 0)
    {
        const Shader* own = material.GetShader();
        const Tessarine::RuntimeShader* runtime = own != nullptr ? own->GetRuntimeShader() : nullptr;
        value = runtime != nullptr ? runtime->GetTag(replacementTag, true) : -1;
    }
    if (value < 0)
        return -1;
    return replacement.GetSubShaderWithTagValue(replacementTag, value);
}

void BuildRenderObjectLists(RenderLoopContext& context, CullResults& cullResults)
{
    // Emptied here as well as in PrepareRenderLoopContext, so a call on its own does not double
    // the entries. The node queue goes with them because nodeIndex counts into it.
    context.opaqueObjects.clear();
    context.transparentObjects.clear();
    context.nodeQueue.Cleanup();
    context.nodeQueue.Reserve(cullResults.visibleNodes.size());
    for (size_t k = 0; k < cullResults.visibleNodes.size(); ++k)
    {
        const VisibleNode& node = cullResults.visibleNodes[k];
        if (node.renderer == nullptr || node.renderer->GetCastShadows() == kCastShadowsOnly)
            continue;
        // The index counts skipped nodes too: if node 1 only casts shadows, the objects carry 0
        // and 2, which still match positions in visibleNodes.
        AppendObjects(context, node, int32_t(k), cullResults.replacementShader, cullResults.replacementTag);
    }
}

void RunRenderLoop(RenderLoopContext& context, int renderingPath, CullResults& cullResults, ShadowMapCache* shadowMapCache)
{
    context.renderingPath = renderingPath;
    context.cullResults = &cullResults;
    context.shadowCullData = cullResults.shadowCullData;
    context.shadowMapCache = shadowMapCache;
    GfxDevice* device = HasGfxDevice() ? GetGfxDevice() : nullptr;
    // Read before anything is drawn and put back at the end, so a change made during the loop does
    // not outlast it.
    const bool wireframe = device != nullptr && device->GetWireframe();
    // Must come before the lists are built. It also nulls every texture slot, so a texture stored
    // earlier for this dispatch would be lost.
    PrepareRenderLoopContext(context);
    BuildRenderObjectLists(context, cullResults);
    if (device != nullptr)
        device->SetSRGBWrite(GetEffectiveColorSpace() == kLinearColorSpace);

    // The forward loop's queue range travels in the context, not as an argument, so it is set here
    // and again before the transparent objects.
    context.queueRangeStart = kRenderQueueOpaqueRangeStart;
    context.queueRangeEnd = kRenderQueueOpaqueRangeEnd;
    DeferredLoopOutput deferred;
    if (renderingPath == kRenderPathDeferred || renderingPath == kRenderPathPrePass)
    {
        if (renderingPath == kRenderPathDeferred)
            RenderDeferredObjects(context, context.opaqueObjects, cullResults.activeLights, deferred);
        else
            RenderLightPrePassObjects(context, context.opaqueObjects, cullResults.activeLights, deferred);
        // Leftovers are opaque objects, so they are drawn before the sky and the opaque-stage
        // effects, just as the forward path draws its opaque list.
        RenderLeftoverObjects(renderingPath, context, cullResults, deferred.depthTextureIsSeparate,
                              deferred.depthTexture, deferred.depthNormalsTexture, deferred.leftovers);
    }
    else
    {
        RenderForwardObjects(context, context.opaqueObjects, true, false, cullResults.activeLights, true, 0);
    }

    context.camera.RenderSkybox();
    RenderImageEffects(context, context.camera.GetTargetTexture(), true);

    context.queueRangeStart = kRenderQueueTransparentRangeStart;
    context.queueRangeEnd = kRenderQueueTransparentRangeEnd;
    RenderForwardObjects(context, context.transparentObjects, false, false, cullResults.activeLights, false, 0);

    // The forward path hands no depth textures on, so this adds nothing there.
    if (PassGlobals* passGlobals = GetPassGlobals())
        RenderDepthTexturesAfter(context.camera, deferred.depthTexture, deferred.depthNormalsTexture,
                                 context.transparentObjects, cullResults, deferred.depthTextureIsSeparate, false,
                                 *passGlobals);

    // The nodes may go only now, since the depth pass above still draws objects that refer to
    // them. The lists keep their entries, whose nodeIndex is stale from here until the next build.
    context.nodeQueue.Cleanup();
    context.cullResults = nullptr;
    context.shadowCullData = nullptr;
    context.shadowMapCache = nullptr;
    if (device != nullptr)
        device->SetWireframe(wireframe);
}

void RenderLeftoverObjects(int renderingPath, RenderLoopContext& context, CullResults& cullResults,
                           bool depthTextureIsSeparate, RenderTexture* depthTexture,
                           RenderTexture* depthNormalsTexture, dynamic_array<RenderObjectData>& leftovers)
{
    if (leftovers.empty())
        return;
    RenderSettings* settings = FindRenderSettings();
    // Fog was applied by the deferred shading pass; the leftovers must not add it twice.
    const bool fogOff = renderingPath == kRenderPathDeferred && settings != nullptr;
    // The old value is read before fog is switched off, and it is restored only after both the
    // colour and the depth draws. On the light pre-pass path the setting is left alone.
    const bool fog = fogOff && settings->m_Fog;
    if (fogOff)
        settings->SetFogEnabled(false);
    context.queueRangeStart = kRenderQueueOpaqueRangeStart;
    context.queueRangeEnd = kRenderQueueOpaqueRangeEnd;
    RenderForwardObjects(context, leftovers, true, true, cullResults.activeLights, false, kForwardSetupLeftovers);
    if (PassGlobals* passGlobals = GetPassGlobals())
        RenderDepthTexturesAfter(context.camera, depthTexture, depthNormalsTexture, leftovers, cullResults,
                                 depthTextureIsSeparate, true, *passGlobals);
    if (fogOff)
        settings->SetFogEnabled(fog);
}

void RenderDepthTexturesAfter(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                              dynamic_array<RenderObjectData>& objects, CullResults& cullResults,
                              bool depthTextureIsSeparate, bool leftoverCall, PassGlobals& passGlobals)
{
    // Without a depth texture the depth-normals texture is not touched either.
    if (depthTexture == nullptr || objects.empty())
        return;
    const uint32_t setupFlags = leftoverCall ? kCameraSetupActivateTarget : kCameraSetupActivateTarget | kCameraSetupSecondIntermediate;
    RenderSurface* targetDepth = CurrentTargetDepthSurface(camera);
    ReplacementSettings replacement;
    replacement.shader = cullResults.replacementShader;
    replacement.tagID = cullResults.replacementTag;

    // The deferred loops have already drawn the leftovers' depth.
    if (!leftoverCall && GetGraphicsCaps().hasStencilInDepthTexture && (camera.GetDepthTextureMode() & kDepthTextureModeDepth) != 0)
    {
        // A separate texture is bound by itself; otherwise its colour is paired with the depth
        // surface the scene was drawn with.
        if (depthTextureIsSeparate)
            RenderTexture::SetActive(depthTexture, 0, -1, 0);
        else
            ActivateWithTargetDepth(*depthTexture, targetDepth);
        RenderDepthFromObjects(objects, replacement, false, passGlobals);
        // The pass above left the depth texture bound, so the camera is set up again; later draws
        // would otherwise land in that texture.
        camera.SetupRender(passGlobals, setupFlags);
    }

    // This test ignores leftoverCall, so leftovers are drawn into the depth-normals texture
    // although they skipped the depth pass above.
    if (depthNormalsTexture == nullptr || (camera.GetDepthTextureMode() & kDepthTextureModeDepthNormals) == 0)
        return;
    // Null when missing or unsupported; the player's name map does not hold the built-in shader,
    // so it is looked up the way the camera's own depth-normals pass finds it.
    Shader* depthNormals = GetDepthNormalsShader();
    if (depthNormals == nullptr)
        return;
    ActivateWithTargetDepth(*depthNormalsTexture, targetDepth);
    RenderReplacementFromObjects(objects, *depthNormals, "RenderType", passGlobals);
    camera.SetupRender(passGlobals, setupFlags);
}

void RenderImageEffects(RenderLoopContext& context, Object* targetTexture, bool opaqueStage)
{
    Camera& camera = context.camera;
    // Without pass globals the whole stage is skipped, command buffers included.
    PassGlobals* passGlobals = GetPassGlobals();
    if (passGlobals == nullptr)
        return;
    ExecuteCommandBuffers(camera.GetCommandBuffers(),
                          opaqueStage ? kCameraEventBeforeImageEffectsOpaque : kCameraEventBeforeImageEffects, *passGlobals);
    ImageFilters* filters = &context.imageFilters;
    {
        const bool needsTarget = camera.NeedsImageEffectTarget();
        // True when there are filters but the scene went directly into the final target, so their
        // source texture does not hold the picture yet.
        const bool straightToTarget = !filters->IsEmpty() && camera.RendersStraightToTarget(needsTarget);
        if (straightToTarget)
        {
            // Stays null in the opaque stage when no filter follows the opaque objects, which
            // avoids the copy.
            RenderTexture* source = nullptr;
            if (opaqueStage)
                source = !filters->GetAfterOpaqueFilters().empty() ? filters->GetFirstTarget() : nullptr;
            else
                source = filters->GetSourceTarget(needsTarget, true);
            if (source != nullptr)
            {
                // The picture so far is in the final target: copy it in as the filters' source.
                const GfxRect rect = RoundRectfToRectInt(camera.GetScreenViewportRect());
                source->GrabPixels(rect.x, rect.y, rect.width, rect.height);
                source->SetTexelSizeYSign(false);
            }
        }
        filters->Apply(dynamic_cast<RenderTexture*>(targetTexture), needsTarget, opaqueStage, straightToTarget,
                       camera.GetUsingHDR());
        // Later draws, the transparent objects among them, continue in the filters' source target.
        // When rendering straight to the target the camera stays where it is.
        if (!straightToTarget && opaqueStage)
            camera.SetCurrentTarget(filters->GetSourceTarget(needsTarget, false));
    }
    ExecuteCommandBuffers(camera.GetCommandBuffers(),
                          opaqueStage ? kCameraEventAfterImageEffectsOpaque : kCameraEventAfterImageEffects, *passGlobals);
}
