#pragma once

#include <map>
#include <string>

#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/Lighting/GI/Realtime/ProbeSetData.h"
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"
#include "Runtime/Lighting/GI/Realtime/SortedKeySet.h"

// The precomputed GI data loaded from a scene's GI folder, keyed by data hash. A hash is pending
// from its load until the next commit, then committed until it is removed. A system record is
// complete in its core, directionality and emission, or absent. Main thread only: callers make
// the kit drop the objects that use the data before removing it.
class GIDataStore
{
public:
    using HashSet = SortedKeySet<GIDataKey>;

    GIDataStore() = default;
    GIDataStore(const GIDataStore&) = delete;
    GIDataStore& operator=(const GIDataStore&) = delete;

    // A missing file fails silently; an unreadable one is logged with its path.
    bool LoadSystem(const std::string& folder, const Hash128& hash);
    bool LoadProbeSet(const std::string& folder, const Hash128& hash);
    // The parts of a system the kit needs to run it, each stored into the hash's record (made
    // when absent), replacing what it held.
    bool LoadInputWorkspace(const std::string& folder, const Hash128& hash);
    bool LoadVisibilityData(const std::string& folder, const Hash128& hash);
    bool LoadMaterialData(const std::string& folder, const Hash128& hash);

    void RemoveSystem(const Hash128& hash);
    void RemoveProbeSet(const Hash128& hash);

    void Commit();
    void DropUnwantedSystems(HashSet& wanted);
    void DropUnwantedProbeSets(HashSet& wanted);

    RadiosityData* FindSystemData(const Hash128& hash);
    ProbeSetData* FindProbeSetData(const Hash128& hash);

    HashSet& GetCommittedSystems() { return m_CommittedSystems; }
    HashSet& GetPendingSystems() { return m_PendingSystems; }
    HashSet& GetCommittedProbeSets() { return m_CommittedProbeSets; }
    HashSet& GetPendingProbeSets() { return m_PendingProbeSets; }
    size_t GetSystemRecordCount() const { return m_SystemData.size(); }
    size_t GetProbeSetRecordCount() const { return m_ProbeSetData.size(); }

private:
    HashSet m_CommittedSystems;
    HashSet m_PendingSystems;
    std::map<Hash128, RadiosityData> m_SystemData;
    HashSet m_CommittedProbeSets;
    HashSet m_PendingProbeSets;
    std::map<Hash128, ProbeSetData> m_ProbeSetData;
};
