#pragma once

#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"

// An operation that the preload queue runs: first its loading part, then its main-thread
// integration. The queue owns one reference while the operation is queued.
class PreloadOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }

    virtual void Perform() = 0;
    virtual void IntegrateMainThread() = 0;

    // Performs, integrates and marks done.
    void RunToCompletion();

    bool GetMustCompleteNextFrame() const { return m_MustCompleteNextFrame; }
    void SetMustCompleteNextFrame(bool must) { m_MustCompleteNextFrame = must; }

private:
    bool m_Done = false;
    bool m_MustCompleteNextFrame = false;
};

// The queue the scene manager hands its operations to. The asset loading subsystem installs its
// preload manager here; until then a main-thread queue that runs everything when asked stands in.
class PreloadOperationQueue
{
public:
    virtual ~PreloadOperationQueue() = default;
    // Retains the operation until it has completed.
    virtual void QueueOperation(PreloadOperation& operation) = 0;
    // Runs every queued operation to the end, integration and completion callbacks included.
    virtual void WaitForAllOperations() = 0;
    // Releases the queued operations without running them; their waits are abandoned.
    virtual void Shutdown() = 0;
};

PreloadOperationQueue& GetPreloadOperationQueue();
// Null restores the main-thread queue.
void SetPreloadOperationQueue(PreloadOperationQueue* queue);
