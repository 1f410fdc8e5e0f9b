/*
 * Keeps registered bundles findable by name and by scene, and turns a list of instance IDs into
 * the ordered list to load. Registration fills a vector sorted by name and a map of scenes;
 * lookups and preload expansion read them under the same mutex. CollectPreloadData holds that
 * mutex for its whole run, lets ExpandPreloadData walk from bundle to bundle, then sorts the
 * result by keys taken from the persistent manager. The tables do not own their bundles, so a
 * bundle has to be unregistered before it is deleted.
 */
#include "Runtime/AssetBundles/AssetBundleManager.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Bundles/ArchiveMountNames.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/PersistentManager.h"

namespace
{
const int kMonoScriptClassID = 115;

AssetBundleManager* gAssetBundleManager = nullptr;

void CreateAssetBundleManager(void*)
{
    // A repeated start-up keeps the existing manager and its registrations.
    if (gAssetBundleManager == nullptr)
        gAssetBundleManager = NewLabeled<AssetBundleManager>(kMemManager);
}

void DestroyAssetBundleManager(void*)
{
    DeleteLabeled(gAssetBundleManager, kMemManager);
    // Lets GetAssetBundleManager return null afterwards and a later start-up create a new manager.
    gAssetBundleManager = nullptr;
}

InitCleanupRegistrar gAssetBundleManagerStartUp(&CreateAssetBundleManager, &DestroyAssetBundleManager, 1, nullptr);

// Sort key of one instance ID, gathered once so that sorting needs no further lookups. An ID the
// persistent manager cannot resolve keeps file index -1.
struct PreloadRecord
{
    int32_t instanceID = 0;
    int32_t fileIndex = -1;
    int64_t localIdentifier = 0;
    int32_t scriptRank = 0;
};

PreloadRecord MakePreloadRecord(int instanceID)
{
    PreloadRecord record;
    record.instanceID = instanceID;
    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
    {
        SerializedObjectIdentifier identifier;
        if (persistentManager->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        {
            record.fileIndex = identifier.serializedFileIndex;
            record.localIdentifier = identifier.localIdentifierInFile;
        }
        if (persistentManager->GetClassIDOfInstanceID(instanceID) == kMonoScriptClassID)
            record.scriptRank = -1;
    }
    return record;
}

// Called with m_Mutex held, so code holding the registry lock must not call into the manager, or
// the two locks could deadlock.
bool IsObjectLoaded(int instanceID)
{
    LockObjectRegistry();
    bool loaded = Object::IDToPointer(instanceID) != nullptr;
    UnlockObjectRegistry();
    return loaded;
}

bool NameLess(const std::pair<std::string, AssetBundle*>& entry, const std::string& name)
{
    return strcmp(entry.first.c_str(), name.c_str()) < 0;
}
}

AssetBundleManager* GetAssetBundleManager()
{
    return gAssetBundleManager;
}

void AssetBundleManager::RegisterAssetBundle(AssetBundle* bundle)
{
    Mutex::AutoLock lock(m_Mutex);
    const std::string& name = bundle->m_AssetBundleName;
    if (!name.empty())
    {
        // Inserting at this position keeps the vector sorted, which the binary searches rely on. A
        // name already present is repointed to the newer bundle, whereas a scene stays with its
        // first.
        auto at = std::lower_bound(m_BundlesByName.begin(), m_BundlesByName.end(), name, NameLess);
        if (at != m_BundlesByName.end() && at->first == name)
            at->second = bundle;
        else
            m_BundlesByName.insert(at, {name, bundle});
    }
    for (const std::string& scene : bundle->GetSceneNames())
        if (!m_BundlesByScene.emplace(scene, bundle).second)
            WarningString(FormatString("Level '%s' is already registered with another AssetBundle", scene.c_str()));
}

void AssetBundleManager::UnregisterAssetBundle(AssetBundle* bundle)
{
    Mutex::AutoLock lock(m_Mutex);
    const std::string& name = bundle->m_AssetBundleName;
    if (!name.empty())
    {
        auto at = std::lower_bound(m_BundlesByName.begin(), m_BundlesByName.end(), name, NameLess);
        if (at != m_BundlesByName.end() && at->first == name)
            m_BundlesByName.erase(at);
    }
    // The scene names are derived from the bundle again, so its container must not have changed
    // since registration. A bundle that lost a scene clash leaves the winner's entry alone.
    for (const std::string& scene : bundle->GetSceneNames())
    {
        auto found = m_BundlesByScene.find(scene);
        if (found != m_BundlesByScene.end() && found->second == bundle)
            m_BundlesByScene.erase(found);
    }
}

// The caller must hold m_Mutex. The search yields the first name not less than the wanted one, so
// equality still has to be checked.
AssetBundle* AssetBundleManager::FindBundleByNameLocked(const std::string& name)
{
    auto at = std::lower_bound(m_BundlesByName.begin(), m_BundlesByName.end(), name, NameLess);
    return at != m_BundlesByName.end() && at->first == name ? at->second : nullptr;
}

AssetBundle* AssetBundleManager::FindBundleByName(const std::string& name)
{
    Mutex::AutoLock lock(m_Mutex);
    return FindBundleByNameLocked(name);
}

std::string AssetBundleManager::GetSceneBundlePath(const std::string& sceneName)
{
    Mutex::AutoLock lock(m_Mutex);
    auto found = m_BundlesByScene.find(sceneName);
    if (found == m_BundlesByScene.end())
        return std::string();
    ArchiveStorageReader* reader = found->second->m_ArchiveReader;
    // The order matters: front() below needs a ready directory with at least one node.
    if (reader == nullptr || !reader->IsDirectoryReady() || reader->GetNodes().empty())
        return std::string();
    return AppendPathComponent(GetArchiveMountPrefix(reader->GetNodes().front().path), "BuildPlayer-" + sceneName);
}

void AssetBundleManager::ExpandPreloadData(AssetBundle* bundle, const std::vector<std::string>& names,
                                           const std::vector<int>& ids, std::vector<int>& visited)
{
    // Depth first with an explicit stack: dependency chains come from downloaded data and may
    // be longer than the thread's stack would allow recursion for.
    struct Level
    {
        AssetBundle* bundle;
        const std::vector<std::string>* names;
        std::vector<int> ids;
        size_t next = 0;
    };
    // Drops duplicates and also ends cycles between bundles.
    std::set<int> seen;
    std::vector<Level> levels;
    levels.push_back({bundle, &names, ids});
    while (!levels.empty())
    {
        Level& level = levels.back();
        if (level.next >= level.ids.size())
        {
            levels.pop_back();
            continue;
        }
        // Advancing before a push lets this level resume at its next ID once the deeper one is
        // finished.
        int id = level.ids[level.next++];
        if (!seen.insert(id).second)
            continue;
        visited.push_back(id);
        if (IsObjectLoaded(id))
            continue;
        // A failed GetPreloadData leaves this empty for the next candidate. An ID that no
        // candidate offers stays in the list as a leaf.
        std::vector<int> scratch;
        AssetBundle* holder = nullptr;
        if (level.bundle != nullptr && level.bundle->GetPreloadData(id, scratch))
            holder = level.bundle;
        for (size_t i = 0; holder == nullptr && i < level.names->size(); ++i)
        {
            AssetBundle* named = FindBundleByNameLocked((*level.names)[i]);
            if (named != nullptr && named->GetPreloadData(id, scratch))
                holder = named;
        }
        // The push may reallocate the vector and invalidate level, so this must stay its last use.
        if (holder != nullptr)
            levels.push_back({holder, &holder->m_Dependencies, std::move(scratch)});
    }
}

void AssetBundleManager::CollectPreloadData(AssetBundle* bundle, const std::vector<std::string>& dependencyNames,
                                            std::vector<int>& instanceIDs)
{
    Mutex::AutoLock lock(m_Mutex);
    if (instanceIDs.empty())
        return;
    std::vector<int> ids;
    // Without dependency names nothing is expanded, even if the bundle offers an ID, and
    // duplicates survive.
    if (dependencyNames.empty())
        ids = instanceIDs;
    else
        ExpandPreloadData(bundle, dependencyNames, instanceIDs, ids);

    std::vector<PreloadRecord> records;
    records.reserve(ids.size());
    for (int id : ids)
        records.push_back(MakePreloadRecord(id));
    // By (scriptRank, fileIndex, localIdentifier), (-1, 4, 9) precedes (0, 2, 5), which precedes
    // (0, 2, 8). Records equal in all three have no fixed order.
    std::sort(records.begin(), records.end(), [](const PreloadRecord& a, const PreloadRecord& b) {
        if (a.scriptRank != b.scriptRank)
            return a.scriptRank < b.scriptRank;
        if (a.fileIndex != b.fileIndex)
            return a.fileIndex < b.fileIndex;
        return a.localIdentifier < b.localIdentifier;
    });
    instanceIDs.clear();
    for (const PreloadRecord& record : records)
        instanceIDs.push_back(record.instanceID);
}
