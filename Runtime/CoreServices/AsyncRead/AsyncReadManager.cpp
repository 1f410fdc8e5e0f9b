#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"

#include <chrono>

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/Threads/CpuYield.h"

namespace
{
AsyncReadManager* gAsyncReadManager = nullptr;
constexpr size_t kAsyncReadInitialQueueCapacity = 16;
// A loader that locks a block whose read is still under way waits about as long as reading a
// block from the page cache takes: a short spin there saves putting the loader to sleep and
// waking it again. Bounded in time, since the cost of the processor's spin hint differs tenfold
// between processors. The worker itself never spins: between requests it sleeps on the
// submission semaphore, so an idle or slowly fed read thread costs no processor time.
constexpr std::chrono::microseconds kSpinBeforeSleeping{30};
constexpr int kSpinsBetweenClockReads = 32;

template <class Condition>
bool SpinUntil(Condition condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + kSpinBeforeSleeping;
    do
    {
        for (int spin = 0; spin < kSpinsBetweenClockReads; ++spin)
        {
            if (condition())
                return true;
            CpuYield();
        }
    } while (std::chrono::steady_clock::now() < giveUp);
    return condition();
}
}

AsyncReadManager::AsyncReadManager()
{
    m_Queue.reserve(kAsyncReadInitialQueueCapacity);
    m_Thread.SetName("AsyncReadManager");
    m_Thread.Run(&WorkerEntry, this);
}

AsyncReadManager::~AsyncReadManager()
{
    m_Thread.RequestQuit();
    m_Submissions.Signal();
    m_Thread.Join(Thread::kJoinRequestQuit);
    m_FileCache.CloseAll();
}

void* AsyncReadManager::WorkerEntry(void* manager)
{
    static_cast<AsyncReadManager*>(manager)->RunWorker();
    return nullptr;
}

void AsyncReadManager::RunWorker()
{
    dynamic_array<AsyncReadCommand*> batch(kMemFile);
    batch.reserve(kAsyncReadInitialQueueCapacity);
    while (!m_Thread.IsQuitRequested())
    {
        m_Submissions.Wait();
        if (m_Thread.IsQuitRequested())
            break;
        {
            Mutex::AutoLock lock(m_Mutex);
            batch.append(m_Queue.begin(), m_Queue.end());
            m_Queue.clear();
        }
        // One wake-up may carry many commands; they run strictly in queue order.
        for (AsyncReadCommand* command : batch)
            Process(*command);
        batch.clear();
    }
}

void AsyncReadManager::Process(AsyncReadCommand& command)
{
    switch (command.kind)
    {
        case AsyncReadCommand::kKindCloseAllCachedFiles:
            m_FileCache.CloseAll();
            Complete(command, AsyncReadCommand::kStatusDone);
            return;
        case AsyncReadCommand::kKindCloseCachedFile:
            m_FileCache.Close(command.path);
            Complete(command, AsyncReadCommand::kStatusDone);
            return;
        case AsyncReadCommand::kKindRead:
        {
            void* file = m_FileCache.Open(command.path);
            const AsyncReadFileOperations* operations = GetAsyncReadFileOperations();
            bool complete = file != nullptr && operations != nullptr &&
                            operations->readAt(file, command.offset, command.buffer, command.size) == command.size;
            Complete(command, complete ? AsyncReadCommand::kStatusDone : AsyncReadCommand::kStatusFailed);
            return;
        }
        default:
            Complete(command, AsyncReadCommand::kStatusFailed);
            return;
    }
}

// A caller that sees the final status without waiting may free the command at once, so the
// status is the last field written unless a waiter is blocked on the semaphore.
void AsyncReadManager::Complete(AsyncReadCommand& command, int32_t status)
{
    Mutex::AutoLock lock(m_Mutex);
    bool signal = command.waiting;
    command.status.store(status);
    if (signal)
        command.completion.Signal();
}

void AsyncReadManager::Request(AsyncReadCommand& command)
{
    {
        Mutex::AutoLock lock(m_Mutex);
        command.status.store(AsyncReadCommand::kStatusQueued);
        m_Queue.push_back(&command);
    }
    m_Submissions.Signal();
}

// The worker signals a command's semaphore only when the waiting flag was set under the mutex,
// so a completion between the status check and the wait is not lost.
void AsyncReadManager::WaitForCompletion(AsyncReadCommand& command)
{
    if (SpinUntil([&command] { return command.status.load() != AsyncReadCommand::kStatusQueued; }))
        return;
    m_Mutex.Lock();
    if (command.status.load() != AsyncReadCommand::kStatusQueued)
    {
        m_Mutex.Unlock();
        return;
    }
    command.waiting = true;
    m_Mutex.Unlock();
    command.completion.Wait();
    Mutex::AutoLock lock(m_Mutex);
    command.waiting = false;
}

void CreateAsyncReadManager()
{
    if (gAsyncReadManager == nullptr)
        gAsyncReadManager = new AsyncReadManager();
}

void DestroyAsyncReadManager()
{
    delete gAsyncReadManager;
    gAsyncReadManager = nullptr;
}

AsyncReadManager* GetAsyncReadManager()
{
    return gAsyncReadManager;
}

void AsyncReadRequest(AsyncReadCommand& command)
{
    if (gAsyncReadManager == nullptr)
    {
        command.status.store(AsyncReadCommand::kStatusFailed);
        return;
    }
    gAsyncReadManager->Request(command);
}

void AsyncReadWaitForCompletion(AsyncReadCommand& command)
{
    if (gAsyncReadManager != nullptr)
        gAsyncReadManager->WaitForCompletion(command);
}

void AsyncReadCloseCachedFile(const char* path)
{
    AsyncReadCommand command;
    command.path = path;
    command.kind = AsyncReadCommand::kKindCloseCachedFile;
    AsyncReadRequest(command);
    AsyncReadWaitForCompletion(command);
}
