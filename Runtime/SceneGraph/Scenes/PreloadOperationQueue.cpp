#include "Runtime/SceneGraph/Scenes/PreloadOperationQueue.h"

#include <deque>

void PreloadOperation::RunToCompletion()
{
    Perform();
    IntegrateMainThread();
    m_Done = true;
}

namespace
{
class MainThreadPreloadQueue : public PreloadOperationQueue
{
public:
    void QueueOperation(PreloadOperation& operation) override
    {
        operation.Retain();
        m_Queued.push_back(&operation);
    }

    // Operations queued by a running one (a single scene load queues an unload) run in the same call.
    void WaitForAllOperations() override
    {
        while (!m_Queued.empty())
        {
            PreloadOperation* operation = m_Queued.front();
            m_Queued.pop_front();
            operation->RunToCompletion();
            operation->InvokeCoroutine();
            operation->Release();
        }
    }

    void Shutdown() override
    {
        while (!m_Queued.empty())
        {
            PreloadOperation* operation = m_Queued.front();
            m_Queued.pop_front();
            operation->CleanupCoroutine();
            operation->Release();
        }
    }

private:
    std::deque<PreloadOperation*> m_Queued;
};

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
