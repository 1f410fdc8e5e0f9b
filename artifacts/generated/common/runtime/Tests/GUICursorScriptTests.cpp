// The text cursor and selection drawing of managed GUI styles: repaint events only, the blink
// over the real time since the last press (a manual clock), and the selection record the engine
// draws from.

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUISettings.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Managed/EngineAPI/IMGUI/Internal_DrawArguments.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Tests/Support/TestPlatform.h"
#include "artifacts/generated/common/runtime/Tests/IMGUITestSupport.h"

namespace GUICursorScriptTesting
{
using OrvexEngine::Color;
using OrvexEngine::GUIContent;
using OrvexEngine::Internal_DrawWithTextSelectionArguments;
using ManagedRect = OrvexEngine::Rect;
using ManagedStyle = OrvexEngine::GUIStyle;
using CursorCall = OrvexEngine::InternalCalls::GUIStyle_INTERNAL_CALL_Internal_DrawCursor;
using SelectionCall = OrvexEngine::InternalCalls::GUIStyle_Internal_DrawWithTextSelection;

constexpr uint64_t kTicksPerSecond = 1000000000;  // timebase 1/1: a tick is a nanosecond

// Filled by the function below, which stands in for the engine's cursor drawing. The number of
// entries is the number of draw calls.
std::vector<Color> gCursorColors;
void RecordCursor(void*, OrvexEngine::Rect*, XelcorObject*, int32_t, OrvexEngine::Color* color)
{
    gCursorColors.push_back(*color);
}
std::vector<Internal_DrawWithTextSelectionArguments> gSelections;
void RecordSelection(XelcorObject*, void* arguments)
{
    // The record is copied out, because the pointer is only known to be good during the call while
    // the tests look at the fields afterwards.
    gSelections.push_back(*static_cast<Internal_DrawWithTextSelectionArguments*>(arguments));
}

// Runs the managed style code against a real time manager and GUI state, but with the two native
// drawing calls replaced by recorders. Tests set an event or move the clock, call the style, and
// then read the recorded arguments.
class GUICursorScriptTest : public IMGUIScriptTestBase
{
protected:
    void SetUp() override
    {
        IMGUIScriptTestBase::SetUp();
        m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        // The blink depends on real time, so the new manager has to be in the context before any
        // code asks for it.
        SetManagerInContext(kTimeManager, m_Time);
        m_Time->ResetTime(true);
        CreateIMGUIModule();
        // Internal calls go through a slot holding a function pointer. Filling the slot here means
        // nothing is really drawn, and TearDown empties it again.
        CursorCall::s_Slot.store(&RecordCursor);
        SelectionCall::s_Slot.store(&RecordSelection);
        gCursorColors.clear();
        gSelections.clear();
        // Inside a GUI pass, with the default skin and a current event.
        GetGUIState(0).depth = 1;
        OrvexEngine::GUI::set_skin(nullptr);
        OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
        // Setting a null skin selects the default skin, so changes made through m_Settings are the
        // ones the cursor code reads.
        m_Settings = m_DefaultSkin->get_settings();
        // Opaque green differs from the all-zero hidden colour in both components that Visible
        // looks at, so one colour can never satisfy both helpers.
        m_Settings->m_CursorColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
        m_Style = NewStyle("field");
    }
    void TearDown() override
    {
        CursorCall::s_Slot.store(nullptr);
        SelectionCall::s_Slot.store(nullptr);
        // Drops any press a test has queued, so that it cannot reach the next test.
        GetGUIEventManager().Clear();
        IMGUIScriptTestBase::TearDown();
        DestroyIMGUIModule();
        // Taken out of the context before it is deleted, so the context never points at a
        // destroyed manager.
        SetManagerInContext(kTimeManager, nullptr);
        DeleteObject(m_Time);
    }

    static void SetEvent(int32_t type, float x = 0, float y = 0)
    {
        InputEvent event(0);
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        GetGUIState(0).SetEvent(event);
    }
    // Rounds to the nearest tick, since a product such as 0.2499 times a billion may land just
    // under the whole number and truncation would lose a tick.
    void AdvanceSeconds(double seconds) { m_Clock.Advance(uint64_t(std::llround(seconds * kTicksPerSecond))); }
    static bool Visible(const Color& color) { return color.a == 1.0f && color.g == 1.0f; }
    static bool Transparent(const Color& color) { return color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0; }

    ScopedManualClock m_Clock{1000};
    // Fixture members are built before SetUp runs, so the manual clock and timebase are already in
    // force when the time manager first reads the time.
    ScopedTimebase m_Timebase{1, 1};
    TimeManager* m_Time = nullptr;
    OrvexEngine::GUISettings* m_Settings = nullptr;
    ManagedStyle* m_Style = nullptr;
};

TEST_F(GUICursorScriptTest, TheCursorIsDrawnOnRepaintEventsOnly)
{
    // The same call is made under both event types, so the event alone decides whether the cursor
    // is drawn.
    SetEvent(InputEvent::kLayout);
    m_Style->DrawCursor(ManagedRect{0, 0, 100, 20}, GUIContent::Temp(Text("text")), 1, 2);
    EXPECT_TRUE(gCursorColors.empty());
    SetEvent(InputEvent::kRepaint);
    m_Style->DrawCursor(ManagedRect{0, 0, 100, 20}, GUIContent::Temp(Text("text")), 1, 2);
    ASSERT_EQ(gCursorColors.size(), 1u);
    EXPECT_TRUE(Visible(gCursorColors[0]));
}

TEST_F(GUICursorScriptTest, TheCursorBlinksOverTheFlashSpeedAndAPressRestartsItShowing)
{
    m_Settings->m_CursorFlashSpeed = 1.0f;
    struct Step
    {
        double advance;
        bool visible;
    };
    // From t = 0: visible below half the period, transparent from the half to the end.
    const Step steps[] = {{0.0, true}, {0.25, true}, {0.2499, true}, {0.0002, false}, {0.25, false}, {0.2497, false},
                          {0.0003, true}};
    // Kept only for the failure message. The cursor code sees the clock, not this sum.
    double t = 0;
    for (const Step& step : steps)
    {
        AdvanceSeconds(step.advance);
        t += step.advance;
        const Color color = ManagedStyle::CursorBlinkColor();
        EXPECT_EQ(step.visible ? Visible(color) : Transparent(color), true) << "t = " << t;
    }

    // The total is now about 1.6, a phase of 0.6, which is hidden. The cursor showing right after
    // the press can then only come from the restart.
    AdvanceSeconds(0.6);  // into the hidden half of the period
    EXPECT_TRUE(Transparent(ManagedStyle::CursorBlinkColor()));
    InputEvent press(0);
    press.type = InputEvent::kMouseDown;
    GetGUIEventManager().QueueEvent(press);
    GetGUIManagerPtr()->ProcessGUIEvents();
    // The press has gone through a full GUI event pass, so the current event and the depth are set
    // up again as SetUp left them.
    OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
    GetGUIState(0).depth = 1;
    EXPECT_TRUE(Visible(ManagedStyle::CursorBlinkColor())) << "the press restarts the blink";
    // Half a period after the press the cursor is hidden, so the half point itself belongs to the
    // hidden part.
    AdvanceSeconds(0.5);
    EXPECT_TRUE(Transparent(ManagedStyle::CursorBlinkColor()));

    // The clock has not moved and would still give a hidden phase, so the visible colour shows
    // that a speed of 0 bypasses the blink.
    m_Settings->m_CursorFlashSpeed = 0.0f;
    EXPECT_TRUE(Visible(ManagedStyle::CursorBlinkColor())) << "a speed of 0 never hides the cursor";
}

TEST_F(GUICursorScriptTest, TheSelectionRecordTakesHoverFromThePointerAndFocusFromTheControls)
{
    struct Case
    {
        float pointerX;
        int32_t hotControl;
        int32_t keyboardControl;
        bool showFocus;
        int32_t isHover;
        int32_t isActive;
        int32_t hasKeyboardFocus;
    };
    // The rectangle covers x from 10 up to but not including 110, and the control's ID is 7. Hover
    // follows the pointer, active needs hotControl to be 7, and focus needs both keyboardControl
    // to be 7 and the show flag. The second row is active without being hovered, so the two are
    // independent.
    const Case cases[] = {
        {15, 7, 7, true, 1, 1, 1},
        {5, 7, 7, true, 0, 1, 1},     // left of the rectangle
        {110, 3, 7, true, 0, 0, 1},   // the right edge is outside
        {10, 7, 3, true, 1, 1, 0},
        {10, 0, 7, false, 1, 0, 0},
    };
    m_Settings->m_SelectionColor = Color{0.25f, 0.5f, 0.75f, 1.0f};
    for (const Case& c : cases)
    {
        SetEvent(InputEvent::kRepaint, c.pointerX, 5);
        GetGUISharedState().hotControl = c.hotControl;
        GetGUIState(0).keyboardControl = c.keyboardControl;
        ManagedStyle::s_ShowKeyboardFocus = c.showFocus;
        // Cleared for each case, so that entry 0 is always the record of this case's single draw.
        gSelections.clear();
        m_Style->DrawWithTextSelection(ManagedRect{10, 0, 100, 20}, GUIContent::Temp(Text("abc")), 7, 1, 2);
        ASSERT_EQ(gSelections.size(), 1u);
        const Internal_DrawWithTextSelectionArguments& drawn = gSelections[0];
        EXPECT_EQ(drawn.isHover, c.isHover) << c.pointerX;
        EXPECT_EQ(drawn.isActive, c.isActive) << c.hotControl;
        EXPECT_EQ(drawn.hasKeyboardFocus, c.hasKeyboardFocus) << c.keyboardControl << " " << c.showFocus;
        EXPECT_EQ(drawn.on, 0);
        EXPECT_EQ(drawn.firstPos, 1);
        EXPECT_EQ(drawn.lastPos, 2);
        EXPECT_EQ(drawn.drawSelectionAsComposition, 0);
        // The record carries the native style, not the managed object.
        EXPECT_EQ(drawn.target, m_Style->m_Ptr);
        EXPECT_FLOAT_EQ(drawn.selectionColor.b, 0.75f);
    }
    // The last case left this static false. It is put back so that later tests start with focus
    // shown.
    ManagedStyle::s_ShowKeyboardFocus = true;
    GetGUISharedState().hotControl = 0;
    gSelections.clear();
    // The extra last argument marks the selection as a composition. The shorter form used above
    // leaves that field 0.
    m_Style->DrawWithTextSelection(ManagedRect{0, 0, 1, 1}, GUIContent::get_none(), 0, 0, 0, true);
    ASSERT_EQ(gSelections.size(), 1u);
    EXPECT_EQ(gSelections[0].drawSelectionAsComposition, 1);

    // Without a current event neither method can tell whether this is a repaint, so both raise.
    // SetUp makes an event current again for the next test.
    OrvexEngine::Event::s_Current = nullptr;
    EXPECT_EQ(RaisedBy([&] { m_Style->DrawWithTextSelection(ManagedRect{0, 0, 1, 1}, GUIContent::get_none(), 0, 0, 0); })
                  .className,
              "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { m_Style->DrawCursor(ManagedRect{0, 0, 1, 1}, GUIContent::get_none(), 0, 0); }).className,
              "NullReferenceException");
}
}  // namespace GUICursorScriptTesting
