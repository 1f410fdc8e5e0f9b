/*
 * Finds, for one light, the renderers that may throw a shadow into the camera's shadow range.
 * ScheduleShadowCasterCullingForLight builds a convex volume from the shadow planes and the light,
 * stores it in the record's own culling parameters and splits each non-empty node list into ranges
 * that are filtered independently. A combine step then packs the survivors of a list together. The
 * jobs hold pointers to the record, the ShadowCullData and the light's data, so all three must
 * outlive record.jobs.
 */
#include "Runtime/Lighting/Shadows/ShadowCasterCulling.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobHandleGroup.h"
#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/RendererScene/ShadowCullData.h"

namespace
{
constexpr int64_t kMinimumCastersPerJob = 4096;
// Each entry is also the centre of a face of the -1..1 clip cube, in the plane order left, right,
// bottom, top, near, far. Adding three adjacent faces therefore gives a corner: 0, 2 and 5 sum to
// (-1, -1, 1), the left bottom far one.
const Vector3f kClipNormals[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                  Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// The side planes in ring order: each is next to the one after it, the last next to the first.
const int kRing[4] = {0, 2, 1, 3};

Vector3f ClipToWorldPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    // A w this close to zero has no usable perspective divide, so the point falls back to the
    // world origin.
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    return m.MultiplyPoint3(p) * (1.0f / w);
}

Vector3f NormalizeOrZero(const Vector3f& v, float minimum)
{
    const float length = Magnitude(v);
    return length > minimum ? v * (1.0f / length) : Vector3f(0, 0, 0);
}

// Shared by all ranges of one node list. A range writes only its own slice of `output` and its own
// `kept` entry, so the ranges need no locking among themselves.
struct CasterJob
{
    SceneCullingParameters* parameters;
    const ShadowCullData* shadow;
    const SharedLightData* light;
    ShadowCasterCullParameters casterParameters;
    int32_t lightType;
    bool extra;
    Sphere sphere;
    SpotLightCasterParameters spot;
    int listIndex;
    IndexList* output;
    int rangeCount;
    JobRange ranges[kMaxJobRanges];
    int32_t kept[kMaxJobRanges];
};

void CasterRangeJob(void* userData, uint32_t index)
{
    CasterJob& job = *static_cast<CasterJob*>(userData);
    const SceneCullingParameters& parameters = *job.parameters;
    const RendererCullData& list = parameters.nodeLists[job.listIndex];
    const JobRange& range = job.ranges[index];
    int32_t* out = job.output->indices + range.start;
    // The output slice starts at the same offset as the input range, so survivors can't run into
    // the next range's slice. The later filters work in place on this slice, each taking the count
    // left by the one before.
    int32_t count = CullRangeByPlanes(parameters, list.bounds, int32_t(range.start), int32_t(range.start + range.count), out, 0);
    count = CullIndicesByLayerAndDistance(parameters, list.nodes, list.bounds, out, count);
    if (!job.extra)
    {
        count = CullShadowCasters(job.casterParameters, list.nodes, list.bounds, out, count);
        if (parameters.customCullFunction != nullptr)
            parameters.customCullFunction(list.nodes, list.bounds, out, count, parameters.customCullData);
    }
    else if (job.lightType == kLightPoint)
    {
        count = CullPointLightShadowCasters(job.casterParameters, list.nodes, list.bounds, out, count, job.sphere);
    }
    else if (job.lightType == kLightSpot)
    {
        count = CullSpotLightShadowCasters(job.casterParameters, list.nodes, list.bounds, out, count, job.spot);
    }
    job.kept[index] = count;
}

// Closes the gaps between the ranges' survivors. With ranges starting at 0 and 4096 that kept 10
// and 5 indices, the second block moves to index 10 and the size becomes 15. The ranges must be in
// ascending order, so that a move never overwrites a block still to be read.
void CombineCasterJob(void* userData)
{
    CasterJob* job = static_cast<CasterJob*>(userData);
    int32_t total = 0;
    for (int i = 0; i < job->rangeCount; ++i)
    {
        int32_t* source = job->output->indices + job->ranges[i].start;
        if (source != job->output->indices + total)
            std::memmove(job->output->indices + total, source, sizeof(int32_t) * size_t(job->kept[i]));
        total += job->kept[i];
    }
    job->output->size = total;
    // The job's last use: it must run after every range has finished.
    FreeLabeled(job, kMemTempJobAlloc);
}
}  // namespace

bool CalculateSilhouettePlane(bool isOrthographic, const Plane planes[6], const Matrix4x4f& clipToWorld,
                              const Vector3f& eyePosition, int a, int b, int c, int32_t lightType, float nearFraction,
                              float farFraction, const Vector3f& lightVector, Plane& outPlane)
{
    // The two ends of the edge shared by a and b; c only picks the axis the edge runs along. For a
    // = 0, b = 2, c = 5 they are (-1, -1, -1) and (-1, -1, 1).
    const Vector3f clip1 = kClipNormals[a] + kClipNormals[b] - kClipNormals[c];
    const Vector3f clip2 = kClipNormals[a] + kClipNormals[b] + kClipNormals[c];
    Vector3f p1 = ClipToWorldPoint(clipToWorld, clip1);
    Vector3f p2 = ClipToWorldPoint(clipToWorld, clip2);
    if (!isOrthographic)
    {
        // Slides a corner along its ray from the eye, since clipToWorld unprojects to the full
        // clip range. A farFraction of 0.25 puts a far corner at a quarter of its distance; 1
        // leaves it in place.
        p1 = eyePosition + (p1 - eyePosition) * (clip1.z < 0.0f ? nearFraction : farFraction);
        p2 = eyePosition + (p2 - eyePosition) * (clip2.z < 0.0f ? nearFraction : farFraction);
    }
    Vector3f edge = p2 - p1;
    Vector3f normal;
    if (lightType == kLightDirectional)
    {
        edge = NormalizeOrZero(edge, 1e-5f);
        normal = Cross(edge, lightVector);
        // Both vectors are expected to have unit length, so this magnitude is the sine of the
        // angle between edge and light. Near zero they are parallel and span no plane.
        if (Magnitude(normal) < 0.001f)
            return false;
        normal = NormalizeOrZero(normal, 0.0f);
    }
    else
    {
        normal = NormalizeOrZero(Cross(edge, lightVector - p1), 0.0f);
    }
    // The cross product's sign depends on the edge's direction; the flip makes the normal point
    // inwards like those of a and b.
    if (Dot(normal, planes[a].m_Normal + planes[b].m_Normal) < 0.0f)
        normal = -normal;
    outPlane = Plane(normal, -Dot(normal, p1));
    return true;
}

// Keeps the planes that have the light on their inner side and drops the others, because a caster
// beyond those can lie between the light and the region. The opening is then closed with planes
// through the light along each edge where a kept plane meets a dropped one.
int CalculateShadowCasterCullPlanes(bool isOrthographic, const Plane planes[6], const Matrix4x4f& clipToWorld,
                                    const Vector3f& eyePosition, int32_t lightType, const Vector3f& lightVector,
                                    Plane outPlanes[kMaxShadowCasterPlanes], const bool skipPlane[6],
                                    float nearFraction, float farFraction)
{
    bool facing[6];
    bool usable[6];
    int count = 0;
    for (int i = 0; i < 6; ++i)
    {
        const float d = Dot(planes[i].m_Normal, lightVector);
        if (lightType == kLightDirectional)
        {
            // For light travelling along (0, -1, 0), a bottom plane with normal (0, 1, 0) gives -1
            // and is kept, as nothing below it can shade the region. The top plane gives 1 and is
            // dropped, so casters above stay in.
            facing[i] = d < 0.0f;
            usable[i] = true;
            if (facing[i] && !skipPlane[i] && count < kMaxShadowCasterPlanes)
                outPlanes[count++] = planes[i];
            continue;
        }
        // Signed distance from the plane to the light's position. Within 0.01 of the plane the
        // light counts as facing but not usable, as a silhouette plane built there would be
        // ill-defined.
        const float s = d + planes[i].m_Distance;
        if (s <= -0.01f)
        {
            facing[i] = false;
            usable[i] = true;
            continue;
        }
        facing[i] = true;
        usable[i] = s >= 0.01f;
        if (!skipPlane[i] && count < kMaxShadowCasterPlanes)
        {
            Plane plane = planes[i];
            if (s < 0.0f)
                plane.m_Distance -= s;  // moved to pass through the light
            outPlanes[count++] = plane;
        }
    }
    // The four edges running from near to far, each between neighbouring side planes.
    for (int r = 0; r < 4 && count < kMaxShadowCasterPlanes; ++r)
    {
        const int a = kRing[r];
        const int b = kRing[(r + 1) % 4];
        if (skipPlane[a] || facing[a] == facing[b] || !usable[a] || !usable[b])
            continue;
        // The slot at `count` may be written even on failure; it is only claimed on success and
        // otherwise reused by the next edge.
        if (CalculateSilhouettePlane(isOrthographic, planes, clipToWorld, eyePosition, a, b, 5, lightType, nearFraction,
                                     farFraction, lightVector, outPlanes[count]))
            ++count;
    }
    // The edges around the near and far planes. The next side m in the ring is perpendicular to l,
    // so it gives the axis along which the edge of k and l runs.
    for (int k = 4; k <= 5; ++k)
    {
        if (skipPlane[k])
            continue;
        for (int r = 0; r < 4 && count < kMaxShadowCasterPlanes; ++r)
        {
            const int l = kRing[r];
            const int m = kRing[(r + 1) % 4];
            if (facing[k] == facing[l] || !usable[k] || !usable[l])
                continue;
            if (CalculateSilhouettePlane(isOrthographic, planes, clipToWorld, eyePosition, k, l, m, lightType,
                                         nearFraction, farFraction, lightVector, outPlanes[count]))
                ++count;
        }
    }
    return count;
}

ShadowCasterCullingRecord* CreateShadowCasterCullingRecord(int32_t activeLightIndex)
{
    ShadowCasterCullingRecord* record = NewLabeled<ShadowCasterCullingRecord>(kMemTempAlloc);
    record->activeLightIndex = activeLightIndex;
    return record;
}

void FreeShadowCasterCullingRecord(ShadowCasterCullingRecord* record)
{
    if (record == nullptr)
        return;
    // Running jobs still write the index arrays and read the record's culling parameters, so the
    // wait must come before any freeing.
    WaitForJobWaitHandle(record->jobs);
    for (IndexList& list : record->casterLists)
        FreeLabeled(list.indices, kMemTempAlloc);
    DeleteLabeled(record, kMemTempAlloc);
}

// Expects a fresh record: the list pointers are overwritten without being freed.
void ScheduleShadowCasterCullingForLight(const ActiveLight& light, const ShadowCullData& shadowCullData,
                                         const SceneCullingParameters& sceneParameters, uint32_t cameraCullingMask,
                                         bool extra, ShadowCasterCullingRecord& record)
{
    const SharedLightData& data = *light.lightData;
    SceneCullingParameters& parameters = record.cullingParameters;
    parameters = sceneParameters;
    int listCount = 0;
    for (int i = 0; i < kCullingNodeListCount; ++i)
    {
        const size_t count = parameters.nodeLists[i].rendererCount;
        // One slot per renderer covers the case where nothing is culled.
        record.casterLists[i].indices =
            count > 0 ? static_cast<int32_t*>(AllocateLabeled(sizeof(int32_t) * count, kMemTempAlloc, alignof(int32_t), "", __LINE__))
                      : nullptr;
        record.casterLists[i].size = 0;
        record.casterLists[i].reservedSize = int32_t(count);
        listCount += count > 0 ? 1 : 0;
    }

    const Vector3f lightVector = data.m_Type == kLightDirectional
                                     ? NormalizeOrZero(data.localToWorld.GetAxis(2), 0.0f)
                                     : Vector3f(data.localToWorld.Get(0, 3), data.localToWorld.Get(1, 3),
                                                data.localToWorld.Get(2, 3));
    const bool skip[6] = {};
    Plane volume[kMaxShadowCasterPlanes];
    const int planeCount = CalculateShadowCasterCullPlanes(sceneParameters.isOrthographic, shadowCullData.shadowCullPlanes,
                                                           shadowCullData.clipToWorld, shadowCullData.eyePosition,
                                                           data.m_Type, lightVector, volume, skip, 1.0f,
                                                           shadowCullData.farFraction);
    // Must follow the copy of sceneParameters above, which would otherwise overwrite the light's
    // volume.
    parameters.SetCullingPlanes(volume, planeCount);
    parameters.worldToClip = shadowCullData.cameraWorldToClip;
    parameters.lodReferencePosition = shadowCullData.eyePosition;
    parameters.layerCullMode = kLayerCullNone;
    if (listCount == 0)
        return;

    const bool useJobs = HasGlobalJobScheduler();
    // The group is opened for exactly as many additions as the loop makes, since both skip the
    // lists without renderers.
    if (useJobs)
        BeginJobHandleGroup(record.jobs, uint32_t(listCount));
    for (int i = 0; i < kCullingNodeListCount; ++i)
    {
        const size_t nodeCount = parameters.nodeLists[i].rendererCount;
        if (nodeCount == 0)
            continue;
        auto* job = static_cast<CasterJob*>(AllocateLabeled(sizeof(CasterJob), kMemTempJobAlloc, alignof(CasterJob), "", __LINE__));
        new (job) CasterJob();
        job->parameters = &parameters;
        job->shadow = &shadowCullData;
        job->light = &data;
        job->casterParameters.shadowCullData = &shadowCullData;
        job->casterParameters.excludeLightmapped = data.m_Type != kLightArea && data.m_ActuallyLightmapped &&
                                                   data.m_Lightmapping == 1 && sceneParameters.isForward;
        // A layer must be in both masks: 0110 for the light and 0011 for the camera leave 0010.
        job->casterParameters.layerMask = data.m_CullingMask.m_Bits & cameraCullingMask;
        job->lightType = data.m_Type;
        job->extra = extra;
        job->sphere = Sphere(lightVector, data.m_Range);
        if (extra && data.m_Type == kLightSpot)
        {
            Matrix4x4f projection;
            projection.SetPerspectiveCotan(data.cotanHalfSpotAngle, 0.0001f, data.m_Range);
            Matrix4x4f view;
            // The light looks along its local +z, so z is negated after worldToLocal and before
            // the projection.
            view.SetScale(Vector3f(1, 1, -1));
            view *= data.worldToLocal;
            projection *= view;
            job->spot.lightViewProjection = projection;
            ExtractClipPlanes(projection, job->spot.worldPlanes);
        }
        job->listIndex = i;
        job->output = &record.casterLists[i];
        job->rangeCount = PrepareRangeJobs(job->ranges, int64_t(nodeCount), kMinimumCastersPerJob);
        if (useJobs)
        {
            AddIndexedJobsToGroup(record.jobs, &CasterRangeJob, job, uint32_t(job->rangeCount), JobWaitHandle(),
                                  &CombineCasterJob);
        }
        else
        {
            // Without a scheduler the same functions run inline, and the lists are complete on
            // return.
            for (int r = 0; r < job->rangeCount; ++r)
                CasterRangeJob(job, uint32_t(r));
            CombineCasterJob(job);
        }
    }
    if (useJobs)
        EndJobHandleGroup(record.jobs);
}
