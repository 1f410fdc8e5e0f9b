// Device facts, the display list, the on-screen keyboard and text assets, from scripts through
// the engine's own internal calls to the shell's stand-ins.

#include <sys/utsname.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Display.h"
#include "Managed/EngineAPI/SystemInfo.h"
#include "Managed/EngineAPI/TextAsset.h"
#include "Managed/EngineAPI/TouchScreenKeyboard.h"
#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Host/SystemControl.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ShellEventForwarding.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/ShellInterface/KeyboardBridge.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/ScriptWatchers.h"

namespace
{
using OrvexEngine::Display;
using OrvexEngine::SystemInfo;
using OrvexEngine::TouchScreenKeyboard;
using OrvexEngine::TouchScreenKeyboardType;

// Turns a null managed string into the word "null", so a getter that returns null fails a
// comparison with "" readably instead of passing null on to ToUtf8.
std::string Utf8(System::String* text) { return text == nullptr ? "null" : System::String::ToUtf8(text); }

TEST(SystemInfoTest, FactsComeFromTheHostAndMemoryKeepsItsFirstAnswer)
{
    EXPECT_EQ(Utf8(SystemInfo::get_operatingSystem()), HostGetSystemName() + " " + HostGetSystemVersion());
    // uname is asked directly, so the expected processor type comes from the machine that runs the
    // test and is not written into it.
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    EXPECT_EQ(Utf8(SystemInfo::get_processorType()), system.machine);
    EXPECT_EQ(Utf8(SystemInfo::get_deviceModel()), HostGetHardwareModel());

    // The first question fails and falls back; once the system answers again scripts still see
    // the first value, not a size that changes under them.
    HostSetPhysicalMemoryQueryFails(true);
    // The engine caches the size too. Without dropping that cache, the failing query might never
    // be made and an earlier answer would be returned.
    ForgetPhysicalMemory();
    // This has to be the first time the process asks through SystemInfo, because the first answer
    // is kept. An earlier caller would have fixed a different value, and the 0 expected below
    // would not appear.
    const int32_t first = SystemInfo::get_systemMemorySize();
    HostSetPhysicalMemoryQueryFails(false);
    ForgetPhysicalMemory();
    // Shows that the engine's own value has recovered. The unchanged script value on the next line
    // can then only come from the answer SystemInfo kept, not from a query that is still failing.
    EXPECT_GT(GetPhysicalMemoryMB(), 0);
    EXPECT_EQ(SystemInfo::get_systemMemorySize(), first);
    EXPECT_EQ(first, 0);
}

// The shell's keyboard, scripted: what it was opened with, and what the user typed.
struct FakeKeyboard
{
    // One line per keyboardCreate call: type, autocorrection, multiline, secure and alert as
    // numbers, then the text and the placeholder in brackets.
    std::vector<std::string> created;
    std::string text;
    bool done = false;
    bool canceled = false;
    bool active = false;
    bool hidden = false;
};
// The callbacks below are lambdas that capture nothing, so they can reach the scripted state only
// through a global.
FakeKeyboard gKeyboard;

// Swaps the shell's keyboard callbacks for ones that read and write gKeyboard. Tests change its
// fields to act as the user, and inspect them to see what the script asked for.
class KeyboardBindingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A copy of the whole table, taken before any entry is overwritten. TearDown writes it
        // back through the same reference.
        m_Saved = GetShellCallbacks();
        gKeyboard = FakeKeyboard();
        ShellCallbacks& callbacks = GetShellCallbacks();
        callbacks.keyboardCreate = [](uint32_t type, int32_t autocorrection, bool multiline, bool secure, int32_t alert,
                                      const char* text, const char* placeholder) {
            gKeyboard.created.push_back(std::to_string(type) + " " + std::to_string(autocorrection) + " " +
                                        std::to_string(multiline) + " " + std::to_string(secure) + " " +
                                        std::to_string(alert) + " [" + text + "] [" + placeholder + "]");
            // The fake starts out with the opening text and active, so a test that simulates
            // typing has to change the text after Open, not before.
            gKeyboard.text = text;
            gKeyboard.active = true;
        };
        callbacks.keyboardShow = [] { gKeyboard.active = true; };
        callbacks.keyboardHide = [] { gKeyboard.active = false; };
        callbacks.keyboardSetText = [](const char* text) { gKeyboard.text = text; };
        callbacks.keyboardGetText = [] { return gKeyboard.text; };
        callbacks.keyboardIsActive = [] { return gKeyboard.active; };
        callbacks.keyboardIsDone = [] { return gKeyboard.done; };
        callbacks.keyboardWasCanceled = [] { return gKeyboard.canceled; };
        callbacks.keyboardSetInputHidden = [](bool hidden) { gKeyboard.hidden = hidden; };
    }
    void TearDown() override
    {
        // Released while the fakes are still installed, so whatever the release calls lands on
        // them and not on the restored callbacks.
        KeyboardRelease();
        GetShellCallbacks() = m_Saved;
    }
    ShellCallbacks m_Saved{};
};

TEST_F(KeyboardBindingTest, TheShortOpenFormsFillInSecureAlertAndPlaceholder)
{
    // The first call spells out every argument, and the next two leave out the trailing ones.
    // Elements of a braced list are evaluated in order, so created[i] belongs to opened[i].
    TouchScreenKeyboard* opened[] = {
        TouchScreenKeyboard::Open(Text("abc"), TouchScreenKeyboardType::URL, true, false, false, false, Text("")),
        TouchScreenKeyboard::Open(Text("abc"), TouchScreenKeyboardType::URL, true, false),
        TouchScreenKeyboard::Open(Text("abc"), TouchScreenKeyboardType::URL, true, false, false),
        TouchScreenKeyboard::Open(Text("x"), TouchScreenKeyboardType::NumberPad, false, true, true, true, Text("pin")),
    };
    for (TouchScreenKeyboard* keyboard : opened)
        keyboard->Destroy();
    ASSERT_EQ(gKeyboard.created.size(), 4u);
    EXPECT_EQ(gKeyboard.created[1], gKeyboard.created[0]);
    EXPECT_EQ(gKeyboard.created[2], gKeyboard.created[0]);
    // URL is type 3, autocorrection is 1, and multiline, secure and alert are 0. Both short forms
    // must give this same line.
    EXPECT_EQ(gKeyboard.created[0], "3 1 0 0 0 [abc] []");
    // Autocorrection is off and the three flags after it are on, with a placeholder, so an
    // argument ignored in favour of its default would show.
    EXPECT_EQ(gKeyboard.created[3], "4 0 1 1 1 [x] [pin]");
}

TEST_F(KeyboardBindingTest, TypedTextAndTheUsersAnswerReachTheScriptUntilDestroy)
{
    TouchScreenKeyboard* keyboard = TouchScreenKeyboard::Open(Text(""), TouchScreenKeyboardType::Default, true, false);
    gKeyboard.text = "typed";
    EXPECT_EQ(Utf8(keyboard->get_text()), "typed");
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    gKeyboard.done = true;
    gKeyboard.canceled = true;
    EXPECT_TRUE(keyboard->get_done());
    EXPECT_TRUE(keyboard->get_wasCanceled());
    keyboard->set_text(Text("replaced"));
    EXPECT_EQ(gKeyboard.text, "replaced");
    TouchScreenKeyboard::set_hideInput(true);
    EXPECT_TRUE(gKeyboard.hidden);

    keyboard->Destroy();
    // The null wrapper marks a destroyed keyboard. From here the getters answer "" or false
    // although the fake still holds "replaced", done and canceled, which proves they no longer ask
    // the shell.
    EXPECT_EQ(keyboard->keyboardWrapper, nullptr);
    EXPECT_EQ(Utf8(keyboard->get_text()), "");
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    keyboard->set_text(Text("ignored"));
    keyboard->set_active(false);
    // The setters are ignored as well: neither "ignored" nor the inactive state reached the fake.
    EXPECT_EQ(gKeyboard.text, "replaced");
    EXPECT_TRUE(gKeyboard.active);
    keyboard->Destroy();   // twice is harmless
}

TEST(KeyboardSupportTest, SupportedExactlyOnTheTouchPlatforms)
{
    struct Case
    {
        int32_t platform;
        bool supported;
    };
    // The unsupported values 9, 10 and 32 sit right beside supported ones, so a check written as a
    // range of platforms would fail.
    const Case kCases[] = {{8, true}, {11, true}, {21, true}, {31, true}, {9, false}, {10, false}, {0, false}, {32, false}};
    for (const Case& c : kCases)
        EXPECT_EQ(TouchScreenKeyboard::IsSupportedOn(c.platform), c.supported) << c.platform;
    EXPECT_TRUE(TouchScreenKeyboard::get_isSupported());   // this player reports 8
}

System::SZArray<void*>* Handles(int32_t count)
{
    auto* handles = System::SZArray<void*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        handles->Set(i, reinterpret_cast<void*>(intptr_t(100 + i)));
    return handles;
}

TEST(DisplayTest, TheShellsListReachesASubscribedHandlerAndAnEmptyListChangesNothing)
{
    BindingFixtures::RegisterWatchers();
    BindingFixtures::Seen().clear();
    ASSERT_EQ(Display::get_displays()->Length(), 1);
    // Before the shell reports anything there is one display without a native handle, and it is
    // also the main one.
    EXPECT_EQ(Display::get_main()->nativeDisplay, nullptr);
    EXPECT_EQ(Display::get_main(), Display::get_displays()->Get(0));

    using Updated = Display::DisplaysUpdatedDelegate;
    Display::add_onDisplaysUpdated(Updated::Create<&BindingFixtures::Watcher::DisplaysUpdated>(nullptr));
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    // The list is rebuilt through the engine's own invocation path, where an exception comes back
    // through the pointer given to Invoke and has to be checked by hand.
    ScriptingInvocation recreate(classes.displayRecreateDisplayList);
    recreate.arguments.AddArray(reinterpret_cast<ScriptingArrayPtr>(Handles(3)));
    ScriptingExceptionPtr exception = nullptr;
    recreate.Invoke(&exception);
    ASSERT_EQ(exception, nullptr);
    ASSERT_EQ(Display::get_displays()->Length(), 3);
    EXPECT_EQ(Display::get_displays()->Get(2)->nativeDisplay, reinterpret_cast<void*>(intptr_t(2)));
    Display* main = Display::get_main();
    EXPECT_EQ(main, Display::get_displays()->Get(0));

    // The change is only queued when it is announced, and the handler runs at the next dispatch.
    // The second dispatch finds the queue empty, so the handler is recorded once.
    InstallShellEventForwarding();
    AppUpdateDisplayListChanged();
    DispatchPendingShellEvents();
    DispatchPendingShellEvents();   // one change, one call
    RemoveShellEventForwarding();
    EXPECT_EQ(BindingFixtures::Seen(), (std::vector<std::string>{"displays updated"}));

    // Refused before it is stored: the old list and main display stay, the error is still raised.
    const RaisedException raised = RaisedBy([] { Display::RecreateDisplayList(Handles(0)); });
    EXPECT_EQ(raised.className, "IndexOutOfRangeException");
    EXPECT_EQ(Display::get_displays()->Length(), 3);
    EXPECT_EQ(Display::get_main(), main);
    // The subscription is held in a static, so it would carry over into later tests if it were
    // left set.
    Display::s_OnDisplaysUpdated = nullptr;
}

class TextAssetBindingTest : public BindingTest
{
};

TEST_F(TextAssetBindingTest, TheTextEndsAtTheFirstZeroByteAndADeadAssetRaises)
{
    auto* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The explicit length of 5 keeps the zero byte and the "cd" after it. Built from the literal
    // alone, the string would stop at "ab" and the test would prove nothing.
    asset->SetScript(std::string("ab\0cd", 5));
    auto* managed = ManagedOf<OrvexEngine::TextAsset>(asset);
    EXPECT_EQ(Utf8(managed->get_text()), "ab");
    EXPECT_EQ(Utf8(managed->ToString()), "ab");
    // The bytes C3 A9 are one accented letter in UTF-8. They have to survive the way into a
    // managed string and back unchanged.
    asset->SetScript(std::string("h\xC3\xA9llo"));
    EXPECT_EQ(Utf8(managed->get_text()), "h\xC3\xA9llo");

    // Only the native asset goes away. The managed wrapper was fetched earlier and can still be
    // called, and its getter has to raise instead of reading the destroyed object.
    DestroyObjectImmediate(asset, true);
    EXPECT_EQ(RaisedBy([&] { managed->get_text(); }).className, "NullReferenceException");
}
}  // namespace
