/*
 * Runs operations one at a time on a worker thread: callers append under the mutex and Run takes
 * from the front. One condition variable serves both directions, waking the worker for new work or
 * stopping and the waiters when an operation ends, so notifications go to all.
 */
#include "Platform/Host/OperationQueue.h"

// m_Thread is declared last, so the mutex, the queue and the flags exist before Run starts.
HostOperationQueue::HostOperationQueue() : m_Thread([this] { Run(); }) {}

HostOperationQueue::~HostOperationQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void HostOperationQueue::AddOperation(std::function<void()> operation)
{
    if (!operation)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Operations.push_back(std::move(operation));
    }
    m_Changed.notify_all();
}

void HostOperationQueue::WaitUntilAllOperationsAreFinished()
{
    // On the queue's thread the wait would wait for itself.
    if (IsQueueThread())
        return;
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Operations.empty() && m_Running == 0; });
}

void HostOperationQueue::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (true)
    {
        m_Changed.wait(lock, [this] { return m_Stopping || !m_Operations.empty(); });
        // Stopping is heeded only once the queue is empty, which lets queued operations finish.
        if (m_Operations.empty())
            return;
        std::function<void()> operation = std::move(m_Operations.front());
        m_Operations.pop_front();
        ++m_Running;
        // Unlocked so that the operation can add others; m_Running keeps waiters from taking an
        // empty queue for a finished one.
        lock.unlock();
        operation();
        lock.lock();
        --m_Running;
        m_Changed.notify_all();
    }
}
