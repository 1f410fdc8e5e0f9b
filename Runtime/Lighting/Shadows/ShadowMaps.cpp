/*
 * Takes one light's shadow map from culled casters to a drawn texture. PrepareShadowMap builds a
 * job record: it sets the cascade splits, queues the casters' render nodes, picks a size and
 * format that fit video memory, then starts the set-up job. RenderShadowMap takes a pooled
 * texture, waits for that set-up and draws, and FillShadowMapCacheEntry or
 * SetCascadedShadowReceiverParams carry the results on to the cache and the receiving shaders. The
 * job record is the shared state throughout, and it ends in ReleaseShadowMapJob. A null result at
 * either main step means the light gets no map.
 */
#include "Runtime/Lighting/Shadows/ShadowMaps.h"

#include "Runtime/Lighting/Shadows/ShadowMapMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Math/FrustumGeometry.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Math/MatrixKernels.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowCasterCulling.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/Lighting/Shadows/ShadowMapDrawing.h"
#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/CullingParameters.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/SharedMaterialData.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

// Declared ahead because QueueCasterNodes, inside the unnamed namespace, calls it before its
// definition further down.
float ShadowCasterNodeLodFade(const SceneCullingParameters& scene, const SceneNode& node);

namespace
{
constexpr int32_t kShadowFormatNativeDepth = 3;
constexpr int32_t kShadowFormatDepth = 1;
constexpr int32_t kCubeFormatGLES = 0;
// At or above this much video memory, ChooseShadowMapSize doubles the largest edge it allows for
// each light type.
constexpr float kBigVideoMemoryMB = 480.0f;
// Tied to the 10 in ApplyMemoryGuard: an edge below 10 halves to at most 4, so a map the guard
// gave up on always falls under this limit and PrepareShadowMap drops it.
constexpr int32_t kSmallestMapEdge = 5;

// Null when there are no settings or no levels; callers then fall back to one cascade, projection
// 0 and a zero near plane offset.
const QualitySetting* ShadowQualityLevel()
{
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr && !settings->GetLevels().empty() ? &settings->GetCurrent() : nullptr;
}

// A box that was never grown still holds its starting corners, minimum at plus and maximum at
// minus infinity. All three components of a corner must match, so a box that is unbounded on one
// axis only still counts as filled.
bool IsEmptyReceiverBox(const Vector3f& minimum, const Vector3f& maximum)
{
    const bool minimumEmpty = minimum.x == kShadowInfinity && minimum.y == kShadowInfinity && minimum.z == kShadowInfinity;
    const bool maximumEmpty = maximum.x == -kShadowInfinity && maximum.y == -kShadowInfinity && maximum.z == -kShadowInfinity;
    return minimumEmpty || maximumEmpty;
}

// Fills all the split entries, used or not. With near 1, shadow distance 101 and two cascades
// split at 0.25, the distances become 1, 26, 101, 102.01 and about 103.03. Reads lightType,
// camera, cullData and useScreenSpaceShadows from the job, so those must be set first.
void FillSplits(ShadowMapJobHeader& job, const QualitySetting* quality)
{
    const float nearClip = job.camera.nearClip;
    const float shadowDistance = job.cullData.shadowDistance;
    int32_t count = 1;
    // Any quality value other than 2 or 4 gives one cascade, as do spot and point lights,
    // orthographic cameras and shadows not gathered in screen space.
    if (job.lightType == kLightDirectional && !job.camera.orthographic && job.useScreenSpaceShadows && quality != nullptr)
        count = quality->shadowCascades == 2 || quality->shadowCascades == 4 ? quality->shadowCascades : 1;
    job.cascadeCount = count;
    job.splitDistances[0] = nearClip;
    job.splitFractions[0] = 0.0f;
    job.splitDistances[count] = shadowDistance;
    job.splitFractions[count] = 1.0f;
    if (count == 2)
        job.splitFractions[1] = quality->shadowCascade2Split;
    if (count == 4)
    {
        job.splitFractions[1] = quality->shadowCascade4Split.x;
        job.splitFractions[2] = quality->shadowCascade4Split.y;
        job.splitFractions[3] = quality->shadowCascade4Split.z;
    }
    for (int32_t i = 1; i < count; ++i)
        job.splitDistances[i] = nearClip + (shadowDistance - nearClip) * job.splitFractions[i];
    // The receiver parameters upload every entry, so the unused ones continue 1% further each
    // time, which keeps them beyond the shadow distance instead of uninitialised or equal.
    for (int32_t i = count; i < kMaxShadowCascades; ++i)
    {
        job.splitDistances[i + 1] = 1.01f * job.splitDistances[i];
        job.splitFractions[i + 1] = 1.01f * job.splitFractions[i];
    }
}

// Waits for the light's caster culling, tells the listeners of culled scenes, and appends every
// caster's render node; answers the caster count.
size_t QueueCasterNodes(ShadowMapJobHeader& job, const ActiveLight& light)
{
    ShadowCasterCullingRecord* record = light.shadowCasterRecord;
    const SceneCullingParameters* scene = job.cullData.sceneCullingParameters;
    if (record == nullptr || scene == nullptr)
        return 0;
    // The caster lists are read right below, so the culling jobs have to be finished by here.
    WaitForJobWaitHandle(record->jobs);
    CullingOutput casters;
    size_t total = 0;
    for (int list = 0; list < kCullingNodeListCount; ++list)
    {
        casters.visible[list] = record->casterLists[list];
        total += size_t(std::max(record->casterLists[list].size, 0));
    }
    // Listeners are told even when nothing was culled in, since the early return for zero casters
    // comes after this call.
    GetGlobalCallbacks().sceneCulled.Invoke(casters, scene->nodeLists);
    if (total == 0)
        return 0;
    job.nodes.Reserve(total);
    job.nodeLodFades.reserve(total);
    dynamic_array<BaseRenderer*> byType[kRendererTypeCallbackListCount];
    for (int list = 0; list < kCullingNodeListCount; ++list)
    {
        const IndexList& indices = record->casterLists[list];
        const RendererCullData& nodes = scene->nodeLists[list];
        for (int32_t k = 0; k < indices.size; ++k)
        {
            const int32_t index = indices.indices[k];
            if (index < 0 || size_t(index) >= nodes.rendererCount || nodes.nodes[index].renderer == nullptr)
                continue;
            BaseRenderer* renderer = nodes.nodes[index].renderer;
            const size_t before = job.nodes.GetNodeCount();
            renderer->AddAsRenderNode(job.nodes, list, index, job.cullData.replacementTag);
            // Keeps nodeLodFades parallel to the render nodes. A renderer may add several nodes,
            // and each gets the same fade; one that adds none leaves both lists as they were.
            while (job.nodeLodFades.size() < job.nodes.GetNodeCount())
                job.nodeLodFades.push_back(before == job.nodes.GetNodeCount() ? 0.0f : ShadowCasterNodeLodFade(*scene, nodes.nodes[index]));
            // Renderers are gathered by type so that each type's callback runs once with the whole
            // batch, after all nodes are queued, rather than once per renderer.
            const uint8_t type = renderer->GetRendererType();
            if (type < kRendererTypeCallbackListCount && !GetGlobalCallbacks().rendererType[type].IsEmpty())
                byType[type].push_back(renderer);
        }
    }
    for (int type = 0; type < kRendererTypeCallbackListCount; ++type)
        if (!byType[type].empty() && job.camera.renderingCamera != nullptr)
            GetGlobalCallbacks().rendererType[type].Invoke(byType[type].data(), byType[type].size(),
                                                           *job.camera.renderingCamera);
    return total;
}

// The upper limit is applied last and so wins if the device's largest edge is below the smallest
// wanted one.
int32_t ClampMapEdge(int32_t size, int32_t smallest, int32_t largest)
{
    if (size < smallest)
        size = smallest;
    return size > largest ? largest : size;
}

// The integer part of a non-negative value held at most `largest`, so the conversion is defined
// whatever the light's unclamped screen rectangle gives.
int32_t ClampedInteger(float value, int32_t largest)
{
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(value > 0.0f))
        return 0;
    return value >= float(largest) ? largest : int32_t(value);
}

// Sets the map's dimensions and format, and answers false when the device has no usable cube
// format for a point light. Needs cascadeCount from FillSplits.
bool ChooseShadowMapFormat(ShadowMapJobHeader& job, int32_t size)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    job.mapWidth = size;
    job.mapHeight = size;
    if (job.lightType != kLightPoint)
    {
        // Two cascades need only half the area: a size of 2048 gives a 2048 by 1024 map.
        if (job.cascadeCount == 2)
            job.mapHeight = size / 2;
        job.format = caps.hasNativeShadowMap ? kShadowFormatNativeDepth : kShadowFormatDepth;
        job.isCube = false;
        return true;
    }
    if (!caps.hasRenderToCubemap)
        return false;
    job.isCube = true;
    if (caps.isOpenGLES)
    {
        job.format = kCubeFormatGLES;
        return caps.supportsRenderTextureFormat[kCubeFormatGLES];
    }
    // Tried in order of preference; the first format the device supports is taken.
    for (int32_t format : {14, 12, 15})
        if (caps.supportsRenderTextureFormat[format])
        {
            job.format = format;
            return true;
        }
    return false;
}

// Halves both edges until the map takes less than 30% of the video memory not already held by
// render textures. With 1024 MB and 48,576 KB in use, the limit is about 300,000 KB. If that limit
// is zero or negative no size passes, and the loop ends through the edge check.
void ApplyMemoryGuard(ShadowMapJobHeader& job)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int64_t budget = int64_t(double(caps.videoMemoryMB) * 1024.0);
    const int64_t used = HasGfxDevice() ? GetGfxDevice()->GetRenderTextureBytes() / 1024 : 0;
    const int64_t limit = int64_t(0.3 * double(budget - used));
    for (;;)
    {
        const int64_t kilobytes =
            RenderTexture::GetRenderTextureMemorySize(job.mapWidth, job.mapHeight, 1, job.format, kDepthFormat16,
                                                      job.isCube ? RenderTexture::kDimensionCube
                                                                 : RenderTexture::kDimension2D,
                                                      false) /
            1024;
        if (kilobytes < limit)
            return;
        const int32_t previousWidth = job.mapWidth;
        const int32_t previousHeight = job.mapHeight;
        job.mapWidth /= 2;
        job.mapHeight /= 2;
        // Tests the edges from before the halving. A 16 by 16 map that never fits goes to 8, then
        // to 4, and stops there, too small for PrepareShadowMap to keep.
        if (previousHeight < 10 || previousWidth < 10)
            return;
    }
}
}  // namespace

// Answers 0 for a node without LOD data or with an index outside the tables, so callers need no
// check of their own.
float ShadowCasterNodeLodFade(const SceneCullingParameters& scene, const SceneNode& node)
{
    if (node.lodMask == 0 || node.lodDataIndex >= scene.lodDataCount || scene.lodData == nullptr)
        return 0.0f;
    const CameraLODData& lod = scene.lodData[node.lodDataIndex];
    if (lod.fades == nullptr || node.lodGroupIndex >= lod.count)
        return 0.0f;
    return lod.fades[node.lodGroupIndex];
}

// Exact powers are kept: 1000 and 1024 both give 1024. Stopping at 1 << 30 keeps the shift from
// overflowing a signed integer, so larger inputs also give 1 << 30.
int32_t ShadowNextPowerOfTwo(int32_t x)
{
    if (x <= 0)
        return 0;
    int32_t power = 1;
    while (power < x && power < (1 << 30))
        power <<= 1;
    return power;
}

// Scales the map with the light's size on screen, or with the view itself for directional lights,
// rounds up to a power of two, then drops one power per resolution step. The limits apply after
// the shift, so a lower resolution does not always shrink the map.
int32_t ChooseShadowMapSize(int32_t lightType, const Rectf& screenRect, float viewWidth, float viewHeight,
                            int32_t resolutionShift)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool big = caps.videoMemoryMB >= kBigVideoMemoryMB;
    // Shifting by a negative count or by the full width of the integer is undefined, hence the
    // clamp.
    const int32_t shift = std::clamp(resolutionShift, 0, 30);
    const float screenSize = std::max(screenRect.width * viewWidth, screenRect.height * viewHeight);
    if (lightType == kLightSpot)
    {
        const int32_t largest = std::min(big ? 2048 : 1024, caps.maxRenderTextureSize);
        // A light covering 540 pixels gives 1080, rounded to 2048; with a shift of 1 the edge is
        // 1024. The doubled ceiling lets a light that fills the screen still reach the largest
        // edge at that shift.
        const int32_t p = ClampedInteger(2.0f * std::min(screenSize, float(largest)), 2 * largest);
        return ClampMapEdge(ShadowNextPowerOfTwo(p) >> shift, 16, largest);
    }
    if (lightType == kLightPoint)
    {
        const int32_t largest = std::min(big ? 1024 : 512, caps.maxCubeMapSize);
        const int32_t p = ClampedInteger(screenSize, largest);
        return ClampMapEdge(ShadowNextPowerOfTwo(p) >> shift, 16, largest);
    }
    if (lightType == kLightDirectional)
    {
        const int32_t largest = std::min(big ? 4096 : 2048, caps.maxRenderTextureSize);
        const int32_t v = ClampedInteger(std::max(viewWidth, viewHeight), largest);
        // A 1920 pixel wide view gives about 7296, rounded to 8192. With a largest edge of 4096,
        // shifts 0 and 1 both end at 4096 and shift 2 gives 2048.
        const int32_t p = ClampedInteger(3.8f * float(v), 4 * largest);
        return ClampMapEdge(ShadowNextPowerOfTwo(p) >> shift, 32, largest);
    }
    return 128;
}

// Answers a job whose set-up may still be running, or null when there is nothing to receive or
// cast shadows or no map fits. The caller passes the result to RenderShadowMap and finally to
// ReleaseShadowMapJob.
ShadowMapJobHeader* PrepareShadowMap(const ShadowCullData& cullData, const ShadowCameraParameters& camera,
                                     const ActiveLight& light, const Vector3f& receiverMin,
                                     const Vector3f& receiverMax)
{
    if (IsEmptyReceiverBox(receiverMin, receiverMax) || light.lightData == nullptr)
        return nullptr;
    ShadowMapJobHeader* job = NewLabeled<ShadowMapJobHeader>(kMemTempJobAlloc);
    if (job == nullptr)
        return nullptr;
    const SharedLightData& data = *light.lightData;
    const QualitySetting* quality = ShadowQualityLevel();
    // Only the address is kept, and RenderShadowMap reads the light data through it, so the light
    // must outlive that call.
    job->light = &light;
    job->cullData = cullData;
    job->camera = camera;
    job->receiverBounds = AABB((receiverMin + receiverMax) * 0.5f, (receiverMax - receiverMin) * 0.5f);
    job->lightType = data.m_Type;
    // Resolution 3 leaves the size alone, and each step below it halves the edge.
    job->resolutionShift = 3 - data.GetShadowResolution();
    job->shadowProjection = quality != nullptr ? quality->shadowProjection : 0;
    job->shadowNearPlaneOffset = quality != nullptr ? quality->shadowNearPlaneOffset : 0.0f;
    job->useScreenSpaceShadows = HasGraphicsSettings() && GetGraphicsSettings().GetUseScreenSpaceShadows();
    FillSplits(*job, quality);

    // The order matters: without casters no size or format is chosen, and the memory guard runs
    // only once both are set.
    const bool mapPossible = QueueCasterNodes(*job, light) != 0 &&
                             ChooseShadowMapFormat(*job, ChooseShadowMapSize(job->lightType, light.screenRect,
                                                                             cullData.viewWidth, cullData.viewHeight,
                                                                             job->resolutionShift));
    if (mapPossible)
        ApplyMemoryGuard(*job);
    if (!mapPossible || job->mapWidth < kSmallestMapEdge || job->mapHeight < kSmallestMapEdge)
    {
        job->Release(kMemTempJobAlloc);
        return nullptr;
    }
    // Without a scheduler the set-up runs here and is complete on return; setupDone is then never
    // scheduled, and the later wait has nothing to wait for.
    if (HasGlobalJobScheduler())
        ScheduleJob(job->setupDone, &ShadowMapSetupJob, job);
    else
        ShadowMapSetupJob(job);
    return job;
}

// Accepts null. With a device, the release goes through it because recorded commands may still
// refer to the job; without one, the job is freed at once under the label it was allocated with.
void ReleaseShadowMapJob(ShadowMapJobHeader* job)
{
    if (job == nullptr)
        return;
    if (GfxDevice* device = PeekGfxDevice())
        device->ReleaseAsyncCommandArg(job);
    else
        job->Release(kMemTempJobAlloc);
}

// Answers the drawn map, or null without a device, a free buffer or a successful creation; in the
// last case the buffer goes back to the pool first.
RenderTexture* RenderShadowMap(ShadowMapJobHeader& job, PassGlobals& lightPassContext)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return nullptr;
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* map = pool.GetTempBuffer(job.mapWidth, job.mapHeight, kDepthFormat16, job.format,
                                            job.isCube ? RenderBufferManager::kCubeMap : 0,
                                            RenderBufferManager::kReadWriteLinear, 1);
    if (map == nullptr)
        return nullptr;
    map->SetName("Shadowmap");
    // Point light maps are never filtered, because none of the cube formats equals the native
    // depth format.
    const bool filtered = job.format == kShadowFormatNativeDepth && (job.useScreenSpaceShadows || job.light->lightData->m_Shadows.m_Type > 1);
    map->SetFilterMode(filtered ? 1 : 0);
    map->ApplySettings();
    if (!map->IsCreated() && !map->Create())
    {
        pool.ReleaseTempBuffer(map);
        return nullptr;
    }
    // DrawShadowMap receives only the job, so the target and the pass state must be stored on it
    // beforehand.
    job.shadowMap = map;
    job.passContext = lightPassContext;
    // Drawn here once the set-up is done, with either device: the drawing binds render textures
    // and refreshes renderers, which only the main thread may do. A threaded device records the
    // draws; the record stays alive until its release reaches the render thread.
    WaitForJobWaitHandle(job.setupDone);
    DrawShadowMap(&job);
    // Only the properties come back to the caller; keyword changes made on the job's copy do not
    // reach the light pass.
    lightPassContext.properties.Assign(job.passContext.properties);
    return map;
}

// Publishes the cascade data to the built-in shader parameters and sets the single-cascade
// keyword. All four matrices and spheres and all five distances are read whatever cascadeCount is,
// so callers must fill the unused ones too. Names that are not built-in parameters are skipped
// silently.
void SetCascadedShadowReceiverParams(const Matrix4x4f worldToShadow[4], int32_t cascadeCount,
                                     const float splitDistances[5], const Vector4f splitSpheres[4],
                                     PassGlobals& passContext)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    auto setMatrix = [&values](const char* name, const Matrix4x4f& m) {
        int row = -1;
        if (IsBuiltinMatrixParam(name, &row))
            values.SetMatrix(row, m);
    };
    auto setVector = [&values](const char* name, const Vector4f& v) {
        int row = -1;
        if (IsBuiltinVectorParam(name, &row))
            values.SetVector(row, v);
    };
    setMatrix("_World2Shadow1", worldToShadow[1]);
    setMatrix("_World2Shadow2", worldToShadow[2]);
    setMatrix("_World2Shadow3", worldToShadow[3]);
    // Cascade k reaches from entry k of the near vector to entry k of the far one, so each far
    // value is the next cascade's near value.
    setVector("_LightSplitsNear", Vector4f(splitDistances[0], splitDistances[1], splitDistances[2], splitDistances[3]));
    setVector("_LightSplitsFar", Vector4f(splitDistances[1], splitDistances[2], splitDistances[3], splitDistances[4]));
    static const char* const kSphereNames[4] = {"orvex_ShadowSplitSpheres0", "orvex_ShadowSplitSpheres1",
                                                "orvex_ShadowSplitSpheres2", "orvex_ShadowSplitSpheres3"};
    for (int k = 0; k < 4; ++k)
        setVector(kSphereNames[k], splitSpheres[k]);
    setVector("orvex_ShadowSplitSqRadii",
              Vector4f(splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w));
    float scale[4];
    // The small addition keeps the divisions below defined when a cascade's matrix is all zero.
    for (int k = 0; k < 4; ++k)
        scale[k] = Magnitude(worldToShadow[k].GetAxis(0)) + 1e-6f;
    // Each entry is the first cascade's scale relative to that cascade: scales of 0.1 and 0.05
    // give 2 for the second.
    setVector("orvex_ShadowCascadeScales", Vector4f(1.0f, scale[0] / scale[1], scale[0] / scale[2], scale[0] / scale[3]));
    // Set or cleared on each call, so that a state left by an earlier light cannot carry over.
    if (cascadeCount < 2)
        passContext.keywords.Enable(kKeywordShadowsSingleCascade);
    else
        passContext.keywords.Disable(kKeywordShadowsSingleCascade);
}

// Call after RenderShadowMap, which sets shadowMap. The matrices, spheres and distances are
// copied, while the texture is shared by pointer.
void FillShadowMapCacheEntry(const ShadowMapJobHeader& job, ShadowMapCacheEntry& entry)
{
    entry.shadowMap = job.shadowMap;
    for (int k = 0; k < kMaxShadowCascades; ++k)
    {
        entry.worldToShadow[k] = job.worldToShadow[k];
        entry.splitSpheres[k] = job.splitSpheres[k];
    }
    // There is one more distance than there are cascades, since both ends are stored, hence the
    // inclusive bound.
    for (int k = 0; k <= kMaxShadowCascades; ++k)
        entry.splitDistances[k] = job.splitDistances[k];
    entry.cascadeCount = job.cascadeCount;
}
