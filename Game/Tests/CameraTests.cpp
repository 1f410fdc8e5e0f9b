// The camera shake's timed steps and their cancelling by name, and the camera follow's resting,
// touched and outro placements.
#include <gtest/gtest.h>

#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using OrvexEngine::Vector3;

// One eightieth of a second. A frame of this length runs one shake step, so counting frames counts
// steps.
constexpr double kShakeStep = 0.0125;

class CameraShakeTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        MakeMainCamera();
    }

    // The shake keeps its step as a repeating invoke, so asking for it by method name tells
    // whether the shake is still going, even when the steps move nothing.
    bool StepsRun() { return m_Shake->IsInvoking(System::String::FromUtf8(Game::Names::kShakeStepMethod)); }

    // Frames of one shake step each until `seconds` have passed; the frames in which the second
    // target moved.
    int FramesThatMoved(double seconds)
    {
        int moved = 0;
        // Half a second is about 40 frames of 0.0125 s, well past the end of a shake, so the count
        // also shows that nothing moves afterwards.
        for (double t = 0.0; t < seconds; t += kShakeStep)
        {
            const Vector3 before = PositionOf(*m_ShakeOther);
            Frame(kShakeStep);
            if (Vector3::op_Inequality(before, PositionOf(*m_ShakeOther)))
                ++moved;
        }
        return moved;
    }
};

TEST_F(CameraShakeTest, AShakeRuns24StepsOfAnEightiethOfASecond)
{
    m_Shake->Shake(1.0f);
    // 24 steps of 0.0125 s make 0.3 s; the frames left in the half second must be still.
    EXPECT_EQ(FramesThatMoved(0.5), 24);
    EXPECT_FALSE(StepsRun());
    const Vector3 offset = PositionOf(*m_ShakeOther);
    EXPECT_EQ(offset.x, offset.y);
    EXPECT_EQ(offset.z, 0.0f);
}

TEST_F(CameraShakeTest, AShakeOfNothingMovesNothingButStillRunsItsTime)
{
    // Zero and a negative amount both give no movement, so the running step is the sole sign of
    // the shake: there at 0.25 s, gone at 0.35 s, either side of its 0.3 s end.
    for (float amount : {0.0f, -1.0f})
    {
        m_Shake->Shake(amount);
        EXPECT_EQ(FramesThatMoved(0.25), 0) << amount;
        EXPECT_TRUE(StepsRun()) << amount;
        FramesThatMoved(0.1);
        EXPECT_FALSE(StepsRun()) << amount;
    }
}

TEST_F(CameraShakeTest, TheFirstStopCancelsBothOfTwoShakes)
{
    m_Shake->Shake(1.0f);
    Frames(8, kShakeStep);
    m_Shake->Shake(1.0f);
    // The first shake's stop is due 0.3 s after it began; the second's 0.1 s later.
    Frames(15, kShakeStep);
    EXPECT_TRUE(StepsRun());
    // 23 frames after the first shake is 0.2875 s, just short of its stop; 25 frames is 0.3125 s,
    // just past it. The stop cancels by name, which takes the second shake's steps too.
    Frames(2, kShakeStep);
    EXPECT_FALSE(StepsRun());
    // Runs on to about 0.46 s, past the second shake's own stop at 0.4 s.
    EXPECT_EQ(FramesThatMoved(0.15), 0);
}

class CameraFollowTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        m_Ship = MakeShipScene();
        PlaceAt(*m_Ship.object, Vector3{4.0f, 5.0f, 0.0f});
        // The camera is off while the follow is added, so the script wakes with its target and
        // start depth already set.
        m_Camera->SetActive(false);
        m_Follow = Add<Game::CameraFollow>(*m_Camera);
        m_Follow->target = ManagedObject(*m_Ship.object);
        m_Follow->startZ = -20.0f;
        m_Camera->SetActive(true);
        Frame();
        // Easing factors of 1 per frame: each placement is reached at once.
        m_Follow->zoomSmoothing = float(kFrameSeconds);
        m_Follow->lateralSmoothing = float(kFrameSeconds);
        m_Follow->restZ = -15.0f;
        // Holding its height without thrust keeps the ship at (4, 5), which the expected camera
        // places count from.
        m_Ship.mover->holdHeight = true;
        m_Ship.mover->thrust = 0.0f;
    }

    Ship m_Ship;
    Game::CameraFollow* m_Follow = nullptr;
};

TEST_F(CameraFollowTest, WithoutATouchTheCameraRestsAboveTheShipAtRestDepth)
{
    Frames(2);
    const Vector3 camera = PositionOf(*m_Camera);
    EXPECT_FLOAT_EQ(camera.x, 4.0f);
    EXPECT_FLOAT_EQ(camera.y, 10.0f);
    EXPECT_FLOAT_EQ(camera.z, -15.0f);
    EXPECT_EQ(m_Follow->lateral, 0.0f);
}

TEST_F(CameraFollowTest, ATouchZoomsInAndSlidesTowardTheTouchedSide)
{
    m_Follow->leftLateral = 3.0f;
    m_Follow->rightLateral = -2.0f;
    HostTouchRef steer = Press(200, 200);
    Frames(2);
    EXPECT_FLOAT_EQ(PositionOf(*m_Camera).z, 26.0f);
    EXPECT_FLOAT_EQ(m_Follow->lateral, 3.0f);
    // The lateral offset is added to the ship's x of 4. Its sign comes from the field for the
    // touched side, not from the side itself.
    EXPECT_FLOAT_EQ(PositionOf(*m_Camera).x, 4.0f + 3.0f);
    Drag(steer, 600, 200);
    Frames(2);
    EXPECT_FLOAT_EQ(m_Follow->lateral, -2.0f);
    Lift(steer);
    Frames(3);
    EXPECT_FLOAT_EQ(PositionOf(*m_Camera).z, -15.0f);
    EXPECT_NEAR(m_Follow->lateral, 0.0f, 1e-6f);
}

TEST_F(CameraFollowTest, TheOutroRateFallsEachFrameAndThenTheCameraStays)
{
    m_Follow->outroZ = 100.0f;
    m_Follow->outroRate = 0.5f;
    m_Follow->BeginOutro();
    Frames(31);
    EXPECT_FALSE(m_Follow->followEnabled);
    float rate = m_Follow->outroRate;
    // At 0.05 a frame, twelve frames take off 0.6, more than the 0.5 it began with, so the rate
    // ends below zero.
    for (int frame = 0; frame < 12; ++frame)
    {
        Frame();
        EXPECT_NEAR(m_Follow->outroRate, rate - 0.05f, 1e-5f);
        rate = m_Follow->outroRate;
    }
    ASSERT_LT(rate, 0.0f);
    const float held = PositionOf(*m_Camera).z;
    Frames(10);
    // With the rate negative the depth is frozen short of the outro depth of 100, rather than
    // running backwards.
    EXPECT_EQ(PositionOf(*m_Camera).z, held);
    EXPECT_LT(held, 100.0f);
}
}
