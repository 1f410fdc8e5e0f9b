#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Platform/Enlighten/WorkerProperties.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/CoreServices/Modules/IEnlighten.h"
#include "Runtime/Lighting/GI/Realtime/GIDataStore.h"
#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTextureAllocator.h"
#include "Runtime/Lighting/GI/Realtime/SortedKeySet.h"

class AtlasedSystem;
class Light;

class HLRTManager;
class HLRTThreadGroup;
struct AtlasTextures;

// The real-time GI module: the one owner of the kit's update manager, which it drives once per
// player-loop step. Main thread only; it orders its work against the kit's worker by flushing.
class EnlightenRuntimeManager : public IEnlighten
{
public:
    EnlightenRuntimeManager();
    ~EnlightenRuntimeManager() override;
    EnlightenRuntimeManager(const EnlightenRuntimeManager&) = delete;
    EnlightenRuntimeManager& operator=(const EnlightenRuntimeManager&) = delete;

    // The per-frame step: nothing while real-time lightmaps are off or before the update manager
    // exists, nothing more while the kit's worker is behind.
    void Update();
    // Replaces the update manager with one of the worker count the settings ask for now.
    void RecreateUpdateManager();

    // Surface colours: a renderer's system is rendered again (materials) or only sends its
    // emission again (an animated emission colour); every live system is rendered again after a
    // synchronisation. The work runs in the next update that runs its steps.
    bool UpdateRendererEmission(Object* renderer, const ColorRGBA* colour) override;
    bool UpdateRendererMaterials(int rendererInstanceID) override;
    void UpdateAllMaterials() override;
    using GuidSet = std::set<Geo::GeoGuid, bool (*)(const Geo::GeoGuid&, const Geo::GeoGuid&)>;
    const GuidSet& GetSystemsToRecompute() const { return m_SystemsToRecompute; }
    const GuidSet& GetSystemsToSend() const { return m_SystemsToSend; }

    // Brings the kit's systems in line with the loaded scenes' mapping: data newly wanted is read
    // from the GI folder, systems are added and removed, data no longer wanted is dropped, and
    // the atlas textures are handed to the lightmap settings again.
    void SyncSystems(const char* dataFolderPath);
    // Removes every live system and probe set from the kit; with unload their data is freed too.
    void RemoveAll(bool unload);
    // Makes room for n probe outputs, all zero. Live probe sets point into the old memory, so
    // they leave the kit and are added again by the following reconciliation.
    void ResizeProbeOutputs(size_t probeCount);
    const dynamic_array<RealtimeProbeRecord>& GetProbeOutputs() const { return m_ProbeOutputs; }
    SortedKeySet<GILiveObject>& GetLiveProbeSets() { return m_LiveProbeSets; }
    SortedKeySet<GILightKey>& GetLights() { return m_Lights; }
    const Hash128& GetEnvironmentHash() const { return m_EnvironmentHash; }

    // Sends the solver settings of the current GI settings when they changed (or always, when
    // forced), and makes every system update on the following ticks.
    void UpdateWorkerProperties(bool forced);
    // The light falloff handed to the kit with every light, made on first use.
    const Enlighten::LightFalloffTable& GetFalloffTable();
    const Enlighten::UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }

    // The data hash a live system or probe set is stored under, or {0, 0}.
    Hash128 FindDataHash(const Geo::GeoGuid& guid) const;

    HLRTManager* GetUpdateManager() const { return m_UpdateManager; }
    int32_t GetWorkerCount() const { return m_WorkerCount; }
    int64_t GetUpdateCount() const { return m_UpdateCount; }
    GIDataStore& GetDataStore() { return m_DataStore; }
    int32_t GetOutputUpdateCount() const { return m_OutputUpdateCount; }
    int32_t GetAlbedoUpdateCount() const { return m_AlbedoUpdateCount; }

    // The atlas records by atlas hash, and the systems whose outputs point into them.
    std::map<Hash128, AtlasTextures*>& GetAtlases() { return m_Atlases; }
    SortedKeySet<GILiveObject>& GetLiveSystems() { return m_LiveSystems; }
    AtlasedSystem* FindSystem(const Geo::GeoGuid& guid) const;
    // The manager reaches a system only between its addition to the kit and its removal.
    void TrackSystem(AtlasedSystem* system);
    void ForgetSystem(const Geo::GeoGuid& guid);

private:
    void ReleaseUpdateManager();
    void ProcessAlbedoRecomputes();
    void SendAlbedoUpdates();
    void PublishSolvedOutputs();
    // Sends the lights that changed since the last frame under their new state hashes, and
    // removes those that changed or went away.
    void UpdateLights();
    // Sends the environment again when its hash changed, or removes it when it is not real-time.
    void UpdateEnvironment();
    void LoadSystemData(const std::string& folder, GIDataStore::HashSet& wanted);
    void ReconcileSystems(GIDataStore::HashSet& wanted, bool unload);
    void RemoveSystems(const dynamic_array<GILiveObject>& removed);
    void AddSystems(const dynamic_array<GIDataKey>& added);
    bool AddSystem(const Hash128& dataHash);
    void ResyncWithDataStore();
    void CopyProbeSetTable(const LightProbes* probes);
    void LoadProbeSetData(const std::string& folder, GIDataStore::HashSet& wanted);
    void ReconcileProbeSets(GIDataStore::HashSet& wanted, bool unload);
    void RemoveProbeSets(const dynamic_array<GILiveObject>& removed);
    bool AddProbeSet(const Hash128& dataHash);
    void Shutdown();

    GuidSet m_SystemsToRecompute;
    GuidSet m_SystemsToSend;
    int32_t m_AlbedoUpdateCount = 0;
    int32_t m_OutputUpdateCount = 0;
    GIDataStore m_DataStore;
    int32_t m_WorkerCount = 1;
    HLRTManager* m_UpdateManager = nullptr;
    HLRTThreadGroup* m_ThreadGroup = nullptr;
    Enlighten::UpdateManagerWorkerProperties m_WorkerProperties;
    OrvexGPUTextureAllocator m_TextureAllocator;
    std::map<Geo::GeoGuid, Hash128, bool (*)(const Geo::GeoGuid&, const Geo::GeoGuid&)> m_KitObjectDataHashes;
    std::map<Geo::GeoGuid, AtlasedSystem*, bool (*)(const Geo::GeoGuid&, const Geo::GeoGuid&)> m_Systems;
    // The same systems in a flat list, walked every tick.
    dynamic_array<AtlasedSystem*> m_PublishOrder{kMemGI};
    std::map<Hash128, AtlasTextures*> m_Atlases;
    dynamic_array<RealtimeProbeRecord> m_ProbeOutputs{kMemGI};
    // Each probe set's first probe, as the light probes listed it at the last synchronisation.
    std::map<Hash128, int32_t> m_ProbeSetTable;
    SortedKeySet<GILightKey> m_Lights;
    dynamic_array<Light*> m_CollectedLights{kMemGI};
    SortedKeySet<GILightKey> m_WantedLights;
    SortedKeySet<GILiveObject> m_LiveSystems;
    SortedKeySet<GILiveObject> m_LiveProbeSets;
    Hash128 m_EnvironmentHash;
    dynamic_array<float> m_EnvironmentTexels{kMemGI};
    int64_t m_UpdateCount = 0;
    int32_t m_ProcessorCount;
    Enlighten::LightFalloffTable* m_FalloffTable = nullptr;
};

// Module life: made at engine start-up, registered as the real-time GI interface and run from the
// player loop's GI hook; gone at engine clean-up.
void InitializeRealtimeGI();
void CleanupRealtimeGI();
bool IsRealtimeGIAvailable();
EnlightenRuntimeManager* GetEnlightenRuntimeManager();
