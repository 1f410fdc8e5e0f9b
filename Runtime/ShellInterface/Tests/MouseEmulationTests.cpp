/*
 * Sends finger touches through the touch input code and checks the mouse that comes out of them:
 * held buttons, position and delta in the input manager, and events in the GUI event queue. A test
 * makes touches with Finger and passes the changed ones to Frame, which runs one input frame and
 * returns its events. MoveAll and Lift alter the touches in m_Down and then go through Frame as
 * well. The input manager counts y from the bottom and GUI events count it from the top, so one
 * point shows up as y and 100 - y.
 */
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/View.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ShellInterface/MouseEmulation.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"

namespace
{
// Mouse button n is read as key 323 + n.
constexpr int32_t kKeyMouse0 = 323;
// The largest finite float, expected as the position of the extra release that follows when the
// last finger lifts.
constexpr float kFarAway = 3.4028235e38f;

// The input manager needs its class in the registry.
class FrameManagerClassesEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterFrameManagerClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        Object::CallInitializeClass();
    }
    void TearDown() override { Object::CleanupAllClasses(); }
};
// Registered during static initialization, so it is in place before the tests run. GoogleTest
// takes ownership and deletes the object.
testing::Environment* const gFrameManagerClassesEnvironment =
    testing::AddGlobalTestEnvironment(new FrameManagerClassesEnvironment);

// The part of an input event that the tests compare; x and y are GUI pixels.
struct QueuedEvent
{
    int32_t type;
    int32_t button;
    float x, y;
};

// A 200 x 100 pixel screen under a 100 x 50 point game view: one point is two pixels and a
// touch at (x, y) points lies at (2x, 100 - 2y) pixels. The emulation keeps its state for the
// process, so every test lifts its fingers again before the next one starts.
class MouseEmulationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
        ResetTouches();
        SetInputFrame(1);
        SetTouchGameView(&m_GameView);
        m_Input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Input->Reset();
        SetManagerInContext(kInputManager, m_Input);
        // Park the emulated mouse far from every position the tests use.
        Frame({Finger(90, 45)});
        // The parking touch lies at (180, 10) pixels, so the first touch of a test counts as a
        // movement and queues a kMouseMove.
        Lift();
    }
    void TearDown() override
    {
        // Lifting runs a whole input frame, so it has to come before the input manager is deleted.
        Lift();
        SetManagerInContext(kInputManager, nullptr);
        DeleteObject(m_Input);
        SetTouchGameView(nullptr);
        ResetTouches();
        GetScreenManagerIPhone().Reset();
    }

    // Only creates the touch and adds it to m_Down; nothing is processed until it is passed to
    // Frame. Previous and current position are equal, so a new finger carries no movement. Type 1
    // serves as the indirect touch.
    HostTouchRef Finger(double x, double y, int type = 0)
    {
        auto touch = std::make_shared<HostTouch>();
        touch->view = &m_GameView;
        touch->type = type;
        touch->x = touch->previousX = x;
        touch->y = touch->previousY = y;
        touch->timestamp = 1;
        m_Down.push_back(touch);
        return touch;
    }
    // Reports the given touches as changed, ends the input frame and returns its GUI events.
    std::vector<QueuedEvent> Frame(const HostTouchSet& changed)
    {
        // The manager moves on to a new frame and old events are thrown away first, so what is
        // returned stems from this frame alone.
        m_Input->NextFrame();
        GetGUIEventManager().Clear();
        // Touches in phase 3 have ended: they are still reported as changed but no longer belong
        // to the live set.
        HostTouchSet live;
        for (const HostTouchRef& touch : m_Down)
            if (touch->phase < 3)
                live.push_back(touch);
        ProcessTouches(changed, live);
        TouchFrameUpdate();
        std::vector<QueuedEvent> events;
        InputEvent event(0);
        while (GetGUIEventManager().GetNextEvent(event))
            events.push_back({event.type, event.button, event.mousePosition.x, event.mousePosition.y});
        return events;
    }
    // Distances are in points, so a dx of 5 moves the mouse by 10 pixels.
    std::vector<QueuedEvent> MoveAll(double dx, double dy)
    {
        for (const HostTouchRef& touch : m_Down)
        {
            touch->previousX = touch->x;
            touch->previousY = touch->y;
            touch->x += dx;
            touch->y += dy;
            touch->phase = 1;
            touch->timestamp += 0.01;
        }
        return Frame(m_Down);
    }
    std::vector<QueuedEvent> Lift()
    {
        for (const HostTouchRef& touch : m_Down)
        {
            touch->phase = 3;
            touch->timestamp += 0.01;
        }
        std::vector<QueuedEvent> events = Frame(m_Down);
        // Cleared only after the frame, which needs the list to report the ended touches. With no
        // finger down, Lift is just an empty frame.
        m_Down.clear();
        return events;
    }
    bool Held(int button) const { return m_Input->GetKey(kKeyMouse0 + button); }

    HostView m_GameView{0, 0, 100, 50};
    InputManager* m_Input = nullptr;
    HostTouchSet m_Down;
};

void ExpectEvents(const std::vector<QueuedEvent>& actual, const std::vector<QueuedEvent>& expected)
{
    // The sizes must agree before the loop indexes both lists. A failure here leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].type, expected[i].type) << "event " << i;
        EXPECT_EQ(actual[i].button, expected[i].button) << "event " << i;
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "event " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "event " << i;
    }
}
}  // namespace

TEST_F(MouseEmulationTest, OneFingerPressesAndReleasesButtonZeroThenUnhoversFarAway)
{
    std::vector<QueuedEvent> events = Frame({Finger(20, 10)});
    EXPECT_TRUE(Held(0));
    EXPECT_FALSE(Held(1));
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().x, 40.0f);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().y, 80.0f);
    // GUI positions count from the top: 100 - 80.
    ExpectEvents(events, {{InputEvent::kMouseMove, 0, 40, 20}, {InputEvent::kMouseDown, 0, 40, 20}});

    // Two releases are expected: one where the finger was, and one far away so that nothing stays
    // hovered.
    events = Lift();
    EXPECT_FALSE(Held(0));
    EXPECT_TRUE(m_Input->GetKeyUp(kKeyMouse0));
    ExpectEvents(events, {{InputEvent::kMouseUp, 0, 40, 20}, {InputEvent::kMouseUp, 0, kFarAway, kFarAway}});
}

TEST_F(MouseEmulationTest, TwoFingersHoldTwoButtonsAtTheirMidpointAndDragWithButtonOne)
{
    // The midpoint of the fingers is (20, 15) points, hence (40, 70) pixels and a GUI y of 30.
    // There is one move for the pair but one press per finger.
    std::vector<QueuedEvent> events = Frame({Finger(10, 10), Finger(30, 20)});
    EXPECT_TRUE(Held(0));
    EXPECT_TRUE(Held(1));
    EXPECT_FALSE(Held(2));
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().x, 40.0f);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().y, 70.0f);
    ExpectEvents(events, {{InputEvent::kMouseMove, 0, 40, 30},
                          {InputEvent::kMouseDown, 0, 40, 30},
                          {InputEvent::kMouseDown, 1, 40, 30}});

    events = MoveAll(5, 0);
    // The pair yields a single drag carrying button 1, and no kMouseMove beside it.
    ExpectEvents(events, {{InputEvent::kMouseDrag, 1, 50, 30}});
    EXPECT_FLOAT_EQ(m_Input->GetMouseDelta().x, 10.0f);
    EXPECT_FLOAT_EQ(m_Input->GetMouseDelta().y, 0.0f);
}

TEST_F(MouseEmulationTest, FourFingersHoldOnlyTheThreeMouseButtons)
{
    Frame({Finger(10, 10), Finger(20, 10), Finger(30, 10), Finger(40, 10)});
    EXPECT_TRUE(Held(0));
    EXPECT_TRUE(Held(1));
    EXPECT_TRUE(Held(2));
    // The fourth finger must not spill over into the key after the third button.
    EXPECT_FALSE(m_Input->GetKey(kKeyMouse0 + 3));
    Lift();
    EXPECT_FALSE(Held(0));
    EXPECT_FALSE(Held(1));
    EXPECT_FALSE(Held(2));
}

TEST_F(MouseEmulationTest, WithTheSwitchOffKeysStayButPositionAndEventsAreProduced)
{
    m_Input->SetMouseEmulation(false);
    std::vector<QueuedEvent> events = Frame({Finger(20, 10)});
    // The switch affects the key state alone.
    EXPECT_FALSE(Held(0));
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().x, 40.0f);
    ExpectEvents(events, {{InputEvent::kMouseMove, 0, 40, 20}, {InputEvent::kMouseDown, 0, 40, 20}});
}

TEST_F(MouseEmulationTest, AFrameWithoutMovementQueuesNoMoveOrDrag)
{
    Frame({Finger(20, 10)});
    // The finger is not reported as changed but is still live, so the button stays down without
    // new events.
    std::vector<QueuedEvent> events = Frame({});
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(m_Input->GetMouseDelta().x, 0.0f);
    EXPECT_TRUE(Held(0));
}

TEST_F(MouseEmulationTest, AnIndirectTouchNeitherPressesAButtonNorPullsTheMeanTowardsTheOrigin)
{
    // Were the indirect touch at (0, 0) counted, the mean would be (10, 5) points, or (20, 90)
    // pixels, instead of (40, 80).
    Frame({Finger(20, 10), Finger(0, 0, 1)});
    EXPECT_TRUE(Held(0));
    EXPECT_FALSE(Held(1));
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().x, 40.0f);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().y, 80.0f);
}

TEST_F(MouseEmulationTest, TheClickCountIsTheLargestTapCountOfThePointerTouches)
{
    HostTouchRef first = Finger(20, 10);
    HostTouchRef second = Finger(30, 10);
    second->tapCount = 3;
    Frame({first, second});
    // The touches are still down here. The index 2 passed to FillMouseEvent comes back as the
    // display index.
    InputEvent event(2);
    FillMouseEvent(2, event);
    EXPECT_EQ(event.clickCount, 3);
    EXPECT_EQ(event.displayIndex, 2);
    EXPECT_FLOAT_EQ(event.pressure, 1.0f);
}
