#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"

enum PreloadOperationStatus : int32_t
{
    kPreloadQueued = 0,
    kPreloadPerformed = 1,     // Perform has returned on the loading thread
    kPreloadIntegrated = 2,    // done
};

// An operation of the preload manager, in two halves: Perform reads and builds on the loading
// thread; IntegrateMainThread makes the result live on the main thread. Progress is written by
// the loading thread and read by the main thread.
class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override { return GetStatus() == kPreloadIntegrated; }
    float GetProgress() override { return m_Progress.load(std::memory_order_relaxed); }
    // Read by the loading thread while the manager's lock is held: must not block.
    int32_t GetPriority() override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int32_t priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    // Loading thread.
    virtual void Perform() = 0;
    // Main thread, every frame until it answers true; may spend up to the budget on work spread
    // over frames before the final integration is allowed.
    virtual bool CanIntegrate(int32_t timeBudgetMs) { return true; }
    // Main thread, once.
    virtual void IntegrateMainThread() {}
    // True makes the next frame's preloading complete every queued operation. Asked with the
    // manager's lock held: must not block.
    virtual bool MustCompleteNow() { return false; }
    // False holds the loading thread after this operation's Perform until it is integrated. Must
    // give the same answer every time it is asked.
    virtual bool LoadingThreadMayContinue() { return true; }

    PreloadOperationStatus GetStatus() const { return m_Status.load(std::memory_order_seq_cst); }
    // Stored after a full barrier: the other thread reads the status without the lock.
    void SetStatus(PreloadOperationStatus status) { m_Status.store(status, std::memory_order_seq_cst); }

protected:
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_relaxed); }
    std::atomic<float>& GetProgressField() { return m_Progress; }

private:
    std::atomic<PreloadOperationStatus> m_Status{kPreloadQueued};
    std::atomic<int32_t> m_Priority{0};
    std::atomic<float> m_Progress{0.0f};
};
