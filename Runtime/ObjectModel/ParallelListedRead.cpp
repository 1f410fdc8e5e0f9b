#include "Runtime/ObjectModel/ParallelListedRead.h"

#include <algorithm>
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
constexpr size_t kMostParts = 4;
// A part produces this many objects ahead of reading them, as the loading thread does alone.
constexpr size_t kProducedAhead = 512;
// Parts count their progress in steps of this many objects, under the progress lock.
constexpr size_t kProgressStep = 64;

struct Part
{
    size_t first = 0;
    size_t end = 0;
    dynamic_array<uint32_t> deferred{kMemSerialization};
};

struct PartsRead
{
    const ParallelListedRead::Load* load;
    Part parts[kMostParts];
    Mutex progressLock;

    void CountDone(size_t count)
    {
        if (load->progress == nullptr || count == 0)
            return;
        Mutex::AutoLock lock(progressLock);
        load->progress->ItemsDone(count);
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

    void ProduceAndRead()
    {
        Produce(m_Part.first, BatchEnd(m_Part.first));
        for (size_t first = m_Part.first; first < m_Part.end; first += kProducedAhead)
        {
            const size_t end = BatchEnd(first);
            if (end < m_Part.end)
                Produce(end, BatchEnd(end));
            Read(first, end);
        }
        m_Read.CountDone(m_Uncounted);
    }

private:
    size_t BatchEnd(size_t first) const { return std::min(first + kProducedAhead, m_Part.end); }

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
    PartReader(read, read.parts[index]).ProduceAndRead();
}
}  // namespace

size_t ParallelListedRead::PartCountFor(size_t objectCount)
{
    if (!HasGlobalJobScheduler())
        return 1;
    const size_t threads = size_t(GetJobWorkerCount()) + 1;
    return std::min({threads, kMostParts, objectCount / kLeastObjectsPerPart});
}

void ParallelListedRead::Read(const Load& load, size_t first, size_t end, size_t partCount,
                              dynamic_array<uint32_t>& deferred)
{
    PartsRead read;
    read.load = &load;
    partCount = std::clamp(partCount, size_t(1), kMostParts);
    const size_t count = end - first;
    for (size_t i = 0; i < partCount; ++i)
    {
        read.parts[i].first = first + count * i / partCount;
        read.parts[i].end = first + count * (i + 1) / partCount;
    }
    JobWaitHandle handle;
    ScheduleIndexedJobs(handle, &ProduceAndReadPart, &read, uint32_t(partCount), nullptr, kJobFlagNoRootDependency);
    // The waiting thread takes parts too.
    WaitForJobWaitHandle(handle);
    for (size_t i = 0; i < partCount; ++i)
        deferred.append(read.parts[i].deferred.begin(), read.parts[i].deferred.end());
}
