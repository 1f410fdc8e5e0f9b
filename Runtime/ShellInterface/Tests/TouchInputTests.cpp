#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/View.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A screen of 200 x 100 pixels and a game view of 100 x 50 points holding a 20 x 10 button.
class TouchInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
        ResetTouches();
        SetInputFrame(1);
        m_GameView.AddSubview(&m_Button);
        SetTouchGameView(&m_GameView);
    }
    void TearDown() override
    {
        AppResetViewTouchProcessing(&m_Button);
        SetTouchGameView(nullptr);
        ResetTouches();
        GetScreenManagerIPhone().Reset();
    }

    HostTouchRef Touch(HostView* view, int phase, double x, double y)
    {
        auto touch = std::make_shared<HostTouch>();
        touch->view = view;
        Move(touch, phase, x, y);
        return touch;
    }
    static void Move(const HostTouchRef& touch, int phase, double x, double y)
    {
        touch->previousX = touch->phase == 0 && phase == 0 ? x : touch->x;
        touch->previousY = touch->phase == 0 && phase == 0 ? y : touch->y;
        touch->phase = phase;
        touch->x = x;
        touch->y = y;
        touch->timestamp += 0.01;
    }
    static TouchPublicData At(int index)
    {
        TouchPublicData data{};
        EXPECT_TRUE(GetTouchAt(index, &data));
        return data;
    }

    HostView m_GameView{0, 0, 100, 50};
    HostView m_Button{40, 20, 20, 10};
    LogCapture m_Log;
};
}  // namespace

TEST_F(TouchInputTest, BeganMovedAndEndedInOneFrameAreReportedBeganThenEndedThenTheSlotIsFree)
{
    HostTouchRef finger = Touch(&m_GameView, 0, 10, 10);
    ProcessTouches({finger}, {finger});
    Move(finger, 1, 20, 10);
    ProcessTouches({finger}, {finger});
    Move(finger, 3, 20, 10);
    ProcessTouches({finger}, {finger});
    TouchFrameUpdate();
    ASSERT_EQ(GetTouchCount(), 1);
    EXPECT_EQ(At(0).phase, 0);
    EXPECT_EQ(At(0).fingerId, 0);
    EXPECT_FLOAT_EQ(At(0).position[0], 40.0f);  // 20 points of 100 on a 200-pixel screen
    EXPECT_FLOAT_EQ(At(0).position[1], 80.0f);  // origin at the bottom
    EXPECT_FLOAT_EQ(At(0).rawPosition[0], 20.0f);
    EXPECT_FLOAT_EQ(At(0).positionDelta[0], 20.0f);
    TouchFrameUpdate();
    ASSERT_EQ(GetTouchCount(), 1);
    EXPECT_EQ(At(0).phase, 3);
    TouchFrameUpdate();
    EXPECT_EQ(GetTouchCount(), 0);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(TouchInputTest, MovedAndStationaryWithinAFrameGiveMoved)
{
    HostTouchRef a = Touch(&m_GameView, 0, 10, 10);
    HostTouchRef b = Touch(&m_GameView, 0, 30, 10);
    ProcessTouches({a, b}, {a, b});
    TouchFrameUpdate();
    Move(a, 1, 12, 10);
    ProcessTouches({a}, {a, b});
    Move(a, 2, 12, 10);
    ProcessTouches({a}, {a, b});
    Move(b, 2, 30, 10);
    ProcessTouches({b}, {a, b});
    Move(b, 1, 31, 10);
    ProcessTouches({b}, {a, b});
    TouchFrameUpdate();
    ASSERT_EQ(GetTouchCount(), 2);
    EXPECT_EQ(At(0).phase, 1);
    EXPECT_EQ(At(1).phase, 1);
    TouchFrameUpdate();
    EXPECT_EQ(At(0).phase, 2);  // no event this frame: stationary
    EXPECT_FLOAT_EQ(At(0).positionDelta[0], 0.0f);
}

TEST_F(TouchInputTest, The129thTouchIsDroppedWithAnErrorAndTheOthersStay)
{
    HostTouchSet held;
    for (int i = 0; i < kMaxTouchCount; ++i)
        held.push_back(Touch(&m_GameView, 0, i % 100, 5));
    ProcessTouches(held, held);
    HostTouchRef extra = Touch(&m_GameView, 0, 1, 1);
    HostTouchSet all = held;
    all.push_back(extra);
    ProcessTouches({extra}, all);
    EXPECT_TRUE(m_Log.Contains("Out of free touches!", kLogTypeError));
    TouchFrameUpdate();
    EXPECT_EQ(GetTouchCount(), kMaxTouchCount);
    EXPECT_EQ(At(kMaxTouchCount - 1).fingerId, kMaxTouchCount - 1);
}

TEST_F(TouchInputTest, ATouchThePlatformStopsReportingIsCancelledAsStale)
{
    HostTouchRef kept = Touch(&m_GameView, 0, 10, 10);
    HostTouchRef vanished = Touch(&m_GameView, 0, 20, 10);
    ProcessTouches({kept, vanished}, {kept, vanished});
    TouchFrameUpdate();
    Move(kept, 1, 11, 10);
    ProcessTouches({kept}, {kept});
    EXPECT_EQ(m_Log.CountOf("Stale touch detected!"), 1u);
    TouchFrameUpdate();
    EXPECT_EQ(At(1).phase, 4);
    TouchFrameUpdate();
    EXPECT_EQ(GetTouchCount(), 1);
}

TEST_F(TouchInputTest, ViewModesDropOrLocateTouchesInTheGameViewOrTheTouchedView)
{
    AppSetViewTouchProcessing(&m_Button, 0);
    HostTouchRef dropped = Touch(&m_Button, 0, 5, 5);
    ProcessTouches({dropped}, {dropped});
    TouchFrameUpdate();
    EXPECT_EQ(GetTouchCount(), 0);

    // Mode 1: (5, 5) in the button is (45, 25) in the game view: pixels (90, 50).
    AppSetViewTouchProcessing(&m_Button, 1);
    HostTouchRef inGame = Touch(&m_Button, 0, 5, 5);
    ProcessTouches({inGame}, {inGame});
    TouchFrameUpdate();
    ASSERT_EQ(GetTouchCount(), 1);
    EXPECT_FLOAT_EQ(At(0).position[0], 90.0f);
    EXPECT_FLOAT_EQ(At(0).position[1], 50.0f);
    EXPECT_FLOAT_EQ(At(0).rawPosition[0], 45.0f);

    // Mode 2, like no mode: scaled from the button's own bounds, 5 of 20 points: 50 pixels.
    AppSetViewTouchProcessing(&m_Button, 2);
    HostTouchRef inButton = Touch(&m_Button, 0, 5, 5);
    ProcessTouches({inButton}, {inGame, inButton});
    TouchFrameUpdate();
    ASSERT_EQ(GetTouchCount(), 2);
    EXPECT_FLOAT_EQ(At(1).position[0], 50.0f);
    EXPECT_FLOAT_EQ(At(1).position[1], 50.0f);
}

TEST_F(TouchInputTest, SnapshotAccessorsAnswerOnlyInsideTheCount)
{
    HostTouchRef direct = Touch(&m_GameView, 0, 1, 1);
    HostTouchRef indirect = Touch(&m_GameView, 0, 2, 2);
    indirect->type = 1;
    ProcessTouches({direct, indirect}, {direct, indirect});
    TouchFrameUpdate();
    TouchPublicData data{};
    EXPECT_FALSE(GetTouchAt(GetTouchCount(), &data));
    EXPECT_FALSE(GetTouchAt(-1, &data));
    EXPECT_EQ(CountPointerTouches(), 1);
    EXPECT_FALSE(IsMousePresent());
}
