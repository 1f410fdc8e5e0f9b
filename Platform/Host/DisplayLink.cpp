/*
 * Counts screen refreshes and calls the target on every n-th. The run loop is given this object's
 * address, so the destructor must withdraw it through Invalidate.
 */
#include "Platform/Host/DisplayLink.h"

#include "Platform/Host/RunLoop.h"

HostDisplayLink::HostDisplayLink(std::function<void()> target) : m_Target(std::move(target)) {}

HostDisplayLink::~HostDisplayLink()
{
    Invalidate();
}

void HostDisplayLink::SetFrameInterval(int interval)
{
    // Below 1 the platform keeps firing on every refresh.
    m_FrameInterval = interval < 1 ? 1 : interval;
}

void HostDisplayLink::AddToRunLoop(HostRunLoop& runLoop)
{
    m_RunLoop = &runLoop;
    runLoop.AddDisplayLink(this);
}

void HostDisplayLink::Invalidate()
{
    if (m_RunLoop != nullptr)
        m_RunLoop->RemoveDisplayLink(this);
    m_RunLoop = nullptr;
}

void HostDisplayLink::OnScreenRefresh()
{
    if (m_Paused)
        return;
    // With an interval of 3, two refreshes return here and the third fires.
    if (++m_RefreshesSinceFire < m_FrameInterval)
        return;
    m_RefreshesSinceFire = 0;
    if (m_Target)
        m_Target();
}
