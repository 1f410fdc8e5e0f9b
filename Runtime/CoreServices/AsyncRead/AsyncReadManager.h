#pragma once

#include <atomic>

#include "Runtime/CoreServices/AsyncRead/AsyncReadCommand.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadFileCache.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PlatformIOS/Semaphore.h"

// One background thread, "AsyncReadManager", reads byte ranges of files for the loaders so that
// file input overlaps with parsing. Any thread may request and wait; only the worker touches
// the files.
class AsyncReadManager
{
public:
    AsyncReadManager();
    // Commands still queued are not completed: callers must not destroy it while they wait.
    ~AsyncReadManager();
    AsyncReadManager(const AsyncReadManager&) = delete;
    AsyncReadManager& operator=(const AsyncReadManager&) = delete;

    void Request(AsyncReadCommand& command);
    void WaitForCompletion(AsyncReadCommand& command);
    // True while the worker sleeps until the next request; it sleeps a short while after the
    // last one.
    bool IsWorkerAsleep();

private:
    static void* WorkerEntry(void* manager);
    void RunWorker();
    // Moves every queued command into batch; false when none is queued.
    bool TakeQueued(dynamic_array<AsyncReadCommand*>& batch);
    // Returns when a command may be queued or the thread is asked to quit.
    void WaitForSubmission();
    void Process(AsyncReadCommand& command);
    void Complete(AsyncReadCommand& command, int32_t status);

    dynamic_array<AsyncReadCommand*> m_Queue{kMemDynamicArray};
    Mutex m_Mutex;
    Thread m_Thread;
    Semaphore m_Submissions;
    AsyncReadFileCache m_FileCache;
    // Set under the mutex with every request and cleared when the worker takes the queue; read
    // without it only while the worker looks for work before sleeping.
    std::atomic<bool> m_HasQueued{false};
    bool m_WorkerAsleep = false;   // guarded by the mutex: the next request signals the semaphore
    // Where the worker and the last requester last ran, for deciding whether spinning can help.
    static constexpr int kNoProcessor = -1;
    std::atomic<int> m_WorkerProcessor{kNoProcessor};
    std::atomic<int> m_RequesterProcessor{kNoProcessor};
};

void CreateAsyncReadManager();
void DestroyAsyncReadManager();
AsyncReadManager* GetAsyncReadManager();

// Queues a command on the global manager; without a manager the command fails at once.
void AsyncReadRequest(AsyncReadCommand& command);
// Blocks until the command is no longer queued.
void AsyncReadWaitForCompletion(AsyncReadCommand& command);
// Closes the cached file of the path, if any, and waits for it.
void AsyncReadCloseCachedFile(const char* path);
