#pragma once

#include <functional>

#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"

// A transparent view over a movie: a touch that ends on it runs the block.
class CancelOnTouchView : public HostView
{
public:
    CancelOnTouchView(const HostView* rootView, std::function<void()> onTouch);
    void OnOrvexUpdateViewLayout(const HostView* rootView);

    void TouchesBegan(const HostTouchSet&) {}
    void TouchesMoved(const HostTouchSet&) {}
    void TouchesCancelled(const HostTouchSet&) {}
    void TouchesEnded(const HostTouchSet&);

private:
    std::function<void()> m_OnTouch;
};
