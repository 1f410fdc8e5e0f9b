// Touches, the mouse and navigation through the standalone module, end to end: the engine's
// touch table and input manager, the event system's frame, a test raycaster and recording
// handlers.

#include <algorithm>

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/Tests/UIEventTestSupport.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
using Events = std::vector<std::string>;
using UIEventFixtures::DragRecorder;
using UIEventFixtures::HoverRecorder;
using UIEventFixtures::PressRecorder;
using UIEventFixtures::SelectionRecorder;

// Keys as SetKeyState takes them. The left mouse button is set through the same call as the
// keyboard keys.
constexpr int32_t kMouseLeftKey = 323;
constexpr int32_t kRightArrowKey = 275;
constexpr int32_t kReturnKey = 13;
constexpr int32_t kEscapeKey = 27;

// Drops every event equal to the name and keeps the others in order. The list is taken by value,
// so the caller's own list is unchanged.
Events Without(Events events, const std::string& name)
{
    events.erase(std::remove(events.begin(), events.end(), name), events.end());
    return events;
}

// These helpers only set the state of the input manager. The module notices a change when the next
// Frame() runs, so several changes made before one Frame() are seen together.
class InputModuleTest : public UIEventTest
{
protected:
    void MouseTo(float x, float y) { Input().SetMousePosition(Vector2f(x, y)); }
    void MouseButton(bool down) { Input().SetKeyState(kMouseLeftKey, down); }
    // One press and one release, each in its own frame. The argument is the length of the frame
    // that sees the press, and the release frame adds 0.05 s, so two presses in a row lie 0.05 s
    // plus the argument apart: 0.15 s with the default.
    void Click(double secondsBefore = 0.1)
    {
        MouseButton(true);
        Frame(secondsBefore);
        MouseButton(false);
        Frame(0.05);
    }
};

TEST_F(InputModuleTest, ATapReachesTheObjectUnderTheFingerAndItsRecordGoesWithTheFinger)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    GameObject& b = MakeTarget("B");
    Add<PressRecorder>(b);
    raycaster->AddArea(ManagedObject(b), 50, 50, 150, 150);

    // BeginTouch, MoveTouch and EndTouch run a frame themselves, which is why events can be read
    // right after them without a call to Frame().
    HostTouchRef finger = BeginTouch(100, 100);
    EXPECT_EQ(TakeEvents(), (Events{"B.enter", "B.down"}));
    // A finger resting in place repeats neither the enter nor the press.
    Frame();
    EXPECT_EQ(TakeEvents(), Events{});
    EndTouch(finger);
    EXPECT_EQ(TakeEvents(), (Events{"B.up", "B.click", "B.exit"}));
    EXPECT_EQ(PressRecorder::ClickCounts(), (std::vector<int32_t>{1}));
    // The record of a finger is removed once the finger lifts, after up, click and exit have been
    // sent.
    EXPECT_EQ(m_Module->GetLastPointerEventData(0), nullptr);

    // The same finger id again starts a fresh record: pressed, no movement. (The mouse, which
    // follows the touches, is moved off B first.)
    MouseTo(390, 390);
    Frame();
    EXPECT_EQ(TakeEvents(), Events{});
    HostTouchRef again = BeginTouch(120, 100);
    EXPECT_EQ(TakeEvents(), (Events{"B.enter", "B.down"}));
    auto* record = m_Module->GetLastPointerEventData(0);
    ASSERT_NE(record, nullptr);
    // The finger lands 20 px to the right of where the last one lifted. A record left over from
    // the first tap could report that distance as movement; a fresh one reports zero.
    EXPECT_EQ(record->get_delta().x, 0.0f);
    EXPECT_EQ(record->get_delta().y, 0.0f);
    EXPECT_EQ(record->get_pressPosition().x, 120.0f);
    EndTouch(again);
}

TEST_F(InputModuleTest, ASecondPressOnTheSameHandlerCountsAsADoubleClickOnlyWithinAThirdOfASecond)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    GameObject& b = MakeTarget("B");
    Add<PressRecorder>(b);
    raycaster->AddArea(ManagedObject(b), 50, 50, 150, 150);
    // The pointer is brought over B in a frame of its own, so the clicks below differ only in
    // their timing.
    MouseTo(100, 100);
    Frame();

    Click();
    Click(0.2);  // pressed 0.25 s after the first press
    Click(0.3);  // 0.35 s after the second
    // The interval runs from the previous press: 0.25 s is short enough to count up to 2, while
    // 0.35 s is too long and starts again at 1.
    EXPECT_EQ(PressRecorder::ClickCounts(), (std::vector<int32_t>{1, 2, 1}));
}

TEST_F(InputModuleTest, APressReleasedOverAnotherHandlerIsNoClick)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    GameObject& a = MakeTarget("A");
    GameObject& b = MakeTarget("B");
    Add<PressRecorder>(a);
    Add<PressRecorder>(b);
    // The two areas leave a gap around x = 100, so x = 50 can only hit A and x = 200 can only hit
    // B.
    raycaster->AddArea(ManagedObject(a), 0, 0, 99, 400);
    raycaster->AddArea(ManagedObject(b), 101, 0, 400, 400);
    MouseTo(50, 50);
    Frame();
    MouseButton(true);
    Frame();
    // The pointer crosses to B while the button is still down, in a separate frame, so the release
    // below happens over another handler than the press.
    MouseTo(200, 50);
    Frame();
    MouseButton(false);
    Frame();
    const Events events = TakeEvents();
    // The release has to reach A, which was pressed. This also keeps the loop below from passing
    // merely because no press took place.
    EXPECT_NE(std::find(events.begin(), events.end(), "A.up"), events.end());
    for (const std::string& event : events)
        EXPECT_EQ(event.find("click"), std::string::npos) << event;
}

TEST_F(InputModuleTest, ADragPastTheThresholdTakesThePressFromTheButtonAndDropsAboveTheReleasePoint)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    GameObject& view = MakeTarget("View");
    // The button is a child of the view and has no drag handler, so a press on it goes to the
    // button while the drag goes to the view above it.
    GameObject& button = MakeTarget("Button", &view);
    Add<DragRecorder>(view);
    Add<PressRecorder>(button);
    // Only the button can be hit. Whatever the view receives comes to it through the hierarchy.
    raycaster->AddArea(ManagedObject(button), 0, 0, 400, 400);

    HostTouchRef finger = BeginTouch(100, 100);
    EXPECT_EQ(TakeEvents(), (Events{"Button.enter", "Button.down", "View.initializePotentialDrag"}));
    MoveTouch(finger, 104, 100);  // 4 px from the press
    EXPECT_EQ(TakeEvents(), Events{});
    // The offset from the press is (3, 4), and 9 + 16 = 25 gives a distance of 5 px. Reaching the
    // threshold exactly is enough, and it is measured from the press, not from the last position.
    MoveTouch(finger, 103, 104);  // exactly 5 px from the press, 4 px in this frame
    // The drag begins first, and then the button is released, because the pressed object and the
    // dragged one differ. The first drag event follows in the same frame.
    EXPECT_EQ(TakeEvents(), (Events{"View.beginDrag", "Button.up", "View.drag"}));
    MoveTouch(finger, 110, 110);
    EXPECT_EQ(TakeEvents(), (Events{"View.drag"}));
    Frame();  // no movement, no drag
    EXPECT_EQ(TakeEvents(), Events{});
    EndTouch(finger);
    // The button had its up when the drag began, so the release sends neither a second up nor a
    // click. The drop goes to the view, the nearest drop handler above the button under the
    // finger, and comes before the end of the drag.
    EXPECT_EQ(TakeEvents(), (Events{"View.drop", "View.endDrag", "Button.exit"}));
    EXPECT_TRUE(PressRecorder::ClickCounts().empty());
}

TEST_F(InputModuleTest, WithoutTheThresholdTheFirstMovementDragsAndAPressThatNeverMovesNever)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    GameObject& view = MakeTarget("View");
    Add<DragRecorder>(view);
    raycaster->AddArea(ManagedObject(view), 0, 0, 400, 400);
    // A static setting shared by all drag recorders, set before the first press of the test.
    DragRecorder::WithoutThreshold() = true;

    HostTouchRef still = BeginTouch(100, 100);
    // Several frames pass without movement: having no threshold must not turn a resting finger
    // into a drag.
    for (int i = 0; i < 5; ++i)
        Frame();
    EndTouch(still);
    EXPECT_EQ(TakeEvents(), (Events{"View.initializePotentialDrag"}));

    HostTouchRef moving = BeginTouch(100, 100);
    // Discards the events of the second press, which the first touch has already covered.
    TakeEvents();
    // A single pixel, well below the distance a drag needs in the test above.
    MoveTouch(moving, 101, 100);
    EXPECT_EQ(TakeEvents(), (Events{"View.beginDrag", "View.drag"}));
    EndTouch(moving);
}

TEST_F(InputModuleTest, HoverMovesBetweenSiblingsAndLeavesEverythingForNothing)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    GameObject& parent = MakeTarget("Parent");
    GameObject& first = MakeTarget("First", &parent);
    GameObject& second = MakeTarget("Second", &parent);
    // The parent records as well, although it has no area of its own, so that entering and leaving
    // it through its children becomes visible.
    for (GameObject* object : {&parent, &first, &second})
        Add<HoverRecorder>(*object);
    raycaster->AddArea(ManagedObject(first), 0, 0, 99, 100);
    raycaster->AddArea(ManagedObject(second), 101, 0, 200, 100);

    MouseTo(50, 50);
    Frame();
    // The object under the pointer is entered first, then its ancestors.
    EXPECT_EQ(TakeEvents(), (Events{"First.enter", "Parent.enter"}));
    MouseTo(150, 50);
    Frame();
    // Both siblings have the same parent, so the walk up stops there: the parent is neither left
    // nor entered again.
    EXPECT_EQ(TakeEvents(), (Events{"First.exit", "Second.enter"}));
    MouseTo(300, 300);
    Frame();
    // The list of entered objects was First, Parent. The move to the sibling took First out and
    // put Second at the end, which leaves Parent, Second to be exited in that order.
    EXPECT_EQ(TakeEvents(), (Events{"Parent.exit", "Second.exit"})) << "in the order they were entered";
    // Id -1 is the left mouse button. Unlike a finger's record, the mouse's stays when nothing is
    // under the pointer, so its emptied state can be inspected.
    auto* left = m_Module->GetLastPointerEventData(-1);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->hovered->get_Count(), 0);
    EXPECT_EQ(left->get_pointerEnter(), nullptr);
}

TEST_F(InputModuleTest, TheMouseSharesOneRaycastAndTouchesReplaceIt)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    MouseTo(10, 10);
    Frame();
    // The count starts after a first frame, so that only the two frames below are measured.
    raycaster->m_RaycastCount = 0;
    Frame();
    Frame();
    EXPECT_EQ(raycaster->m_RaycastCount, 2) << "one raycast per frame for the three buttons";
    // The other two buttons have records of their own, -2 and -3, even though neither was ever
    // pressed.
    auto* right = m_Module->GetLastPointerEventData(-2);
    auto* middle = m_Module->GetLastPointerEventData(-3);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(right->get_button(), OrvexEngine::EventSystems::InputButton::Right);
    EXPECT_EQ(middle->get_button(), OrvexEngine::EventSystems::InputButton::Middle);

    raycaster->m_RaycastCount = 0;
    // BeginTouch runs one frame and Frame() the second, with one touch raycast in each. If the
    // mouse were handled too, its shared raycast would make the count 4.
    HostTouchRef finger = BeginTouch(100, 100);
    Frame();
    EXPECT_EQ(raycaster->m_RaycastCount, 2) << "one per touch, none for the mouse";
    EndTouch(finger);
    Frame();

    // An indirect touch is skipped, and still keeps the mouse out of that frame.
    raycaster->m_RaycastCount = 0;
    // The touch is put together by hand so that its type can be set. Its previous position equals
    // the current one, so it reports no movement.
    auto indirect = std::make_shared<HostTouch>();
    indirect->view = &m_View;
    indirect->type = 1;
    indirect->x = 100;
    indirect->y = 300;
    indirect->previousX = 100;
    indirect->previousY = 300;
    AppTouchesBegan({indirect}, {indirect});
    Frame();
    EXPECT_EQ(raycaster->m_RaycastCount, 0);
}

TEST_F(InputModuleTest, APressKeepsTheSelectionInsideTheSelectedControlAndClearsItElsewhere)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    GameObject& control = MakeTarget("Control");
    GameObject& label = MakeTarget("Label", &control);
    GameObject& elsewhere = MakeTarget("Elsewhere");
    // Only the control handles selection. The label inside it takes the press, so the control has
    // to be found by climbing from the label.
    Add<SelectionRecorder>(control);
    Add<PressRecorder>(label);
    Add<PressRecorder>(elsewhere);
    raycaster->AddArea(ManagedObject(label), 0, 0, 99, 400);
    raycaster->AddArea(ManagedObject(elsewhere), 101, 0, 400, 400);
    m_EventSystem->SetSelectedGameObject(ManagedObject(control));

    // A whole tap: BeginTouch presses and returns the finger that EndTouch lifts.
    EndTouch(BeginTouch(50, 50));
    // The nearest selection handler above the label is the control, which is already selected, so
    // the press leaves the selection alone.
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), ManagedObject(control));
    TakeEvents();
    // Nothing at or above this object handles selection. That differs from the selected control,
    // so the press clears the selection.
    EndTouch(BeginTouch(200, 50));
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), nullptr);
    const Events events = TakeEvents();
    // The press events of the tap are in the same list, so the deselection is searched for instead
    // of comparing the whole list.
    EXPECT_NE(std::find(events.begin(), events.end(), "Control.deselect"), events.end());

    // Asking about a pointer never seen makes no record for it.
    EXPECT_FALSE(m_Module->IsPointerOverGameObject(42));
    EXPECT_EQ(m_Module->GetLastPointerEventData(42), nullptr);
}

// Starts each test with one selected object, since move, submit, cancel and update go to the
// selection and not to what lies under a pointer.
class NavigationTest : public InputModuleTest
{
protected:
    void SetUp() override
    {
        InputModuleTest::SetUp();
        MakeEventSystem();
        m_Selected = &MakeTarget("Selected");
        Add<SelectionRecorder>(*m_Selected);
        m_EventSystem->SetSelectedGameObject(ManagedObject(*m_Selected));
        // Selecting the object may already have recorded events; they are discarded so that each
        // test sees only its own.
        TakeEvents();
    }
    GameObject* m_Selected = nullptr;
};

TEST_F(NavigationTest, AHeldDirectionMovesAtOnceThenAfterTheDelayThenAtTheRepeatRate)
{
    Input().SetKeyState(kRightArrowKey, true);
    std::vector<int> moveFrames;
    // Frame 16 comes 0.48 s after the first move, still within the delay, and frame 17 comes after
    // 0.51 s. From there three frames make 0.09 s and four make 0.12 s, so the repeats are four
    // frames apart.
    for (int frame = 0; frame < 30; ++frame)
    {
        Frame(frame == 0 ? 0.1 : 0.03);
        for (const std::string& event : TakeEvents())
            if (event == "Selected.move right")
                moveFrames.push_back(frame);
    }
    // 0.03 s frames: the first after 0.5 s is frame 17 (0.51 s), then each first after 0.1 s more.
    EXPECT_EQ(moveFrames, (std::vector<int>{0, 17, 21, 25, 29}));

    // The last move came in frame 29, and the second press follows it by only 0.06 s, less than
    // the repeat interval. It still moves at once, because a new press does not wait for the
    // interval.
    Input().SetKeyState(kRightArrowKey, false);
    Frame(0.03);
    Input().SetKeyState(kRightArrowKey, true);
    Frame(0.03);
    EXPECT_EQ(Without(TakeEvents(), "Selected.update"), (Events{"Selected.move right"}));
}

TEST_F(NavigationTest, TurningWithoutANewPressWaitsTheRepeatIntervalAndRestartsTheCount)
{
    // A stick moves without button presses: every move waits its interval.
    std::vector<std::pair<int, std::string>> moves;
    // Runs frames first to last - 1 and notes each event with its frame number, leaving out the
    // update the selection gets every frame.
    auto runFrames = [&](int first, int last) {
        for (int frame = first; frame < last; ++frame)
        {
            Frame(0.03);
            for (const std::string& event : Without(TakeEvents(), "Selected.update"))
                moves.emplace_back(frame, event);
        }
    };
    Input().SetJoystickAxis(1, 0, 1.0f);
    runFrames(0, 10);  // right at once (no move for longer than 0.1 s); the 0.5 s delay is not over by frame 9
    // The horizontal axis is released in the same frame in which the vertical one is pushed. No
    // neutral frame lies between them, so this is a turn and not a new start.
    Input().SetJoystickAxis(1, 0, 0.0f);
    Input().SetJoystickAxis(1, 1, -1.0f);  // up: the vertical stick axis is inverted
    runFrames(10, 30);  // up at once (0.3 s after the last move), counted afresh: the next after the delay
    // Had the count carried on through the turn, up would repeat at the short interval, from frame
    // 14. Counted afresh it waits 17 frames, 0.51 s, until frame 27, and the next repeat would
    // fall on frame 31, after the run.
    EXPECT_EQ(moves, (std::vector<std::pair<int, std::string>>{
                         {0, "Selected.move right"}, {10, "Selected.move up"}, {27, "Selected.move up"}}));
}

TEST_F(NavigationTest, SubmitAndCancelInOneFrameGoOutInThatOrderUnlessTheUpdateIsUsed)
{
    Input().SetKeyState(kReturnKey, true);
    Input().SetKeyState(kEscapeKey, true);
    Frame();
    // The update goes out ahead of both keys, which is what lets a handler hold them back in the
    // second half of the test.
    EXPECT_EQ(TakeEvents(), (Events{"Selected.update", "Selected.submit", "Selected.cancel"}));
    // Both keys are released and a frame is run, so that the return key below counts as a new
    // press.
    Input().SetKeyState(kReturnKey, false);
    Input().SetKeyState(kEscapeKey, false);
    Frame();
    TakeEvents();

    // The recorder now marks the update event as used. Return and the right arrow are both newly
    // pressed, yet neither the move nor the submit follows.
    SelectionRecorder::UseUpdates() = true;
    Input().SetKeyState(kReturnKey, true);
    Input().SetKeyState(kRightArrowKey, true);
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"Selected.update"}));
}

TEST_F(NavigationTest, WithoutNavigationEventsTheSelectionOnlyGetsItsUpdates)
{
    // With both keys down, a submit or a move would appear if the setting were ignored. The update
    // does not depend on it and arrives in each of the two frames.
    m_EventSystem->set_sendNavigationEvents(false);
    Input().SetKeyState(kReturnKey, true);
    Input().SetKeyState(kRightArrowKey, true);
    Frame();
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"Selected.update", "Selected.update"}));
}
}
