#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

class JobScheduler;

namespace OrvexEngine
{
namespace CloudWebService
{
using CloudJobFunction = void (*)(void* data);

class ICloudJobScheduler
{
public:
    virtual ~ICloudJobScheduler() = default;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual bool ScheduleJob(CloudJobFunction function, void* data) = 0;
};

// A cloud service handler's own worker: one thread of a private job scheduler, running the
// jobs given to it one at a time in the order they were given.
class CloudJobScheduler : public ICloudJobScheduler
{
public:
    CloudJobScheduler() = default;
    CloudJobScheduler(const CloudJobScheduler&) = delete;
    CloudJobScheduler& operator=(const CloudJobScheduler&) = delete;
    ~CloudJobScheduler() override { Stop(); }

    // One worker "Worker Thread" of the scheduler "CloudJobScheduler", below normal priority.
    // False when already started.
    bool Start() override;
    // Lets the worker finish what was given to it, then stops and joins it; jobs that still
    // found no worker run on the calling thread so that nothing they hold is lost. False when
    // not started.
    bool Stop() override;
    // False (and the job does not run) when not started.
    bool ScheduleJob(CloudJobFunction function, void* data) override;

    // Waits at most timeoutSeconds for every job given so far to end; whether they did.
    bool WaitUntilIdle(double timeoutSeconds);
    bool IsStarted() const { return m_Scheduler != nullptr; }
    JobScheduler* GetJobScheduler() const { return m_Scheduler; }

private:
    struct QueuedJob
    {
        CloudJobFunction function;
        void* data;
    };
    static void RunQueuedJobs(void* scheduler);
    bool TakeNextJob(QueuedJob& job);

    JobScheduler* m_Scheduler = nullptr;
    std::mutex m_QueueMutex;
    std::condition_variable m_Idle;
    std::deque<QueuedJob> m_Queue;
    // A pass of RunQueuedJobs is queued or running on the worker.
    bool m_PassActive = false;
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
