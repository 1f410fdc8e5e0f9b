/*
 * Runs jobs on a scheduler with low-priority workers and collects callbacks that run later on
 * whichever thread calls ExecuteMainThreadCallbacks. The shared queue is created on first request,
 * and its constructor starts the workers. Shutdown frees the scheduler; from then on scheduling
 * and waiting do nothing and collected callbacks stay unrun, unless StartWorkers is called again.
 */
#include "Runtime/CoreServices/BackgroundWork/BackgroundJobQueue.h"

#include <utility>

#include "Runtime/CoreServices/Jobs/JobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeStatic.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"

namespace
{
RuntimeStatic<BackgroundJobQueue> s_BackgroundJobQueue(kMemJobScheduler, 16, "BackgroundJobQueue", "",
                                                       kRuntimeStaticCreateOnDemand, 0);
}  // namespace

BackgroundJobQueue& GetBackgroundJobQueue()
{
    s_BackgroundJobQueue.EnsureCreated();
    return *s_BackgroundJobQueue.Get();
}

BackgroundJobQueue::BackgroundJobQueue()
{
    StartWorkers();
}

BackgroundJobQueue::~BackgroundJobQueue()
{
    Shutdown();
}

bool BackgroundJobQueue::StartWorkers()
{
    if (m_Started)
        return false;
    int processors = GetProcessorCount();
    // A zero or negative processor count gives 0 workers; the check also keeps -1 from becoming
    // 4294967295 in the unsigned cast.
    uint32_t workers = processors > 0 ? uint32_t(processors) : 0;
    m_Scheduler = NewLabeled<JobScheduler>(kMemJobScheduler, workers, -1, "Background Workers", "BackgroundWorker");
    if (m_Scheduler == nullptr)
        return false;
    for (uint32_t i = 0; i < workers; ++i)
        m_Scheduler->GetWorker(i)->SetPriority(kLowThreadPriority);
    m_Started = true;
    return true;
}

void BackgroundJobQueue::Shutdown()
{
    if (!m_Started)
        return;
    // The scheduler is shut down before it is freed; clearing the pointer and the flag afterwards
    // lets a second call return early and StartWorkers build a new one.
    m_Scheduler->Shutdown();
    DeleteLabeled(m_Scheduler, kMemJobScheduler);
    m_Scheduler = nullptr;
    m_Started = false;
}

void BackgroundJobQueue::AddMainThreadCallback(MainThreadCallback function, void* userData)
{
    Mutex::AutoLock lock(m_CallbacksMutex);
    m_Callbacks.push_back({function, userData});
}

void BackgroundJobQueue::ScheduleJob(JobWaitHandle& handle, JobFunction function, void* userData)
{
    if (m_Scheduler != nullptr)
        m_Scheduler->ScheduleJob(handle, function, userData, kJobSubmitToBatchQueue);
}

void BackgroundJobQueue::WaitForJob(JobWaitHandle& handle)
{
    if (m_Scheduler != nullptr)
        m_Scheduler->WaitForJobWaitHandle(handle);
}

void BackgroundJobQueue::ExecuteMainThreadCallbacks()
{
    if (!m_Started)
        return;
    dynamic_array<CallbackEntry> taken(kMemDynamicArray);
    {
        Mutex::AutoLock lock(m_CallbacksMutex);
        if (m_Callbacks.empty())
            return;
        // Take the whole array, so producers append to a fresh one while these run.
        taken = std::move(m_Callbacks);
        m_Callbacks = dynamic_array<CallbackEntry>(kMemDynamicArray);
    }
    // The lock is released by now, so a callback may add another without deadlocking; that one
    // lands in the new array and runs on the next call.
    for (const CallbackEntry& entry : taken)
        entry.function(entry.userData);
}
