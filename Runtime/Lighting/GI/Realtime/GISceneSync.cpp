/*
 * Brings the kit's live systems and probe sets in line with what the lightmap settings and light
 * probes list. SyncSystems collects the wanted hashes, loads data the store lacks, resizes the
 * probe outputs if needed and then reconciles: live but unwanted objects are removed, wanted but
 * not live ones are added. Both are commands queued on the update manager, so data and output
 * memory may be freed only after FlushAndWait. m_LiveSystems and m_LiveProbeSets record what the
 * kit was given, and each reconcile compares against them.
 */
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/HexText.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/GISettings.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/AtlasedSystem.h"
#include "Runtime/Lighting/GI/Realtime/GIAtlases.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Platform/Enlighten/SystemLayout.h"
#include "Runtime/Lighting/GI/Realtime/ProbeSetData.h"
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"

namespace
{
constexpr int32_t kUpdateAllCounters = -1;
constexpr int32_t kSystemOutputCount = 1;

std::string HexOfHash(const Hash128& hash)
{
    return Hash128ToHexString(hash.bytes);
}

// A record the failed loads left empty does not count as held: the files are tried again.
bool HoldsSystemData(GIDataStore& store, const Hash128& hash)
{
    const RadiosityData* data = store.FindSystemData(hash);
    // One of the four parts is enough to count as held.
    return data != nullptr && (data->inputWorkspace != nullptr || data->visibilityData != nullptr ||
                               data->system != nullptr || data->materialData != nullptr);
}

LightProbes* CurrentLightProbes()
{
    LightmapSettings* settings = FindLightmapSettings();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

void CollectWantedProbeSets(LightProbes* probes, GIDataStore::HashSet& wanted)
{
    if (probes == nullptr)
        return;
    for (const ProbeSetIndex& probeSet : probes->GetData().m_ProbeSets)
        if (wanted.Find(probeSet.m_Hash) == nullptr)
            wanted.Append({probeSet.m_Hash});
    // Done while collecting, because CopyProbeSetTable asks the same object for the probe set
    // offsets later in the synchronisation.
    probes->RebuildProbeSetLookup();
}

void CollectWantedSystems(GIDataStore::HashSet& wanted)
{
    LightmapSettings* settings = FindLightmapSettings();
    if (settings == nullptr)
        return;
    for (const EnlightenSystemInformation& system : settings->GetEnlightenSceneMapping().m_Systems)
    {
        // A system listed twice is wanted once.
        if (wanted.Find(system.radiositySystemHash) == nullptr)
            wanted.Append({system.radiositySystemHash});
    }
}
}  // namespace

void EnlightenRuntimeManager::SyncSystems(const char* dataFolderPath)
{
    // Lets the kit finish its queued work before the data and the probe outputs change under it.
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushAndWait();
    LightProbes* probes = CurrentLightProbes();
    GIDataStore::HashSet wanted(kMemTempAlloc);
    CollectWantedSystems(wanted);
    GIDataStore::HashSet wantedProbeSets(kMemTempAlloc);
    CollectWantedProbeSets(probes, wantedProbeSets);
    const std::string folder = dataFolderPath != nullptr ? dataFolderPath : "";
    LoadSystemData(folder, wanted);
    LoadProbeSetData(folder, wantedProbeSets);
    const size_t probeCount = probes != nullptr ? size_t(probes->GetProbeCount()) : 0;
    // An equal probe count is not enough to keep the array: other probe sets may place their
    // probes at other offsets. Resizing takes every live probe set from the kit, and
    // ReconcileProbeSets below adds the wanted ones again.
    if (probeCount != m_ProbeOutputs.size() ||
        !GIDataStore::HashSet::SameContent(wantedProbeSets, m_DataStore.GetCommittedProbeSets()))
        ResizeProbeOutputs(probeCount);
    // Has to precede ReconcileProbeSets, since AddProbeSet takes each set's first output record
    // from this table.
    CopyProbeSetTable(probes);
    // Without a manager both reconcile methods return at once, so it must exist by here.
    if (m_UpdateManager == nullptr)
        RecreateUpdateManager();
    ReconcileSystems(wanted, true);
    ReconcileProbeSets(wantedProbeSets, true);
    m_DataStore.Commit();
    m_DataStore.DropUnwantedSystems(wanted);
    m_DataStore.DropUnwantedProbeSets(wantedProbeSets);
    ResyncWithDataStore();
    // Handed over on each synchronisation, after the resize, because resizing may move the array
    // and leave an earlier pointer dangling.
    if (probes != nullptr)
        probes->SetRealtimeProbeOutput(m_ProbeOutputs.data(), int(m_ProbeOutputs.size()));
    // The environment is sent again with the next update.
    const GISettings* settings = GetGISettings();
    if (settings != nullptr && settings->m_EnableRealtimeLightmaps)
    {
        UpdateAllMaterials();
        std::memset(m_EnvironmentHash.bytes, 0xFF, sizeof(m_EnvironmentHash.bytes));
    }
    AssignOutputTextures(*this);
}

// Fills the data store for wanted systems it holds nothing of. A failed load is only logged;
// AddSystem later refuses a system whose data is missing. An empty folder loads nothing.
void EnlightenRuntimeManager::LoadSystemData(const std::string& folder, GIDataStore::HashSet& wanted)
{
    // Data already held is never read again, so an unload or a recreation opens no file.
    if (folder.empty())
        return;
    for (const GIDataKey& key : wanted)
    {
        if (HoldsSystemData(m_DataStore, key.hash))
            continue;
        // The &= does not short-circuit, so all four parts are tried even after one fails, and a
        // hash logs at most one error here.
        bool loaded = m_DataStore.LoadInputWorkspace(folder, key.hash);
        loaded &= m_DataStore.LoadVisibilityData(folder, key.hash);
        loaded &= m_DataStore.LoadSystem(folder, key.hash);
        loaded &= m_DataStore.LoadMaterialData(folder, key.hash);
        if (!loaded)
            ErrorString(FormatString("Failed loading Enlighten system data for hash: 0x%s", HexOfHash(key.hash).c_str()));
    }
}

void EnlightenRuntimeManager::ReconcileSystems(GIDataStore::HashSet& wanted, bool unload)
{
    if (m_UpdateManager == nullptr)
        return;
    dynamic_array<GIDataKey> added(kMemTempAlloc);
    dynamic_array<GILiveObject> removed(kMemTempAlloc);
    // With live systems A and B and wanted B and C, A is removed, C is added and B is left alone.
    // When nothing differs, no command is queued and the update counters stay as they are.
    if (SortedKeySet<GILiveObject>::Difference(m_LiveSystems, wanted, added, removed) == 0)
        return;
    RemoveSystems(removed);
    AddSystems(added);
    // Even an add that failed makes every object update again.
    m_UpdateManager->SetUpdateCounters(kUpdateAllCounters);
    // Without unloading, the data stays in the store, so the same systems can be added again
    // without reading files.
    if (!unload)
        return;
    for (const GILiveObject& item : removed)
    {
        // The kit may still read the data until its removal ran.
        m_UpdateManager->FlushAndWait();
        m_DataStore.RemoveSystem(item.hash);
    }
}

void EnlightenRuntimeManager::RemoveSystems(const dynamic_array<GILiveObject>& removed)
{
    for (const GILiveObject& item : removed)
    {
        m_UpdateManager->EnqueueRemoveSystem(item.guid);
        m_KitObjectDataHashes.erase(item.guid);
        ForgetSystem(item.guid);
        m_LiveSystems.Remove(item.hash);
    }
}

void EnlightenRuntimeManager::AddSystems(const dynamic_array<GIDataKey>& added)
{
    for (const GIDataKey& key : added)
        AddSystem(key.hash);
}

// Allocates a kit system over the stored data, queues its addition and records it. The kit object
// works on the store's data, which is why ReconcileSystems waits for the kit before dropping it.
// False leaves the live list unchanged.
bool EnlightenRuntimeManager::AddSystem(const Hash128& dataHash)
{
    RadiosityData* data = m_DataStore.FindSystemData(dataHash);
    if (data == nullptr || data->system == nullptr)
    {
        WarningString(FormatString("Error adding Enlighten system data: %s. RadiosityData is missing.",
                                   HexOfHash(dataHash).c_str()));
        return false;
    }
    Enlighten::CpuSystem* system =
        m_UpdateManager->AllocateSystem(data->system, data->inputWorkspace, data->visibilityData, kSystemOutputCount + 1);
    if (system == nullptr)
    {
        ErrorString(FormatString("Error adding Enlighten system %s: Failed to allocate system.", HexOfHash(dataHash).c_str()));
        return false;
    }
    // Copied before the addition is queued, because the failure path removes the system by GUID.
    const Geo::GeoGuid guid = system->guid;
    if (!m_UpdateManager->EnqueueAddSystem(system))
    {
        m_UpdateManager->EnqueueRemoveSystem(guid);
        ErrorString(FormatString("Error adding Enlighten system %s: Failed to add system to manager.",
                                 HexOfHash(dataHash).c_str()));
        return false;
    }
    m_UpdateManager->EnqueueSetParameter(guid, &Enlighten::BaseSystem::SetEnvironment, kGIEnvironmentGuid);
    // Recorded only once the addition was queued. A failed system stays out of the list, so it
    // comes up as added again at the next reconcile that wants it.
    m_LiveSystems.Append({dataHash, guid});
    if (FindSystem(guid) == nullptr)
        TrackSystem(static_cast<AtlasedSystem*>(system));
    m_KitObjectDataHashes[guid] = dataHash;
    // Queues the new system for ProcessAlbedoRecomputes, whether or not SyncSystems goes on to
    // queue all materials.
    m_SystemsToRecompute.insert(guid);
    return true;
}

// Reconciles against the store's committed sets instead of freshly collected ones, so it needs
// neither settings nor a folder. SyncSystems must commit before calling it.
void EnlightenRuntimeManager::ResyncWithDataStore()
{
    if (m_UpdateManager == nullptr)
        RecreateUpdateManager();
    ReconcileSystems(m_DataStore.GetCommittedSystems(), true);
    ReconcileProbeSets(m_DataStore.GetCommittedProbeSets(), true);
}

// Reconciles against empty sets, which makes every live object count as removed. With unload false
// the objects leave the kit but their data stays in the store.
void EnlightenRuntimeManager::RemoveAll(bool unload)
{
    GIDataStore::HashSet nothing(kMemTempAlloc);
    ReconcileSystems(nothing, unload);
    GIDataStore::HashSet noProbeSets(kMemTempAlloc);
    ReconcileProbeSets(noProbeSets, unload);
}

void EnlightenRuntimeManager::ResizeProbeOutputs(size_t probeCount)
{
    if (m_UpdateManager != nullptr)
    {
        m_UpdateManager->FlushAndWait();
        // The kit must never write into the memory freed below.
        dynamic_array<GILiveObject> live(kMemTempAlloc);
        // RemoveProbeSets erases from m_LiveProbeSets while it walks its argument, so it gets a
        // copy of the list.
        for (const GILiveObject& item : m_LiveProbeSets)
            live.push_back(item);
        RemoveProbeSets(live);
        // The removals are only queued until this wait. The kit's probe sets hold pointers into
        // m_ProbeOutputs, which the resize below may move.
        m_UpdateManager->FlushAndWait();
    }
    m_ProbeOutputs.resize(probeCount);
    if (probeCount > 0)
        std::memset(m_ProbeOutputs.data(), 0, probeCount * sizeof(RealtimeProbeRecord));
}

void EnlightenRuntimeManager::CopyProbeSetTable(const LightProbes* probes)
{
    m_ProbeSetTable.clear();
    if (probes == nullptr)
        return;
    // emplace keeps the first entry, so a probe set listed twice does not change its offset.
    for (const ProbeSetIndex& probeSet : probes->GetData().m_ProbeSets)
        m_ProbeSetTable.emplace(probeSet.m_Hash, probes->FindProbeSetOffset(probeSet.m_Hash));
}

void EnlightenRuntimeManager::LoadProbeSetData(const std::string& folder, GIDataStore::HashSet& wanted)
{
    if (folder.empty())
        return;
    for (const GIDataKey& key : wanted)
        if (m_DataStore.FindProbeSetData(key.hash) == nullptr)
            m_DataStore.LoadProbeSet(folder, key.hash);
}

// Works as ReconcileSystems does, but for probe sets. CopyProbeSetTable must have run for the
// current light probes, or additions use old offsets or find none.
void EnlightenRuntimeManager::ReconcileProbeSets(GIDataStore::HashSet& wanted, bool unload)
{
    if (m_UpdateManager == nullptr)
        return;
    dynamic_array<GIDataKey> added(kMemTempAlloc);
    dynamic_array<GILiveObject> removed(kMemTempAlloc);
    if (SortedKeySet<GILiveObject>::Difference(m_LiveProbeSets, wanted, added, removed) == 0)
        return;
    RemoveProbeSets(removed);
    for (const GIDataKey& key : added)
        AddProbeSet(key.hash);
    m_UpdateManager->SetUpdateCounters(kUpdateAllCounters);
    if (!unload)
        return;
    for (const GILiveObject& item : removed)
    {
        m_UpdateManager->FlushAndWait();
        m_DataStore.RemoveProbeSet(item.hash);
    }
}

void EnlightenRuntimeManager::RemoveProbeSets(const dynamic_array<GILiveObject>& removed)
{
    for (const GILiveObject& item : removed)
    {
        m_UpdateManager->EnqueueRemoveProbeSet(item.guid);
        m_KitObjectDataHashes.erase(item.guid);
        m_LiveProbeSets.Remove(item.hash);
    }
}

// Gives the kit a probe set that writes straight into its own range of m_ProbeOutputs. False
// leaves the live list unchanged, so the set is tried again at a later reconcile.
bool EnlightenRuntimeManager::AddProbeSet(const Hash128& dataHash)
{
    ProbeSetData* data = m_DataStore.FindProbeSetData(dataHash);
    if (data == nullptr || data->probeSet == nullptr)
    {
        WarningString(FormatString("Error adding Enlighten probeset %s: Data not available.", HexOfHash(dataHash).c_str()));
        return false;
    }
    // A probe set the light probes do not list yet is tried again at the next synchronisation.
    auto first = m_ProbeSetTable.find(dataHash);
    // A negative offset must be refused before the casts below, which would turn it into a huge
    // index.
    if (first == m_ProbeSetTable.end() || first->second < 0)
        return false;
    const uint32_t probeCount = Enlighten::GetProbeCount(data->probeSet);
    // The whole range has to fit: with 100 outputs and an offset of 90, a set of 10 probes ends
    // exactly at 100 and passes, while one of 11 is refused.
    if (size_t(first->second) + probeCount > m_ProbeOutputs.size())
        return false;
    // The kit keeps this address, so m_ProbeOutputs must not be resized while the set is live;
    // ResizeProbeOutputs removes the live sets first.
    Enlighten::BaseProbeSet* probeSet = m_UpdateManager->AllocateProbeSet(
        data->probeSet, m_ProbeOutputs[size_t(first->second)].coefficients);
    if (probeSet == nullptr)
    {
        ErrorString(FormatString("Error adding Enlighten probe set: Failed to allocate probe set %s.",
                                 HexOfHash(dataHash).c_str()));
        return false;
    }
    const Geo::GeoGuid guid = probeSet->guid;
    if (!m_UpdateManager->EnqueueAddProbeSet(probeSet))
    {
        // The manager did not take the probe set, so it is still owned here and has to be
        // released.
        probeSet->Release();
        ErrorString(FormatString("Error adding Enlighten probe set: Failed to add probe set %s to update manager.",
                                 HexOfHash(dataHash).c_str()));
        return false;
    }
    m_UpdateManager->EnqueueSetParameter(guid, &Enlighten::BaseProbeSet::SetEnvironment, kGIEnvironmentGuid);
    m_LiveProbeSets.Append({dataHash, guid});
    m_KitObjectDataHashes[guid] = dataHash;
    return true;
}
