#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"

enum PreloadOperationStatus : int32_t
{
    kPreloadQueued = 0,
    kPreloadPerformed = 1,
    kPreloadIntegrated = 2,
};

// An operation that the preload queue runs in two halves: the loading part, then the main-thread
// integration that makes the result live. Done once integrated.
class PreloadOperation : public AsyncOperation
{
public:
    bool IsDone() override { return GetStatus() == kPreloadIntegrated; }
    float GetProgress() override { return m_Progress; }
    int32_t GetPriority() override { return m_Priority; }
    // Higher priorities are performed first among the operations still waiting.
    void SetPriority(int32_t priority) override { m_Priority = priority; }

    virtual void Perform() = 0;
    // Asked on the main thread before the integration, every frame until it answers true; may
    // spend up to the budget on work that can be spread over frames.
    virtual bool CanIntegrate(int32_t /*timeBudgetMs*/) { return true; }
    virtual void IntegrateMainThread() = 0;
    // True makes the next frame's preloading step complete every queued operation.
    virtual bool MustCompleteNow() { return false; }

    PreloadOperationStatus GetStatus() const { return m_Status.load(std::memory_order_seq_cst); }
    // The queue's bookkeeping; a threaded queue publishes the status across threads.
    void MarkPerformed() { m_Status.store(kPreloadPerformed, std::memory_order_seq_cst); }
    void MarkIntegrated() { m_Status.store(kPreloadIntegrated, std::memory_order_seq_cst); }

protected:
    void SetProgress(float progress) { m_Progress = progress; }

private:
    std::atomic<PreloadOperationStatus> m_Status{kPreloadQueued};
    int32_t m_Priority = 0;
    float m_Progress = 0.0f;
};
