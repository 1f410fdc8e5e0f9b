/*
 * Finds for each visible node the lights that reach it, strongest first.
 * ScheduleObjectLightIndexJobs decides on the calling thread which nodes need lights and splits
 * the nodes into ranges; LightListJob fills one array per range, and CompleteLightListJobs joins
 * the arrays into one flat list with offsets and frees the job memory. The jobs keep pointers to
 * the nodes, the lights and both output arrays, so these must stay alive and unchanged until the
 * handle has completed.
 */
#include "Runtime/CameraRendering/ObjectLightLists.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/LightAttenuation.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"

namespace
{
constexpr int64_t kLightNodePairsPerUnit = 500;
constexpr size_t kReservedLightsPerNode = 5;

// Shared by all jobs of one call. The jobs need no lock because each writes only the nodes,
// offsets and entry array of its own range.
struct LightListJobData
{
    int32_t renderingPath;
    bool sceneHasTetrahedra;
    bool sceneHasProbes;
    VisibleNode* nodes;
    const uint8_t* needsLights;
    const ActiveLights* lights;
    int32_t* offsets;          // visible count entries, each job writes its own range
    dynamic_array<LightIndexEntry>* entries;  // one per job
    dynamic_array<LightIndexEntry>* outEntries;
    dynamic_array<int32_t>* outOffsets;
    int32_t visibleCount;
    int jobCount;
    JobRange ranges[kMaxJobRanges];
};

// In the pre-pass and deferred paths forward lights are needed only for what those paths cannot
// draw: queues above 2500 and shaders without a subshader for the path. Where material or shader
// cannot be resolved the answer is true, so a node gets a list too many rather than none.
bool MaterialNeedsForwardLights(Material* material, int32_t renderingPath)
{
    if (material == nullptr)
        material = Material::GetDefaultMaterial();
    if (material == nullptr)
        return true;
    if (material->GetActualRenderQueue() > 2500)
        return true;
    Shader* shader = material->GetShader();
    const Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return true;
    const int32_t path = renderingPath == kRenderPathPrePass ? Tessarine::kRenderPathPrePass : Tessarine::kRenderPathDeferred;
    return runtime->GetSubShaderForRenderPath(path) < 0;
}

// Tests run from cheap to exact, and importance is written only when the light is accepted.
bool AcceptLight(const ActiveLight& light, const VisibleNode& node, float& importance)
{
    const AABB& box = node.transformInfo.worldAABB;
    float factor = 1.0f;
    if (light.lightType == kLightDirectional)
    {
        // A directional light reaches everything, and shadows multiply its weight by 16: luminance
        // 0.5 counts as 8 before the render mode bias.
        factor = light.lightData->m_Shadows.m_Type != 0 ? 16.0f : 1.0f;
    }
    else if (light.lightType == kLightSpot)
    {
        // Two boxes overlap when their centres are closer than the summed extents on all three
        // axes; this spares most far nodes the matrix work below.
        const Vector3f d = box.m_Center - light.bounds.m_Center;
        const Vector3f e = box.m_Extent + light.bounds.m_Extent;
        if (!(std::fabs(d.x) < e.x && std::fabs(d.y) < e.y && std::fabs(d.z) < e.z))
            return false;
        const SharedLightData& data = *light.lightData;
        Matrix4x4f clip;
        clip.SetPerspectiveCotan(data.cotanHalfSpotAngle, std::max(data.m_Range * 0.00001f, 0.0001f), data.m_Range);
        Matrix4x4f flip;
        // The projection looks along negative z while the light's own space has the cone along
        // positive z, so z is mirrored in between.
        flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        clip *= flip;
        clip *= data.worldToLocal;
        // With the node's world matrix included, the planes come out in the node's local space,
        // where its box is tighter than the world box.
        clip *= node.transformInfo.worldMatrix;
        Plane planes[6];
        ExtractClipPlanes(clip, planes);
        if (!IntersectAABBPlaneBounds(node.transformInfo.localAABB, planes, 6))
            return false;
    }
    else
    {
        const Sphere sphere(light.position, light.range);
        if (!IntersectAABBSphere(box, sphere) ||
            !IntersectTransformedAABBSphere(node.transformInfo.localAABB, node.transformInfo.worldMatrix,
                                            node.transformInfo.transformType, sphere))
            return false;
    }
    if (light.lightType != kLightDirectional)
    {
        // The distance is taken to the centre of the box, so a light at the edge of a large object
        // counts as further away than it is from the surface.
        const Vector3f d = light.position - box.m_Center;
        factor = CalculateLightAttenuation(Dot(d, d), light.range);
    }
    importance = light.luminance * factor + GetRenderModeImportanceBias(light.renderMode);
    return true;
}

void LightListJob(void* userData, uint32_t index)
{
    LightListJobData& job = *static_cast<LightListJobData*>(userData);
    const JobRange& range = job.ranges[index];
    dynamic_array<LightIndexEntry>& entries = job.entries[index];
    const ActiveLights& lights = *job.lights;
    // Relies on the order of the light list: directional, spot and point lights come first and
    // offscreen ones after them.
    const int32_t offscreenStart = lights.numDirLights + lights.numSpotLights + lights.numPointLights;
    for (int64_t k = range.start; k < range.start + range.count; ++k)
    {
        VisibleNode& node = job.nodes[k];
        // The offset counts from the start of this job's own array and is set before the skip
        // below, so a node without lights has an empty range.
        job.offsets[k] = int32_t(entries.size());
        node.hasOffscreenLights = false;
        if (!job.needsLights[k])
            continue;
        const BaseRenderer& renderer = *node.renderer;
        const uint32_t mask = 1u << (uint32_t(renderer.GetLayer()) & 31u);
        // Indices 0xFFFE and 0xFFFF mean that there is no lightmap.
        const bool lightmapped = renderer.GetLightmapIndex() < 0xFFFE;
        const bool usesProbes = RendererUsesLightProbes(renderer, job.sceneHasTetrahedra, job.sceneHasProbes);
        // Lights with lightmapMode 1 are left out where lightmaps or probes already bring their
        // light; in the vertex path probes do not count for this.
        const bool allowBaked = !lightmapped && !(usesProbes && job.renderingPath != kRenderPathVertex);
        const size_t first = entries.size();
        bool offscreen = false;
        for (size_t i = 0; i < lights.lights.size(); ++i)
        {
            const ActiveLight& light = lights.lights[i];
            if ((!allowBaked && light.lightmapMode == 1) || (light.cullingMask & mask) == 0)
                continue;
            float importance = 0.0f;
            if (!AcceptLight(light, node, importance))
                continue;
            entries.push_back({uint32_t(i), importance});
            offscreen = offscreen || int32_t(i) >= offscreenStart;
        }
        // Sorts only this node's part. The sort is not stable, so lights of equal importance may
        // come in either order.
        std::sort(entries.begin() + first, entries.end(),
                  [](const LightIndexEntry& a, const LightIndexEntry& b) { return a.importance > b.importance; });
        node.hasOffscreenLights = offscreen;
    }
}

void CompleteLightListJobs(void* userData)
{
    LightListJobData* job = static_cast<LightListJobData*>(userData);
    size_t total = 0;
    for (int j = 0; j < job->jobCount; ++j)
        total += job->entries[j].size();
    job->outEntries->clear();
    job->outEntries->reserve(total);
    job->outOffsets->resize(size_t(job->visibleCount) + 1);
    for (int j = 0; j < job->jobCount; ++j)
    {
        // Turns job offsets into global ones. If job 0 has two nodes with 3 and 0 entries and job
        // 1 has one node with 2, the shift for job 1 is 3 and the result is 0, 3, 3, 5. The extra
        // last value lets node k be read as the range from offset k to offset k + 1.
        const int32_t shift = int32_t(job->outEntries->size());
        const JobRange& range = job->ranges[j];
        for (int64_t k = range.start; k < range.start + range.count; ++k)
            (*job->outOffsets)[size_t(k)] = job->offsets[k] + shift;
        job->outEntries->append(job->entries[j].begin(), job->entries[j].end());
        // The arrays were built in raw memory, so their destructors must run by hand before the
        // block is freed. The job itself goes last, as the other pointers are read from it.
        job->entries[j].~dynamic_array<LightIndexEntry>();
    }
    (*job->outOffsets)[size_t(job->visibleCount)] = int32_t(job->outEntries->size());
    FreeLabeled(job->entries, kMemTempJobAlloc);
    FreeLabeled(job->offsets, kMemTempJobAlloc);
    FreeLabeled(const_cast<uint8_t*>(job->needsLights), kMemTempJobAlloc);
    FreeLabeled(job, kMemTempJobAlloc);
}
}  // namespace

// Probes apply only to a renderer with neither a baked nor a realtime lightmap; usage 1 also
// requires tetrahedra in the scene and usage 2 any probes.
bool RendererUsesLightProbes(const BaseRenderer& renderer, bool sceneHasTetrahedra, bool sceneHasProbes)
{
    const uint32_t usage = renderer.GetUseLightProbes();
    const bool wanted = (usage == 1 && sceneHasTetrahedra) || (usage == 2 && sceneHasProbes);
    return wanted && renderer.GetLightmapIndex() >= 0xFFFE && renderer.GetRealtimeLightmapIndex() >= 0xFFFE;
}

void ScheduleObjectLightIndexJobs(int32_t renderingPath, dynamic_array<VisibleNode>& visibleNodes,
                                  const ActiveLights& activeLights, dynamic_array<LightIndexEntry>& lightEntries,
                                  dynamic_array<int32_t>& lightOffsets, JobWaitHandle& handle)
{
    const int32_t visibleCount = int32_t(visibleNodes.size());
    const int64_t lightCount = int64_t(activeLights.lights.size());
    // In this case the output arrays are not touched, not even cleared.
    if (visibleCount == 0 || lightCount == 0)
        return;

    // Raw memory without a constructor: every field must be assigned before the jobs start.
    auto* job = static_cast<LightListJobData*>(
        AllocateLabeled(sizeof(LightListJobData), kMemTempJobAlloc, alignof(LightListJobData), "", __LINE__));
    job->renderingPath = renderingPath;
    LightmapSettings* settings = FindLightmapSettings();
    job->sceneHasTetrahedra = settings != nullptr && settings->HasLightProbeTetrahedra();
    job->sceneHasProbes = settings != nullptr && settings->HasLightProbes();
    job->nodes = visibleNodes.data();
    job->lights = &activeLights;
    job->outEntries = &lightEntries;
    job->outOffsets = &lightOffsets;
    job->visibleCount = visibleCount;

    // Which nodes the forward lights reach, decided here: materials are not read on workers.
    auto* needs = static_cast<uint8_t*>(AllocateLabeled(size_t(visibleCount), kMemTempJobAlloc, 1, "", __LINE__));
    const bool forward = renderingPath == kRenderPathVertex || renderingPath == kRenderPathForward;
    for (int32_t k = 0; k < visibleCount; ++k)
    {
        bool needsLights = forward;
        if (!forward)
        {
            const BaseRenderer& renderer = *visibleNodes[size_t(k)].renderer;
            const int32_t materialCount = renderer.GetMaterialCount();
            for (int32_t m = 0; m < materialCount && !needsLights; ++m)
                needsLights = MaterialNeedsForwardLights(renderer.GetMaterial(m), renderingPath);
        }
        needs[k] = needsLights ? 1 : 0;
    }
    job->needsLights = needs;

    // Aims at about 500 node-light pairs per job. With 20 lights and 1000 nodes there are 40 units
    // and so 25 nodes per job; 3 lights and 100 nodes round up to one unit and stay together.
    const int64_t units = (lightCount * visibleCount + kLightNodePairsPerUnit - 1) / kLightNodePairsPerUnit;
    const int64_t perJob = std::max<int64_t>(1, visibleCount / std::max<int64_t>(units, 1));
    job->jobCount = SplitRangeIntoJobs(job->ranges, visibleCount, ComputeJobCountForRange(visibleCount, perJob));
    job->offsets = static_cast<int32_t*>(
        AllocateLabeled(sizeof(int32_t) * size_t(visibleCount), kMemTempJobAlloc, alignof(int32_t), "", __LINE__));
    job->entries = static_cast<dynamic_array<LightIndexEntry>*>(AllocateLabeled(
        sizeof(dynamic_array<LightIndexEntry>) * size_t(job->jobCount), kMemTempJobAlloc,
        alignof(dynamic_array<LightIndexEntry>), "", __LINE__));
    for (int j = 0; j < job->jobCount; ++j)
    {
        new (&job->entries[j]) dynamic_array<LightIndexEntry>(kMemTempJobAlloc);
        // The reserve is only a first estimate, and nodes with more than five lights make the
        // array grow.
        job->entries[j].reserve(size_t(job->ranges[j].count) * kReservedLightsPerNode);
    }

    if (HasGlobalJobScheduler())
    {
        ScheduleIndexedJobs(handle, &LightListJob, job, uint32_t(job->jobCount), &CompleteLightListJobs);
    }
    else
    {
        // Without a scheduler the same steps run here in order, so the lists are ready on return.
        for (int j = 0; j < job->jobCount; ++j)
            LightListJob(job, uint32_t(j));
        CompleteLightListJobs(job);
    }
}
