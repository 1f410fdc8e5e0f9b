/*
 * Builds one-job batches and links their holders into a private chain, which Kick passes to the
 * scheduler in a single call. That happens when the pending count reaches the maximum, on request,
 * or at destruction. Until then the batches are in no queue, so kick before waiting on their
 * handles. The chain has no locking and belongs to one thread at a time.
 */
#include "Runtime/CoreServices/Jobs/JobChainSubmitter.h"

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobScheduler.h"

JobChainSubmitter::JobChainSubmitter(uint32_t flags, int32_t maximumPending)
    : JobChainSubmitter(*GetGlobalJobScheduler(), flags, maximumPending)
{
}

JobChainSubmitter::JobChainSubmitter(JobScheduler& scheduler, uint32_t flags, int32_t maximumPending)
    : m_Scheduler(scheduler), m_MaximumPending(maximumPending)
{
    if ((flags & kJobFlagNoRootDependency) == 0)
        m_DefaultDependency = scheduler.GetRootHandle();
    if (m_MaximumPending == kMaximumWorkerCount)
    {
        uint32_t workers = scheduler.GetWorkerCount();
        m_MaximumPending = workers > 0 ? int32_t(workers) : 1;
    }
}

JobChainSubmitter::~JobChainSubmitter()
{
    Kick();
}

void JobChainSubmitter::Schedule(JobWaitHandle& handle, JobFunction function, void* userData,
                                 const JobWaitHandle& dependency)
{
    m_Scheduler.WaitForJobWaitHandle(handle);
    // An empty dependency falls back to the root handle, or to none if the flag left the default
    // empty.
    const JobWaitHandle& after = dependency.IsEmpty() ? m_DefaultDependency : dependency;
    JobBatch* batch = m_Scheduler.AcquireBatch(1, after.batch, after.tag);
    TaggedPointer prepared = batch->state.Load();
    JobNode* node = JobNode::FromLink(static_cast<AtomicNode*>(prepared.pointer));
    node->function = reinterpret_cast<void*>(function);
    node->userData = userData;
    // Set before the chain is enqueued, so the bit is there for whoever takes the holder out to
    // clear.
    batch->jobCount.fetch_add(kJobCountQueuedBit);
    batch->submitMode.store(kJobSubmitToBatchQueue, std::memory_order_relaxed);
    if (m_LastBatch != nullptr)
        m_LastBatch->holder->StoreNext(batch->holder);
    else
        m_FirstBatch = batch;
    m_LastBatch = batch;
    // A batch prepared at tag 8 is done at 10, which the handle keeps.
    handle = {batch, prepared.tag + 2};
    // The count starts at 1 here, so kUnlimited (-1) is not met.
    if (++m_PendingCount == m_MaximumPending)
        Kick();
}

void JobChainSubmitter::Kick()
{
    if (m_FirstBatch == nullptr)
        return;
    m_Scheduler.EnqueueBatchChain(m_FirstBatch->holder, m_LastBatch->holder, uint32_t(m_PendingCount));
    m_FirstBatch = nullptr;
    m_LastBatch = nullptr;
    m_PendingCount = 0;
}
