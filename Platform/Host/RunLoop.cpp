/*
 * Drives the main thread in passes: Run takes the queued tasks, polls the window, sleeps until the
 * next refresh is due and then fires the display links. Only the task queue is guarded by the
 * mutex; links, pump and flags are plain members. Stop just sets a flag, which Run checks after
 * the tasks and at the start of a pass, and Refresh before each link.
 */
#include "Platform/Host/RunLoop.h"

#include <algorithm>
#include <ctime>

#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/MachTime.h"

namespace
{
void SleepNanoseconds(uint64_t nanoseconds)
{
    timespec pause{};
    pause.tv_sec = time_t(nanoseconds / 1000000000ull);
    pause.tv_nsec = long(nanoseconds % 1000000000ull);
    nanosleep(&pause, nullptr);
}
}  // namespace

HostRunLoop& HostRunLoop::Main()
{
    static HostRunLoop mainLoop;
    return mainLoop;
}

void HostRunLoop::Perform(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(m_TaskMutex);
    m_Tasks.push_back(std::move(task));
}

void HostRunLoop::AddDisplayLink(HostDisplayLink* link)
{
    if (std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) == m_DisplayLinks.end())
        m_DisplayLinks.push_back(link);
}

void HostRunLoop::RemoveDisplayLink(HostDisplayLink* link)
{
    m_DisplayLinks.erase(std::remove(m_DisplayLinks.begin(), m_DisplayLinks.end(), link), m_DisplayLinks.end());
}

void HostRunLoop::SetEventPump(std::function<bool()> pump)
{
    m_EventPump = std::move(pump);
}

void HostRunLoop::Refresh()
{
    // A link may remove itself or stop the loop while it fires.
    std::vector<HostDisplayLink*> links = m_DisplayLinks;
    for (HostDisplayLink* link : links)
    {
        if (m_Stopped)
            return;
        // The copy can still hold a link that an earlier one removed, so the pointer is looked up
        // in the live list before it is followed.
        if (std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) != m_DisplayLinks.end())
            link->OnScreenRefresh();
    }
}

void HostRunLoop::AcceptInput()
{
    if (m_EventPump && !m_EventPump())
        m_WindowClosed = true;
}

bool HostRunLoop::RunQueuedTasks()
{
    std::vector<std::function<void()>> tasks;
    {
        // Swapping under the lock and running outside it lets a task call Perform without
        // deadlocking on this mutex.
        std::lock_guard<std::mutex> lock(m_TaskMutex);
        tasks.swap(m_Tasks);
    }
    for (std::function<void()>& task : tasks)
        task();
    return !tasks.empty();
}

bool HostRunLoop::Run()
{
    m_Stopped = false;
    uint64_t nextRefresh = mach_absolute_time();
    while (!m_Stopped)
    {
        RunQueuedTasks();
        if (m_Stopped)
            break;
        if (m_WindowClosed || (m_EventPump && !m_EventPump()))
            return false;
        // The period is 16666666 ns. A refresh due at 0 but reached at 5000000 puts the next at
        // 16666666; reached at 40000000, it puts the next at 40000000.
        uint64_t now = mach_absolute_time();
        if (now < nextRefresh)
            SleepNanoseconds(nextRefresh - now);
        // A slow frame skips the refreshes it missed, as a screen does.
        nextRefresh = std::max(nextRefresh + kRefreshPeriodNanoseconds, mach_absolute_time());
        Refresh();
    }
    return true;
}

void HostRunLoop::Stop()
{
    m_Stopped = true;
}

void HostRunLoop::Reset()
{
    std::lock_guard<std::mutex> lock(m_TaskMutex);
    m_Tasks.clear();
    m_DisplayLinks.clear();
    m_EventPump = nullptr;
    m_Stopped = false;
    m_WindowClosed = false;
}
