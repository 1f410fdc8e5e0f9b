/*
 * Tracks visibility and distance band for sets of bounding spheres and reports the changes to a
 * registered sender. For each camera the manager splits the spheres of its groups into ranges,
 * evaluates them on jobs or on the calling thread, waits, and only then sends events. Each sphere
 * has a current and a previous state byte, and an event is the difference between them. Handlers
 * may create or dispose groups while events go out, so disposal is put off until sending has
 * ended. Groups register themselves on construction and remove themselves on destruction.
 */
#include "Runtime/CameraRendering/CullingGroup.h"

#include <utility>

#include "Runtime/RendererScene/CullingParameters.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int64_t kMinimumSpheresPerJob = 256;

CullingGroupManager* s_CullingGroupManager = nullptr;
CullingGroupEventSender s_EventSender = nullptr;

void InitializeCullingGroupManagerCallback(void*)
{
    CreateCullingGroupManager();
}

void CleanupCullingGroupManagerCallback(void*)
{
    DestroyCullingGroupManager();
}

InitCleanupRegistrar gCullingGroupRegistrar(InitializeCullingGroupManagerCallback, CleanupCullingGroupManagerCallback,
                                            0, nullptr);

// One range of one group's spheres.
struct SphereRange
{
    CullingGroup* group;
    int32_t mode;
    int32_t start;
    int32_t end;
    Vector3f reference;
};

struct SphereRangeJobs
{
    const SceneCullingParameters* parameters;
    SphereRange* ranges;
};
}  // namespace

void SetCullingGroupEventSender(CullingGroupEventSender sender)
{
    s_EventSender = sender;
}

CullingGroup::CullingGroup()
    : m_State(kMemCulling), m_PreviousState(kMemCulling), m_ReferencePoint(0.0f, 0.0f, 0.0f),
      m_BandThresholds(kMemCulling)
{
    GetCullingGroupManager().Add(*this);
}

CullingGroup::~CullingGroup()
{
    // The index is -1 once the manager has let go of the group, so a group that outlives the
    // manager can still be destroyed.
    if (m_ManagerIndex >= 0 && s_CullingGroupManager != nullptr)
        s_CullingGroupManager->Remove(*this);
}

void CullingGroup::SetBoundingSpheres(const Vector4f* spheres, int32_t count)
{
    // A positive count without an array is treated as an empty set.
    if (count < 0 || (count > 0 && spheres == nullptr))
        count = 0;
    // Only the pointer is kept. The array must outlive its use here, and changes the owner makes
    // in it are seen at the next culling.
    m_Spheres = spheres;
    m_SphereCount = count;
    m_State.resize(size_t(count));
    m_PreviousState.resize(size_t(count));
    // Both states start at 0, meaning not visible and in band 0. Changes not yet sent are dropped,
    // and the next culling reports just the spheres that differ from that.
    for (int32_t i = 0; i < count; ++i)
        m_State[i] = m_PreviousState[i] = 0;
}

void CullingGroup::SetBoundingDistances(const float* distances, int32_t count, bool lastBandIsInfinite)
{
    m_BandThresholds.clear();
    // Thresholds are stored squared so that evaluation needs no square root. Their number is
    // capped at the band mask, so the highest band, one past the last threshold, still fits in the
    // state byte's band bits.
    for (int32_t i = 0; distances != nullptr && i < count && i < kCullingGroupBandMask; ++i)
        m_BandThresholds.push_back(distances[i] * distances[i]);
    m_LastBandIsInfinite = lastBandIsInfinite;
}

Vector3f CullingGroup::GetReferencePosition() const
{
    if (Transform* transform = m_ReferenceTransform.Dereference())
        return transform->GetPosition();
    return m_ReferencePoint;
}

// Writes only the state bytes from start up to end, which lets ranges of the same group run in
// parallel. Bit 0 of mode tests visibility and bit 1 computes the band.
void CullingGroup::EvaluateRange(const SceneCullingParameters& parameters, int32_t mode, const Vector3f& reference,
                                 int32_t start, int32_t end)
{
    for (int32_t i = start; i < end; ++i)
    {
        const Vector4f& s = m_Spheres[i];
        uint8_t state = m_State[i];
        if (mode == 0)
        {
            m_State[i] = uint8_t(state & ~kCullingGroupVisibleBit);
            continue;
        }
        if ((mode & 2) != 0)
        {
            const Vector3f d(s.x - reference.x, s.y - reference.y, s.z - reference.z);
            // A sphere of radius 6 whose centre is 10 away gives 100 - 36 = 64. With thresholds 7
            // and 9, stored as 49 and 81, only the first is exceeded, so the band is 1.
            const float distance = Dot(d, d) - s.w * s.w;
            uint8_t band = 0;
            for (float threshold : m_BandThresholds)
                band = uint8_t(band + (distance > threshold ? 1 : 0));
            // This replaces the whole byte, visible bit included. With mode 2 the sphere therefore
            // ends up not visible.
            state = band;
        }
        if ((mode & 1) != 0)
        {
            const bool visible = IntersectSphereOptimizedPlanes(Sphere(Vector3f(s.x, s.y, s.z), s.w), parameters.simdPlanes,
                                                                parameters.simdPlaneCount);
            state = visible ? uint8_t(state | kCullingGroupVisibleBit) : uint8_t(state & ~kCullingGroupVisibleBit);
        }
        // A band equal to the number of thresholds lies beyond the last one. Unless that band
        // counts as infinite, such a sphere is hidden even inside the view planes. This must come
        // after the plane test, which could set the bit again.
        if ((mode & 2) != 0 && !m_LastBandIsInfinite && (state & kCullingGroupBandMask) >= m_BandThresholds.size())
            state = uint8_t(state & ~kCullingGroupVisibleBit);
        m_State[i] = state;
    }
}

void CullingGroup::SendChanges()
{
    dynamic_array<CullingGroupEvent> events(kMemTempAlloc);
    events.reserve(size_t(m_SphereCount));
    // Spheres that are visible and changed first, then every other change.
    for (int pass = 0; pass < 2 && !m_DisposePending; ++pass)
    {
        events.clear();
        for (int32_t i = 0; i < m_SphereCount; ++i)
        {
            const uint8_t state = m_State[i];
            const bool visibleChange = (state & kCullingGroupVisibleBit) != 0;
            // The first pass takes spheres that are visible now, the second those that are not. A
            // sphere that just left the view is therefore reported in the second pass.
            if (state == m_PreviousState[i] || visibleChange != (pass == 0))
                continue;
            CullingGroupEvent event = {i, m_PreviousState[i], state, {0, 0}};
            events.push_back(event);
        }
        // Previous states are updated before the handler runs, since a handler may call
        // SetBoundingSpheres and resize the arrays these indices refer to.
        for (const CullingGroupEvent& event : events)
            m_PreviousState[event.index] = event.currentState;
        // The sender is called in each pass even when there are no events, so it must accept a
        // count of 0.
        if (s_EventSender != nullptr)
            s_EventSender(*this, events.data(), int32_t(events.size()));
    }
}

void DisposeCullingGroup(CullingGroup* group)
{
    if (group == nullptr || group->m_DisposePending)
        return;
    // Deleting now would remove the group from the list that CullAndSendEvents is walking. The
    // flag also turns a second dispose of the queued group into a no-op.
    if (s_CullingGroupManager != nullptr && s_CullingGroupManager->m_SendingEvents)
    {
        group->m_DisposePending = true;
        s_CullingGroupManager->m_PendingDisposals.push_back(group);
        return;
    }
    DeleteLabeled(group, kMemCulling);
}

void FinalizeCullingGroup(CullingGroup* group)
{
    if (group == nullptr)
        return;
    ErrorString("Culling group was not disposed. You have to call Dispose explicitly from the main thread. This will "
                "likely result in a crash.");
    DisposeCullingGroup(group);
}

CullingGroupManager::CullingGroupManager() : m_Groups(kMemDynamicArray), m_PendingDisposals(kMemDynamicArray)
{
}

CullingGroupManager::~CullingGroupManager()
{
    // Groups belong to their script objects; they only forget the manager.
    for (CullingGroup* group : m_Groups)
        group->m_ManagerIndex = -1;
}

void CullingGroupManager::Add(CullingGroup& group)
{
    group.m_ManagerIndex = int32_t(m_Groups.size());
    m_Groups.push_back(&group);
}

void CullingGroupManager::Remove(CullingGroup& group)
{
    const int32_t index = group.m_ManagerIndex;
    if (index < 0 || size_t(index) >= m_Groups.size() || m_Groups[index] != &group)
        return;
    // The last group fills the gap, so removal takes constant time but changes the order. If the
    // removed group is itself the last, its index is written twice, and the -1 has to come second.
    CullingGroup* last = m_Groups.back();
    m_Groups[index] = last;
    last->m_ManagerIndex = index;
    m_Groups.pop_back();
    group.m_ManagerIndex = -1;
}

namespace
{
void EvaluateSphereRangeJob(void* userData, uint32_t index)
{
    SphereRangeJobs& jobs = *static_cast<SphereRangeJobs*>(userData);
    const SphereRange& range = jobs.ranges[index];
    range.group->EvaluateRange(*jobs.parameters, range.mode, range.reference, range.start, range.end);
}
}  // namespace

void CullingGroupManager::CullAndSendEvents(const SceneCullingParameters& parameters, int32_t cameraInstanceID)
{
    // Culling started from inside an event handler is ignored, so the states are not overwritten
    // while changes are being sent.
    if (m_Groups.empty() || m_SendingEvents)
        return;
    const size_t groupCount = m_Groups.size();
    dynamic_array<SphereRange> ranges(kMemTempJobAlloc);
    // Room for the largest possible number of ranges, so adding them does not reallocate.
    ranges.reserve(groupCount * kMaxJobRanges);
    for (size_t g = 0; g < groupCount; ++g)
    {
        CullingGroup* group = m_Groups[g];
        int32_t mode = 1 | (group->HasBands() ? 2 : 0);
        // A group aimed at another camera skips the plane test. It still gets its bands, or just
        // loses its visible bits when it has none, and sends no events in this call.
        if (group->m_TargetCamera != cameraInstanceID)
            mode &= ~1;
        // The reference position is read once here, so the jobs do not touch the transform.
        const Vector3f reference = (mode & 2) != 0 ? group->GetReferencePosition() : Vector3f(0.0f, 0.0f, 0.0f);
        JobRange split[kMaxJobRanges];
        const int count = PrepareRangeJobs(split, group->m_SphereCount, kMinimumSpheresPerJob);
        for (int r = 0; r < count && group->m_SphereCount > 0; ++r)
            ranges.push_back({group, mode, int32_t(split[r].start), int32_t(split[r].start + split[r].count), reference});
    }
    SphereRangeJobs jobs = {&parameters, ranges.data()};
    if (HasGlobalJobScheduler() && !ranges.empty())
    {
        JobWaitHandle handle;
        ScheduleIndexedJobs(handle, &EvaluateSphereRangeJob, &jobs, uint32_t(ranges.size()), nullptr);
        // The jobs point at locals of this function and write the states read below, so they must
        // finish before anything else happens.
        WaitForJobWaitHandle(handle);
    }
    else
    {
        for (size_t r = 0; r < ranges.size(); ++r)
            EvaluateSphereRangeJob(&jobs, uint32_t(r));
    }

    // Script handlers run from here on: a group they dispose stays alive (marked) until the loop
    // has ended, and groups they create wait for the next culling.
    m_SendingEvents = true;
    // New groups are appended, so stopping at the count taken before the handlers ran leaves them
    // out.
    for (size_t g = 0; g < groupCount && g < m_Groups.size(); ++g)
    {
        CullingGroup* group = m_Groups[g];
        if (!group->m_DisposePending && group->m_TargetCamera == cameraInstanceID)
            group->SendChanges();
    }
    m_SendingEvents = false;

    // The queue is moved out and rebuilt first, so the deletions work from a local list. Each
    // destructor then calls Remove on the manager.
    dynamic_array<CullingGroup*> disposals(std::move(m_PendingDisposals));
    m_PendingDisposals = dynamic_array<CullingGroup*>(kMemDynamicArray);
    for (CullingGroup* group : disposals)
        DeleteLabeled(group, kMemCulling);
}

CullingGroupManager& GetCullingGroupManager()
{
    // A group constructed before the startup callback makes the manager here, and the callback
    // then finds it and does nothing.
    if (s_CullingGroupManager == nullptr)
        CreateCullingGroupManager();
    return *s_CullingGroupManager;
}

void CreateCullingGroupManager()
{
    if (s_CullingGroupManager == nullptr)
        s_CullingGroupManager = NewLabeled<CullingGroupManager>(kMemCulling);
}

void DestroyCullingGroupManager()
{
    DeleteLabeled(s_CullingGroupManager, kMemCulling);
    s_CullingGroupManager = nullptr;
}
