#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "Platform/Enlighten/BaseProbeSet.h"
#include "Platform/Enlighten/CpuSystem.h"
#include "Platform/Enlighten/GeoReleasable.h"
#include "Platform/Enlighten/Lights.h"
#include "Platform/Enlighten/ParameterCommands.h"
#include "Platform/Enlighten/SolveInputs.h"
#include "Platform/Enlighten/ThreadGroup.h"
#include "Platform/Enlighten/WorkerProperties.h"

namespace Enlighten
{
class IGpuTextureAllocator;

// What the host hands the update manager; the manager keeps a copy.
struct UpdateManagerProperties
{
    IGpuTextureAllocator* textureAllocator = nullptr;
    Geo::IGeoReleasable* ownedObject = nullptr;
    int32_t m_IrradianceOutputFormat = 0;
    int32_t m_CubemapOutputFormat = 0;
    int32_t m_OutputFormatByteOrder = 0;
    int32_t m_SolveType = 0;
    int32_t cubemapSetting = 0;
    int32_t secondCubemapSetting = 0;
    void* m_StatsProfile = nullptr;
    IThreadGroup* m_ThreadGroup = nullptr;
    void* m_Limiter = nullptr;
    void* m_ThreadCreationCommand = nullptr;
    uint64_t m_WorkerThreadAffinity = 0;
    int32_t m_InputLightingPrecisionHint = 0;
    bool m_UseEntireProbeSetSolver = false;
};

// The kit's update manager: commands from the host run in order on one update thread (or at
// once, before the thread is started), and each update pass spreads one task per system over
// the host's thread group. Systems are owned by the manager once added.
//
// An update with nothing to do queues no pass and so never wakes the update thread: nothing was
// queued since the last pass, no pass is in flight, and the last pass left every system as it
// found it.
class MultithreadCpuUpdateManager : public ITaskProcessor
{
public:
    using Command = std::function<void(MultithreadCpuUpdateManager&)>;

    explicit MultithreadCpuUpdateManager(const UpdateManagerProperties& properties);
    virtual ~MultithreadCpuUpdateManager();
    MultithreadCpuUpdateManager(const MultithreadCpuUpdateManager&) = delete;
    MultithreadCpuUpdateManager& operator=(const MultithreadCpuUpdateManager&) = delete;

    virtual void Release() { delete this; }
    // Queues one update pass, unless it would change nothing.
    virtual void Update();
    // The system factory: every system the manager makes comes from here.
    virtual CpuSystem* CreateSystem() { return new CpuSystem(); }

    void StartWorkerThread();
    // Runs what is queued, stops the update thread and the thread group's workers.
    void StopWorkerThread();
    bool IsWorkerThreadRunning() const { return m_Thread.joinable(); }

    void EnqueueCommand(Command command) { Enqueue(std::move(command), true); }
    // Returns once every command queued before it has run.
    void FlushAndWait();
    // True while two update passes are queued or running.
    bool IsWorkerSaturated() const { return m_PendingPasses.load() >= 2; }

    // Makes a system through the factory and queues its addition; null when the factory fails.
    CpuSystem* EnqueueAddSystem(const Geo::GeoGuid& guid);
    void EnqueueRemoveSystem(const Geo::GeoGuid& guid);
    // Makes the system of a core through the factory and has the host create its first
    // outputCount outputs (at most two are solved), on the calling thread. Null without a core
    // or when the factory fails; the caller adds it or releases it.
    CpuSystem* AllocateSystem(const RadSystemCore* core, const InputWorkspace* inputWorkspace,
                              const VisibilityData* visibilityData, int32_t outputCount);
    // Queues the addition of an allocated system, which the manager then owns; false for null.
    bool EnqueueAddSystem(CpuSystem* system);

    // A probe set of a core writing into outputs (12 floats per probe); null without a core.
    BaseProbeSet* AllocateProbeSet(const RadProbeSetCore* core, float* outputs);
    // Queues the addition, after which the manager owns the set; false for null.
    bool EnqueueAddProbeSet(BaseProbeSet* probeSet);
    void EnqueueRemoveProbeSet(const Geo::GeoGuid& guid);
    // The mean colour of the environment, written into coefficient 0 of every probe.
    void EnqueueSetEnvironmentMean(float red, float green, float blue);
    // The environment as 6 x r x r float RGBA texels (copied when queued); its mean lights the
    // probes. Removing it leaves them black.
    void EnqueueUpdateEnvironment(const Geo::GeoGuid& guid, int32_t resolution, const float* texels);
    void EnqueueRemoveEnvironment(const Geo::GeoGuid& guid);
    bool HasEnvironment() const { return m_HasEnvironment; }

    // The worker takes a copy of the properties when the command runs.
    void SetWorkerProperties(const UpdateManagerWorkerProperties* properties);
    // -1 makes every system, probe set and cube map update on every tick.
    void SetUpdateCounters(int32_t counter);

    // Adds the light, or replaces the one of the same GUID; run by the light commands.
    void UpdateLight(const Spotlight& light) { StoreLight(light.guid, light); }
    void UpdateLight(const PointLight& light) { StoreLight(light.guid, light); }
    void UpdateLight(const DirectionalLight& light) { StoreLight(light.guid, light); }
    void EnqueueRemoveLight(const Geo::GeoGuid& guid);

    // Sets a parameter of the live system or probe set of that GUID when the command runs.
    template <class Target, class Value>
    void EnqueueSetParameter(const Geo::GeoGuid& guid, void (Target::*setter)(const Value&), const Value& value)
    {
        EnqueueCommand(SetParameterCommand<Target, Value>(guid, setter, value));
    }
    // Null when nothing of that kind is live under the GUID; update-thread state.
    template <class Target>
    Target* FindLiveObject(const Geo::GeoGuid& guid) const;
    // Copies the input lighting of the system into *destination (null when it is not live).
    void RunWorkerFunction(const CopyInputLightingBufferInfo& info);

    bool ProcessNextTask(int32_t workerIndex) override;

    const UpdateManagerProperties& GetProperties() const { return m_Properties; }
    // Update-thread state: read only after FlushAndWait, or without the thread.
    size_t GetSystemCount() const { return m_Systems.size(); }
    size_t GetProbeSetCount() const { return m_ProbeSets.size(); }
    CpuSystem* FindSystem(const Geo::GeoGuid& guid) const;
    int32_t GetPassCount() const { return m_PassCount; }
    // Host thread: the passes Update queued so far.
    int32_t GetQueuedPassCount() const { return m_QueuedPassCount; }
    BaseProbeSet* FindProbeSet(const Geo::GeoGuid& guid) const;
    const UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }
    int32_t GetUpdateCounters() const { return m_UpdateCounters; }
    size_t GetLightCount() const { return m_Lights.size(); }
    const LightRecord* FindLight(const Geo::GeoGuid& guid) const;
    int32_t GetWorkerPropertiesReceived() const { return m_WorkerPropertiesReceived; }

private:
    // Commands that change nothing the solve reads (a flush) leave the next update free to skip.
    void Enqueue(Command command, bool changesState);
    void RunPass();
    void PreparePassInputs();
    void WorkerLoop();
    void RemoveSystemNow(const Geo::GeoGuid& guid);
    void RemoveProbeSetNow(const Geo::GeoGuid& guid);
    template <class Light>
    void StoreLight(const Geo::GeoGuid& guid, const Light& light);
    static bool GuidLess(const Geo::GeoGuid& a, const Geo::GeoGuid& b)
    {
        return a.A != b.A ? a.A < b.A : a.B < b.B;
    }

    UpdateManagerProperties m_Properties;
    std::vector<CpuSystem*> m_Systems;
    std::vector<BaseProbeSet*> m_ProbeSets;
    float m_EnvironmentMean[3] = {0.0f, 0.0f, 0.0f};
    Geo::GeoGuid m_EnvironmentGuid;
    SolveInputs m_PassInputs;
    std::atomic<bool> m_PassChangedSystems{false};
    // Whether the last pass that ran changed any system; read by the host thread.
    std::atomic<bool> m_LastPassChanged{true};
    // Host thread only.
    bool m_QueuedSinceLastPass = true;
    int32_t m_QueuedPassCount = 0;
    bool m_HasEnvironment = false;
    int32_t m_PassCount = 0;
    UpdateManagerWorkerProperties m_WorkerProperties;
    int32_t m_WorkerPropertiesReceived = 0;
    int32_t m_UpdateCounters = 0;
    std::map<Geo::GeoGuid, LightRecord, bool (*)(const Geo::GeoGuid&, const Geo::GeoGuid&)> m_Lights{&GuidLess};
    std::atomic<size_t> m_NextTask{0};
    std::atomic<int32_t> m_PendingPasses{0};

    // The group's workers run only while the update thread does; written by the host thread
    // only before the update thread starts and after it was joined.
    bool m_UseThreadGroup = false;
    std::thread m_Thread;
    std::mutex m_QueueMutex;
    std::condition_variable m_QueueChanged;
    std::deque<Command> m_Queue;
    bool m_StopRequested = false;
};
// A light update the host queues; when the worker runs it, the manager takes the description.
template <class Light>
class UpdateLightCommandGeneric
{
public:
    explicit UpdateLightCommandGeneric(const Light& light) : m_Light(light) {}
    void operator()(MultithreadCpuUpdateManager& manager) const { manager.UpdateLight(m_Light); }

private:
    Light m_Light;
};

template <class Target>
Target* MultithreadCpuUpdateManager::FindLiveObject(const Geo::GeoGuid& guid) const
{
    if constexpr (std::is_base_of_v<Target, CpuSystem>)
        return FindSystem(guid);
    else
        return FindProbeSet(guid);
}

template <class Light>
void MultithreadCpuUpdateManager::StoreLight(const Geo::GeoGuid& guid, const Light& light)
{
    LightRecord& record = m_Lights[guid];
    record.kind = Light::kKind;
    if constexpr (Light::kKind == kSpotlightKind)
        record.spot = light;
    else if constexpr (Light::kKind == kPointLightKind)
        record.point = light;
    else
        record.directional = light;
}
}  // namespace Enlighten
