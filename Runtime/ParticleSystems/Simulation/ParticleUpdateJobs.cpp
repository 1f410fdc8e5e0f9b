/*
 * Runs the frame's particle update as two batches of jobs, systems with collision and the rest,
 * and completes it on the calling thread. ScheduleParticleUpdateJobs prepares the active list,
 * marks jobs as in flight and waits only for the collision batch. SyncParticleJobs waits for the
 * other batch, lets the systems finish and clears the mark, so a later call skips that part.
 * FinishParticleUpdate syncs first, then sends collision messages and drops stopped systems
 * without particles. The manager holds the state they share: the active list, the fences and the
 * in-flight flag.
 */
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"

#include <algorithm>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
// Below this many bytes the job lists live on the stack.
constexpr size_t kStackJobListBytes = 2000;
constexpr size_t kJobEntryBytes = 16;
// (2000 - 16) / 16 gives 124 entries, so a list of 125 is the first to use the heap.
constexpr size_t kStackJobEntries = (kStackJobListBytes - 16) / kJobEntryBytes;
// Longer lists keep list order: sorting them costs more than it wins.
constexpr size_t kMaxSortedJobEntries = 64;

float FrameDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// A system without a game object counts as inactive, so callers may dereference GetGameObject()
// once this returns true.
bool IsActiveInHierarchy(ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void RunParticleUpdateJob(void* userData)
{
    static_cast<ParticleSystem*>(userData)->RunUpdateJob();
}

// One batch of jobs, {RunParticleUpdateJob, system} each, in stack memory while it is small.
class ParticleJobList
{
public:
    // Capacity is the upper limit of Add calls; Add does not check it or grow the arrays.
    explicit ParticleJobList(size_t capacity)
    {
        if (capacity > kStackJobEntries)
        {
            m_HeapSystems.resize(capacity);
            m_HeapFunctions.resize(capacity);
            m_Systems = m_HeapSystems.data();
            m_Functions = m_HeapFunctions.data();
        }
    }
    // m_Systems and m_Functions may point into the object itself, so a copy would use the arrays
    // of its source.
    ParticleJobList(const ParticleJobList&) = delete;
    ParticleJobList& operator=(const ParticleJobList&) = delete;

    void Add(ParticleSystem* system)
    {
        m_Functions[m_Count] = &RunParticleUpdateJob;
        m_Systems[m_Count++] = system;
    }
    // Big systems come first, so that a long job is less likely to be left running alone at the
    // end. Counts 10, 500, 10 become 500, 10, 10, with the equal ones in list order. Only
    // m_Systems is reordered, which is enough because the function entries are all the same.
    void SortLargestFirst()
    {
        if (m_Count > kMaxSortedJobEntries)
            return;
        std::stable_sort(m_Systems, m_Systems + m_Count, [](ParticleSystem* a, ParticleSystem* b) {
            return a->GetParticleCount() > b->GetParticleCount();
        });
    }
    void Schedule(JobWaitHandle& fence, JobSubmitMode mode)
    {
        if (m_Count == 0)
            return;
        // Without a scheduler the batch runs here to its end and the fence stays as it was.
        if (!HasGlobalJobScheduler())
        {
            for (size_t i = 0; i < m_Count; ++i)
                RunParticleUpdateJob(m_Systems[i]);
            return;
        }
        ScheduleJobListNoDependency(fence, m_Functions, reinterpret_cast<void* const*>(m_Systems), uint32_t(m_Count),
                                    uint32_t(mode));
    }

private:
    ParticleSystem* m_StackSystems[kStackJobEntries];
    JobFunction m_StackFunctions[kStackJobEntries];
    dynamic_array<ParticleSystem*> m_HeapSystems{kMemTempAlloc};
    dynamic_array<JobFunction> m_HeapFunctions{kMemTempAlloc};
    ParticleSystem** m_Systems = m_StackSystems;
    JobFunction* m_Functions = m_StackFunctions;
    size_t m_Count = 0;
};

void WaitForFence(JobWaitHandle& fence)
{
    if (!fence.IsEmpty())
        WaitForJobWaitHandle(fence);
}

// Systems whose game object went inactive without telling the system leave here; the system
// moved into the freed place is examined in its turn.
void PrepareActiveSystems(ParticleSystemManager& manager, float dt)
{
    dynamic_array<ParticleSystem*>& systems = manager.GetActiveSystems();
    for (size_t i = 0; i < systems.size();)
    {
        ParticleSystem& system = *systems[i];
        if (!IsActiveInHierarchy(system))
        {
            system.RemoveFromActiveList();
            continue;
        }
        system.GetRuntimeState().queueSubEmissions = true;
        system.PrepareForUpdate(dt, false);
        ++i;
    }
}

// Both halves run back to back, so no job of this update is left for a later hook to finish.
void ScheduleParticleUpdatesOnSceneLoad()
{
    ScheduleParticleUpdateJobs();
    FinishParticleUpdate();
}

void DispatchCollisionMessages(ParticleSystemManager& manager)
{
    for (ParticleSystem* system : manager.GetActiveSystems())
    {
        if (!system->GetCollisionModule().collisionMessages || !IsActiveInHierarchy(*system))
            continue;
        ParticleSystemParticles& particles = system->GetParticles();
        // The flip turns the list just filled into Previous(), the one the dispatch reads. On a
        // frame without an update it brings up the emptied list instead, so old hits are not
        // reported twice.
        particles.collisionEvents.Flip();
        particles.DispatchParticleCollisionMessages(*system->GetGameObject());
    }
}

void RetireStoppedEmptySystems(ParticleSystemManager& manager)
{
    dynamic_array<ParticleSystem*>& systems = manager.GetActiveSystems();
    for (size_t i = 0; i < systems.size();)
    {
        ParticleSystem& system = *systems[i];
        ParticleSystemRuntimeState& runtime = system.GetRuntimeState();
        // An empty system that may still emit stays, for instance between two bursts. After a
        // removal i is not advanced, since another system can now stand at that index.
        if (system.GetParticleCount() == 0 && runtime.playing && runtime.stopEmitting)
        {
            runtime.playing = false;
            system.RemoveFromActiveList();
            continue;
        }
        ++i;
    }
}
}  // namespace

void ScheduleParticleUpdateJobs()
{
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    const float dt = FrameDeltaTime();
    if (manager == nullptr || dt == 0.0f)
        return;
    manager->WaitForRenderFence();
    PrepareActiveSystems(*manager, dt);
    manager->SetJobsInFlight(true);
    ParticleSystem::DistributeRaycastBudget();

    const dynamic_array<ParticleSystem*>& systems = manager->GetActiveSystems();
    // Each list is sized for all systems, as they may all fall into the same batch.
    ParticleJobList colliding(systems.size());
    ParticleJobList others(systems.size());
    for (ParticleSystem* system : systems)
    {
        system->SetJobDeltaTime(dt);
        (system->GetCollisionModule().enabled ? colliding : others).Add(system);
    }
    colliding.SortLargestFirst();
    others.SortLargestFirst();
    colliding.Schedule(manager->GetCollisionFence(), kJobSubmitRelease);
    others.Schedule(manager->GetUpdateFence(), kJobSubmitToBatchQueue);
    // Collisions send their events before late update; the other batch runs on meanwhile.
    WaitForFence(manager->GetCollisionFence());
}

void SyncParticleJobs()
{
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    if (manager == nullptr)
        return;
    if (manager->AreJobsInFlight())
    {
        WaitForFence(manager->GetUpdateFence());
        if (FrameDeltaTime() == 0.0f)
            return;
        // FinishUpdate may move systems in the list (a sub-emitter joining), so index afresh.
        dynamic_array<ParticleSystem*>& systems = manager->GetActiveSystems();
        // The size is read on each pass, so the loop's end follows a list that grew during
        // FinishUpdate.
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->FinishUpdate();
        manager->SetJobsInFlight(false);
    }
    manager->WaitForRenderFence();
}

void FinishParticleUpdate()
{
    SyncParticleJobs();
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    if (manager == nullptr)
        return;
    // Messages go out before the retirement, which takes systems off the list walked here: a
    // system whose last particle died on a collider still reports that hit.
    DispatchCollisionMessages(*manager);
    RetireStoppedEmptySystems(*manager);
}

void PrepareVisibleParticleRenderers(BaseRenderer* const* renderers, size_t count, Camera& camera)
{
    SyncParticleJobs();
    PrepareParticleRenderersForCamera(renderers, count, camera);
}

void InstallParticleUpdateHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.BeforeLateUpdate = &ScheduleParticleUpdateJobs;
    hooks.ParticleUpdate = &FinishParticleUpdate;
    GetGlobalCallbacks().sceneObjectsIntegrated.Register(&ScheduleParticleUpdatesOnSceneLoad);
}

void UninstallParticleUpdateHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // Only hooks that still point here are cleared; one that was replaced in the meantime stays.
    if (hooks.BeforeLateUpdate == &ScheduleParticleUpdateJobs)
        hooks.BeforeLateUpdate = nullptr;
    if (hooks.ParticleUpdate == &FinishParticleUpdate)
        hooks.ParticleUpdate = nullptr;
    GetGlobalCallbacks().sceneObjectsIntegrated.Unregister(&ScheduleParticleUpdatesOnSceneLoad);
}
