#include "Runtime/SceneGraph/Scenes/PreloadManager.h"

#include <atomic>

#include "Platform/Host/MachTime.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Threads/AbsoluteTime.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"
#include "Runtime/SceneGraph/Scenes/ProceduralWorkInterface.h"

namespace
{
#if ORVEX_ADDRESS_SANITIZER
// The sanitizers' instrumentation makes every frame several times larger.
constexpr size_t kLoadingThreadStackSize = 131072 * 8;
#else
constexpr size_t kLoadingThreadStackSize = 131072;
#endif
constexpr int32_t kLoadingThreadProcessorMask = 1;
constexpr size_t kLoadingThreadTempAllocatorSize = 262144;
constexpr int32_t kIntegrationBudgetMs[] = {2, 4, 10, 4, 50};

PreloadManager* gPreloadManager = nullptr;
PreloadThreadScriptingHooks gScriptingHooks;

int64_t WholeMillisecondsSince(uint64_t start)
{
    return int64_t(AbsoluteTimeToNanoseconds(mach_absolute_time() - start) / 1000000u);
}

// Streamed textures keep arriving while a load integrates, paced by the quality level.
void StepAsyncUploads()
{
    if (void (*step)() = GetPlayerFrameServices().stepAsyncUploads)
        step();
}
}  // namespace

PreloadManager::PreloadManager() : m_Waiting(kMemManager), m_IntegrationQueue(kMemManager)
{
    m_Thread.SetName("OrvexPreload");
    m_Thread.SetPriority(kBelowNormalThreadPriority);
}

PreloadManager::~PreloadManager()
{
    Stop();
}

int32_t PreloadManager::GetIntegrationBudgetMs(int32_t threadPriority)
{
    if (threadPriority < 0 || threadPriority > 4)
        return 4;
    return kIntegrationBudgetMs[threadPriority];
}

void PreloadManager::AddToQueue(PreloadManagerOperation& operation)
{
    Mutex::AutoLock lock(m_Mutex);
    operation.Retain();
    m_Waiting.push_back(&operation);
    m_WorkSemaphore.Signal();
}

bool PreloadManager::IsLoadingOrQueued()
{
    Mutex::AutoLock lock(m_Mutex);
    return !m_Waiting.empty() || !m_IntegrationQueue.empty();
}

// Every operation is asked, waiting or taken: an immediate load behind a held one still
// completes the whole queue. The front of the integration queue is read under the same lock:
// a frame that polls a load in progress takes the lock once.
bool PreloadManager::AnyMustCompleteNow(PreloadManagerOperation*& front)
{
    Mutex::AutoLock lock(m_Mutex);
    bool mustComplete = false;
    for (PreloadManagerOperation* operation : m_Waiting)
        mustComplete = operation->MustCompleteNow() || mustComplete;
    for (PreloadManagerOperation* operation : m_IntegrationQueue)
        mustComplete = operation->MustCompleteNow() || mustComplete;
    front = m_IntegrationQueue.empty() ? nullptr : m_IntegrationQueue[0];
    return mustComplete;
}

// Only the main thread takes operations off the integration queue, so the front it read stays
// the front until it integrates it.
void PreloadManager::UpdatePreloading()
{
    PreloadManagerOperation* front = nullptr;
    if (AnyMustCompleteNow(front))
    {
        WaitForAllOperations();
        return;
    }
    const int32_t budget = GetIntegrationBudgetMs(m_Thread.GetPriority());
    const uint64_t start = mach_absolute_time();
    bool integrated;
    if (front != nullptr)
    {
        StartLoadingThreadIfWaiting(0);
        StepAsyncUploads();
        if (IsProceduralWorkBusy())
            UpdateProceduralWork(false);
        integrated = IntegrateFront(*front, 0, budget);
    }
    else
    {
        integrated = UpdatePreloadingSingleStep(0, budget);
    }
    while (integrated)
    {
        const int64_t remaining = budget - WholeMillisecondsSince(start);
        if (remaining < 1)
            break;
        integrated = UpdatePreloadingSingleStep(0, int32_t(remaining));
    }
}

void PreloadManager::WaitForAllOperations()
{
    const int32_t previousPriority = m_Thread.GetPriority();
    m_Thread.SetPriority(kHighThreadPriority);
    while (IsLoadingOrQueued())
    {
        UpdatePreloadingSingleStep(kStepCompleteNow, kUnlimitedBudgetMs);
        Thread::SleepSeconds(0.010);
        Thread::SleepSeconds(0.001);
    }
    m_Thread.SetPriority(previousPriority);
}

bool PreloadManager::AllReachablePerformed(PreloadManagerOperation*& front)
{
    Mutex::AutoLock lock(m_Mutex);
    front = m_IntegrationQueue.empty() ? nullptr : m_IntegrationQueue[0];
    bool threadHeld = false;
    for (PreloadManagerOperation* operation : m_IntegrationQueue)
    {
        if (operation->GetStatus() != kPreloadPerformed)
            return false;
        threadHeld = threadHeld || !operation->LoadingThreadMayContinue();
    }
    return m_Waiting.empty() || threadHeld;
}

void PreloadManager::WaitForPerformedOperations()
{
    if (!IsLoadingOrQueued())
        return;
    const int32_t previousPriority = m_Thread.GetPriority();
    m_Thread.SetPriority(kHighThreadPriority);
    PreloadManagerOperation* front = nullptr;
    for (;;)
    {
        const bool performed = AllReachablePerformed(front);
        StartLoadingThreadIfWaiting(0);
        StepAsyncUploads();
        if (IsProceduralWorkBusy())
            UpdateProceduralWork(false);
        // The front alone integrates its loaded objects; once performed, the answer that lets it
        // integrate comes on the next frame, as it would after a frame that drained it.
        const bool frontReady = front == nullptr || front->CanIntegrate(kUnlimitedBudgetMs);
        if (performed && frontReady)
            break;
        Thread::SleepSeconds(0.001);
    }
    m_Thread.SetPriority(previousPriority);
}

void PreloadManager::StartLoadingThread()
{
    m_ManagedDomain = gScriptingHooks.getCurrentDomain != nullptr ? gScriptingHooks.getCurrentDomain() : nullptr;
    m_Thread.Run(&PreloadManager::LoadingThreadEntry, this, kLoadingThreadStackSize, kLoadingThreadProcessorMask);
}

void PreloadManager::StartLoadingThreadIfWaiting(int flags)
{
    if (m_Thread.IsRunning() || (flags & kStepStopping) != 0)
        return;
    bool anyWaiting;
    {
        Mutex::AutoLock lock(m_Mutex);
        anyWaiting = !m_Waiting.empty();
    }
    if (anyWaiting)
        StartLoadingThread();
}

bool PreloadManager::UpdatePreloadingSingleStep(int flags, int32_t timeBudgetMs)
{
    StartLoadingThreadIfWaiting(flags);
    StepAsyncUploads();
    if (IsProceduralWorkBusy())
        UpdateProceduralWork((flags & kStepStopping) != 0);
    PreloadManagerOperation* operation = nullptr;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_IntegrationQueue.empty())
            return false;
        operation = m_IntegrationQueue[0];
    }
    return IntegrateFront(*operation, flags, timeBudgetMs);
}

bool PreloadManager::IntegrateFront(PreloadManagerOperation& operation, int flags, int32_t timeBudgetMs)
{
    // Read before CanIntegrate: the thread sets "performed" only after Perform has queued all
    // its work for the main thread, so a CanIntegrate that drained the work while the status was
    // already "performed" leaves nothing behind.
    const PreloadOperationStatus status = operation.GetStatus();
    if (!operation.CanIntegrate(timeBudgetMs))
        return false;
    const bool activationAllowed = operation.GetAllowSceneActivation();
    if (status != kPreloadPerformed)
        return false;
    if ((flags & (kStepStopping | kStepCompleteNow)) == 0 && !activationAllowed)
        return false;

    {
        Mutex::AutoLock lock(m_Mutex);
        m_IntegrationQueue.erase(m_IntegrationQueue.begin());
    }
    operation.IntegrateMainThread();
    if (!operation.LoadingThreadMayContinue())
        m_IntegrationSemaphore.Signal();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    operation.SetStatus(kPreloadIntegrated);
    operation.InvokeCoroutine();
    operation.Release();
    return true;
}

PreloadManagerOperation* PreloadManager::TakeNextOperation()
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_Waiting.empty())
        return nullptr;
    size_t chosen = 0;
    for (size_t i = 1; i < m_Waiting.size(); ++i)
    {
        if (m_Waiting[i]->GetPriority() > m_Waiting[chosen]->GetPriority())
            chosen = i;
    }
    PreloadManagerOperation* operation = m_Waiting[chosen];
    m_Waiting.erase(m_Waiting.begin() + chosen);
    m_IntegrationQueue.push_back(operation);
    return operation;
}

void PreloadManager::ProcessSingleOperation()
{
    PreloadManagerOperation* operation = TakeNextOperation();
    if (operation == nullptr)
        return;
    operation->Perform();
    const bool mayContinue = operation->LoadingThreadMayContinue();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    operation->SetStatus(kPreloadPerformed);
    if (!mayContinue)
        m_IntegrationSemaphore.Wait();
}

void* PreloadManager::LoadingThreadEntry(void* manager)
{
    static_cast<PreloadManager*>(manager)->RunLoadingThread();
    return nullptr;
}

void PreloadManager::RunLoadingThread()
{
    MemoryManager::SetThreadTempAllocatorSize(kLoadingThreadTempAllocatorSize);
    if (gScriptingHooks.attachThread != nullptr)
        gScriptingHooks.attachThread(m_ManagedDomain);
    m_ManagedDomain = nullptr;
    for (;;)
    {
        m_WorkSemaphore.Wait();
        GetGlobalCallbacks().preloadThreadWakeUp.Invoke();
        if (m_Thread.IsQuitRequested())
            break;
        ProcessSingleOperation();
    }
    if (gScriptingHooks.detachThread != nullptr)
        gScriptingHooks.detachThread();
}

void PreloadManager::Stop()
{
    if (m_Thread.IsRunning())
    {
        m_Thread.RequestQuit();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_WorkSemaphore.Signal();
    }
    // Integrating what the thread performed releases a thread held after an operation and lets
    // it reach its quit check; the pending work signals keep it from blocking meanwhile.
    for (;;)
    {
        bool integrationQueueEmpty;
        {
            Mutex::AutoLock lock(m_Mutex);
            integrationQueueEmpty = m_IntegrationQueue.empty();
        }
        if (!m_Thread.IsRunning() && integrationQueueEmpty)
            break;
        UpdatePreloadingSingleStep(kStepStopping, kUnlimitedBudgetMs);
        Thread::SleepSeconds(0.010);
    }
    // Also when the routine has already returned: the thread is joined either way (joining a
    // thread never started does nothing).
    m_Thread.Join(Thread::kJoinRequestQuit);
    m_WorkSemaphore.Reset();

    Mutex::AutoLock lock(m_Mutex);
    // Never taken: their waits are cleaned up, and they never report done.
    for (PreloadManagerOperation* operation : m_Waiting)
    {
        operation->CleanupCoroutine();
        operation->Release();
    }
    m_Waiting.clear();
    m_ManagedDomain = nullptr;
}

PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
        gPreloadManager = NewLabeled<PreloadManager>(kMemManager);
    return *gPreloadManager;
}

void ReleasePreloadManager()
{
    if (gPreloadManager == nullptr)
        return;
    PreloadManager* manager = gPreloadManager;
    manager->Stop();
    gPreloadManager = nullptr;
    DeleteLabeled(manager, kMemManager);
}

void StopPreloadManager()
{
    if (gPreloadManager != nullptr)
        gPreloadManager->Stop();
}

void SetPreloadThreadScriptingHooks(const PreloadThreadScriptingHooks& hooks)
{
    gScriptingHooks = hooks;
}
