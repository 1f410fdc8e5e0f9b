/*
 * Answers which thread and processor the caller is on, comparing against a main-thread handle that
 * RememberMainThread records.
 */
#include "Runtime/CoreServices/Threads/CurrentThread.h"

#include <atomic>

#if defined(__linux__)
#include <sched.h>
#endif

namespace
{
std::atomic<pthread_t> gMainThread{};
std::atomic<bool> gMainThreadKnown{false};
}

pthread_t GetCurrentThreadHandle()
{
    return pthread_self();
}

void RememberMainThread()
{
    gMainThread.store(pthread_self());
    // Set after the handle, so a reader that sees true also sees the handle.
    gMainThreadKnown.store(true);
}

bool CurrentThreadIsMainThread()
{
    return gMainThreadKnown.load() && pthread_equal(gMainThread.load(), pthread_self());
}

int GetCurrentProcessor()
{
#if defined(__linux__)
    return sched_getcpu();
#else
    return -1;
#endif
}
