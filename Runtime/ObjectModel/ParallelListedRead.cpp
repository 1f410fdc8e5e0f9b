#include "Runtime/ObjectModel/ParallelListedRead.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Memory/BlockCacheStocking.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/ObjectModel/PerClassCache.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/QueuedObjectProduction.h"
#include "Runtime/ObjectModel/Serialize/DirectFileCacherRead.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/ThreadedActivationQueue.h"

namespace
{
// Fewer objects than this to a part cost more in hand-offs and block sources than they save.
constexpr size_t kLeastObjectsPerPart = 2048;
// More parts than this gain little: the file's blocks and the memory they fill are shared.
constexpr size_t kMostParts = 5;
// A part produces this many objects under one count of the table's pages, and takes no smaller
// chunk of the listing.
constexpr size_t kProducedTogether = 512;
// Parts count their progress in steps of this many objects, under the progress lock.
constexpr size_t kProgressStep = 64;
// Each thread's share of the listing comes in about this many chunks.
constexpr size_t kChunksPerPart = 4;

// What one thread of the read keeps: the objects it leaves to the loading thread.
struct Part
{
    dynamic_array<uint32_t> deferred{kMemSerialization};
    size_t queuedUnrequested = 0;
};

struct PartsRead
{
    const ParallelListedRead::Load* load;
    Part parts[kMostParts];
    Mutex progressLock;
    // The listing is read in chunks, several to a thread, which each thread takes in turn as it
    // gets through the one before: a thread that started late or runs slow takes fewer.
    size_t first = 0;
    size_t end = 0;
    size_t chunkSize = 0;
    size_t chunkCount = 0;
    std::atomic<size_t> nextChunk{0};

    void CountDone(size_t count)
    {
        if (load->progress == nullptr || count == 0)
            return;
        Mutex::AutoLock lock(progressLock);
        load->progress->ItemsDone(count);
    }
    // False when no chunk is left.
    bool TakeChunk(size_t& chunkFirst, size_t& chunkEnd)
    {
        const size_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunkCount)
            return false;
        chunkFirst = first + chunk * chunkSize;
        chunkEnd = std::min(chunkFirst + chunkSize, end);
        return true;
    }
};

// The part's range answers what the load's range answers and marks the read deferred for
// anything else; restored however the part ends.
class ScopedPartRange
{
public:
    ScopedPartRange(const LoadingReferenceRange& loadRange, bool& deferredRead)
        : m_Range(loadRange), m_Previous(t_LoadingReferenceRange)
    {
        m_Range.deferredRead = &deferredRead;
        t_LoadingReferenceRange = &m_Range;
    }
    ~ScopedPartRange() { t_LoadingReferenceRange = m_Previous; }
    ScopedPartRange(const ScopedPartRange&) = delete;
    ScopedPartRange& operator=(const ScopedPartRange&) = delete;

private:
    LoadingReferenceRange m_Range;
    const LoadingReferenceRange* m_Previous;
};

class PartReader
{
public:
    PartReader(PartsRead& read, Part& part)
        : m_Read(read),
          m_Load(*read.load),
          m_Part(part),
          m_Source(m_Load.file->GetBlockSource().GetPath(), m_Load.file->GetBlockSource().GetBlockSize(),
                   m_Load.file->GetBlockSource().GetLength()),
          m_Run(true, false),
          m_Range(m_Load.range, m_DeferredRead)
    {
        m_Run.SetUpBeside(*m_Load.leadRun, m_Source);
    }

    void ProduceAndReadChunks()
    {
        size_t first = 0;
        size_t end = 0;
        while (m_Read.TakeChunk(first, end))
            ProduceAndRead(first, end);
        m_Read.CountDone(m_Uncounted);
    }

private:
    // The whole chunk is produced before any of it is read: the chunk before, taken earlier, has
    // been produced by then too, so that references back into it (children to their parent) find
    // their objects.
    void ProduceAndRead(size_t chunkFirst, size_t chunkEnd)
    {
        for (size_t first = chunkFirst; first < chunkEnd; first += kProducedTogether)
            Produce(first, std::min(first + kProducedTogether, chunkEnd));
        Read(chunkFirst, chunkEnd);
    }

    void CountDone()
    {
        if (++m_Uncounted < kProgressStep)
            return;
        m_Read.CountDone(m_Uncounted);
        m_Uncounted = 0;
    }

    // Into the part's own slots: an object queued there already (the lead, or one a reference of
    // the lead's made) is kept. The loading thread produced the objects of the classes the parts
    // do not read, and the lead: a slot of theirs found empty holds an object that could not be
    // produced, or was taken out by the main thread.
    void Produce(size_t first, size_t end)
    {
        const int* instanceIDs = m_Load.instanceIDs + first;
        m_Load.queue->FillOpenRangeRunApart(
            instanceIDs, end - first,
            [&](size_t i, ThreadedActivationEntry slot) {
                const int classID = m_Load.table.Find(instanceIDs[i])->classID;
                const bool empty = slot.GetObject() == nullptr;
                if (empty && (!m_Load.classes.Reads(classID) || m_Load.lead.Holds(instanceIDs[i])))
                    return false;
                m_Part.queuedUnrequested += !empty && !slot.IsReadRequested();
                Object* object = QueuedOrProduced(slot, empty, instanceIDs[i], classID, m_Load.label, true,
                                                  m_Records.Get(classID, &Object::FindClassRecord));
                if (!empty || object == nullptr)
                    return false;
                slot.StoreObject(object);
                return true;
            },
            m_Counts);
        // Counted before any of them is read, and so before anything can take one out.
        Mutex::AutoLock lock(*m_Load.queueMutex);
        m_Load.queue->AddOpenRangeCounts(m_Counts);
        std::fill(m_Counts.begin(), m_Counts.end(), 0u);
    }

    void Read(size_t first, size_t end)
    {
        for (size_t i = first; i < end; ++i)
        {
            const int32_t instanceID = m_Load.instanceIDs[i];
            const SerializedObjectInfo* info = m_Load.table.Find(instanceID);
            const ThreadedActivationEntry entry(m_Load.range.pages.ObjectAt(size_t(info->pathID)),
                                                m_Load.range.pages.StateAt(size_t(info->pathID)));
            Object* object = entry.GetObject();
            if (object != nullptr && entry.IsCompleted())
                continue;
            CountDone();
            SerializedObjectReadResult result;
            if (object == nullptr || !m_Load.classes.Reads(info->classID) || !m_Source.IsOpen() ||
                !m_Run.TryReadStreamed(*info, *object, result) || std::exchange(m_DeferredRead, false))
            {
                m_Part.deferred.push_back(uint32_t(i));
                continue;
            }
            object->AfterLoadPrepare();
            if (!m_Load.completion.Complete(instanceID, *object, result.usedCheckedReader))
                m_Part.deferred.push_back(uint32_t(i));
        }
    }

    PartsRead& m_Read;
    const ParallelListedRead::Load& m_Load;
    Part& m_Part;
    // The objects made here are freed by other threads: stocked a few blocks at a time.
    BlockCacheStocking m_Stocking;
    DirectFileCacherRead m_Source;
    SerializedObjectReadRun m_Run;
    bool m_DeferredRead = false;
    ScopedPartRange m_Range;
    PerClassCache<const ClassRecord*> m_Records;
    dynamic_array<uint32_t> m_Counts{kMemSerialization};
    size_t m_Uncounted = 0;
};

void ProduceAndReadPart(void* userData, uint32_t index)
{
    PartsRead& read = *static_cast<PartsRead*>(userData);
    PartReader(read, read.parts[index]).ProduceAndReadChunks();
}
}  // namespace

size_t ParallelListedRead::PartCountFor(size_t objectCount)
{
    if (!HasGlobalJobScheduler())
        return 1;
    const size_t threads = size_t(GetJobWorkerCount()) + 1;
    return std::min({threads, kMostParts, objectCount / kLeastObjectsPerPart});
}

size_t ParallelListedRead::Read(const Load& load, size_t first, size_t end, size_t partCount,
                                dynamic_array<uint32_t>& deferred)
{
    PartsRead read;
    read.load = &load;
    partCount = std::clamp(partCount, size_t(1), kMostParts);
    read.first = first;
    read.end = end;
    const size_t chunksWanted = partCount * kChunksPerPart;
    read.chunkSize = std::max(kProducedTogether, (end - first + chunksWanted - 1) / chunksWanted);
    read.chunkCount = (end - first + read.chunkSize - 1) / read.chunkSize;
    JobWaitHandle handle;
    ScheduleIndexedJobs(handle, &ProduceAndReadPart, &read, uint32_t(partCount), nullptr, kJobFlagNoRootDependency);
    // The waiting thread takes parts too.
    WaitForJobWaitHandle(handle);
    // Each thread's are in order; the threads took their chunks apart.
    const size_t before = deferred.size();
    size_t queuedUnrequested = 0;
    for (size_t i = 0; i < partCount; ++i)
    {
        deferred.append(read.parts[i].deferred.begin(), read.parts[i].deferred.end());
        queuedUnrequested += read.parts[i].queuedUnrequested;
    }
    std::sort(deferred.begin() + before, deferred.end());
    return queuedUnrequested;
}
