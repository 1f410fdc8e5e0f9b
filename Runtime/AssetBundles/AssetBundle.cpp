/*
 * Reads and writes a bundle's table of contents, answers which objects an asset needs preloaded,
 * and takes a loaded bundle apart again. Transfer fills the container and then rebuilds an index
 * from asset ID to container entry, which GetPreloadData searches. Unload depends on a strict
 * order: loaded objects first, then the bundle object itself, then the file streams, the archive
 * and finally the data folder.
 */
#include "Runtime/AssetBundles/AssetBundle.h"

#include <set>

#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Bundles/ArchiveMountNames.h"
#include "Runtime/AssetLoading/Bundles/AssetBundleFileSystem.h"
#include "Runtime/AssetLoading/Caching/CachingManager.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    SetHideFlags(kHideFlags);
}

AssetBundle::~AssetBundle() = default;

template <class TransferFunction>
void AssetBundle::TransferVersion1(TransferFunction& transfer)
{
    // The first layout offered assets without preload ranges.
    std::multimap<std::string, PPtr<Object>> container;
    PPtr<Object> mainAsset;
    transfer.Transfer(container, "m_Container");
    transfer.Transfer(mainAsset, "m_MainAsset");
    m_Container.clear();
    // The source map is already sorted by path, so each entry belongs at the end and the hint
    // spares a search.
    for (const auto& [path, asset] : container)
        m_Container.emplace_hint(m_Container.end(), path, AssetInfo{0, 0, asset});
    m_MainAsset = AssetInfo{0, 0, mainAsset};
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    Super::Transfer(transfer);
    // Data without this field then reads as 0 and does not keep an earlier value.
    if (transfer.IsReading())
        m_RuntimeCompatibility = 0;
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
    {
        TransferVersion1(transfer);
        RebuildAssetIndex();
        return;
    }
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
    transfer.Transfer(m_AssetBundleName, "m_AssetBundleName");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    transfer.Transfer(m_IsStreamedSceneAssetBundle, "m_IsStreamedSceneAssetBundle", kMetaFlagAlignBytes);
    // The index holds pointers into m_Container, so it must be rebuilt whenever the container is
    // filled anew.
    RebuildAssetIndex();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AssetBundle)

void AssetBundle::RebuildAssetIndex()
{
    m_AssetIndex.clear();
    // In container order, so an asset listed under several paths maps to its lowest path.
    for (const auto& [path, info] : m_Container)
        m_AssetIndex.emplace(info.asset.GetInstanceID(), &info);
}

// Appends to preload without clearing it. False means ID 0, an asset not in the container or a
// corrupt range; an asset with nothing to preload gives true and adds nothing.
bool AssetBundle::GetPreloadData(int instanceID, std::vector<int>& preload) const
{
    auto found = m_AssetIndex.find(instanceID);
    if (instanceID == 0 || found == m_AssetIndex.end())
        return false;
    const AssetInfo& info = *found->second;
    if (info.preloadSize <= 0)
        return true;
    // A range past the table would read objects that do not exist; such data is corrupt.
    if (info.preloadIndex < 0 || int64_t(info.preloadIndex) + info.preloadSize > int64_t(m_PreloadTable.size()))
        return false;
    // With a table of 10 entries, index 7 and size 3 add entries 7, 8 and 9. Index 8 and size 3
    // would reach 11 and were refused above, where the 64-bit sum keeps large values from
    // overflowing.
    for (int32_t i = 0; i < info.preloadSize; ++i)
        preload.push_back(m_PreloadTable[size_t(info.preloadIndex + i)].GetInstanceID());
    return true;
}

bool AssetBundle::HasValidPreloadRanges() const
{
    // The same range rule as in GetPreloadData, applied to the main asset and the whole container
    // at once. The index is not looked at when the size is 0 or less.
    auto inside = [this](const AssetInfo& info) {
        return info.preloadSize <= 0 ||
               (info.preloadIndex >= 0 && int64_t(info.preloadIndex) + info.preloadSize <= int64_t(m_PreloadTable.size()));
    };
    if (!inside(m_MainAsset))
        return false;
    for (const auto& [path, info] : m_Container)
        if (!inside(info))
            return false;
    return true;
}

std::vector<std::string> AssetBundle::GetSceneNames() const
{
    std::vector<std::string> names;
    if (!m_IsStreamedSceneAssetBundle)
        return names;
    // A path such as "Assets/Levels/Intro.scene" gives "Intro", so scenes of the same name in
    // different folders give equal names.
    for (const auto& [path, info] : m_Container)
        names.push_back(RemovePathExtension(GetLastPathComponent(path)));
    return names;
}

namespace
{
std::vector<std::string> SerializedFilePaths(const ArchiveStorageReader& reader)
{
    std::vector<std::string> paths;
    const std::vector<ArchiveNode>& nodes = reader.GetNodes();
    if (nodes.empty())
        return paths;
    // The mount prefix comes from the first node, whatever its kind, and holds for all nodes:
    // "CAB-0f1e2d" gives "archive:/CAB-0f1e2d/CAB-0f1e2d" for itself. Resource files are left out.
    std::string prefix = GetArchiveMountPrefix(nodes.front().path);
    for (const ArchiveNode& node : nodes)
        if (node.flags & kArchiveNodeSerializedFile)
            paths.push_back(prefix + node.path);
    return paths;
}

void DeleteLoadedObjectsOfFile(PersistentManager& persistentManager, const std::string& path)
{
    // IDs are gathered, not pointers, because an object may be gone by the time its turn comes;
    // the lookup under the lock then gives null and it is skipped.
    std::set<int> instanceIDs;
    persistentManager.CollectLoadedObjectsOfFile(path, instanceIDs);
    // Detached before the registry lock is taken: deleting a persistent object would take the
    // persistent manager's lock under it, the reverse of the order a loading thread takes them.
    for (int instanceID : instanceIDs)
        persistentManager.MakeObjectUnpersistent(instanceID, 1);
    LockObjectRegistry();
    for (int instanceID : instanceIDs)
        if (Object* object = Object::IDToPointer(instanceID))
            DeleteObject(object);
    UnlockObjectRegistry();
}
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    // Done before the reader is checked, so the manager lets go of the bundle even if its archive
    // is already closed.
    if (AssetBundleManager* manager = GetAssetBundleManager())
        manager->UnregisterAssetBundle(this);
    if (m_ArchiveReader == nullptr)
    {
        ErrorString("Resource file has already been unloaded.");
        return;
    }
    // This object is deleted half-way; everything used afterwards is copied first.
    ArchiveStorageReader* reader = m_ArchiveReader;
    std::string dataPath = m_DataPath;
    bool dataPathIsCached = m_DataPathIsCached;
    std::vector<std::string> files = SerializedFilePaths(*reader);
    PersistentManager* persistentManager = GetPersistentManagerPtr();

    if (persistentManager != nullptr)
        for (const std::string& path : files)
        {
            // The loaded objects are found through the file, so they must be deleted before the
            // file's objects are forgotten.
            if (unloadAllLoadedObjects)
                DeleteLoadedObjectsOfFile(*persistentManager, path);
            // Objects that stay loaded no longer belong to the file.
            persistentManager->ForgetFileObjects(path);
        }
    // Deletes this object. From here on only the local copies may be used, no member and no
    // virtual call.
    DeleteObjectByInstanceID(GetInstanceID());

    // The streams read from inside the archive, so they are closed while it is still mounted.
    if (persistentManager != nullptr)
        for (const std::string& path : files)
            persistentManager->UnloadStream(path, true);
    // Unmounted before it is closed, so that no path leads to a closed reader.
    GetAssetBundleFileSystem()->UnmountArchive(reader);
    reader->Close();
    reader->Release(kMemFile);
    if (dataPath.empty())
        return;
    // A cached folder stays for later loads and is just marked as no longer in use; a folder made
    // for this load alone is deleted.
    if (dataPathIsCached)
        GetCachingManager().MarkNotInUse(dataPath);
    else
        DeletePathIfExists(dataPath, true);
}
