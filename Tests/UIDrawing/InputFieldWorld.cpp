/*
 * Builds the world that input field tests run in: a canvas, an event system, fields with a real
 * font, a test keyboard and a platform code the test can choose. SetUp replaces the shell's
 * callbacks with ones that reach the current keyboard through a file-level pointer, and TearDown
 * puts the saved ones back. Field events are written as strings to one shared list, which
 * TakeEvents empties. Frame advances keyboard, scripts and layout together, whereas Key hands one
 * event to a field at once. TearDown depends on its order, because fields, native objects and
 * callbacks refer to one another.
 */
#include "Tests/UIDrawing/InputFieldWorld.h"

#include <fstream>
#include <iterator>

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Host/TextInput.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/KeyboardBridge.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace InputFieldFixtures
{
constexpr const char* kImage = "InputFieldTests.dll";

// Receives the field's events as a script's listener would.
struct EventLog : System::Object
{
    XELCOR_MANAGED_CLASS();
    void Changed(System::String* text);
    void Ended(System::String* text);
};
}

XELCOR_DEFINE_CLASS(InputFieldFixtures::EventLog, InputFieldFixtures::kImage, "InputFieldFixtures", "EventLog", System::Object)
{
    using InputFieldFixtures::EventLog;
    c.Flags(kTypeAttributePublic);
    c.Method<&EventLog::Changed>("Changed");
    c.Method<&EventLog::Ended>("Ended");
}

XELCOR_DEFINE_CLASS(InputFieldFixtures::NoDigits, InputFieldFixtures::kImage, "InputFieldFixtures", "NoDigits", System::Object)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&InputFieldFixtures::NoDigits::Check>("Check");
    c.Method<&InputFieldFixtures::NoDigits::RaiseAtX>("RaiseAtX");
}

namespace
{
using OrvexEngine::UI::InputField;

// Scripts read this through TestPlatformCode. It is the device platform outside a test, and SetUp
// makes it the desktop until a test calls SetPlatform.
int32_t gPlatform = InputFieldTest::kDevicePlatform;
std::vector<std::string> gEvents;
// Set only between SetUp and TearDown. The callbacks are lambdas without captures, so they find
// the keyboard through this pointer.
TestShellKeyboard* gKeyboard = nullptr;
InputFieldFixtures::EventLog* gEventLog = nullptr;
ShellCallbacks gSavedCallbacks;

int32_t TestPlatformCode() { return gPlatform; }

// Valid once a field has opened the keyboard, because the input is created by keyboardCreate.
HostTextInput& KeyboardInput()
{
    return *gKeyboard->input;
}

void InstallTestKeyboard()
{
    // Copies the callbacks before they are overwritten, so that TearDown can restore them.
    // gKeyboard must be set before a callback runs.
    gSavedCallbacks = GetShellCallbacks();
    ShellCallbacks& callbacks = GetShellCallbacks();
    // Opening again reuses the same TestShellKeyboard with a new input, so the opened count adds
    // up over the whole test. A multiline request gets a text view, any other a single-line field.
    callbacks.keyboardCreate = [](uint32_t type, int32_t, bool multiline, bool secure, int32_t, const char* text, const char*) {
        TestShellKeyboard& keyboard = *gKeyboard;
        keyboard.type = type;
        keyboard.multiline = multiline;
        keyboard.secure = secure;
        // Clears the outcome of an earlier entry, which would otherwise end the new one at once.
        // The active flag is left to keyboardShow.
        keyboard.done = keyboard.canceled = false;
        ++keyboard.opened;
        if (multiline)
            keyboard.input = std::make_unique<HostTextView>(0, 0, 320, 100);
        else
            keyboard.input = std::make_unique<HostTextField>(0, 0, 320, 40);
        keyboard.input->SetText(text != nullptr ? text : "");
        keyboard.input->secureTextEntry = secure;
        keyboard.input->keyboardType = type;
    };
    callbacks.keyboardShow = [] {
        // The keyboard counts as active only if an input exists and it accepts the first responder
        // role.
        gKeyboard->active = gKeyboard->input != nullptr && gKeyboard->input->BecomeFirstResponder();
    };
    // Hiding changes neither done nor canceled, so a hidden keyboard is not mistaken for one the
    // user finished with.
    callbacks.keyboardHide = [] {
        if (gKeyboard->input != nullptr)
            gKeyboard->input->ResignFirstResponder();
        gKeyboard->active = false;
    };
    callbacks.keyboardSetText = [](const char* text) {
        if (gKeyboard->input != nullptr)
            gKeyboard->input->SetText(text != nullptr ? text : "");
    };
    callbacks.keyboardGetText = [] { return gKeyboard->input != nullptr ? gKeyboard->input->Text() : std::string(); };
    callbacks.keyboardIsActive = [] { return gKeyboard->active; };
    callbacks.keyboardIsDone = [] { return gKeyboard->done; };
    callbacks.keyboardWasCanceled = [] { return gKeyboard->canceled; };
    callbacks.keyboardSetInputHidden = [](bool) {};
    InstallScriptingShellServices();
}
}

namespace InputFieldFixtures
{
void EventLog::Changed(System::String* text) { gEvents.push_back("changed " + System::String::ToUtf8(text)); }
void EventLog::Ended(System::String* text) { gEvents.push_back("ended " + System::String::ToUtf8(text)); }

// Raises an exception out of the call for 'x' and passes other characters on unchanged, so a test
// can see how the field copes with a callback that throws.
char16_t NoDigits::RaiseAtX(System::String*, int32_t, char16_t c)
{
    if (c == u'x')
        xelcor::RaiseCorlibException("System", "ArgumentException", "no x");
    return c;
}
}

void InputFieldTest::SetUpTestSuite()
{
    UIDrawingTest::SetUpTestSuite();
    // This function runs once for each suite built on the fixture, but the assembly and the
    // platform call are registered once per process. The event log is made anew each time because
    // TearDownTestSuite drops it.
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        xelcor::RegisterAssembly(InputFieldFixtures::kImage, {&InputFieldFixtures::EventLog::Class, &InputFieldFixtures::NoDigits::Class});
        // Scripts ask the platform through this call; a later registration replaces the engine's.
        xelcor::AddInternalCall("OrvexEngine.Application::get_platform", reinterpret_cast<const void*>(&TestPlatformCode));
    }
    gEventLog = xelcor::New<InputFieldFixtures::EventLog>();
}

void InputFieldTest::TearDownTestSuite()
{
    // The caret objects' layout elements were added by the fields, not by the tests.
    if (MonoScript* script = FindScriptByClass(OrvexEngine::UI::LayoutElement::Class()))
        DeleteObject(script);
    gEventLog = nullptr;
    gPlatform = kDevicePlatform;
}

void InputFieldTest::SetUp()
{
    UIDrawingTest::SetUp();
    gPlatform = kDesktopPlatform;
    gEvents.clear();
    // Must exist before the callbacks are installed. TearDown deletes it after they have been
    // replaced.
    gKeyboard = new TestShellKeyboard;
    InstallTestKeyboard();
    GetGUIEventManager().Clear();
    // Called for its effect: the update registry exists before the first canvas and field are
    // made.
    OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
    m_Canvas = &MakeCanvas("canvas");
    m_EventSystem = Add<OrvexEngine::EventSystems::EventSystem>(MakeUIObject("events", m_Canvas));
}

void InputFieldTest::TearDown()
{
    // Done first, while the test keyboard and its callbacks are still there to be used.
    KeyboardRelease();
    // The generators' native halves go now, not whenever the collector finds them; the fields go
    // first, since disabling one may still lay its text out.
    for (InputField* field : m_Fields)
        OrvexEngine::Object::DestroyImmediate(field->get_gameObject());
    for (InputField* field : m_Fields)
    {
        // Destroying the game objects ends their native side, but the managed fields held in
        // m_Fields can still be read. Each cache may be null if the field or text never needed it.
        if (field->m_InputTextCache != nullptr)
            field->m_InputTextCache->Dispose();
        if (OrvexEngine::UI::Text* text = field->m_TextComponent)
        {
            if (text->m_TextCache != nullptr)
                text->m_TextCache->Dispose();
            if (text->m_TextCacheForLayout != nullptr)
                text->m_TextCacheForLayout->Dispose();
        }
        field->m_ProcessingEvent->Finalize();
    }
    m_Fields.clear();
    UIDrawingTest::TearDown();
    // Reverse order of creation, so a glyph material goes before the texture it samples. An ID
    // whose object is already gone gives null and is passed over.
    for (auto it = m_Natives.rbegin(); it != m_Natives.rend(); ++it)
        if (::Object* object = ::Object::IDToPointer(*it))
            DestroyObjectImmediate(object, true);
    m_Natives.clear();
    // The cached managed font would otherwise point to the native font just destroyed, and
    // DejaVuFont would hand it out again.
    m_Font = nullptr;
    RemoveScriptingShellServices();
    GetShellCallbacks() = gSavedCallbacks;
    GetGUIEventManager().Clear();
    // Deleted only after the saved callbacks are back, since the test ones dereference this
    // pointer.
    delete gKeyboard;
    gKeyboard = nullptr;
    gPlatform = kDevicePlatform;
}

void InputFieldTest::SetPlatform(int32_t code) { gPlatform = code; }

TestShellKeyboard& InputFieldTest::Keyboard() { return *gKeyboard; }

// Changes only the keyboard's input. The field takes over the text in a later Frame.
void InputFieldTest::KeyboardTypes(const std::string& text) { KeyboardInput().Type(text); }

// Only sets the flags the callbacks report, so the field learns of the end when it next asks.
void InputFieldTest::KeyboardDone()
{
    gKeyboard->done = true;
    gKeyboard->active = false;
}

void InputFieldTest::KeyboardCancel()
{
    // A cancelled entry reports both canceled and done, so code that waits for done also ends on a
    // cancel.
    gKeyboard->canceled = true;
    KeyboardDone();
}

OrvexEngine::Font* InputFieldTest::DejaVuFont()
{
    // One font serves all fields of a test. It is built on the first call and forgotten in
    // TearDown.
    if (m_Font != nullptr)
        return m_Font;
    using TextRenderingPrivate::Font;
    auto* font = static_cast<Font*>(::Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Natives.push_back(font->GetInstanceID());
    font->Reset();
    font->SetName("DejaVu Sans");
    font->m_FontSize = 16;
    auto* texture = static_cast<Texture2D*>(::Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Natives.push_back(texture->GetInstanceID());
    std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
    // A dynamic font rasterises glyphs from the file's bytes as they are needed, into the texture
    // set below. All of this has to be set before AfterLoad completes the font.
    font->m_ConvertCase = Font::kDynamicFontCase;
    font->m_FontNames = {"DejaVu Sans"};
    font->m_Texture = texture;
    font->AfterLoad(1);
    m_Font = UITest::Managed<OrvexEngine::Font>(font);
    return m_Font;
}

InputField* InputFieldTest::MakeField(const char* name, float width, float height, int32_t fontSize)
{
    GameObject& object = MakeUIObject(name, m_Canvas);
    SetCentredSize(object, width, height);
    GameObject& label = MakeUIObject((std::string(name) + " Text").c_str(), &object);
    SetCentredSize(label, width, height);
    auto* text = Add<OrvexEngine::UI::Text>(label);
    text->set_font(DejaVuFont());
    text->set_fontSize(fontSize);
    text->set_alignment(OrvexEngine::TextAnchor::MiddleLeft);
    // The field is enabled after its text component is set, as a stored field is.
    object.SetActive(false);
    auto* field = Add<InputField>(object);
    field->set_textComponent(text);
    object.SetActive(true);
    // Both events go to the suite's one log. Setting the text to "Hello" later, for example, is
    // logged as "changed Hello" if the field raises the event.
    field->get_onValueChanged()->AddListener(
        OrvexEngine::Events::EventAction<System::String*>::Create<&InputFieldFixtures::EventLog::Changed>(gEventLog));
    field->get_onEndEdit()->AddListener(
        OrvexEngine::Events::EventAction<System::String*>::Create<&InputFieldFixtures::EventLog::Ended>(gEventLog));
    m_Fields.push_back(field);
    return field;
}

void InputFieldTest::Frame(double seconds)
{
    // The keyboard steps first so that scripts see its latest text in the same frame. The rebuild
    // comes last so that the changes they made are laid out on return.
    AppKeyboardStep();
    RunFrame(seconds);
    RunFrameRebuild();
}

void InputFieldTest::Focus(InputField* field)
{
    // Calls the handler directly instead of selecting the object through the event system. The two
    // frames let the field act on the request and rebuild its graphics.
    field->OnSelect(OrvexEngine::EventSystems::BaseEventData::New(m_EventSystem));
    Frame();
    Frame();
}

void InputFieldTest::Key(InputField* field, int32_t keyCode, char16_t character, int32_t modifiers)
{
    InputEvent event(0);
    event.type = InputEvent::kKeyDown;
    event.keyCode = static_cast<uint16_t>(keyCode);
    event.character = character;
    event.modifiers = modifiers;
    // The field takes key events from the GUI queue, so the event is queued before
    // OnUpdateSelected is called. No frame runs here, so a caller that needs the new layout calls
    // Frame afterwards.
    GetGUIEventManager().QueueEvent(event);
    field->OnUpdateSelected(OrvexEngine::EventSystems::BaseEventData::New(m_EventSystem));
}

// Sends one key event with key code 0 for each UTF-16 unit, so "ab" makes two separate updates and
// a surrogate pair arrives as two halves.
void InputFieldTest::TypeInPlace(InputField* field, std::u16string_view text)
{
    for (char16_t c : text)
        Key(field, 0, c);
}

std::vector<std::string> InputFieldTest::TakeEvents()
{
    std::vector<std::string> events;
    // The swap empties the shared list, so the next call returns only events raised after this
    // one.
    events.swap(gEvents);
    return events;
}

std::string InputFieldTest::TextOf(InputField* field) { return System::String::ToUtf8(field->get_text()); }
