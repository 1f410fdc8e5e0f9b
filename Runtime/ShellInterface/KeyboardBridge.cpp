/*
 * Forwards the scripts' on-screen keyboard calls to the shell's callbacks and keeps a copy of the
 * settings the keyboard was opened with. Opening stores the copy, asks the shell to create the
 * keyboard and queues the show. Text typed afterwards is fetched from the shell and does not
 * change the copy.
 */
#include "Runtime/ShellInterface/KeyboardBridge.h"

#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"

namespace
{
// KeyboardOpen fills this by position, so the field order must match its initialiser; the four
// bools in a row could be swapped without a compile error.
struct OpenedKeyboard
{
    std::string text;
    std::string placeholder;
    uint32_t keyboardType = 0;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
};
OpenedKeyboard gOpened;
} // namespace

void KeyboardOpen(const std::string& text, uint32_t keyboardType, bool autocorrection, bool multiline, bool secure,
                  bool alert, const std::string& placeholder)
{
    // Stored before the callback runs, because the callback receives pointers into these strings.
    // The next open or release may invalidate them.
    gOpened = OpenedKeyboard{text, placeholder, keyboardType, autocorrection, multiline, secure, alert};
    if (GetShellCallbacks().keyboardCreate != nullptr)
        GetShellCallbacks().keyboardCreate(keyboardType, autocorrection ? 1 : 0, multiline, secure, alert ? 1 : 0,
                                           gOpened.text.c_str(), gOpened.placeholder.c_str());
    // Queued even when the shell has no create callback.
    AppQueueKeyboardShow();
}

std::string KeyboardGetText()
{
    return GetShellCallbacks().keyboardGetText != nullptr ? GetShellCallbacks().keyboardGetText() : std::string();
}

void KeyboardSetText(const std::string& text)
{
    if (GetShellCallbacks().keyboardSetText != nullptr)
        GetShellCallbacks().keyboardSetText(text.c_str());
}

void KeyboardSetInputHidden(bool hidden)
{
    if (GetShellCallbacks().keyboardSetInputHidden != nullptr)
        GetShellCallbacks().keyboardSetInputHidden(hidden);
}

bool KeyboardIsActive()
{
    return GetShellCallbacks().keyboardIsActive != nullptr && GetShellCallbacks().keyboardIsActive();
}

bool KeyboardIsDone()
{
    return GetShellCallbacks().keyboardIsDone != nullptr && GetShellCallbacks().keyboardIsDone();
}

bool KeyboardWasCanceled()
{
    return GetShellCallbacks().keyboardWasCanceled != nullptr && GetShellCallbacks().keyboardWasCanceled();
}

void KeyboardSetActive(bool active)
{
    void (*call)() = active ? GetShellCallbacks().keyboardShow : GetShellCallbacks().keyboardHide;
    if (call != nullptr)
        call();
}

void KeyboardClose()
{
    if (GetShellCallbacks().keyboardHide != nullptr)
        GetShellCallbacks().keyboardHide();
}

// Resets the copy alone; it does not hide the keyboard.
void KeyboardRelease()
{
    gOpened = OpenedKeyboard();
}

// The reference follows the stored copy, so its content changes with the next open or release.
const std::string& KeyboardOpenedText()
{
    return gOpened.text;
}
