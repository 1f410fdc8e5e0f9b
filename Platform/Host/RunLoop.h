#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class HostDisplayLink;

// The main thread's run loop: tasks queued for a later pass (a delayed perform with delay 0,
// an asynchronous dispatch to the main queue), the display links it drives from the screen's
// refreshes, and the window's events when a window is open. Tasks may be queued from any
// thread; everything else belongs to the main thread.
class HostRunLoop
{
public:
    // The screen refreshes 60 times a second.
    static constexpr uint64_t kRefreshPeriodNanoseconds = 1000000000ull / 60;

    static HostRunLoop& Main();

    void Perform(std::function<void()> task);
    void AddDisplayLink(HostDisplayLink* link);
    void RemoveDisplayLink(HostDisplayLink* link);
    // Events of the open window; answers false once the window was closed.
    void SetEventPump(std::function<bool()> pump);

    // One screen refresh: every display link added counts it.
    void Refresh();
    // Handles the window events already waiting, without blocking and without running tasks or
    // refreshes; a close is kept for the next pass.
    void AcceptInput();
    // Runs the tasks queued before this call; those they queue wait for the next pass. Answers
    // whether any ran.
    bool RunQueuedTasks();
    // Passes until Stop(): queued tasks, window events, then one refresh per refresh period of
    // the host clock. Answers false when the window was closed, true when stopped.
    bool Run();
    void Stop();
    bool IsStopped() const { return m_Stopped; }
    // Drops tasks, links and the pump (tests, and the end of the application).
    void Reset();

private:
    std::mutex m_TaskMutex;
    std::vector<std::function<void()>> m_Tasks;
    std::vector<HostDisplayLink*> m_DisplayLinks;
    std::function<bool()> m_EventPump;
    bool m_Stopped = false;
    bool m_WindowClosed = false;
};
