#include "Runtime/Networking/Cloud/CloudJobScheduler.h"

#include <chrono>

#include "Runtime/CoreServices/Jobs/JobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
constexpr int32_t kCloudWorkerPriority = 1;  // below normal
// A Stop waits this long for the worker to finish its queue before it takes over.
constexpr double kCloudStopDrainSeconds = 30.0;
}  // namespace

bool CloudJobScheduler::Start()
{
    if (m_Scheduler != nullptr)
        return false;
    m_Scheduler = NewLabeled<JobScheduler>(kMemCloudService, 1u, -1, "CloudJobScheduler", "Worker Thread");
    if (m_Scheduler == nullptr)
        return false;
    m_Scheduler->SetWorkerPriority(0, kCloudWorkerPriority);
    return true;
}

bool CloudJobScheduler::Stop()
{
    if (m_Scheduler == nullptr)
        return false;
    WaitUntilIdle(kCloudStopDrainSeconds);
    m_Scheduler->Shutdown();
    DeleteLabeled(m_Scheduler, kMemCloudService);
    m_Scheduler = nullptr;
    // What the worker did not reach still holds references: it runs here.
    QueuedJob job;
    while (TakeNextJob(job))
        job.function(job.data);
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_PassActive = false;
    m_Idle.notify_all();
    return true;
}

bool CloudJobScheduler::ScheduleJob(CloudJobFunction function, void* data)
{
    if (m_Scheduler == nullptr || function == nullptr)
        return false;
    bool startPass = false;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Queue.push_back({function, data});
        startPass = !m_PassActive;
        m_PassActive = true;
    }
    if (startPass)
    {
        // One pass drains the queue in order, so the worker never runs two jobs at once or
        // out of turn, whatever order the scheduler starts its batches in.
        JobWaitHandle handle;
        m_Scheduler->ScheduleJob(handle, &CloudJobScheduler::RunQueuedJobs, this, kJobSubmitToBatchQueue);
    }
    return true;
}

bool CloudJobScheduler::TakeNextJob(QueuedJob& job)
{
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    if (m_Queue.empty())
        return false;
    job = m_Queue.front();
    m_Queue.pop_front();
    return true;
}

void CloudJobScheduler::RunQueuedJobs(void* scheduler)
{
    CloudJobScheduler* self = static_cast<CloudJobScheduler*>(scheduler);
    for (;;)
    {
        QueuedJob job;
        {
            std::lock_guard<std::mutex> lock(self->m_QueueMutex);
            if (self->m_Queue.empty())
            {
                self->m_PassActive = false;
                self->m_Idle.notify_all();
                return;
            }
            job = self->m_Queue.front();
            self->m_Queue.pop_front();
        }
        job.function(job.data);
    }
}

bool CloudJobScheduler::WaitUntilIdle(double timeoutSeconds)
{
    std::unique_lock<std::mutex> lock(m_QueueMutex);
    return m_Idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                           [this] { return !m_PassActive && m_Queue.empty(); });
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
