#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/ObjectModel/InstanceIDRemapper.h"
#include "Runtime/ObjectModel/LoadingReferenceRange.h"
#include "Runtime/ObjectModel/PersistentObjectProvider.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/Serialize/SerializedReferenceHooks.h"
#include "Runtime/ObjectModel/ThreadedActivationQueue.h"

class AfterLoadQueue;
class Object;
class SerializedObjectReadRun;
class ThreadedBlockQueue;
struct RangeFileTable;
class TypeTree;

struct SerializedFileSlot
{
    SerializedFile* file = nullptr;
    int64_t highestLocalIdentifier = 0;
    std::vector<int64_t>* destroyedObjects = nullptr;
    int32_t loadResult = 0;
};

// Progress of a loading operation; the callbacks run right after each object is read.
struct LoadProgress
{
    using ObjectReadCallback = void (*)(Object* object, void* userData);
    // Whether a callback has anything to do for objects of a class. The answer must stay the
    // same for the whole load: the reader asks once per class, not per object.
    using ClassFilter = bool (*)(int classID);
    struct Callback
    {
        ObjectReadCallback call = nullptr;
        void* userData = nullptr;
        ClassFilter concernsClass = nullptr;   // null: objects of every class

        bool Concerns(int classID) const { return concernsClass == nullptr || concernsClass(classID); }
    };

    // Written by the loading thread, read by the main thread.
    std::atomic<float>* progress = nullptr;
    float scale = 1.0f;
    float totalItems = 0.0f;
    float doneItems = 0.0f;
    std::vector<Callback> callbacks;

    // Counts `count` more items done (never beyond the total) and publishes the progress.
    void ItemsDone(size_t count);
    // Whether any callback is to be called for objects of the class.
    bool AnyCallbackConcerns(int classID) const;
    // Calls the callbacks concerned by the object's class.
    void ObjectRead(Object& object, int classID) const;
};

// The reading name space of the manager whose loading lock the calling thread holds while it
// reads: only that thread may ask the load's table without the queue mutex.
extern constinit thread_local const int32_t* t_HeldReadingNameSpace;

// Owner of every file objects come from, of the mapping between instance IDs and places in
// files, and of the reading of objects from them. Lock order: the general mutex, then the
// queue mutex, then the object registry lock.
class PersistentManager : public PersistentObjectProvider
{
public:
    PersistentManager();
    ~PersistentManager() override;

    virtual int InsertFileIdentifier(const ExternalReference& reference, bool create) = 0;
    virtual int InsertPathName(const std::string& path, bool create) = 0;
    virtual std::string GetPathName(int fileIndex) = 0;
    virtual ExternalReference GetFileIdentifier(int fileIndex) = 0;

    // Files.
    void SetPathRemap(const std::string& path, const std::string& replacement);
    std::string RemapToAbsolutePath(const std::string& path);
    SerializedFileSlot& GetSerializedFile(int fileIndex);
    SerializedFile* GetSerializedFileByPath(const std::string& path);
    bool IsStreamLoaded(const std::string& path);
    bool LoadExternalStream(const std::string& pathName, const std::string& absolutePath, uint32_t readFlags,
                            int32_t readOffset, int32_t endOffset);
    bool IsExternalStreamPath(const std::string& path);
    void UnloadStream(const std::string& path, bool forgetDestroyedObjects);
    void UnloadNonDirtyStreams();
    // Closes every open file none of whose objects is loaded or awaiting integration, except
    // bundle streams and files with destroyed objects; logs the counts.
    void UnloadUnusedStreams();
    std::string GetLoadErrorMessage(const std::string& path);
    // The loading lock: every read holds it, so a scene load holds it from reading its level
    // file until its objects are sorted into the awake queue.
    void Lock() { m_GeneralMutex.Lock(); }
    void Unlock() { m_GeneralMutex.Unlock(); }

    // Identifiers.
    bool InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier);
    int PathAndLocalIDToInstanceID(const std::string& path, int64_t localIdentifier);
    int LocalReferenceToInstanceID(int32_t fileID, int64_t pathID);
    SerializedReference InstanceIDToLocalReference(int instanceID);
    int GetClassIDOfInstanceID(int instanceID) override;
    int GetClassIDAtPath(const std::string& path, int64_t localIdentifier);
    bool IsObjectProducible(int instanceID) override;
    void GetObjectLocalIDs(const std::string& path, std::vector<int64_t>& localIdentifiers);
    void GetObjectsOfFile(const std::string& path, std::vector<int64_t>& localIdentifiers, std::vector<int>& classIDs);
    // What a listing makes of the objects of a class: a value of the caller's below
    // kClassNotListed, or kClassNotListed to leave them out. Asked about once per class, so its
    // answer must stay the same for the whole listing.
    using ClassListingFunction = uint8_t (*)(int classID);
    static constexpr uint8_t kClassNotListed = 0xff;
    // The objects GetObjectsOfFile lists whose class the listing keeps, in the same order, each
    // with the listing's value for its class: one walk of the file's table, no class list.
    void ListObjectsOfFile(const std::string& path, ClassListingFunction listing, std::vector<int64_t>& localIdentifiers,
                           std::vector<uint8_t>& listings);
    bool ForgetFileObjects(const std::string& path);
    void CollectLoadedObjectsOfFile(const std::string& path, std::set<int>& instanceIDs);
    void MakeObjectUnpersistent(int instanceID, int mode) override;
    // Persistent IDs above 10000 and run-time IDs below -10000 from now on.
    void SetMinimumInstanceIDs();
    // A writer names the file whose references InstanceIDToLocalReference produces (-1 none).
    void SetActiveWritingNameSpace(int fileIndex);

    // Loading.
    Object* ReadObject(int instanceID) override;
    bool ReloadFromDisk(Object* object);
    void LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress);
    // True on failure.
    bool LoadFileCompletelyThreaded(const std::string& path, const int64_t* localIdentifiers, int* instanceIDs,
                                    int count, bool preallocate, LoadProgress* progress);
    // The same for a listing of local identifiers, handing over the instance IDs (one per listed
    // object, 0 for one not loaded) in a list of their own; the listing is emptied once they are
    // made. True on failure.
    bool LoadFileCompletelyThreaded(const std::string& path, std::vector<int64_t>& listing,
                                    std::vector<int>& instanceIDs, bool preallocate, LoadProgress* progress);
    bool LoadFileCompletely(const std::string& path);
    Object* ReadObjectThreaded(int instanceID);
    void LoadPendingObjects();
    void IntegrateLoadedObjects();
    Object* FindOrProduceObject(int instanceID) override;
    Object* FindInActivationQueue(int instanceID) override;
    void IntegrateAllThreadedObjects();
    void ExtractThreadedObjects(const int* instanceIDs, int count, AfterLoadQueue& queue);
    // The integration lock guards the objects awaiting integration only; the main thread takes it
    // with a try-lock and gives up for the frame when a reading thread holds it.
    bool TryLockIntegration() { return m_QueueMutex.TryLock(); }
    void LockIntegration() { m_QueueMutex.Lock(); }
    void UnlockIntegration() { m_QueueMutex.Unlock(); }
    // With the integration lock held: registers the object when it awaits integration and is
    // read, releases the lock and runs its after-load step; otherwise only releases the lock.
    void IntegrateObjectAndUnlock(int instanceID);
    // Pushes the instance ID of every object awaiting integration (4 bytes each) to `queue`.
    void PushAwaitingIntegration(ThreadedBlockQueue& queue);
    void CollectQueuedInstanceIDs(std::set<int>& instanceIDs);
    Object* FindQueuedObject(int instanceID);
    Object* FindCompletedQueuedObject(int instanceID);

    InstanceIDRemapper& GetRemapper() { return m_Remapper; }

protected:
    // Called with the general mutex held for a new file index.
    void AddFileSlot();
    Mutex& GetGeneralMutex() { return m_GeneralMutex; }

private:
    // The open file that holds the object and has not destroyed it, or null; with a description,
    // also what the file says of the object, found by the same look-up.
    SerializedFile* GetSerializedFileIfObjectAvailable(int fileIndex, int64_t localIdentifier,
                                                       SerializedObjectDescription* description = nullptr);
    // The same for a slot whose file is open already (null when it is not). Inline: a load asks
    // it for every object of a file it has open.
    static SerializedFile* FileIfObjectAvailableInSlot(const SerializedFileSlot& slot, int64_t localIdentifier,
                                                       SerializedObjectDescription* description)
    {
        const SerializedObjectInfo* info = ObjectAvailableInSlot(slot, localIdentifier);
        if (info == nullptr)
            return nullptr;
        if (description != nullptr)
            slot.file->Describe(*info, *description);
        return slot.file;
    }
    // The object's entry in the table of the slot's open file, or null as above.
    static const SerializedObjectInfo* ObjectAvailableInSlot(const SerializedFileSlot& slot, int64_t localIdentifier)
    {
        if (slot.file == nullptr)
            return nullptr;
        const SerializedObjectInfo* info = slot.file->FindObject(localIdentifier);
        if (info == nullptr)
            return nullptr;
        if (slot.destroyedObjects != nullptr && IsDestroyedInFile(*slot.destroyedObjects, localIdentifier))
            return nullptr;
        return info;
    }
    static bool IsDestroyedInFile(const std::vector<int64_t>& destroyedObjects, int64_t localIdentifier);
    void OpenFileInSlot(int fileIndex, const std::string& absolutePath, bool withResourceImages, uint32_t readFlags,
                        int32_t readOffset, int32_t endOffset);
    bool IsSafeExternalPath(const std::string& path);
    // Calls reserve(entry count of the file's table) once, then visit(info, listed) for every
    // object of the file that can be produced, was not destroyed and whose class the listing
    // (null: every class, as 0) does not leave out.
    template <class Reserve, class Visit>
    void ForEachLoadableObject(const std::string& path, ClassListingFunction listing, Reserve reserve, Visit visit);
    // The queued object of the instance ID, or a new one of the described class, queued; under
    // the loading lock. readRequested marks the queued entry as taken by a reader in the same
    // locked step.
    Object* ProduceAndQueue(int instanceID, const SerializedObjectDescription& description, bool readRequested = false);
    // The same, with the queue mutex held.
    Object* ProduceAndQueueLocked(int instanceID, const SerializedObjectDescription& description, bool readRequested);
    // Reads a queued object of the file as one of a run of objects and marks it read.
    void ReadIntoQueuedObject(int instanceID, Object& object, const SerializedObjectIdentifier& identifier,
                              SerializedFile& file, SerializedObjectReadRun& run);
    // After an object's read: prepares it and marks its queue entry complete, in the load's table
    // through completion (without the queue's lock) or else in the queue under its lock.
    void CompleteRead(int instanceID, Object& object, const TypeTree* storedTree, bool usedCheckedReader,
                      const LoadingObjectTable::OpenRangeCompletion& completion);
    __attribute__((noinline)) void CompleteReadOutsideTable(int instanceID, const TypeTree* storedTree,
                                                            bool usedCheckedReader);
    bool IsQueuedOrRegistered(int instanceID);
    void ReadListed(std::vector<int>& instanceIDs, bool persistent, LoadProgress* progress);
    void ReserveQueueOutsideRange(const std::vector<int>& instanceIDs);
    struct ListedObject;
    // Where each listed object is stored (without the queue mutex: a file may be opened), then
    // the objects produced and queued, all under one lock of the queue mutex.
    void LocateListed(const int* instanceIDs, size_t count, ListedObject* listed);
    void ProduceListed(const int* instanceIDs, size_t count, ListedObject* listed);
    void LocateAndProduce(const int* instanceIDs, size_t count, ListedObject* listed);
    struct ListedReadProgress;
    // Reads the batch's produced objects, in order.
    void ReadListedBatch(const int* instanceIDs, const ListedObject* listed, size_t count, SerializedObjectReadRun& run,
                         ListedReadProgress& progress);
    size_t ReadListedRunOfFile(const int* instanceIDs, const ListedObject* listed, size_t first, size_t count,
                               SerializedObjectReadRun& run, ListedReadProgress& progress, Object*& wanted);
    // Reads the listed objects in parts side by side when the load is one to share out; false,
    // nothing done, otherwise.
    bool ReadListedInParts(const std::vector<int>& instanceIDs, SerializedObjectReadRun& run,
                           ListedReadProgress& readProgress, LoadProgress* progress);
    void ReadLeftByParts(int instanceID, SerializedFile& file, const SerializedObjectInfo& info, Object& object,
                         SerializedObjectReadRun& run, ListedReadProgress& readProgress);
    // The table of the open load's file, empty when it may not be looked into by place.
    RangeFileTable LoadingRangeFileTable() const;
    void ResetQueue();
    // Takes the entry out of the queue, under the queue mutex. A loaded object integrated on the
    // way out is registered first: the loading thread's table, which does not take the queue
    // mutex, must never miss an object in both places.
    void ForgetQueued(int32_t instanceID, const ThreadedActivationEntry& entry);
    // True on the thread that reads an object under the general mutex, which it holds then.
    // Asked for every reference a read meets, so it is answered inline.
    bool IsReadingOnCallingThread() const { return t_HeldReadingNameSpace == &m_ActiveReadingNameSpace; }
    bool IsCoveredByLoadingTable(int instanceID) const
    {
        return IsReadingOnCallingThread() && m_Queue.IsInOpenRange(instanceID);
    }
    int LocalReferenceToInstanceIDLocked(int32_t fileID, int64_t pathID);
    // Under the loading lock and the queue lock: the remapper's range and the queue's table.
    void OpenLoadingRange(int fileIndex, int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount);
    void CloseLoadingRange();
    const LoadingReferenceRange* LoadingRangeOfFile(int32_t fileIndex) const
    {
        return fileIndex == m_LoadingRangeFileIndex ? &m_LoadingReferenceRange : nullptr;
    }
    // The rare part of FindOrProduceObject: an object not queued. Kept out of line so that the
    // queued case, asked for every reference a load reads, stays a short leaf call.
    __attribute__((noinline)) Object* FindRegisteredOrProduce(int instanceID);
    bool HasLoadedObjects(int fileIndex);
    template <class ShouldStayOpen>
    void CloseStreams(ShouldStayOpen shouldStayOpen);

    std::vector<SerializedFileSlot> m_Slots;
    std::vector<std::map<int32_t, int32_t>> m_GlobalToLocal;
    std::vector<std::map<int32_t, int32_t>> m_LocalToGlobal;
    InstanceIDRemapper m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemaps;
    int32_t m_ActiveReadingNameSpace = -1;
    int32_t m_ActiveWritingNameSpace = -1;
    // The preallocated range of the file load in progress (file index -1 none), handed to the
    // reading thread while it reads an object of that file.
    LoadingReferenceRange m_LoadingReferenceRange;
    int32_t m_LoadingRangeFileIndex = -1;
    std::set<std::string> m_ExternalStreams;
    // Objects queued without a read of their own (the only way an entry becomes pending), and
    // their number when LoadPendingObjects last found none pending; under the loading lock.
    uint64_t m_UnrequestedQueueings = 0;
    uint64_t m_UnrequestedQueueingsWhenNonePending = ~uint64_t(0);
    Mutex m_GeneralMutex;
    Mutex m_QueueMutex;
    Mutex m_PathSetMutex;
    ThreadedActivationQueue m_Queue;
};

// Keys files by their path name; lookups ignore ASCII letter case.
class PathNamePersistentManager : public PersistentManager
{
public:
    int InsertFileIdentifier(const ExternalReference& reference, bool create) override;
    int InsertPathName(const std::string& path, bool create) override;
    std::string GetPathName(int fileIndex) override;
    ExternalReference GetFileIdentifier(int fileIndex) override;

private:
    std::map<std::string, int32_t> m_LowerCasePathToIndex;
    std::vector<std::string> m_Paths;
};

void CreatePersistentManager();
void DestroyPersistentManager();
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();
// Points the stream visitors' reference conversions at the persistent manager again (after a
// writer installed its own).
void InstallPersistentManagerReferenceHooks();
