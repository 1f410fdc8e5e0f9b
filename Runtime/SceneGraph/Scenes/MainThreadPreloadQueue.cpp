/*
 * Runs preload operations entirely on the calling thread through one step, which performs a
 * waiting operation if none is held and then tries to integrate it. The frame update, the blocking
 * wait and the shutdown share that step and differ in the flags and budget they pass and in when
 * they stop looping. The queue keeps its own reference to an operation from queueing until it is
 * integrated or dropped at shutdown.
 */
#include "Runtime/SceneGraph/Scenes/MainThreadPreloadQueue.h"

#include <climits>

#include "Platform/Host/MachTime.h"
#include "Runtime/CoreServices/Threads/AbsoluteTime.h"

namespace
{
constexpr int32_t kUnlimitedBudgetMs = INT32_MAX;

int64_t WholeMillisecondsSince(uint64_t start)
{
    return int64_t(AbsoluteTimeToNanoseconds(mach_absolute_time() - start) / 1000000u);
}
}  // namespace

void MainThreadPreloadQueue::QueueOperation(PreloadOperation& operation)
{
    operation.Retain();
    m_Waiting.push_back(&operation);
}

void MainThreadPreloadQueue::UpdatePreloading()
{
    if (AnyMustCompleteNow())
    {
        WaitForAllOperations();
        return;
    }
    const uint64_t start = mach_absolute_time();
    int64_t remaining = kFrameBudgetMs;
    while (IntegrateSingleStep(0, int32_t(remaining)))
    {
        // Time spent in Perform counts too, in whole milliseconds: 3.7 ms count as 3 and leave 1
        // for another step, 4.0 leave 0 and end the loop.
        remaining = kFrameBudgetMs - WholeMillisecondsSince(start);
        if (remaining < 1)
            break;
    }
}

// Operations queued by a running one, or by a completion callback, run in the same call.
void MainThreadPreloadQueue::WaitForAllOperations()
{
    while (IsLoadingOrQueued())
        IntegrateSingleStep(kStepCompleteNow, kUnlimitedBudgetMs);
}

void MainThreadPreloadQueue::Shutdown()
{
    while (m_Performed != nullptr)
        IntegrateSingleStep(kStepStopping, kUnlimitedBudgetMs);
    while (!m_Waiting.empty())
    {
        PreloadOperation* operation = m_Waiting.front();
        m_Waiting.pop_front();
        operation->CleanupCoroutine();
        operation->Release();
    }
}

// Every operation is asked, waiting or performed: an immediate load behind a held one still
// completes the whole queue.
bool MainThreadPreloadQueue::AnyMustCompleteNow() const
{
    bool mustComplete = m_Performed != nullptr && m_Performed->MustCompleteNow();
    for (PreloadOperation* operation : m_Waiting)
        mustComplete = operation->MustCompleteNow() || mustComplete;
    return mustComplete;
}

void MainThreadPreloadQueue::PerformNext()
{
    if (m_Waiting.empty())
        return;
    auto chosen = m_Waiting.begin();
    for (auto it = m_Waiting.begin() + 1; it != m_Waiting.end(); ++it)
    {
        if ((*it)->GetPriority() > (*chosen)->GetPriority())
            chosen = it;
    }
    m_Performed = *chosen;
    m_Waiting.erase(chosen);
    m_Performed->Perform();
    m_Performed->MarkPerformed();
}

bool MainThreadPreloadQueue::IntegrateSingleStep(int flags, int32_t timeBudgetMs)
{
    if (m_Performed == nullptr && (flags & kStepStopping) == 0)
        PerformNext();
    PreloadOperation* operation = m_Performed;
    // A refusal keeps the operation in m_Performed, so the next step asks again without repeating
    // Perform.
    if (operation == nullptr || !operation->CanIntegrate(timeBudgetMs))
        return false;
    if (flags == 0 && !operation->GetAllowSceneActivation())
        return false;
    // Cleared before the callbacks run, so a nested step cannot integrate this operation a second
    // time.
    m_Performed = nullptr;
    operation->IntegrateMainThread();
    operation->MarkIntegrated();
    operation->InvokeCoroutine();
    // Released last, since this may be the final reference.
    operation->Release();
    return true;
}
