#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"

#include <chrono>

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/Threads/CpuYield.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"

namespace
{
AsyncReadManager* gAsyncReadManager = nullptr;
constexpr size_t kAsyncReadInitialQueueCapacity = 16;
// A loader that locks a block whose read is under way waits about as long as reading a block
// from the page cache takes: a short spin there saves putting the loader to sleep and waking it
// again. Bounded in time, since the cost of the processor's spin hint differs tenfold between
// processors.
constexpr std::chrono::microseconds kWaiterSpin{30};
// A loader reading a file forward asks for its next block as soon as it has parsed the one
// before, some tens of microseconds later. A worker that looks for that request this long before
// it sleeps takes it up at once on a processor of its own, and the read overlaps the parsing; a
// sleeping worker is woken late from an idle processor, or onto the loader's own, where it can
// only run instead of the loader. Once requests stop, the worker sleeps after this long.
constexpr std::chrono::microseconds kWorkerLookAhead{100};
constexpr int kSpinsBetweenChecks = 32;

// Spins until condition holds (true), or until the time is up or giveUp holds (false); the
// clock and giveUp are looked at between bursts of spin hints.
template <class Condition, class GiveUp>
bool SpinUntil(std::chrono::microseconds limit, Condition condition, GiveUp giveUp)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    do
    {
        for (int spin = 0; spin < kSpinsBetweenChecks; ++spin)
        {
            if (condition())
                return true;
            CpuYield();
        }
    } while (!giveUp() && std::chrono::steady_clock::now() < end);
    return condition();
}

// Where the platform cannot say which processor a thread runs on, nothing is known to share one.
bool IsSameKnownProcessor(int first, int second)
{
    return first >= 0 && first == second;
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
    // Whether the worker sleeps or is about to: the signal is counted, so it ends either wait.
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
        if (!TakeQueued(batch))
        {
            WaitForSubmission();
            continue;
        }
        m_WorkerProcessor.store(GetCurrentProcessor(), std::memory_order_relaxed);
        // One wake-up may carry many commands; they run strictly in queue order.
        for (AsyncReadCommand* command : batch)
            Process(*command);
        batch.clear();
    }
}

bool AsyncReadManager::TakeQueued(dynamic_array<AsyncReadCommand*>& batch)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_Queue.empty())
        return false;
    batch.append(m_Queue.begin(), m_Queue.end());
    m_Queue.clear();
    m_HasQueued.store(false, std::memory_order_relaxed);
    return true;
}

// The worker tells requesters that it sleeps under the mutex, after seeing the queue empty
// there: a request either finds the flag and signals, or was queued before and is taken. So
// requests made while the worker runs or looks ahead cost no signal, and the semaphore never
// counts more than the one wake-up the sleeping worker is owed.
void AsyncReadManager::WaitForSubmission()
{
    const bool submitted = SpinUntil(
        kWorkerLookAhead,
        [this] { return m_HasQueued.load(std::memory_order_relaxed) || m_Thread.IsQuitRequested(); },
        [this] {
            // Looking ahead on the requester's own processor would only take it from the
            // requester.
            const int processor = GetCurrentProcessor();
            m_WorkerProcessor.store(processor, std::memory_order_relaxed);
            return IsSameKnownProcessor(processor, m_RequesterProcessor.load(std::memory_order_relaxed));
        });
    if (submitted)
        return;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (!m_Queue.empty())
            return;
        m_WorkerAsleep = true;
        m_WorkerProcessor.store(kNoProcessor, std::memory_order_relaxed);
    }
    m_Submissions.Wait();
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
    bool wakeWorker = false;
    {
        Mutex::AutoLock lock(m_Mutex);
        command.status.store(AsyncReadCommand::kStatusQueued);
        m_Queue.push_back(&command);
        m_HasQueued.store(true, std::memory_order_relaxed);
        m_RequesterProcessor.store(GetCurrentProcessor(), std::memory_order_relaxed);
        wakeWorker = m_WorkerAsleep;
        m_WorkerAsleep = false;
    }
    if (wakeWorker)
        m_Submissions.Signal();
}

bool AsyncReadManager::IsWorkerAsleep()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_WorkerAsleep;
}

// The worker signals a command's semaphore only when the waiting flag was set under the mutex,
// so a completion between the status check and the wait is not lost.
void AsyncReadManager::WaitForCompletion(AsyncReadCommand& command)
{
    // A stream reading forward mostly finds its block read already.
    if (command.status.load() != AsyncReadCommand::kStatusQueued)
        return;
    // Spinning while the worker runs on this same processor would only hold it off.
    const int processor = GetCurrentProcessor();
    if (SpinUntil(
            kWaiterSpin, [&command] { return command.status.load() != AsyncReadCommand::kStatusQueued; },
            [this, processor] { return IsSameKnownProcessor(m_WorkerProcessor.load(std::memory_order_relaxed), processor); }))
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
