#pragma once

// The input field tests' world: a canvas with an event system and one input field whose text
// component lays out with DejaVu Sans, the platform code scripts see (chosen per test: the
// device's, which has the on-screen keyboard, or a desktop's, which edits in place from key
// events with Control as the action modifier), a shell keyboard over the host's text input
// views that tests type into, and the field's value-changed and end-edit events recorded.

#include <memory>
#include <string>
#include <vector>

#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

class HostTextInput;

namespace InputFieldFixtures
{
// A script's validation that rejects digits.
struct NoDigits : System::Object
{
    XELCOR_MANAGED_CLASS();
    char16_t Check(System::String*, int32_t, char16_t c) { return c >= u'0' && c <= u'9' ? 0 : c; }
    // Raises an ArgumentException at an "x", as a faulty script's validation might.
    char16_t RaiseAtX(System::String*, int32_t, char16_t c);
};
}

namespace OrvexEngine
{
struct Font;
}
namespace OrvexEngine::EventSystems
{
struct EventSystem;
}

// The on-screen keyboard the shell would show: what it was opened with, and the host view the
// user types into while it is up.
struct TestShellKeyboard
{
    uint32_t type = 0;
    bool multiline = false;
    bool secure = false;
    bool active = false;
    bool done = false;
    bool canceled = false;
    int opened = 0;
    std::unique_ptr<HostTextInput> input;
};

class InputFieldTest : public UIDrawingTest
{
public:
    static constexpr int32_t kDevicePlatform = 8;
    static constexpr int32_t kDesktopPlatform = 2;  // no on-screen keyboard, Control as action

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static void SetPlatform(int32_t code);
    static TestShellKeyboard& Keyboard();
    // The user types at the end of the keyboard's input, presses done or cancel.
    static void KeyboardTypes(const std::string& text);
    static void KeyboardDone();
    static void KeyboardCancel();

    // A field of the given size whose text component fills it, on the canvas.
    OrvexEngine::UI::InputField* MakeField(const char* name, float width = 160.0f, float height = 30.0f, int32_t fontSize = 16);
    // One player frame with the shell's keyboard tick before it.
    void Frame(double seconds = 0.02);
    // Selects the field and runs the frame that activates it.
    void Focus(OrvexEngine::UI::InputField* field);
    // One key event in the immediate-mode queue, handled by the selected field.
    void Key(OrvexEngine::UI::InputField* field, int32_t keyCode, char16_t character = 0, int32_t modifiers = 0);
    void TypeInPlace(OrvexEngine::UI::InputField* field, std::u16string_view text);

    // "changed <text>" and "ended <text>", in order.
    static std::vector<std::string> TakeEvents();
    static std::string TextOf(OrvexEngine::UI::InputField* field);

    GameObject* m_Canvas = nullptr;
    OrvexEngine::EventSystems::EventSystem* m_EventSystem = nullptr;
    std::vector<OrvexEngine::UI::InputField*> m_Fields;
    std::vector<int> m_Natives;

private:
    OrvexEngine::Font* DejaVuFont();
    OrvexEngine::Font* m_Font = nullptr;
};
