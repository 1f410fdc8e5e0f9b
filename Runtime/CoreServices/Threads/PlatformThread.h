#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <pthread.h>

class Thread;

// Engine thread priorities.
enum ThreadPriority : int32_t
{
    kLowThreadPriority = 0,
    kBelowNormalThreadPriority = 1,
    kNormalThreadPriority = 2,
    kHighThreadPriority = 4,
};

// The POSIX side of a Thread.
class PlatformThread
{
public:
    // Starts the thread running ThreadEntryPoint(thread) with the engine priority;
    // stackSize 0 takes the default.
    void Create(Thread* thread, size_t stackSize, int32_t processorMask, int32_t priority);
    // Called first by the new thread: returns once Create has finished with the handle, so
    // the thread may use it (even to join itself) without racing its creator.
    void WaitUntilCreated() const;
    // Joins and forgets the thread; a thread that joins itself is reported, not blocked.
    void Join(const char* threadName);
    void ApplyPriority(int32_t priority);
    bool IsCreated() const { return m_Handle != 0; }

private:
    pthread_t m_Handle = 0;           // 0 when not started or joined
    int32_t m_DefaultPriority = 0;    // what the system gave the thread at creation
    int32_t m_ProcessorMask = 0;      // has no effect on this platform
    std::atomic<bool> m_Created{false};
};

// The scheduling priority for an engine priority in the policy's range [minimum, maximum]:
// the maximum for high, the system's default for normal, halfway from the minimum to the
// default for below normal, and the minimum for everything else.
int ThreadPriorityTarget(int32_t priority, int minimum, int maximum, int systemDefault);
