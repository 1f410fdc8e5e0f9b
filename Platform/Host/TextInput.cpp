#include "Platform/Host/TextInput.h"

#include "Platform/Host/NotificationCenter.h"

namespace
{
HostTextInput* gFirstResponder = nullptr;
}

bool HostTextInput::BecomeFirstResponder()
{
    if (gFirstResponder == this)
        return true;
    if (!ShouldBeginEditing())
        return false;
    if (gFirstResponder != nullptr)
        gFirstResponder->ResignFirstResponder();
    gFirstResponder = this;
    return true;
}

bool HostTextInput::ResignFirstResponder()
{
    if (gFirstResponder != this)
        return false;
    gFirstResponder = nullptr;
    DidEndEditing();
    return true;
}

bool HostTextInput::IsFirstResponder() const
{
    return gFirstResponder == this;
}

bool HostTextInput::Type(const std::string& text)
{
    if (shouldChangeText && !shouldChangeText(text))
        return false;
    m_Text += text;
    return true;
}

HostTextField::~HostTextField()
{
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
}

void HostTextField::PressReturn()
{
    if (shouldReturn)
        shouldReturn();
}

void HostTextField::DidEndEditing()
{
    HostPostNotification(kHostTextFieldTextDidEndEditingNotification, this);
}

HostTextView::~HostTextView()
{
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
}

void HostToolbar::SetItems(std::vector<HostBarItem> items)
{
    for (const HostBarItem& item : m_Items)
        if (item.customView != nullptr && item.customView->Superview() == this)
            item.customView->RemoveFromSuperview();
    m_Items = std::move(items);
    for (const HostBarItem& item : m_Items)
        if (item.customView != nullptr)
            AddSubview(item.customView);
}

void HostToolbar::Tap(size_t index)
{
    if (index < m_Items.size() && m_Items[index].action)
        m_Items[index].action();
}

HostTextInput* HostGetFirstResponder()
{
    return gFirstResponder;
}
