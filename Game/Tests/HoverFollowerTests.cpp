// The hover follower over two targets: the nearer target (the first on a tie) with its raised aim
// point, the speed by distance, the facing that lags one run and is kept when the follower stops,
// and the push that keeps it level with the first target, applied by each driver that runs.

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/Gameplay/Bosses/HoverFollower.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/BossTestWorld.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Places a drone and two targets and checks what the follower chooses, how fast it flies, which
// way it faces and how it is pushed. The first tests call ChooseTarget, SetSpeed and Steer by
// hand, without frames, so one step's result can be read before the next. The last test activates
// the follower and runs frames, first with Update alone and then with the coroutine loop beside
// it. Both drivers write to the same mover and rigidbody, which is where the results are read.
class HoverFollowerTest : public BossWorldTest
{
protected:
    void SetUp() override
    {
        BossWorldTest::SetUp();
        m_Drone = MakeActor("Drone", Vector3{0.0f, 0.0f, 0.0f});
        m_First = &MakeGameObject("First");
        m_Second = &MakeGameObject("Second");
        m_Follower = Add<Game::HoverFollower>(*m_Drone.object);
        m_Follower->firstTarget = TransformOf(*m_First);
        m_Follower->secondTarget = TransformOf(*m_Second);
        m_Follower->mover = m_Drone.mover;
        m_Follower->body = m_Follower->GetComponent<OrvexEngine::Rigidbody2D>();
        m_Follower->visual = TransformOf(*m_Drone.visual);
        m_Follower->leftFacingEuler = kLeftFacing;
        m_Follower->rightFacingEuler = kRightFacing;
        // Waking comes last, after the targets, mover, body and visual have been assigned.
        Wake(m_Drone);
    }
    void PlaceTargets(Vector3 first, Vector3 second)
    {
        PlaceAt(*m_First, first);
        PlaceAt(*m_Second, second);
    }
    // One run of the three steps, as either driver makes it.
    void Run()
    {
        // The order matters: ChooseTarget sets the aim point whose distance SetSpeed measures, and
        // Steer comes last because it can stop the mover, a stop that SetSpeed would overwrite.
        m_Follower->ChooseTarget();
        m_Follower->SetSpeed();
        m_Follower->Steer();
    }
    float VisualYaw() { return EulerOf(*m_Drone.visual).y; }
    // Downward speed as a positive number, so a push down makes it grow.
    float FallSpeed() { return -m_Follower->body->get_velocity().y; }

    // The two yaws differ from each other and from the visual's initial 0, so VisualYaw tells
    // apart left, right and not yet turned.
    static constexpr Vector3 kLeftFacing{0.0f, 180.0f, 0.0f};
    static constexpr Vector3 kRightFacing{0.0f, 90.0f, 0.0f};
    Actor m_Drone;
    GameObject* m_First = nullptr;
    GameObject* m_Second = nullptr;
    Game::HoverFollower* m_Follower = nullptr;
};

TEST_F(HoverFollowerTest, FollowsTheNearerTargetTheFirstOnATieAimingAboveIt)
{
    struct Case
    {
        const char* what;
        Vector3 first;
        Vector3 second;
        bool secondChosen;
        bool onLeft;
    };
    // The drone sits at the origin. In the second row the distances are 30 and about 10.4; in the
    // third, 9 and 8 along z alone, so depth must count. The last two rows aim at the drone's own
    // x, which counts as left.
    const Case cases[] = {
        {"equal distances", {-5.0f, -10.0f, 0.0f}, {5.0f, -10.0f, 0.0f}, false, true},
        {"the second nearer", {-30.0f, 0.0f, 0.0f}, {3.0f, -10.0f, 0.0f}, true, false},
        {"the second nearer only in depth", {0.0f, 0.0f, 9.0f}, {0.0f, 0.0f, 8.0f}, true, true},
        {"an aim point straight above counts as left", {0.0f, -10.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, false, true},
    };
    // Only the aim point's height is raised: a target at y -10 gives an aim point at y -6, with x
    // and z unchanged.
    m_Follower->hoverHeight = 4.0f;
    for (const Case& c : cases)
    {
        PlaceTargets(c.first, c.second);
        m_Follower->ChooseTarget();
        const Vector3 chosen = c.secondChosen ? c.second : c.first;
        EXPECT_EQ(m_Follower->target, TransformOf(c.secondChosen ? *m_Second : *m_First)) << c.what;
        EXPECT_EQ(m_Follower->aimPoint.x, chosen.x) << c.what;
        EXPECT_EQ(m_Follower->aimPoint.y, chosen.y + 4.0f) << c.what;
        EXPECT_EQ(m_Follower->aimPoint.z, chosen.z) << c.what;
        EXPECT_EQ(m_Follower->targetOnLeft, c.onLeft) << c.what;
    }
}

TEST_F(HoverFollowerTest, TheSpeedFollowsTheDistanceToTheAimPoint)
{
    // Three different speeds, so the value found on the mover names the distance band that was
    // used.
    m_Follower->farSpeed = 100.0f;
    m_Follower->cruiseSpeed = 7.0f;
    m_Follower->nearSpeed = 3.0f;
    // The distances 2.0 and 1.0 both give the cruise speed, so the middle band includes its two
    // ends; far speed needs more than 2 and near speed less than 1.
    const struct
    {
        float aimDistance;
        float speed;
    } cases[] = {{5.0f, 100.0f}, {2.0f, 7.0f}, {1.5f, 7.0f}, {1.0f, 7.0f}, {0.5f, 3.0f}};
    for (const auto& c : cases)
    {
        // The second target lies far off, so the first is followed, 10 below its aim point.
        PlaceTargets(Vector3{c.aimDistance, -10.0f, 0.0f}, Vector3{500.0f, 0.0f, 0.0f});
        m_Follower->ChooseTarget();
        m_Follower->SetSpeed();
        EXPECT_EQ(m_Drone.mover->speed, c.speed) << c.aimDistance;
    }
}

TEST_F(HoverFollowerTest, TheFacingLagsOneRunAndIsKeptWhenTheFollowerStops)
{
    // Set by hand in place of Activate, because Steer does nothing while this is false.
    m_Follower->moving = true;
    PlaceTargets(Vector3{-8.0f, -10.0f, 0.0f}, Vector3{500.0f, 0.0f, 0.0f});
    Run();
    EXPECT_EQ(m_Drone.mover->direction.x, -1.0f);
    EXPECT_EQ(m_Drone.mover->speed, 100.0f);
    // Steer shows the stored facing before it stores the new one. The first run therefore shows 0
    // and stores 180, and the second shows 180.
    EXPECT_EQ(VisualYaw(), 0.0f) << "the facing chosen before the first run";
    EXPECT_EQ(m_Follower->targetEuler.y, 180.0f);
    Run();
    EXPECT_NEAR(VisualYaw(), 180.0f, 1e-3f);

    // Just right of the drone and within `farDistance`: it stops, still facing left.
    PlaceTargets(Vector3{1.5f, -10.0f, 0.0f}, Vector3{500.0f, 0.0f, 0.0f});
    // Two runs are needed: if a stopped follower still turned its visual, the second run would
    // show the 90 that the first one stored.
    Run();
    Run();
    EXPECT_EQ(m_Drone.mover->speed, 0.0f);
    EXPECT_EQ(m_Drone.mover->direction.x, -1.0f) << "the direction is left as it was";
    EXPECT_NEAR(VisualYaw(), 180.0f, 1e-3f);
    EXPECT_EQ(m_Follower->targetEuler.y, 90.0f) << "to be shown once it flies again";
}

TEST_F(HoverFollowerTest, NothingMovesBeforeActivationAndASteerWhileNotMovingChangesNothing)
{
    PlaceTargets(Vector3{-60.0f, -40.0f, 0.0f}, Vector3{500.0f, 0.0f, 0.0f});
    // Without Activate the frames leave even the target unset, so Update does none of the three
    // steps.
    Frames(5);
    EXPECT_EQ(m_Follower->target, nullptr);
    EXPECT_EQ(m_Drone.mover->speed, 0.0f);
    EXPECT_EQ(FallSpeed(), 0.0f);
    // A target is now chosen by hand, which leaves the follower not moving as the reason why Steer
    // keeps direction and facing unchanged.
    m_Follower->ChooseTarget();
    m_Follower->Steer();
    EXPECT_EQ(m_Drone.mover->direction.x, 0.0f);
    EXPECT_EQ(m_Follower->targetEuler.y, 0.0f);
}

// The chosen target is above the drone, the first target far below: the push is toward the first.
TEST_F(HoverFollowerTest, EachDriverPushesTowardTheFirstTargetsHeightAndTheLoopLogsItsEnds)
{
    // From the origin the first target is about 72 away and the second about 36, so the second is
    // chosen. One lies below the drone and the other above, so the sign of the push shows which of
    // them sets the height.
    PlaceTargets(Vector3{-60.0f, -40.0f, 0.0f}, Vector3{30.0f, 20.0f, 0.0f});
    m_Follower->Activate();
    Frames(3);
    EXPECT_EQ(m_Follower->target, TransformOf(*m_Second));
    const float before = FallSpeed();
    Frame();
    // The speed gained in one frame with Update as the sole driver, the unit for the comparison
    // further down.
    const float byUpdate = FallSpeed() - before;
    EXPECT_GT(byUpdate, 0.0f) << "pushed down";

    LogCapture log;
    // Started in addition to the running Update. The start message is expected before any frame
    // passes, so the loop has to log it before its first wait.
    m_Follower->StartCoroutine(m_Follower->FollowLoop());
    EXPECT_TRUE(log.Contains(Game::Names::kHoverFollowStartedLog, kLogTypeLog));
    Frame();
    const float steady = FallSpeed();
    Frame();
    // Two drivers must add twice the gain of one; a single push per frame would miss by far more
    // than the 1% tolerance.
    EXPECT_NEAR(FallSpeed() - steady, 2.0f * byUpdate, 0.01f * byUpdate) << "Update and the loop each push";

    m_Follower->active = false;
    // Gives the loop time to notice the cleared flag, log its end and finish before the speed is
    // sampled.
    Frames(2);
    EXPECT_TRUE(log.Contains(Game::Names::kHoverFollowEndedLog, kLogTypeLog));
    const float stopped = FallSpeed();
    Frame();
    // Compared with the speed at the stop, not with zero: the push has to end, but the drone need
    // not brake.
    EXPECT_EQ(FallSpeed(), stopped) << "no driver pushes any more";
    EXPECT_EQ(CoroutinesOf(m_Follower), 0);
}
}  // namespace
