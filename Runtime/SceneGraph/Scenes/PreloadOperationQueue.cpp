/*
 * Holds the process-wide choice of preload queue: an installed pointer, which is never deleted
 * here, wins over a static main-thread queue that serves while it is null.
 */
#include "Runtime/SceneGraph/Scenes/PreloadOperationQueue.h"

#include "Runtime/SceneGraph/Scenes/MainThreadPreloadQueue.h"

namespace
{
MainThreadPreloadQueue gMainThreadPreloadQueue;
PreloadOperationQueue* gInstalledPreloadQueue = nullptr;
}  // namespace

PreloadOperationQueue& GetPreloadOperationQueue()
{
    return gInstalledPreloadQueue != nullptr ? *gInstalledPreloadQueue : gMainThreadPreloadQueue;
}

void SetPreloadOperationQueue(PreloadOperationQueue* queue)
{
    gInstalledPreloadQueue = queue;
}
