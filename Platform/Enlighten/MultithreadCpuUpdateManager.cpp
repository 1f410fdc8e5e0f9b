/*
 * Turns host calls into commands that run one after another on the update thread, or directly on
 * the caller while that thread is not running. Update queues a pass as such a command: it
 * snapshots lights, environment and worker properties into m_PassInputs, solves the systems, then
 * the probe sets. Commands touch the live systems, probe sets and lights without a lock, since no
 * two commands overlap; the queue mutex covers the queue and the stop request. Host code that
 * looks at live state must therefore call FlushAndWait first or run without the thread.
 */
#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"

#include "Platform/Enlighten/SystemLayout.h"

#include <algorithm>

namespace Enlighten
{
MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(const UpdateManagerProperties& properties)
    : m_Properties(properties)
{
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    // Comes first because it drains the queue and joins: the remaining commands may still use the
    // systems and probe sets released below.
    StopWorkerThread();
    for (CpuSystem* system : m_Systems)
        system->Release();
    for (BaseProbeSet* probeSet : m_ProbeSets)
        probeSet->Release();
    if (m_Properties.ownedObject != nullptr)
        m_Properties.ownedObject->Release();
}

void MultithreadCpuUpdateManager::StartWorkerThread()
{
    // Assigning to a std::thread that is still joinable would terminate the process, so a second
    // start does nothing.
    if (m_Thread.joinable())
        return;
    // The group starts before the update thread, so the first pass to run can already hand it
    // tasks.
    if (m_Properties.m_ThreadGroup != nullptr)
        m_Properties.m_ThreadGroup->Start();
    m_UseThreadGroup = m_Properties.m_ThreadGroup != nullptr;
    m_StopRequested = false;
    m_Thread = std::thread([this] { WorkerLoop(); });
}

void MultithreadCpuUpdateManager::StopWorkerThread()
{
    if (!m_Thread.joinable())
        return;
    {
        // Setting the flag under the mutex keeps the worker from testing its wait condition,
        // missing the change and then sleeping through the notification.
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_StopRequested = true;
    }
    m_QueueChanged.notify_all();
    // Passes still in the queue run before the join returns and may need the group, so the group
    // is stopped afterwards.
    m_Thread.join();
    m_UseThreadGroup = false;
    if (m_Properties.m_ThreadGroup != nullptr)
        m_Properties.m_ThreadGroup->Stop();
}

void MultithreadCpuUpdateManager::WorkerLoop()
{
    for (;;)
    {
        // Declared inside the loop so that a finished command's captures are destroyed before the
        // next wait.
        Command command;
        {
            std::unique_lock<std::mutex> lock(m_QueueMutex);
            m_QueueChanged.wait(lock, [this] { return m_StopRequested || !m_Queue.empty(); });
            // What was queued before the stop still runs, so no command is lost.
            if (m_Queue.empty())
                return;
            command = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        // Runs with the mutex released, so the host can go on queueing during a long pass.
        command(*this);
    }
}

void MultithreadCpuUpdateManager::Enqueue(Command command, bool changesState)
{
    // Marked at queueing time, not when the command runs, because Update tests the flag on the
    // host thread.
    if (changesState)
        m_QueuedSinceLastPass = true;
    if (!m_Thread.joinable())
    {
        command(*this);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Queue.push_back(std::move(command));
    }
    m_QueueChanged.notify_one();
}

// Waits for a marker command at the end of the queue. Calling it from a command on the update
// thread would hang, as the marker could not run until that command returned.
void MultithreadCpuUpdateManager::FlushAndWait()
{
    if (!m_Thread.joinable())
        return;
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    Enqueue(
        [&](MultithreadCpuUpdateManager&) {
            // The lambda uses the waiter's locals by reference. Notifying with the mutex held
            // keeps the waiter from returning and destroying them before the notification is done.
            std::lock_guard<std::mutex> lock(doneMutex);
            done = true;
            doneChanged.notify_all();
        },
        false);
    std::unique_lock<std::mutex> lock(doneMutex);
    doneChanged.wait(lock, [&] { return done; });
}

void MultithreadCpuUpdateManager::Update()
{
    // A pass over unchanged inputs and settled systems would find what the last one found.
    if (!m_QueuedSinceLastPass && m_PendingPasses.load() == 0 && !m_LastPassChanged.load())
        return;
    // Cleared before the pass is queued; a command queued later sets it again and so earns another
    // pass. Example: a changed light gives pass 1; if that changes a system, the next Update
    // queues pass 2; if pass 2 changes none, the Update after it returns early.
    m_QueuedSinceLastPass = false;
    ++m_QueuedPassCount;
    // Counted before queueing, because without the update thread Enqueue runs the whole pass,
    // including its decrement, before it returns.
    m_PendingPasses.fetch_add(1);
    Enqueue([](MultithreadCpuUpdateManager& manager) { manager.RunPass(); }, false);
}

void MultithreadCpuUpdateManager::PreparePassInputs()
{
    m_PassInputs.lights.clear();
    // The map is sorted by GUID, so lights reach the solve in the same order whatever order they
    // were added in.
    for (const auto& entry : m_Lights)
        m_PassInputs.lights.push_back(entry.second);
    m_PassInputs.environment = m_EnvironmentGuid;
    std::copy(m_EnvironmentMean, m_EnvironmentMean + 3, m_PassInputs.environmentMean);
    m_PassInputs.properties = m_WorkerProperties;
}

void MultithreadCpuUpdateManager::RunPass()
{
    PreparePassInputs();
    m_PassChangedSystems.store(false);
    m_NextTask.store(0);
    IThreadGroup* group = m_UseThreadGroup ? m_Properties.m_ThreadGroup : nullptr;
    const int32_t threads = group != nullptr ? group->GetNumThreads() : 0;
    if (threads > 0)
    {
        // Relies on Execute returning only when the tasks are finished: the vector ends with this
        // block, and the pass result is read soon after.
        std::vector<ThreadGroupTask> tasks;
        for (int32_t i = 0; i < threads; ++i)
            tasks.push_back({this, nullptr, i});
        group->Execute(tasks.data());
    }
    else
    {
        while (ProcessNextTask(0))
        {
        }
    }
    for (BaseProbeSet* probeSet : m_ProbeSets)
        probeSet->Solve(m_EnvironmentMean);
    ++m_PassCount;
    // Stored before the pending count drops, so a host that sees no pending pass also sees this
    // pass's result.
    m_LastPassChanged.store(m_PassChangedSystems.load());
    m_PendingPasses.fetch_sub(1);
}

bool MultithreadCpuUpdateManager::ProcessNextTask(int32_t)
{
    // The atomic increment gives each index to one caller. With 3 systems and 2 workers, indices 0
    // to 2 are solved and the workers stop on 3 and 4.
    const size_t index = m_NextTask.fetch_add(1);
    if (index >= m_Systems.size())
        return false;
    // Workers only ever raise the flag, so one that finds no change cannot wipe out another's
    // result.
    if (m_Systems[index]->Solve(m_PassInputs))
        m_PassChangedSystems.store(true);
    return true;
}

CpuSystem* MultithreadCpuUpdateManager::EnqueueAddSystem(const Geo::GeoGuid& guid)
{
    CpuSystem* system = CreateSystem();
    if (system == nullptr)
        return nullptr;
    // Set before queueing, because the add command looks up this GUID to replace a live system.
    system->guid = guid;
    EnqueueAddSystem(system);
    return system;
}

CpuSystem* MultithreadCpuUpdateManager::AllocateSystem(const RadSystemCore* core, const InputWorkspace* inputWorkspace,
                                                       const VisibilityData* visibilityData, int32_t outputCount)
{
    if (core == nullptr)
        return nullptr;
    CpuSystem* system = CreateSystem();
    if (system == nullptr)
        return nullptr;
    system->guid = GetSystemGuid(*core);
    GetOutputSize(core, system->outputWidth, system->outputHeight);
    system->core = core;
    system->inputWorkspace = inputWorkspace;
    system->visibilityData = visibilityData;
    constexpr int32_t kSolvedOutputCount = 2;
    // Caps the request at two: 5 gives 2 and 1 gives 1, while zero or a negative count skips the
    // loop and creates no output.
    const int32_t count = outputCount < kSolvedOutputCount ? outputCount : kSolvedOutputCount;
    for (int32_t i = 0; i < count; ++i)
        system->outputs[i] =
            system->CreateOutputTexture(m_Properties.textureAllocator, i, m_Properties.m_IrradianceOutputFormat);
    return system;
}

// The system must not be live here already, because the command first releases whatever holds its
// GUID.
bool MultithreadCpuUpdateManager::EnqueueAddSystem(CpuSystem* system)
{
    if (system == nullptr)
        return false;
    EnqueueCommand([system](MultithreadCpuUpdateManager& manager) {
        // A system added again under a GUID already live replaces the old one.
        manager.RemoveSystemNow(system->guid);
        manager.m_Systems.push_back(system);
    });
    return true;
}

void MultithreadCpuUpdateManager::EnqueueRemoveSystem(const Geo::GeoGuid& guid)
{
    EnqueueCommand([guid](MultithreadCpuUpdateManager& manager) { manager.RemoveSystemNow(guid); });
}

BaseProbeSet* MultithreadCpuUpdateManager::AllocateProbeSet(const RadProbeSetCore* core, float* outputs)
{
    if (core == nullptr)
        return nullptr;
    auto* probeSet = new BaseProbeSet();
    probeSet->guid = GetProbeSetGuid(*core);
    probeSet->core = core;
    probeSet->probeCount = GetProbeCount(core);
    probeSet->outputs = outputs;
    return probeSet;
}

bool MultithreadCpuUpdateManager::EnqueueAddProbeSet(BaseProbeSet* probeSet)
{
    if (probeSet == nullptr)
        return false;
    EnqueueCommand([probeSet](MultithreadCpuUpdateManager& manager) {
        // Replaces like the system command, so one GUID has at most one live probe set and
        // FindProbeSet's first match is the sole one.
        manager.RemoveProbeSetNow(probeSet->guid);
        manager.m_ProbeSets.push_back(probeSet);
    });
    return true;
}

void MultithreadCpuUpdateManager::EnqueueRemoveProbeSet(const Geo::GeoGuid& guid)
{
    EnqueueCommand([guid](MultithreadCpuUpdateManager& manager) { manager.RemoveProbeSetNow(guid); });
}

void MultithreadCpuUpdateManager::RemoveProbeSetNow(const Geo::GeoGuid& guid)
{
    auto found =
        std::find_if(m_ProbeSets.begin(), m_ProbeSets.end(), [&](BaseProbeSet* p) { return p->guid == guid; });
    if (found == m_ProbeSets.end())
        return;
    (*found)->Release();
    m_ProbeSets.erase(found);
}

void MultithreadCpuUpdateManager::EnqueueSetEnvironmentMean(float red, float green, float blue)
{
    EnqueueCommand([red, green, blue](MultithreadCpuUpdateManager& manager) {
        manager.m_EnvironmentMean[0] = red;
        manager.m_EnvironmentMean[1] = green;
        manager.m_EnvironmentMean[2] = blue;
    });
}

// Averages on the calling thread and queues just the mean and the GUID, so the texels are no
// longer needed once this returns.
void MultithreadCpuUpdateManager::EnqueueUpdateEnvironment(const Geo::GeoGuid& guid, int32_t resolution,
                                                           const float* texels)
{
    if (texels == nullptr || resolution <= 0)
        return;
    // Widened before multiplying: a resolution of 20000 gives 2,400,000,000 texels, more than an
    // int32_t holds. A resolution of 16 gives 1536.
    const size_t texelCount = size_t(6) * size_t(resolution) * size_t(resolution);
    // Summed in double, since a float total over many texels would start to drop small values.
    double sums[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < texelCount; ++i)
        for (int channel = 0; channel < 3; ++channel)
            sums[channel] += texels[i * 4 + size_t(channel)];
    const float mean[3] = {float(sums[0] / double(texelCount)), float(sums[1] / double(texelCount)),
                           float(sums[2] / double(texelCount))};
    EnqueueCommand([mean, guid](MultithreadCpuUpdateManager& manager) {
        std::copy(mean, mean + 3, manager.m_EnvironmentMean);
        manager.m_EnvironmentGuid = guid;
        manager.m_HasEnvironment = true;
    });
}

void MultithreadCpuUpdateManager::EnqueueRemoveEnvironment(const Geo::GeoGuid&)
{
    EnqueueCommand([](MultithreadCpuUpdateManager& manager) {
        std::fill(manager.m_EnvironmentMean, manager.m_EnvironmentMean + 3, 0.0f);
        manager.m_HasEnvironment = false;
    });
}

// Called from commands, which do not overlap a pass, so no worker is solving the system being
// released. An unknown GUID changes nothing.
void MultithreadCpuUpdateManager::RemoveSystemNow(const Geo::GeoGuid& guid)
{
    auto found = std::find_if(m_Systems.begin(), m_Systems.end(), [&](CpuSystem* s) { return s->guid == guid; });
    if (found == m_Systems.end())
        return;
    (*found)->Release();
    m_Systems.erase(found);
}

void MultithreadCpuUpdateManager::SetWorkerProperties(const UpdateManagerWorkerProperties* properties)
{
    if (properties == nullptr)
        return;
    // The capture copies the record during this call, so the caller's struct need not outlive it.
    EnqueueCommand([copy = *properties](MultithreadCpuUpdateManager& manager) {
        manager.m_WorkerProperties = copy;
        ++manager.m_WorkerPropertiesReceived;
    });
}

void MultithreadCpuUpdateManager::SetUpdateCounters(int32_t counter)
{
    EnqueueCommand([counter](MultithreadCpuUpdateManager& manager) { manager.m_UpdateCounters = counter; });
}

void MultithreadCpuUpdateManager::EnqueueRemoveLight(const Geo::GeoGuid& guid)
{
    EnqueueCommand([guid](MultithreadCpuUpdateManager& manager) { manager.m_Lights.erase(guid); });
}

// The pointer stays valid while other lights come and go, as map nodes do not move; it ends when
// this light is removed, and an update rewrites the record in place.
const LightRecord* MultithreadCpuUpdateManager::FindLight(const Geo::GeoGuid& guid) const
{
    auto found = m_Lights.find(guid);
    return found != m_Lights.end() ? &found->second : nullptr;
}

BaseProbeSet* MultithreadCpuUpdateManager::FindProbeSet(const Geo::GeoGuid& guid) const
{
    auto found =
        std::find_if(m_ProbeSets.begin(), m_ProbeSets.end(), [&](BaseProbeSet* p) { return p->guid == guid; });
    return found != m_ProbeSets.end() ? *found : nullptr;
}

void MultithreadCpuUpdateManager::RunWorkerFunction(const CopyInputLightingBufferInfo& info)
{
    // The result is written when the command runs, so the destination must live until then and be
    // read after a flush.
    if (info.destination == nullptr)
        return;
    CpuSystem* system = FindSystem(info.systemId);
    *info.destination = system != nullptr ? system->CopyInputLighting() : nullptr;
}

CpuSystem* MultithreadCpuUpdateManager::FindSystem(const Geo::GeoGuid& guid) const
{
    auto found = std::find_if(m_Systems.begin(), m_Systems.end(), [&](CpuSystem* s) { return s->guid == guid; });
    return found != m_Systems.end() ? *found : nullptr;
}
}  // namespace Enlighten
