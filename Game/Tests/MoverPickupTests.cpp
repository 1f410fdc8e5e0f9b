// The small movers and the flying pickup: the scroller's reuse from its pool, the flyer's height
// band on a 3D body, the patrol's flips, the seeker's arrival and burst, the follower, the
// drifter, the constant push, and the pickup that holds the level open while it flies.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Movers/ConstantPush2D.h"
#include "Game/Gameplay/Movers/FlyingPickup.h"
#include "Game/Gameplay/Movers/ForwardDrifter.h"
#include "Game/Gameplay/Movers/HeightBandFlyer.h"
#include "Game/Gameplay/Movers/PatrolSteering.h"
#include "Game/Gameplay/Movers/PositionFollower.h"
#include "Game/Gameplay/Movers/ShipSeeker.h"
#include "Game/Gameplay/Movers/ShrinkingScroller.h"
#include "Game/Gameplay/Ship/InertPowerUps.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// The base of the mover and pickup fixtures: a physics play world with simulated bodies and a ship
// scene already built when a test body starts. PatrolTest and FlyingPickupTest add their own
// objects on top, so a change to this set-up reaches all the tests in the file.
class MoverTest : public PlayPhysicsWorldTest
{
protected:
    void SetUp() override
    {
        PlayPhysicsWorldTest::SetUp();
        // Switched on after the base set-up has run and before a test steps its first frame. The
        // flyer and push tests read velocities off real bodies, so they depend on the bodies being
        // stepped.
        m_SimulateBodies = true;
        m_Ship = MakeShipScene();
    }

    // Goes through the managed object of the native one, because the tests set and read transforms
    // through the managed API that the movers themselves use.
    static OrvexEngine::Transform* TransformOf(GameObject& gameObject) { return ManagedObject(gameObject)->get_transform(); }
    static Vector3 ScaleOf(GameObject& gameObject) { return TransformOf(gameObject)->get_localScale(); }

    Ship m_Ship;
};

TEST_F(MoverTest, AScrollerReusedFromItsPoolScrollsAFixedStepPerFrameAndStartsAgainAtItsFullScale)
{
    GameObject& prefab = MakePrefab("Debris");
    TransformOf(prefab)->set_localScale(Vector3{2.0f, 2.0f, 2.0f});
    auto* settings = Add<Game::ShrinkingScroller>(prefab);
    settings->fixedDelay = true;
    // 0.2 s is 12 frames of 1/60 s, long enough for the six frames checked after the second spawn
    // to end well inside the delay.
    settings->delaySetting = 0.2f;
    Quillomar::SpawnPool* shots = Game::PoolNamed(Game::Names::kShotPool);
    OrvexEngine::Transform* debris = shots->Spawn(TransformOf(prefab), Vector3{0.0f, 3.0f, 0.0f}, OrvexEngine::Quaternion::get_identity());
    auto* scroller = debris->GetComponent<Game::ShrinkingScroller>();
    Frame();
    EXPECT_FLOAT_EQ(scroller->delay, 0.2f);
    // Read after the first frame, so the start-up frame is not part of the measured distance.
    const float x = debris->get_position().x;
    Frame(0.001);
    // A 1 ms frame and a 50 ms frame should move it equally: 2 x 10 = 20 units. A scroll scaled by
    // the frame time would give two very different steps and miss that total.
    Frame(0.05);
    EXPECT_FLOAT_EQ(debris->get_position().x, x - 20.0f) << "ten units a frame whatever its length";

    // It shrinks away and goes back to the pool within a few seconds.
    for (int frame = 0; frame < 600 && shots->IsSpawned(debris); ++frame)
        Frame();
    // An assertion, not an expectation: the rest of the test is about a returned copy, and the
    // loop above also ends when its 600 frames, about ten seconds, run out.
    ASSERT_FALSE(shots->IsSpawned(debris));
    OrvexEngine::Transform* again = shots->Spawn(TransformOf(prefab), Vector3{0.0f, 3.0f, 0.0f}, OrvexEngine::Quaternion::get_identity());
    ASSERT_EQ(again, debris) << "the pool hands the same copy out again";
    // The copy went back shrunken, so a scale of 2 shows that reuse restores the prefab's scale
    // and does not carry on from where the last run ended.
    EXPECT_FLOAT_EQ(again->get_localScale().x, 2.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(again->get_localScale().x, 2.0f) << "the delay holds the full scale";
}

TEST_F(MoverTest, AHeightBandFlyerIsPushedBackOnlyWhenMoreThanTwoUnitsFromItsTargetsHeight)
{
    GameObject& target = MakeGameObject("Target");
    struct Case
    {
        float height;
        float expectedSign;
    };
    // Heights are relative to the target, which stays at the origin. At exactly 2.0 nothing
    // pushes, so the comparison is strict; 5.0 and 2.5 must be pushed down, and -2.1 must be
    // pushed up.
    const Case cases[] = {{5.0f, -1.0f}, {2.5f, -1.0f}, {2.0f, 0.0f}, {-1.9f, 0.0f}, {-2.1f, 1.0f}};
    for (const Case& c : cases)
    {
        GameObject& flyerObject = MakeGameObject("Flyer");
        // Kept inactive until the body, target and position are in place, so the flyer starts with
        // its final settings and not with a missing target.
        flyerObject.SetActive(false);
        auto& body = AddNative<Rigidbody>(flyerObject);
        // With gravity on, the cases inside the band would fall and fail their exact check for
        // zero velocity.
        body.SetUseGravity(false);
        auto* flyer = Add<Game::HeightBandFlyer>(flyerObject);
        flyer->target = ManagedObject(target);
        // No forward speed, so the vertical force is the one setting left that can move the body.
        flyer->speed = 0.0f;
        flyer->verticalForce = 600.0f;
        PlaceAt(flyerObject, Vector3{0.0f, c.height, 0.0f});
        flyerObject.SetActive(true);
        Frames(2);
        const float vy = ManagedObject(flyerObject)->GetComponent<OrvexEngine::Rigidbody>()->get_velocity().y;
        // The sign folds both directions into one check: a downward velocity of -3 times -1 is 3,
        // which is above zero. Zero needs its own exact comparison, since a product with 0 could
        // not pass.
        if (c.expectedSign == 0.0f)
            EXPECT_EQ(vy, 0.0f) << c.height;
        else
            EXPECT_GT(vy * c.expectedSign, 0.0f) << c.height;
        // Removed at once, so the flyer of one case is gone before the next one is made at nearly
        // the same place.
        DestroyObjectImmediate(&flyerObject, true);
    }
}

// A body with its mover and a pilot child with the patrol, which `setUp` configures; the
// patrol's main coroutine is started by name after a frame, as the sensor starts it.
class PatrolTest : public MoverTest
{
protected:
    // Builds the pair and returns the patrol with its routine started. The pilot is created under
    // an inactive parent, so it stays inactive too and `setUp` can write its fields before any
    // start-up code runs. The body, pilot and mover are left in the members for the test to read.
    Game::PatrolSteering* MakePatrol(const std::function<void(Game::PatrolSteering*)>& setUp)
    {
        m_Body = &MakeGameObject("Body");
        m_Body->SetActive(false);
        m_Mover = Add<Game::DirectionalMover>(*m_Body);
        m_Pilot = &MakeGameObject("Pilot", m_Body);
        auto* patrol = Add<Game::PatrolSteering>(*m_Pilot);
        setUp(patrol);
        m_Body->SetActive(true);
        // Lets the start-up of both components run before the routine is started; the routine
        // steers the parent's mover, so both must be ready by then.
        Frame();
        Game::StartRoutineByName(patrol, Game::PatrolSteering::kPatrolRoutine);
        return patrol;
    }

    GameObject* m_Body = nullptr;
    GameObject* m_Pilot = nullptr;
    Game::DirectionalMover* m_Mover = nullptr;
};

TEST_F(PatrolTest, APatrolWithoutAFlipIntervalTurnsBackEveryFrameAndSteersItsParentsMover)
{
    auto* patrol = MakePatrol([](Game::PatrolSteering* p) {
        p->flipInterval = 0.0f;
        p->moveSpeed = 3.0f;
        p->tiltRate = 1.0f;
    });
    Game::DirectionalMover* mover = m_Mover;
    Frame();
    ASSERT_TRUE(patrol->active);
    // The first side is drawn at random, so the loop compares each frame with the one before and
    // not with a fixed side.
    bool last = patrol->movingLeft;
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame();
        EXPECT_NE(patrol->movingLeft, last) << "frame " << frame;
        last = patrol->movingLeft;
        EXPECT_FLOAT_EQ(mover->speed, 3.0f);
        // The absolute value accepts either side while still requiring a full-length horizontal
        // direction.
        EXPECT_EQ(std::abs(mover->direction.x), 1.0f);
    }
}

TEST_F(PatrolTest, APatrolFliesItsParentTowardTheDrawnSideAndEasesTowardThatFacing)
{
    auto* patrol = MakePatrol([](Game::PatrolSteering* p) {
        // Far longer than the test runs, so the side drawn at the start holds and the travel can
        // be measured in one direction.
        p->flipInterval = 100.0f;
        p->startDelay = 1;
        p->moveSpeed = 2.0f;
        p->leftAngle = Vector3{0.0f, 0.0f, 20.0f};
        p->rightAngle = Vector3{0.0f, 0.0f, 40.0f};
        // 60 a second times a frame of 1/60 s is a factor of 1, so the tilt reaches its goal in
        // one frame and can be compared with the full angle.
        p->tiltRate = 60.0f;
    });
    Game::DirectionalMover* mover = m_Mover;
    GameObject& body = *m_Body;
    GameObject& pilot = *m_Pilot;
    // With the frame run in MakePatrol this is about 0.52 s, still inside the one-second delay.
    // The 40 frames that follow bring it to about 1.18 s, past the delay.
    Frames(30);
    EXPECT_FALSE(patrol->active) << "the start delay";
    EXPECT_EQ(mover->speed, 0.0f);
    Frames(40);
    ASSERT_TRUE(patrol->active);
    EXPECT_FLOAT_EQ(mover->direction.x, patrol->movingLeft ? -1.0f : 1.0f);
    EXPECT_NEAR(EulerOf(pilot).z, patrol->movingLeft ? 20.0f : 40.0f, 1e-3f) << "an easing factor of one a frame";
    const float x = PositionOf(body).x;
    Frames(30);
    // Multiplying by the direction turns a flight to the left into a positive distance, so one
    // expected value serves both sides: 30 frames x 1/60 s x 2 = 1.
    EXPECT_NEAR((PositionOf(body).x - x) * mover->direction.x, 1.0f, 1e-3f) << "half a second at two units a second";
}

TEST_F(MoverTest, ASeekerStopsTwoUnitsFromTheShipAndBurstsOnlyOnceItsValueHasRunOut)
{
    PlaceAt(*m_Ship.object, Vector3{0.0f, 5.0f, 0.0f});
    // Keeps the ship level with the seeker at height 5, so the difference in x further down is the
    // whole distance between them.
    m_Ship.mover->holdHeight = true;
    GameObject& seekerObject = MakeGameObject("Seeker");
    seekerObject.SetActive(false);
    PlaceAt(seekerObject, Vector3{20.0f, 5.0f, 0.0f});
    auto* seeker = Add<Game::ShipSeeker>(seekerObject);
    seeker->approachRate = 3.0f;
    GameObject& burstA = MakePrefab("BurstA");
    GameObject& burstB = MakePrefab("BurstB");
    seeker->burstPrefabA = ManagedObject(burstA);
    seeker->burstPrefabB = ManagedObject(burstB);
    seekerObject.SetActive(true);
    Frames(300);
    const float gap = PositionOf(seekerObject).x - PositionOf(*m_Ship.object).x;
    EXPECT_LT(gap, 2.0f);
    // At a rate of 3, a frame closes about 3/60 = 5% of the gap. A last step that begins at
    // exactly 2 therefore ends near 1.9, and 1.8 leaves some room below that.
    EXPECT_GT(gap, 1.8f) << "the last step began at 2 or more";
    // The approach runs as a coroutine. None left means it ended on arrival and is not still
    // waiting beside the ship.
    EXPECT_EQ(CoroutinesOf(seeker), 0);

    seeker->CheckValue();
    Frame();
    // Taken while the object is alive, because the same reference is tested again after the burst,
    // where its conversion to bool tells whether the engine object still exists.
    OrvexEngine::GameObject* managed = ManagedObject(seekerObject);
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(managed)) << "a value of 1 keeps it";
    seeker->value = 0.0f;
    seeker->CheckValue();
    // Destruction is deferred to the end of the frame, so the object is checked after a full frame
    // has passed.
    Frame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(managed));
    // Counts the copies by their clone names; two means that both prefabs were spawned, not one
    // picked from the pair.
    int bursts = 0;
    for (const char* name : {"BurstA(Clone)", "BurstB(Clone)"})
        bursts += OrvexEngine::Object::op_Implicit(OrvexEngine::GameObject::Find(System::String::FromUtf8(name))) ? 1 : 0;
    EXPECT_EQ(bursts, 2);
}

TEST_F(MoverTest, TheFollowerTheDrifterAndTheConstantPushMoveAsTheirSettingsSay)
{
    GameObject& target = MakeGameObject("Target");
    GameObject& followerObject = MakeGameObject("Follower");
    PlaceAt(followerObject, Vector3{10.0f, 0.0f, 0.0f});
    auto* follower = Add<Game::PositionFollower>(followerObject);
    follower->target = ManagedObject(target);
    // At 6, a frame closes about a tenth of the gap, so the step that crosses one unit ends near
    // 0.9. That is why the gap is expected between 0.8 and 1.
    follower->followRate = 6.0f;

    GameObject& drifterObject = MakeGameObject("Drifter");
    auto* drifter = Add<Game::ForwardDrifter>(drifterObject);
    drifter->speed = 1.0f;
    drifter->maxDistance = 3.0f;

    GameObject& pushed = MakeGameObject("Pushed");
    // Gravity would add to y alone and spoil the fixed ratio between the two velocity components.
    AddNative<Rigidbody2D>(pushed).SetGravityScale(0.0f);
    auto* push = Add<Game::ConstantPush2D>(pushed);
    push->strength = 10.0f;
    push->directionX = -1.0f;
    push->directionY = 0.5f;

    // Opened before the first frame, so that frame's message is counted among the 120.
    LogCapture log;
    Frames(120);
    const float gap = PositionOf(followerObject).x;
    EXPECT_LT(gap, 1.0f);
    EXPECT_GT(gap, 0.8f) << "it stops once within a unit";
    // A speed of 1 gives 120 units in 120 frames: it is a distance per frame, not per second.
    EXPECT_FLOAT_EQ(PositionOf(drifterObject).z, 120.0f);
    // Shrinking from the third frame, when it is three units out: 118 frames of 29/30 each.
    EXPECT_NEAR(ScaleOf(drifterObject).x, std::pow(29.0f / 30.0f, 118.0f), 1e-4f);
    EXPECT_EQ(log.CountOf(Game::ForwardDrifter::kDriftLog), 120u);
    const OrvexEngine::Vector2 velocity = ManagedObject(pushed)->GetComponent<OrvexEngine::Rigidbody2D>()->get_velocity();
    EXPECT_LT(velocity.x, 0.0f);
    // The direction (-1, 0.5) fixes the ratio and not the size: a velocity of -4 in x must come
    // with 2 in y.
    EXPECT_FLOAT_EQ(velocity.y, -0.5f * velocity.x);
}

// Adds an idle level controller, whose attackRunning flag the pickups write, and holds the ship at
// height 5 so that distances to it are predictable.
class FlyingPickupTest : public MoverTest
{
protected:
    void SetUp() override
    {
        MoverTest::SetUp();
        m_Level = MakeIdleLevelController(OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        PlaceAt(*m_Ship.object, Vector3{0.0f, 5.0f, 0.0f});
        m_Ship.mover->holdHeight = true;
    }

    // Returns an active pickup whose fields were all set while it was inactive. The delayed
    // behaviour sits on the same object and is expected to be switched off until half a second has
    // passed.
    Game::FlyingPickup* MakePickup(const char* name, Vector3 at)
    {
        GameObject& pickupObject = MakeGameObject(name);
        pickupObject.SetActive(false);
        PlaceAt(pickupObject, at);
        auto* pickup = Add<Game::FlyingPickup>(pickupObject);
        pickup->baseScale = Vector3{0.5f, 0.5f, 0.5f};
        pickup->enableDelay = 0.5f;
        pickup->flySpeed = 2.0f;
        pickup->delayedBehaviour = Add<Game::InertPowerUpA>(pickupObject);
        pickupObject.SetActive(true);
        return pickup;
    }

    Game::LevelController* m_Level = nullptr;
};

TEST_F(FlyingPickupTest, AnActivePickupHoldsTheLevelOpenEveryFrameAndTheLastOneDisabledReleasesIt)
{
    Game::FlyingPickup* first = MakePickup("First", Vector3{10.0f, 5.0f, 0.0f});
    Game::FlyingPickup* second = MakePickup("Second", Vector3{-10.0f, 5.0f, 0.0f});
    Frame();
    EXPECT_TRUE(m_Level->attackRunning);
    // Cleared by hand to tell a flag that is written again each frame from one that is set once at
    // the start.
    m_Level->attackRunning = false;
    Frame();
    EXPECT_TRUE(m_Level->attackRunning) << "set again every frame";

    first->get_gameObject()->SetActive(false);
    // Disabling a pickup clears the flag at once without regard to others still flying. The gap
    // lasts until the next frame, when the second pickup sets it again.
    EXPECT_FALSE(m_Level->attackRunning);
    Frame();
    EXPECT_TRUE(m_Level->attackRunning) << "the second still flies";
    // Disabling also puts the pickup back to its base scale and stops its flight, so it is ready
    // to be enabled again.
    EXPECT_FLOAT_EQ(first->get_transform()->get_localScale().x, 0.5f);
    EXPECT_FALSE(first->moving);

    second->get_gameObject()->SetActive(false);
    // Several frames, to show that with no pickup active nothing sets the flag again.
    Frames(3);
    EXPECT_FALSE(m_Level->attackRunning);
}

TEST_F(FlyingPickupTest, APickupScattersNearItsSpawnSwitchesItsDelayedBehaviourOnAndHomesOnTheShip)
{
    // Wherever it scatters to, it stays within ten units of the ship.
    Game::FlyingPickup* pickup = MakePickup("Pickup", Vector3{3.0f, 5.0f, 0.0f});
    Frame();
    EXPECT_FALSE(pickup->delayedBehaviour->get_enabled());
    EXPECT_TRUE(pickup->moving);
    EXPECT_LE(std::abs(pickup->destination.x - 3.0f), 5.0f);
    EXPECT_LE(std::abs(pickup->destination.y - 5.0f), 5.0f);
    EXPECT_EQ(pickup->destination.z, 0.0f);
    // 40 frames are about 0.67 s, past the enable delay of 0.5 s.
    Frames(40);
    EXPECT_TRUE(pickup->delayedBehaviour->get_enabled()) << "after half a second";

    pickup->StartHoming();
    const float before = Vector3::Distance(pickup->get_transform()->get_position(), PositionOf(*m_Ship.object));
    Frames(30);
    const float after = Vector3::Distance(pickup->get_transform()->get_position(), PositionOf(*m_Ship.object));
    // Measured against the starting distance, because the random scatter makes that distance
    // differ from run to run.
    EXPECT_LT(after, before * 0.5f);
    EXPECT_TRUE(pickup->homing);

    // Homing from more than ten units away gives up at once.
    pickup->get_transform()->set_position(Vector3{12.0f, 5.0f, 0.0f});
    pickup->StartHoming();
    Frame();
    EXPECT_FALSE(pickup->moving);
    EXPECT_FALSE(pickup->homing);
}
}
