// A behaviour's GUI pass through the engine's GUI module and the managed entry points: what
// OnGUI sees (the event, the default skin), how the pass ends on the exception that exits the
// GUI and on other exceptions, and on which displays a script draws.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/ExitGUIException.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUITargetAttribute.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Runtime/CoreServices/Modules/IIMGUI.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIScriptingClasses.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/IMGUIScriptFixtures.h"
#include "artifacts/generated/common/runtime/Tests/IMGUITestSupport.h"

namespace IMGUIPassTesting
{
using IMGUIScriptFixture::PainterEnding;
using IMGUIScriptFixture::Passes;
using OrvexEngine::GUIUtility;
using Notes = std::vector<std::string>;

// Event types as the painters write them into their notes. With Note, a repaint of "painter"
// becomes "painter 7 Default".
constexpr int32_t kLayoutEvent = 8;
constexpr int32_t kRepaintEvent = 7;

// Drives a behaviour's GUI in two ways. RunPass calls DoGUI directly for one mouse-down and suits
// checks on a single pass, while RepaintDisplay goes through the player loop's hook, which picks
// the behaviours and the events itself. The scripts leave their trace in the shared list behind
// Passes.
class IMGUIPassTest : public IMGUIScriptTestBase
{
protected:
    void SetUp() override
    {
        IMGUIScriptTestBase::SetUp();
        SetForwardScriptExceptions(false);
        // Copied before the module exists, so that TearDown can restore the hooks as they were
        // without it.
        m_SavedHooks = GetPlayerLoopHooks();
        CreateIMGUIModule();
        // The notes and the chosen ending are statics shared by all painters, so each test begins
        // by resetting them.
        Passes().clear();
        IMGUIScriptFixture::GUIPainter::s_Ending = PainterEnding::kReturn;
    }
    void TearDown() override
    {
        // Reset before anything is torn down, so that a script run from here on returns normally
        // instead of throwing the exception the last test chose.
        IMGUIScriptFixture::GUIPainter::s_Ending = PainterEnding::kReturn;
        // The base class removes its objects while the GUI module still exists; the module goes
        // next, and the hooks are restored once it is gone.
        IMGUIScriptTestBase::TearDown();
        DestroyIMGUIModule();
        GetPlayerLoopHooks() = m_SavedHooks;
        // The run-time script assets made for the painter classes.
        for (ScriptingClassPtr klass : {IMGUIScriptFixture::GUIPainterClass(), IMGUIScriptFixture::SecondDisplayPainterClass()})
            if (MonoScript* script = FindScriptByClass(klass))
                DestroyObjectImmediate(script, false);
        SetForwardScriptExceptions(true);
    }

    // Adding by managed type creates the script asset for the class when needed, which is why
    // TearDown looks these assets up by class. The reference stays valid as long as the host
    // object lives.
    MonoBehaviour& AddPainter(ScriptingClassPtr klass, const char* name = "Painter")
    {
        GameObject& host = MakeGameObject(name, {});
        ScriptingObjectPtr wrapper = AddComponentByManagedType(host, ScriptingClassGetReflectionType(klass));
        return *static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }
    // One pass of the behaviour for a mouse-down on display 0, as the module runs it.
    static bool RunPass(MonoBehaviour& painter)
    {
        // The order matters: the master event is made current and the mouse-down is placed in the
        // state of display 0 before DoGUI runs, because the script reads its event from there. The
        // result tells whether the script used the event.
        OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
        InputEvent event(0);
        event.type = InputEvent::kMouseDown;
        GetGUIState(0).SetEvent(event);
        return painter.DoGUI(0, 0, 0);
    }
    // The player loop's repaint of one display.
    static void RepaintDisplay(int32_t display) { GetPlayerLoopHooks().DisplayGUIRender(display); }
    // The trailing word records the skin OnGUI saw, so each comparison of notes also checks that
    // the default skin was active.
    static std::string Note(const char* who, int32_t eventType) { return std::string(who) + " " + std::to_string(eventType) + " Default"; }

    PlayerLoopHooks m_SavedHooks;
};

TEST_F(IMGUIPassTest, APassRemembersItsOwnerAndSkinModeAndRunsWithTheDefaultSkin)
{
    MonoBehaviour& painter = AddPainter(IMGUIScriptFixture::GUIPainterClass());
    LogCapture logs;
    // Taken before the pass, so that the shared scratch content holds a text the end of the pass
    // has to clear.
    OrvexEngine::GUIContent* scratch = OrvexEngine::GUIContent::Temp(Text("left over"));
    EXPECT_FALSE(RunPass(painter)) << "nobody used the event";
    EXPECT_EQ(Passes().size(), 1u);
    EXPECT_NE(Passes()[0].find(" Default"), std::string::npos) << Passes()[0];
    // The owner is still recorded after the pass has ended, whereas the depth checked further down
    // has to be back at 0.
    EXPECT_EQ(GUIUtility::s_OriginalID, painter.GetInstanceID());
    EXPECT_EQ(GUIUtility::s_SkinMode, 0);
    EXPECT_EQ(scratch->text, nullptr) << "the end of the pass clears the scratch contents";
    EXPECT_EQ(GetGUIState(0).depth, 0);
    EXPECT_EQ(logs.Count(), 0u);
}

TEST_F(IMGUIPassTest, TheExitGUIExceptionEndsThePassQuietlyAlsoAsAnInnerException)
{
    MonoBehaviour& painter = AddPainter(IMGUIScriptFixture::GUIPainterClass());
    for (PainterEnding ending : {PainterEnding::kExitGUI, PainterEnding::kExitGUIInside})
    {
        IMGUIScriptFixture::GUIPainter::s_Ending = ending;
        LogCapture logs;
        // The result is left unchecked; what counts is that no message is logged and that the
        // state is unwound.
        RunPass(painter);
        EXPECT_EQ(logs.Count(), 0u) << int(ending);
        EXPECT_EQ(GetGUIState(0).depth, 0);
        // The script leaves by an exception and not by its normal end, so the pass itself has to
        // leave no clip rectangle behind for the next script.
        EXPECT_TRUE(GetGUIState(0).clipState.GetStack().empty());
    }
}

TEST_F(IMGUIPassTest, OtherExceptionsAndDerivedOnesAreLoggedAsScriptErrors)
{
    MonoBehaviour& painter = AddPainter(IMGUIScriptFixture::GUIPainterClass());
    // A class derived from the exit exception is treated like any other error. The quiet ending
    // depends on the exact type, not on inheritance.
    for (PainterEnding ending : {PainterEnding::kDerivedExitGUI, PainterEnding::kOtherException})
    {
        IMGUIScriptFixture::GUIPainter::s_Ending = ending;
        LogCapture logs;
        EXPECT_FALSE(RunPass(painter));
        EXPECT_TRUE(logs.ContainsSubstring("painting stopped")) << int(ending);
        EXPECT_EQ(GetGUIState(0).depth, 0);
    }
    // Without an exception there is nothing to recognize as an exit, so the answer is false and no
    // null reference is raised.
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
}

TEST_F(IMGUIPassTest, APlainBehaviourSeesOnlyTheRepaintAndALayoutOneLayoutFirst)
{
    MonoBehaviour& painter = AddPainter(IMGUIScriptFixture::GUIPainterClass());
    ASSERT_TRUE(painter.GetUseGUILayout()) << "behaviours lay out by default";
    painter.SetUseGUILayout(false);
    RepaintDisplay(0);
    // Comparing the whole list also proves that no layout event came before the repaint.
    EXPECT_EQ(Passes(), (Notes{Note("painter", kRepaintEvent)}));

    // The notes accumulate over repaints, so they are cleared before the second one to compare it
    // alone.
    Passes().clear();
    painter.SetUseGUILayout(true);
    RepaintDisplay(0);
    EXPECT_EQ(Passes(), (Notes{Note("painter", kLayoutEvent), Note("painter", kRepaintEvent)}));
    // The managed event object is reused: the current event is the master event again after both
    // dispatches.
    EXPECT_EQ(OrvexEngine::Event::get_current(), OrvexEngine::Event::s_MasterEvent) << "one event object for every dispatch";
}

TEST_F(IMGUIPassTest, TheGUITargetAttributePicksTheDisplaysAScriptDrawsOn)
{
    MonoBehaviour& first = AddPainter(IMGUIScriptFixture::GUIPainterClass(), "First");
    MonoBehaviour& second = AddPainter(IMGUIScriptFixture::SecondDisplayPainterClass(), "Second");
    // The values fit a mask with one bit per display: 1 selects display 0, and 2 selects display
    // 1, where the repaint below finds the second painter.
    EXPECT_EQ(first.GetGUITargetDisplays(), 1) << "without the attribute: display 0 only";
    EXPECT_EQ(second.GetGUITargetDisplays(), 2);
    // Layout is off for both, so each repaint leaves one note for each script drawn. The exact
    // lists then show which script ran and that the other did not.
    first.SetUseGUILayout(false);
    second.SetUseGUILayout(false);

    RepaintDisplay(1);
    EXPECT_EQ(Passes(), (Notes{Note("second", kRepaintEvent)}));
    Passes().clear();
    RepaintDisplay(0);
    EXPECT_EQ(Passes(), (Notes{Note("painter", kRepaintEvent)}));

    auto* onGUI = Text("OnGUI");
    auto typeOf = [](ScriptingClassPtr klass) { return reinterpret_cast<System::Type*>(ScriptingClassGetReflectionType(klass)); };
    EXPECT_EQ(OrvexEngine::GUITargetAttribute::GetGUITargetAttrValue(typeOf(IMGUIScriptFixture::SecondDisplayPainterClass()), onGUI), 2);
    // The managed query reports a method without the attribute as -1, and does the same when the
    // method does not exist. Falling back to display 0 happens on the native side, where the same
    // class gave 1 above.
    EXPECT_EQ(OrvexEngine::GUITargetAttribute::GetGUITargetAttrValue(typeOf(IMGUIScriptFixture::GUIPainterClass()), onGUI), -1);
    EXPECT_EQ(OrvexEngine::GUITargetAttribute::GetGUITargetAttrValue(typeOf(IMGUIScriptFixture::GUIPainterClass()), Text("Update")), -1)
        << "no such method";
    // A null type is the one input here that raises an exception instead of returning -1.
    EXPECT_EQ(RaisedBy([&] { OrvexEngine::GUITargetAttribute::GetGUITargetAttrValue(nullptr, onGUI); }).className,
              "NullReferenceException");
}
TEST_F(IMGUIPassTest, TheEngineFindsEveryManagedEntryPointAndTheStyleClass)
{
    // Capturing starts before the lookup, since a method that cannot be found is reported in the
    // log while the table is filled.
    LogCapture logs;
    FillIMGUIScriptingClasses();
    const IMGUIScriptingClasses& classes = GetIMGUIScriptingClasses();
    // Each entry is checked by itself, so a renamed managed method fails on its own line instead
    // of only when a pass first calls it.
    EXPECT_FALSE(classes.eventMakeMasterEventCurrent.IsEmpty());
    EXPECT_FALSE(classes.guiCallWindowDelegate.IsEmpty());
    EXPECT_FALSE(classes.guiTargetAttributeGetGUITargetAttrValue.IsEmpty());
    EXPECT_FALSE(classes.guiUtilityBeginGUI.IsEmpty());
    EXPECT_FALSE(classes.guiUtilityEndGUI.IsEmpty());
    EXPECT_FALSE(classes.guiUtilityEndGUIFromException.IsEmpty());
    EXPECT_NE(classes.guiSkin, nullptr);
    EXPECT_NE(classes.sliderState, nullptr);
    EXPECT_EQ(logs.Count(), 0u) << "no missing-method message";
    // Fatal, because the next check dereferences the interface.
    ASSERT_NE(GetIMGUIInterface(), nullptr);
    EXPECT_EQ(GetIMGUIInterface()->GetGUIStyleClass(), xelcor::ClassOf<OrvexEngine::GUIStyle*>())
        << "the module's class query answers the style";
}
}  // namespace IMGUIPassTesting
