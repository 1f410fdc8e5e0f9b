/*
 * Keeps at most one spinner in a function-local static: showing creates it, sets its scale and
 * adds it to the parent, and hiding stops, detaches and destroys it. A later show can then use a
 * new style.
 */
#include "Classes/UI/ActivityIndicator.h"

#include <memory>

#include "Platform/Host/Screen.h"

namespace
{
std::unique_ptr<ActivityIndicator>& TheActivityIndicator()
{
    static std::unique_ptr<ActivityIndicator> indicator;
    return indicator;
}
}  // namespace

ActivityIndicator* ActivityIndicator::Instance()
{
    return TheActivityIndicator().get();
}

// Without a parent the spinner still counts as animating, but its centre is not updated.
void ActivityIndicator::Show(HostView* parent)
{
    if (parent != nullptr)
        parent->AddSubview(this);
    m_Animating = true;
    LayoutSubviews();
}

void ActivityIndicator::LayoutSubviews()
{
    // The parent is the superview; it may go first, so no pointer of its own is kept.
    const HostView* parent = Superview();
    if (parent == nullptr)
        return;
    // A parent of 480 by 320 gives the centre 240, 160.
    m_CenterX = parent->Width() * 0.5;
    m_CenterY = parent->Height() * 0.5;
}

void ShellShowActivityIndicator(HostView* parent, int style)
{
    if (TheActivityIndicator() || style < 0)
        return;
    TheActivityIndicator() = std::make_unique<ActivityIndicator>(style);
    TheActivityIndicator()->SetContentScaleFactor(HostGetMainScreen()->scale);
    TheActivityIndicator()->Show(parent);
}

void ShellHideActivityIndicator()
{
    if (!TheActivityIndicator())
        return;
    TheActivityIndicator()->StopAnimating();
    TheActivityIndicator()->RemoveFromSuperview();
    TheActivityIndicator().reset();
}
