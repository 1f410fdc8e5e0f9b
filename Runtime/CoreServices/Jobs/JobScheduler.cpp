/*
 * Runs batches of jobs on worker threads and on any thread that waits. A batch's state pairs a
 * pointer with a tag: at an even tag the pointer is the batch's own job chain, at the next odd tag
 * the jobs are running and the pointer collects chains of dependents, and the even tag after that
 * means done. AcquireBatch prepares a batch, SubmitBatch passes it to the ready stack or to one of
 * two queues, and ExecuteJob counts the jobs down, publishes the done tag and readies the
 * dependents. Batches and nodes return to pools that all schedulers share.
 */
#include "Runtime/CoreServices/Jobs/JobScheduler.h"

#include <new>
#include <thread>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/CpuYield.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/CoreServices/Threads/Thread.h"

namespace
{
// Pools shared by every scheduler. A node popped here may still have its link read by a
// thread that lost the race for it, so nodes stay allocated until the last scheduler ends.
LockFreeStack s_FreeBatchHolders;
LockFreeStack s_FreeJobNodes;
// Raised by each constructor and lowered in Shutdown; the scheduler that brings it back to zero
// frees the pools.
std::atomic<int32_t> s_LiveSchedulers{0};

// Takes one job and the queued bit off jobCount in a single atomic step, for the first job run
// after a holder left its queue.
constexpr uint32_t kFirstQueuedJobDecrement = kJobCountQueuedBit + 1;
// Sleeping workers that one thread wakes when it starts a batch or is woken to ready jobs.
constexpr uint32_t kWakesPassedOn = 2;

void YieldJobThread()
{
    std::this_thread::yield();
}

JobBatch* BatchOfHolder(AtomicNode* holder)
{
    return static_cast<JobBatch*>(holder->LoadData(0));
}

void SetHolderBatch(AtomicNode* holder, JobBatch* batch)
{
    holder->StoreData(0, batch);
    holder->StoreData(1, nullptr);
    holder->StoreData(2, nullptr);
}

// Needs a chain of at least one job. It walks to the end because a chain collected from a batch's
// state comes without its tail, which PushReady needs.
JobNode* LastJobOfChain(JobNode* first, uint32_t& count)
{
    count = 1;
    JobNode* node = first;
    while (JobNode* next = node->Next())
    {
        node = next;
        ++count;
    }
    return node;
}

// Runs only after the last scheduler has ended, since the nodes are really freed here. Each link
// is read before its node goes, and each pooled holder takes its batch with it.
void FreeSharedJobPools()
{
    for (AtomicNode* node = s_FreeJobNodes.PopAll(); node != nullptr;)
    {
        AtomicNode* next = node->LoadNext();
        FreeLabeled(node, kMemThread);
        node = next;
    }
    for (AtomicNode* holder = s_FreeBatchHolders.PopAll(); holder != nullptr;)
    {
        AtomicNode* next = holder->LoadNext();
        JobBatch* batch = BatchOfHolder(holder);
        batch->~JobBatch();
        FreeLabeled(batch, kMemThread);
        FreeLabeled(holder, kMemThread);
        holder = next;
    }
}

// With handle tag 6 the work is pending at 4 (prepared) and 5 (running). A recycled batch starts
// its next work at 6 and hands out tag 8, so the old handle keeps reading as done.
bool IsJobBatchPending(JobBatch* batch, uint64_t handleTag)
{
    uint64_t tag = batch->state.LoadTag();
    return tag == handleTag - 2 || tag == handleTag - 1;
}
}  // namespace

void* JobWorkerThreadMain(void* scheduler)
{
    static_cast<JobScheduler*>(scheduler)->WorkerLoop();
    return nullptr;
}

JobScheduler::JobScheduler(uint32_t workerCount, int firstProcessor, const char* name, const char* threadName)
    : m_WakeSemaphore(int32_t(workerCount)), m_Name(name), m_ThreadName(threadName)
{
    s_LiveSchedulers.fetch_add(1);
    // The queues and the root batch must exist before the first worker runs, because WorkerLoop
    // uses them at once.
    m_BatchQueue = CreateLockFreeQueue();
    m_MainThreadQueue = CreateLockFreeQueue();
    // The root batch has no jobs and is not submitted here, so its tag stays at prepared.
    // IsRealDependency therefore recognises it by address instead of relying on its tag.
    m_RootBatch = AcquireBatch(0, nullptr, 0);
    m_RootTag = m_RootBatch->state.LoadTag() + 2;

    m_WorkerCount = workerCount;
    if (workerCount == 0)
        return;
    m_Workers = static_cast<Thread*>(ORVEX_MALLOC(kMemThread, sizeof(Thread) * workerCount));
    for (uint32_t i = 0; i < workerCount; ++i)
    {
        Thread* worker = new (&m_Workers[i]) Thread();
        worker->SetName(threadName);
        // One bit per worker: firstProcessor 2 puts worker 3 on processor 5, mask 32. The sum must
        // stay below 32, the width of the shifted value.
        int32_t mask = firstProcessor < 0 ? -1 : int32_t(1u << (uint32_t(firstProcessor) + i));
        worker->Run(&JobWorkerThreadMain, this, 0, mask);
    }
}

JobScheduler::~JobScheduler()
{
    Shutdown();
}

Thread* JobScheduler::GetWorker(uint32_t index)
{
    return index < m_WorkerCount && m_Workers != nullptr ? &m_Workers[index] : nullptr;
}

void JobScheduler::SetWorkerPriority(uint32_t index, int32_t priority)
{
    if (Thread* worker = GetWorker(index))
        worker->SetPriority(priority);
}

void JobScheduler::Shutdown()
{
    int32_t running = 0;
    // Only the caller that turns 0 into 1 goes on. The same change ends each WorkerLoop at its
    // next check.
    if (!m_State.compare_exchange_strong(running, 1))
        return;
    // A worker asleep on the semaphore sees the new state only after waking, so the signals have
    // to come before the joins.
    for (uint32_t i = 0; i < m_WorkerCount; ++i)
        m_WakeSemaphore.Signal();
    for (uint32_t i = 0; i < m_WorkerCount; ++i)
        m_Workers[i].Join(Thread::kJoinRequestQuit);
    for (uint32_t i = 0; i < m_WorkerCount; ++i)
        m_Workers[i].~Thread();
    if (m_Workers != nullptr)
        ORVEX_FREE(kMemThread, m_Workers);
    m_Workers = nullptr;

    while (ExecuteMainThreadBatch())
    {
    }
    // Batches still on the batch queue were never waited for; run them so their holders
    // come back to the pool instead of leaking with the queue.
    while (TakeQueuedBatch())
    {
    }
    // TakeQueuedBatch runs at most the first job of its batch itself and leaves others on the
    // ready stack, and finished batches put their dependents there too, so this stack is drained
    // last.
    while (AtomicNode* job = m_ReadyStack.Pop())
        ExecuteJob(JobNode::FromLink(job), JobNode::FromLink(job)->batch->state.LoadTag() + 1, 1);

    // Kept until now because the jobs run above still compare their dependency with m_RootBatch.
    ReleaseBatch(m_RootBatch);
    m_RootBatch = nullptr;
    DestroyLockFreeQueue(m_BatchQueue);
    DestroyLockFreeQueue(m_MainThreadQueue);
    m_BatchQueue = nullptr;
    m_MainThreadQueue = nullptr;
    if (s_LiveSchedulers.fetch_sub(1) == 1)
        FreeSharedJobPools();
}

JobBatch* JobScheduler::AcquireBatch(uint32_t jobCount, JobBatch* dependency, uint64_t dependencyTag)
{
    AtomicNode* holder = s_FreeBatchHolders.Pop();
    JobBatch* batch;
    if (holder != nullptr)
    {
        batch = BatchOfHolder(holder);
    }
    else
    {
        holder = static_cast<AtomicNode*>(ORVEX_MALLOC(kMemThread, sizeof(AtomicNode)));
        batch = new (ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(JobBatch), 16)) JobBatch();
        // Only a new batch starts at tag 0. A recycled one keeps the tag its last work ended on,
        // so earlier handles cannot match the new work.
        batch->state.Store(nullptr, 0);
    }
    SetHolderBatch(holder, batch);
    holder->StoreNext(nullptr);
    batch->holder = holder;

    JobNode* first = nullptr;
    JobNode* last = nullptr;
    for (uint32_t i = 0; i < jobCount; ++i)
    {
        AtomicNode* link = s_FreeJobNodes.Pop();
        if (link == nullptr)
            link = static_cast<AtomicNode*>(ORVEX_MALLOC(kMemThread, sizeof(JobNode)));
        JobNode* node = JobNode::FromLink(link);
        node->function = nullptr;
        node->userData = nullptr;
        // Without kIndexedJobBit, ExecuteJob calls the function as a plain JobFunction.
        node->index = 0;
        node->batch = batch;
        node->link.StoreNext(nullptr);
        if (last != nullptr)
            last->link.StoreNext(&node->link);
        else
            first = node;
        last = node;
    }
    batch->jobCount.store(jobCount);
    batch->lastNode = last;
    batch->completion = nullptr;
    batch->completionData = nullptr;
    batch->dependency = dependency;
    batch->dependencyTag = dependencyTag;
    batch->mainThreadChain = nullptr;
    batch->submitMode.store(0, std::memory_order_relaxed);
    // Stored last, with the tag unchanged: a chain at the even tag is what lets a thread start the
    // batch, so the other fields must be filled in first.
    batch->state.Store(first != nullptr ? &first->link : nullptr, batch->state.LoadTag());
    return batch;
}

void JobScheduler::ReleaseBatch(JobBatch* batch)
{
    s_FreeBatchHolders.Push(batch->holder);
}

JobWaitHandle JobScheduler::SubmitBatch(JobBatch* batch, int32_t mode)
{
    TaggedPointer prepared = batch->state.Load();
    // Without a job nothing would ever move the tag to done, and a waiter on such a handle would
    // not return.
    if (prepared.pointer == nullptr)
    {
        ReleaseBatch(batch);
        return {};
    }
    JobWaitHandle handle{batch, prepared.tag + 2};
    batch->submitMode.store(mode, std::memory_order_relaxed);
    // Read before the hand-over: once other threads can run the batch, it may finish and be reused
    // before this function returns.
    uint32_t jobCount = batch->jobCount.load();
    JobNode* first = JobNode::FromLink(static_cast<AtomicNode*>(prepared.pointer));

    if (mode == kJobSubmitRelease || mode == kJobSubmitMainThread)
    {
        // Whoever learnt of the batch through a dependent may have started it already.
        if (batch->state.TakePointerIfUnchanged(prepared.pointer, prepared.tag) == nullptr)
            return handle;
    }
    if (mode == kJobSubmitRelease)
    {
        AttachChain(first, batch->lastNode, batch->dependency, batch->dependencyTag);
        WakeWorkers(jobCount);
    }
    else if (mode == kJobSubmitMainThread)
    {
        // Running from the start: dependents wait on it instead of starting its jobs.
        batch->mainThreadChain = first;
        // The bit says that the holder is on a queue and keeps the batch out of the pool
        // meanwhile. It is set before Enqueue because the thread that dequeues the holder may take
        // it off at once.
        batch->jobCount.fetch_add(kJobCountQueuedBit);
        m_MainThreadQueue->Enqueue(batch->holder);
    }
    else
    {
        // The chain stays in the state here, so a waiter or a dependent can start the batch before
        // a worker reaches its queue entry.
        batch->jobCount.fetch_add(kJobCountQueuedBit);
        m_BatchQueue->Enqueue(batch->holder);
        // The worker that starts the batch wakes others for the rest of its jobs, so the
        // submitter pays for one wake-up, not one per worker.
        WakeWorkers(jobCount != 0 ? 1 : 0);
    }
    return handle;
}

// The batches must already carry kJobCountQueuedBit in jobCount, because whoever dequeues a holder
// takes that bit off again.
void JobScheduler::EnqueueBatchChain(AtomicNode* firstHolder, AtomicNode* lastHolder, uint32_t jobCount)
{
    m_BatchQueue->EnqueueChain(firstHolder, lastHolder);
    WakeWorkers(jobCount);
}

// A count of 40 with 8 workers gives 8 signals; without workers there are none.
void JobScheduler::WakeWorkers(uint32_t count)
{
    uint32_t wakes = count < m_WorkerCount ? count : m_WorkerCount;
    for (uint32_t i = 0; i < wakes; ++i)
        m_WakeSemaphore.Signal();
}

void JobScheduler::PushReady(JobNode* first, JobNode* last)
{
    m_ReadyStack.PushChain(&first->link, &last->link);
}

// Puts jobs of a batch already marked running where they will be found once the dependency is
// done. Dependencies that are still prepared get started on the way: if C depends on B and B on A,
// C's jobs hang on B, B's jobs hang on A, and A's jobs go to the ready stack.
void JobScheduler::AttachChain(JobNode* first, JobNode* last, JobBatch* dependency, uint64_t dependencyTag)
{
    for (;;)
    {
        if (!IsRealDependency(dependency))
        {
            PushReady(first, last);
            return;
        }
        TaggedPointer seen = dependency->state.Load();
        if (seen.tag == dependencyTag - 2)
        {
            // The dependency was never submitted: start it on behalf of this chain.
            void* ownChain = dependency->state.TakePointerIfUnchanged(seen.pointer, seen.tag);
            if (ownChain != nullptr)
            {
                if (!dependency->state.PushChainIfTag(&first->link, &last->link, seen.tag + 1))
                    PushReady(first, last);
                // Goes on with the dependency's own jobs. They are held here, so the dependency
                // cannot finish or be recycled before its fields are read.
                first = JobNode::FromLink(static_cast<AtomicNode*>(ownChain));
                last = dependency->lastNode;
                JobBatch* next = dependency->dependency;
                dependencyTag = dependency->dependencyTag;
                dependency = next;
                continue;
            }
            // Another thread took the chain first. The push succeeds only while the dependency is
            // running; if it fails, the dependency is done and has already given up its waiting
            // chain, so these jobs are ready.
            if (!dependency->state.PushChainIfTag(&first->link, &last->link, seen.tag + 1))
                PushReady(first, last);
            return;
        }
        if (seen.tag == dependencyTag - 1)
        {
            if (!dependency->state.PushChainIfTag(&first->link, &last->link, seen.tag))
                PushReady(first, last);
            return;
        }
        // Any other tag means that the dependency is done, and perhaps already reused.
        PushReady(first, last);
        return;
    }
}

// Jobs that went through AttachChain find their dependency done and pass straight through. Jobs of
// main-thread batches are never attached, so this is where they wait.
void JobScheduler::WaitUntilDependencyDone(JobBatch* dependency, uint64_t dependencyTag)
{
    if (!IsRealDependency(dependency))
        return;
    if (dependency->state.LoadTag() == dependencyTag - 2)
        TryStartBatch(dependency, dependencyTag - 2, false);
    // Other ready jobs run on top of the current one meanwhile, so jobs of the dependency can run
    // on this very thread.
    while (dependency->state.LoadTag() == dependencyTag - 1)
    {
        if (!ExecuteReadyJob(nullptr))
            YieldJobThread();
    }
}

bool JobScheduler::ExecuteJob(JobNode* node, uint64_t doneTag, uint32_t decrement)
{
    JobBatch* batch = node->batch;
    JobCompletionFunction completion = batch->completion;
    void* completionData = batch->completionData;

    WaitUntilDependencyDone(batch->dependency, batch->dependencyTag);

    if (node->index & kIndexedJobBit)
        reinterpret_cast<IndexedJobFunction>(node->function)(node->userData, node->index & ~kIndexedJobBit);
    else
        reinterpret_cast<JobFunction>(node->function)(node->userData);

    // A queued batch of 3 counts the bit + 3; if its taker runs the first job, the count goes to
    // 2, 1 and 0, and the last thread releases it. If a waiter started it with the holder still
    // queued, the last job leaves just the bit: the work is done, but ClearQueuedBit must release
    // the batch.
    uint32_t remaining = batch->jobCount.fetch_sub(decrement) - decrement;
    bool finishedBatch = (remaining & ~kJobCountQueuedBit) == 0;
    if (finishedBatch)
    {
        // Runs before the done tag is published, so waiters and dependents go on only after the
        // completion has returned.
        if (completion != nullptr)
            completion(completionData);
        // Publishes the done tag and collects the dependents in one step. A dependent that comes
        // later finds the tag changed and readies itself, so none is lost in between.
        AtomicNode* waiting = static_cast<AtomicNode*>(batch->state.Exchange(doneTag));
        if (waiting != nullptr)
        {
            uint32_t waitingCount = 0;
            JobNode* first = JobNode::FromLink(waiting);
            PushReady(first, LastJobOfChain(first, waitingCount));
            WakeWorkers(waitingCount);
        }
        if (remaining == 0)
            ReleaseBatch(batch);
    }
    // Any thread may reuse the node from here on, so callers read its link and batch beforehand.
    s_FreeJobNodes.Push(&node->link);
    return finishedBatch;
}

bool JobScheduler::ExecuteReadyJob(JobBatch** finishedBatch)
{
    AtomicNode* link = m_ReadyStack.Pop();
    if (link == nullptr)
        return false;
    JobNode* node = JobNode::FromLink(link);
    JobBatch* batch = node->batch;
    // A ready job's batch is running (odd tag); it is done one tag later.
    uint64_t doneTag = batch->state.LoadTag() + 1;
    bool finished = ExecuteJob(node, doneTag, 1);
    if (finishedBatch != nullptr)
        *finishedBatch = finished ? batch : nullptr;
    return true;
}

// For a thread that dequeued the holder but ran no job with it. Adding the bit again carries it
// out of the 32-bit count, which relies on it being the top bit. A result of 0 means that the last
// job saw the bit and left the release to this call.
void JobScheduler::ClearQueuedBit(JobBatch* batch)
{
    uint32_t remaining = batch->jobCount.fetch_add(kJobCountQueuedBit) + kJobCountQueuedBit;
    if (remaining != 0)
        return;
    // The last job may still be publishing the done state.
    while (batch->state.LoadTag() & 1)
        YieldJobThread();
    ReleaseBatch(batch);
}

int JobScheduler::TryStartBatch(JobBatch* batch, uint64_t preparedTag, bool fromQueue)
{
    TaggedPointer seen = batch->state.Load();
    void* chain = nullptr;
    // A batch that was started or recycled since no longer has preparedTag. Of several threads
    // that try at once, one gets the chain and the others get null.
    if (seen.tag == preparedTag && seen.pointer != nullptr)
        chain = batch->state.TakePointerIfUnchanged(seen.pointer, seen.tag);
    if (chain == nullptr)
    {
        if (fromQueue)
            ClearQueuedBit(batch);
        return 0;
    }
    JobNode* first = JobNode::FromLink(static_cast<AtomicNode*>(chain));
    if (IsRealDependency(batch->dependency))
    {
        AttachChain(first, batch->lastNode, batch->dependency, batch->dependencyTag);
        if (fromQueue)
            ClearQueuedBit(batch);
        return 0;
    }
    JobNode* second = first->Next();
    if (second != nullptr)
    {
        // The rest is offered to other threads before the first job runs here: a batch of 10 puts
        // 9 on the stack and wakes at most 2 workers.
        uint32_t rest = 0;
        PushReady(second, LastJobOfChain(second, rest));
        WakeWorkers(rest < kWakesPassedOn ? rest : kWakesPassedOn);
    }
    bool finished = ExecuteJob(first, seen.tag + 2, fromQueue ? kFirstQueuedJobDecrement : 1);
    return finished ? 1 : -1;
}

bool JobScheduler::TakeQueuedBatch()
{
    // Counted from before the dequeue until the first job has run, so that idle workers keep
    // looking for the jobs this may push.
    m_ActiveTakers.fetch_add(1);
    AtomicNode* holder = m_BatchQueue->Dequeue();
    if (holder != nullptr)
    {
        JobBatch* batch = BatchOfHolder(holder);
        // The node that came out becomes the holder, whichever one went in, so ReleaseBatch
        // returns this one to the pool.
        batch->holder = holder;
        holder->StoreNext(nullptr);
        TaggedPointer seen = batch->state.Load();
        // The queued bit has kept the batch from being recycled, so an even tag with a chain is
        // the submitted work, not yet started. Otherwise another thread started it first and only
        // the bit is left to clear.
        if (seen.pointer != nullptr && (seen.tag & 1) == 0)
            TryStartBatch(batch, seen.tag, true);
        else
            ClearQueuedBit(batch);
    }
    m_ActiveTakers.fetch_sub(1);
    return holder != nullptr;
}

bool JobScheduler::ExecuteMainThreadBatch()
{
    AtomicNode* holder = m_MainThreadQueue->Dequeue();
    if (holder == nullptr)
        return false;
    JobBatch* batch = BatchOfHolder(holder);
    batch->holder = holder;
    holder->StoreNext(nullptr);
    JobNode* node = batch->mainThreadChain;
    batch->mainThreadChain = nullptr;
    // Read once up front, because after its last job the batch may be in use again under another
    // tag.
    uint64_t doneTag = batch->state.LoadTag() + 1;
    uint32_t decrement = kFirstQueuedJobDecrement;
    while (node != nullptr)
    {
        JobNode* next = node->Next();
        ExecuteJob(node, doneTag, decrement);
        decrement = 1;
        node = next;
    }
    return true;
}

bool JobScheduler::HelpExecuteOne()
{
    return ExecuteReadyJob(nullptr) || TakeQueuedBatch();
}

void JobScheduler::WorkerLoop()
{
    while (m_State.load() == 0)
    {
        if (ExecuteReadyJob(nullptr) || TakeQueuedBatch())
            continue;
        // A thread inside TakeQueuedBatch may be about to push ready jobs, so yield and look again
        // instead of sleeping.
        if (m_ActiveTakers.load() == 0)
        {
            m_WakeSemaphore.Wait();
            // Wake-ups spread as a tree: each woken worker that finds work left wakes a few
            // more, so no one thread pays a system call for every sleeping worker.
            if (!m_ReadyStack.IsEmpty())
                WakeWorkers(kWakesPassedOn);
        }
        else
            YieldJobThread();
    }
}

void JobScheduler::WaitForBatch(JobBatch* batch, uint64_t handleTag, bool helpMainThread)
{
    if (batch == nullptr)
        return;
    WaitWhilePending(batch, handleTag, helpMainThread);
    // Without workers nobody else takes queued batches off the queue, and a batch that a
    // waiter ran keeps its holder there until somebody does.
    if (m_WorkerCount == 0)
        TakeQueuedBatch();
}

void JobScheduler::WaitWhilePending(JobBatch* batch, uint64_t handleTag, bool helpMainThread)
{
    // For a handle whose batch was recycled this may be the mode of later work, but then neither
    // tag test below matches and the wait ends.
    bool mainThreadOnly = batch->submitMode.load(std::memory_order_relaxed) == kJobSubmitMainThread;
    if (!mainThreadOnly && batch->state.LoadTag() == handleTag - 2)
    {
        // Starts the batch without waiting for a worker to dequeue it. Only 1 ends the wait: after
        // 0 or -1 its jobs may still be pending elsewhere.
        if (TryStartBatch(batch, handleTag - 2, false) >= 1)
            return;
    }
    bool onMainThread = CurrentThreadIsMainThread();
    while (IsJobBatchPending(batch, handleTag))
    {
        if (onMainThread && (mainThreadOnly || helpMainThread) && ExecuteMainThreadBatch())
            continue;
        JobBatch* finished = nullptr;
        if (ExecuteReadyJob(&finished))
        {
            if (finished == batch)
                return;
            continue;
        }
        if (m_WorkerCount == 0 && TakeQueuedBatch())
            continue;
        // Nothing else to do: the work may be waiting on a main-thread batch, which only
        // this thread can run.
        if (onMainThread && ExecuteMainThreadBatch())
            continue;
        YieldJobThread();
    }
}

void JobScheduler::WaitForJobWaitHandle(JobWaitHandle& handle)
{
    WaitForBatch(handle.batch, handle.tag, false);
    handle = {};
}

// Either way the jobs can run at once, as IsRealDependency rejects both null and the root batch.
void JobScheduler::DefaultDependency(uint32_t flags, JobBatch*& batch, uint64_t& tag) const
{
    if (flags & kJobFlagNoRootDependency)
    {
        batch = nullptr;
        tag = 0;
    }
    else
    {
        batch = m_RootBatch;
        tag = m_RootTag;
    }
}

void JobScheduler::ScheduleJob(JobWaitHandle& handle, JobFunction function, void* userData, uint32_t flags)
{
    ScheduleJobAfter(handle, function, userData, JobWaitHandle{}, flags);
}

void JobScheduler::ScheduleJobAfter(JobWaitHandle& handle, JobFunction function, void* userData,
                                    const JobWaitHandle& dependency, uint32_t flags)
{
    ScheduleJobList(handle, &function, &userData, 1, dependency, flags);
}

void JobScheduler::ScheduleJobList(JobWaitHandle& handle, const JobFunction* functions, void* const* userData,
                                   uint32_t count, const JobWaitHandle& dependency, uint32_t flags)
{
    if (count == 0)
        return;
    WaitForJobWaitHandle(handle);
    // Read after the wait: if dependency is the same object as handle, it is empty by now and its
    // work is done.
    JobBatch* dependencyBatch = dependency.batch;
    uint64_t dependencyTag = dependency.tag;
    if (dependency.IsEmpty())
        DefaultDependency(flags, dependencyBatch, dependencyTag);
    JobBatch* batch = AcquireBatch(count, dependencyBatch, dependencyTag);
    JobNode* node = JobNode::FromLink(static_cast<AtomicNode*>(batch->state.LoadPointer()));
    for (uint32_t i = 0; i < count; ++i, node = node->Next())
    {
        node->function = reinterpret_cast<void*>(functions[i]);
        node->userData = userData[i];
    }
    // What remains is compared as a whole with the submit modes: flags 3 becomes 1,
    // kJobSubmitRelease.
    handle = SubmitBatch(batch, int32_t(flags & ~kJobFlagNoRootDependency));
}

void JobScheduler::ScheduleIndexedJobsAfter(JobWaitHandle& handle, IndexedJobFunction function, void* userData,
                                            uint32_t count, JobCompletionFunction completion,
                                            const JobWaitHandle& dependency, uint32_t flags)
{
    // Comes before the count test, so a count of 0 still finishes the old work and leaves the
    // handle empty; completion is not called then.
    WaitForJobWaitHandle(handle);
    if (count == 0)
        return;
    JobBatch* dependencyBatch = dependency.batch;
    uint64_t dependencyTag = dependency.tag;
    if (dependency.IsEmpty())
        DefaultDependency(flags, dependencyBatch, dependencyTag);
    JobBatch* batch = AcquireBatch(count, dependencyBatch, dependencyTag);
    batch->completion = completion;
    // The completion gets the same pointer as the jobs, so the data must live until it has run.
    batch->completionData = userData;
    JobNode* node = JobNode::FromLink(static_cast<AtomicNode*>(batch->state.LoadPointer()));
    for (uint32_t i = 0; i < count; ++i, node = node->Next())
    {
        node->function = reinterpret_cast<void*>(function);
        node->userData = userData;
        // The bit is masked off again before the call, so job 5 receives index 5. Indices must
        // stay below the bit.
        node->index = i | kIndexedJobBit;
    }
    handle = SubmitBatch(batch, int32_t(flags & ~kJobFlagNoRootDependency));
}
