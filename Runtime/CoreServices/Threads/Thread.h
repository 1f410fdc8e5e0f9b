#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "Runtime/CoreServices/Threads/PlatformThread.h"

// Every engine thread starts through a Thread: it gets its own temporary allocator and its
// name before the entry function runs, and gives the allocator back after it returns.
class Thread
{
public:
    using EntryFunction = void* (*)(void* userData);

    // Join flag: ask the thread to quit before joining it.
    static constexpr int kJoinRequestQuit = 1;

    Thread() = default;
    // Releases nothing: the thread must have been joined.
    ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Not owned; set before Run. Linux keeps at most the first 15 characters.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    void Run(EntryFunction entry, void* userData, size_t stackSize = 0, int32_t processorMask = -1);
    // With kJoinRequestQuit and a running thread, sets the quit flag first.
    void Join(int flags = 0);
    void RequestQuit();
    bool IsQuitRequested() const { return m_QuitRequested.load(); }
    bool IsRunning() const { return m_Running.load(); }

    void SetPriority(int32_t priority);
    int32_t GetPriority() const { return m_Priority; }

    static void SleepSeconds(double seconds);
    // What SleepSeconds passes to nanosleep: whole seconds rounded down, the remainder in
    // whole microseconds.
    static timespec SleepDuration(double seconds);

private:
    friend void* ThreadEntryPoint(void* thread);

    PlatformThread m_PlatformThread;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    int32_t m_Priority = kNormalThreadPriority;
    const char* m_Name = nullptr;
};

// The start routine of every engine thread; its argument is the Thread.
void* ThreadEntryPoint(void* thread);
