#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"

class JobScheduler;

// Collects one-job batches and hands them to the batch queue as one chain, so a burst of
// small jobs costs one queue operation instead of one each.
class JobChainSubmitter
{
public:
    static constexpr int32_t kMaximumWorkerCount = -2;
    static constexpr int32_t kUnlimited = -1;

    // flags: kJobFlagNoRootDependency; maximumPending: how many batches make a kick
    // (kMaximumWorkerCount: the worker count, at least 1; kUnlimited: only Kick and the
    // destructor send them).
    JobChainSubmitter(uint32_t flags, int32_t maximumPending);
    JobChainSubmitter(JobScheduler& scheduler, uint32_t flags, int32_t maximumPending);
    ~JobChainSubmitter();
    JobChainSubmitter(const JobChainSubmitter&) = delete;
    JobChainSubmitter& operator=(const JobChainSubmitter&) = delete;

    void Schedule(JobWaitHandle& handle, JobFunction function, void* userData,
                  const JobWaitHandle& dependency = JobWaitHandle{});
    void Kick();
    int32_t PendingCount() const { return m_PendingCount; }

private:
    JobScheduler& m_Scheduler;
    JobBatch* m_FirstBatch = nullptr;
    JobBatch* m_LastBatch = nullptr;
    JobWaitHandle m_DefaultDependency;
    int32_t m_MaximumPending;
    int32_t m_PendingCount = 0;
};
