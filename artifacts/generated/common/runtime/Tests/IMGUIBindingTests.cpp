// The immediate-mode GUI's internal calls as scripts reach them, through the lists' own wrappers
// on managed classes declared here as the managed GUI API will declare them.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/IMGUIInternalCalls.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace ManagedIMGUICalls
{
// Expanding the shared list with the wrapper macro gives each entry a type with a static Invoke,
// which is the only way the tests below reach the calls. An entry added to the list is therefore
// callable here without another declaration.
ORVEX_IMGUI_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace IMGUIBindingFixture
{
// Event, GUIStyleState and GUIStyle hold their native record first.
struct RecordHolder : System::Object
{
    XELCOR_MANAGED_CLASS();
    // Untyped because one holder class stands in for several managed classes. The cast must match
    // the call that filled it: InputEvent after Event_Init, GUIStyle after GUIStyle_Init or
    // GUIStyle_InitCopy.
    void* m_Ptr;
};
}  // namespace IMGUIBindingFixture

XELCOR_DEFINE_CLASS(IMGUIBindingFixture::RecordHolder, "IMGUIBindingFixture.dll", "IMGUIBindingFixture",
                    "RecordHolder", System::Object)
{
    c.Field<&IMGUIBindingFixture::RecordHolder::m_Ptr>("m_Ptr");
}

namespace
{
using namespace ManagedIMGUICalls;
using IMGUIBindingFixture::RecordHolder;

// The same list is expanded a second time, keeping only the name column, so the array cannot drift
// from the wrappers. The comma after each name separates the elements, and an initializer list
// accepts the one left after the last.
#define ORVEX_IMGUI_CALL_NAME(function, result, parameters, name, signature) name,
const char* const kRegisteredNames[] = {ORVEX_IMGUI_INTERNAL_CALLS(ORVEX_IMGUI_CALL_NAME)};
#undef ORVEX_IMGUI_CALL_NAME

// Keeps book of the holders that own a native record, so that a test can create events and styles
// freely and leave their release to the destructor.
class IMGUIBindingTest : public BindingTest
{
protected:
    IMGUIBindingTest()
    {
        // The fixture is constructed anew for each test, but the assembly must be registered once
        // per process. The function-local static runs the lambda on the first construction only.
        static const bool registered = [] {
            xelcor::RegisterAssembly("IMGUIBindingFixture.dll", {&RecordHolder::Class});
            return true;
        }();
        (void)registered;
    }
    // Runs even when an assertion ended the test early. Holders that a test has cleaned up itself
    // may stay in the lists, because a second cleanup has no effect. The GUI states and the event
    // queue are global, so they are emptied here to keep one test's state from the next.
    ~IMGUIBindingTest() override
    {
        for (RecordHolder* holder : events)
            Event_Cleanup::Invoke(holder);
        for (RecordHolder* holder : styles)
            GUIStyle_Cleanup::Invoke(holder);
        DestroyGUIStates();
        GetGUIEventManager().Clear();
    }

    // Returns a holder without a record and enters it in no list. The caller either fills it with
    // an Init call and adds it to events or styles, or leaves it empty to test how a call answers
    // a holder without a record.
    RecordHolder* NewHolder()
    {
        return static_cast<RecordHolder*>(xelcor::NewObject(xelcor::ClassOf<RecordHolder*>()));
    }
    RecordHolder* NewEvent(int32_t display)
    {
        RecordHolder* holder = NewHolder();
        Event_Init::Invoke(holder, display);
        events.push_back(holder);
        return holder;
    }
    RecordHolder* NewStyle()
    {
        RecordHolder* holder = NewHolder();
        GUIStyle_Init::Invoke(holder);
        styles.push_back(holder);
        return holder;
    }

    std::vector<RecordHolder*> events;
    std::vector<RecordHolder*> styles;
};

TEST_F(IMGUIBindingTest, EveryCallOfTheListIsRegisteredOnce)
{
    const size_t count = sizeof(kRegisteredNames) / sizeof(kRegisteredNames[0]);
    // The literal count turns each addition to or removal from the list into a deliberate change
    // here as well. The set drops repeats, so 82 entries with one name listed twice would leave 81
    // unique names and fail the next check.
    EXPECT_EQ(count, 82u);
    std::set<std::string> unique(std::begin(kRegisteredNames), std::end(kRegisteredNames));
    EXPECT_EQ(unique.size(), count);
    for (const char* name : kRegisteredNames)
        EXPECT_NE(xelcor_resolve_internal_call(name), nullptr) << name;
}

TEST_F(IMGUIBindingTest, EventsWrapTheEngineEventAndTheGUIFiltersTheirType)
{
    RecordHolder* event = NewEvent(0);
    // The test writes the fields straight into the native record and reads them through the calls,
    // which shows that the getters use this record and not a copy made at Init.
    auto* native = static_cast<InputEvent*>(event->m_Ptr);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(Event_get_rawType::Invoke(event), int32_t(InputEvent::kIgnore));
    native->type = InputEvent::kKeyDown;
    native->character = 'q';
    // Event_get_type consults the GUI state while Event_get_rawType does not. With the GUI
    // disabled a key press is reported as ignored, yet the repaint set next still comes through.
    GetGUIState(0).enabled = 0;
    EXPECT_EQ(Event_get_type::Invoke(event), int32_t(InputEvent::kIgnore)) << "a disabled GUI ignores key presses";
    native->type = InputEvent::kRepaint;
    EXPECT_EQ(Event_get_type::Invoke(event), int32_t(InputEvent::kRepaint));
    EXPECT_EQ(Event_get_character::Invoke(event), uint16_t('q'));
    EXPECT_EQ(xelcor_api_string_length(reinterpret_cast<XelcorString*>(Event_get_commandName::Invoke(event))), 0);

    // Popping overwrites the record the holder already has, so the same holder then reports the
    // mouse-down. The raw type is compared because the GUI is still disabled at this point and the
    // filtered type could differ.
    InputEvent queued(0);
    queued.type = InputEvent::kMouseDown;
    GetGUIEventManager().QueueEvent(queued);
    EXPECT_TRUE(Event_PopEvent::Invoke(event));
    EXPECT_EQ(Event_get_rawType::Invoke(event), int32_t(InputEvent::kMouseDown));
    EXPECT_FALSE(Event_PopEvent::Invoke(event)) << "the queue is empty";

    Event_Cleanup::Invoke(event);
    Event_Cleanup::Invoke(event);  // twice is harmless
    Event_Cleanup::Invoke(nullptr);
    // Cleanup leaves the holder without a record, so a later getter raises a managed exception
    // instead of reading released memory.
    EXPECT_EQ(RaisedBy([&] { Event_get_rawType::Invoke(event); }).message, "GetRef");
}

TEST_F(IMGUIBindingTest, StyleRecordsKeepTheirFieldsAndCheckTheirIndices)
{
    RecordHolder* style = NewStyle();
    GUIStyle_set_fontSize::Invoke(style, 14);
    GUIStyle_set_wordWrap::Invoke(style, true);
    GUIStyle_set_fixedWidth::Invoke(style, 40.0f);
    GUIStyle_set_name::Invoke(style, Text("button"));
    EXPECT_EQ(GUIStyle_get_fontSize::Invoke(style), 14);
    EXPECT_TRUE(GUIStyle_get_wordWrap::Invoke(style));
    EXPECT_TRUE(GUIStyle_get_richText::Invoke(style)) << "the default";
    EXPECT_FLOAT_EQ(GUIStyle_get_fixedWidth::Invoke(style), 40.0f);

    // The call hands out a pointer into the style's own record, not a copy. Writing 6 through it
    // changes the style, which is why the copy made afterwards has a left padding of 6 too.
    auto* padding = static_cast<RectOffset*>(GUIStyle_GetRectOffsetPtr::Invoke(style, GUIStyle::kPadding));
    padding->left = 6;
    // NewStyle is not used here because it would already attach a record with GUIStyle_Init.
    // InitCopy has to start from an empty holder, so the result is entered in styles by hand.
    RecordHolder* copy = NewHolder();
    GUIStyle_InitCopy::Invoke(copy, style);
    styles.push_back(copy);
    EXPECT_EQ(static_cast<GUIStyle*>(copy->m_Ptr)->offsets[GUIStyle::kPadding].left, 6);
    EXPECT_EQ(static_cast<GUIStyle*>(copy->m_Ptr)->name, "button");

    // One index below the range and one above it, so that both bounds of the check are covered.
    for (int32_t index : {-1, 8})
        EXPECT_EQ(RaisedBy([&] { GUIStyle_GetStyleStatePtr::Invoke(style, index); }).className, "ArgumentException")
            << index;
    EXPECT_EQ(RaisedBy([&] { GUIStyle_AssignRectOffset::Invoke(style, 4, padding); }).className, "ArgumentException");
    // The destination is empty as well, but that is normal for InitCopy, as the copy above shows.
    // The exception therefore concerns the source.
    RecordHolder* empty = NewHolder();
    EXPECT_EQ(RaisedBy([&] { GUIStyle_InitCopy::Invoke(NewHolder(), empty); }).message, "GetRef")
        << "a copy of a style without a record";
}

TEST_F(IMGUIBindingTest, SettingsAndUtilityAnswerFromTheGUIState)
{
    EXPECT_FLOAT_EQ(GUISettings_Internal_GetCursorFlashSpeed::Invoke(), 2.0f);
    GetGUIState(0).keyboardControl = 5;
    GetGUIState(0).depth = 2;
    EXPECT_EQ(GUIUtility_get_keyboardControl::Invoke(), 5);
    EXPECT_EQ(GUIUtility_Internal_GetGUIDepth::Invoke(), 2);
    // Starts with a sum of 1 + 2 + 3 + 4 = 10, so the zero afterwards proves that the call wrote
    // the rectangle and did not just leave it alone. The cast relies on the native and the managed
    // rectangle sharing one layout.
    Rectf window(1, 2, 3, 4);
    GUILayoutUtility_INTERNAL_CALL_Internal_GetWindowRect::Invoke(7, reinterpret_cast<OrvexEngine::Rect*>(&window));
    EXPECT_EQ(window.x + window.y + window.width + window.height, 0.0f) << "there are no windows";
    GUIUtility_set_systemCopyBuffer::Invoke(Text("copied"));
    EXPECT_EQ(xelcor_api_string_length(reinterpret_cast<XelcorString*>(GUIUtility_get_systemCopyBuffer::Invoke())), 6);
}
}  // namespace
