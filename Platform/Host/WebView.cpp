/*
 * Passes scripted page events to the web view's delegate, dropping them when there is none, and
 * keeps a button's titles and actions as short lists searched in order.
 */
#include "Platform/Host/WebView.h"

void HostWebView::DeliverStart()
{
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidStartLoad(*this);
}

void HostWebView::DeliverFinish()
{
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidFinishLoad(*this);
}

void HostWebView::DeliverFailure(const std::string& localizedDescription)
{
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidFailLoadWithError(*this, localizedDescription);
}

void HostButton::SetTitle(const std::string& title, int state)
{
    // A known state's title is replaced, so the list holds one title per state and the first match
    // is the only one.
    for (auto& [s, t] : m_Titles)
        if (s == state)
        {
            t = title;
            return;
        }
    m_Titles.emplace_back(state, title);
}

std::string HostButton::Title(int state) const
{
    for (const auto& [s, t] : m_Titles)
        if (s == state)
            return t;
    // The normal state's title does not stand in for a state without one.
    return std::string();
}

void HostButton::AddTarget(std::function<void(HostButton&)> action, unsigned controlEvents)
{
    m_Actions.emplace_back(controlEvents, std::move(action));
}

void HostButton::Tap()
{
    // Copied: an action may remove the button (and with it this list's owner's interest).
    const auto actions = m_Actions;
    // Each action has its own event mask: with 64 or 65 it runs on a tap, with 1 it does not.
    for (const auto& [events, action] : actions)
        if ((events & kControlEventTouchUpInside) != 0)
            action(*this);
}
