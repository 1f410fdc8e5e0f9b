#pragma once

#include <cstdint>
#include <memory>
#include <string>

class HostTextField;
class HostTextInput;
class HostTextView;
class HostToolbar;
class HostView;
struct HostKeyboardNotificationInfo;

// The request the engine opens the keyboard with (platform values already mapped).
struct KeyboardShowParam
{
    const char* text;         // UTF-8, may be null
    const char* placeholder;  // UTF-8, may be null
    int64_t keyboardType;
    int64_t autocorrectionType;
    int64_t keyboardAppearance;
    bool multiline;
    bool secure;
};

struct KeyboardArea
{
    double x = 0, y = 0, width = 0, height = 0;
};

// The shell's side of the on-screen keyboard: a single-line field inside a toolbar with Done
// and Cancel, or a multi-line view with the same toolbar above the system keyboard, placed just
// above the keyboard inside the game view. It refuses emoji in the single-line field and reports
// the text and its states (active, done, canceled) to the engine through the ShellKeyboard...
// functions. One instance for the process. Main thread only.
class KeyboardDelegate
{
public:
    // Creates the instance at launch; after it already exists that is a programming error.
    static void Initialize();
    // The instance, created on first use.
    static KeyboardDelegate* Instance();
    // The instance if it exists.
    static KeyboardDelegate* Existing();
    // Around interface rotations: the input comes down and goes back up without being done.
    static void StartReorientation();
    static void FinishReorientation();
    // Tests: drops the instance.
    static void Destroy();

    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    void SetKeyboardParams(const KeyboardShowParam& param);
    void Show();
    void Hide();
    void ShowUI();
    void HideUI();
    void SystemHideKeyboard();
    void UpdateInputHidden();
    void ShouldHideInput(bool hide);
    // R and (x, y) are the system keyboard's frame and origin in game-view points.
    void PositionInput(const KeyboardArea& keyboard, double x, double y);
    KeyboardArea QueryArea() const;
    std::string GetText() const;
    void SetText(const std::string& text);

    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool WasCanceled() const { return m_Canceled; }

    // The views, for the window's text input and for tests.
    HostTextField* TextField() const { return m_TextField.get(); }
    HostTextView* TextView() const { return m_TextView.get(); }
    HostToolbar* FieldToolbar() const { return m_FieldToolbar.get(); }
    HostToolbar* ViewToolbar() const { return m_ViewToolbar.get(); }
    HostView* EditView() const { return m_EditView; }
    HostTextInput* InputView() const { return m_InputView; }

private:
    KeyboardDelegate();

    std::unique_ptr<HostToolbar> CreateToolbarWithView(HostView* view);
    void TextInputDone();
    void TextInputCancel();
    void KeyboardDidShow(const HostKeyboardNotificationInfo* info);
    void KeyboardDidChangeFrame(const HostKeyboardNotificationInfo* info);
    // The keyboard's end frame in game-view points.
    static KeyboardArea InGameView(const HostKeyboardNotificationInfo& info);

    std::unique_ptr<HostTextView> m_TextView;
    std::unique_ptr<HostToolbar> m_ViewToolbar;
    std::unique_ptr<HostTextField> m_TextField;
    std::unique_ptr<HostToolbar> m_FieldToolbar;
    HostTextInput* m_InputView = nullptr;
    HostView* m_EditView = nullptr;
    KeyboardArea m_Area;
    std::string m_InitialText;
    int64_t m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
};

// The engine's keyboard functions. Keyboard type 0 to 7, autocorrection and appearance 0 or 1
// in the engine's numbering.
void ShellKeyboardCreate(uint32_t keyboardType, int32_t autocorrection, bool multiline, bool secure, int32_t appearance,
                         const char* text, const char* placeholder);
void ShellKeyboardShow();
void ShellKeyboardHide();
void ShellKeyboardSetText(const char* text);
std::string ShellKeyboardGetText();
bool ShellKeyboardIsActive();
bool ShellKeyboardIsDone();
bool ShellKeyboardWasCanceled();
void ShellKeyboardSetInputHidden(bool hidden);
