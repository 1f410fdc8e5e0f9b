/*
 * Covers the root view's area, or none without a root view, and runs the given block when touches
 * end; a layout update passes the root's size on to the direct subviews.
 */
#include "Classes/UI/CancelOnTouchView.h"

CancelOnTouchView::CancelOnTouchView(const HostView* rootView, std::function<void()> onTouch)
    : HostView(0, 0, rootView != nullptr ? rootView->Width() : 0, rootView != nullptr ? rootView->Height() : 0),
      m_OnTouch(std::move(onTouch))
{
}

void CancelOnTouchView::OnOrvexUpdateViewLayout(const HostView* rootView)
{
    if (rootView == nullptr)
        return;
    SetSize(rootView->Width(), rootView->Height());
    for (HostView* subview : Subviews())
        subview->SetSize(rootView->Width(), rootView->Height());
}

void CancelOnTouchView::TouchesEnded(const HostTouchSet&)
{
    // A copy: the block may end the playback that owns this view.
    std::function<void()> onTouch = m_OnTouch;
    // Calling an empty std::function would throw.
    if (onTouch)
        onTouch();
}
