#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PlatformIOS/Semaphore.h"

class PreloadManagerOperation;

// Runs every background load on one loading thread, "OrvexPreload", and integrates the results
// on the main thread. Operations wait in the waiting queue until the thread takes them (highest
// priority first, the earliest queued among equals) into the integration queue, whose front
// alone the main thread integrates: integration follows the order the thread took them in.
// Each queue holds one reference on every operation in it.
class PreloadManager
{
public:
    // Flags of UpdatePreloadingSingleStep.
    static constexpr int kStepStopping = 1;      // never starts the thread; ignores held activation
    static constexpr int kStepCompleteNow = 2;   // ignores held activation
    static constexpr int32_t kUnlimitedBudgetMs = 2147483647;

    PreloadManager();
    // Stops the thread first.
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Any thread.
    void AddToQueue(PreloadManagerOperation& operation);
    // Main thread, once per frame: integrates within the budget of the thread's priority, or
    // everything when an operation must complete now.
    void UpdatePreloading();
    // Main thread; returns when both queues are empty, with the loading thread at high priority
    // meanwhile.
    void WaitForAllOperations();
    // Main thread; returns once the loading thread has performed every operation it can reach
    // (a held thread stops it) and the front of the integration queue has integrated what it
    // loaded, without making any operation live: the frames that follow integrate them, their
    // count alone deciding when. Scripted plays call it after each frame, so that the same
    // script sees its loads end at the same frames on a busy machine and an idle one.
    void WaitForPerformedOperations();
    // Main thread; integrates at most one operation and answers whether it did.
    bool UpdatePreloadingSingleStep(int flags, int32_t timeBudgetMs);
    bool IsLoadingOrQueued();
    // Main thread: integrates what was performed, ends the thread, and drops the operations
    // never taken (their waits are cleaned up; they never report done).
    void Stop();

    int32_t GetThreadPriority() const { return m_Thread.GetPriority(); }
    void SetThreadPriority(int32_t priority) { m_Thread.SetPriority(priority); }
    // What one UpdatePreloading may spend, by the loading thread's priority.
    static int32_t GetIntegrationBudgetMs(int32_t threadPriority);

private:
    static void* LoadingThreadEntry(void* manager);
    void RunLoadingThread();
    void StartLoadingThread();
    void ProcessSingleOperation();
    PreloadManagerOperation* TakeNextOperation();
    // True once nothing waits for the thread and every operation it took has been performed,
    // or once the thread is held after an operation; gives the front of the integration queue.
    bool AllReachablePerformed(PreloadManagerOperation*& front);
    // Also gives the front of the integration queue (null when it is empty).
    bool AnyMustCompleteNow(PreloadManagerOperation*& front);
    void StartLoadingThreadIfWaiting(int flags);
    // The front of the integration queue, read by the caller: integrated when it can be.
    bool IntegrateFront(PreloadManagerOperation& operation, int flags, int32_t timeBudgetMs);

    Thread m_Thread;
    Semaphore m_WorkSemaphore;
    Semaphore m_IntegrationSemaphore;
    Mutex m_Mutex;
    dynamic_array<PreloadManagerOperation*> m_Waiting;
    dynamic_array<PreloadManagerOperation*> m_IntegrationQueue;
    void* m_ManagedDomain = nullptr;
};

PreloadManager& GetPreloadManager();
// Player clean-up: stops and destroys the manager.
void ReleasePreloadManager();
// Quit notification: stops the manager when it exists.
void StopPreloadManager();

// The scripting bridge lets the loading thread run managed code: the domain current on the main
// thread when the thread starts, attaching the thread to it and detaching it at the end.
struct PreloadThreadScriptingHooks
{
    void* (*getCurrentDomain)() = nullptr;
    void (*attachThread)(void* domain) = nullptr;
    void (*detachThread)() = nullptr;
};
void SetPreloadThreadScriptingHooks(const PreloadThreadScriptingHooks& hooks);
