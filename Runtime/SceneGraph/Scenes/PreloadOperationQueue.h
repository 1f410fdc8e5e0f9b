#pragma once

#include "Runtime/SceneGraph/Scenes/PreloadOperation.h"

// The queue the scene manager hands its operations to. The asset loading subsystem installs its
// preload manager here; until then a queue that does the loading on the main thread stands in.
class PreloadOperationQueue
{
public:
    virtual ~PreloadOperationQueue() = default;
    // Retains the operation until it has been integrated or abandoned.
    virtual void QueueOperation(PreloadOperation& operation) = 0;
    // Once per frame on the main thread: integrates the operations that are ready, in the order
    // they were taken, within the frame's time budget; an operation that must complete now makes
    // it complete everything instead.
    virtual void UpdatePreloading() = 0;
    // Runs every queued operation to the end, integration and completion callbacks included,
    // whether or not scene activation is allowed.
    virtual void WaitForAllOperations() = 0;
    // Integrates what was already loaded, then releases the operations that never started;
    // their waits are abandoned.
    virtual void Shutdown() = 0;
};

PreloadOperationQueue& GetPreloadOperationQueue();
// Null restores the main-thread queue.
void SetPreloadOperationQueue(PreloadOperationQueue* queue);
