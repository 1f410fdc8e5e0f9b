/*
 * Gives files of serialized objects a fixed index, opens them when first needed, and translates
 * between three ways of naming an object: a file index with a local identifier, a process-wide
 * instance ID, and the short reference stored inside a file. A path becomes an index through
 * InsertPathName, GetSerializedFile opens that slot, and opening fills two tables that turn the
 * file's own external numbers into indices and back. Slots, tables and remapper share the general
 * mutex, which nested calls take again, so it has to be recursive. Indices outlive closing: a file
 * can be released and reopened while identifiers that name it stay valid.
 */
#include "Runtime/ObjectModel/PersistentManager.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/AfterLoadQueue.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PerClassCache.h"
#include "Runtime/ObjectModel/ProducibleClassCache.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/ResourceImageBuffer.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

namespace
{
// Set by CreatePersistentManager, which allocates the manager, and cleared by
// DestroyPersistentManager, which deletes it.
PersistentManager* gPersistentManager = nullptr;
constexpr int32_t kMinimumPersistentInstanceID = 10000;

// Changes the bytes A to Z and nothing else, so the result does not depend on the locale and the
// bytes of multi-byte characters pass through as they are.
std::string ToLowerASCII(const std::string& text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The order of the path remap list. Insertion and lookup both have to use it, or the binary
// searches would miss entries.
bool LessIgnoringASCIICase(const std::string& a, const std::string& b)
{
    return ToLowerASCII(a) < ToLowerASCII(b);
}

bool IsBuiltinResourcePath(const std::string& path)
{
    std::string lower = ToLowerASCII(path);
    return lower == "library/orvex default resources" || lower == "library/orvex editor resources";
}

// Paths named inside files reach the file system only inside the data folder or a mounted
// archive: an absolute path or a ".." component could reach any file of the device.
bool PathStaysInsideDataFolder(const std::string& path)
{
    // An empty path is refused along with those that start at a root.
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        // Whole components are compared, so "a/../b" is refused at its second component, while a
        // name that merely contains two dots, such as "a..b", passes.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        // Steps past the separator. For a path ending in one, start equals the size and one last
        // empty component is checked; the next step goes beyond the size and ends the loop.
        start = end + 1;
    }
    return true;
}

SerializedReference PersistentManagerInstanceIDToReference(int32_t instanceID)
{
    return GetPersistentManager().InstanceIDToLocalReference(instanceID);
}

// Uses the global pointer without a check, which is why the hooks are removed before the manager
// is deleted.
int32_t PersistentManagerReferenceToInstanceID(const SerializedReference& reference)
{
    return gPersistentManager->LocalReferenceToInstanceID(reference.fileID, reference.pathID);
}

}  // namespace

void LoadProgress::ItemsDone(size_t count)
{
    // Capped at the total, so counting an item twice cannot push the progress past its end. With a
    // total of 200 and a scale of 0.5, 150 items store 0.375, and 100 more are cut to 200 and
    // store 0.5.
    doneItems = std::min(doneItems + float(count), totalItems);
    // A load with no items reports 1 whatever its scale, which also avoids dividing zero by zero.
    // The relaxed store publishes the number alone: a thread that reads it may not conclude that
    // other data of the load is visible to it.
    if (progress != nullptr)
        progress->store(totalItems == 0.0f ? 1.0f : doneItems * scale / totalItems, std::memory_order_relaxed);
}

bool LoadProgress::AnyCallbackConcerns(int classID) const
{
    for (const Callback& callback : callbacks)
    {
        if (callback.Concerns(classID))
            return true;
    }
    return false;
}

// Callbacks run on the calling thread in the order of the list, and one object may go to several
// of them.
void LoadProgress::ObjectRead(Object& object, int classID) const
{
    for (const Callback& callback : callbacks)
    {
        if (callback.Concerns(classID))
            callback.call(&object, callback.userData);
    }
}

// ---- Creation ----

void CreatePersistentManager()
{
    // The async read layer is set up before the manager that opens files, and
    // DestroyPersistentManager takes it down after the manager has released them. The provider and
    // the hooks come once the pointer is set, since the hooks go through it.
    InstallAsyncReadEngineFileOperations();
    CreateAsyncReadManager();
    gPersistentManager = NewLabeled<PathNamePersistentManager>(kMemManager);
    SetPersistentObjectProvider(gPersistentManager);
    InstallPersistentManagerReferenceHooks();
    RegisterAllFieldConversions();
}

void InstallPersistentManagerReferenceHooks()
{
    SetSerializedReferenceHooks(&PersistentManagerInstanceIDToReference, &PersistentManagerReferenceToInstanceID);
}

void DestroyPersistentManager()
{
    // Makes a second call, or one without a preceding creation, do nothing.
    if (gPersistentManager == nullptr)
        return;
    // Everything that leads back to the manager is disconnected first, so no reference is resolved
    // through it while it is being deleted.
    SetSerializedReferenceHooks(nullptr, nullptr);
    SetPersistentObjectProvider(nullptr);
    ClearFieldConversions();
    DeleteLabeled(gPersistentManager, kMemManager);
    gPersistentManager = nullptr;
    DestroyAsyncReadManager();
}

// Valid between creation and destruction only; code that may run outside that time uses
// GetPersistentManagerPtr and checks for null.
PersistentManager& GetPersistentManager()
{
    return *gPersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return gPersistentManager;
}

PersistentManager::PersistentManager() = default;

// Each slot holds one reference to its open file and owns its list of destroyed objects.
PersistentManager::~PersistentManager()
{
    for (SerializedFileSlot& slot : m_Slots)
    {
        if (slot.file != nullptr)
            slot.file->Release();
        delete slot.destroyedObjects;
    }
    // Objects read but never integrated belong to nobody else.
    m_Queue.ForEach([](int32_t, const ThreadedActivationEntry& entry) {
        if (Object* object = entry.GetObject())
            DeleteObject(object);
    });
}

// The three containers are indexed by the same file index and have to grow together. Growing them
// may move their elements, so a reference to a slot should not be kept across a call that can
// register a path.
void PersistentManager::AddFileSlot()
{
    m_Slots.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

// ---- Files ----

void PersistentManager::SetPathRemap(const std::string& path, const std::string& replacement)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    // Finds the first entry not ordered before the path. If the path is not ordered before that
    // entry either, the two are equal but for ASCII case, which is what the next line tests.
    auto found = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), path,
                                  [](const auto& entry, const std::string& key) { return LessIgnoringASCIICase(entry.first, key); });
    bool exists = found != m_PathRemaps.end() && !LessIgnoringASCIICase(path, found->first);
    // An empty replacement removes the remap, and does nothing when there was none.
    if (replacement.empty())
    {
        if (exists)
            m_PathRemaps.erase(found);
        return;
    }
    // Replacing keeps the key as first spelled; inserting at the found position keeps the list
    // sorted without another sort.
    if (exists)
        found->second = replacement;
    else
        m_PathRemaps.insert(found, {path, replacement});
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& path)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    auto found = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), path,
                                  [](const auto& entry, const std::string& key) { return LessIgnoringASCIICase(entry.first, key); });
    if (found != m_PathRemaps.end() && !LessIgnoringASCIICase(path, found->first))
        return found->second;
    return ToAbsolutePath(path);
}

// A remapped path is accepted whatever its form, because its target comes from SetPathRemap and
// not from the file that names it. Takes no lock itself: the remap list is read under the mutex
// held by whoever is opening the file.
bool PersistentManager::IsSafeExternalPath(const std::string& path)
{
    auto found = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), path,
                                  [](const auto& entry, const std::string& key) { return LessIgnoringASCIICase(entry.first, key); });
    if (found != m_PathRemaps.end() && !LessIgnoringASCIICase(path, found->first))
        return true;
    return PathStaysInsideDataFolder(path);
}

// Returns the slot even when nothing could be opened, so callers have to test its file for null. A
// failed open is not remembered as final: the next call tries again, and finds a file that has
// appeared since.
SerializedFileSlot& PersistentManager::GetSerializedFile(int fileIndex)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    SerializedFileSlot& slot = m_Slots[size_t(fileIndex)];
    if (slot.file != nullptr)
        return slot;
    std::string path = GetPathName(fileIndex);
    if (path.empty())
        return slot;
    std::string absolute = RemapToAbsolutePath(path);
    if (!FileExists(absolute))
        return slot;
    OpenFileInSlot(fileIndex, absolute, true, IsBuiltinResourcePath(path) ? kTransferOptionBuiltinResource : 0, 0, -1);
    // Looked up anew, since registering the file's external references may have added slots and
    // moved the one referred to above.
    return m_Slots[size_t(fileIndex)];
}

// Fills an empty slot and the two reference tables of its index. The caller holds the general
// mutex and has made sure the slot has no file, since an existing one would be overwritten without
// being released.
void PersistentManager::OpenFileInSlot(int fileIndex, const std::string& absolutePath, bool withResourceImages,
                                       uint32_t readFlags, int32_t readOffset, int32_t endOffset)
{
    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    ResourceImageBuffer* images[kResourceImageKindCount] = {nullptr, nullptr, nullptr};
    if (withResourceImages)
    {
        // Streamed data (".resS") is read on demand by its users, never held here.
        static const char* const kImageExtensions[] = {"resG", "res"};
        // Only the first two kinds have an extension here; the remaining entries stay null, as
        // does any whose file does not exist.
        for (int kind = 0; kind < 2; ++kind)
        {
            std::string imagePath = AppendPathExtension(absolutePath, kImageExtensions[kind]);
            if (FileExists(imagePath))
                images[kind] = NewLabeled<ResourceImageBuffer>(kMemFile, imagePath.c_str());
        }
    }
    int result = file->InitializeRead(absolutePath, images, kSerializedFileCacheBlockSize, readFlags, readOffset, endOffset);
    SerializedFileSlot& slot = m_Slots[size_t(fileIndex)];
    // Stored before the result is tested, so GetLoadErrorMessage can tell a newer format from
    // other failures afterwards.
    slot.loadResult = result;
    if (result != kSerializedFileOpened)
    {
        file->Release();
        return;
    }
    slot.file = file;
    // Only ever raised, so a value already in the slot is kept if it is higher than the file's
    // own.
    slot.highestLocalIdentifier = std::max(slot.highestLocalIdentifier, file->GetHighestPathID());
    const std::vector<ExternalReference>& externals = file->GetExternalReferences();
    // References in a file number its externals from 1, as 0 stands for the file itself. If the
    // third external is registered at index 7, the tables get 7 to 3 and 3 to 7. A skipped
    // external still uses up its number, so those after it keep theirs, and its missing entry is
    // what makes references to it resolve to 0.
    for (size_t k = 1; k <= externals.size(); ++k)
    {
        const ExternalReference& reference = externals[k - 1];
        if (!IsSafeExternalPath(reference.pathName))
        {
            ErrorString(FormatString("The file '%s' refers to '%s', which lies outside the data folder; references to it "
                                     "read as null.",
                                     absolutePath.c_str(), reference.pathName.c_str()));
            continue;
        }
        // Registers the path without opening it; the external file is opened when something asks
        // for it. This may add slots, so the slot reference above is not used from here on.
        int global = InsertFileIdentifier(reference, true);
        if (global < 0)
            continue;
        m_GlobalToLocal[size_t(fileIndex)][global] = int32_t(k);
        m_LocalToGlobal[size_t(fileIndex)][int32_t(k)] = global;
    }
    // Written after the externals so that it wins: should a file list itself as an external, its
    // index still maps to 0.
    m_GlobalToLocal[size_t(fileIndex)][fileIndex] = 0;
    m_LocalToGlobal[size_t(fileIndex)][0] = fileIndex;
}

// Registers the path even if no file is there; the answer is null then, and the name keeps its
// index.
SerializedFile* PersistentManager::GetSerializedFileByPath(const std::string& path)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, true);
    return index < 0 ? nullptr : GetSerializedFile(index).file;
}

// Neither registers the path nor opens the file.
bool PersistentManager::IsStreamLoaded(const std::string& path)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, false);
    return index >= 0 && m_Slots[size_t(index)].file != nullptr;
}

bool PersistentManager::LoadExternalStream(const std::string& pathName, const std::string& absolutePath,
                                           uint32_t readFlags, int32_t readOffset, int32_t endOffset)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(pathName, true);
    if (index < 0)
        return false;
    // The slot must be empty, because opening replaces its file pointer without releasing the old
    // one.
    if (m_Slots[size_t(index)].file != nullptr)
    {
        ErrorString("Tryng to load a stream which is already loaded.");
        return false;
    }
    if (!FileExists(absolutePath))
        return false;
    OpenFileInSlot(index, absolutePath, false, readFlags, readOffset, endOffset);
    SerializedFile* file = m_Slots[size_t(index)].file;
    if (file == nullptr)
        return false;
    // The mark makes CloseStreams pass over this file, so it stays open until UnloadStream is
    // called for it.
    file->SetIsExternalStream(true);
    // The path set has a mutex of its own, so IsExternalStreamPath need not wait for a load that
    // holds the general one. Where both are held, the general mutex is taken first; the opposite
    // order could deadlock.
    Mutex::AutoLock pathLock(m_PathSetMutex);
    m_ExternalStreams.insert(pathName);
    return true;
}

bool PersistentManager::IsExternalStreamPath(const std::string& path)
{
    Mutex::AutoLock lock(m_PathSetMutex);
    return m_ExternalStreams.count(path) != 0;
}

// Closes the file whether or not objects of it are loaded. The slot, its index and the remapper's
// entries stay, so instance IDs still lead to the same objects if the file is opened again.
void PersistentManager::UnloadStream(const std::string& path, bool forgetDestroyedObjects)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, false);
    if (index < 0)
        return;
    SerializedFileSlot& slot = m_Slots[size_t(index)];
    if (slot.file != nullptr)
        slot.file->Release();
    slot.file = nullptr;
    // These numbers belong to the external list of the file just released; opening fills them
    // afresh.
    m_GlobalToLocal[size_t(index)].clear();
    m_LocalToGlobal[size_t(index)].clear();
    // Unless told to forget them, the destroyed objects stay listed and remain skipped after the
    // file is opened again.
    if (forgetDestroyedObjects)
    {
        delete slot.destroyedObjects;
        slot.destroyedObjects = nullptr;
    }
    Mutex::AutoLock pathLock(m_PathSetMutex);
    m_ExternalStreams.erase(path);
}

template <class ShouldStayOpen>
void PersistentManager::CloseStreams(ShouldStayOpen shouldStayOpen)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int closed = 0;
    int stillOpen = 0;
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        SerializedFileSlot& slot = m_Slots[i];
        if (slot.file == nullptr)
            continue;
        bool dirty = slot.destroyedObjects != nullptr && !slot.destroyedObjects->empty();
        // The predicate comes last because it can be expensive, and because HasLoadedObjects reads
        // the slot's file without a null check. A file with destroyed objects counts as dirty and
        // stays open.
        if (slot.file->IsExternalStream() || dirty || shouldStayOpen(int(i)))
        {
            ++stillOpen;
            continue;
        }
        slot.file->Release();
        slot.file = nullptr;
        m_GlobalToLocal[i].clear();
        m_LocalToGlobal[i].clear();
        ++closed;
    }
    LogString(FormatString("Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n", closed, stillOpen));
}

void PersistentManager::UnloadNonDirtyStreams()
{
    CloseStreams([](int) { return false; });
}

void PersistentManager::UnloadUnusedStreams()
{
    CloseStreams([this](int fileIndex) { return HasLoadedObjects(fileIndex); });
}

// Needs an open file and the general mutex. An object that was read but still waits in the queue
// counts as loaded too. The walk ends at the first hit, so a file with nothing loaded costs a full
// pass over its table.
bool PersistentManager::HasLoadedObjects(int fileIndex)
{
    const SerializedFile* file = m_Slots[size_t(fileIndex)].file;
    for (const SerializedObjectInfo& info : file->GetObjects())
    {
        int instanceID = m_Remapper.SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{fileIndex, info.pathID});
        if (Object::IDToPointer(instanceID) != nullptr || FindQueuedObject(instanceID) != nullptr)
            return true;
    }
    return false;
}

std::string PersistentManager::GetLoadErrorMessage(const std::string& path)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, false);
    // A path that was never registered gets -1 and so ends in the general message; an open file
    // has no error and gets an empty string.
    int result = index >= 0 ? m_Slots[size_t(index)].loadResult : -1;
    if (index >= 0 && m_Slots[size_t(index)].file != nullptr)
        return std::string();
    if (result == kSerializedFileNewerFormat)
        return FormatString("Failed to load '%s' because its serialized file version is higher than what this version "
                            "of Orvex supports.",
                            path.c_str());
    return FormatString("Unknown error occurred while loading '%s'.", path.c_str());
}

// ---- Identifiers ----

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    return m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
}

// Does not open the file or check that it holds such an object: a name and an identifier are
// enough.
int PersistentManager::PathAndLocalIDToInstanceID(const std::string& path, int64_t localIdentifier)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, true);
    if (index < 0)
        return 0;
    return m_Remapper.SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{index, localIdentifier});
}

// Called for every reference a read meets: the reading thread already holds the general mutex.
int PersistentManager::LocalReferenceToInstanceID(int32_t fileID, int64_t pathID)
{
    // A path ID of 0 is the null reference, answered before the thread check and any locking.
    if (pathID == 0)
        return 0;
    if (IsReadingOnCallingThread())
    {
        // A reference into the file being read needs no name-space table: straight to the remapper.
        if (fileID == 0 && m_ActiveReadingNameSpace >= 0)
            return m_Remapper.SerializedObjectIdentifierToInstanceID(
                SerializedObjectIdentifier{m_ActiveReadingNameSpace, pathID});
        return LocalReferenceToInstanceIDLocked(fileID, pathID);
    }
    Mutex::AutoLock lock(m_GeneralMutex);
    return LocalReferenceToInstanceIDLocked(fileID, pathID);
}

// Turns the file's own number into a file index before asking the remapper. When external 3 is
// file 7, the reference (3, 25) becomes object 25 of file 7. With no file being read, or a number
// that has no entry, the answer is 0, the null instance ID.
int PersistentManager::LocalReferenceToInstanceIDLocked(int32_t fileID, int64_t pathID)
{
    if (m_ActiveReadingNameSpace < 0)
        return 0;
    int32_t global = m_ActiveReadingNameSpace;
    if (fileID != 0)
    {
        const auto& names = m_LocalToGlobal[size_t(m_ActiveReadingNameSpace)];
        auto found = names.find(fileID);
        if (found == names.end())
            return 0;
        global = found->second;
    }
    return m_Remapper.SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{global, pathID});
}

// The reverse of reading, relative to the file being written. An external file that the written
// file does not list yet is added to it, so this call can change the file's external list.
SerializedReference PersistentManager::InstanceIDToLocalReference(int instanceID)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    SerializedObjectIdentifier identifier;
    if (instanceID == 0 || m_ActiveWritingNameSpace < 0 ||
        !m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return SerializedReference{0, 0};
    auto& globalToLocal = m_GlobalToLocal[size_t(m_ActiveWritingNameSpace)];
    // The written file's own index is found here as 0 if opening put it in the table, so
    // references within the file need no external entry.
    auto found = globalToLocal.find(identifier.serializedFileIndex);
    if (found != globalToLocal.end())
        return SerializedReference{found->second, identifier.localIdentifierInFile};
    SerializedFile* writing = m_Slots[size_t(m_ActiveWritingNameSpace)].file;
    if (writing == nullptr)
        return SerializedReference{0, 0};
    writing->AddExternalReference(GetFileIdentifier(identifier.serializedFileIndex));
    // The size after adding is the new number, counted from 1 as in OpenFileInSlot: with two
    // externals present, the new one becomes 3.
    int32_t local = int32_t(writing->GetExternalReferences().size());
    globalToLocal[identifier.serializedFileIndex] = local;
    // Both tables are updated together, so the next reference to that file reuses the number
    // instead of adding another external.
    m_LocalToGlobal[size_t(m_ActiveWritingNameSpace)][local] = identifier.serializedFileIndex;
    return SerializedReference{local, identifier.localIdentifierInFile};
}

// A negative index means that no file is being written, and references then convert to null.
void PersistentManager::SetActiveWritingNameSpace(int fileIndex)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    m_ActiveWritingNameSpace = fileIndex;
}

// Every caller holds the general mutex: an open file is taken from its slot without locking
// again; only a file not yet open goes through the opening path.
SerializedFile* PersistentManager::GetSerializedFileIfObjectAvailable(int fileIndex, int64_t localIdentifier,
                                                                      SerializedObjectDescription* description)
{
    if (fileIndex < 0 || size_t(fileIndex) >= m_Slots.size())
        return nullptr;
    // Opening may add slots for the file's references: the slot is looked up after it.
    SerializedFileSlot* opened = &m_Slots[size_t(fileIndex)];
    if (opened->file == nullptr)
        opened = &GetSerializedFile(fileIndex);
    return FileIfObjectAvailableInSlot(*opened, localIdentifier, description);
}

// A linear search, fine for asking about one object. ForEachLoadableObject avoids it, since there
// it would scan the whole list for every object in the table.
bool PersistentManager::IsDestroyedInFile(const std::vector<int64_t>& destroyedObjects, int64_t localIdentifier)
{
    return std::find(destroyedObjects.begin(), destroyedObjects.end(), localIdentifier) != destroyedObjects.end();
}

// May open the file to learn the class. The answer is -1 for an unknown instance ID and for an
// object that is not available.
int PersistentManager::GetClassIDOfInstanceID(int instanceID)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return -1;
    SerializedFile* file = GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile);
    return file ? file->GetClassID(identifier.localIdentifierInFile) : -1;
}

int PersistentManager::GetClassIDAtPath(const std::string& path, int64_t localIdentifier)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, true);
    SerializedFile* file = GetSerializedFileIfObjectAvailable(index, localIdentifier);
    return file ? file->GetClassID(localIdentifier) : -1;
}

// The class has to be registered, not abstract and equipped with a factory. An unavailable object
// has class ID -1 and is answered before the class lookup.
bool PersistentManager::IsObjectProducible(int instanceID)
{
    int classID = GetClassIDOfInstanceID(instanceID);
    const ClassRecord* record = classID >= 0 ? Object::FindClassRecord(classID) : nullptr;
    return record != nullptr && !record->isAbstract && record->factory != nullptr;
}

// The general mutex is held for the whole walk, callbacks included. If the file opens, reserve is
// called once with the full table size before the first visit; otherwise neither callback runs.
// Objects are visited in table order.
template <class Reserve, class Visit>
void PersistentManager::ForEachLoadableObject(const std::string& path, ClassListingFunction listing, Reserve reserve,
                                              Visit visit)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, true);
    if (index < 0)
        return;
    SerializedFileSlot& slot = GetSerializedFile(index);
    if (slot.file == nullptr)
        return;
    const std::vector<SerializedObjectInfo>& objects = slot.file->GetObjects();
    // Whether a class is listed, and as what, is asked once per class: a file holds objects of a
    // few classes.
    PerClassCache<uint8_t> listingOfClass;
    auto listingOf = [&listingOfClass, listing](int classID) {
        return listingOfClass.Get(classID, [listing](int id) {
            if (!ProducibleClassCache::IsProducible(id))
                return kClassNotListed;
            // Without a listing function every producible class is listed as 0. A function can
            // also leave a class out by answering kClassNotListed.
            return listing != nullptr ? listing(id) : uint8_t(0);
        });
    };
    // Room for every entry at once, instead of growing a list of tens of thousands by doubling.
    reserve(objects.size());
    // With nothing destroyed, the usual walk needs neither the copy nor the comparisons.
    if (slot.destroyedObjects == nullptr || slot.destroyedObjects->empty())
    {
        for (const SerializedObjectInfo& info : objects)
        {
            const uint8_t listed = listingOf(info.classID);
            if (listed != kClassNotListed)
                visit(info, listed);
        }
        return;
    }
    // The table is sorted by path ID: walking a sorted copy of the destroyed list beside it
    // skips them in one pass, however many objects of the file were destroyed.
    std::vector<int64_t> destroyed(*slot.destroyedObjects);
    std::sort(destroyed.begin(), destroyed.end());
    auto nextDestroyed = destroyed.cbegin();
    for (const SerializedObjectInfo& info : objects)
    {
        // With 5 and 9 destroyed and a table of 3, 5, 7, 9, the cursor rests on 5 for objects 3
        // and 5, moves to 9 at object 7, and objects 3 and 7 are visited. Duplicates in the list
        // do no harm, as the cursor steps over them at the next higher path ID.
        while (nextDestroyed != destroyed.cend() && *nextDestroyed < info.pathID)
            ++nextDestroyed;
        if (nextDestroyed != destroyed.cend() && *nextDestroyed == info.pathID)
            continue;
        const uint8_t listed = listingOf(info.classID);
        if (listed != kClassNotListed)
            visit(info, listed);
    }
}

// Appends to what the list already holds.
void PersistentManager::GetObjectLocalIDs(const std::string& path, std::vector<int64_t>& localIdentifiers)
{
    ForEachLoadableObject(
        path, nullptr, [&](size_t tableSize) { localIdentifiers.reserve(localIdentifiers.size() + tableSize); },
        [&](const SerializedObjectInfo& info, uint8_t) { localIdentifiers.push_back(info.pathID); });
}

// One pass over the file's object list: the class of each object comes with it.
void PersistentManager::GetObjectsOfFile(const std::string& path, std::vector<int64_t>& localIdentifiers,
                                         std::vector<int>& classIDs)
{
    ForEachLoadableObject(
        path, nullptr,
        [&](size_t tableSize) {
            localIdentifiers.reserve(localIdentifiers.size() + tableSize);
            classIDs.reserve(classIDs.size() + tableSize);
        },
        [&](const SerializedObjectInfo& info, uint8_t) {
            localIdentifiers.push_back(info.pathID);
            classIDs.push_back(info.classID);
        });
}

// Appends to both lists, which may have different lengths beforehand. With 10 identifiers present
// and a table of 100 of which 60 are listed, the list grows to 110 and is cut to 70.
void PersistentManager::ListObjectsOfFile(const std::string& path, ClassListingFunction listing,
                                          std::vector<int64_t>& localIdentifiers, std::vector<uint8_t>& listings)
{
    // Sized for the whole table and written in place, then cut to what was listed.
    const size_t identifiersBefore = localIdentifiers.size();
    const size_t listingsBefore = listings.size();
    size_t listedCount = 0;
    ForEachLoadableObject(
        path, listing,
        [&](size_t tableSize) {
            localIdentifiers.resize(identifiersBefore + tableSize);
            listings.resize(listingsBefore + tableSize);
        },
        [&](const SerializedObjectInfo& info, uint8_t listed) {
            // Stays within bounds because each table entry is visited at most once, so the count
            // cannot pass the table size.
            localIdentifiers[identifiersBefore + listedCount] = info.pathID;
            listings[listingsBefore + listedCount] = listed;
            ++listedCount;
        });
    // If the file could not be opened, nothing was resized and the count is 0, so both lists keep
    // their former contents.
    localIdentifiers.resize(identifiersBefore + listedCount);
    listings.resize(listingsBefore + listedCount);
}

// Drops the instance IDs of the file's objects but leaves the slot and an open file alone. True
// means that the path was known, not that there was anything to drop.
bool PersistentManager::ForgetFileObjects(const std::string& path)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, false);
    if (index < 0)
        return false;
    m_Remapper.RemoveFile(index, nullptr);
    return true;
}

// The path has to be registered already, but a closed file is opened to get its table. Objects
// still waiting in the queue are not collected, unlike in HasLoadedObjects.
void PersistentManager::CollectLoadedObjectsOfFile(const std::string& path, std::set<int>& instanceIDs)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    int index = InsertPathName(path, false);
    if (index < 0)
        return;
    SerializedFileSlot& slot = GetSerializedFile(index);
    if (slot.file == nullptr)
        return;
    for (const SerializedObjectInfo& info : slot.file->GetObjects())
    {
        int instanceID = m_Remapper.SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{index, info.pathID});
        if (Object::IDToPointer(instanceID) != nullptr)
            instanceIDs.insert(instanceID);
    }
}

// Cuts the tie between an instance ID and its place in a file. It also works for an ID whose
// object is not loaded; an object that is already not persistent is left as it is.
void PersistentManager::MakeObjectUnpersistent(int instanceID, int mode)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    Mutex::AutoLock lock(m_GeneralMutex);
    SerializedObjectIdentifier identifier;
    if (m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
    {
        // Mode 1 additionally records the object as destroyed, so that listings of the file skip
        // it. This happens only while the file is open, and from then on CloseStreams treats the
        // file as dirty.
        if (mode == 1 && identifier.serializedFileIndex >= 0 && size_t(identifier.serializedFileIndex) < m_Slots.size())
        {
            SerializedFileSlot& slot = m_Slots[size_t(identifier.serializedFileIndex)];
            if (slot.file != nullptr)
            {
                // Created on first need, so a null list means the same as an empty one. The slot
                // owns it; UnloadStream or the destructor deletes it.
                if (slot.destroyedObjects == nullptr)
                    slot.destroyedObjects = new std::vector<int64_t>();
                slot.destroyedObjects->push_back(identifier.localIdentifierInFile);
            }
        }
        // Has to follow the recording above, which needs the identifier this removes from the
        // remapper.
        m_Remapper.RemoveInstanceID(instanceID);
    }
    if (object != nullptr)
        object->SetIsPersistent(false);
}

void PersistentManager::SetMinimumInstanceIDs()
{
    Mutex::AutoLock lock(m_GeneralMutex);
    // Raises the highest ID to the minimum but never lowers it, so IDs already given out are not
    // handed out again.
    if (m_Remapper.GetHighestInstanceID() < kMinimumPersistentInstanceID)
        m_Remapper.SetHighestInstanceID(kMinimumPersistentInstanceID);
    Object::ReserveInstanceIDRange();
}

// ---- Path names ----

int PathNamePersistentManager::InsertFileIdentifier(const ExternalReference& reference, bool create)
{
    return InsertPathName(reference.pathName, create);
}

// Paths that differ only in ASCII case share one index: once "Level0" has index 4, "level0" gets 4
// too. The first spelling is the one kept in m_Paths. The answer is -1 only for an unknown path
// with create false.
int PathNamePersistentManager::InsertPathName(const std::string& path, bool create)
{
    Mutex::AutoLock lock(GetGeneralMutex());
    std::string lower = ToLowerASCII(path);
    auto found = m_LowerCasePathToIndex.find(lower);
    if (found != m_LowerCasePathToIndex.end())
        return found->second;
    if (!create)
        return -1;
    // The next index is the number of paths, which matches the new slot only as long as each path
    // added here also adds exactly one slot.
    int index = int(m_Paths.size());
    m_Paths.push_back(path);
    m_LowerCasePathToIndex[lower] = index;
    AddFileSlot();
    return index;
}

// An index outside the table gives an empty string, which GetSerializedFile takes to mean that
// there is nothing to open.
std::string PathNamePersistentManager::GetPathName(int fileIndex)
{
    Mutex::AutoLock lock(GetGeneralMutex());
    return fileIndex >= 0 && size_t(fileIndex) < m_Paths.size() ? m_Paths[size_t(fileIndex)] : std::string();
}

// Only the path is filled in; the other fields keep their defaults, as InsertFileIdentifier
// identifies a file by its path alone.
ExternalReference PathNamePersistentManager::GetFileIdentifier(int fileIndex)
{
    ExternalReference reference;
    reference.pathName = GetPathName(fileIndex);
    return reference;
}
