#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The platform's operation queue: operations run one after another, in the order they were
// added, on the queue's own thread. The destructor lets every queued operation run, then joins.
class HostOperationQueue
{
public:
    HostOperationQueue();
    ~HostOperationQueue();
    HostOperationQueue(const HostOperationQueue&) = delete;
    HostOperationQueue& operator=(const HostOperationQueue&) = delete;

    void AddOperation(std::function<void()> operation);
    // Blocks until every operation added so far has run (at once on the queue's own thread).
    void WaitUntilAllOperationsAreFinished();
    bool IsQueueThread() const { return std::this_thread::get_id() == m_Thread.get_id(); }

private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Operations;
    size_t m_Running = 0;
    bool m_Stopping = false;
    std::thread m_Thread;
};
