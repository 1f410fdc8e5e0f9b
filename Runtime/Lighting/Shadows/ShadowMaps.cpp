#include "Runtime/Lighting/Shadows/ShadowMaps.h"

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

float ShadowCasterNodeLodFade(const SceneCullingParameters& scene, const SceneNode& node);

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int32_t kSpotLight = 0;
constexpr int32_t kDirectionalLight = 1;
constexpr int32_t kPointLight = 2;
constexpr int32_t kShadowFormatNativeDepth = 3;
constexpr int32_t kShadowFormatDepth = 1;
constexpr int32_t kCubeFormatGLES = 0;
constexpr float kBigVideoMemoryMB = 480.0f;
constexpr int32_t kSmallestMapEdge = 5;
constexpr int32_t kStableFit = 1;

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(&a, &b, &product);
    return product;
}

// Clip space to texture space: x, y and z from [-w, w] to [0, w].
Matrix4x4f ClipToTextureSpace()
{
    Matrix4x4f s;
    s.SetIdentity();
    for (int axis = 0; axis < 3; ++axis)
    {
        s.Get(axis, axis) = 0.5f;
        s.Get(axis, 3) = 0.5f;
    }
    return s;
}

const QualitySetting* ShadowQualityLevel()
{
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr && !settings->GetLevels().empty() ? &settings->GetCurrent() : nullptr;
}

bool IsEmptyReceiverBox(const Vector3f& minimum, const Vector3f& maximum)
{
    const bool minimumEmpty = minimum.x == kInfinity && minimum.y == kInfinity && minimum.z == kInfinity;
    const bool maximumEmpty = maximum.x == -kInfinity && maximum.y == -kInfinity && maximum.z == -kInfinity;
    return minimumEmpty || maximumEmpty;
}

void GrowBox(Vector3f& minimum, Vector3f& maximum, const AABB& box)
{
    const Vector3f boxMin = box.GetMin();
    const Vector3f boxMax = box.GetMax();
    minimum = Vector3f(std::min(minimum.x, boxMin.x), std::min(minimum.y, boxMin.y), std::min(minimum.z, boxMin.z));
    maximum = Vector3f(std::max(maximum.x, boxMax.x), std::max(maximum.y, boxMax.y), std::max(maximum.z, boxMax.z));
}

bool IsEmptyBox(const Vector3f& minimum, const Vector3f& maximum)
{
    return !(minimum.x <= maximum.x && minimum.y <= maximum.y && minimum.z <= maximum.z);
}

void FillSplits(ShadowMapJobHeader& job, const QualitySetting* quality)
{
    const float nearClip = job.camera.nearClip;
    const float shadowDistance = job.cullData.shadowDistance;
    int32_t count = 1;
    if (job.lightType == kDirectionalLight && !job.camera.orthographic && job.useScreenSpaceShadows && quality != nullptr)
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
    WaitForJobWaitHandle(record->jobs);
    CullingOutput casters;
    size_t total = 0;
    for (int list = 0; list < kCullingNodeListCount; ++list)
    {
        casters.visible[list] = record->casterLists[list];
        total += size_t(std::max(record->casterLists[list].size, 0));
    }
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
            while (job.nodeLodFades.size() < job.nodes.GetNodeCount())
                job.nodeLodFades.push_back(before == job.nodes.GetNodeCount() ? 0.0f : ShadowCasterNodeLodFade(*scene, nodes.nodes[index]));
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
    if (!(value > 0.0f))
        return 0;
    return value >= float(largest) ? largest : int32_t(value);
}

bool ChooseShadowMapFormat(ShadowMapJobHeader& job, int32_t size)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    job.mapWidth = size;
    job.mapHeight = size;
    if (job.lightType != kPointLight)
    {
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
    for (int32_t format : {14, 12, 15})
        if (caps.supportsRenderTextureFormat[format])
        {
            job.format = format;
            return true;
        }
    return false;
}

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
        if (previousHeight < 10 || previousWidth < 10)
            return;
    }
}
}  // namespace

float ShadowCasterNodeLodFade(const SceneCullingParameters& scene, const SceneNode& node)
{
    if (node.lodMask == 0 || node.lodDataIndex >= scene.lodDataCount || scene.lodData == nullptr)
        return 0.0f;
    const CameraLODData& lod = scene.lodData[node.lodDataIndex];
    if (lod.fades == nullptr || node.lodGroupIndex >= lod.count)
        return 0.0f;
    return lod.fades[node.lodGroupIndex];
}

int32_t ShadowNextPowerOfTwo(int32_t x)
{
    if (x <= 0)
        return 0;
    int32_t power = 1;
    while (power < x && power < (1 << 30))
        power <<= 1;
    return power;
}

int32_t ChooseShadowMapSize(int32_t lightType, const Rectf& screenRect, float viewWidth, float viewHeight,
                            int32_t resolutionShift)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool big = caps.videoMemoryMB >= kBigVideoMemoryMB;
    const int32_t shift = std::clamp(resolutionShift, 0, 30);
    const float screenSize = std::max(screenRect.width * viewWidth, screenRect.height * viewHeight);
    if (lightType == kSpotLight)
    {
        const int32_t largest = std::min(big ? 2048 : 1024, caps.maxRenderTextureSize);
        const int32_t p = ClampedInteger(2.0f * std::min(screenSize, float(largest)), 2 * largest);
        return ClampMapEdge(ShadowNextPowerOfTwo(p) >> shift, 16, largest);
    }
    if (lightType == kPointLight)
    {
        const int32_t largest = std::min(big ? 1024 : 512, caps.maxCubeMapSize);
        const int32_t p = ClampedInteger(screenSize, largest);
        return ClampMapEdge(ShadowNextPowerOfTwo(p) >> shift, 16, largest);
    }
    if (lightType == kDirectionalLight)
    {
        const int32_t largest = std::min(big ? 4096 : 2048, caps.maxRenderTextureSize);
        const int32_t v = ClampedInteger(std::max(viewWidth, viewHeight), largest);
        const int32_t p = ClampedInteger(3.8f * float(v), 4 * largest);
        return ClampMapEdge(ShadowNextPowerOfTwo(p) >> shift, 32, largest);
    }
    return 128;
}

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
    job->light = &light;
    job->cullData = cullData;
    job->camera = camera;
    job->receiverBounds = AABB((receiverMin + receiverMax) * 0.5f, (receiverMax - receiverMin) * 0.5f);
    job->lightType = data.m_Type;
    job->resolutionShift = 3 - data.GetShadowResolution();
    job->shadowProjection = quality != nullptr ? quality->shadowProjection : 0;
    job->shadowNearPlaneOffset = quality != nullptr ? quality->shadowNearPlaneOffset : 0.0f;
    job->useScreenSpaceShadows = HasGraphicsSettings() && GetGraphicsSettings().GetUseScreenSpaceShadows();
    FillSplits(*job, quality);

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
    if (HasGlobalJobScheduler())
        ScheduleJob(job->setupDone, &ShadowMapSetupJob, job);
    else
        ShadowMapSetupJob(job);
    return job;
}

void ReleaseShadowMapJob(ShadowMapJobHeader* job)
{
    if (job == nullptr)
        return;
    if (GfxDevice* device = PeekGfxDevice())
        device->ReleaseSharedJobData(job);
    else
        job->Release(kMemTempJobAlloc);
}

namespace
{
// The sub-shader a caster's slot draws its shadow with: the replacement rules of the camera,
// else the material shader's active sub-shader; -1 for none.
int32_t CasterSubShader(const ShadowCullData& cullData, const RenderNodeMaterial& slot, Shader*& usedShader)
{
    SharedMaterialData* material = slot.sharedMaterialData;
    Shader* own = material != nullptr ? material->shader : nullptr;
    if (cullData.replacementShader == nullptr)
    {
        usedShader = own;
        return own != nullptr ? own->GetActiveSubShaderIndex() : -1;
    }
    usedShader = cullData.replacementShader;
    if (cullData.replacementTag < 0)
        return 0;
    int32_t value = slot.tagValue;
    if (value < 0 && own != nullptr && own->GetRuntimeShader() != nullptr)
        value = own->GetRuntimeShader()->GetTag(cullData.replacementTag, true);
    return value < 0 ? -1 : cullData.replacementShader->GetSubShaderWithTagValue(cullData.replacementTag, value);
}

void CollectCasters(ShadowMapJobHeader& job)
{
    Vector3f outsideMin(kInfinity, kInfinity, kInfinity);
    Vector3f outsideMax(-kInfinity, -kInfinity, -kInfinity);
    const bool directional = job.lightType == kDirectionalLight;
    for (size_t n = 0; n < job.nodes.GetNodeCount(); ++n)
    {
        const RenderNode& node = job.nodes.GetNode(n);
        const RenderNodeMaterial* materials = job.nodes.GetMaterials(node);
        const int32_t* subsets = job.nodes.GetSubsetIndices(node);
        const int32_t firstPart = int32_t(job.casterParts.size());
        for (int32_t slot = 0; slot < node.materialCount; ++slot)
        {
            Shader* shader = nullptr;
            const int32_t subShader = CasterSubShader(job.cullData, materials[slot], shader);
            int32_t passIndex = 0;
            if (subShader < 0 || shader == nullptr || materials[slot].sharedMaterialData == nullptr ||
                shader->GetShadowCasterPass(subShader, passIndex) == nullptr)
                continue;
            ShadowCasterPart part;
            part.subMeshIndex = subsets[slot];
            part.subShaderIndex = subShader;
            part.shader = shader;
            part.materialData = materials[slot].sharedMaterialData;
            job.casterParts.push_back(part);
        }
        if (int32_t(job.casterParts.size()) == firstPart)
            continue;
        ShadowCasterRecord record;
        record.nodeIndex = int32_t(n);
        record.worldBounds = node.worldBounds;
        record.lodFade = n < job.nodeLodFades.size() ? job.nodeLodFades[n] : 0.0f;
        record.firstPart = firstPart;
        record.endPart = int32_t(job.casterParts.size());
        job.casters.push_back(record);
        if (directional && IntersectAABBFrustum(node.worldBounds, job.cullData.cameraPlanes))
            GrowBox(job.casterBoundsMin, job.casterBoundsMax, node.worldBounds);
        else
            GrowBox(outsideMin, outsideMax, node.worldBounds);
    }
    // A directional light whose casters all lie outside the view still shadows from them.
    if ((!directional || IsEmptyBox(job.casterBoundsMin, job.casterBoundsMax)) && !IsEmptyBox(outsideMin, outsideMax))
        GrowBox(job.casterBoundsMin, job.casterBoundsMax,
                AABB((outsideMin + outsideMax) * 0.5f, (outsideMax - outsideMin) * 0.5f));
}

void MarkCascadeInvalid(ShadowCascadeInfo& cascade)
{
    cascade.valid = false;
    cascade.lightBasis.SetIdentity();
    cascade.projection.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
}

// The frustum corners the cascades are cut from and the fraction of the projection's depth range
// the shadows cover; false when that range collapses.
struct CascadeFrustum
{
    Vector3f corners[8];
    bool viewSpace = false;
    float rangeFraction = 0.0f;
};

bool ComputeCascadeFrustum(const ShadowMapJobHeader& job, CascadeFrustum& out)
{
    const ShadowCullData& cull = job.cullData;
    float m = 1.0f;
    out.viewSpace = false;
    if (job.shadowProjection == kStableFit)
    {
        Matrix4x4f projection;
        if (job.camera.orthographic)
            projection = cull.cullingWorldToClip;
        else
            projection.SetPerspective(job.camera.fieldOfView, job.camera.aspect, cull.projectionNear, cull.projectionFar);
        Matrix4x4f inverse;
        InvertMatrix4x4Full(projection, inverse);
        const float w = inverse.Get(3, 0) + inverse.Get(3, 1) + inverse.Get(3, 2) + inverse.Get(3, 3);
        if (!job.camera.orthographic && std::fabs(w) > 1e-7f)
        {
            const Vector3f corner = inverse.MultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f)) / w;
            const float k = Magnitude(corner) / cull.projectionFar;
            const float s = job.camera.sphereOffset;
            m = (s + std::sqrt(std::max(s * s + (1.0f - s) * (1.0f - s) * k * k - s * s * k * k, 0.0f))) / (k * k);
            GetFrustumCornersFromMatrix(inverse, out.corners);
            out.viewSpace = true;
        }
    }
    if (!out.viewSpace)
        GetFrustumCornersFromMatrix(cull.clipToWorld, out.corners);
    out.rangeFraction = (cull.shadowDistance * m - cull.projectionNear) / (cull.projectionFar - cull.projectionNear);
    return out.rangeFraction > 1e-5f;
}

Vector3f ToWorld(const ShadowMapJobHeader& job, const CascadeFrustum& frustum, const Vector3f& p)
{
    return frustum.viewSpace ? job.camera.cameraToWorld.MultiplyPoint3(p) : p;
}

struct LightAxes
{
    Vector3f x, y, forward;
};

LightAxes AxesOf(const ShadowMapJobHeader& job)
{
    return {job.lightToWorld.GetAxis(0), job.lightToWorld.GetAxis(1), job.lightDirection};
}

// Fits cascade k's orthographic projection; false leaves it invalid.
bool FitCascade(ShadowMapJobHeader& job, const CascadeFrustum& frustum, int32_t k)
{
    ShadowCascadeInfo& cascade = job.cascades[k];
    const ShadowCullData& cull = job.cullData;
    const float depthRange = cull.projectionFar - cull.projectionNear;
    const float nearFraction = frustum.rangeFraction * job.splitFractions[k];
    const float farFraction = frustum.rangeFraction * job.splitFractions[k + 1];
    cascade.splitNear = cull.projectionNear + depthRange * nearFraction;
    cascade.splitFar = cull.projectionNear + depthRange * farFraction;
    Vector3f slice[8];
    GetFrustumSliceCorners(frustum.corners, slice, nearFraction, farFraction);

    const bool stable = job.shadowProjection == kStableFit;
    dynamic_array<Vector3f> clipped(kMemTempJobAlloc);
    if (!stable)
    {
        Vector3f worldSlice[8];
        for (int i = 0; i < 8; ++i)
            worldSlice[i] = ToWorld(job, frustum, slice[i]);
        ClipBoxAndExtrudeToBounds(worldSlice, job.lightDirection, MinMaxAABB(job.receiverBounds), clipped);
        if (clipped.empty())
            return false;
    }

    const LightAxes axes = AxesOf(job);
    const Vector3f casterCenter = (job.casterBoundsMin + job.casterBoundsMax) * 0.5f;
    const float halfDiagonal = 0.5f * Magnitude(job.casterBoundsMax - job.casterBoundsMin);
    const Vector3f eye = casterCenter - axes.forward * (halfDiagonal * 1.2f);

    // Depth extent over both boxes.
    Vector3f unionMin = job.casterBoundsMin;
    Vector3f unionMax = job.casterBoundsMax;
    GrowBox(unionMin, unionMax, job.receiverBounds);
    Vector3f boxCorners[8];
    GetMinMaxAABBCorners(MinMaxAABB(unionMin, unionMax), boxCorners);
    float depthMin = kInfinity, depthMax = -kInfinity;
    for (const Vector3f& corner : boxCorners)
    {
        const float d = Dot(corner - eye, axes.forward);
        depthMin = std::min(depthMin, d);
        depthMax = std::max(depthMax, d);
    }
    const float h = 0.5f * (depthMin + depthMax);
    const float u = 0.5f * (depthMax - depthMin);

    float xMin, xMax, yMin, yMax;
    if (stable)
    {
        Vector3f center;
        float radius = 0.0f;
        CalculateFrustumSliceBoundingSphere(slice, center, radius);
        cascade.splitFar = std::min(cull.shadowDistance, std::fabs(center.z) + radius);
        const Vector3f worldCenter = ToWorld(job, frustum, center);
        cascade.sphereCenter = worldCenter;
        cascade.sphereRadius = radius;
        const float cx = Dot(worldCenter - eye, axes.x);
        const float cy = Dot(worldCenter - eye, axes.y);
        xMin = cx - radius, xMax = cx + radius, yMin = cy - radius, yMax = cy + radius;
    }
    else
    {
        xMin = yMin = kInfinity;
        xMax = yMax = -kInfinity;
        for (const Vector3f& p : clipped)
        {
            const float x = Dot(p - eye, axes.x);
            const float y = Dot(p - eye, axes.y);
            xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        }
    }
    float width = xMax - xMin;
    float height = yMax - yMin;
    if (job.cascadeCount > 1)
    {
        width += width / float(job.tileWidth) * 10.0f;
        height += height / float(job.tileHeight) * 10.0f;
    }
    if (!(width > 0.0f) || !(height > 0.0f))
        return false;
    cascade.texelSizeX = width / float(job.tileWidth);
    cascade.texelSizeY = height / float(job.tileHeight);

    // Snapping the centre to whole texels along the light's axes keeps the map still while the
    // camera moves by less than a texel.
    const Vector3f center = eye + axes.x * (0.5f * (xMin + xMax)) + axes.y * (0.5f * (yMin + yMax)) + axes.forward * h;
    const double rx = std::fmod(double(Dot(center, axes.x)), double(cascade.texelSizeX));
    const double ry = std::fmod(double(Dot(center, axes.y)), double(cascade.texelSizeY));
    const Vector3f snappedEye = center - axes.x * float(rx) - axes.y * float(ry) - axes.forward * (u * 1.1f);
    cascade.lightBasis.SetBasisAndPosition(snappedEye, axes.x, axes.y, axes.forward);

    cascade.lightNear = 0.1f * u - std::max(job.shadowNearPlaneOffset, 0.0f);
    cascade.lightFar = 2.2f * u;
    cascade.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, cascade.lightNear,
                                cascade.lightFar);
    Matrix4x4f viewToWorld;
    viewToWorld.SetBasisAndPosition(snappedEye, axes.x, axes.y, -axes.forward);
    InvertMatrix4x4Full(viewToWorld, cascade.view);
    cascade.worldToClip = Multiply(cascade.projection, cascade.view);
    cascade.worldToShadow = Multiply(ClipToTextureSpace(), cascade.worldToClip);
    return true;
}

void PlaceCascadesInAtlas(ShadowMapJobHeader& job)
{
    for (int32_t k = 0; k < job.cascadeCount; ++k)
    {
        if (!job.cascades[k].valid)
        {
            job.worldToShadow[k].SetZero();
            continue;
        }
        const int32_t column = k % job.tilesX;
        const int32_t row = k / job.tilesX;
        Matrix4x4f tile;
        tile.SetIdentity();
        tile.Get(0, 0) = 1.0f / float(job.tilesX);
        tile.Get(1, 1) = 1.0f / float(job.tilesY);
        tile.Get(0, 3) = float(column) / float(job.tilesX);
        tile.Get(1, 3) = float(row) / float(job.tilesY);
        job.worldToShadow[k] = Multiply(tile, job.cascades[k].worldToShadow);
    }
    int32_t lowestValid = kMaxShadowCascades - 1;
    for (int32_t k = 0; k < job.cascadeCount; ++k)
        if (job.cascades[k].valid)
        {
            lowestValid = k;
            break;
        }
    const Matrix4x4f fallback = job.worldToShadow[lowestValid];
    for (int32_t k = 0; k < kMaxShadowCascades; ++k)
        if (k >= job.cascadeCount || !job.cascades[k].valid)
            job.worldToShadow[k] = fallback;
}

void SetupDirectionalCascades(ShadowMapJobHeader& job)
{
    const int32_t n = job.cascadeCount;
    job.tilesX = n >= 2 ? 2 : 1;
    job.tilesY = n == 4 ? 2 : 1;
    job.tileWidth = n >= 2 ? job.mapWidth / 2 : job.mapWidth;
    job.tileHeight = n == 4 ? job.mapHeight / 2 : job.mapHeight;
    CascadeFrustum frustum;
    const bool rangeUsable = ComputeCascadeFrustum(job, frustum);
    for (int32_t k = 0; k < n; ++k)
    {
        ShadowCascadeInfo& cascade = job.cascades[k];
        cascade.lightBasis.SetIdentity();
        cascade.sphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
        cascade.sphereRadius = -1e9f;
        MarkCascadeInvalid(cascade);
        if (!IsEmptyBox(job.casterBoundsMin, job.casterBoundsMax) && rangeUsable)
            cascade.valid = FitCascade(job, frustum, k);
        if (!cascade.valid)
            MarkCascadeInvalid(cascade);
        job.splitSpheres[k] = Vector4f(cascade.sphereCenter.x, cascade.sphereCenter.y, cascade.sphereCenter.z,
                                       cascade.sphereRadius * cascade.sphereRadius);
        job.cascadesDone = k + 1;
    }
    CullCastersPerCascade(job);
    PlaceCascadesInAtlas(job);
}

float LocalLightNear(const ShadowMapJobHeader& job)
{
    return std::max(job.lightNearPlane, std::min(job.lightRange * 0.01f, 0.1f));
}

void SetupSpotLight(ShadowMapJobHeader& job)
{
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    job.spotView = Multiply(flip, job.worldToLight);
    job.spotProjection.SetPerspectiveCotan(job.cotanHalfSpotAngle, LocalLightNear(job), job.lightRange);
    job.worldToShadow[0] = Multiply(ClipToTextureSpace(), Multiply(job.spotProjection, job.spotView));
}

void SetupPointLight(ShadowMapJobHeader& job)
{
    static const Vector3f kFaceRows[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    Matrix4x4f toLight;
    toLight.SetTranslate(-job.lightPosition);
    const float nearPlane = LocalLightNear(job);
    for (int face = 0; face < 6; ++face)
    {
        Matrix4x4f rotation;
        rotation.SetBasisTransposed(kFaceRows[face][0], kFaceRows[face][1], kFaceRows[face][2]);
        job.cubeViews[face] = Multiply(rotation, toLight);
        job.cubeFaceDirections[face] = -kFaceRows[face][2];
        job.cubeProjections[face].SetPerspective(90.0f, 1.0f, nearPlane, job.lightRange * 1.01f);
    }
}
}  // namespace

void ShadowMapSetupJob(void* data)
{
    ShadowMapJobHeader& job = *static_cast<ShadowMapJobHeader*>(data);
    const SharedLightData& light = *job.light->lightData;
    job.lightType = light.m_Type;
    job.lightRange = light.m_Range;
    job.shadowType = light.m_Shadows.m_Type;
    job.shadowBias = light.m_Shadows.m_Bias;
    job.shadowNormalBias = light.m_Shadows.m_NormalBias;
    job.lightNearPlane = light.m_Shadows.m_NearPlane;
    job.lightToWorld = light.localToWorld;
    job.worldToLight = light.worldToLocal;
    job.lightPosition = light.localToWorld.GetPosition();
    job.lightDirection = light.localToWorld.GetAxis(2);
    job.cotanHalfSpotAngle = light.cotanHalfSpotAngle;

    CollectCasters(job);
    if (job.casters.empty())
        return;
    if (job.lightType == kDirectionalLight)
        SetupDirectionalCascades(job);
    else if (job.lightType == kSpotLight)
        SetupSpotLight(job);
    else if (job.lightType == kPointLight)
        SetupPointLight(job);
}

void CullCastersPerCascade(ShadowMapJobHeader& job)
{
    const int32_t n = job.cascadeCount;
    const int32_t allCascades = (1 << n) - 1;
    for (ShadowCasterRecord& caster : job.casters)
        caster.cascadeMask = allCascades;
    const bool stable = job.shadowProjection == kStableFit;
    if (n == 1 && !stable)
        return;
    const ShadowCullData& cull = job.cullData;
    Plane planes[kMaxShadowCascades][kMaxShadowCasterPlanes];
    int planeCounts[kMaxShadowCascades] = {};
    for (int32_t k = 0; k < n && n > 1; ++k)
    {
        const ShadowCascadeInfo& cascade = job.cascades[k];
        Plane region[6];
        std::copy(cull.shadowCullPlanes, cull.shadowCullPlanes + 6, region);
        // Both planes move to the cascade's own near and far distance from the eye.
        region[kPlaneNear].m_Distance -= cascade.splitNear - job.camera.nearClip;
        region[kPlaneFar].m_Distance += cascade.splitFar - cull.shadowDistance;
        bool skip[6] = {true, true, true, true, k == 0, k == n - 1};
        planeCounts[k] = CalculateShadowCasterCullPlanes(
            job.camera.orthographic, region, cull.clipToWorld, cull.eyePosition, kDirectionalLight, job.lightDirection,
            planes[k], skip, cascade.splitNear / cull.projectionNear, cascade.splitFar / cull.projectionFar);
    }
    const LightAxes axes = AxesOf(job);
    for (ShadowCasterRecord& caster : job.casters)
    {
        const Vector3f center = caster.worldBounds.m_Center;
        const float extent = Magnitude(caster.worldBounds.m_Extent);
        for (int32_t k = 0; k < n; ++k)
        {
            const ShadowCascadeInfo& cascade = job.cascades[k];
            if (!cascade.valid)
                continue;
            if (stable)
            {
                const float dx = Dot(center, axes.x) - Dot(cascade.sphereCenter, axes.x);
                const float dy = Dot(center, axes.y) - Dot(cascade.sphereCenter, axes.y);
                const float reach = extent + cascade.sphereRadius;
                if (dx * dx + dy * dy > reach * reach)
                    caster.cascadeMask &= ~(1 << k);
            }
            if (n > 1 && (caster.cascadeMask & (1 << k)) != 0 &&
                !IntersectAABBPlaneBounds(caster.worldBounds, planes[k], planeCounts[k]))
                caster.cascadeMask &= ~(1 << k);
        }
    }
}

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
    const bool filtered = job.format == kShadowFormatNativeDepth && (job.useScreenSpaceShadows || job.light->lightData->m_Shadows.m_Type > 1);
    map->SetFilterMode(filtered ? 1 : 0);
    map->ApplySettings();
    if (!map->IsCreated() && !map->Create())
    {
        pool.ReleaseTempBuffer(map);
        return nullptr;
    }
    job.shadowMap = map;
    job.passContext = lightPassContext;
    // Drawn here once the set-up is done, with either device: the drawing binds render textures
    // and refreshes renderers, which only the main thread may do. A threaded device records the
    // draws; the record stays alive until its release reaches the render thread.
    WaitForJobWaitHandle(job.setupDone);
    DrawShadowMap(&job);
    lightPassContext.properties.Assign(job.passContext.properties);
    return map;
}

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
    setVector("_LightSplitsNear", Vector4f(splitDistances[0], splitDistances[1], splitDistances[2], splitDistances[3]));
    setVector("_LightSplitsFar", Vector4f(splitDistances[1], splitDistances[2], splitDistances[3], splitDistances[4]));
    static const char* const kSphereNames[4] = {"orvex_ShadowSplitSpheres0", "orvex_ShadowSplitSpheres1",
                                                "orvex_ShadowSplitSpheres2", "orvex_ShadowSplitSpheres3"};
    for (int k = 0; k < 4; ++k)
        setVector(kSphereNames[k], splitSpheres[k]);
    setVector("orvex_ShadowSplitSqRadii",
              Vector4f(splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w));
    float scale[4];
    for (int k = 0; k < 4; ++k)
        scale[k] = Magnitude(worldToShadow[k].GetAxis(0)) + 1e-6f;
    setVector("orvex_ShadowCascadeScales", Vector4f(1.0f, scale[0] / scale[1], scale[0] / scale[2], scale[0] / scale[3]));
    if (cascadeCount < 2)
        passContext.keywords.Enable(kKeywordShadowsSingleCascade);
    else
        passContext.keywords.Disable(kKeywordShadowsSingleCascade);
}

void FillShadowMapCacheEntry(const ShadowMapJobHeader& job, ShadowMapCacheEntry& entry)
{
    entry.shadowMap = job.shadowMap;
    for (int k = 0; k < kMaxShadowCascades; ++k)
    {
        entry.worldToShadow[k] = job.worldToShadow[k];
        entry.splitSpheres[k] = job.splitSpheres[k];
    }
    for (int k = 0; k <= kMaxShadowCascades; ++k)
        entry.splitDistances[k] = job.splitDistances[k];
    entry.cascadeCount = job.cascadeCount;
}

ShadowCascadeInfo::ShadowCascadeInfo()
{
    lightBasis.SetZero();
    view.SetZero();
    projection.SetZero();
    worldToClip.SetZero();
    worldToShadow.SetZero();
}

ShadowMapJobHeader::ShadowMapJobHeader()
    : casterBoundsMin(kInfinity, kInfinity, kInfinity), casterBoundsMax(-kInfinity, -kInfinity, -kInfinity)
{
    for (int k = 0; k < kMaxShadowCascades; ++k)
    {
        splitSpheres[k] = Vector4f(0.0f, 0.0f, 0.0f, -kInfinity);
        worldToShadow[k].SetZero();
    }
    for (int face = 0; face < 6; ++face)
    {
        cubeViews[face].SetZero();
        cubeProjections[face].SetZero();
    }
    spotView.SetZero();
    spotProjection.SetZero();
    lightToWorld.SetIdentity();
    worldToLight.SetIdentity();
}

// The render nodes give their references back when drawing never ran.
ShadowMapJobHeader::~ShadowMapJobHeader() { nodes.Cleanup(); }
