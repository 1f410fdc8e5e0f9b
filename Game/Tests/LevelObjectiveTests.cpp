// The level objective, seeded: the countdown counts frames with the gauge's fill falling each
// frame, destroying the last target completes the level at once, and a countdown that ends with
// no target destroyed runs the time-up (the alert at 5, the last target marked and blown up) and
// fails the level, also when no target is left to mark.

#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/AlertDisplay.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
#include "Game/Tests/TargetTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Fixture that gives the objective what it writes to: a gauge, a marker, a ship and the level's
// alert. Gauge, marker and alert start inactive, so a test that finds one active knows the running
// code switched it on.
class LevelObjectiveTest : public TargetWorldTest
{
protected:
    void SetUp() override
    {
        TargetWorldTest::SetUp();
        // A fixed seed makes the drawn countdowns the same on every run.
        GetGlobalRandom().SetSeed(151);
        MakeLevel();
        GameObject& gauge = MakeGameObject("Gauge");
        gauge.SetActive(false);
        m_Gauge = Add<OrvexEngine::UI::Image>(gauge);
        m_Objective->gauge = m_Gauge;
        GameObject& marker = MakeGameObject("Marker");
        // The marker's depth of -3 differs from the targets' 0, so the time-up test can tell that
        // marking takes x and y from the target and keeps the marker's own z.
        PlaceAt(marker, Vector3{0.0f, 0.0f, -3.0f});
        marker.SetActive(false);
        m_Objective->marker = ManagedObject(marker);
        GameObject& ship = MakeBody("Ship", Vector3{50.0f, 50.0f, 0.0f}, Game::Names::kShipLayer, true);
        m_Objective->shipObject = ManagedObject(ship);
        m_Objective->timeUpEffectPrefab = TransformOf(*m_EffectPrefab);
        GameObject& alert = MakeGameObject("Alert");
        alert.SetActive(false);
        m_Alert = Add<Game::AlertDisplay>(alert);
        m_Alert->label = Add<OrvexEngine::UI::Text>(MakeGameObject("AlertLabel"));
        m_Level->alertObject = ManagedObject(alert);
    }
    // Runs a countdown of an exact length: with both bounds equal the random draw has one possible
    // result. The bounds must be set before StartCountdown, which draws from them.
    void ShortCountdown(float frames)
    {
        m_Objective->minFrames = frames;
        m_Objective->maxFrames = frames;
        m_Objective->StartCountdown();
    }
    bool GaugeShown() { return m_Gauge->get_gameObject()->get_activeSelf(); }

    OrvexEngine::UI::Image* m_Gauge = nullptr;
    Game::AlertDisplay* m_Alert = nullptr;
};

TEST_F(LevelObjectiveTest, TheCountdownIsDrawnInFramesBetweenItsBounds)
{
    for (int i = 0; i < 20; ++i)
    {
        m_Objective->StartCountdown();
        EXPECT_GE(m_Objective->totalFrames, 1000.0f);
        EXPECT_LE(m_Objective->totalFrames, 1500.0f);
        // No frame runs in this loop, so totalFrames has to be set by the time StartCountdown
        // returns. Stopping the routine keeps twenty countdowns from piling up.
        m_Objective->StopAllCoroutines();
    }
}

TEST_F(LevelObjectiveTest, TheGaugeFallsFrameByFrameAndHidesAtTheEnd)
{
    MakeDriftingTarget(5);
    // Set by hand in place of a real kill, so the countdown ends on the branch that skips the
    // time-up.
    m_Objective->targetDestroyed = true;
    ShortCountdown(4.0f);
    EXPECT_TRUE(GaugeShown());
    // The first sample is taken before a frame has run, so the full gauge comes from
    // StartCountdown itself.
    std::vector<float> fills{m_Gauge->get_fillAmount()};
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame();
        fills.push_back(m_Gauge->get_fillAmount());
    }
    // After n of 4 frames the fill is (4 - n) / 4. These quarters are exact as floats, so the
    // lists can be compared for equality.
    EXPECT_EQ(fills, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f}));
    Frame();
    EXPECT_FALSE(GaugeShown());
    // Three more frames give a time-up the chance to show its alert, if one had started by
    // mistake.
    Frames(3);
    EXPECT_FALSE(m_Level->alertObject->get_activeSelf()) << "a target was destroyed: the level goes on without a countdown";
    EXPECT_FALSE(m_Level->completionConfirmed);
}

TEST_F(LevelObjectiveTest, DestroyingTheLastTargetCompletesTheLevelAtOnce)
{
    Game::DriftingTarget* first = MakeDriftingTarget(1);
    Game::DriftingTarget* second = MakeDriftingTarget(1);
    // Far longer than the test needs, so the level can't end here by running out of time.
    ShortCountdown(100.0f);
    first->TakeDamage(1);
    EXPECT_TRUE(GaugeShown());
    // One target is still left after the first hit, so the countdown's coroutine goes on.
    EXPECT_EQ(CoroutinesOf(m_Objective), 1);
    // Raised by hand, so that the check below proves completion clears the flag rather than
    // finding it false from the start.
    m_GameData->resultFlag = true;
    second->TakeDamage(1);
    // No frame passes after the second hit: the gauge, the coroutine and the flag are all dealt
    // with inside the TakeDamage call.
    EXPECT_FALSE(GaugeShown());
    EXPECT_EQ(CoroutinesOf(m_Objective), 0);
    EXPECT_FALSE(m_GameData->resultFlag);
    EXPECT_EQ(CoroutinesOf(m_Level), 1) << "the completion waits for the level to settle";
}

TEST_F(LevelObjectiveTest, TimeUpWithNoTargetDestroyedMarksTheLastTargetAndFailsTheLevel)
{
    MakeDriftingTarget(3);
    Game::DriftingTarget* last = MakeDriftingTarget(3);
    last->get_transform()->set_position(Vector3{7.0f, 8.0f, 0.0f});
    // Without drift the target stays at (7, 8), where the marker is expected.
    last->speed = 0.0f;
    ShortCountdown(2.0f);
    // Two frames are the whole countdown, so the time-up has to act in the frame in which it ends.
    Frames(2);
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(m_Objective->shipObject->GetComponent<OrvexEngine::Collider2D>()->get_enabled());
    EXPECT_FALSE(last->targetCollider->get_enabled());
    EXPECT_EQ(last->speed, 0.0f);
    EXPECT_EQ(m_Objective->lastTarget, last->get_transform());
    EXPECT_TRUE(m_GameData->resultFlag);
    EXPECT_TRUE(m_Level->alertObject->get_activeSelf());
    EXPECT_EQ(m_Alert->value, 5.0f);
    const Vector3 marked = m_Objective->marker->get_transform()->get_position();
    EXPECT_EQ(marked.x, 7.0f);
    EXPECT_EQ(marked.y, 8.0f);
    EXPECT_EQ(marked.z, -3.0f);
    EXPECT_TRUE(m_Objective->marker->get_activeSelf());
    // The time-up runs in two stages. Within these frames the marked target is blown up, leaving
    // one smoke in the pool, while the level is not yet failed.
    Frames(32);
    EXPECT_FALSE(last->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Smoke->get_Count(), 1);
    EXPECT_FALSE(m_Level->completionConfirmed);
    // The second stage takes marker and alert away and fails the level.
    Frames(32);
    EXPECT_FALSE(m_Objective->marker->get_activeSelf());
    EXPECT_FALSE(m_Level->alertObject->get_activeSelf());
    EXPECT_TRUE(m_Level->completionConfirmed) << "FailLevel has run";
}

TEST_F(LevelObjectiveTest, TimeUpWithNoTargetLeftSkipsTheMarkAndStillFails)
{
    Game::DriftingTarget* target = MakeDriftingTarget(3);
    ShortCountdown(2.0f);
    // The target goes by deactivation and not by TakeDamage, so no kill is counted and the
    // countdown still runs to its end, where it finds nothing to mark.
    target->get_gameObject()->SetActive(false);
    LogCapture logs;
    // Covers the 2 frames of countdown and both stages of the time-up, which the test above gives
    // 64 frames.
    Frames(70);
    EXPECT_TRUE(logs.ContainsSubstring(Game::Names::kTimeUpWithoutTargetLog));
    EXPECT_EQ(m_Objective->lastTarget, nullptr);
    EXPECT_FALSE(m_Objective->marker->get_activeSelf());
    EXPECT_EQ(m_Smoke->get_Count(), 0);
    EXPECT_TRUE(m_Level->completionConfirmed);
}
}
