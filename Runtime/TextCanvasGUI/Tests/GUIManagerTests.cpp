// The GUI manager's passes over listed behaviours, with script components whose runs are
// stand-ins: which behaviours run for which display and event, what happens to the event, the
// keyboard control and the queue.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ObjectGUIState.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"

namespace
{
// What a faked script does when run: the name it logs, whether it consumes input, and the controls
// that tabbing can walk over.
struct StandInBehaviour
{
    std::string name;
    bool usesEvent = false;
    ObjectGUIState controls;
};

// Keyed by the behaviour's instance ID. Looking up an unknown ID with [] creates an empty entry,
// so a forgotten registration shows up as a run with no name.
std::map<int32_t, StandInBehaviour>& StandIns()
{
    static std::map<int32_t, StandInBehaviour> standIns;
    return standIns;
}

// The runs in order, written as name, event and, for a run with a layout type, a closing " L".
// Whole vectors are compared, so a run too many fails a test just as a missing one does.
std::vector<std::string>& Runs()
{
    static std::vector<std::string> runs;
    return runs;
}

const char* EventName(int32_t type)
{
    switch (type)
    {
        case InputEvent::kMouseDown: return "down";
        case InputEvent::kKeyDown: return "key";
        case InputEvent::kRepaint: return "repaint";
        case InputEvent::kLayout: return "layout";
        default: return "other";
    }
}

// Takes the place of running a script's GUI code. It reads the event from the state of the display
// it is given, so the manager must have set it there before the call. The type is logged before it
// may be changed to kUsed. Layout and repaint are never consumed, even with usesEvent set. The
// result is true once the event is used.
bool RunStandIn(int32_t instanceID, int32_t layoutType, int32_t, int32_t displayIndex)
{
    StandInBehaviour& standIn = StandIns()[instanceID];
    InputEvent& event = GetGUIState(displayIndex).GetEvent();
    Runs().push_back(standIn.name + " " + EventName(event.type) + (layoutType != 0 ? " L" : ""));
    if (standIn.usesEvent && event.type != InputEvent::kLayout && event.type != InputEvent::kRepaint)
        event.type = InputEvent::kUsed;
    return event.type == InputEvent::kUsed;
}

// The pointer stays good while other entries are added, since a std::map does not move its nodes.
// It ends with the clear in SetUp.
ObjectGUIState* StandInControls(int32_t instanceID)
{
    return &StandIns()[instanceID].controls;
}

class GUIManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Manager = new GUIManager();
        m_Manager->SetBehaviourFunctions(&RunStandIn, &StandInControls);
        StandIns().clear();
        Runs().clear();
        GetGUIEventManager().Clear();
    }
    // The fixture destroys whatever is still in m_Behaviours. A test that destroys a behaviour
    // itself must take it out of that vector first, or it would be destroyed twice.
    void TearDown() override
    {
        delete m_Manager;
        for (MonoBehaviour* behaviour : m_Behaviours)
            DestroyObjectImmediate(behaviour, true);
        DestroyGUIStates();
        GetGUIEventManager().Clear();
    }

    MonoBehaviour& AddBehaviour(const char* name, bool useLayout)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->SetUseGUILayout(useLayout);
        m_Manager->AddGUIBehaviour(behaviour->GetGUINode());
        StandIns()[behaviour->GetInstanceID()].name = name;
        m_Behaviours.push_back(behaviour);
        return *behaviour;
    }

    static InputEvent Event(int32_t type, int32_t display = 0)
    {
        InputEvent event(display);
        event.type = type;
        return event;
    }

    GUIManager* m_Manager = nullptr;
    std::vector<MonoBehaviour*> m_Behaviours;
};

// A wants layout and B does not, so B runs first although it was added second. A then runs twice,
// once for layout and once for the mouse down, and its layout leaves the single container.
TEST_F(GUIManagerTest, PlainBehavioursRunFirstThenTheLayoutPassThenTheContainers)
{
    AddBehaviour("A", true);
    AddBehaviour("B", false);
    InputEvent down = Event(InputEvent::kMouseDown);
    m_Manager->DoGUIEvent(down, true);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"B down", "A layout L", "A down L"}));
    EXPECT_EQ(m_Manager->GetContainerCount(), 1u);
    EXPECT_EQ(down.type, InputEvent::kMouseDown) << "the layout pass gives the event its type back";
}

// Layout goes in list order and repaint in reverse, so the first container is painted last and
// ends up on top.
TEST_F(GUIManagerTest, RepaintRunsTheContainersFromTheLastToTheFirst)
{
    AddBehaviour("A", true);
    AddBehaviour("B", true);
    m_Manager->Repaint(0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"A layout L", "B layout L", "B repaint L", "A repaint L"}));
}

TEST_F(GUIManagerTest, ABehaviourThatUsesTheEventStopsTheOthers)
{
    AddBehaviour("A", false).GetGUINode();
    // back() is still A here. Setting the flag after B is added would mark the wrong behaviour.
    StandIns()[m_Behaviours.back()->GetInstanceID()].usesEvent = true;
    AddBehaviour("B", false);
    InputEvent down = Event(InputEvent::kMouseDown);
    m_Manager->DoGUIEvent(down, true);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"A down"}));
    EXPECT_EQ(down.type, InputEvent::kUsed);
}

// The same behaviour is offered a mouse down on display 1 and then on display 0, and only the
// second one reaches it.
TEST_F(GUIManagerTest, ABehaviourIsRunOnlyForTheDisplaysOfItsMask)
{
    AddBehaviour("A", false);  // the default mask: display 0
    InputEvent onSecondDisplay = Event(InputEvent::kMouseDown, 1);
    m_Manager->DoGUIEvent(onSecondDisplay, true);
    EXPECT_TRUE(Runs().empty());
    InputEvent onFirstDisplay = Event(InputEvent::kMouseDown, 0);
    m_Manager->DoGUIEvent(onFirstDisplay, true);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"A down"}));
}

// Focus is dropped only if nobody took the click: 7 becomes 0 after the unused mouse down and
// stays 7 once A uses it.
TEST_F(GUIManagerTest, AnUnusedMouseDownClearsTheKeyboardControl)
{
    AddBehaviour("A", true);
    m_Manager->GetSavedState(0).keyboardControl = 7;
    InputEvent down = Event(InputEvent::kMouseDown);
    m_Manager->DoGUIEvent(down, true);
    EXPECT_EQ(m_Manager->GetSavedState(0).keyboardControl, 0);

    m_Manager->GetSavedState(0).keyboardControl = 7;
    StandIns()[m_Behaviours.back()->GetInstanceID()].usesEvent = true;
    InputEvent usedDown = Event(InputEvent::kMouseDown);
    m_Manager->DoGUIEvent(usedDown, true);
    EXPECT_EQ(m_Manager->GetSavedState(0).keyboardControl, 7);
}

// Control 12 cannot take focus, so the ring is 11, 13, 14. Tab goes 11 to 13 and wraps from 14 to
// 11; with shift, 11 wraps to 14. From 0, meaning no focus, tab enters at 11 and shift with tab at
// 14.
TEST_F(GUIManagerTest, TabAndShiftTabWrapOverTheFocusableControls)
{
    MonoBehaviour& behaviour = AddBehaviour("A", true);
    StandIns()[behaviour.GetInstanceID()].controls.controlIDs = {{11, true}, {12, false}, {13, true}, {14, true}};
    struct Case
    {
        int32_t from;
        int32_t modifiers;
        int32_t to;
    };
    // The focus is set anew for a row, so no row depends on the one before.
    for (const Case& c : {Case{0, 0, 11}, Case{11, 0, 13}, Case{14, 0, 11}, Case{11, 1, 14}, Case{0, 1, 14},
                          Case{13, 1, 11}})
    {
        m_Manager->GetSavedState(0).keyboardControl = c.from;
        InputEvent tab = Event(InputEvent::kKeyDown);
        // 9 is the ASCII code of tab. The key is recognised by its character here, as no key code
        // is set.
        tab.character = 9;
        tab.modifiers = c.modifiers;
        m_Manager->DoGUIEvent(tab, true);
        EXPECT_EQ(m_Manager->GetSavedState(0).keyboardControl, c.to) << "from " << c.from << " shift " << c.modifiers;
    }
}

// A uses both the mouse down and the key, so those leave the queue. The mouse move between them is
// neither run nor removed and moves up to index 0.
TEST_F(GUIManagerTest, UsedEventsLeaveTheQueueAndMouseMovesAreNotRun)
{
    MonoBehaviour& behaviour = AddBehaviour("A", false);
    StandIns()[behaviour.GetInstanceID()].usesEvent = true;
    GUIEventManager& queue = GetGUIEventManager();
    queue.QueueEvent(Event(InputEvent::kMouseDown));
    queue.QueueEvent(Event(InputEvent::kMouseMove));
    queue.QueueEvent(Event(InputEvent::kKeyDown));
    m_Manager->ProcessGUIEvents();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"A down", "A key"}));
    ASSERT_EQ(queue.GetEventCount(), 1);
    EXPECT_EQ(queue.GetEvent(0).type, InputEvent::kMouseMove);
}

// An empty list must not mark the event as used, so that it stays available to others.
TEST_F(GUIManagerTest, WithoutBehavioursNothingRunsAndTheEventStays)
{
    InputEvent down = Event(InputEvent::kMouseDown);
    m_Manager->DoGUIEvent(down, true);
    EXPECT_EQ(down.type, InputEvent::kMouseDown);
    EXPECT_EQ(m_Manager->GetContainerCount(), 0u);
}

TEST_F(GUIManagerTest, ADestroyedBehaviourLeavesTheList)
{
    MonoBehaviour& gone = AddBehaviour("Gone", false);
    AddBehaviour("Kept", false);
    // Gone was added first, so it is at the front. It is taken out before it is destroyed so that
    // TearDown does not reach it again.
    m_Behaviours.erase(m_Behaviours.begin());
    DestroyObjectImmediate(&gone, true);
    InputEvent down = Event(InputEvent::kMouseDown);
    m_Manager->DoGUIEvent(down, true);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"Kept down"}));
}

// With the GUI disabled, a key or a drop is seen as kIgnore, while repaint, layout and used events
// keep their type, so a disabled GUI is still laid out and drawn.
TEST(GUIStateTest, TheGUISeesPointerEventsOutsideTheClipAndMostEventsWhileDisabledAsIgnore)
{
    GUIState& state = GetGUIState(0);
    InputEvent event(0);
    event.mousePosition = Vector2f(-5, -5);
    state.SetEvent(event);
    state.clipState.BeginOnGUI(state.GetEvent());
    struct Case
    {
        int32_t type;
        int32_t enabled;
        int32_t seen;
    };
    for (const Case& c : {Case{InputEvent::kKeyDown, 0, InputEvent::kIgnore},
                          Case{InputEvent::kRepaint, 0, InputEvent::kRepaint},
                          Case{InputEvent::kLayout, 0, InputEvent::kLayout},
                          Case{InputEvent::kUsed, 0, InputEvent::kUsed},
                          Case{InputEvent::kDragPerform, 0, InputEvent::kIgnore},
                          Case{InputEvent::kKeyDown, 1, InputEvent::kKeyDown}})
    {
        state.enabled = c.enabled;
        event.type = c.type;
        EXPECT_EQ(GetEventTypeSeenByGUI(state, event), c.seen) << c.type << " enabled " << c.enabled;
    }
    state.enabled = 1;
    event.type = InputEvent::kMouseDown;
    // The expectation follows the clip's own answer: with the mouse inside, the mouse down is seen
    // as type 0, and outside it is seen as kIgnore.
    EXPECT_EQ(GetEventTypeSeenByGUI(state, event), state.clipState.IsMouseInside() ? 0 : InputEvent::kIgnore);
    // The state is a reference into what DestroyGUIStates frees, so the pass is ended first.
    state.clipState.EndOnGUI(state.GetEvent());
    DestroyGUIStates();
}

// The displays form a stack: after 3 and 5 are pushed the current one is 5, then 3 after one pop,
// then 0 when none is left. The pushes and pops have to balance, since the stack is shared with
// other tests.
TEST(GUIStateTest, TheCurrentStateIsTheTopDisplaysOrDisplayZero)
{
    EXPECT_EQ(GetCurrentGUIState().displayIndex, 0);
    PushGUIDisplay(3);
    PushGUIDisplay(5);
    EXPECT_EQ(GetCurrentGUIState().displayIndex, 5);
    PopGUIDisplay();
    EXPECT_EQ(GetCurrentGUIState().displayIndex, 3);
    PopGUIDisplay();
    PopGUIDisplay();  // popping the empty stack is harmless
    EXPECT_EQ(GetCurrentGUIState().displayIndex, 0);
    EXPECT_EQ(GetGUIState(42).displayIndex, 0) << "out of range counts as display 0";
    DestroyGUIStates();
}
}  // namespace
