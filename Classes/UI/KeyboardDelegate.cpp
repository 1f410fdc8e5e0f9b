/*
 * Runs the on-screen keyboard and the text input that goes with it, behind the ShellKeyboard
 * functions the engine calls. Create fills in the text view or the text field, Show adds it hidden
 * and gives it the focus, and the host's keyboard notifications then place and reveal it. Return,
 * the toolbar buttons and the end of editing all finish through Hide, after which the engine reads
 * the flags and the text. One delegate exists at a time; the wish to hide the input is kept
 * outside it, so it can be set earlier.
 */
#include "Classes/UI/KeyboardDelegate.h"

#include <algorithm>

#include "Classes/ShellGameView.h"
#include "Classes/ShellProcess.h"
#include "Classes/UI/EmojiDetection.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/StatusBar.h"
#include "Platform/Host/TextInput.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
constexpr int64_t kKeyboardTypeURL = 3, kKeyboardTypeEmailAddress = 7;
constexpr int64_t kAutocapitalizationNone = 0, kAutocapitalizationSentences = 2;
constexpr int64_t kReturnKeyDefault = 0, kReturnKeyDone = 9;
constexpr int kSystemItemDone = 0, kSystemItemCancel = 1;
constexpr double kToolbarHeight = 64;
constexpr int kTouchesIgnored = 0;

// Instance fills this slot on demand, while Existing only looks, so a caller can ask without
// creating a keyboard.
std::unique_ptr<KeyboardDelegate>& InstanceSlot()
{
    static std::unique_ptr<KeyboardDelegate> instance;
    return instance;
}

// The engine's last wish about hiding the input. It is pending until UpdateInputHidden has taken
// it up, which may be long after the request.
struct RequestedInputHidden
{
    bool hidden = false;
    bool pending = false;
};

RequestedInputHidden& Requested()
{
    static RequestedInputHidden requested;
    return requested;
}

void ApplyTraits(HostTextInput& input, const KeyboardShowParam& param, int64_t capitalization)
{
    input.keyboardType = param.keyboardType;
    input.autocorrectionType = param.autocorrectionType;
    input.secureTextEntry = param.secure;
    input.keyboardAppearance = param.keyboardAppearance;
    input.autocapitalizationType = capitalization;
}

}  // namespace

void KeyboardDelegate::Initialize()
{
    ShellAssert(InstanceSlot() == nullptr, "[KeyboardDelegate Initialize] called after creating keyboard");
    if (InstanceSlot() == nullptr)
        InstanceSlot().reset(new KeyboardDelegate());
}

KeyboardDelegate* KeyboardDelegate::Instance()
{
    if (InstanceSlot() == nullptr)
        InstanceSlot().reset(new KeyboardDelegate());
    return InstanceSlot().get();
}

KeyboardDelegate* KeyboardDelegate::Existing()
{
    return InstanceSlot().get();
}

// The wish is cleared too; otherwise the next keyboard would start with the old one's setting.
void KeyboardDelegate::Destroy()
{
    InstanceSlot().reset();
    Requested() = RequestedInputHidden{};
}

// The host draws nothing, so the animation transaction around these has nothing to hold back.
void KeyboardDelegate::StartReorientation()
{
    KeyboardDelegate* keyboard = Existing();
    if (keyboard == nullptr || !keyboard->m_Active)
        return;
    // The flag has to be up before the focus is given up, because the end-of-editing observer
    // checks it and would otherwise report the text as done. HideUI is used rather than Hide for
    // the same reason: Hide sets m_Done.
    keyboard->m_Rotating = true;
    keyboard->HideUI();
}

void KeyboardDelegate::FinishReorientation()
{
    KeyboardDelegate* keyboard = Existing();
    // Tests the rotation flag and not m_Active, which the keyboard's hide notification may have
    // cleared in between.
    if (keyboard == nullptr || !keyboard->m_Rotating)
        return;
    // The flag is lowered only once the input is back.
    keyboard->ShowUI();
    keyboard->m_Rotating = false;
}

KeyboardDelegate::KeyboardDelegate()
{
    m_TextView = std::make_unique<HostTextView>(0, 480, 480, 30);
    m_TextView->fontSize = 18;
    m_TextView->SetHidden(true);
    // The accessory toolbar is looked up when editing begins, so it does not matter that it is
    // created further down.
    m_TextView->shouldBeginEditing = [this] {
        m_TextView->inputAccessoryView = m_ViewToolbar.get();
        return true;
    };
    m_TextField = std::make_unique<HostTextField>(0, 0, 120, 30);
    m_TextField->borderStyle = 3;
    m_TextField->fontSize = 20;
    m_TextField->clearButtonMode = 1;
    // A change whose replacement text holds an emoji is refused as a whole. Only the single-line
    // field has this filter.
    m_TextField->shouldChangeText = [](const std::string& replacement) { return !StringContainsEmoji(replacement); };
    m_TextField->shouldReturn = [this] {
        Hide();
        return true;
    };
    // The field's toolbar carries the field as its first item, so the field must exist by now; the
    // text view's toolbar has buttons only.
    m_ViewToolbar = CreateToolbarWithView(nullptr);
    m_FieldToolbar = CreateToolbarWithView(m_TextField.get());
    HostAddObserver(this, kHostKeyboardDidShowNotification,
                    [this](void* object) { KeyboardDidShow(static_cast<HostKeyboardNotificationInfo*>(object)); });
    HostAddObserver(this, kHostKeyboardWillHideNotification, [this](void*) { SystemHideKeyboard(); });
    HostAddObserver(this, kHostKeyboardDidChangeFrameNotification,
                    [this](void* object) { KeyboardDidChangeFrame(static_cast<HostKeyboardNotificationInfo*>(object)); });
    // Taking the field down for a rotation ends its editing too, but the user is not done.
    HostAddObserver(this, kHostTextFieldTextDidEndEditingNotification, [this](void* object) {
        if (object == m_TextField.get() && !m_Rotating)
            TextInputDone();
    });
}

KeyboardDelegate::~KeyboardDelegate()
{
    // The observers capture this object, so they go before the views come down: a notification
    // sent by the removal then no longer reaches it.
    HostRemoveObserver(this, nullptr);
    // Undoes the touch setting made in CreateToolbarWithView while the toolbars still exist.
    for (HostToolbar* toolbar : {m_ViewToolbar.get(), m_FieldToolbar.get()})
        AppResetViewTouchProcessing(toolbar);
    m_TextField->RemoveFromSuperview();
    for (HostView* view : {static_cast<HostView*>(m_TextView.get()), static_cast<HostView*>(m_FieldToolbar.get())})
        view->RemoveFromSuperview();
}

std::unique_ptr<HostToolbar> KeyboardDelegate::CreateToolbarWithView(HostView* view)
{
    auto toolbar = std::make_unique<HostToolbar>(0, 160, 320, kToolbarHeight);
    // Taps on the toolbar belong to it, not to the game.
    AppSetViewTouchProcessing(toolbar.get(), kTouchesIgnored);
    std::vector<HostBarItem> items;
    if (view != nullptr)
        items.push_back({view, -1, nullptr});
    items.push_back({nullptr, kSystemItemDone, [this] { TextInputDone(); }});
    items.push_back({nullptr, kSystemItemCancel, [this] { TextInputCancel(); }});
    toolbar->SetItems(std::move(items));
    return toolbar;
}

// Prepares a new session and leaves showing it to Show. The input view is what takes the text and
// the focus; the edit view is what is placed on screen. For multiline text both are the text view,
// while for a single line the input is the field and the edit view is the toolbar around it.
void KeyboardDelegate::SetKeyboardParams(const KeyboardShowParam& param)
{
    // The old session is closed while its views are still the chosen ones. Hide sets m_Done, so
    // the flags are reset only at the end.
    if (m_Active)
        Hide();
    m_InitialText = param.text != nullptr ? param.text : "";
    m_Multiline = param.multiline;
    m_KeyboardType = param.keyboardType;
    // Addresses are typed without automatic capitals; all other keyboard types capitalize
    // sentences.
    const int64_t capitalization =
        param.keyboardType == kKeyboardTypeURL || param.keyboardType == kKeyboardTypeEmailAddress ? kAutocapitalizationNone
                                                                                                   : kAutocapitalizationSentences;
    if (m_Multiline)
    {
        m_TextView->SetText(m_InitialText);
        ApplyTraits(*m_TextView, param, capitalization);
        m_InputView = m_TextView.get();
        m_EditView = m_TextView.get();
    }
    else
    {
        m_TextField->SetText(m_InitialText);
        ApplyTraits(*m_TextField, param, capitalization);
        m_TextField->placeholder = param.placeholder != nullptr ? param.placeholder : "";
        m_InputView = m_TextField.get();
        m_EditView = m_FieldToolbar.get();
    }
    // Depends on m_KeyboardType, which must therefore be set earlier.
    ShouldHideInput(Requested().hidden);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
}

void KeyboardDelegate::Show()
{
    ShowUI();
}

// Marks the session done even when no view has been chosen yet.
void KeyboardDelegate::Hide()
{
    HideUI();
    m_Done = true;
}

void KeyboardDelegate::ShowUI()
{
    if (m_EditView == nullptr)
        return;
    // Stays hidden until PositionInput knows where the keyboard is and UpdateInputHidden reveals
    // it; showing it now would flash it at its old place.
    m_EditView->SetHidden(true);
    if (HostView* gameView = ShellGetGameView())
        gameView->AddSubview(m_EditView);
    m_InputView->BecomeFirstResponder();
}

void KeyboardDelegate::HideUI()
{
    if (m_EditView == nullptr)
        return;
    // The focus is given up while the view is still in place, then the view is taken out.
    m_InputView->ResignFirstResponder();
    m_EditView->RemoveFromSuperview();
    m_EditView->SetHidden(true);
}

// Reacts to the keyboard going away and leaves m_Done alone. A single-line session becomes
// inactive here because its edit view is the toolbar, while a multiline one stays active as long
// as the text view has the focus. The area is reset, so QueryArea no longer reports the old
// keyboard.
void KeyboardDelegate::SystemHideKeyboard()
{
    // The edit view itself never takes the focus here; its input does.
    m_Active = m_InputView != nullptr && static_cast<HostView*>(m_InputView) == m_EditView && m_InputView->IsFirstResponder();
    if (m_EditView != nullptr)
        m_EditView->SetHidden(true);
    m_Area = KeyboardArea{};
}

void KeyboardDelegate::UpdateInputHidden()
{
    // The wish is applied through ShouldHideInput, so the keyboard type can still overrule it.
    if (Requested().pending)
    {
        ShouldHideInput(Requested().hidden);
        Requested().pending = false;
    }
    m_TextField->returnKeyType = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
    if (m_EditView != nullptr)
        m_EditView->SetHidden(m_InputHidden);
    if (m_InputView != nullptr)
        m_InputView->SetHidden(m_InputHidden);
}

// Type 4, for example, takes the default branch and keeps its input visible even when hiding was
// asked for.
void KeyboardDelegate::ShouldHideInput(bool hide)
{
    // Only the keyboards that type text can do without the line they type into.
    switch (m_KeyboardType)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
        m_InputHidden = hide;
        break;
    default:
        m_InputHidden = false;
    }
}

// Places the input above the keyboard, whose top edge is y in the game view. With y at 500 and a
// status bar of 20, the field's toolbar starts at 500 - 64 - 20 = 416, and a keyboard 320 wide
// leaves the field 320 - 154 = 166. The multiline view starts at 436, without regard to the status
// bar.
void KeyboardDelegate::PositionInput(const KeyboardArea& keyboard, double x, double y)
{
    if (m_Multiline)
    {
        const double height = ShellGetScreenDPI() > 300 ? 75 : 100;
        m_TextView->SetFrame(0, y - kToolbarHeight, keyboard.width, height);
    }
    else
    {
        const double statusBar = double(int64_t(HostGetStatusBarHeight()));
        m_FieldToolbar->SetFrame(0, y - kToolbarHeight - statusBar, keyboard.width, kToolbarHeight);
        m_TextField->SetFrame(m_TextField->X(), m_TextField->Y(), keyboard.width - 154, m_TextField->Height());
    }
    m_Area = KeyboardArea{x, y, keyboard.width, keyboard.height};
    // Comes last, so the input is revealed at its new place.
    UpdateInputHidden();
}

// Gives the smallest rectangle around the keyboard and a visible edit view. A keyboard at 0, 500
// of 320 by 216 and a toolbar at 0, 416 of 320 by 64 give 0, 416, 320 by 300. With the edit view
// hidden, it is the keyboard's area alone.
KeyboardArea KeyboardDelegate::QueryArea() const
{
    if (m_EditView == nullptr || m_EditView->IsHidden())
        return m_Area;
    const double left = std::min(m_Area.x, m_EditView->X());
    const double top = std::min(m_Area.y, m_EditView->Y());
    const double right = std::max(m_Area.x + m_Area.width, m_EditView->X() + m_EditView->Width());
    const double bottom = std::max(m_Area.y + m_Area.height, m_EditView->Y() + m_EditView->Height());
    return KeyboardArea{left, top, right - left, bottom - top};
}

// After a cancel the text from the start of the session is returned, whatever was typed or set
// since.
std::string KeyboardDelegate::GetText() const
{
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView->Text() : m_TextField->Text();
}

void KeyboardDelegate::SetText(const std::string& text)
{
    HostTextInput* input = m_Multiline ? static_cast<HostTextInput*>(m_TextView.get()) : m_TextField.get();
    input->SetText(text);
}

void KeyboardDelegate::TextInputDone()
{
    Hide();
}

// A canceled session is also done, because Hide sets that flag; callers that care must check both.
void KeyboardDelegate::TextInputCancel()
{
    m_Canceled = true;
    Hide();
}

// Subtracts the game view's origin, as ConvertPoint gives it: with the view starting at 0, 20, a
// keyboard at y 500 is at 480 inside it. Without a game view the position is unchanged.
KeyboardArea KeyboardDelegate::InGameView(const HostKeyboardNotificationInfo& info)
{
    double originX = 0, originY = 0;
    if (HostView* gameView = ShellGetGameView())
        gameView->ConvertPoint(originX, originY, nullptr);
    return KeyboardArea{info.x - originX, info.y - originY, info.width, info.height};
}

void KeyboardDelegate::KeyboardDidShow(const HostKeyboardNotificationInfo* info)
{
    if (info != nullptr && m_InputView != nullptr)
    {
        const KeyboardArea frame = InGameView(*info);
        PositionInput(frame, frame.x, frame.y);
    }
    m_Active = true;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const HostKeyboardNotificationInfo* info)
{
    // Set first because SystemHideKeyboard below may clear it again.
    m_Active = true;
    if (info == nullptr)
        return;
    const KeyboardArea frame = InGameView(*info);
    HostView* gameView = ShellGetGameView();
    const double bottom = gameView != nullptr ? gameView->Height() : 0;
    // A keyboard whose top is at or below the view's bottom edge has left the screen: in a view
    // 568 high, a frame at y 568 counts as hidden.
    if (frame.y >= bottom)
        SystemHideKeyboard();
    else
        PositionInput(frame, frame.x, frame.y);
}

namespace
{
int64_t AutocorrectionFor(int32_t engineValue)
{
    return engineValue == 0 ? 1 : 0;
}

// Any value other than 1 falls back to 0, so an unknown engine value does not reach the host.
int64_t AppearanceFor(int32_t engineValue)
{
    return engineValue == 1 ? 1 : 0;
}
}  // namespace

void ShellKeyboardCreate(uint32_t keyboardType, int32_t autocorrection, bool multiline, bool secure, int32_t appearance,
                         const char* text, const char* placeholder)
{
    KeyboardShowParam param{text, placeholder, int64_t(keyboardType), AutocorrectionFor(autocorrection),
                            AppearanceFor(appearance), multiline, secure};
    KeyboardDelegate::Instance()->SetKeyboardParams(param);
}

// Does nothing before a keyboard has been created, as does hiding.
void ShellKeyboardShow()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Show();
}

void ShellKeyboardHide()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Hide();
}

// Unlike show and hide, setting and reading the text create the delegate when there is none. Null
// text counts as empty.
void ShellKeyboardSetText(const char* text)
{
    KeyboardDelegate::Instance()->SetText(text != nullptr ? text : "");
}

std::string ShellKeyboardGetText()
{
    return KeyboardDelegate::Instance()->GetText();
}

// The state queries answer false without a delegate and do not create one, so they can be polled
// at any time.
bool ShellKeyboardIsActive()
{
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->IsActive();
}

bool ShellKeyboardIsDone()
{
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->IsDone();
}

bool ShellKeyboardWasCanceled()
{
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->WasCanceled();
}

void ShellKeyboardSetInputHidden(bool hidden)
{
    // Recorded whether or not a keyboard exists. An active one takes it up at once; otherwise
    // SetKeyboardParams reads it for the next session.
    Requested().hidden = hidden;
    Requested().pending = true;
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    if (keyboard != nullptr && keyboard->IsActive())
        keyboard->UpdateInputHidden();
}
