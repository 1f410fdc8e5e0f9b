#pragma once

#include <functional>

class HostRunLoop;

// The frame timer: once added to a run loop it calls its target on every n-th screen
// refresh, n being its frame interval (1 at creation). A paused link counts no refreshes.
class HostDisplayLink
{
public:
    explicit HostDisplayLink(std::function<void()> target);
    ~HostDisplayLink();
    HostDisplayLink(const HostDisplayLink&) = delete;
    HostDisplayLink& operator=(const HostDisplayLink&) = delete;

    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_FrameInterval; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }

    void AddToRunLoop(HostRunLoop& runLoop);
    // Leaves the run loop for good.
    void Invalidate();

    void OnScreenRefresh();

private:
    std::function<void()> m_Target;
    HostRunLoop* m_RunLoop = nullptr;
    int m_FrameInterval = 1;
    int m_RefreshesSinceFire = 0;
    bool m_Paused = false;
};
