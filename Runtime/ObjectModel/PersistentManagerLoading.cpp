// Reading objects through the persistent manager and integrating them on the main thread.
#include <algorithm>
#include <utility>

#include "Runtime/AssetLoading/Preload/ThreadedBlockQueue.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/BlockCacheStocking.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/AfterLoadQueue.h"
#include "Runtime/ObjectModel/IndependentReadClasses.h"
#include "Runtime/ObjectModel/LoadingTablePage.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ParallelListedRead.h"
#include "Runtime/ObjectModel/PerClassCache.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/QueuedObjectProduction.h"
#include "Runtime/ObjectModel/RangeFileTable.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"

constinit thread_local const int32_t* t_HeldReadingNameSpace = nullptr;

namespace
{
// A load's objects are produced this many at a time, ahead of reading them.
constexpr size_t kProducedAheadPerLock = 512;

// Sets the file whose references a read resolves, with its preallocated range when it is the
// file of the load in progress, and clears both however the read ends. Always set under the
// loading lock.
class ScopedReadingNameSpace
{
public:
    ScopedReadingNameSpace(int32_t& nameSpace, int32_t fileIndex, const LoadingReferenceRange* range = nullptr)
        : m_NameSpace(nameSpace),
          m_Previous(nameSpace),
          m_PreviousHeld(t_HeldReadingNameSpace),
          m_PreviousRange(t_LoadingReferenceRange)
    {
        m_NameSpace = fileIndex;
        t_HeldReadingNameSpace = &nameSpace;
        t_LoadingReferenceRange = range;
    }
    ~ScopedReadingNameSpace()
    {
        m_NameSpace = m_Previous;
        t_HeldReadingNameSpace = m_PreviousHeld;
        t_LoadingReferenceRange = m_PreviousRange;
    }

private:
    int32_t& m_NameSpace;
    int32_t m_Previous;
    const int32_t* m_PreviousHeld;
    const LoadingReferenceRange* m_PreviousRange;
};
}  // namespace

void PersistentManager::ForgetQueued(int32_t instanceID, const ThreadedActivationEntry& entry)
{
    m_Queue.Erase(instanceID, entry);
}

Object* PersistentManager::FindQueuedObject(int instanceID)
{
    Mutex::AutoLock lock(m_QueueMutex);
    const ThreadedActivationEntry found = m_Queue.Find(instanceID);
    return found ? found.GetObject() : nullptr;
}

Object* PersistentManager::FindCompletedQueuedObject(int instanceID)
{
    Mutex::AutoLock lock(m_QueueMutex);
    const ThreadedActivationEntry found = m_Queue.Find(instanceID);
    return found && found.IsCompleted() ? found.GetObject() : nullptr;
}

Object* PersistentManager::FindInActivationQueue(int instanceID)
{
    return FindCompletedQueuedObject(instanceID);
}

void PersistentManager::CollectQueuedInstanceIDs(std::set<int>& instanceIDs)
{
    Mutex::AutoLock lock(m_QueueMutex);
    m_Queue.ForEach([&instanceIDs](int32_t instanceID, const ThreadedActivationEntry&) { instanceIDs.insert(instanceID); });
}

bool PersistentManager::IsQueuedOrRegistered(int instanceID)
{
    return FindQueuedObject(instanceID) != nullptr || Object::IDToPointer(instanceID) != nullptr;
}

void PersistentManager::ResetQueue()
{
    m_Queue.Clear();
}

Object* PersistentManager::ProduceAndQueue(int instanceID, const SerializedObjectDescription& description,
                                           bool readRequested)
{
    if (!readRequested)
        ++m_UnrequestedQueueings;
    Mutex::AutoLock lock(m_QueueMutex);
    return ProduceAndQueueLocked(instanceID, description, readRequested);
}

namespace
{
// A new entry of the queue gets the object made for it, or goes again when none could be.
inline void KeepIfProduced(ThreadedActivationQueue& queue, int instanceID, ThreadedActivationEntry found, bool inserted,
                           Object* object)
{
    if (!inserted)
        return;
    if (object != nullptr)
        queue.SetObject(instanceID, found, object);
    else
        queue.Erase(instanceID, found);
}

inline Object* ProduceAndQueueOfClass(ThreadedActivationQueue& queue, int instanceID, int classID, MemoryLabel label,
                                      bool readRequested, const ClassRecord* record)
{
    auto [found, inserted] = queue.Insert(instanceID);
    Object* object = QueuedOrProduced(found, inserted, instanceID, classID, label, readRequested, record);
    KeepIfProduced(queue, instanceID, found, inserted, object);
    return object;
}
}  // namespace

Object* PersistentManager::ProduceAndQueueLocked(int instanceID, const SerializedObjectDescription& description,
                                                 bool readRequested)
{
    return ProduceAndQueueOfClass(m_Queue, instanceID, description.classID, description.label, readRequested,
                                  Object::FindClassRecord(description.classID));
}

// The read is marked complete only after it ended (and the object prepared): a thread that finds
// the entry complete takes the object as read.
inline void PersistentManager::CompleteRead(int instanceID, Object& object, const TypeTree* storedTree,
                                            bool usedCheckedReader,
                                            const LoadingObjectTable::OpenRangeCompletion& completion)
{
    object.AfterLoadPrepare();
    // The load's own objects are marked complete in its table without the queue's lock.
    // Their stored type tree stays with their file's type record.
    if (!completion.Complete(instanceID, object, usedCheckedReader))
        CompleteReadOutsideTable(instanceID, storedTree, usedCheckedReader);
}

void PersistentManager::CompleteReadOutsideTable(int instanceID, const TypeTree* storedTree, bool usedCheckedReader)
{
    Mutex::AutoLock lock(m_QueueMutex);
    ThreadedActivationEntry found = m_Queue.Find(instanceID);
    if (found)
        found.Complete(storedTree, usedCheckedReader);
}

// The reading thread is the only one while its name space is set, so it may complete the entries
// of the load's table without the queue's lock.
void PersistentManager::ReadIntoQueuedObject(int instanceID, Object& object, const SerializedObjectIdentifier& identifier,
                                             SerializedFile& file, SerializedObjectReadRun& run)
{
    ScopedReadingNameSpace nameSpace(m_ActiveReadingNameSpace, identifier.serializedFileIndex,
                                     LoadingRangeOfFile(identifier.serializedFileIndex));
    const TypeTree* storedTree = nullptr;
    bool usedChecked = false;
    run.Read(file, identifier.localIdentifierInFile, &storedTree, &usedChecked, object);
    CompleteRead(instanceID, object, storedTree, usedChecked, m_Queue.CompletionWhileOpen());
}

Object* PersistentManager::ReadObjectThreaded(int instanceID)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    {
        Mutex::AutoLock queueLock(m_QueueMutex);
        const ThreadedActivationEntry found = m_Queue.Find(instanceID);
        if (found && found.IsReadRequested())
            return found.GetObject();
    }
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedObjectDescription description{};
    SerializedFile* file =
        GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile, &description);
    if (file == nullptr)
        return nullptr;
    Object* object = ProduceAndQueue(instanceID, description, true);
    if (object == nullptr)
        return nullptr;
    SerializedObjectReadRun run(true, true);
    ReadIntoQueuedObject(instanceID, *object, identifier, *file, run);
    return object;
}

Object* PersistentManager::ReadObject(int instanceID)
{
    {
        m_QueueMutex.Lock();
        const ThreadedActivationEntry found = m_Queue.Find(instanceID);
        if (found && found.IsCompleted())
        {
            Object* object = found.GetObject();
            Object::RegisterInstanceID(object);
            ForgetQueued(instanceID, found);
            m_QueueMutex.Unlock();
            object->CheckConsistency();
            object->AfterLoad(kAfterLoadFromFile);
            return object;
        }
        m_QueueMutex.Unlock();
    }
    Mutex::AutoLock lock(m_GeneralMutex);
    if (m_ActiveReadingNameSpace != -1)
    {
        ErrorString("Recursive Serialization is not supported. You can't dereference a PPtr while loading. (Constructors "
                    "of C# classes may not load objects either eg. EditorGUIUtility.TextContent should be moved to "
                    "OnEnable. See stacktrace.)");
        return nullptr;
    }
    Object* object = ReadObjectThreaded(instanceID);
    if (object != nullptr)
        IntegrateLoadedObjects();
    return object;
}

// The queue is asked first: while a file is read, most references lead to objects of the same
// load. The order also matters for objects the main thread integrates one at a time: each is
// registered before it leaves the queue's lock, so asking the queue before the registry cannot
// miss it in both places and produce a second copy.
// The load's own objects are answered by the queue's table for its range without the queue's
// lock: one not in it is not queued.
Object* PersistentManager::FindOrProduceObject(int instanceID)
{
    if (IsCoveredByLoadingTable(instanceID))
    {
        if (Object* object = m_Queue.FindObjectWithoutLock(instanceID))
            return object;
    }
    else if (Object* object = FindQueuedObject(instanceID))
        return object;
    return FindRegisteredOrProduce(instanceID);
}

Object* PersistentManager::FindRegisteredOrProduce(int instanceID)
{
    if (Object* object = Object::IDToPointer(instanceID))
        return object;
    Mutex::AutoLock lock(m_GeneralMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedObjectDescription description{};
    return GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile, &description)
               ? ProduceAndQueue(instanceID, description)
               : nullptr;
}

void PersistentManager::LoadPendingObjects()
{
    Mutex::AutoLock lock(m_GeneralMutex);
    // Only an object queued without a read makes one pending: when none was queued since the queue
    // last held none, the queue (a whole scene's worth after a load) is not looked through.
    if (m_UnrequestedQueueings == m_UnrequestedQueueingsWhenNonePending)
        return;
    for (;;)
    {
        const uint64_t queueingsBefore = m_UnrequestedQueueings;
        std::vector<int> pending;
        {
            Mutex::AutoLock queueLock(m_QueueMutex);
            m_Queue.ForEach([&pending](int32_t instanceID, const ThreadedActivationEntry& entry) {
                if (!entry.IsReadRequested())
                    pending.push_back(instanceID);
            });
        }
        if (pending.empty())
        {
            m_UnrequestedQueueingsWhenNonePending = queueingsBefore;
            return;
        }
        std::sort(pending.begin(), pending.end());
        for (int instanceID : pending)
        {
            if (ReadObjectThreaded(instanceID) == nullptr)
            {
                // A target that cannot be read is dropped instead of being retried forever.
                Mutex::AutoLock queueLock(m_QueueMutex);
                const ThreadedActivationEntry found = m_Queue.Find(instanceID);
                if (found && !found.IsReadRequested())
                {
                    Object* object = found.GetObject();
                    ForgetQueued(instanceID, found);
                    if (object != nullptr)
                        DeleteObject(object);
                }
            }
        }
    }
}

void PersistentManager::IntegrateLoadedObjects()
{
    Mutex::AutoLock lock(m_GeneralMutex);
    for (;;)
    {
        {
            Mutex::AutoLock queueLock(m_QueueMutex);
            if (m_Queue.Empty())
                return;
        }
        LoadPendingObjects();
        IntegrateAllThreadedObjects();
    }
}

// Under the loading lock: a load in progress on another thread has objects queued that are not
// read yet, which must not be registered; its table's entries are also completed without the
// queue's lock, so nothing may empty it while the load runs.
void PersistentManager::IntegrateAllThreadedObjects()
{
    Mutex::AutoLock lock(m_GeneralMutex);
    AfterLoadQueue queue(kMemTempAlloc);
    {
        Mutex::AutoLock queueLock(m_QueueMutex);
        queue.Reserve(m_Queue.Size());
        m_Queue.ForEach([&queue](int32_t instanceID, const ThreadedActivationEntry& entry) {
            if (Object* object = entry.GetObject())
                queue.Add(object, instanceID, entry.GetClassID());
        });
        ResetQueue();
    }
    // Registry entry and after-load calls run without the queue mutex, which the main thread's
    // early integration of single objects takes.
    queue.RegisterAll();
    queue.CheckConsistencyOfAll();
    queue.IntegrateByInstanceID();
}

namespace
{
// Hands the entries taken out of the activation queue to an after-load queue, most of them
// without a call: see LoadingObjectTable::TakeQuickly.
struct TakenIntoAfterLoadQueue
{
    AfterLoadQueue::Appender& appender;

    void operator()(int32_t instanceID, const ThreadedActivationEntry& entry) const
    {
        if (Object* object = entry.GetObject())
            appender.Add(object, instanceID, entry.GetClassID());
    }
    AfterLoadQueue::Appender::Lent BeginQuickly() const { return appender.Lend(); }
    static bool TryTake(AfterLoadQueue::Appender::Lent& lent, int32_t instanceID, Object* object, uint32_t state)
    {
        return AfterLoadQueue::Appender::TryAdd(lent, object, instanceID,
                                                int32_t(state & ThreadedActivationState::kClassIDMask));
    }
    void EndQuickly(const AfterLoadQueue::Appender::Lent& lent) const { appender.GiveBack(lent); }
};
}  // namespace

void PersistentManager::ExtractThreadedObjects(const int* instanceIDs, int count, AfterLoadQueue& queue)
{
    Mutex::AutoLock queueLock(m_QueueMutex);
    // Taken in one step each: a load's objects come in instance-ID order, so the table pages they
    // empty are given back while the after-load queue, whose storage comes in chunks, fills.
    {
        AfterLoadQueue::Appender appender(queue);
        m_Queue.TakeEach(instanceIDs, size_t(std::max(count, 0)), TakenIntoAfterLoadQueue{appender});
    }
    // A map sized for a whole scene would otherwise stay that large until the next reset.
    if (m_Queue.Empty())
        ResetQueue();
}

void PersistentManager::IntegrateObjectAndUnlock(int instanceID)
{
    const ThreadedActivationEntry found = m_Queue.Find(instanceID);
    Object* object = found ? found.GetObject() : nullptr;
    if (object == nullptr || !found.IsCompleted())
    {
        m_QueueMutex.Unlock();
        return;
    }
    Object::RegisterInstanceID(object);
    ForgetQueued(instanceID, found);
    m_QueueMutex.Unlock();
    object->CheckConsistency();
    object->AfterLoad(kAfterLoadFromFile);
}

void PersistentManager::PushAwaitingIntegration(ThreadedBlockQueue& queue)
{
    Mutex::AutoLock queueLock(m_QueueMutex);
    m_Queue.ForEach([&queue](int32_t instanceID, const ThreadedActivationEntry&) {
        queue.Push(&instanceID, sizeof(instanceID));
    });
}

// A load's progress as its listed objects are read: counted as they are about to be read, a step
// at a time (once per object on small loads, about a thousandth of the load on large ones), and
// each read object handed to the callbacks that care for its class.
struct PersistentManager::ListedReadProgress
{
    explicit ListedReadProgress(LoadProgress* loadProgress)
        : progress(loadProgress),
          step(loadProgress != nullptr
                   ? std::clamp(size_t(loadProgress->totalItems / 1024.0f), size_t(1), kMostItemsPerProgressStep)
                   : 1)
    {
    }
    void BeginBatch(size_t count)
    {
        batchCount = count;
        nextProgressAt = 0;
    }
    // Counts the batch's objects up to the i-th, which is about to be read.
    void CountUpTo(size_t i)
    {
        if (progress != nullptr && i == nextProgressAt)
        {
            const size_t items = std::min(step, batchCount - i);
            progress->ItemsDone(items);
            nextProgressAt += items;
        }
    }
    bool Wants(Object& object)
    {
        return progress != nullptr &&
               concerned.Get(object.GetClassID(), [this](int id) { return progress->AnyCallbackConcerns(id); });
    }
    void ObjectRead(Object& object) { progress->ObjectRead(object, object.GetClassID()); }

    static constexpr size_t kMostItemsPerProgressStep = 64;
    LoadProgress* progress;
    size_t step;
    size_t batchCount = 0;
    size_t nextProgressAt = 0;
    // Most callbacks care for a few classes only: asked once per class, not per object.
    PerClassCache<bool> concerned;
};

// What the read of a listed object needs and no more: its file's index (the file is the one open
// in that slot) and its entry in that file's table, from which its description and local
// identifier follow. A batch's worth is written and read again for every object of a load.
struct PersistentManager::ListedObject
{
    Object* object;                    // null when it is not to be read
    const SerializedObjectInfo* info;  // null when the object is not available
    int32_t fileIndex;
};

RangeFileTable PersistentManager::LoadingRangeFileTable() const
{
    const int32_t rangeFileIndex = m_LoadingRangeFileIndex;
    if (rangeFileIndex < 0 || size_t(rangeFileIndex) >= m_Slots.size())
        return {};
    const SerializedFileSlot& slot = m_Slots[size_t(rangeFileIndex)];
    if (slot.file == nullptr || slot.file->GetObjects().empty() ||
        (slot.destroyedObjects != nullptr && !slot.destroyedObjects->empty()))
        return {};
    const std::vector<SerializedObjectInfo>& objects = slot.file->GetObjects();
    // An open range ends below 2^31 (it holds positive instance IDs only).
    return RangeFileTable{objects.data(), objects.size(), objects.front().pathID,
                          uint32_t(m_LoadingReferenceRange.firstInstanceID),
                          uint32_t(m_LoadingReferenceRange.largestLocalIdentifier + 1)};
}

// A batch's objects come mostly from one file: its slot is taken once for a run of them, and
// each object then costs an identifier and a look-up in that file's table.
void PersistentManager::LocateListed(const int* instanceIDs, size_t count, ListedObject* listed)
{
    // The file of the current run: opened once, then only looked into (nothing opens meanwhile,
    // so its slot stays where it is).
    int32_t runFileIndex = -1;
    // The open load's own range maps its instance IDs to identifiers by arithmetic, exactly as
    // the remapper, whose preallocated range it is, would, and on to the entries of its file.
    const int32_t rangeFileIndex = m_LoadingRangeFileIndex;
    const RangeFileTable rangeTable = LoadingRangeFileTable();
    for (size_t i = 0; i < count; ++i)
    {
        ListedObject& entry = listed[i];
        entry.object = nullptr;
        entry.info = nullptr;
        if (instanceIDs[i] == 0)
            continue;
        if (const SerializedObjectInfo* info = rangeTable.Find(instanceIDs[i]))
        {
            entry.info = info;
            entry.fileIndex = rangeFileIndex;
            continue;
        }
        const int64_t rangeLocalIdentifier =
            rangeFileIndex >= 0 ? LoadingRangeLocalIdentifier(m_LoadingReferenceRange, instanceIDs[i]) : -1;
        SerializedObjectIdentifier identifier;
        if (rangeLocalIdentifier >= 0)
            identifier = SerializedObjectIdentifier{rangeFileIndex, rangeLocalIdentifier};
        else if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceIDs[i], identifier))
            continue;
        const int32_t fileIndex = identifier.serializedFileIndex;
        if (runFileIndex < 0 || fileIndex != runFileIndex)
        {
            if (fileIndex < 0 || size_t(fileIndex) >= m_Slots.size())
                continue;
            if (m_Slots[size_t(fileIndex)].file == nullptr)
                GetSerializedFile(fileIndex);
            // A file that does not open is tried again for its next object, as on its own.
            runFileIndex = m_Slots[size_t(fileIndex)].file != nullptr ? fileIndex : -1;
        }
        entry.info = ObjectAvailableInSlot(m_Slots[size_t(fileIndex)], identifier.localIdentifierInFile);
        entry.fileIndex = fileIndex;
    }
}

void PersistentManager::LocateAndProduce(const int* instanceIDs, size_t count, ListedObject* listed)
{
    LocateListed(instanceIDs, count, listed);
    ProduceListed(instanceIDs, count, listed);
}

// The objects of the load's open range are put straight into their table's slots, a page's run
// at a time; the others go through the queue one by one.
void PersistentManager::ProduceListed(const int* instanceIDs, size_t count, ListedObject* listed)
{
    PerClassCache<const ClassRecord*> records;
    // A file gives all its objects one memory label: taken once per run of the file's objects.
    int32_t runFileIndex = -1;
    MemoryLabel runLabel{};
    // The object for a listed object's entry, or null when it is not available.
    auto objectFor = [&](size_t i, ThreadedActivationEntry found, bool inserted) -> Object* {
        ListedObject& entry = listed[i];
        if (entry.fileIndex != runFileIndex)
        {
            runFileIndex = entry.fileIndex;
            runLabel = m_Slots[size_t(runFileIndex)].file->GetObjectLabel();
        }
        const int classID = entry.info->classID;
        return QueuedOrProduced(found, inserted, instanceIDs[i], classID, runLabel, true,
                                records.Get(classID, &Object::FindClassRecord));
    };
    Mutex::AutoLock queueLock(m_QueueMutex);
    size_t i = 0;
    while (i < count)
    {
        const size_t runStart = i;
        i += m_Queue.FillOpenRangeRun(instanceIDs + runStart, count - runStart,
                                      [&](size_t inRun, ThreadedActivationEntry slot) {
                                          const size_t at = runStart + inRun;
                                          if (listed[at].info == nullptr)
                                              return false;
                                          const bool empty = slot.GetObject() == nullptr;
                                          Object* object = objectFor(at, slot, empty);
                                          listed[at].object = object;
                                          if (!empty || object == nullptr)
                                              return false;
                                          slot.StoreObject(object);
                                          return true;
                                      });
        if (i == count)
            return;
        ListedObject& entry = listed[i];
        if (entry.info != nullptr)
        {
            auto [found, inserted] = m_Queue.Insert(instanceIDs[i]);
            entry.object = objectFor(i, found, inserted);
            KeepIfProduced(m_Queue, instanceIDs[i], found, inserted, entry.object);
        }
        ++i;
    }
}

// The objects are produced and queued a batch at a time, under one lock of the queue mutex, and
// the next batch is produced before the current one is read: references to later objects of the
// file (a parent's to its children) then find them queued instead of producing them one at a
// time, also from the last objects of a batch, whose targets lie in the next. Until it is read,
// a queued object is not complete, so nothing takes it out of the queue meanwhile. The objects
// made ahead stay few enough to be still in the cache when they are read.
void PersistentManager::ReadListed(std::vector<int>& instanceIDs, bool persistent, LoadProgress* progress)
{
    ListedReadProgress readProgress(progress);
    // The objects read here are freed by other threads, so this thread's block caches would
    // never serve its next object: they are stocked a few blocks at a time instead.
    BlockCacheStocking stocking;
    // Consecutive objects of one file share a read run; a list across files starts one per file.
    SerializedObjectReadRun run(true, persistent);
    if (ReadListedInParts(instanceIDs, run, readProgress, progress))
        return;
    // Two batches, the one being read and the next, off the loading thread's small stack.
    const size_t listedCount = std::min(2 * kProducedAheadPerLock, instanceIDs.size());
    dynamic_array<ListedObject> listed(kMemSerialization);
    listed.resize(listedCount);
    if (listed.size() < listedCount)
    {
        ErrorString("Out of memory while preparing to read the objects of a load; they were not read.");
        return;
    }
    auto batchCount = [&](size_t first) { return std::min(kProducedAheadPerLock, instanceIDs.size() - first); };
    auto halfOf = [&](size_t first) { return listed.data() + (first / kProducedAheadPerLock % 2) * kProducedAheadPerLock; };
    auto produceBatch = [&](size_t first) {
        LocateAndProduce(instanceIDs.data() + first, batchCount(first), halfOf(first));
    };
    ReserveQueueOutsideRange(instanceIDs);
    if (!instanceIDs.empty())
        produceBatch(0);
    for (size_t first = 0; first < instanceIDs.size(); first += kProducedAheadPerLock)
    {
        const size_t count = batchCount(first);
        if (first + count < instanceIDs.size())
            produceBatch(first + count);
        ReadListedBatch(instanceIDs.data() + first, halfOf(first), count, run, readProgress);
    }
}

namespace
{
// In parts only where nothing but the load's own table is needed: every listed object an entry of
// the load's file in the range, in order, once each. The parts read the objects of classes that
// read alone and that no progress callback waits for; the others are listed in serialIDs for the
// loading thread. Notes the last object of each class the parts read for the lead, and answers how
// many objects the parts read (none when the load is not one to share out).
size_t PlanReadInParts(const std::vector<int>& instanceIDs, const RangeFileTable& table, LoadProgress* progress,
                       ParallelListedRead::Load& load, dynamic_array<int>& serialIDs)
{
    auto partsRead = [progress](int classID) {
        return IsClassReadIndependently(classID) && (progress == nullptr || !progress->AnyCallbackConcerns(classID));
    };
    size_t readInParts = 0;
    size_t classesRead = 0;
    int previous = 0;
    for (const int instanceID : instanceIDs)
    {
        const SerializedObjectInfo* info = table.Find(instanceID);
        if (info == nullptr || instanceID <= previous)
            return 0;
        previous = instanceID;
        const bool firstOfClass = load.classes.JudgeOnce(info->classID, partsRead);
        if (!load.classes.Reads(info->classID))
        {
            serialIDs.push_back(instanceID);
            continue;
        }
        classesRead += firstOfClass;
        ++readInParts;
    }
    // From the end back, usually a step per class.
    const size_t leadCount = std::min(classesRead, ParallelListedRead::Lead::kMostTypes);
    for (auto it = instanceIDs.rbegin(); it != instanceIDs.rend() && load.lead.count < leadCount; ++it)
    {
        const int classID = table.Find(*it)->classID;
        if (load.classes.Reads(classID))
            load.lead.Note(*it, classID);
    }
    return readInParts;
}
}  // namespace

// A large load of its own file's objects is produced and read in parts side by side, but for the
// objects of classes the parts do not read, which the loading thread produces before the parts
// start and reads after them. Before the parts it also reads the last object of each type the
// parts read, which settles how the type reads. The parts leave the loading thread what needs its
// lock: it reads all that once they are done, in the order listed. False, nothing done, when the
// load is not one to share out.
bool PersistentManager::ReadListedInParts(const std::vector<int>& instanceIDs, SerializedObjectReadRun& run,
                                          ListedReadProgress& readProgress, LoadProgress* progress)
{
    const int32_t fileIndex = m_LoadingRangeFileIndex;
    if (fileIndex < 0 || ParallelListedRead::PartCountFor(instanceIDs.size()) <= 1)
        return false;
    ParallelListedRead::Load load;
    load.table = LoadingRangeFileTable();
    dynamic_array<int> serialIDs(kMemSerialization);
    size_t partCount = 0;
    if (load.table.entries != nullptr)
        partCount = ParallelListedRead::PartCountFor(PlanReadInParts(instanceIDs, load.table, progress, load, serialIDs));
    if (partCount <= 1)
        return false;
    // The lead's references make objects of the load one by one, queued without a read, which the
    // parts then take up and read: when they account for every such queueing since the queue last
    // held none, none is pending after the load, and the queue is not looked through for them.
    const uint64_t unrequestedBefore = m_UnrequestedQueueings;
    const bool nonePendingBefore = unrequestedBefore == m_UnrequestedQueueingsWhenNonePending;
    {
        // One batch's listing, given up before the parts start, when the load's memory is at its
        // height.
        dynamic_array<ListedObject> listed(kMemSerialization);
        listed.resize(kProducedAheadPerLock);
        if (listed.size() < kProducedAheadPerLock)
            return false;
        auto produce = [&](const int* ids, size_t count) {
            for (size_t first = 0; first < count; first += kProducedAheadPerLock)
                LocateAndProduce(ids + first, std::min(kProducedAheadPerLock, count - first), listed.data());
        };
        produce(serialIDs.data(), serialIDs.size());
        serialIDs = dynamic_array<int>(kMemSerialization);
        produce(load.lead.instanceIDs, load.lead.count);
        ReadListedBatch(load.lead.instanceIDs, listed.data(), load.lead.count, run, readProgress);
    }

    SerializedFile& file = *m_Slots[size_t(fileIndex)].file;
    run.SetFile(file);
    load.file = &file;
    load.leadRun = &run;
    load.range = m_LoadingReferenceRange;
    load.completion = m_Queue.CompletionWhileOpen();
    load.queue = &m_Queue;
    load.queueMutex = &m_QueueMutex;
    load.label = file.GetObjectLabel();
    load.instanceIDs = instanceIDs.data();
    load.progress = progress;
    dynamic_array<uint32_t> deferred(kMemSerialization);
    const size_t takenUp = ParallelListedRead::Read(load, 0, instanceIDs.size(), partCount, deferred);
    for (const uint32_t i : deferred)
    {
        const SerializedObjectInfo* info = load.table.Find(instanceIDs[i]);
        if (Object* object = LoadQueuedSlotObject(load.range, info->pathID))
            ReadLeftByParts(instanceIDs[i], file, *info, *object, run, readProgress);
    }
    if (nonePendingBefore && m_UnrequestedQueueings - unrequestedBefore == takenUp)
        m_UnrequestedQueueingsWhenNonePending = m_UnrequestedQueueings;
    return true;
}

// Callbacks see the name space as it is outside the reads.
void PersistentManager::ReadLeftByParts(int instanceID, SerializedFile& file, const SerializedObjectInfo& info,
                                        Object& object, SerializedObjectReadRun& run, ListedReadProgress& readProgress)
{
    {
        ScopedReadingNameSpace nameSpace(m_ActiveReadingNameSpace, m_LoadingRangeFileIndex,
                                         LoadingRangeOfFile(m_LoadingRangeFileIndex));
        const SerializedObjectReadResult read = run.Read(file, info, object);
        CompleteRead(instanceID, object, read.storedTree, read.usedCheckedReader, m_Queue.CompletionWhileOpen());
    }
    if (readProgress.Wants(object))
        readProgress.ObjectRead(object);
}

// The map sized once for the objects outside the load's table instead of doubling its way up
// while they queue.
void PersistentManager::ReserveQueueOutsideRange(const std::vector<int>& instanceIDs)
{
    Mutex::AutoLock queueLock(m_QueueMutex);
    m_Queue.ReserveOutsideRange(m_Queue.CountOutsideOpenRange(instanceIDs.data(), instanceIDs.size()));
}

void PersistentManager::ReadListedBatch(const int* instanceIDs, const ListedObject* listed, size_t count,
                                        SerializedObjectReadRun& run, ListedReadProgress& progress)
{
    progress.BeginBatch(count);
    size_t i = 0;
    while (i < count)
    {
        if (listed[i].object == nullptr)
        {
            progress.CountUpTo(i++);
            continue;
        }
        Object* wanted = nullptr;
        i = ReadListedRunOfFile(instanceIDs, listed, i, count, run, progress, wanted);
        if (wanted != nullptr)
            progress.ObjectRead(*wanted);
    }
}

// A run of consecutive objects of one file is read with the file's name space set once. It ends
// before another file's object, or after an object a progress callback wants (given back in
// wanted): callbacks see the name space as it is outside the reads. Answers where the run ended.
// What is the same for every object of the run is settled before its first: the read run's
// file, and the load's table to complete the objects in (its bounds and pages stay while the
// loading thread reads). Each object is read from the entry its listing found.
size_t PersistentManager::ReadListedRunOfFile(const int* instanceIDs, const ListedObject* listed, size_t first,
                                              size_t count, SerializedObjectReadRun& run, ListedReadProgress& progress,
                                              Object*& wanted)
{
    const int32_t fileIndex = listed[first].fileIndex;
    SerializedFile& file = *m_Slots[size_t(fileIndex)].file;
    ScopedReadingNameSpace nameSpace(m_ActiveReadingNameSpace, fileIndex, LoadingRangeOfFile(fileIndex));
    run.SetFile(file);
    const LoadingObjectTable::OpenRangeCompletion completion = m_Queue.CompletionWhileOpen();
    for (size_t i = first; i < count; ++i)
    {
        const ListedObject& entry = listed[i];
        if (entry.object != nullptr && entry.fileIndex != fileIndex)
            return i;
        progress.CountUpTo(i);
        if (entry.object == nullptr)
            continue;
        Object& object = *entry.object;
        const SerializedObjectReadResult read = run.Read(file, *entry.info, object);
        CompleteRead(instanceIDs[i], object, read.storedTree, read.usedCheckedReader, completion);
        if (progress.Wants(object))
        {
            wanted = &object;
            return i + 1;
        }
    }
    return count;
}

void PersistentManager::LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    std::vector<int> ids(instanceIDs, instanceIDs + std::max(count, 0));
    for (int& instanceID : ids)
    {
        if (instanceID != 0 && IsQueuedOrRegistered(instanceID))
            instanceID = 0;
    }
    ReadListed(ids, true, progress);
    LoadPendingObjects();
}

bool PersistentManager::LoadFileCompletelyThreaded(const std::string& path, const int64_t* localIdentifiers,
                                                   int* instanceIDs, int count, bool preallocate, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    // A file that does not open is not listed.
    if (GetSerializedFileByPath(path) == nullptr)
        return true;
    std::vector<int64_t> locals;
    if (count == -1 || localIdentifiers == nullptr)
    {
        GetObjectLocalIDs(path, locals);
        if (progress != nullptr)
            progress->totalItems += float(locals.size());
    }
    else
        locals.assign(localIdentifiers, localIdentifiers + std::max(count, 0));
    std::vector<int> ids;
    if (LoadFileCompletelyThreaded(path, locals, ids, preallocate, progress))
        return true;
    if (instanceIDs != nullptr)
    {
        size_t outCount = count == -1 ? ids.size() : std::min(ids.size(), size_t(std::max(count, 0)));
        std::copy(ids.begin(), ids.begin() + outCount, instanceIDs);
    }
    return false;
}

// The instance IDs are written once each, straight from the listing: the list is not cleared
// first, nor the listing copied. The listing goes as soon as the instance IDs are made, before the
// objects are read next to them.
bool PersistentManager::LoadFileCompletelyThreaded(const std::string& path, std::vector<int64_t>& listing,
                                                   std::vector<int>& ids, bool preallocate, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    ids.clear();
    const int64_t* locals = listing.data();
    const size_t count = listing.size();
    int fileIndex = InsertPathName(path, true);
    if (fileIndex < 0 || GetSerializedFile(fileIndex).file == nullptr)
        return true;
    ids.reserve(count);
    if (preallocate && count > 0)
    {
        int64_t largest = *std::max_element(locals, locals + count);
        int64_t base = int64_t(m_Remapper.GetHighestInstanceID()) + 2;
        // The range must stay inside positive instance IDs; a file naming a huge local
        // identifier falls back to one mapping per object. The test comes before the
        // doubling, which a stored identifier near the 64-bit limit would overflow.
        if (largest < 0 || base > int64_t(INT32_MAX) - 2 || largest > (int64_t(INT32_MAX) - 2 - base) / 2)
            preallocate = false;
        else
        {
            const int64_t end = base + largest * 2;
            m_Remapper.SetHighestInstanceID(int32_t(end));
            // Written in place: a scene lists tens of thousands, and adding them one by one
            // costs several times the arithmetic.
            ids.resize(count);
            for (size_t i = 0; i < count; ++i)
                ids[i] = int32_t(base + locals[i] * 2);
            OpenLoadingRange(fileIndex, int32_t(base), largest, count);
        }
    }
    if (!preallocate || count == 0)
    {
        preallocate = false;
        for (size_t i = 0; i < count; ++i)
        {
            int instanceID = m_Remapper.SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{fileIndex, locals[i]});
            ids.push_back(IsQueuedOrRegistered(instanceID) ? 0 : instanceID);
        }
    }
    std::vector<int64_t>().swap(listing);
    {
        ScopedReadingNameSpace nameSpace(m_ActiveReadingNameSpace, fileIndex);
        ReadListed(ids, !preallocate, progress);
    }
    LoadPendingObjects();
    if (preallocate)
        CloseLoadingRange();
    return false;
}

void PersistentManager::OpenLoadingRange(int fileIndex, int32_t firstInstanceID, int64_t largestLocalIdentifier,
                                         size_t objectCount)
{
    m_Remapper.SetPreallocatedRange(firstInstanceID, int32_t(firstInstanceID + largestLocalIdentifier * 2), fileIndex);
    Mutex::AutoLock queueLock(m_QueueMutex);
    // The range is new: nothing of it is queued yet.
    m_Queue.OpenRange(firstInstanceID, largestLocalIdentifier, objectCount);
    m_LoadingReferenceRange = LoadingReferenceRange{firstInstanceID, largestLocalIdentifier, m_Queue.OpenRangePages()};
    m_LoadingRangeFileIndex = fileIndex;
}

void PersistentManager::CloseLoadingRange()
{
    m_LoadingRangeFileIndex = -1;
    m_LoadingReferenceRange = LoadingReferenceRange{};
    m_Remapper.ClearPreallocatedRange();
    Mutex::AutoLock queueLock(m_QueueMutex);
    m_Queue.CloseRange();
}

bool PersistentManager::LoadFileCompletely(const std::string& path)
{
    bool failed = LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr);
    IntegrateAllThreadedObjects();
    return failed;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    Mutex::AutoLock lock(m_GeneralMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(object->GetInstanceID(), identifier))
    {
        ErrorStringObject("Trying to reload asset from disk that is not stored on disk", object->GetInstanceID());
        return false;
    }
    SerializedFile* file = GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile);
    if (file == nullptr)
    {
        ErrorStringObject("Trying to reload asset but can't find object on disk", object->GetInstanceID());
        return false;
    }
    {
        ScopedReadingNameSpace nameSpace(m_ActiveReadingNameSpace, identifier.serializedFileIndex);
        file->ReadObject(identifier.localIdentifierInFile, false, true, nullptr, nullptr, *object);
    }
    object->AfterLoadPrepare();
    object->CheckConsistency();
    object->AfterLoad(kAfterLoadFromFile);
    IntegrateLoadedObjects();
    return true;
}
