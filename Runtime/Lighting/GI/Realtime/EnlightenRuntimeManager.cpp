/*
 * Drives real-time global illumination from the player loop. Each tick compares the environment,
 * lights and worker settings with what was last sent, queues only the differences to the update
 * manager, then publishes solved outputs into the atlases and uploads those that changed. The
 * remembered hashes must therefore be reset whenever the update manager is replaced, or it would
 * miss unchanged inputs. The single manager instance is created and destroyed by the initialise
 * and clean-up functions, which also attach and detach its hooks.
 */
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"

#include <algorithm>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/Lighting/GI/GIInputHashes.h"
#include "Runtime/Lighting/GI/GISettings.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/AtlasedSystem.h"
#include "Runtime/Lighting/GI/Realtime/GIAtlases.h"
#include "Runtime/Lighting/GI/Realtime/GIEnvironmentCapture.h"
#include "Runtime/Lighting/GI/Realtime/GILightUpdate.h"
#include "Runtime/Lighting/GI/Realtime/GISceneFolder.h"
#include "Runtime/Lighting/GI/Realtime/GIWorkerCount.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/HLRTThreadGroup.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightAttenuation.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
// The kit's output formats: 4 bytes per texel into the atlas memory.
constexpr int32_t kKitOutputFormat = 6;
constexpr int32_t kKitOutputByteOrder = 1;
constexpr int32_t kKitSolveType = 1;
constexpr int32_t kKitCubemapSetting = 4;

constexpr float kWorkerFifthValue = 0.2f;
constexpr int32_t kWorkerPropertiesSent = 2;
constexpr int32_t kUpdateEveryTick = -1;
// Lights whose lightmapping bits lie within the real-time bit take part.
constexpr int32_t kRealtimeLightmappingMask = 4;
constexpr int32_t kEnvironmentResolution = 8;

EnlightenRuntimeManager* gEnlightenRuntimeManager = nullptr;

// Ordering for the GUID-keyed containers. Two GUIDs count as the same key when neither converted
// hash is less than the other.
bool GuidLess(const Geo::GeoGuid& a, const Geo::GeoGuid& b)
{
    return ToHash128(a) < ToHash128(b);
}

// Without settings the feature counts as off, so Update does nothing.
bool RealtimeLightmapsEnabled()
{
    const GISettings* settings = GetGISettings();
    return settings != nullptr && settings->m_EnableRealtimeLightmaps;
}

void UpdateRealtimeGIFromPlayerLoop()
{
    if (gEnlightenRuntimeManager != nullptr)
        gEnlightenRuntimeManager->Update();
}

// The folder string is a temporary that lives only until SyncSystems returns.
void LoadSceneGI(int sceneHandle)
{
    // An unloaded scene has no folder; its systems then go with the next synchronisation.
    if (gEnlightenRuntimeManager != nullptr)
        gEnlightenRuntimeManager->SyncSystems(GetSceneGIFolder(sceneHandle).c_str());
}

void SyncSystemsOfScenes(const char* dataFolderPath)
{
    if (gEnlightenRuntimeManager != nullptr)
        gEnlightenRuntimeManager->SyncSystems(dataFolderPath);
}

void InstallSceneHooks(bool install)
{
    // Starts from a copy of the current hooks, since setting them replaces the whole structure and
    // the entries of other subsystems must survive.
    LightmapSettingsHooks hooks = GetLightmapSettingsHooks();
    if (install)
    {
        hooks.onSceneLoaded = &LoadSceneGI;
        hooks.refreshSystems = &SyncSystemsOfScenes;
    }
    else
    {
        // Only pointers that are still ours are cleared, so a hook installed by someone else in
        // the meantime stays.
        if (hooks.onSceneLoaded == &LoadSceneGI)
            hooks.onSceneLoaded = nullptr;
        if (hooks.refreshSystems == &SyncSystemsOfScenes)
            hooks.refreshSystems = nullptr;
    }
    SetLightmapSettingsHooks(hooks);
}
}  // namespace

EnlightenRuntimeManager::EnlightenRuntimeManager()
    : m_SystemsToRecompute(&GuidLess),
      m_SystemsToSend(&GuidLess),
      m_KitObjectDataHashes(&GuidLess),
      m_Systems(&GuidLess),
      m_ProcessorCount(GetProcessorCount())
{
}

EnlightenRuntimeManager::~EnlightenRuntimeManager()
{
    // The probes may point into m_ProbeOutputs, which dies with this object, so they are detached
    // first, but only if they still use this buffer.
    LightmapSettings* settings = FindLightmapSettings();
    if (LightProbes* probes = settings != nullptr ? settings->GetLightProbes() : nullptr)
        if (probes->GetRealtimeProbeOutput() == m_ProbeOutputs.data())
            probes->SetRealtimeProbeOutput(nullptr, 0);
    // Shutdown needs the update manager to pass on the removals, so it runs before the release.
    // The atlases go last, when the worker that fills them has stopped.
    Shutdown();
    ReleaseUpdateManager();
    m_Systems.clear();
    m_PublishOrder.clear();
    ReleaseAllAtlases(*this);
    DeleteLabeled(m_FalloffTable, kMemGI);
}

void EnlightenRuntimeManager::Shutdown()
{
    RemoveAll(true);
    // One more update after the removals hands them on while the manager still exists.
    if (m_UpdateManager != nullptr)
        m_UpdateManager->Update();
    m_SystemsToRecompute.clear();
    m_SystemsToSend.clear();
    m_Lights.Clear();
    m_EnvironmentHash = Hash128();
}

void EnlightenRuntimeManager::ReleaseUpdateManager()
{
    // The queue is drained and the worker stopped before the manager is released. The thread group
    // follows because the manager was created with a pointer to it. Nulling both pointers makes a
    // second call harmless.
    if (m_UpdateManager != nullptr)
    {
        m_UpdateManager->FlushAndWait();
        m_UpdateManager->StopWorkerThread();
        m_UpdateManager->Release();
        m_UpdateManager = nullptr;
    }
    if (m_ThreadGroup != nullptr)
    {
        m_ThreadGroup->Release();
        m_ThreadGroup = nullptr;
    }
}

void EnlightenRuntimeManager::RecreateUpdateManager()
{
    // Systems are removed while the old manager is still there to take the removals.
    RemoveAll(false);
    ReleaseUpdateManager();
    // Every light and the environment are sent again to the new manager.
    m_Lights.Clear();
    m_EnvironmentHash = Hash128();
    m_WorkerCount = ComputeGIWorkerCount(m_ProcessorCount);
    m_ThreadGroup = CreateHLRTThreadGroup(m_WorkerCount);
    Enlighten::UpdateManagerProperties properties;
    properties.textureAllocator = &m_TextureAllocator;
    properties.m_IrradianceOutputFormat = kKitOutputFormat;
    properties.m_CubemapOutputFormat = kKitOutputFormat;
    properties.m_OutputFormatByteOrder = kKitOutputByteOrder;
    properties.m_SolveType = kKitSolveType;
    properties.cubemapSetting = kKitCubemapSetting;
    properties.m_ThreadGroup = m_ThreadGroup;
    // All 64 bits set, so the mask excludes no core.
    properties.m_WorkerThreadAffinity = ~uint64_t(0);
    m_UpdateManager = CreateHLRTManager(properties);
    if (m_UpdateManager == nullptr)
        return;
    // The host is set before the worker starts. The new manager has received no settings yet, so
    // they are forced through even if the stored values match, and the systems are then
    // synchronised again from the data store.
    m_UpdateManager->SetSystemHost(this);
    m_UpdateManager->StartWorkerThread();
    UpdateWorkerProperties(true);
    ResyncWithDataStore();
}

void EnlightenRuntimeManager::UpdateWorkerProperties(bool forced)
{
    if (m_UpdateManager == nullptr)
        return;
    // Missing settings count as 1 for all three values.
    const GISettings* settings = GetGISettings();
    const float bounceScale = settings != nullptr ? settings->m_BounceScale : 1.0f;
    const float indirectOutputScale = settings != nullptr ? settings->m_IndirectOutputScale : 1.0f;
    const float coherenceThreshold = settings != nullptr ? settings->m_TemporalCoherenceThreshold : 1.0f;
    Enlighten::UpdateManagerWorkerProperties& stored = m_WorkerProperties;
    // Exact float comparison is enough here, because the stored values are plain copies of the
    // settings. Any difference, a resend request or a state other than sent lets the call go on.
    if (!forced && stored.bounceScale == bounceScale && stored.indirectOutputScale == indirectOutputScale &&
        stored.temporalCoherenceThreshold == coherenceThreshold && !stored.resend &&
        stored.state == kWorkerPropertiesSent)
        return;
    stored.fifthValue = kWorkerFifthValue;
    stored.resend = false;
    stored.bounceScale = bounceScale;
    stored.indirectOutputScale = indirectOutputScale;
    stored.temporalCoherenceThreshold = coherenceThreshold;
    stored.state = kWorkerPropertiesSent;
    m_UpdateManager->SetWorkerProperties(&stored);
    m_UpdateManager->SetUpdateCounters(kUpdateEveryTick);
}

const Enlighten::LightFalloffTable& EnlightenRuntimeManager::GetFalloffTable()
{
    // Built on first use and kept until the destructor. The curve takes a squared distance, so a
    // sample at 0.5 is looked up with 0.25. The loop stops one short of kEntryCount and leaves the
    // last entry as the table's constructor made it.
    if (m_FalloffTable == nullptr)
    {
        m_FalloffTable = NewLabeled<Enlighten::LightFalloffTable>(kMemGI);
        for (int i = 0; i < Enlighten::LightFalloffTable::kEntryCount - 1; ++i)
        {
            const float distance = Enlighten::LightFalloffTable::kSampleDistances[i];
            m_FalloffTable->entries[i] = LightAttenuationCurve(distance * distance);
        }
    }
    return *m_FalloffTable;
}

void EnlightenRuntimeManager::Update()
{
    if (!RealtimeLightmapsEnabled() || m_UpdateManager == nullptr)
        return;
    // A changed worker count needs a new thread group, and with it a new update manager. Creation
    // can fail, hence the second null check below.
    if (m_WorkerCount != ComputeGIWorkerCount(m_ProcessorCount))
        RecreateUpdateManager();
    // A saturated worker skips the whole tick. Nothing is lost, since the stored hashes stay as
    // they are and the next tick finds the same differences.
    if (m_UpdateManager == nullptr || m_UpdateManager->IsWorkerSaturated())
        return;
    ProcessAlbedoRecomputes();
    UpdateEnvironment();
    UpdateLights();
    UpdateWorkerProperties(false);
    SendAlbedoUpdates();
    // What the passes solved since the last tick lands in the atlases before the next pass is
    // queued, so a tick shows whole passes.
    PublishSolvedOutputs();
    m_UpdateManager->Update();
    ++m_UpdateCount;
    // Runs after publishing, which is what marks atlas slots dirty; the counter moves only when
    // something was uploaded.
    if (UploadDirtyAtlases(*this))
        ++m_OutputUpdateCount;
    ReleaseUnusedAtlases(*this);
}

void EnlightenRuntimeManager::UpdateEnvironment()
{
    const GISettings* settings = GetGISettings();
    const bool realtime = settings != nullptr && settings->UsesRealtimeEnvironment();
    // A default hash stands for no real-time environment, so switching it off shows up as a hash
    // change and leads to the removal below.
    const Hash128 hash = realtime ? ComputeGIEnvironmentHash() : Hash128();
    if (hash == m_EnvironmentHash)
        return;
    const Geo::GeoGuid environment = kGIEnvironmentGuid;
    if (!(hash == Hash128()))
    {
        // Sized before the capture, which writes through the raw pointer: 8 * 8 * 6 * 4 = 1536
        // elements.
        m_EnvironmentTexels.resize(size_t(kEnvironmentResolution) * kEnvironmentResolution * 6 * 4);
        if (CaptureGIEnvironment(kEnvironmentResolution, m_EnvironmentTexels.data()))
            m_UpdateManager->EnqueueUpdateEnvironment(environment, kEnvironmentResolution, m_EnvironmentTexels.data());
        else
            m_UpdateManager->EnqueueRemoveEnvironment(environment);
    }
    else
        m_UpdateManager->EnqueueRemoveEnvironment(environment);
    m_UpdateManager->SetUpdateCounters(kUpdateEveryTick);
    // Stored after a failed capture too, so the next attempt comes when the hash changes.
    m_EnvironmentHash = hash;
}

void EnlightenRuntimeManager::UpdateLights()
{
    // Refilled every frame without allocating: an unchanged frame should cost its hashes only.
    m_CollectedLights.clear();
    // Lights are known to the update manager by the hash of their state, not by identity. A light
    // whose state hash goes from A to B therefore appears as A in the removed list and B in the
    // added list.
    CollectGILights(m_CollectedLights, kRealtimeLightmappingMask);
    m_WantedLights.ClearKeepingMemory();
    for (Light* light : m_CollectedLights)
        m_WantedLights.Append(GILightKey{ComputeGILightHash(*light), light->GetInstanceID()});
    dynamic_array<GILightKey> added(kMemTempAlloc);
    dynamic_array<GILightKey> removed(kMemTempAlloc);
    if (SortedKeySet<GILightKey>::Difference(m_Lights, m_WantedLights, added, removed) == 0)
        return;
    // Each change is mirrored in m_Lights as it is queued, so the set keeps describing what the
    // update manager was told.
    for (const GILightKey& item : removed)
    {
        m_UpdateManager->EnqueueRemoveLight(ToGeoGuid(item.stateHash));
        m_Lights.Remove(item.stateHash);
    }
    for (const GILightKey& item : added)
    {
        m_Lights.Append(item);
        // The key holds only an instance ID, so the light is looked up again here.
        UpdateGILight(item.stateHash, FindLightInMemory(item.instanceID), m_UpdateManager, GetFalloffTable());
    }
}

void EnlightenRuntimeManager::PublishSolvedOutputs()
{
    // Follows the order in which systems were tracked, not the GUID order of the map.
    for (AtlasedSystem* system : m_PublishOrder)
        system->PublishSolvedOutputs();
}

AtlasedSystem* EnlightenRuntimeManager::FindSystem(const Geo::GeoGuid& guid) const
{
    auto found = m_Systems.find(guid);
    return found != m_Systems.end() ? found->second : nullptr;
}

void EnlightenRuntimeManager::TrackSystem(AtlasedSystem* system)
{
    if (system == nullptr)
        return;
    // A reference to the map's slot, null when the GUID is new. A system replaced under the same
    // GUID leaves the publish order, and its successor joins at the end. The old system is not
    // released here. Map and list must hold the same systems, because the erase relies on the
    // search succeeding.
    AtlasedSystem*& tracked = m_Systems[system->guid];
    if (tracked != nullptr)
        m_PublishOrder.erase(std::find(m_PublishOrder.begin(), m_PublishOrder.end(), tracked));
    tracked = system;
    m_PublishOrder.push_back(system);
}

void EnlightenRuntimeManager::ForgetSystem(const Geo::GeoGuid& guid)
{
    auto found = m_Systems.find(guid);
    if (found == m_Systems.end())
        return;
    // The list entry goes first, since the search reads the pointer through the map iterator that
    // the next line invalidates. The system itself is not released.
    m_PublishOrder.erase(std::find(m_PublishOrder.begin(), m_PublishOrder.end(), found->second));
    m_Systems.erase(found);
}

Hash128 EnlightenRuntimeManager::FindDataHash(const Geo::GeoGuid& guid) const
{
    auto found = m_KitObjectDataHashes.find(guid);
    // An unknown GUID gives the default hash, so callers cannot tell it from a stored default one.
    return found != m_KitObjectDataHashes.end() ? found->second : Hash128();
}

void InitializeRealtimeGI()
{
    // A repeated call keeps the existing manager. After a clean-up, a new call builds a fresh one
    // and attaches the hooks again.
    if (gEnlightenRuntimeManager != nullptr)
        return;
    gEnlightenRuntimeManager = NewLabeled<EnlightenRuntimeManager>(kMemGI);
    SetRealtimeGIInterface(gEnlightenRuntimeManager);
    // Clean-up may run from the callback list itself, so it stays registered once and for all.
    static bool registeredCleanup = false;
    if (!registeredCleanup)
        GetGlobalCallbacks().cleanupEngineFirstPass.Register(&CleanupRealtimeGI);
    registeredCleanup = true;
    GetPlayerLoopHooks().GlobalIlluminationUpdate = &UpdateRealtimeGIFromPlayerLoop;
    InstallSceneHooks(true);
}

void CleanupRealtimeGI()
{
    if (gEnlightenRuntimeManager == nullptr)
        return;
    // The interface and hooks are detached before the manager is deleted, so none of them leads to
    // it during destruction. The player loop hook is cleared only if it is still ours.
    SetRealtimeGIInterface(nullptr);
    if (GetPlayerLoopHooks().GlobalIlluminationUpdate == &UpdateRealtimeGIFromPlayerLoop)
        GetPlayerLoopHooks().GlobalIlluminationUpdate = nullptr;
    InstallSceneHooks(false);
    DeleteLabeled(gEnlightenRuntimeManager, kMemGI);
    gEnlightenRuntimeManager = nullptr;
}

bool IsRealtimeGIAvailable()
{
    return gEnlightenRuntimeManager != nullptr;
}

EnlightenRuntimeManager* GetEnlightenRuntimeManager()
{
    // Null before initialisation and after clean-up, so callers must check it and not keep it
    // across a clean-up.
    return gEnlightenRuntimeManager;
}
