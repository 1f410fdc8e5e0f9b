#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Jobs/CappedSemaphore.h"
#include "Runtime/CoreServices/Jobs/JobBatch.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Threads/LockFreeQueue.h"
#include "Runtime/CoreServices/Threads/LockFreeStack.h"

class Thread;

// Runs jobs on a fixed set of worker threads. Every hand-off is lock-free: a stack of ready
// jobs, a queue of submitted batches for the workers to start and a queue of batches that
// only the main thread runs. Threads that wait on work execute ready jobs instead of idling,
// so a scheduler without workers still makes progress on whoever waits.
class JobScheduler
{
public:
    // firstProcessor < 0: workers on any processor, else worker i on processor first + i.
    JobScheduler(uint32_t workerCount, int firstProcessor, const char* name, const char* threadName);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // Stops and joins the workers, runs what is left on the main-thread queue and frees the
    // pooled batches and nodes once no scheduler needs them. A second call does nothing.
    void Shutdown();

    uint32_t GetWorkerCount() const { return m_WorkerCount; }
    Thread* GetWorker(uint32_t index);
    // Best effort where the system refuses priorities; the worker records the asked value.
    void SetWorkerPriority(uint32_t index, int32_t priority);
    const char* GetName() const { return m_Name; }

    // A batch of jobCount linked job nodes (their function and data still to fill) that
    // depends on the given batch (null or the root batch: on nothing).
    JobBatch* AcquireBatch(uint32_t jobCount, JobBatch* dependency, uint64_t dependencyTag);
    // An empty handle when the batch holds no jobs.
    JobWaitHandle SubmitBatch(JobBatch* batch, int32_t mode);
    JobWaitHandle GetRootHandle() const { return {m_RootBatch, m_RootTag}; }

    // Scheduling; each first waits for the work the handle still refers to.
    void ScheduleJob(JobWaitHandle& handle, JobFunction function, void* userData, uint32_t flags);
    void ScheduleJobAfter(JobWaitHandle& handle, JobFunction function, void* userData,
                          const JobWaitHandle& dependency, uint32_t flags);
    void ScheduleJobList(JobWaitHandle& handle, const JobFunction* functions, void* const* userData, uint32_t count,
                         const JobWaitHandle& dependency, uint32_t flags);
    void ScheduleIndexedJobsAfter(JobWaitHandle& handle, IndexedJobFunction function, void* userData, uint32_t count,
                                  JobCompletionFunction completion, const JobWaitHandle& dependency, uint32_t flags);

    void WaitForBatch(JobBatch* batch, uint64_t handleTag, bool helpMainThread);
    void WaitForJobWaitHandle(JobWaitHandle& handle);

    // One ready job or one queued batch on the calling thread; whether anything ran.
    bool HelpExecuteOne();
    // At most one batch of the main-thread queue; whether one ran.
    bool ExecuteMainThreadBatch();
    void WakeWorkers(uint32_t count);

    // The batch queue, for callers that enqueue prepared chains of holders themselves.
    void EnqueueBatchChain(AtomicNode* firstHolder, AtomicNode* lastHolder, uint32_t jobCount);

    void WorkerLoop();

private:
    // The dependency to use when the caller gives none.
    void DefaultDependency(uint32_t flags, JobBatch*& batch, uint64_t& tag) const;
    void WaitWhilePending(JobBatch* batch, uint64_t handleTag, bool helpMainThread);
    bool ExecuteJob(JobNode* node, uint64_t doneTag, uint32_t decrement);
    bool ExecuteReadyJob(JobBatch** finishedBatch);
    // 1: the batch finished here, -1: started, more jobs left, 0: not started here.
    int TryStartBatch(JobBatch* batch, uint64_t preparedTag, bool fromQueue);
    bool TakeQueuedBatch();
    void ClearQueuedBit(JobBatch* batch);
    void AttachChain(JobNode* first, JobNode* last, JobBatch* dependency, uint64_t dependencyTag);
    void PushReady(JobNode* first, JobNode* last);
    bool IsRealDependency(const JobBatch* batch) const { return batch != nullptr && batch != m_RootBatch; }
    void WaitUntilDependencyDone(JobBatch* dependency, uint64_t dependencyTag);
    void ReleaseBatch(JobBatch* batch);

    LockFreeStack m_ReadyStack;
    LockFreeQueue* m_BatchQueue = nullptr;
    LockFreeQueue* m_MainThreadQueue = nullptr;
    JobBatch* m_RootBatch = nullptr;
    uint64_t m_RootTag = 0;
    uint32_t m_WorkerCount = 0;
    Thread* m_Workers = nullptr;
    CappedSemaphore m_WakeSemaphore;
    std::atomic<int32_t> m_State{0};
    std::atomic<int32_t> m_ActiveTakers{0};
    const char* m_Name;
    const char* m_ThreadName;
};

void* JobWorkerThreadMain(void* scheduler);
