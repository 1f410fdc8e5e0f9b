/*
 * Finds what a camera sees and prepares it for drawing. Camera::Cull sends the pre-cull messages,
 * turns the camera into culling parameters, takes the scene's node lists and splits them into
 * range jobs that write visible indices. Meanwhile the main thread culls lights; then the indices
 * become visible nodes, the will-render callbacks run and the per-object light jobs start.
 * Everything is kept in one CullResults, and jobs hold pointers into it. It must therefore stay at
 * its address until WaitForJobs, which its destructor calls, because light jobs can outlast Cull.
 */
#include "Runtime/CameraRendering/CameraCulling.h"

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/CameraRendering/CullingGroup.h"
#include "Runtime/CameraRendering/ObjectLightLists.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobHandleGroup.h"
#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowCasterCulling.h"
#include "Runtime/CameraRendering/ShadowCullSetup.h"
#include "Runtime/MeshesRenderers/LODGroupManager.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

namespace
{
constexpr int64_t kMinimumNodesPerCullingJob = 256;

// One node list's range jobs. Each range writes its visible indices from its own start in the
// list's index array; the completion moves the parts together, which keeps them ascending.
struct CullListJob
{
    // Borrowed, like output: both must stay in place until the completion has run.
    const SceneCullingParameters* parameters;
    IndexList* output;
    int listIndex;
    int rangeCount;
    JobRange ranges[kMaxJobRanges];
    // Each range job writes just its own entry, so the counts need no lock. The completion reads
    // them once the ranges are done.
    int32_t visibleInRange[kMaxJobRanges];
};

// Runs the tests one after another on the same array: the first writes the indices that pass, and
// each later one gets the count left by the one before. The plane and distance tests therefore
// never look at nodes already dropped by layer or LOD.
void CullNodeRange(const SceneCullingParameters& parameters, const RendererCullData& list, int32_t start,
                   int32_t end, int32_t* out, int32_t& outCount)
{
    int32_t count = CullNodeRangeByLayerAndLOD(parameters, list.nodes, start, end, out, 0);
    count = CullIndicesByPlanes(parameters, list.bounds, out, count);
    count = CullIndicesByLayerDistance(parameters, list.nodes, list.bounds, out, count);
    // Called once per range, not once per list, and possibly on several threads at once, so the
    // function and its data must allow that. It may lower count, but must not write past the
    // range's own slots, since the next range's output follows them.
    if (parameters.customCullFunction != nullptr)
        parameters.customCullFunction(list.nodes, list.bounds, out, count, parameters.customCullData);
    outCount = count;
}

// The range's start serves as both the first node to read and the first slot to write. A range
// cannot yield more indices than it has nodes, so neighbouring jobs never overlap.
void CullListRangeJob(void* userData, uint32_t index)
{
    CullListJob& job = *static_cast<CullListJob*>(userData);
    const RendererCullData& list = job.parameters->nodeLists[job.listIndex];
    const JobRange& range = job.ranges[index];
    CullNodeRange(*job.parameters, list, int32_t(range.start), int32_t(range.start + range.count),
                  job.output->indices + range.start, job.visibleInRange[index]);
}

// Closes the gaps between the ranges. With starts 0 and 300 and 120 and 50 visible nodes, the
// second part moves from slot 300 to slot 120 and the size becomes 170.
void CompleteCullListJob(void* userData)
{
    CullListJob* job = static_cast<CullListJob*>(userData);
    int32_t total = 0;
    for (int i = 0; i < job->rangeCount; ++i)
    {
        const int32_t* source = job->output->indices + job->ranges[i].start;
        // Source and destination can overlap: 200 indices moving from slot 300 to slot 280 do,
        // hence memmove. Going through the ranges in ascending order keeps a move from overwriting
        // a part not yet moved.
        if (source != job->output->indices + total)
            std::memmove(job->output->indices + total, source, sizeof(int32_t) * size_t(job->visibleInRange[i]));
        total += job->visibleInRange[i];
    }
    job->output->size = total;
    // The job record ends here, so whoever scheduled it must not touch it afterwards.
    FreeLabeled(job, kMemTempJobAlloc);
}

// Reserves room for every node of a list, because range jobs write at their node offsets and all
// nodes may be visible. Call it after the node lists are set; it replaces the pointers, so the
// lists must not own memory yet.
void AllocateIndexLists(CullResults& results)
{
    for (int i = 0; i < kCullingNodeListCount; ++i)
    {
        IndexList& list = results.visibleIndexLists.visible[i];
        const size_t count = results.sceneCullingParameters.nodeLists[i].rendererCount;
        list.indices = count > 0 ? static_cast<int32_t*>(AllocateLabeled(sizeof(int32_t) * count, kMemTempAlloc,
                                                                          alignof(int32_t), "", __LINE__))
                                 : nullptr;
        list.size = 0;
        list.reservedSize = int32_t(count);
    }
}

// The visible-renderer records and the lists of renderers that get callbacks.
void PrepareVisibleNodesJob(void* userData)
{
    // Runs as a job when there is a scheduler, so it just collects the renderers that want
    // callbacks. The callbacks themselves are made later on the main thread.
    CullResults& results = *static_cast<CullResults*>(userData);
    const SceneCullingParameters& parameters = results.sceneCullingParameters;
    // The sizes are final here, because this runs after the list completions. Sizing the array
    // once lets the loop below write by position.
    size_t total = 0;
    for (const IndexList& list : results.visibleIndexLists.visible)
        total += size_t(list.size);
    results.visibleNodes.resize(total);
    bool typeHasCallbacks[kRendererTypeCount];
    for (int t = 0; t < kRendererTypeCount; ++t)
        typeHasCallbacks[t] = !GetGlobalCallbacks().rendererType[t].IsEmpty();

    size_t position = 0;
    for (int i = 0; i < kCullingNodeListCount; ++i)
    {
        const IndexList& visible = results.visibleIndexLists.visible[i];
        const SceneNode* nodes = parameters.nodeLists[i].nodes;
        for (int32_t k = 0; k < visible.size; ++k, ++position)
        {
            const SceneNode& node = nodes[visible.indices[k]];
            VisibleNode& out = results.visibleNodes[position];
            out.renderer = node.renderer;
            // A LOD mask of 0 means the node has no LOD fade to compute. The index tests cover a
            // missing LOD manager, where lodDataCount is 0, and a missing block, whose record has
            // null masks.
            if (node.lodMask != 0 && node.lodDataIndex < parameters.lodDataCount)
            {
                const CameraLODData& lod = parameters.lodData[node.lodDataIndex];
                if (lod.masks != nullptr && node.lodGroupIndex < lod.count)
                    out.lodFade = ComputeLODFade(node.lodGroupIndex, node.lodMask, lod.masks, lod.fades);
            }
            if (node.wantsWillRender)
                results.willRenderRenderers.push_back(node.renderer);
            const uint8_t type = node.renderer->GetRendererType();
            if (type < kRendererTypeCount && typeHasCallbacks[type])
                results.typeRenderers[type].push_back(node.renderer);
        }
    }
}

// Updates the LOD groups for this camera and records where their masks and fades lie. The arrays
// belong to the LOD managers; the records just point at them.
void FillLODData(Camera& camera, CullResults& results)
{
    results.lodData.clear();
    LODGroupManager* manager = GetLODGroupManager();
    if (manager != nullptr)
    {
        dynamic_array<LODGroupManager*> managers(kMemTempAlloc);
        manager->CollectManagers(&camera, managers, 0);
        LODCameraParameters lodParameters;
        lodParameters.orthographic = camera.GetOrthographic();
        lodParameters.position = camera.GetPosition();
        lodParameters.fieldOfView = camera.GetFieldOfView();
        lodParameters.orthographicSize = camera.GetOrthographicSize();
        const float deltaTime = GetTimeManagerPtr() != nullptr ? GetTimeManager().GetDeltaTime() : 0.0f;
        for (LODGroupManager* block : managers)
        {
            // A null block still gets an empty record. Nodes find their record by lodDataIndex, so
            // skipping one would shift all the later ones.
            CameraLODData record;
            if (block != nullptr)
            {
                const LODCameraResults lod = block->UpdateCamera(lodParameters, &camera, deltaTime);
                record.masks = lod.masks;
                record.fades = lod.fades;
                record.count = lod.count;
                block->PurgeStaleCameras();
            }
            results.lodData.push_back(record);
        }
    }
    // Taken after the last push_back, which may move the array. Without a manager the count is 0
    // and no node looks up a record.
    results.sceneCullingParameters.lodData = results.lodData.data();
    results.sceneCullingParameters.lodDataCount = results.lodData.size();
}

// Fills the camera's part of the parameters. Cull sets the node lists and FillLODData the LOD
// records afterwards.
void PrepareCullingParameters(Camera& camera, int renderingPath, bool cullLights, CullResults& results)
{
    SceneCullingParameters& parameters = results.sceneCullingParameters;
    parameters.worldToClip = camera.GetWorldToClipMatrix();
    const Vector3f position = camera.GetPosition();
    parameters.lodReferencePosition = position;
    Plane planes[kCullingPlaneCount];
    ExtractClipPlanes(parameters.worldToClip, planes);

    // The camera's position measured along its view direction. Layer distances are added to it,
    // which turns them into limits along that axis.
    float farBase;
    if (camera.IsWorldToCameraImplicit())
    {
        // Exact near and far planes from the camera's own axis, so that layer distances and the
        // clip range are measured along it whatever the projection does.
        Vector3f forward = -camera.GetCameraToWorldMatrix().GetAxis(2);
        const float length = Magnitude(forward);
        // A collapsed axis, as from a zero scale, gives a zero vector rather than a division by
        // almost zero.
        forward = length > 0.00001f ? forward * (1.0f / length) : Vector3f(0.0f, 0.0f, 0.0f);
        const float along = Dot(forward, position);
        // Points inside give positive values. With along 10, near 0.3 and far 1000, a point at 11
        // along the axis gives 11 - 10.3 = 0.7 here and 1010 - 11 = 999 for the far plane.
        planes[kPlaneNear] = Plane(forward, -(along + camera.GetNear()));
        planes[kPlaneFar] = Plane(-forward, along + camera.GetFar());
        farBase = along;
    }
    else
    {
        // With a view matrix set by code, the position along the axis is recovered from the
        // extracted far plane: its distance is that position plus the far distance, so taking far
        // away leaves the same quantity as above.
        farBase = planes[kPlaneFar].m_Distance - camera.GetFar();
    }

    parameters.isOrthographic = camera.GetOrthographic();
    parameters.position = position;
    parameters.fieldOfView = camera.GetFieldOfView();
    parameters.orthographicSize = camera.GetOrthographicSize();
    parameters.viewportHeight = int32_t(camera.GetPixelRect().height);
    parameters.SetCullingPlanes(planes, kCullingPlaneCount);
    parameters.cullingMask = camera.GetCullingMask();
    const float* distances = camera.GetLayerCullDistances();
    if (camera.GetLayerCullSpherical())
    {
        // Spherical mode hands over the distances as they are, since they are radii around the
        // camera and need no offset along the axis.
        for (int i = 0; i < 32; ++i)
            parameters.layerFarDistances[i] = distances[i];
        parameters.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        // A distance of 0 means the layer uses the camera's far distance. With farBase 10 and far
        // 1000, a layer distance of 50 gives 60 and 0 gives 1010.
        for (int i = 0; i < 32; ++i)
            parameters.layerFarDistances[i] = farBase + (distances[i] != 0.0f ? distances[i] : camera.GetFar());
        parameters.layerCullMode = kLayerCullPlanar;
    }
    // Points back into the same results object, one more reason why it must not be copied or moved
    // after this.
    parameters.visibleIndexLists = &results.visibleIndexLists;
    parameters.isForward = renderingPath == kRenderPathForward;
    parameters.cullLights = cullLights;
    parameters.renderingPath = renderingPath;
    parameters.customCullFunction = results.customCullFunction;
    parameters.customCullData = results.customCullData;
}

// Scripts run inside these messages and could create or destroy renderers, while the visible nodes
// and node lists still refer to the present ones. The scene is therefore told to prevent adding
// and removing until the loop ends.
void SendWillRenderObject(CullResults& results)
{
    RendererScene* scene = TryGetRendererScene();
    if (scene != nullptr)
        scene->SetPreventAddRemove(true);
    for (BaseRenderer* renderer : results.willRenderRenderers)
    {
        // Renderers that are not components have no game object to send a message to and are
        // passed over.
        if (Component* component = dynamic_cast<Component*>(renderer))
        {
            MessageData data;
            component->SendMessageToComponents(kOnWillRenderObject, data);
        }
    }
    if (scene != nullptr)
        scene->SetPreventAddRemove(false);
}

// Culls the lights against the same planes as the scene, then starts shadow-caster culling for
// those that remain. Cull must have set up shadowCullData before, as both steps use it.
void CullCameraLights(Camera& camera, CullResults& results)
{
    const SceneCullingParameters& parameters = results.sceneCullingParameters;
    LightCullingInput input;
    input.cullingMask = camera.GetCullingMask();
    input.cullingPlanes = parameters.cullingPlanes;
    input.planeCount = parameters.planeCount;
    input.worldToClip = parameters.worldToClip;
    input.position = parameters.position;
    Vector3f forward = -camera.GetCameraToWorldMatrix().GetAxis(2);
    const float length = Magnitude(forward);
    // A collapsed axis falls back to +z here, so the light culling always gets a direction of
    // usable length.
    input.viewDirection = length > 0.00001f ? forward * (1.0f / length) : Vector3f(0.0f, 0.0f, 1.0f);
    input.nearClip = camera.GetNear();
    input.farClip = camera.GetFar();
    input.shadowDistance = camera.GetShadowDistance();
    input.shadowCullData = results.shadowCullData;
    CullLights(input, results.activeLights, results.lightSpheres);
    if (results.shadowCullData == nullptr)
        return;

    // Shadow-caster culling: directional lights whenever the path draws shadows, point and spot
    // lights also only when the quality level has shadows.
    ActiveLights& lights = results.activeLights;
    const bool pathHasShadows = parameters.renderingPath != kRenderPathVertex;
    const QualitySettings* quality = FindQualitySettings();
    const bool qualityShadows = quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().shadows != 0;
    results.shadowedLights.reserve(lights.lights.size());
    for (size_t i = 0; i < lights.lights.size(); ++i)
    {
        ActiveLight& light = lights.lights[i];
        // Directional lights come first in the array: with numDirLights 2, entries 0 and 1 are
        // directional and the rest are point or spot lights.
        const bool directional = int32_t(i) < lights.numDirLights;
        if (!light.visible || !light.shadowCandidate || light.lightData->m_Shadows.m_Type == 0)
            continue;
        if (!directional && !qualityShadows)
            continue;
        // The results own the record and free it in their destructor; the light just points to it.
        // On the vertex path the record exists too, but no jobs are scheduled for it.
        ShadowCasterCullingRecord* record = CreateShadowCasterCullingRecord(int32_t(i));
        results.shadowedLights.push_back(record);
        light.shadowCasterRecord = record;
        if (pathHasShadows)
            ScheduleShadowCasterCullingForLight(light, *results.shadowCullData, parameters, camera.GetCullingMask(),
                                                !directional, *record);
    }
}

// Orders the work around the jobs: scene jobs first, lights beside them, then the callbacks that
// need finished lists, and last the light index jobs that need finished nodes.
void CullAndPrepare(Camera& camera, CullResults& results)
{
    CullScene(results.sceneCullingParameters, results);
    // Made to depend on the culling jobs, because the list sizes it reads are written by their
    // completions.
    if (HasGlobalJobScheduler())
        ScheduleJobAfter(results.prepareJobs, &PrepareVisibleNodesJob, &results, results.cullingJobs);
    // Lights are culled here on the main thread while the scene jobs run.
    if (results.sceneCullingParameters.cullLights)
        CullCameraLights(camera, results);
    // The scene-culled callback receives the index lists, so they must be complete. The prepare
    // job may still be reading them at that moment, so a handler must leave them unchanged.
    WaitForJobWaitHandle(results.cullingJobs);
    GetGlobalCallbacks().sceneCulled.Invoke(results.visibleIndexLists, results.sceneCullingParameters.nodeLists);
    if (HasGlobalJobScheduler())
        WaitForJobWaitHandle(results.prepareJobs);
    else
        PrepareVisibleNodesJob(&results);

    // Needs the prepare step to be finished, since that step fills the list of renderers to
    // notify.
    SendWillRenderObject(results);
    for (int t = 0; t < kRendererTypeCount; ++t)
    {
        dynamic_array<BaseRenderer*>& renderers = results.typeRenderers[t];
        if (!renderers.empty())
            GetGlobalCallbacks().rendererType[t].Invoke(renderers.data(), renderers.size(), camera);
    }
    // After the callbacks: a renderer moved by a script is drawn where it now is.
    for (VisibleNode& node : results.visibleNodes)
        node.transformInfo = node.renderer->GetTransformInfo();

    // Started last, when the visible nodes have their final transforms, and not waited for here.
    // Whoever reads the light entries or offsets must wait for lightIndexJobs first.
    if (results.sceneCullingParameters.cullLights)
        ScheduleObjectLightIndexJobs(results.sceneCullingParameters.renderingPath, results.visibleNodes,
                                     results.activeLights, results.lightEntries, results.lightOffsets,
                                     results.lightIndexJobs);
}

// Sets no force flag, so a camera that is inactive or disabled is not culled on this path.
void CullCameraForRenderManager(Camera& camera, CullResults& results)
{
    CullingOptions options;
    options.camera = &camera;
    options.flags = kCullFlagNeedsLighting | (camera.GetOcclusionCulling() ? kCullFlagOcclusionCull : 0);
    camera.Cull(options, results);
}
}  // namespace

void InstallCameraCulling()
{
    GetCameraRenderingSeam().cull = &CullCameraForRenderManager;
}

// Starts one job set per non-empty list, or does the same work inline when there is no scheduler.
// With jobs it returns before the lists are ready, so callers wait for cullingJobs.
void CullScene(const SceneCullingParameters& parameters, CullResults& results)
{
    // Counted beforehand because the group is opened with its number of members. The loop below
    // skips the same empty lists, which keeps the count and the additions equal.
    int listCount = 0;
    for (const RendererCullData& list : parameters.nodeLists)
        listCount += list.rendererCount > 0 ? 1 : 0;
    if (listCount == 0)
        return;
    const bool useJobs = HasGlobalJobScheduler();
    if (useJobs)
        BeginJobHandleGroup(results.cullingJobs, uint32_t(listCount));
    for (int i = 0; i < kCullingNodeListCount; ++i)
    {
        const RendererCullData& list = parameters.nodeLists[i];
        if (list.rendererCount == 0)
            continue;
        CullListJob* job = static_cast<CullListJob*>(
            AllocateLabeled(sizeof(CullListJob), kMemTempJobAlloc, alignof(CullListJob), "", __LINE__));
        job->parameters = &parameters;
        job->output = &results.visibleIndexLists.visible[i];
        job->listIndex = i;
        job->rangeCount = PrepareRangeJobs(job->ranges, int64_t(list.rendererCount), kMinimumNodesPerCullingJob);
        if (useJobs)
        {
            // From this call on the completion may run at any moment and free the job, so it is
            // not used again on this branch.
            AddIndexedJobsToGroup(results.cullingJobs, &CullListRangeJob, job, uint32_t(job->rangeCount), JobWaitHandle(),
                                  &CompleteCullListJob);
        }
        else
        {
            for (int r = 0; r < job->rangeCount; ++r)
                CullListRangeJob(job, uint32_t(r));
            CompleteCullListJob(job);
        }
    }
    if (useJobs)
        EndJobHandleGroup(results.cullingJobs);
}

// Each early return leaves isValid unset, so callers can tell a refused cull from one that found
// nothing.
void Camera::Cull(const CullingOptions& options, CullResults& results)
{
    // Catches a script that asks for this camera again from a will-render callback, which would
    // start a second cull inside the first.
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    MessageData data;
    SendMessageToComponents(kOnPreCull, data);
    if (void (*fire)(Camera&) = GetCameraRenderingSeam().fireScriptPreCull)
        fire(*this);
    // Tested after the pre-cull messages because a script may have disabled the camera or
    // deactivated its object in them. Scripted renders pass the force flag to go on regardless.
    const bool active = GetGameObject() != nullptr && GetGameObject()->IsActiveInHierarchy() && GetEnabled();
    if (!active && (options.flags & kCullFlagForceEvenIfCameraIsNotActive) == 0)
        return;

    m_IsCulling = true;
    const bool cullLights = (options.flags & kCullFlagNeedsLighting) != 0;
    // Read after the scripts have run, so changes they made to the camera in pre-cull count for
    // this frame.
    PrepareCullingParameters(*this, GetRenderingPath(), cullLights, results);
    GetCullingGroupManager().CullAndSendEvents(results.sceneCullingParameters, GetInstanceID());

    // Pending renderer changes and dirty bounds are brought up to date before the node lists are
    // taken; otherwise the jobs would test moved objects at their old places.
    UpdateAllRenderers();
    RendererScene* scene = TryGetRendererScene();
    if (scene != nullptr)
        scene->UpdateDirtyBounds();
    SceneCullingParameters& parameters = results.sceneCullingParameters;
    // Emptied first, so that a list without a source, as when there is no scene, counts 0 nodes
    // and is skipped by CullScene.
    for (RendererCullData& list : parameters.nodeLists)
        list = RendererCullData();
    if (scene != nullptr)
    {
        parameters.nodeLists[kCullingListStatic] = scene->GetStaticCullData();
        parameters.nodeLists[kCullingListDynamic] = scene->GetDynamicCullData();
        parameters.nodeLists[kCullingListGlobalIntermediate] = scene->GetIntermediateRenderers().GetCullData();
    }
    if (m_IntermediateRenderers != nullptr)
        parameters.nodeLists[kCullingListCameraIntermediate] = m_IntermediateRenderers->GetCullData();
    // Must follow the node lists, whose counts give the array sizes, and come before
    // CullAndPrepare, whose jobs write into the arrays.
    AllocateIndexLists(results);
    FillLODData(*this, results);

    // A shader in the options wins over the camera's own replacement shader and brings its own
    // tag. A tag of -1 stands for none.
    if (options.replacementShader != nullptr)
    {
        results.replacementShader = options.replacementShader;
        results.replacementTag = options.replacementTag;
    }
    else
    {
        results.replacementShader = GetReplacementShader();
        results.replacementTag = m_ReplacementTag.empty() ? -1 : GetShaderTagID(m_ReplacementTag.c_str());
    }

    if (cullLights)
    {
        // Created once for a results object and released by its destructor under the same memory
        // label.
        if (results.shadowCullData == nullptr)
            results.shadowCullData = NewLabeled<ShadowCullData>(kMemTempAlloc);
        SetupShadowCullData(*this, GetPosition(), results.replacementShader, results.replacementTag,
                            &results.sceneCullingParameters, *results.shadowCullData);
    }

    CullAndPrepare(*this, results);
    // Set when the visible nodes are complete; light index and shadow jobs may still be running.
    results.isValid = true;
    m_IsCulling = false;
}

// The entry for scripted renders: the force flag lets a disabled camera be culled. With a null
// shader, Cull uses the camera's own replacement shader and tag instead.
void Camera::CullWithReplacement(Shader* shader, const std::string& tagName, CullResults& results)
{
    CullingOptions options;
    options.camera = this;
    options.replacementShader = shader;
    options.replacementTag = shader != nullptr && !tagName.empty() ? GetShaderTagID(tagName.c_str()) : -1;
    options.flags = kCullFlagForceEvenIfCameraIsNotActive | kCullFlagNeedsLighting |
                    (m_OcclusionCulling ? kCullFlagOcclusionCull : 0);
    Cull(options, results);
}

Shader* Camera::GetReplacementShader() const
{
    return m_ReplacementShader.Dereference();
}

CullResults::CullResults() = default;

// Covers each kind of job that reads or writes this object. The shadow records are listed on the
// main thread during the cull, so the loop sees all of them.
void CullResults::WaitForJobs()
{
    WaitForJobWaitHandle(cullingJobs);
    WaitForJobWaitHandle(prepareJobs);
    WaitForJobWaitHandle(lightIndexJobs);
    for (ShadowCasterCullingRecord* record : shadowedLights)
        WaitForJobWaitHandle(record->jobs);
}

// Waiting comes first, because running jobs still use the records, the shadow data and the index
// arrays freed below.
CullResults::~CullResults()
{
    WaitForJobs();
    for (ShadowCasterCullingRecord* record : shadowedLights)
        FreeShadowCasterCullingRecord(record);
    shadowedLights.clear();
    DeleteLabeled(shadowCullData, kMemTempAlloc);
    for (IndexList& list : visibleIndexLists.visible)
    {
        FreeLabeled(list.indices, kMemTempAlloc);
        list = IndexList();
    }
}
