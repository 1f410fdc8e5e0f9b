/*
 * Runs an entry function on its own thread with set-up and clean-up around it. Run fills in the
 * object before starting the thread, and ThreadEntryPoint reads it from there. Quitting is
 * cooperative: RequestQuit only sets a flag, which the entry function must poll through
 * IsQuitRequested.
 */
#include "Runtime/CoreServices/Threads/Thread.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <dlfcn.h>

#include "Runtime/CoreServices/Memory/MemoryManager.h"

void Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int32_t processorMask)
{
    m_QuitRequested.store(false);
    m_Entry = entry;
    m_UserData = userData;
    // Set before the thread starts: a short entry function may finish before Create returns, and
    // its false must not be overwritten.
    m_Running.store(true);
    m_PlatformThread.Create(this, stackSize, processorMask, m_Priority);
}

void Thread::Join(int flags)
{
    if (m_Running.load() && (flags & kJoinRequestQuit) != 0)
        RequestQuit();
    m_PlatformThread.Join(m_Name);
    m_Running.store(false);
}

void Thread::RequestQuit()
{
    m_QuitRequested.store(true);  // sequentially consistent: a full barrier
}

void Thread::SetPriority(int32_t priority)
{
    if (priority == m_Priority)
        return;
    m_Priority = priority;
    // Before Run the value is only stored; Run hands it to Create.
    if (m_Running.load())
        m_PlatformThread.ApplyPriority(priority);
}

timespec Thread::SleepDuration(double seconds)
{
    if (!std::isfinite(seconds))
        return timespec{};
    double wholeSeconds = std::floor(seconds);
    // 2.25 gives 2 s and 250000 us. -0.25 rounds down to -1 s plus 750000 us; nanosleep rejects
    // negative seconds, so SleepSeconds returns at once.
    long microseconds = static_cast<long>((seconds - wholeSeconds) * 1000000.0);
    timespec duration{};
    duration.tv_sec = static_cast<time_t>(wholeSeconds);
    duration.tv_nsec = microseconds * 1000;
    return duration;
}

void Thread::SleepSeconds(double seconds)
{
    timespec duration = SleepDuration(seconds);
    timespec remaining{};
    // A signal handler must not cut the sleep short.
    while (nanosleep(&duration, &remaining) != 0 && errno == EINTR)
        duration = remaining;
}

namespace
{
using SetThreadNameFunction = int (*)(pthread_t, const char*);

// Linux keeps thread names of at most 15 characters and refuses longer ones outright.
constexpr size_t kMaxPlatformThreadNameLength = 15;

void NameCurrentThread(const char* name)
{
    static const SetThreadNameFunction setName =
        reinterpret_cast<SetThreadNameFunction>(dlsym(RTLD_DEFAULT, "pthread_setname_np"));
    if (setName == nullptr)
        return;
    char shortened[kMaxPlatformThreadNameLength + 1] = {};
    // strncpy adds no terminator to a name it cuts; the zeroed 16th byte supplies it.
    std::strncpy(shortened, name, kMaxPlatformThreadNameLength);
    setName(pthread_self(), shortened);
}
}

void* ThreadEntryPoint(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    thread->m_PlatformThread.WaitUntilCreated();
    MemoryManager::InitializeThreadTempAllocator(0);
    if (thread->m_Name != nullptr)
        NameCurrentThread(thread->m_Name);
    void* exitValue = thread->m_Entry(thread->m_UserData);
    // IsRunning turns false while clean-up is still ahead, so it does not show that the thread has
    // ended.
    thread->m_Running.store(false);  // sequentially consistent: a full barrier
    MemoryManager::CleanupThreadTempAllocator();
    return exitValue;
}
