#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class JobScheduler;

// Low-priority workers for work that may take long, plus callbacks that other threads hand
// back to the main thread, which runs them once per frame.
class BackgroundJobQueue
{
public:
    using MainThreadCallback = void (*)(void* userData);

    // Starts the workers at once.
    BackgroundJobQueue();
    ~BackgroundJobQueue();
    BackgroundJobQueue(const BackgroundJobQueue&) = delete;
    BackgroundJobQueue& operator=(const BackgroundJobQueue&) = delete;

    // One worker per processor, at the lowest priority. Whether it started them now.
    bool StartWorkers();
    void Shutdown();
    bool IsStarted() const { return m_Started; }
    JobScheduler* GetScheduler() const { return m_Scheduler; }

    // Any thread. Runs on the main thread in the next ExecuteMainThreadCallbacks.
    void AddMainThreadCallback(MainThreadCallback function, void* userData);
    // Any thread. The job runs on a background worker (or on whoever waits for it).
    void ScheduleJob(JobWaitHandle& handle, JobFunction function, void* userData);
    void WaitForJob(JobWaitHandle& handle);

    // Main thread, once per frame: runs the callbacks added before this call, in order.
    // Callbacks they add wait for the next frame.
    void ExecuteMainThreadCallbacks();

private:
    struct CallbackEntry
    {
        MainThreadCallback function;
        void* userData;
    };

    JobScheduler* m_Scheduler = nullptr;
    dynamic_array<CallbackEntry> m_Callbacks{kMemDynamicArray};
    Mutex m_CallbacksMutex;
    bool m_Started = false;
};

// Created with its workers on first use; destroyed by the start-up cleanups.
BackgroundJobQueue& GetBackgroundJobQueue();
