#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Host/View.h"

// Stand-ins for the platform's text input views, its toolbar and the system keyboard's
// notifications. Typing, the return key and the keyboard's frame are driven by tests (and by
// the window's text input when one is open). One view at a time is the first responder: the
// view the system keyboard types into. Main thread only.

// The system keyboard's notifications; the object posted with each is a
// HostKeyboardNotificationInfo, or null when the notification carries no user info.
constexpr const char* kHostKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
constexpr const char* kHostKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
constexpr const char* kHostKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
// Posted with the text field as object when a field stops being the first responder.
constexpr const char* kHostTextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

// The keyboard's end frame in the window's points.
struct HostKeyboardNotificationInfo
{
    double x, y, width, height;
};

// The text input traits and the text common to fields and views.
class HostTextInput : public HostView
{
public:
    using HostView::HostView;

    const std::string& Text() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }

    int64_t keyboardType = 0;
    int64_t autocorrectionType = 0;
    int64_t autocapitalizationType = 2;
    int64_t keyboardAppearance = 0;
    int64_t returnKeyType = 0;
    bool secureTextEntry = false;
    double fontSize = 17;
    HostView* inputAccessoryView = nullptr;

    // Asked before typed text is applied; null accepts everything.
    std::function<bool(const std::string& replacement)> shouldChangeText;

    bool BecomeFirstResponder();
    // False when this view is not the first responder.
    bool ResignFirstResponder();
    bool IsFirstResponder() const;
    // The user types (or pastes) text at the end; false when the delegate refused it.
    bool Type(const std::string& text);

protected:
    virtual bool ShouldBeginEditing() { return true; }
    virtual void DidEndEditing() {}

private:
    std::string m_Text;
};

// Single-line input.
class HostTextField : public HostTextInput
{
public:
    using HostTextInput::HostTextInput;
    ~HostTextField() override;

    std::string placeholder;
    int borderStyle = 0;
    int clearButtonMode = 0;
    // Asked when the return key is pressed.
    std::function<bool()> shouldReturn;
    void PressReturn();

protected:
    void DidEndEditing() override;
};

// Multi-line input.
class HostTextView : public HostTextInput
{
public:
    using HostTextInput::HostTextInput;
    ~HostTextView() override;

    std::function<bool()> shouldBeginEditing;

protected:
    bool ShouldBeginEditing() override { return !shouldBeginEditing || shouldBeginEditing(); }
};

// A toolbar item: a custom view, or a system item (0 Done, 1 Cancel) with its action.
struct HostBarItem
{
    HostView* customView = nullptr;
    int systemItem = -1;
    std::function<void()> action;
};

class HostToolbar : public HostView
{
public:
    using HostView::HostView;

    // Custom views become subviews of the toolbar.
    void SetItems(std::vector<HostBarItem> items);
    const std::vector<HostBarItem>& Items() const { return m_Items; }
    // The user taps the item.
    void Tap(size_t index);

private:
    std::vector<HostBarItem> m_Items;
};

// The view the keyboard types into, or null.
HostTextInput* HostGetFirstResponder();
