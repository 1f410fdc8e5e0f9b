/*
 * Runs as one chain on the main thread: the entry point passes the operation's reader and data
 * path by reference through Integrate, RegisterFiles and CreateBundle. Ownership moves only in
 * CreateBundle, which clears both in the operation. A failure before that point undoes the mount
 * and leaves them with the operation, while a later one is cleaned up by unloading the bundle.
 * Each step reports failure through the operation's result code, and the entry point logs it once
 * at the end.
 */
#include "Runtime/AssetBundleLoading/AssetBundleIntegration.h"

#include <cstring>
#include <vector>

#include "Runtime/AssetBundleLoading/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/AssetBundleLoading/AssetBundleLoadResult.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Bundles/ArchiveMountNames.h"
#include "Runtime/AssetLoading/Bundles/AssetBundleFileSystem.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"

namespace
{
const uint32_t kBundleFileReadOptions = 0x100;
const int kAfterLoadCreatedByLoading = 4;

// Keeps the order of the directory, because the first path returned is where CreateBundle looks
// for the stored bundle. With nodes A (flag set), B (not set) and C (set), the result is prefix+A,
// prefix+C.
std::vector<std::string> SerializedFilePaths(const ArchiveStorageReader& reader, const std::string& prefix)
{
    std::vector<std::string> paths;
    for (const ArchiveNode& node : reader.GetNodes())
        if (node.flags & kArchiveNodeSerializedFile)
            paths.push_back(prefix + node.path);
    return paths;
}

// The stored hash of every type of the file against this build's; files that carry their type
// trees are read field by field and pass whatever their hashes.
bool TypesMatchThisBuild(PersistentManager& persistentManager, const std::string& path, const std::string& source,
                         std::string& message)
{
    // A path the manager has no file for passes too, as there is nothing to compare.
    SerializedFile* file = persistentManager.GetSerializedFileByPath(path);
    if (file == nullptr || file->HasTypeTrees())
        return true;
    BuildSettings* buildSettings = FindBuildSettings();
    std::vector<uint32_t> checked;
    for (const SerializedObjectInfo& object : file->GetObjects())
    {
        // Objects whose type has no record are skipped, not rejected.
        const SerializedTypeRecord* type = file->FindTypeRecord(int32_t(object.typeID));
        if (type == nullptr)
            continue;
        // Either sign is enough: type ID -1 counts as a script whatever its index, and so does
        // type ID 5 with script index 0. Type ID 5 with index -1 is checked as a run-time class.
        bool script = int32_t(object.typeID) < 0 || object.scriptTypeIndex >= 0;
        Hash128 expected;
        if (buildSettings != nullptr)
        {
            if (script)
            {
                Hash128 key;
                // Scripts are looked up by the raw bytes of their stored script ID, run-time
                // classes by their class ID.
                memcpy(key.bytes, type->scriptID, sizeof(key.bytes));
                expected = buildSettings->GetScriptHash(key);
            }
            else
            {
                expected = buildSettings->GetRuntimeClassHash(object.classID);
            }
        }
        if (memcmp(expected.bytes, type->typeHash, sizeof(expected.bytes)) == 0)
            continue;
        // The first mismatch ends the check, so the message speaks of a single cause even when
        // several types differ.
        message = FormatString(script ? "The AssetBundle '%s' could not be loaded because it references scripts that are "
                                        "not compatible with the currently loaded ones. Rebuild the AssetBundle to fix "
                                        "this error."
                                      : "The AssetBundle '%s' could not be loaded because it contains run-time classes of "
                                        "incompatible version. Rebuild the AssetBundle to fix this error.",
                               source.c_str());
        return false;
    }
    return true;
}

// Takes RegisterFiles back in reverse order: the streams go first, since they read from the
// mounted archive, and the mount last. It gets the full list even when loading stopped partway, so
// UnloadStream is also called for paths that were not loaded. The reader is neither closed nor
// released here; it still belongs to the operation.
void UndoRegistration(PersistentManager& persistentManager, const std::vector<std::string>& paths, ArchiveStorageReader* reader)
{
    for (const std::string& path : paths)
        persistentManager.UnloadStream(path, true);
    GetAssetBundleFileSystem()->UnmountArchive(reader);
}

// Tries local identifier 1, then 2, in the first serialized file. The stored class is tested
// before the object is dereferenced, so an object of another class is passed over. Null means
// neither slot holds an AssetBundle, and the caller then makes an empty one.
AssetBundle* FindStoredBundle(PersistentManager& persistentManager, const std::string& firstFile)
{
    for (int64_t localIdentifier : {int64_t(1), int64_t(2)})
    {
        if (persistentManager.GetClassIDAtPath(firstFile, localIdentifier) != AssetBundle::kClassID)
            continue;
        int instanceID = persistentManager.PathAndLocalIDToInstanceID(firstFile, localIdentifier);
        return dynamic_cast<AssetBundle*>(PPtrDereference(instanceID));
    }
    return nullptr;
}

AssetBundle* NewRunTimeBundle()
{
    AssetBundle* bundle = NewLabeled<AssetBundle>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    Object::AssignNewInstanceID(bundle);
    bundle->Reset();
    bundle->AfterLoad(kAfterLoadCreatedByLoading);
    // Set after Reset and AfterLoad so that neither can overwrite it. With compatibility checks
    // on, CreateBundle refuses a bundle whose value is 0, so an archive without a stored bundle
    // gets through only with the checks off.
    bundle->m_RuntimeCompatibility = 0;
    return bundle;
}

// Held from the test for loaded files through the type checks.
class PersistentManagerLock
{
public:
    explicit PersistentManagerLock(PersistentManager& manager) : m_Manager(manager) { m_Manager.Lock(); }
    ~PersistentManagerLock() { m_Manager.Unlock(); }
    // A copy would unlock the manager a second time.
    PersistentManagerLock(const PersistentManagerLock&) = delete;
    PersistentManagerLock& operator=(const PersistentManagerLock&) = delete;

private:
    PersistentManager& m_Manager;
};

// Every path is tested before anything is mounted, so the first two failures have nothing to undo.
// Once the archive is mounted, each failure must call UndoRegistration before returning. The lock
// is still held during that undo, because it is released only when the function returns.
bool RegisterFiles(AssetBundleLoadFromAsyncOperation& operation, PersistentManager& persistentManager,
                   ArchiveStorageReader* reader, const std::vector<std::string>& paths, bool compatibilityChecks)
{
    PersistentManagerLock lock(persistentManager);
    for (const std::string& path : paths)
    {
        if (persistentManager.IsStreamLoaded(path))
        {
            // One file already loaded refuses the whole archive, even if its other files are new.
            operation.SetResult(kAssetBundleLoadAlreadyLoaded);
            return false;
        }
    }
    if (!GetAssetBundleFileSystem()->MountArchive(reader))
    {
        operation.SetResult(kAssetBundleLoadReadFailed);
        return false;
    }
    for (const std::string& path : paths)
    {
        if (!persistentManager.LoadExternalStream(path, path, kBundleFileReadOptions, 0, -1))
        {
            operation.SetResult(kAssetBundleLoadIncompatible);
            UndoRegistration(persistentManager, paths, reader);
            return false;
        }
    }
    if (!compatibilityChecks)
        return true;
    // A second loop, so that type checks start only when all files are loaded; TypesMatchThisBuild
    // finds each file by its path in the manager.
    for (const std::string& path : paths)
    {
        std::string message;
        if (!TypesMatchThisBuild(persistentManager, path, operation.GetSourceName(), message))
        {
            operation.SetResult(kAssetBundleLoadIncompatible, message.c_str());
            UndoRegistration(persistentManager, paths, reader);
            return false;
        }
    }
    return true;
}

// Past the hand-over at its top, the bundle owns the reader and the data folder, so later failures
// must go through bundle->Unload and not through the operation. Returns the instance ID, or 0
// after recording a result.
int32_t CreateBundle(AssetBundleLoadFromAsyncOperation& operation, PersistentManager& persistentManager,
                     const std::string& firstFile, ArchiveStorageReader*& reader, std::string& dataPath,
                     bool& dataPathIsCached, bool compatibilityChecks)
{
    AssetBundle* bundle = FindStoredBundle(persistentManager, firstFile);
    if (bundle == nullptr)
        bundle = NewRunTimeBundle();
    bundle->m_ArchiveReader = reader;
    // This is the operation's own pointer, passed by reference. Left set, the operation's
    // destructor would close and release a reader the bundle now uses.
    reader = nullptr;
    bundle->m_DataPath = dataPath;
    bundle->m_DataPathIsCached = dataPathIsCached;
    // An empty path tells the operation's destructor to leave the folder alone; otherwise it would
    // delete it or mark it as not in use while the bundle reads from it.
    dataPath.clear();

    if (compatibilityChecks && bundle->m_RuntimeCompatibility == 0)
    {
        operation.SetResult(kAssetBundleLoadIncompatible,
                            FormatString("The AssetBundle '%s' could not be loaded because it is not compatible with this "
                                         "newer version of the Orvex runtime. Rebuild the AssetBundle to fix this error.",
                                         operation.GetSourceName().c_str())
                                .c_str());
        bundle->Unload(true);
        return 0;
    }
    // Preload ranges past the table would make later loads read objects that do not exist.
    if (!bundle->HasValidPreloadRanges())
    {
        operation.SetResult(kAssetBundleLoadNotAnAssetBundle);
        bundle->Unload(true);
        return 0;
    }
    // Comes after both checks, so a refused bundle never reaches the manager. Without a manager
    // the bundle is still returned.
    if (AssetBundleManager* manager = GetAssetBundleManager())
        manager->RegisterAssetBundle(bundle);
    return bundle->GetInstanceID();
}

int32_t Integrate(AssetBundleLoadFromAsyncOperation& operation, ArchiveStorageReader*& reader, std::string& dataPath,
                  bool& dataPathIsCached, bool compatibilityChecks)
{
    // An operation that has already failed keeps its code, and nothing is mounted for it.
    if (operation.GetResultCode() != 0 || reader == nullptr)
        return 0;
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    if (persistentManager == nullptr || reader->GetNodes().empty())
    {
        operation.SetResult(kAssetBundleLoadNoSerializedData);
        return 0;
    }
    // The first node of any kind names the mount, while the bundle is sought in the first
    // serialized file; the two may be different nodes.
    std::string firstName = reader->GetNodes().front().path;
    // Must be set before RegisterFiles mounts the reader. The path prefix below comes from the
    // same name, so the registered paths point into this mount.
    reader->SetMountPoint(GetArchiveDirectoryName(firstName));
    std::vector<std::string> paths = SerializedFilePaths(*reader, GetArchiveMountPrefix(firstName));
    if (paths.empty())
    {
        operation.SetResult(kAssetBundleLoadNoSerializedData);
        return 0;
    }
    if (!RegisterFiles(operation, *persistentManager, reader, paths, compatibilityChecks))
        return 0;
    return CreateBundle(operation, *persistentManager, paths.front(), reader, dataPath, dataPathIsCached,
                        compatibilityChecks);
}
}

int32_t IntegrateAssetBundleLoad(AssetBundleLoadFromAsyncOperation& operation, ArchiveStorageReader*& reader,
                                 std::string& dataPath, bool& dataPathIsCached, bool compatibilityChecks)
{
    // The load failed earlier, so the reader is dropped now and does not stay open until the
    // operation is destroyed. Integrate then returns 0 at its first test.
    if (operation.GetResultCode() != 0 && reader != nullptr)
    {
        reader->Close();
        reader->Release(kMemFile);
        reader = nullptr;
    }
    int32_t bundle = Integrate(operation, reader, dataPath, dataPathIsCached, compatibilityChecks);
    // Read after Integrate, so that one log call covers both earlier failures and new ones. A
    // cancelled load stays silent.
    int code = operation.GetResultCode();
    if (bundle == 0 && code != kAssetBundleLoadSucceeded && code != kAssetBundleLoadCancelled)
        ErrorString(operation.GetErrorMessage());
    return bundle;
}
