/*
 * Draws the opaque base pass of both deferred paths: the G-buffer pass and the light pre-pass's
 * normals pass. Each binds and clears its targets, then runs the same walk over the objects
 * between two camera events, differing in light mode, render path and per-object lighting. The
 * walk batches neighbouring objects and flushes whenever state they share changes. Objects whose
 * shader has no sub-shader for the path are copied to the leftovers for the caller. Shadow
 * receivers from both groups widen one bounding box in the outcome, which has to start out empty.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredGBufferPass.h"

#include <cmath>
#include <limits>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/ObjectLightLists.h"
#include "Runtime/CameraRendering/ObjectLightmaps.h"
#include "Runtime/CameraRendering/PerObjectConstantCaches.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredObjectOrder.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredReflections.h"
#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderLoops/RenderObjectDrawing.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/ShadowCullData.h"
#include "Runtime/RendererScene/VisibleNode.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr int kCameraEventBeforeGBufferPass = 4;
constexpr int kCameraEventAfterGBufferPass = 5;
// Lightmap indices from this value up, 0xFFFE and 0xFFFF, count as having no static lightmap.
constexpr uint16_t kGBufferNoStaticLightmap = 0xFFFE;

// The object's sub-shader, or -1 when its shader has none for the path.
int32_t PathSubShaderOf(const RenderObjectData& object, int32_t renderPath)
{
    // The mirror flag shares the field with the index, so it is masked off before the comparison.
    // An index already stored with the object saves the lookup in the shader.
    const int32_t stored = object.subShader & ~kRenderObjectMirrored;
    if (stored != kRenderObjectNoSubShader)
        return stored;
    const Tessarine::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetSubShaderForRenderPath(renderPath) : -1;
}

// Within the shadow distance by its depth or by the nearest point of its bounds along the view.
bool WithinShadowDistance(const RenderLoopContext& context, const RenderObjectData& object)
{
    // Without shadow cull data nothing is in range, so every drawn object gets the beyond-distance
    // stencil bit and no receiver bounds are gathered.
    if (context.shadowCullData == nullptr)
        return false;
    const float distance = context.shadowCullData->shadowDistance;
    if (object.negatedViewDepth <= distance)
        return true;
    const Matrix4x4f& view = context.worldToCamera;
    const Vector3f& extent = object.node->transformInfo.worldAABB.m_Extent;
    // Half the depth of the bounding box along the view axis. An object at depth 105 with a reach
    // of 8 comes as near as 97, so it is within a distance of 100. The absolute values make the
    // result independent of which way the axes point.
    const float reach = std::fabs(view.Get(2, 0)) * extent.x + std::fabs(view.Get(2, 1)) * extent.y +
                        std::fabs(view.Get(2, 2)) * extent.z;
    return object.negatedViewDepth - reach <= distance;
}

void GrowBounds(MinMaxAABB& bounds, const AABB& box)
{
    const Vector3f low = box.GetMin();
    const Vector3f high = box.GetMax();
    // Starting from the inverted infinite bounds, the first box replaces both corners; later ones
    // can only push them outwards.
    bounds.m_Min = Vector3f(std::fmin(bounds.m_Min.x, low.x), std::fmin(bounds.m_Min.y, low.y), std::fmin(bounds.m_Min.z, low.z));
    bounds.m_Max = Vector3f(std::fmax(bounds.m_Max.x, high.x), std::fmax(bounds.m_Max.y, high.y), std::fmax(bounds.m_Max.z, high.z));
}

uint32_t LayerStencilBits(const BaseRenderer& renderer, const LightLayerStencilMap& map)
{
    const int32_t layer = renderer.GetLayer();
    // A layer out of range or without an assigned bit adds nothing to the reference. An assigned
    // bit 2 gives 1 << 2 = 4.
    if (layer < 0 || layer >= LightLayerStencilMap::kLayerCount || map.bitOfLayer[layer] < 0)
        return 0;
    return 1u << map.bitOfLayer[layer];
}

// The draw state of one base-pass walk of the deferred paths: the batcher, the caches and what
// was applied last. The G-buffer pass also feeds each object's lightmap and probe lighting; the
// light pre-pass's base pass writes only normals and needs neither.
class BasePassWalk
{
public:
    BasePassWalk(RenderLoopContext& context, GfxDevice& device, const LightLayerStencilMap& layerMap,
                 PassGlobals& passGlobals, int32_t lightMode, bool objectLighting)
        : m_Context(context), m_Device(device), m_LayerMap(layerMap), m_PassGlobals(passGlobals),
          m_Batcher(device, nullptr), m_StencilState(GetGBufferStencilState(device)),
          m_LightmapSettings(FindLightmapSettings()), m_LightMode(lightMode), m_ObjectLighting(objectLighting)
    {
        m_Batcher.SetNodeQueue(&context.nodeQueue);
        m_SHCache.Init(m_Batcher);
        m_LightmapCache.Init(m_Batcher);
        // With deferred reflections the probes are drawn after the G-buffer, not per object.
        m_ProbesDeferred = objectLighting && GetDeferredReflectionsMaterial() != nullptr;
        // When probes are deferred, Draw never applies a record, so the one given here serves the
        // whole walk.
        m_ProbeCache.Init(m_Batcher, m_ProbesDeferred ? DeferredReflectionsObjectProbeRecord() : DefaultProbeRecord());
    }

    // Applies the object's shared state, then its cached constants, then adds it to the batch once
    // for each pass of the walk's light mode. The node, renderer, material and shader must not be
    // null; the caller filters those out.
    void Draw(const RenderObjectData& object, int32_t subShaderIndex, bool inRange, bool receives, GBufferPassOutcome& outcome)
    {
        BaseRenderer& renderer = *object.node->renderer;
        const bool usesProbes =
            m_LightmapSettings != nullptr &&
            RendererUsesLightProbes(renderer, m_LightmapSettings->HasLightProbeTetrahedra(), m_LightmapSettings->HasLightProbes());
        // Has to run before the pass loop, which reads the changed flag it sets.
        ApplyStateKey(object, subShaderIndex);
        if (m_ObjectLighting)
        {
            m_LightmapCache.Apply(renderer, object.staticBatchKey);
            m_SHCache.Apply(GetRendererSH(*object.node, m_LightmapSettings));
        }
        if (!m_ProbesDeferred)
            m_ProbeCache.Apply(ObjectProbeRecord(object, m_DefaultProbes));

        const Tessarine::RuntimeShader* runtime = object.shader->GetRuntimeShader();
        // The index may come from the object's stored value, so it is checked against the shader's
        // current sub-shader count.
        if (runtime == nullptr || subShaderIndex >= runtime->GetSubShaderCount())
            return;
        const Tessarine::SubShader& subShader = *runtime->GetSubShader(subShaderIndex);
        // An object lit by light probes does not get the no-lightmap bit even when it has no
        // lightmap. The range flag is inverted because the bit marks objects beyond the distance.
        const uint32_t reference = GBufferStencilReference(renderer.GetLightmapIndex() >= kGBufferNoStaticLightmap && !usesProbes,
                                                           !inRange, LayerStencilBits(renderer, m_LayerMap));
        for (int32_t k = 0; k < subShader.GetPassCount(); ++k)
        {
            Tessarine::Pass& pass = *subShader.GetPass(k);
            if (pass.GetState().GetLightMode() != m_LightMode)
                continue;
            // Pass, stencil reference and state key must all match for an object to join the
            // current batch. When a sub-shader has two matching passes, the index alternates and
            // each object breaks the batch for each pass.
            if (k != m_LastPass || reference != m_LastReference || m_StateChanged)
            {
                // The pending objects were added under the old pass and stencil reference, so they
                // must be drawn before either changes.
                m_Batcher.Flush();
                // The lightmaps go into the pass globals before the pass is set, since setting the
                // pass takes those globals as input.
                if (m_ObjectLighting && m_LightmapSettings != nullptr)
                    SetupObjectLightmaps(*m_LightmapSettings, object.lightmapWord, m_PassGlobals);
                m_Bindings = object.material->SetPassWithShader(pass, m_PassGlobals, object.shader, k);
                m_Device.SetStencilState(m_StencilState, int32_t(reference) | m_Device.GetDisabledStencilRef());
                m_LastPass = k;
                m_LastReference = reference;
                // A second matching pass of the same object is still set up, because its index
                // differs from the last one.
                m_StateChanged = false;
            }
            // Reached once per matching pass, which is harmless as growing by the same box twice
            // changes nothing. An object without a matching pass does not widen the bounds.
            if (receives)
                GrowBounds(outcome.receiverBounds, object.node->transformInfo.worldAABB);
            AddObjectToBatch(m_Batcher, object, m_Bindings);
        }
    }

    void Finish() { m_Batcher.Flush(); }

private:
    // Compares everything that objects of one batch must share with the previous object's key. A
    // difference flushes the batch and makes the next matching pass be set again.
    void ApplyStateKey(const RenderObjectData& object, int32_t subShaderIndex)
    {
        DeferredStateKey key;
        key.material = object.material;
        key.shader = object.shader;
        // An object without a node in the queue counts as having no custom properties.
        key.customProperties =
            object.nodeIndex >= 0 ? int32_t(m_Context.nodeQueue.GetNode(size_t(object.nodeIndex)).customPropertiesHash) : 0;
        // The index keeps its low 15 bits and the mirror flag is added back, so a mirrored object
        // and a plain one never share a batch.
        key.subShaderWithMirror = (subShaderIndex & 0x7FFF) | (object.subShader & kRenderObjectMirrored);
        key.lightmapIndices = object.lightmapWord;
        key.lodFade = object.node->lodFade;
        if (DeferredStateKeyDiffers(key, m_LastKey))
        {
            // The flush comes first because LOD fade and mirror sign are device-wide: set earlier,
            // they would also apply to the objects still waiting.
            m_Batcher.Flush();
            m_LastKey = key;
            m_StateChanged = true;
            SetLODFade(m_Device, m_PassGlobals, key.lodFade);
            SetMirrorSign(m_Device, (object.subShader & kRenderObjectMirrored) != 0);
        }
        else if (object.shader->IsBatchingDisabled(key.lodFade))
        {
            // The state is the same, but the shader refuses batching at this fade, so the previous
            // object is drawn before this one is added.
            m_Batcher.Flush();
        }
    }

    RenderLoopContext& m_Context;
    GfxDevice& m_Device;
    const LightLayerStencilMap& m_LayerMap;
    PassGlobals& m_PassGlobals;
    DrawBatcher m_Batcher;
    SHConstantCache m_SHCache;
    LightmapSTCache m_LightmapCache;
    ReflectionProbeCache m_ProbeCache;
    const ProbeBlendRecord m_DefaultProbes = DefaultProbeRecord();
    const DeviceStencilState* m_StencilState;
    const LightmapSettings* m_LightmapSettings;
    DeferredStateKey m_LastKey;
    const VertexInputBindings* m_Bindings = nullptr;
    int32_t m_LightMode;
    bool m_ObjectLighting;
    bool m_ProbesDeferred = false;
    int32_t m_LastPass = -1;
    uint32_t m_LastReference = 0;
    // Starts as true so that the first matching pass is always set up, whatever the first key and
    // reference are.
    bool m_StateChanged = true;
};

// Sorts each object into the walk or the leftovers (which still widen the receiver bounds).
void WalkBasePassObjects(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                         BasePassWalk& walk, int32_t renderPath, dynamic_array<RenderObjectData>& leftovers,
                         GBufferPassOutcome& outcome)
{
    leftovers.reserve(objects.size() / 16);
    for (const RenderObjectData& object : objects)
    {
        // An object missing any of these is dropped entirely: it is neither drawn nor passed on as
        // a leftover.
        if (object.node == nullptr || object.node->renderer == nullptr || object.material == nullptr ||
            object.shader == nullptr)
            continue;
        const int32_t subShader = PathSubShaderOf(object, renderPath);
        const bool inRange = WithinShadowDistance(context, object);
        const bool receives = inRange && object.node->renderer->GetReceiveShadows();
        if (subShader < 0)
        {
            if (receives)
            {
                GrowBounds(outcome.receiverBounds, object.node->transformInfo.worldAABB);
                // Tells the caller that shadows are needed even for objects this pass did not
                // draw.
                outcome.leftoversReceiveShadows = true;
            }
            // Leftovers are copies in the original order, so they do not depend on the input array
            // afterwards.
            leftovers.push_back(object);
            continue;
        }
        walk.Draw(object, subShader, inRange, receives, outcome);
    }
    // The last batch is still pending when the loop ends and would otherwise not be drawn before
    // the next camera event.
    walk.Finish();
}
}  // namespace

MinMaxAABB EmptyReceiverBounds()
{
    // Minimum above maximum marks the bounds as empty and lets the first box set both corners
    // without a special case.
    const float infinity = std::numeric_limits<float>::infinity();
    return MinMaxAABB(Vector3f(infinity, infinity, infinity), Vector3f(-infinity, -infinity, -infinity));
}

void WidenReceiverBounds(MinMaxAABB& bounds)
{
    const MinMaxAABB empty = EmptyReceiverBounds();
    // Bounds that no receiver has widened are left alone, so callers can still recognise them as
    // empty.
    if (bounds.m_Min == empty.m_Min || bounds.m_Max == empty.m_Max)
        return;
    // Gives flat bounds some thickness: a floor from y = 0 to y = 0 becomes -0.01 to 0.01.
    const Vector3f margin(0.01f, 0.01f, 0.01f);
    bounds.m_Min -= margin;
    bounds.m_Max += margin;
}

// Returns the number of G-buffer targets, or 0 without a device, in which case targets, leftovers
// and outcome are untouched.
int RenderGBufferPass(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                      RenderTexture* cameraTarget, const LightLayerStencilMap& layerMap,
                      dynamic_array<RenderObjectData>& leftovers, GBufferPassOutcome& outcome,
                      RenderTexture* targets[kGBufferTargetCount], bool hdr, PassGlobals& passGlobals)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return 0;
    Camera& camera = context.camera;
    device->SetMirroredWorld(false);
    AcquireGBufferTargets(context, cameraTarget, hdr, targets);
    BindAndClearGBuffer(camera, cameraTarget, hdr, targets);
    device->SetViewMatrix(context.worldToCamera);

    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventBeforeGBufferPass, passGlobals);
    if (const LightmapSettings* lightmapSettings = FindLightmapSettings())
        SetLightmapGlobals(*lightmapSettings, passGlobals);
    {
        // The walk lives only in this block, so its batcher and caches are gone before the event 5
        // command buffers run.
        BasePassWalk walk(context, *device, layerMap, passGlobals, Tessarine::kLightModeDeferred, true);
        WalkBasePassObjects(context, objects, walk, Tessarine::kRenderPathDeferred, leftovers, outcome);
    }
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventAfterGBufferPass, passGlobals);
    return kGBufferTargetCount;
}

// A null result does not mean that nothing was drawn: without a texture from the pool the pass
// still runs, into the back buffer's colour surface. Only a missing device skips it.
RenderTexture* RenderPrePassBase(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                                 RenderTexture* cameraTarget, const LightLayerStencilMap& layerMap,
                                 dynamic_array<RenderObjectData>& leftovers, GBufferPassOutcome& outcome,
                                 PassGlobals& passGlobals)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return nullptr;
    Camera& camera = context.camera;
    device->SetMirroredWorld(false);
    RenderTexture* normals = GetRenderBufferManager().GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatDefault, 0,
                                                                    RenderBufferManager::kReadWriteDefault, 1);
    if (normals != nullptr)
    {
        normals->SetName("Deferred NormalsSpec");
        normals->SetFilterMode(GLTextureSettings::kFilterPoint);
        normals->Create();
    }
    // Set even when the texture is null, so the slot does not keep an earlier one.
    context.SetBuiltinTexture(kBuiltinSlotNormalsSpec, normals);
    RenderSurface* color = normals != nullptr ? normals->GetColorSurface() : device->GetBackBufferColorSurface();
    RenderSurface* depth = cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device->GetBackBufferDepthSurface();
    RenderTexture::SetRenderTargets(1, &color, depth, &normals, 0, -1, 0);
    // A camera that clears nothing keeps its depth and stencil, so these draws are tested against
    // what is already there.
    const bool keepsDepth = camera.GetClearFlags() == kCameraClearNothing;
    device->Clear(keepsDepth ? kGfxClearColor : (kGfxClearColor | kGfxClearDepth | kGfxClearStencil),
                  ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    device->SetViewMatrix(context.worldToCamera);

    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventBeforeGBufferPass, passGlobals);
    {
        // With object lighting off the walk skips lightmaps and light-probe constants. Probes then
        // never count as deferred, so reflection probe records are applied per object.
        BasePassWalk walk(context, *device, layerMap, passGlobals, Tessarine::kLightModePrePassBase, false);
        WalkBasePassObjects(context, objects, walk, Tessarine::kRenderPathPrePass, leftovers, outcome);
    }
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventAfterGBufferPass, passGlobals);
    return normals;
}
