/*
 * Draws a list of objects with forward lighting, for opaque and transparent queues alike.
 * RenderForwardObjects makes one sweep over the objects that picks a sub-shader, builds a light
 * block, collects the accepted passes and notes which lights need shadows for which bounds. It
 * then prepares shadow map jobs, starts the pass sort and calls DrawPasses, which draws the shadow
 * maps first and then the sorted passes. Both halves share one ForwardRenderLoop on the stack:
 * passes refer to objects by index, and light blocks are found through byte offsets into one
 * growing buffer. Shadow maps come from the camera's cache when it holds them, or are drawn here
 * and either put in that cache or returned to the pool at the end.
 */
#include "Runtime/CameraRendering/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderObjectDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/CameraRendering/ObjectLightmaps.h"
#include "Runtime/CameraRendering/ParallelSortRenderItems.h"
#include "Runtime/CameraRendering/PerObjectConstantCaches.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/LightScissor.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowAvailability.h"
#include "Runtime/CameraRendering/ShadowCullSetup.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/Lighting/Shadows/ShadowMaps.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr int kCameraEventBeforeForwardOpaque = 10;
constexpr int kCameraEventAfterForwardOpaque = 11;
constexpr int kCameraEventBeforeForwardAlpha = 16;
constexpr int kCameraEventAfterForwardAlpha = 17;
// Lightmap indices from this value up mean that the object has no lightmap, so 0xFFFD is the last
// one that counts.
constexpr uint16_t kNoLightmap = 0xFFFE;
// Room for a block with a handful of lights, so that most frames fill the buffer without growing.
constexpr size_t kLightsBytesPerObject = 160;
// Added on each side of the receivers' box, so the box grows by 0.02 along each axis and a flat
// receiver still has some thickness.
constexpr float kShadowReceiverMargin = 0.01f;
constexpr float kFadeEpsilon = 1e-6f;

// The quality, shadow and path settings the forward loop reads once per call, before it sorts.
struct ForwardSettings
{
    int32_t pixelLightCount = 0;
    float shadowDistance = 0.0f;
    uint32_t availableOptions = 0;
    bool receiveShadows = false;
    // Can be true only together with receiveShadows; it adds the shadows of per-light additive
    // passes.
    bool additiveShadows = false;
    bool rgbmLightmapPasses = false;
    bool vertexLitPath = false;
};

// The light's result drawn earlier in this camera's render, or null.
ShadowMapCacheEntry* FindCachedShadowMap(ShadowMapCache* cache, const ActiveLight& light)
{
    // The cache is optional, and its key is the instance ID of the light's owner, so a light
    // without data cannot be looked up.
    if (cache == nullptr || light.lightData == nullptr)
        return nullptr;
    return cache->Find(light.lightData->ownerInstanceID);
}

int BuiltinVectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

int BuiltinMatrixRow(const char* name)
{
    int row = -1;
    IsBuiltinMatrixParam(name, &row);
    return row;
}

// Null when there are no quality settings or no levels in them; the caller then keeps its zero
// defaults, which means no pixel lights and no shadow distance.
const QualitySetting* CurrentQualityLevel()
{
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr && !settings->GetLevels().empty() ? &settings->GetCurrent() : nullptr;
}

// Collects the settings once so that the per-object loop works with plain values. The vertex path
// is applied last because it overrides what the quality level and shadow checks decided.
ForwardSettings ReadForwardSettings(const RenderLoopContext& context, bool isOpaquePass, int renderingPath)
{
    ForwardSettings settings;
    const QualitySetting* quality = CurrentQualityLevel();
    if (quality != nullptr)
    {
        settings.pixelLightCount = quality->pixelLightCount;
        settings.shadowDistance = quality->shadowDistance;
        settings.availableOptions = quality->softVegetation ? kForwardPassOptionSoftVegetation : 0;
    }
    const Matrix4x4f& projection = context.camera.GetProjectionMatrix();
    // An oblique or off-centre projection cannot receive shadows.
    const bool plainProjection = projection.Get(2, 0) == 0.0f && projection.Get(2, 1) == 0.0f;
    // Transparent calls do not receive shadows, whatever the quality level says.
    settings.receiveShadows = isOpaquePass && AreShadowsEnabled(kLightDirectional) && plainProjection;
    const BuildSettings* build = FindBuildSettings();
    // Without build settings local light shadows are assumed to be present.
    settings.additiveShadows = settings.receiveShadows && (build == nullptr || build->hasLocalLightShadows);
    const GraphicsCaps& caps = GetGraphicsCaps();
    settings.rgbmLightmapPasses = caps.shaderLevel > 20 && caps.forwardLoopFlag;
    // Vertex-lit drawing has no pixel lights and no shadows, so those settings are cleared even if
    // the quality level allows them.
    if (renderingPath == kRenderPathVertex)
    {
        settings.vertexLitPath = true;
        settings.pixelLightCount = 0;
        settings.shadowDistance = 0.0f;
        settings.receiveShadows = false;
        settings.additiveShadows = false;
    }
    return settings;
}

// The offset must not be -1, which marks an object without a block. The reference points into
// lightsBuffer and ends its life when the buffer grows, so do not hold it across another
// BuildForwardObjectLights call.
const ForwardLightsBlock& BlockOf(const ForwardRenderLoop& loop, int32_t objectIndex)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(loop.lightsBuffer.data() + loop.lightsOffset[size_t(objectIndex)]);
}

bool IsDirectional(const ActiveLight& light)
{
    return light.lightData != nullptr && light.lightData->m_Type == kLightDirectional;
}

// Zero stands for no shadows and is also the answer for a light without data.
int32_t ShadowTypeOf(const ActiveLight& light)
{
    return light.lightData != nullptr ? light.lightData->m_Shadows.m_Type : 0;
}

// The lights of an object: the same main light, counts, light pointers and fades.
bool SameLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
{
    if (&a == &b)
        return true;
    if (a.mainLight != b.mainLight || a.additiveLightCount != b.additiveLightCount ||
        a.vertexLightCount != b.vertexLightCount)
        return false;
    // The fades of the last additive and last vertex light are compared with a small tolerance, so
    // rounding alone does not break a batch.
    if (std::fabs(a.lastAdditiveFade - b.lastAdditiveFade) > kFadeEpsilon ||
        std::fabs(a.lastVertexFade - b.lastVertexFade) > kFadeEpsilon)
        return false;
    // Additive and vertex lights are compared as one run of pointers, in order: the same lights in
    // a different order count as different.
    const int32_t count = a.additiveLightCount + a.vertexLightCount;
    return std::equal(a.GetLights(), a.GetLights() + count, b.GetLights());
}

// What must match for an object to share the previous object's applied pass.
struct ForwardStateKey
{
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    uint32_t customPropertiesHash = 0;
    uint16_t subShader = 0;
    uint32_t lightmapWord = 0;
    float lodFade = 0.0f;
    bool receivesShadows = false;
    const Tessarine::Pass* pass = nullptr;
    // Compared by content through SameLights, so two objects with separate but equal blocks can
    // still share a pass. The pointers hold because no block is added once drawing has begun.
    const ForwardLightsBlock* lights = nullptr;
};

// The LOD fade must match exactly here, unlike the lights' fades.
bool SameState(const ForwardStateKey& a, const ForwardStateKey& b)
{
    return a.material == b.material && a.shader == b.shader && a.customPropertiesHash == b.customPropertiesHash &&
           a.subShader == b.subShader && a.lightmapWord == b.lightmapWord && a.lodFade == b.lodFade &&
           a.receivesShadows == b.receivesShadows && a.pass == b.pass && SameLights(*a.lights, *b.lights);
}

// The renderables of one call's queue range, in queue order, each invoked once.
class RenderableWalk
{
public:
    RenderableWalk(int32_t rangeStart, int32_t rangeEnd) : m_End(rangeEnd)
    {
        // A copy: a renderable may unregister itself (or another) while it draws.
        if (RenderManager* manager = TryGetRenderManager())
        {
            // The range includes its start and excludes its end, so two calls whose ranges meet at
            // one queue do not both draw a renderable of that queue.
            const auto& renderables = manager->GetRenderables();
            for (auto it = renderables.lower_bound(rangeStart); it != renderables.end() && it->first < rangeEnd; ++it)
                m_Entries.push_back(*it);
        }
    }
    bool HasPending(int32_t upToQueue) const { return m_Next < m_Entries.size() && m_Entries[m_Next].first <= upToQueue; }
    void InvokeUpTo(int32_t queue, Camera& camera)
    {
        // The index moves on before the renderable is invoked, so an entry already counts as done
        // while it draws.
        while (HasPending(queue))
            m_Entries[m_Next++].second->RenderRenderable(camera);
    }
    // The copied entries all lie below m_End, so this drains whatever is left.
    void InvokeRest(Camera& camera) { InvokeUpTo(m_End, camera); }

private:
    std::vector<std::pair<int, Renderable*>> m_Entries;
    size_t m_Next = 0;
    int32_t m_End;
};

}  // namespace

// The box starts inside out, so the first receiver replaces it without a special case: an x range
// of 2 to 5 gives min(inf, 2) = 2 and max(-inf, 5) = 5.
ForwardShadowedLight::ForwardShadowedLight()
    : receiverMin(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::infinity()),
      receiverMax(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity())
{
    worldToShadow.SetIdentity();
}

void ForwardShadowedLight::AddReceiver(const AABB& bounds)
{
    const Vector3f minimum = bounds.GetMin();
    const Vector3f maximum = bounds.GetMax();
    receiverMin = Vector3f(std::min(receiverMin.x, minimum.x), std::min(receiverMin.y, minimum.y),
                           std::min(receiverMin.z, minimum.z));
    receiverMax = Vector3f(std::max(receiverMax.x, maximum.x), std::max(receiverMax.y, maximum.y),
                           std::max(receiverMax.z, maximum.z));
}

// Keeps references to the context and the object list, so both must outlive the loop.
ForwardRenderLoop::ForwardRenderLoop(RenderLoopContext& owner, dynamic_array<RenderObjectData>& list)
    : context(owner), objects(list), shadowFadeCenterAndType(0.0f, 0.0f, 0.0f, 0.0f)
{
}

// Keeps one entry per light and grows its box with each receiver. Lights are matched by address,
// so they must not move while the list is in use.
void ForwardRenderLoop::AddShadowReceiver(const AABB& objectBounds, const ActiveLight& light,
                                          const Matrix4x4f& worldToCamera,
                                          dynamic_array<ForwardShadowedLight>& shadowedLights, float distance)
{
    for (ForwardShadowedLight& entry : shadowedLights)
    {
        if (entry.light == &light)
        {
            entry.AddReceiver(objectBounds);
            return;
        }
    }
    if (!IsDirectional(light))
    {
        // A local light wholly beyond the shadow distance casts no shadow anyone sees.
        const float depth = -worldToCamera.MultiplyPoint3(light.position).z;
        // With a shadow distance of 50, a light at depth 70 with range 15 begins at 55 and is
        // dropped; with range 25 it begins at 45 and is kept. The view matrix looks along negative
        // z, hence the negated depth.
        if (distance < depth - light.range)
            return;
    }
    ForwardShadowedLight entry;
    entry.light = &light;
    entry.AddReceiver(objectBounds);
    shadowedLights.push_back(entry);
}

// Gives each shadowed light either its cached map or a prepared job; drawing happens later in
// PrepareLightShadows. The result is the main shadow light, or null when it has neither a map nor
// a job.
const ActiveLight* SetupShadowedLights(ForwardRenderLoop& loop, const ActiveLight* mainLight, CullResults& cullResults)
{
    (void)cullResults;
    auto setUp = [&loop](ForwardShadowedLight& entry, bool isMain) {
        entry.cached = FindCachedShadowMap(loop.context.shadowMapCache, *entry.light);
        if (entry.cached != nullptr)
        {
            // The main shadow light's matrix is set when its map is prepared for drawing.
            entry.shadowMap = entry.cached->shadowMap;
            if (!isMain)
                entry.worldToShadow = entry.cached->worldToShadow[0];
            return;
        }
        // Without shadow culling data the entry keeps no map and no job, and DrawPasses passes
        // over it.
        if (loop.context.shadowCullData == nullptr)
            return;
        const Vector3f margin(kShadowReceiverMargin, kShadowReceiverMargin, kShadowReceiverMargin);
        // The job gets the box of all receivers noted for this light, so the sweep over the
        // objects must be complete before this runs.
        entry.job = PrepareShadowMap(*loop.context.shadowCullData, MakeShadowCameraParameters(loop.context.camera),
                                     *entry.light, entry.receiverMin - margin, entry.receiverMax + margin);
    };
    if (mainLight != nullptr && loop.mainShadowLight.light != nullptr)
        setUp(loop.mainShadowLight, true);
    for (ForwardShadowedLight& entry : loop.shadowedLights)
        setUp(entry, false);
    if (loop.mainShadowLight.light != nullptr && (loop.mainShadowLight.cached != nullptr || loop.mainShadowLight.job != nullptr))
        return loop.mainShadowLight.light;
    return nullptr;
}

// Publishes everything a receiver needs to sample one light's map: matrix, texture, fade and
// filter offsets. The values are global, so they must be set again whenever the light changes and
// before the pass is applied.
void BindLightShadowMap(ForwardRenderLoop& loop, const ActiveLight& light, RenderTexture& shadowMap,
                        const Matrix4x4f& worldToShadow, PassGlobals& passGlobals)
{
    if (!HasGfxDevice() || light.lightData == nullptr)
        return;
    BuiltinShaderParamValues& values = GetGfxDevice()->GetBuiltinParamValues();
    // Rows are looked up by name on the first call and reused afterwards.
    static const int worldToShadowRow = BuiltinMatrixRow("_World2Shadow");
    static const int positionRangeRow = BuiltinVectorRow("_LightPositionRange");
    static const int shadowDataRow = BuiltinVectorRow("_LightShadowData");
    static const int lightmapFadeRow = BuiltinVectorRow("orvex_LightmapFade");
    static const int offsetRows[4] = {BuiltinVectorRow("_ShadowOffsets0"), BuiltinVectorRow("_ShadowOffsets1"),
                                      BuiltinVectorRow("_ShadowOffsets2"), BuiltinVectorRow("_ShadowOffsets3")};
    static const FastPropertyName shadowMapTexture("_ShadowMapTexture");

    // Only the first cascade's matrix: the others belong to the cascaded set-up.
    values.SetMatrix(worldToShadowRow, worldToShadow);
    passGlobals.properties.SetTextureID(shadowMapTexture, shadowMap.GetTextureID(), shadowMap.GetDimension());
    const SharedLightData& data = *light.lightData;
    // Point lights also publish their position and inverse range: a range of 10 gives w = 0.1, and
    // a range of 0 gives 0 instead of a division by zero.
    if (data.m_Type == kLightPoint)
        values.SetVector(positionRangeRow, Vector4f(light.position, data.m_Range != 0.0f ? 1.0f / data.m_Range : 0.0f));
    // Reads shadowRadius, which DrawPasses hands to GetShadowFadeCenterAndType before the first
    // map is bound; keep that order.
    const Vector4f fade =
        CalculateShadowFadeParams(loop.context.camera, data.m_Shadows.m_Strength, loop.shadowDistance, loop.shadowRadius);
    values.SetVector(shadowDataRow, fade);
    values.SetVector(lightmapFadeRow, fade);
    const int32_t width = shadowMap.GetGLWidth();
    const int32_t height = shadowMap.GetGLHeight();
    // Half a texel in texture coordinates, for a 1024-wide map 0.5 / 1024, about 0.00049. The four
    // vectors below are the corners of one texel around the sample point.
    const float h = width > 0 ? 0.5f / float(width) : 0.0f;
    const float v = height > 0 ? 0.5f / float(height) : 0.0f;
    values.SetVector(offsetRows[0], Vector4f(-h, -v, 0.0f, 0.0f));
    values.SetVector(offsetRows[1], Vector4f(h, -v, 0.0f, 0.0f));
    values.SetVector(offsetRows[2], Vector4f(-h, v, 0.0f, 0.0f));
    values.SetVector(offsetRows[3], Vector4f(h, v, 0.0f, 0.0f));
}

// Brings one light's map into a state the receivers can sample, from the cache or by running its
// job. The entry must have a cached result or a job, since the job is dereferenced when there is
// no cached one.
void ForwardRenderLoop::PrepareLightShadows(ForwardShadowedLight& entry, bool softShadows, PassGlobals& passGlobals)
{
    const ActiveLight& light = *entry.light;
    const bool directional = IsDirectional(light);
    SetShadowKeywords(passGlobals, light.lightData->m_Type, ShadowTypeOf(light), directional, softShadows);
    if (HasGfxDevice())
        GetGfxDevice()->SetViewMatrix(context.worldToCamera);
    const bool screenSpace = HasGraphicsSettings() && GetGraphicsSettings().GetUseScreenSpaceShadows();
    if (entry.cached != nullptr)
    {
        // A result drawn earlier in this camera's render is used as it stands: for a directional
        // light with screen-space shadows it already is the collected screen-space map.
        const ShadowMapCacheEntry& result = *entry.cached;
        entry.shadowMap = result.shadowMap;
        entry.worldToShadow = result.worldToShadow[0];
        // The keywords stay on only for a collected screen-space map; DrawPasses clears them after
        // it has set the camera up again.
        if (!screenSpace || result.shadowMap == nullptr || !directional)
            SetShadowKeywordsOff(passGlobals);
        return;
    }
    ShadowMapCacheEntry result;
    RenderTexture* map = RenderShadowMap(*entry.job, passGlobals);
    // The map pointer is written after the fill, so the entry ends up naming the map that was just
    // drawn.
    FillShadowMapCacheEntry(*entry.job, result);
    result.shadowMap = map;
    entry.shadowMap = map;
    entry.worldToShadow = result.worldToShadow[0];
    if (screenSpace && map != nullptr && directional)
    {
        SetShadowKeywords(passGlobals, kLightDirectional, ShadowTypeOf(light), true, softShadows);
        // The collection gives the depth map back to the pool: only the screen-space map is sampled.
        RenderTexture* collected = PrepareScreenSpaceShadows(result, light, passGlobals);
        // Both records must switch to the collected map, because the depth map they named has gone
        // back to the pool.
        entry.shadowMap = collected;
        result.shadowMap = collected;
    }
    else
    {
        SetShadowKeywordsOff(passGlobals);
    }
    // Nothing was drawn or collected, so there is nothing to cache and nothing to return later.
    if (result.shadowMap == nullptr)
        return;
    // Decides who owns the map: with a cache it stays there for later calls in this camera's
    // render, without one this entry returns it to the pool after drawing.
    if (context.shadowMapCache != nullptr)
        context.shadowMapCache->Insert(result, light.lightData->ownerInstanceID);
    else
        entry.returnMapAfterDrawing = true;
}

// Turns a directional light's depth map into a screen-space map. The camera is set up again first,
// as the shadow map was drawn with other state, and the light's values must be bound before the
// collection samples them.
RenderTexture* ForwardRenderLoop::PrepareScreenSpaceShadows(ShadowMapCacheEntry& shadowResult, const ActiveLight& light,
                                                            PassGlobals& passGlobals)
{
    if (shadowResult.shadowMap == nullptr)
        return nullptr;
    Camera& camera = context.camera;
    camera.SetupRender(passGlobals, 0);
    BindLightShadowMap(*this, light, *shadowResult.shadowMap, shadowResult.worldToShadow[0], passGlobals);
    // Follows BindLightShadowMap because that call sets just the first cascade's matrix; this one
    // supplies the matrices, split distances and spheres for the whole set.
    SetCascadedShadowReceiverParams(shadowResult.worldToShadow, shadowResult.cascadeCount, shadowResult.splitDistances,
                                    shadowResult.splitSpheres, passGlobals);
    SetLightColorAndCookie(*light.lightData, passGlobals, 1.0f);
    return CollectScreenSpaceShadows(camera, *shadowResult.shadowMap, ShadowTypeOf(light), passGlobals);
}

// Ends the shadow work of this call. Job pointer and return flag are reset, so a second call would
// not release the same job or map twice.
void ForwardRenderLoop::ReleaseShadowJobs()
{
    auto release = [](ForwardShadowedLight& entry) {
        ReleaseShadowMapJob(entry.job);
        entry.job = nullptr;
        // Maps that came from or went into the cache do not have this flag set and are left alone.
        if (entry.returnMapAfterDrawing && entry.shadowMap != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(entry.shadowMap);
        entry.returnMapAfterDrawing = false;
    };
    release(mainShadowLight);
    for (ForwardShadowedLight& entry : shadowedLights)
        release(entry);
}

namespace
{
// The shadowed-light entry of a light with a map, main shadow light first; null when none.
ForwardShadowedLight* FindShadowMapOf(ForwardRenderLoop& loop, const ActiveLight& light)
{
    // Matches by address and requires a map, so a light whose shadow drawing gave none is treated
    // as unshadowed.
    if (loop.mainShadowLight.light == &light && loop.mainShadowLight.shadowMap != nullptr)
        return &loop.mainShadowLight;
    for (ForwardShadowedLight& entry : loop.shadowedLights)
        if (entry.light == &light && entry.shadowMap != nullptr)
            return &entry;
    return nullptr;
}

// Binds the light's shadow map for a receiver; false (keywords untouched) when it has none.
bool BindReceiverShadows(ForwardRenderLoop& loop, const ActiveLight& light, bool directional, bool softShadows,
                         PassGlobals& passGlobals)
{
    ForwardShadowedLight* entry = FindShadowMapOf(loop, light);
    if (entry == nullptr)
        return false;
    // Values are bound before the keywords are switched on; the caller must clear the keywords
    // once its pass has been applied.
    BindLightShadowMap(loop, light, *entry->shadowMap, entry->worldToShadow, passGlobals);
    SetShadowKeywords(passGlobals, light.lightData->m_Type, ShadowTypeOf(light), directional, softShadows);
    return true;
}
}  // namespace

// Draws the prepared shadow maps, then the sorted passes with renderables slotted in by queue.
// Shadow work comes first because it changes the render target, view and keywords that the passes
// depend on, and it also gives the sort time to finish.
void ForwardRenderLoop::DrawPasses(JobWaitHandle sortDone, const ActiveLight* mainShadow, bool drawsLeftovers,
                                   bool clearFirst, bool isOpaquePass, uint32_t setupFlags)
{
    PassGlobals* globals = GetPassGlobals();
    if (globals == nullptr || !HasGfxDevice())
    {
        // The wait is needed even when nothing is drawn: the sort jobs write into `passes`, which
        // is destroyed as soon as the caller returns.
        WaitForJobWaitHandle(sortDone);
        return;
    }
    PassGlobals& passGlobals = *globals;
    GfxDevice& device = *GetGfxDevice();
    Camera& camera = context.camera;

    // 8. Shadows.
    SetShadowKeywordsOff(passGlobals);
    // The scissor state is remembered because additive lights narrow it; it is restored after each
    // such light and once more at the end.
    const bool scissorWasEnabled = device.IsScissorEnabled();
    const GfxRect scissorRect = device.GetScissorRect();
    const bool softShadows = AreSoftShadowsEnabled();
    const bool receiversPossible = mainShadow != nullptr || !shadowedLights.empty();
    // Must come before any shadow map is prepared or bound, since the fade of each light is
    // computed from the same distance and radius.
    GetShadowFadeCenterAndType(camera, shadowFadeCenterAndType, shadowDistance, shadowRadius);
    static const int fadeCenterRow = BuiltinVectorRow("orvex_ShadowFadeCenterAndType");
    device.GetBuiltinParamValues().SetVector(fadeCenterRow, shadowFadeCenterAndType);
    if (mainShadowLight.light != nullptr && (mainShadowLight.cached != nullptr || mainShadowLight.job != nullptr))
        PrepareLightShadows(mainShadowLight, softShadows, passGlobals);
    for (ForwardShadowedLight& entry : shadowedLights)
        if (entry.cached != nullptr || entry.job != nullptr)
            PrepareLightShadows(entry, softShadows, passGlobals);
    if (receiversPossible)
    {
        // Shadow maps were drawn into their own targets, so the camera's target and matrices are
        // made active again before the clear and the passes.
        camera.SetupRender(passGlobals, setupFlags | kCameraSetupActivateTarget);
        SetShadowKeywordsOff(passGlobals);
    }

    // 9. Globals.
    const LightmapSettings* lightmapSettings = FindLightmapSettings();
    if (lightmapSettings != nullptr)
        SetLightmapGlobals(*lightmapSettings, passGlobals);
    device.SetViewMatrix(context.worldToCamera);
    if (clearFirst)
        camera.Clear();
    if (const RenderSettings* renderSettings = FindRenderSettings())
        renderSettings->SetupAmbient();
    ExecuteCommandBuffers(camera.GetCommandBuffers(),
                          isOpaquePass ? kCameraEventBeforeForwardOpaque : kCameraEventBeforeForwardAlpha, passGlobals);
    // From here on the order of `passes` is read, so the sort must be complete.
    WaitForJobWaitHandle(sortDone);

    DrawBatcher batcher(device, nullptr);
    batcher.SetNodeQueue(&context.nodeQueue);
    SHConstantCache shCache;
    LightmapSTCache lightmapCache;
    ReflectionProbeCache probeCache;
    shCache.Init(batcher);
    lightmapCache.Init(batcher);
    const ProbeBlendRecord defaultProbes = DefaultProbeRecord();
    probeCache.Init(batcher, defaultProbes);
    // Handed to the harmonics cache for passes other than ForwardBase, so they do not pick up the
    // previous object's probe lighting.
    static const SphericalHarmonicsL2 kNoSH;

    RenderableWalk renderables(context.queueRangeStart, context.queueRangeEnd);
    int32_t runningQueue = context.queueRangeStart;
    ForwardStateKey lastKey;
    bool hasLastKey = false;
    const VertexInputBindings* lastBindings = nullptr;

    // 10. The passes in sorted order.
    for (const RenderPassData& passData : passes)
    {
        const RenderObjectData& object = objects[size_t(passData.objectIndex)];
        BaseRenderer& renderer = *object.node->renderer;
        // Renderables of a queue draw before the objects of that queue. With the running queue at
        // 2000, a renderable at 2100 and the next object at 2450, the batch is flushed, the
        // renderable draws, and then the object follows.
        if (object.queue > runningQueue)
        {
            // Flushed only if a renderable is due, so a mere change of queue does not split a
            // batch.
            if (renderables.HasPending(object.queue))
                batcher.Flush();
            runningQueue = object.queue;
            renderables.InvokeUpTo(runningQueue, camera);
        }

        const ForwardLightsBlock& block = BlockOf(*this, passData.objectIndex);
        // Decided per object: its renderer must accept shadows and its bounds must lie in the
        // shadow culling volume. It is part of the key, so receivers and non-receivers do not
        // share a pass.
        const bool receivesShadows = receiversPossible && renderer.GetReceiveShadows() && context.shadowCullData != nullptr &&
                                     IntersectShadowCullBounds(*context.shadowCullData, object.node->transformInfo.worldAABB);
        ForwardStateKey key;
        key.material = object.material;
        key.shader = object.shader;
        key.customPropertiesHash =
            object.nodeIndex >= 0 ? context.nodeQueue.GetNode(size_t(object.nodeIndex)).customPropertiesHash : 0;
        key.subShader = object.subShader;
        key.lightmapWord = object.lightmapWord;
        key.lodFade = object.node->lodFade;
        key.receivesShadows = receivesShadows;
        key.pass = passData.pass;
        key.lights = &block;
        // Objects that are not statically batched get their own draw when they have several passes
        // or when this call draws leftovers.
        const bool batchBreak =
            object.staticBatchKey == 0 && (drawsLeftovers || (passData.flags & kRenderPassObjectHasSeveral) != 0);
        const int32_t lightMode = passData.GetLightMode();
        // A ForwardAdd pass counts as a change even with an equal key, because it sets new
        // constants for each of its lights.
        const bool stateChange = lightMode == Tessarine::kLightModeForwardAdd || !hasLastKey || !SameState(key, lastKey);
        if (stateChange)
        {
            // The gathered draws were recorded under the old key and must go out before the key,
            // fade or mirror sign change.
            batcher.Flush();
            lastKey = key;
            hasLastKey = true;
            SetLODFade(device, passGlobals, object.node->lodFade);
            SetMirrorSign(device, (object.subShader & kRenderObjectMirrored) != 0);
        }
        else if (batchBreak || (object.shader != nullptr && object.shader->IsBatchingDisabled(object.node->lodFade)))
        {
            batcher.Flush();
        }

        lightmapCache.Apply(renderer, object.staticBatchKey);
        // Just the base pass carries probe and ambient harmonics; adding them in the other passes
        // as well would count that light more than once.
        shCache.Apply(lightMode == Tessarine::kLightModeForwardBase ? block.sh : kNoSH);
        probeCache.Apply(ObjectProbeRecord(object, defaultProbes));

        Tessarine::Pass& pass = *passData.pass;
        const int32_t passIndex = passData.GetPassIndex();
        if (lightMode == Tessarine::kLightModeForwardAdd)
        {
            const ActiveLight* const* additive = block.GetAdditiveLights();
            // Each additive light is a separate draw of the object, with its own constants,
            // scissor, shadow map and pass set-up.
            for (int32_t i = 0; i < block.additiveLightCount; ++i)
            {
                const ActiveLight& light = *additive[i];
                // Only the last additive light carries a fade, so with three lights the factors
                // are 1, 1 and lastAdditiveFade. This lets a light at the limit of the pixel light
                // count blend out instead of popping.
                const float fade = i == block.additiveLightCount - 1 ? block.lastAdditiveFade : 1.0f;
                SetupLightPassConstants(*light.lightData, passGlobals, fade);
                // A directional light reaches the whole screen, so only local lights are cut to
                // their screen rectangle.
                const bool scissored = !IsDirectional(light);
                if (scissored)
                    SetLightScissorRect(light.screenRect, context.renderRect, false, device);
                const bool shadowed = receivesShadows && ShadowTypeOf(light) != 0 &&
                                      BindReceiverShadows(*this, light, IsDirectional(light), softShadows, passGlobals);
                // Comes after the constants, scissor and shadow keywords, because applying the
                // pass picks the shader variant from the keywords set at that moment.
                const VertexInputBindings* bindings =
                    object.material->SetPassWithShader(pass, passGlobals, object.shader, passIndex);
                DrawObjectDirect(batcher, object, bindings);
                // Cleared at once, or an unshadowed light that follows would be drawn with the
                // shadowed variant.
                if (shadowed)
                    SetShadowKeywordsOff(passGlobals);
                if (scissored)
                    SetScissorEnabled(scissorWasEnabled, scissorRect, device);
            }
            // Additive passes have already drawn themselves, so they skip the shared set-up and
            // batching below.
            continue;
        }

        if (stateChange)
        {
            switch (lightMode)
            {
                case Tessarine::kLightModeVertex:
                case Tessarine::kLightModeVertexLM:
                case Tessarine::kLightModeVertexLMRGBM:
                {
                    Matrix4x4f identity;
                    identity.SetIdentity();
                    device.SetWorldMatrix(identity);
                    if (lightmapSettings != nullptr)
                        SetupObjectLightmaps(*lightmapSettings, object.lightmapWord, passGlobals);
                    // At most eight vertex lights are set up: a block with ten uses the first
                    // eight, one with three uses three.
                    SetupVertexLightsFromList(std::min(block.vertexLightCount, 8), block.GetVertexLights(), passGlobals);
                    break;
                }
                case Tessarine::kLightModeForwardBase:
                    SetupForwardBaseLights(block, passGlobals);
                    if (lightmapSettings != nullptr)
                        SetupObjectLightmaps(*lightmapSettings, object.lightmapWord, passGlobals);
                    // A main light is bound when this object receives shadows; if that light has
                    // no map, the bind returns false and the pass runs unshadowed.
                    if (receivesShadows && block.mainLight != nullptr)
                    {
                        const ActiveLight& main = *block.mainLight;
                        if (&main == mainShadow)
                            BindReceiverShadows(*this, main, true, softShadows, passGlobals);
                        else if (ShadowTypeOf(main) != 0)
                            BindReceiverShadows(*this, main, IsDirectional(main), softShadows, passGlobals);
                    }
                    break;
                default:
                    // Other light modes take no lights from the block, so the vertex lights of an
                    // earlier pass are cleared.
                    SetupVertexLights(0, nullptr, passGlobals);
                    if (lightmapSettings != nullptr)
                        SetupObjectLightmaps(*lightmapSettings, object.lightmapWord, passGlobals);
                    break;
            }
            // Applied once per state change; the following objects with an equal key reuse these
            // bindings. An additive pass replaces lastKey without touching the bindings, and as
            // the key includes the pass, a later base pass applies its own again.
            lastBindings = object.material->SetPassWithShader(pass, passGlobals, object.shader, passIndex);
        }
        AddObjectToBatch(batcher, object, lastBindings);
        // The variant is already chosen, so the keywords can go; left on, they would leak into the
        // next pass that is applied.
        if (lightMode == Tessarine::kLightModeForwardBase)
            SetShadowKeywordsOff(passGlobals);
    }

    // 11. After the last pass.
    batcher.Flush();
    SetShadowKeywordsOff(passGlobals);
    SetScissorEnabled(scissorWasEnabled, scissorRect, device);
    // Covers renderables queued after the last object, and those of the whole range when there
    // were no passes at all.
    renderables.InvokeRest(camera);
    // A renderable may have changed the view matrix, so the camera's is set again before the
    // command buffers run.
    device.SetViewMatrix(context.worldToCamera);
    ExecuteCommandBuffers(camera.GetCommandBuffers(),
                          isOpaquePass ? kCameraEventAfterForwardOpaque : kCameraEventAfterForwardAlpha, passGlobals);
    // Left until last because the passes above sampled these maps; returned earlier, a pooled map
    // could be reused while still needed.
    ReleaseShadowJobs();
}

// Prepares everything the drawing needs in one sweep over the objects, then starts the sort and
// draws. Without cull results there are no light lists to read, and the call does nothing.
void RenderForwardObjects(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects, bool isOpaquePass,
                          bool drawsLeftovers, const ActiveLights& activeLights, bool clearFirst, uint32_t setupFlags)
{
    CullResults* cullResults = context.cullResults;
    if (cullResults == nullptr)
        return;
    const int renderingPath = context.renderingPath;
    const ForwardSettings settings = ReadForwardSettings(context, isOpaquePass, renderingPath);

    // Holds the options common to the whole call; each object copies them and adds its own flags,
    // so flags do not carry over from one object to the next.
    ForwardLightsOptions baseOptions;
    baseOptions.pixelLightCount = settings.pixelLightCount;
    if (const RenderSettings* renderSettings = FindRenderSettings())
        baseOptions.ambientSH = renderSettings->GetFinalAmbientProbe();
    if (const LightmapSettings* lightmapSettings = FindLightmapSettings())
    {
        if (lightmapSettings->HasLightProbeTetrahedra())
            baseOptions.flags |= kForwardLightsProbeMode1;
        if (lightmapSettings->HasLightProbes())
            baseOptions.flags |= kForwardLightsProbeMode2;
    }

    // 2. The object light lists.
    WaitForJobWaitHandle(cullResults->lightIndexJobs);

    ForwardRenderLoop loop(context, objects);
    loop.lightsOffset.resize(objects.size());
    // Reserving up front avoids most of the regrowth, but the buffer may still move, which is why
    // blocks are kept as offsets.
    loop.lightsBuffer.reserve(objects.size() * kLightsBytesPerObject);
    loop.passes.reserve(objects.size());
    loop.shadowDistance = settings.shadowDistance;

    // 3-5. Sub-shader, lights, passes and shadow receivers per object.
    for (size_t objectIndex = 0; objectIndex < objects.size(); ++objectIndex)
    {
        RenderObjectData& object = objects[objectIndex];
        // Stays -1 for an object that is skipped below. Such an object adds no passes, so BlockOf
        // is never asked for it.
        loop.lightsOffset[objectIndex] = -1;
        const Tessarine::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr || object.node == nullptr || object.node->renderer == nullptr)
            continue;
        // The lightmap index sits in the low 16 bits of the word.
        const bool lightmapped = (object.lightmapWord & 0xFFFFu) < kNoLightmap;
        bool vertexLitMode = false;
        int32_t subShaderIndex = object.subShader & kRenderObjectSubShaderMask;
        // Nobody has picked a sub-shader for this object yet. The forward one is tried first, and
        // if there is none, or the vertex path is in use, a vertex-lit one is taken according to
        // whether the object is lightmapped.
        if (subShaderIndex == kRenderObjectNoSubShader)
        {
            subShaderIndex = settings.vertexLitPath ? -1 : runtime->GetSubShaderForRenderPath(Tessarine::kRenderPathForward);
            if (subShaderIndex < 0)
            {
                subShaderIndex = runtime->GetSubShaderForRenderPath(
                    lightmapped ? Tessarine::kRenderPathVertexLightmaps : Tessarine::kRenderPathVertex);
                vertexLitMode = true;
            }
        }
        if (subShaderIndex < 0 || subShaderIndex >= runtime->GetSubShaderCount())
            continue;
        // The chosen index is written back for sorting and drawing, and the mirrored bit that
        // shares the field has to survive.
        object.subShader = uint16_t((object.subShader & kRenderObjectMirrored) | (subShaderIndex & kRenderObjectSubShaderMask));
        const Tessarine::SubShader& subShader = *runtime->GetSubShader(subShaderIndex);
        // A forward sub-shader without a lit pass has nothing to draw additive lights with, so the
        // block is built without them.
        const bool vertexLightsOnly = !vertexLitMode && !subShader.HasLitPass();

        ForwardLightsOptions options = baseOptions;
        options.flags |= (lightmapped ? kForwardLightsLightmapped : 0) | (vertexLitMode ? kForwardLightsVertexLit : 0) |
                         (vertexLightsOnly ? kForwardLightsNoAdditive : 0);
        const int32_t k = object.visibleNodeIndex;
        const LightIndexEntry* lightList = nullptr;
        int32_t lightCount = 0;
        // Offsets mark where each node's entries start, and the next offset marks the end. With
        // offsets 0, 3, 5, node 1 owns entries 3 and 4, a count of 5 - 3 = 2. A node without a
        // following offset gets an empty list.
        if (k >= 0 && size_t(k) + 1 < cullResults->lightOffsets.size())
        {
            const int32_t first = cullResults->lightOffsets[size_t(k)];
            lightList = cullResults->lightEntries.data() + first;
            lightCount = cullResults->lightOffsets[size_t(k) + 1] - first;
        }
        // The offset is taken before the block is appended, so it is the block's first byte.
        loop.lightsOffset[objectIndex] = int32_t(loop.lightsBuffer.size());
        BuildForwardObjectLights(loop.lightsBuffer, lightList, lightCount, activeLights, *object.node, options);
        const ForwardLightsBlock& block = BlockOf(loop, int32_t(objectIndex));

        // 4. The accepted passes.
        ForwardPassFilter filter;
        filter.availableOptions = settings.availableOptions;
        filter.lightmapped = lightmapped;
        filter.rgbmLightmapPasses = settings.rgbmLightmapPasses;
        filter.vertexLitMode = vertexLitMode;
        // Lets the filter take into account whether this object has additive lights at all.
        filter.hasAdditiveLights = block.additiveLightCount > 0;
        AppendAcceptedPasses(subShader, int32_t(objectIndex), filter, loop.passes);

        // 5. Shadow receivers.
        BaseRenderer& renderer = *object.node->renderer;
        const AABB& bounds = object.node->transformInfo.worldAABB;
        // Leaves only the shadow part: the object's passes are already recorded, so it is still
        // drawn.
        if (!settings.receiveShadows || !renderer.GetReceiveShadows() || context.shadowCullData == nullptr ||
            !IntersectShadowCullBounds(*context.shadowCullData, bounds))
            continue;
        if (block.mainLight != nullptr && ShadowTypeOf(*block.mainLight) != 0)
        {
            // The first shadow-casting main light found becomes the call's main shadow light.
            // Objects whose main light is another one have it added to the ordinary shadowed
            // lights instead.
            if (loop.mainShadowLight.light == nullptr)
                loop.mainShadowLight.light = block.mainLight;
            if (loop.mainShadowLight.light == block.mainLight)
                loop.mainShadowLight.AddReceiver(bounds);
            else
                ForwardRenderLoop::AddShadowReceiver(bounds, *block.mainLight, context.worldToCamera, loop.shadowedLights,
                                                     settings.shadowDistance);
        }
        // Additive lights cast shadows only if both the settings and the sub-shader allow it,
        // since drawing a map that no pass samples would be wasted.
        if (settings.additiveShadows && subShader.ForwardAddShadows())
        {
            const ActiveLight* const* additive = block.GetAdditiveLights();
            for (int32_t i = 0; i < block.additiveLightCount; ++i)
            {
                const ActiveLight& light = *additive[i];
                // The main shadow light already has its own entry and would otherwise be drawn a
                // second time.
                if (ShadowTypeOf(light) != 0 && &light != loop.mainShadowLight.light && light.shadowCandidate)
                    ForwardRenderLoop::AddShadowReceiver(bounds, light, context.worldToCamera, loop.shadowedLights,
                                                         settings.shadowDistance);
            }
        }
    }

    // 6-7. Shadow maps, then the sort.
    const ActiveLight* mainShadow = SetupShadowedLights(loop, loop.mainShadowLight.light, *cullResults);
    JobWaitHandle sortDone;
    if (isOpaquePass)
    {
        const int sortMode = context.camera.GetOpaqueSortMode();
        // Mode 1 asks for distance buckets outright; mode 0 uses them unless the GPU removes
        // hidden surfaces itself, where front-to-back order gains little. Other modes sort without
        // them.
        const bool distanceBuckets = sortMode == 1 || (sortMode == 0 && !GetGraphicsCaps().hasHiddenSurfaceRemovalGPU);
        SortOpaqueRenderPasses(loop.passes, objects.data(), sortDone, distanceBuckets);
    }
    else
    {
        // Transparent passes have their own sort because blending depends on the drawing order, so
        // state changes cannot decide it.
        SortTransparentRenderPasses(loop.passes, objects.data(), sortDone);
    }
    // The sort may still be running here; DrawPasses waits for it before it reads the passes, and
    // `loop` must stay alive until then.
    loop.DrawPasses(sortDone, mainShadow, drawsLeftovers, clearFirst, isOpaquePass, setupFlags);
}
