#pragma once

#include <cstdint>
#include <deque>

#include "Runtime/SceneGraph/Scenes/PreloadOperationQueue.h"

// A preload queue without a loading thread: the loading part of an operation runs on the main
// thread at the start of an integration step, one operation at a time, and the next one is taken
// only after the previous one was integrated. Taking picks the highest priority, the earliest
// queued among equals.
class MainThreadPreloadQueue : public PreloadOperationQueue
{
public:
    // What one frame may spend on integration: the budget of a loading thread below normal priority.
    static constexpr int32_t kFrameBudgetMs = 4;

    void QueueOperation(PreloadOperation& operation) override;
    void UpdatePreloading() override;
    void WaitForAllOperations() override;
    void Shutdown() override;

    bool IsLoadingOrQueued() const { return m_Performed != nullptr || !m_Waiting.empty(); }

private:
    enum StepFlags
    {
        kStepStopping = 1,     // takes nothing new; integrates regardless of scene activation
        kStepCompleteNow = 2,  // integrates regardless of scene activation
    };

    bool AnyMustCompleteNow() const;
    void PerformNext();
    // Integrates at most one operation; true when it did.
    bool IntegrateSingleStep(int flags, int32_t timeBudgetMs);

    std::deque<PreloadOperation*> m_Waiting;
    // Performed and waiting for its integration; nothing else is taken meanwhile.
    PreloadOperation* m_Performed = nullptr;
};
