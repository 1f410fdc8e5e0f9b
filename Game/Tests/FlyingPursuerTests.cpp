// The flying pursuer and its engagement sensor on 3D bodies and triggers: the side and the
// heading it takes toward its target, the speeds of its chase, the height band it pushes to, its
// firing loop, and the sensor's hand-over between patrol and pursuit with its attack slots.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Movers/PatrolSteering.h"
#include "Game/Gameplay/Nests/CreatureTally.h"
#include "Game/Gameplay/Pursuers/ChaseEligibility.h"
#include "Game/Gameplay/Pursuers/EngagementSensor.h"
#include "Game/Gameplay/Pursuers/FlyingPursuer.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/PhysicsIntegration/SphereCollider.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Builds a flying creature from its parts and moves tagged targets in and out of its trigger to
// see who steers it. The sensor on the body notices a target, claims a chase or strafe slot from
// the shared tally and hands control from the patrol to the pursuer; once the target has been gone
// for the lose delay it hands control back. The pursuer sets the mover's speed and direction and
// runs the firing loop. Nothing is seen by the sensor until a frame has run, so the tests place
// objects first and then step. Many of them switch the mover off, so that the body stays where it
// was put.
constexpr float kSensorRadius = 6.0f;
// The two facings differ only in z, so that one angle tells which side the pursuer has chosen.
const Vector3 kLeftFacing{0.0f, 0.0f, 30.0f};
const Vector3 kRightFacing{0.0f, 0.0f, 60.0f};

// Provides one tally, one shot prefab and a ship far outside the trigger. The creature is not
// built in SetUp, because the tests choose its eligibility and slot limits, and some build a new
// one for each case.
class FlyingPursuerTest : public PlayPhysicsWorldTest
{
protected:
    void SetUp() override
    {
        PlayPhysicsWorldTest::SetUp();
        // Lets the frames step the physics, which the climbing force needs to show up as velocity.
        m_SimulateBodies = true;
        auto& tags = *static_cast<TagManager*>(GetManagerFromContext(kTagManager));
        // A name that is already registered is left alone, so the set-up can run once per test.
        if (tags.TagFromName(Game::Names::kCreatureTallyTag) < 0)
            tags.RegisterTag(kFirstUserTag + 12, Game::Names::kCreatureTallyTag);
        GameObject& tallyObject = MakeGameObject("Tally");
        ManagedObject(tallyObject)->set_tag(System::String::FromUtf8(Game::Names::kCreatureTallyTag));
        m_Tally = Add<Game::CreatureTally>(tallyObject);
        m_Shot = &MakePrefab("PursuerShot");
        m_Ship = &MakeTarget("Ship", Game::Names::kShipTag, Vector3{-40.0f, 0.0f, 0.0f});
    }

    // A kinematic sphere with the tag, far from the creature until moved.
    GameObject& MakeTarget(const char* name, const char* tag, Vector3 at)
    {
        GameObject& target = MakeGameObject(name);
        ManagedObject(target)->set_tag(System::String::FromUtf8(tag));
        PlaceAt(target, at);
        // Kinematic, so that neither gravity nor contacts move the target; it stays where a test
        // puts it.
        AddNative<Rigidbody>(target).SetIsKinematic(true);
        // Together with the sensor's radius of 6, a target touches the trigger when its centre is
        // within 6.5 units of the body.
        AddNative<SphereCollider>(target).SetRadius(0.5f);
        return target;
    }

    // The creature at the origin: the body (3D body without gravity, sensor trigger, mover,
    // sensor and eligibility), the pilot (pursuer and patrol) and its gun mount; started by a frame.
    void MakeCreature(int32_t eligibility = 1, int32_t maxChasers = 5, int32_t maxStrafers = 5)
    {
        m_Body = &MakeGameObject("Body");
        // Inactive until the parts are complete; the components then start together in the frame
        // at the end.
        m_Body->SetActive(false);
        AddNative<Rigidbody>(*m_Body).SetUseGravity(false);
        auto& trigger = AddNative<SphereCollider>(*m_Body);
        trigger.SetRadius(kSensorRadius);
        trigger.SetIsTrigger(true);
        m_Mover = Add<Game::DirectionalMover>(*m_Body);
        Add<Game::ChaseEligibility>(*m_Body)->value = eligibility;
        m_Pilot = &MakeGameObject("Pilot", m_Body);
        m_Gun = &MakeGameObject("Gun", m_Pilot);
        m_Patrol = Add<Game::PatrolSteering>(*m_Pilot);
        // Far longer than any test runs, so the patrol never flips its direction during one.
        m_Patrol->flipInterval = 100.0f;
        m_Patrol->leftAngle = kLeftFacing;
        m_Patrol->rightAngle = kRightFacing;
        m_Pursuer = Add<Game::FlyingPursuer>(*m_Pilot);
        m_Pursuer->gunMount = ManagedObject(*m_Gun);
        m_Pursuer->chaseSpeed = 8.0f;
        m_Pursuer->cruiseSpeed = 4.0f;
        m_Pursuer->nearSpeed = 2.0f;
        m_Pursuer->farDistance = 5.0f;
        m_Pursuer->nearDistance = 2.0f;
        m_Pursuer->turnBackDistance = 4.0f;
        m_Pursuer->turnRate = 1.0f;
        m_Pursuer->fireInterval = 0.5f;
        m_Pursuer->shotPrefab = ManagedObject(*m_Shot);
        m_Sensor = Add<Game::EngagementSensor>(*m_Body);
        m_Sensor->pilot = ManagedObject(*m_Pilot);
        // Half a second is 30 frames; the frame counts in the tests are chosen to fall short of it
        // or to go past it.
        m_Sensor->loseDelay = 0.5f;
        m_Sensor->maxChasers = maxChasers;
        m_Sensor->maxStrafers = maxStrafers;
        m_Body->SetActive(true);
        Frame();
    }

    void MoveTo(GameObject& target, Vector3 at)
    {
        // The frame after the move lets the physics report the entry or exit and lets the sensor
        // act on it.
        PlaceAt(target, at);
        Frame();
    }

    // The patrol counts as running while it owns a coroutine; the hand-over to the pursuer stops
    // it.
    bool Patrolling() { return CoroutinesOf(m_Patrol) > 0; }
    int ShotsFired() { return CountNamed("PursuerShot(Clone)"); }
    static int CountNamed(const char* name)
    {
        int count = 0;
        while (OrvexEngine::GameObject* found = OrvexEngine::GameObject::Find(System::String::FromUtf8(name)))
        {
            // Find returns one object with the name at a time, so each one is renamed to let the
            // search reach the next and come to an end. It also means that a later call counts
            // only the shots fired since this one.
            found->set_name(System::String::FromUtf8("Counted"));
            ++count;
        }
        return count;
    }

    Game::CreatureTally* m_Tally = nullptr;
    GameObject* m_Shot = nullptr;
    GameObject* m_Ship = nullptr;
    GameObject* m_Body = nullptr;
    GameObject* m_Pilot = nullptr;
    GameObject* m_Gun = nullptr;
    Game::DirectionalMover* m_Mover = nullptr;
    Game::PatrolSteering* m_Patrol = nullptr;
    Game::FlyingPursuer* m_Pursuer = nullptr;
    Game::EngagementSensor* m_Sensor = nullptr;
};

TEST_F(FlyingPursuerTest, AShipEnteringTheTriggerHandsThePatrollingCreatureToThePursuerAimedAtIt)
{
    MakeCreature();
    EXPECT_TRUE(Patrolling());
    EXPECT_EQ(m_Pursuer->target, ManagedObject(*m_Ship)) << "the tagged ship until something enters";
    // Created outside the trigger and then moved in, so it is the entry that replaces the ship as
    // the target.
    GameObject& companion = MakeTarget("Companion", Game::Names::kSecondTargetTag, Vector3{40.0f, 0.0f, 0.0f});
    MoveTo(companion, Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(m_Sensor->targetInside);
    EXPECT_EQ(m_Pursuer->target, ManagedObject(companion));
    // An eligible creature with a chase place free takes that one and leaves the strafe slots
    // alone.
    EXPECT_TRUE(m_Sensor->chaseSlot);
    EXPECT_FALSE(m_Sensor->strafeSlot);
    EXPECT_EQ(m_Tally->chasers, 1);
    EXPECT_FALSE(Patrolling());
    EXPECT_TRUE(m_Pursuer->chaseMode);
    EXPECT_GT(CoroutinesOf(m_Pursuer), 0);
}

TEST_F(FlyingPursuerTest, ATargetLevelWithThePilotInXCountsAsOnTheLeft)
{
    struct Case
    {
        float x;
        bool onLeft;
    };
    // The offsets are relative to the pilot. Exactly level counts as left, while 0.01 to the right
    // is already right.
    const Case cases[] = {{0.0f, true}, {0.01f, false}, {-1.0f, true}, {1.0f, false}};
    MakeCreature();
    MoveTo(*m_Ship, Vector3{0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Pursuer->chaseMode);
    for (const Case& c : cases)
    {
        // The mover may carry the body along during the frames, so the offset is added to where
        // the pilot is now.
        PlaceAt(*m_Ship, Vector3{c.x + PositionOf(*m_Pilot).x, 0.0f, 0.0f});
        Frame();
        EXPECT_EQ(m_Pursuer->targetOnLeft, c.onLeft) << c.x;
        EXPECT_EQ(m_Pursuer->headingLeft, c.onLeft) << "the chase faces the target at once";
        EXPECT_FLOAT_EQ(m_Pursuer->targetEuler.z, c.onLeft ? kLeftFacing.z : kRightFacing.z);
        EXPECT_FLOAT_EQ(ManagedObject(*m_Gun)->get_transform()->get_localPosition().x, c.onLeft ? -1.7f : 1.7f) << "the gun mount to the front";
    }
}

TEST_F(FlyingPursuerTest, InsideTheFarDistanceTheChaseFacesTheTargetButKeepsItsDirectionAndItsSpeedFollowsTheBands)
{
    MakeCreature();
    m_Pursuer->nearSpeed = 2.0f;
    MoveTo(*m_Ship, Vector3{-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Pursuer->chaseMode);
    // Forced to the left, so that the first cases, with the target on the right, can show a
    // direction that was kept.
    m_Mover->direction = Vector3::get_left();
    struct Case
    {
        float x;
        float speed;
        float directionX;
    };
    // The chase speed was drawn in [6, 8] at the start; the near speed's sign at random.
    const float chase = m_Pursuer->chaseSpeed;
    const float near = m_Pursuer->nearSpeed;
    ASSERT_GE(chase, 6.0f);
    ASSERT_LE(chase, 8.0f);
    ASSERT_EQ(std::abs(near), 2.0f);
    // The order matters, because the direction carries over from case to case: at 3 and 1 the
    // mover still flies left as set above, 5.5 turns it right, and -5.5 turns it left again. Both
    // outer positions stay inside the trigger's reach, so the creature remains engaged.
    const Case cases[] = {
        {3.0f, 4.0f, -1.0f},   // between the bands: cruise, facing right, still flying left
        {1.0f, near, -1.0f},   // inside the near distance
        {5.5f, chase, 1.0f},   // beyond the far distance: re-aimed at the target
        {-5.5f, chase, -1.0f},
    };
    for (const Case& c : cases)
    {
        // The body is held in place: only the pursuer's choices are under test.
        m_Mover->set_enabled(false);
        // Back at the origin, so that the ship's x is also its distance, to be compared with the
        // near limit of 2 and the far limit of 5.
        PlaceAt(*m_Body, Vector3{0.0f, 0.0f, 0.0f});
        PlaceAt(*m_Ship, Vector3{c.x, 0.0f, 0.0f});
        Frame();
        EXPECT_FLOAT_EQ(m_Mover->speed, c.speed) << c.x;
        EXPECT_FLOAT_EQ(m_Mover->direction.x, c.directionX) << c.x;
        EXPECT_EQ(m_Pursuer->headingRight, c.x > 0.0f) << c.x;
    }
}

TEST_F(FlyingPursuerTest, TheChasePushesTheBodyToTheTargetsHeightOnlyFromMoreThanTwoUnitsAway)
{
    struct Case
    {
        float bodyY;
        float sign;
    };
    // The target is at height 0. A body at -2.0 is exactly at the limit and gets no push; at 2.5
    // it is pushed down and at -3.0 up.
    const Case cases[] = {{1.9f, 0.0f}, {-2.0f, 0.0f}, {2.5f, -1.0f}, {-3.0f, 1.0f}};
    for (const Case& c : cases)
    {
        MakeCreature();
        m_Pursuer->climbForce = 600.0f;
        // With the mover off and gravity disabled, the climbing force is the only thing that can
        // give the body a vertical speed, so zero can be compared exactly.
        m_Mover->set_enabled(false);
        PlaceAt(*m_Body, Vector3{0.0f, c.bodyY, 0.0f});
        MoveTo(*m_Ship, Vector3{3.0f, 0.0f, 0.0f});
        ASSERT_TRUE(m_Pursuer->chaseMode) << c.bodyY;
        // The frame of the entry may already have pushed the body, so its height and velocity are
        // reset before the measured frames.
        PlaceAt(*m_Body, Vector3{0.0f, c.bodyY, 0.0f});
        ManagedObject(*m_Body)->GetComponent<OrvexEngine::Rigidbody>()->set_velocity(Vector3{});
        Frames(2);
        const float vy = ManagedObject(*m_Body)->GetComponent<OrvexEngine::Rigidbody>()->get_velocity().y;
        if (c.sign == 0.0f)
            EXPECT_EQ(vy, 0.0f) << c.bodyY;
        else
            EXPECT_GT(vy * c.sign, 0.0f) << c.bodyY;
        // Removed at once, so that the next case's creature is the only one near the ship.
        DestroyObjectImmediate(m_Body, true);
    }
}

TEST_F(FlyingPursuerTest, WithBothSlotsTheCreatureOnlyWandersAndFiresAndWithNeitherItAlsoLogsItsName)
{
    for (bool bothSlots : {true, false})
    {
        // With both limits at 0 the sensor can claim nothing, so the slots set by hand below are
        // the only ones the creature has.
        MakeCreature(1, 0, 0);
        m_Sensor->chaseSlot = m_Sensor->strafeSlot = bothSlots;
        LogCapture log;
        MoveTo(*m_Ship, Vector3{3.0f, 0.0f, 0.0f});
        Frames(5);
        EXPECT_EQ(m_Pursuer->chaseMode, bothSlots);
        EXPECT_EQ(m_Pursuer->strafeMode, bothSlots);
        EXPECT_EQ(m_Mover->speed, 0.0f) << "no movement mode";
        EXPECT_EQ(CoroutinesOf(m_Pursuer), 1) << "the wander alone (the fire found no target ahead)";
        EXPECT_EQ(log.CountOf(std::string("Pilot") + Game::FlyingPursuer::kNoSlotLog), bothSlots ? 0u : 1u);
        EXPECT_EQ(m_Tally->chasers + m_Tally->strafers, 0) << "no slot claimed";
        // The ship leaves before the creature is destroyed; the next one then starts with nobody
        // inside its trigger.
        MoveTo(*m_Ship, Vector3{-40.0f, 0.0f, 0.0f});
        DestroyObjectImmediate(m_Body, true);
    }
}

TEST_F(FlyingPursuerTest, AReentryWithinTheLoseDelayKeepsItEngagedWithOneFiringLoopThatStopsOnceTheTargetIsNotAhead)
{
    // Eligibility 0 rules out the chase, so the creature strafes.
    MakeCreature(0);
    m_Mover->set_enabled(false);
    MoveTo(*m_Ship, Vector3{3.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_TRUE(m_Pursuer->strafeMode);
    ASSERT_TRUE(m_Pursuer->targetAhead) << "strafing toward a target on the right";
    EXPECT_EQ(ShotsFired(), 0) << "the first engagement's fire began before anything was ahead";

    MoveTo(*m_Ship, Vector3{-40.0f, 0.0f, 0.0f});
    EXPECT_FALSE(m_Sensor->targetInside);
    // With the frame of the exit this makes 11 frames or 0.18 s, well within the lose delay of 0.5
    // s.
    Frames(10);
    MoveTo(*m_Ship, Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(m_Sensor->targetInside);
    // With the frame of the re-entry this makes the 40 frames of the shot count, and 51 frames or
    // 0.85 s since the exit: a lose delay left running would have ended the engagement by now.
    Frames(39);
    EXPECT_FALSE(Patrolling()) << "still engaged after the lose delay";
    // The pause is drawn in [0.25, 0.5]: one loop fires 2 or 3 shots in 40 frames (0.67 s), the
    // first at the re-entry; two loops would fire at least 4.
    const int fired = ShotsFired();
    EXPECT_GE(fired, 2);
    EXPECT_LE(fired, 3);

    // Past the target and closer than the turn-back distance, the heading is kept and the target
    // is behind: the loop ends, and the target coming ahead again does not restart it.
    PlaceAt(*m_Body, Vector3{5.0f, 0.0f, 0.0f});
    // The body is 2 units past the ship at x = 3, less than the turn-back distance of 4. The 40
    // frames outlast the longest firing pause of 0.5 s.
    Frames(40);
    EXPECT_FALSE(m_Pursuer->targetAhead);
    EXPECT_LE(ShotsFired(), 1) << "at most the shot already due";
    // Puts the target ahead again without an exit from the trigger, so no new engagement begins
    // that could start another firing loop.
    PlaceAt(*m_Body, Vector3{0.0f, 0.0f, 0.0f});
    Frames(40);
    EXPECT_TRUE(m_Pursuer->targetAhead);
    EXPECT_EQ(ShotsFired(), 0);
}

TEST_F(FlyingPursuerTest, OtherTagsChangeNothingAndEitherOfTwoTargetsLeavingSendsTheCreatureBackToItsPatrol)
{
    MakeCreature();
    // Has a body and collider like the other targets, so only its tag can make the sensor ignore
    // it.
    GameObject& rock = MakeTarget("Rock", Game::Names::kSceneryTag, Vector3{40.0f, 0.0f, 0.0f});
    MoveTo(rock, Vector3{2.0f, 0.0f, 0.0f});
    MoveTo(rock, Vector3{40.0f, 0.0f, 0.0f});
    EXPECT_FALSE(m_Sensor->targetInside);
    EXPECT_FALSE(m_Sensor->chaseSlot || m_Sensor->strafeSlot);
    EXPECT_TRUE(Patrolling());
    EXPECT_EQ(CoroutinesOf(m_Pursuer), 0);
    EXPECT_EQ(CoroutinesOf(m_Sensor), 0);

    GameObject& companion = MakeTarget("Companion", Game::Names::kSecondTargetTag, Vector3{40.0f, 2.0f, 0.0f});
    // Placed without a frame of its own, so that companion and ship enter the trigger in the same
    // step.
    PlaceAt(companion, Vector3{2.0f, 2.0f, 0.0f});
    MoveTo(*m_Ship, Vector3{-2.0f, 0.0f, 0.0f});
    EXPECT_TRUE(m_Sensor->targetInside);
    MoveTo(companion, Vector3{40.0f, 2.0f, 0.0f});
    // The sensor keeps one flag and no count of its targets, so the first exit clears it.
    EXPECT_FALSE(m_Sensor->targetInside) << "although the ship is still inside";
    // 40 frames are 0.67 s, past the lose delay of 0.5 s, so the creature has been handed back.
    Frames(40);
    EXPECT_TRUE(Patrolling());
    EXPECT_EQ(CoroutinesOf(m_Pursuer), 0);
    EXPECT_TRUE(m_Sensor->chaseSlot) << "the slot is kept";
    EXPECT_EQ(m_Tally->chasers, 1);
}

TEST_F(FlyingPursuerTest, TheSlotFollowsTheTallyAndTheEligibility)
{
    struct Case
    {
        int32_t eligibility, chasers, strafers, maxChasers, maxStrafers;
        bool chase, strafe;
        int32_t chasersAfter, strafersAfter;
    };
    // A slot type is full once its tally equals the limit. In the third case 3 of 3 chasers leave
    // only the strafers, which go from 1 to 2; in the last one five chase places are free, but an
    // ineligible creature may not use them.
    const Case cases[] = {
        {1, 0, 0, 1, 1, true, false, 1, 0},
        {0, 0, 0, 5, 5, false, true, 0, 1},   // not eligible: only a strafe slot
        {2, 3, 1, 3, 2, false, true, 3, 2},   // the chasers are full
        {1, 3, 2, 3, 2, false, false, 3, 2},  // both full: nothing
        {0, 0, 2, 5, 2, false, false, 0, 2},
    };
    for (const Case& c : cases)
    {
        MakeCreature(c.eligibility, c.maxChasers, c.maxStrafers);
        // Set before the ship enters, because the slot is claimed in the frame of the entry.
        m_Tally->chasers = c.chasers;
        m_Tally->strafers = c.strafers;
        MoveTo(*m_Ship, Vector3{3.0f, 0.0f, 0.0f});
        EXPECT_EQ(m_Sensor->chaseSlot, c.chase) << c.eligibility << " " << c.chasers << " " << c.strafers;
        EXPECT_EQ(m_Sensor->strafeSlot, c.strafe) << c.eligibility << " " << c.chasers << " " << c.strafers;
        EXPECT_EQ(m_Tally->chasers, c.chasersAfter);
        EXPECT_EQ(m_Tally->strafers, c.strafersAfter);
        // Moves the ship out first, so the next creature meets it only after its own tally has
        // been set.
        MoveTo(*m_Ship, Vector3{-40.0f, 0.0f, 0.0f});
        DestroyObjectImmediate(m_Body, true);
    }
}

TEST_F(FlyingPursuerTest, AStrafeFliesPastTheTargetAndTurnsBackOnceFarEnough)
{
    MakeCreature(0);
    m_Pursuer->turnBackDistance = 4.0f;
    MoveTo(*m_Ship, Vector3{3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Pursuer->strafeMode);
    EXPECT_FLOAT_EQ(m_Mover->speed, m_Pursuer->chaseSpeed);
    EXPECT_FLOAT_EQ(m_Mover->direction.x, 1.0f) << "toward the target";
    // Past the target, closer than the turn-back distance: it keeps its heading.
    m_Mover->set_enabled(false);
    // Moved by hand with the mover off, so the distance is exact: 5 is 2 units past the ship at x
    // = 3 and under the limit of 4, while 8 is 5 units past and over it.
    PlaceAt(*m_Body, Vector3{5.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(m_Mover->direction.x, 1.0f);
    PlaceAt(*m_Body, Vector3{8.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(m_Mover->direction.x, -1.0f) << "five units past: it turns back";
    EXPECT_TRUE(m_Pursuer->headingLeft);
}
}
