// The patrol creatures: the ship's contact that engages them, their roam and volleys, the dodge
// that grows likelier with the difficulty, the turn sampling, the splitter's split and the
// random tint.

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/DriftChaserMotion.h"
#include "Game/Gameplay/Creatures/PatrolShooterMotion.h"
#include "Game/Gameplay/Creatures/RandomTint.h"
#include "Game/Gameplay/Creatures/ShipContactHit.h"
#include "Game/Gameplay/Creatures/SplitterMotion.h"
#include "Game/Gameplay/Creatures/TurningAnimation.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using GameTest::AddNative;
using OrvexEngine::Vector3;
using System::String;

// Fixture for creatures that react to the ship and to the player's shots. Tests build a prefab
// with MakePatrolPrefab, take an instance from the pool with Spawn, and deliver contacts through
// Enter and Leave instead of waiting for physics. FaceShip skips the approach and sets the state a
// contact would have led to.
class PatrolCreatureTest : public LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        // Dodges, volley sizes and roam heights are drawn at random. The seed keeps tests that
        // expect some of each outcome repeatable.
        GetGlobalRandom().SetSeed(103);
        m_Shots = MakePool(Game::Names::kShotPool);
        m_Projectile = &MakeGameObject("CreatureShot");
        m_Ship = &MakeGameObject("Ship");
        // The ship and the player's shot go through the same trigger handler, so each needs its
        // own layer as well as a collider.
        m_Ship->SetLayer(Game::Names::kShipLayer);
        AddNative<BoxCollider2D>(*m_Ship);
        m_PlayerShot = &MakeGameObject("PlayerShot");
        m_PlayerShot->SetLayer(Game::Names::kPlayerShotLayer);
        AddNative<BoxCollider2D>(*m_PlayerShot);
        m_TablePrefab = &MakeCreaturePrefab("Drifter");
        // Active, as a prefab asset is: the pool's later instances are made as their prefab is.
        m_Piece = &MakeGameObject("Piece");
        // Without gravity, a velocity seen on a piece comes from the push it was given. The
        // creature prefabs are set up the same way.
        AddNative<Rigidbody2D>(*m_Piece).SetGravityScale(0.0f);
        m_Data->difficultyFlag = false;
    }

    // A patrol kind's prefab with its parts wired as the content wires them.
    GameObject& MakePatrolPrefab(const char* name, XelcorClass* motionClass)
    {
        // Builds the root with its motion, animation and contact scripts and links them to each
        // other. The links are made on the prefab, so an instance gets them pointing at its own
        // parts. The motion class passed in must derive from PatrolShooterMotion, because the cast
        // below does not check it.
        GameObject& root = MakeCreaturePrefab(name, motionClass, Game::TurningAnimation::Class(), Game::ShipContactHit::Class());
        AddNative<Rigidbody2D>(root).SetGravityScale(0.0f);
        Creature parts = ScriptsOf(GameTest::Managed<Transform>(root.GetTransform()));
        auto* motion = static_cast<Game::PatrolShooterMotion*>(parts.motion);
        auto* animation = static_cast<Game::TurningAnimation*>(parts.animation);
        auto* mover = parts.root->GetComponent<Game::DirectionalMover>();
        Transform* body = parts.root->GetChild(0);
        motion->projectilePrefab = GameTest::Managed<OrvexEngine::GameObject>(m_Projectile);
        motion->animationLink = animation;
        motion->mover = mover;
        motion->body = parts.root->GetComponent<OrvexEngine::Rigidbody2D>();
        motion->muzzle = body;
        animation->motionLink = motion;
        animation->bodyTransform = body;
        animation->mover = mover;
        // The animation waits this long before its first turn. At 100 it stays out of the way of
        // tests about the motion; the turning test lowers it to 1.
        animation->turnPause = 100;
        return root;
    }
    // Takes an instance from the pool and enters it on the live list, since the spawner is not the
    // one creating it. The frame lets the scripts start, so a value they read at their start has
    // to be set before this call.
    Creature Spawn(GameObject& prefab, Vector3 at = Vector3{0.0f, 10.0f, 0.0f})
    {
        Transform* root = m_Creatures->Spawn(GameTest::Managed<Transform>(prefab.GetTransform()), at, OrvexEngine::Quaternion::get_identity());
        m_Spawner->liveCreatures->Add(root);
        RunFrame();
        return ScriptsOf(root);
    }
    static void Enter(const Creature& creature, OrvexEngine::Collider2D* other)
    {
        // Calls the trigger handler directly, so the contact happens at once and at a position the
        // test chooses, without a physics step.
        static_cast<Game::ShipContactHit*>(creature.hit)->OnTriggerEnter2D(other);
    }
    static void Leave(const Creature& creature, OrvexEngine::Collider2D* other)
    {
        static_cast<Game::ShipContactHit*>(creature.hit)->OnTriggerExit2D(other);
    }
    static Game::PatrolShooterMotion* Motion(const Creature& creature) { return static_cast<Game::PatrolShooterMotion*>(creature.motion); }
    // Moves the object as well as returning its collider, so the position is in place by the time
    // the handler receives the collider. A ship or shot passed here stays where it was put.
    OrvexEngine::Collider2D* Collider(GameObject& object, Vector3 at)
    {
        auto* transform = GameTest::Managed<Transform>(object.GetTransform());
        transform->set_position(at);
        return transform->GetComponent<OrvexEngine::Collider2D>();
    }
    // The ship placed in front of a creature that has turned to it, as a finished contact leaves it.
    void FaceShip(const Creature& creature, Vector3 shipAt)
    {
        // Only the aiming state is written: the creature is not marked as engaged and no routine
        // starts. Whatever fires or moves afterwards was started by the test itself.
        Game::PatrolShooterMotion* motion = Motion(creature);
        motion->target = GameTest::Managed<OrvexEngine::GameObject>(m_Ship);
        Collider(*m_Ship, shipAt);
        motion->targetInRange = true;
        motion->turnedRight = true;
        motion->turnedLeft = false;
        motion->targetInFront = true;
    }

    SpawnPool* m_Shots = nullptr;
    GameObject* m_Projectile = nullptr;
    GameObject* m_Ship = nullptr;
    GameObject* m_PlayerShot = nullptr;
    GameObject* m_Piece = nullptr;
    GameObject* m_TablePrefab = nullptr;
};

TEST_F(PatrolCreatureTest, TheShipsContactEngagesTurnsPausesThenRoamsAndFiresWhileTheShipIsInFront)
{
    MakeController(*m_TablePrefab);
    WakeController();
    GameObject& prefab = MakePatrolPrefab("Patrol", Game::PatrolShooterMotion::Class());
    LogCapture log;
    Creature creature = Spawn(prefab);
    Game::PatrolShooterMotion* motion = Motion(creature);
    EXPECT_EQ(motion->currentSpeed, motion->nearSpeed);
    EXPECT_EQ(motion->currentRoamHeight, motion->roamRange);
    EXPECT_TRUE(motion->facingFromAnimation);

    // The ship enters at x = 30 with the creature near x = 0, so it is on the right. The contact
    // stops the animation's routines, and from then on the motion decides the facing.
    Enter(creature, Collider(*m_Ship, Vector3{30.0f, 10.0f, 0.0f}));
    EXPECT_TRUE(creature.hit->contact);
    EXPECT_FALSE(creature.animation->animating);
    EXPECT_EQ(CoroutinesOf(creature.animation), 0);
    EXPECT_TRUE(motion->engaged);
    EXPECT_TRUE(motion->aiming);
    EXPECT_FALSE(motion->facingLeft) << "the ship is on the right";
    EXPECT_EQ(motion->currentRoamHeight, motion->roamHeightMax);
    EXPECT_EQ(motion->mover->speed, motion->cruiseSpeed);
    EXPECT_FALSE(motion->facingFromAnimation) << "taken over once";

    ASSERT_TRUE(RunUntil([&] { return motion->roaming; }, 4.5)) << "the pause ends in a roam leg";
    EXPECT_FALSE(motion->aiming);
    // The number of roam legs and the height of the way point are random, so they are checked as
    // ranges: 0 to 3 legs, and whole heights from 5 to 29.
    EXPECT_GE(motion->legsLeft, 0);
    EXPECT_LE(motion->legsLeft, 3);
    EXPECT_GE(motion->wayPoint.y, 5.0f);
    EXPECT_LE(motion->wayPoint.y, 29.0f);
    EXPECT_EQ(motion->wayPoint.y, float(int(motion->wayPoint.y))) << "a whole height";

    // The ship keeps to the side the creature last counted as turned to.
    auto keepInFront = [&] {
        // The creature turns as it roams. Placing the ship 20 to the side it last turned to keeps
        // the in-front condition true, so the wait depends on the volleys and not on where the
        // roam leads.
        const float x = creature.root->get_position().x;
        Collider(*m_Ship, Vector3{motion->turnedLeft ? x - 20.0f : x + 20.0f, 10.0f, 0.0f});
    };
    ASSERT_TRUE(RunUntil([&] { keepInFront(); return m_Shots->get_Count() >= 2; }, 12.0)) << "volleys fire at the ship";
    EXPECT_EQ(log.Count(), 0u) << (log.Count() > 0 ? log.Entries()[0].message : "");

    Leave(creature, Collider(*m_Ship, Vector3{90.0f, 10.0f, 0.0f}));
    EXPECT_FALSE(creature.hit->contact);
    EXPECT_FALSE(motion->engaged);
    EXPECT_FALSE(motion->targetInRange);
    // Half a second lets a volley begun before the ship left run out, so that its shot is not
    // counted as a new one.
    RunUntil([] { return false; }, 0.5);
    const int32_t shots = m_Shots->get_Count();
    // The ship is held in front again, but no new contact is delivered. Being out of range must be
    // enough to keep the creature from firing.
    RunUntil([&] { keepInFront(); return false; }, 3.0);
    EXPECT_EQ(m_Shots->get_Count(), shots) << "no shot at a ship out of range";
}

TEST_F(PatrolCreatureTest, AtDifficultyTenAndAHalfEveryShotInFrontDodgesAndLowerDifficultiesSometimesDoNot)
{
    MakeController(*m_TablePrefab);
    WakeController();
    GameObject& prefab = MakePatrolPrefab("Patrol", Game::PatrolShooterMotion::Class());
    struct Case
    {
        float difficulty;
        bool inFront;
        float shotBelow;
        int expectedDodges;  // of 20; -1: some but not all
    };
    // A negative shotBelow puts the shot above the creature, so the dodge must go down. At 10.5
    // and over each of the 20 shots is dodged; at 0 it is left to chance; with the ship not in
    // front none is, whatever the difficulty.
    const Case cases[] = {
        {10.5f, true, 3.0f, 20}, {30.0f, true, -3.0f, 20}, {0.0f, true, 3.0f, -1}, {10.5f, false, 3.0f, 0},
    };
    for (const Case& c : cases)
    {
        m_Data->difficultyValue = c.difficulty;
        Creature creature = Spawn(prefab);
        Game::PatrolShooterMotion* motion = Motion(creature);
        // Only the first spawn starts the script. Later cases get the same instance back from the
        // pool, which does not start again, so the value from the game data is checked just once.
        if (&c == &cases[0])
            EXPECT_EQ(motion->difficulty, c.difficulty) << "read at the start from the game data";
        motion->difficulty = c.difficulty;  // the pool's instance started once
        auto* body = motion->body;
        int dodges = 0;
        for (int shot = 0; shot < 20; ++shot)
        {
            FaceShip(creature, Vector3{40.0f, 10.0f, 0.0f});
            motion->targetInFront = c.inFront;
            // Routines, velocity and impulse are cleared before each shot. A dodge is recognised
            // by the impulse leaving zero and by exactly one running routine, so remains of an
            // earlier dodge would be counted again.
            motion->StopAllCoroutines();
            body->set_velocity(OrvexEngine::Vector2{});
            motion->dodgeImpulse = 0.0f;
            Enter(creature, Collider(*m_PlayerShot, Vector3::op_Subtraction(creature.root->get_position(), Vector3{0.0f, c.shotBelow, 0.0f})));
            if (motion->dodgeImpulse == 0.0f)
            {
                EXPECT_EQ(CoroutinesOf(motion), 0);
                continue;
            }
            ++dodges;
            // The push goes away from the shot: one from below gives +1000 and an upward velocity,
            // one from above -1000 and a downward one.
            EXPECT_EQ(motion->dodgeImpulse, c.shotBelow > 0.0f ? 1000.0f : -1000.0f);
            EXPECT_EQ(body->get_velocity().y > 0.0f, c.shotBelow > 0.0f) << "pushed away from the shot";
            EXPECT_EQ(CoroutinesOf(motion), 1) << "a roam leg starts";
        }
        if (c.expectedDodges >= 0)
            EXPECT_EQ(dodges, c.expectedDodges) << "difficulty " << c.difficulty << ", in front " << c.inFront;
        else
            EXPECT_TRUE(dodges > 0 && dodges < 20) << dodges << " dodges at difficulty " << c.difficulty;
        // Returning the creature here lets the next case reuse it and keeps a single patrol in the
        // scene.
        m_Creatures->Despawn(creature.root);
    }
}

TEST_F(PatrolCreatureTest, AShotTenOrMoreAwayStillRestartsTheRoamButPushesNothing)
{
    MakeController(*m_TablePrefab);
    WakeController();
    // Set before Spawn because the creature reads it when it starts. At 12 a dodge is certain, so
    // the result does not depend on the draw.
    m_Data->difficultyValue = 12.0f;
    Creature creature = Spawn(MakePatrolPrefab("Patrol", Game::PatrolShooterMotion::Class()));
    Game::PatrolShooterMotion* motion = Motion(creature);
    FaceShip(creature, Vector3{40.0f, 10.0f, 0.0f});
    // The shot is exactly 10 below, which already counts as too far. The impulse is still chosen
    // and the roam still restarts; only the push on the body is withheld, so the impulse alone
    // does not prove that the creature moved.
    Enter(creature, Collider(*m_PlayerShot, Vector3::op_Subtraction(creature.root->get_position(), Vector3{0.0f, 10.0f, 0.0f})));
    EXPECT_EQ(motion->dodgeImpulse, 1000.0f);
    EXPECT_EQ(motion->body->get_velocity().y, 0.0f);
    EXPECT_EQ(CoroutinesOf(motion), 1);
}

TEST_F(PatrolCreatureTest, AVolleyOfOneShotTakesTheLongPauseAndOfTwoTheShortOne)
{
    MakeController(*m_TablePrefab);
    WakeController();
    Creature creature = Spawn(MakePatrolPrefab("Patrol", Game::PatrolShooterMotion::Class()));
    Game::PatrolShooterMotion* motion = Motion(creature);
    motion->shotInterval = 0.25f;
    int longPauses = 0;
    int shortPauses = 0;
    for (int volley = 0; volley < 16; ++volley)
    {
        FaceShip(creature, Vector3{40.0f, 10.0f, 0.0f});
        const int32_t shotsBefore = m_Shots->get_Count();
        motion->StartCoroutine(String::FromUtf8(Game::Names::kVolleyRoutine));
        // StartCoroutine has already run the routine up to its first wait, so canShoot is false
        // before a frame has passed. It turns true again when the pause is over, and the loop
        // below measures that time.
        EXPECT_FALSE(motion->canShoot);
        ASSERT_TRUE(RunUntil([&] { return m_Shots->get_Count() > shotsBefore; }, 0.2)) << "one shot after the aim";
        // The volley size is read from shotCount once the shot is out: 0 stands for a volley of
        // one, 1 for a volley of two. Both fire a single shot and differ only in the pause that
        // follows.
        const bool ofOne = motion->shotCount == 0;
        double seconds = 0.0;
        while (!motion->canShoot && seconds < 1.5)
        {
            RunFrame();
            seconds += kFrameSeconds;
        }
        ASSERT_TRUE(motion->canShoot);
        EXPECT_EQ(m_Shots->get_Count(), shotsBefore + 1) << "a volley fires once";
        if (ofOne)
        {
            ++longPauses;
            // The long pause is 1.5 to 3 times the interval, so 0.375 to 0.75 seconds here,
            // against 0.25 for the short one. Two frames of slack allow for the pause starting and
            // ending between frames.
            EXPECT_GE(seconds, 0.25 * 1.5 - 2 * kFrameSeconds) << "the long pause";
            EXPECT_LE(seconds, 0.25 * 3.0 + 2 * kFrameSeconds);
        }
        else
        {
            ++shortPauses;
            EXPECT_EQ(motion->shotCount, 1);
            EXPECT_NEAR(seconds, 0.25, 2 * kFrameSeconds) << "the short pause";
        }
    }
    // Sixteen volleys must produce both sizes, otherwise one of the two branches above would go
    // unchecked.
    EXPECT_GT(longPauses, 0);
    EXPECT_GT(shortPauses, 0);
}

TEST_F(PatrolCreatureTest, AVolleyWithoutTheShipInFrontFiresNothingAndTakesTheShortPause)
{
    MakeController(*m_TablePrefab);
    WakeController();
    Creature creature = Spawn(MakePatrolPrefab("Patrol", Game::PatrolShooterMotion::Class()));
    Game::PatrolShooterMotion* motion = Motion(creature);
    motion->shotInterval = 0.5f;
    FaceShip(creature, Vector3{40.0f, 10.0f, 0.0f});
    // The ship is still marked as in front, so the range flag alone has to hold back the shot.
    motion->targetInRange = false;
    motion->StartCoroutine(String::FromUtf8(Game::Names::kVolleyRoutine));
    // With an interval of 0.5 the short pause fits into 0.7 seconds, while the shortest long pause
    // would take 0.5 x 1.5 = 0.75. Finishing in time therefore tells which one was taken.
    EXPECT_TRUE(RunUntil([&] { return motion->canShoot; }, 0.7));
    EXPECT_EQ(m_Shots->get_Count(), 0);
}

TEST_F(PatrolCreatureTest, SampleTurnWithinFiveDegreesOfTheFacingSetsTurnedRight)
{
    MakeController(*m_TablePrefab);
    WakeController();
    Creature creature = Spawn(MakePatrolPrefab("Patrol", Game::PatrolShooterMotion::Class()));
    Game::PatrolShooterMotion* motion = Motion(creature);
    struct Case
    {
        float bodyYaw;
        bool turnedLeft;
        bool turnedRight;
    };
    // Facing at 40 degrees: within 5 both tests hold and the second wins; above, only the first.
    const Case cases[] = {{35.5f, false, true}, {40.0f, false, true}, {44.5f, false, true}, {46.0f, true, false}, {20.0f, false, true}};
    Transform* body = creature.root->GetChild(0);
    for (const Case& c : cases)
    {
        motion->facingEuler = Vector3{0.0f, 40.0f, 0.0f};
        // Both flags begin as the opposite of what is expected, so SampleTurn has to write each of
        // them; a flag it left alone would fail.
        motion->turnedLeft = !c.turnedLeft;
        motion->turnedRight = !c.turnedRight;
        body->set_eulerAngles(Vector3{0.0f, c.bodyYaw, 0.0f});
        motion->SampleTurn();
        // The angle is set and read back through the transform's rotation, so it is compared with
        // a small tolerance.
        EXPECT_NEAR(motion->currentEuler.y, c.bodyYaw, 1e-3f);
        EXPECT_EQ(motion->turnedLeft, c.turnedLeft) << c.bodyYaw;
        EXPECT_EQ(motion->turnedRight, c.turnedRight) << c.bodyYaw;
    }
}

TEST_F(PatrolCreatureTest, AClosePlayerShotSplitsTheSplitterIntoFourPiecesAndItDies)
{
    MakeController(*m_TablePrefab);
    WakeController();
    GameObject& smoke = MakeGameObject("SplitSmoke");
    smoke.SetActive(false);
    GameObject& prefab = MakePatrolPrefab("Splitter", Game::SplitterMotion::Class());
    auto* splitter = static_cast<Game::SplitterMotion*>(ScriptsOf(GameTest::Managed<Transform>(prefab.GetTransform())).motion);
    // The piece and smoke prefabs are set on the prefab's own script, so the instance spawned
    // below carries them too.
    splitter->childPrefab = GameTest::Managed<Transform>(m_Piece->GetTransform());
    splitter->smokePrefab = GameTest::Managed<OrvexEngine::GameObject>(&smoke);
    m_Data->difficultyValue = 45.0f;  // 30 - trunc(45 / 1.5) = 0: always

    Creature creature = Spawn(prefab);
    EXPECT_EQ(splitter->spawner, nullptr) << "the prefab's own is not started";
    auto* motion = static_cast<Game::SplitterMotion*>(Motion(creature));
    EXPECT_EQ(motion->spawner, m_Spawner);
    EXPECT_EQ(motion->deathRelay, creature.relay);
    FaceShip(creature, Vector3{40.0f, 10.0f, 0.0f});

    const int32_t smokeBefore = m_Smoke->get_Count();
    // Exactly 5 below is already outside the range that triggers a split. The draw is certain at
    // this difficulty, so distance alone explains why the creature survives.
    Enter(creature, Collider(*m_PlayerShot, Vector3::op_Subtraction(creature.root->get_position(), Vector3{0.0f, 5.0f, 0.0f})));
    EXPECT_TRUE(m_Creatures->IsSpawned(creature.root)) << "a shot 5 or more below the splitter is no threat";

    Enter(creature, Collider(*m_PlayerShot, Vector3::op_Addition(creature.root->get_position(), Vector3{0.0f, 1.0f, 0.0f})));
    EXPECT_FALSE(m_Creatures->IsSpawned(creature.root)) << "the splitter died";
    // One puff of smoke is taken from the pool for each piece, not one for the whole split.
    EXPECT_EQ(m_Smoke->get_Count() - smokeBefore, 4);
    // Spawn put the splitter on the live list, so a count of 4 means that it was removed and four
    // pieces were added. If it had stayed, the count would be 5.
    ASSERT_EQ(m_Spawner->liveCreatures->get_Count(), 4) << "the pieces replace it on the live list";
    for (int32_t i = 0; i < 4; ++i)
    {
        Transform* piece = m_Spawner->liveCreatures->get_Item(i);
        EXPECT_TRUE(m_Creatures->IsSpawned(piece));
        EXPECT_GT(piece->GetComponent<OrvexEngine::Rigidbody2D>()->get_velocity().y, 0.0f) << "pushed up";
    }
}

TEST_F(PatrolCreatureTest, TheSplittersContactStandsAndFiresBurstsOfFourAtTheShipInFront)
{
    MakeController(*m_TablePrefab);
    WakeController();
    Creature creature = Spawn(MakePatrolPrefab("Splitter", Game::SplitterMotion::Class()));
    auto* motion = Motion(creature);
    Enter(creature, Collider(*m_Ship, Vector3::op_Addition(creature.root->get_position(), Vector3{30.0f, 0.0f, 0.0f})));
    EXPECT_TRUE(motion->engaged);
    RunFrame();
    EXPECT_EQ(motion->mover->speed, 0.0f) << "it stands";
    EXPECT_FALSE(motion->canShoot) << "no patrol volleys";
    ASSERT_TRUE(RunUntil([&] { return m_Shots->get_Count() >= 4; }, 1.5)) << "the first burst of four";
    // A short further wait shows that the burst stops at four and that a fifth shot does not
    // follow straight away.
    RunUntil([] { return false; }, 0.1);
    EXPECT_EQ(m_Shots->get_Count(), 4);

    // The ship leaves and returns at once, without a frame in between. The limit then allows three
    // more bursts of four in the next 3 seconds, 16 shots in all, where a second barrage alongside
    // the first would add its own.
    Leave(creature, Collider(*m_Ship, Vector3::op_Addition(creature.root->get_position(), Vector3{30.0f, 0.0f, 0.0f})));
    Enter(creature, Collider(*m_Ship, Vector3::op_Addition(creature.root->get_position(), Vector3{30.0f, 0.0f, 0.0f})));
    RunUntil([] { return false; }, 3.0);
    EXPECT_LE(m_Shots->get_Count(), 4 + 4 * 3) << "a returning contact restarts the one barrage, never doubles it";
}

TEST_F(PatrolCreatureTest, TheRandomTintsFlagsChooseTheTintTheRateAndTheBounds)
{
    struct Case
    {
        bool customInterval;
        bool perChannel;
        float interval;
        int expectedTints;  // over 0.5 s
        float lowest;
    };
    // The first two cases tint the channels together, at the built-in rate and then every 0.25
    // seconds, which gives about 2 tints in half a second. The third uses the per-channel minimum
    // of 0.7. With both flags set no regular tinting is expected.
    const Case cases[] = {{false, false, 0.0f, 4, 0.5f}, {true, false, 0.25f, 2, 0.2f}, {false, true, 0.0f, 4, 0.7f}, {true, true, 0.1f, 0, 1.0f}};
    for (const Case& c : cases)
    {
        GameObject& object = MakeGameObject("Tinted");
        // The object is inactive while its flags are set, so the script wakes with the case's
        // values and not with the defaults.
        object.SetActive(false);
        AddNative<SpriteRenderer>(object);
        auto* tint = Add<Game::RandomTint>(object);
        tint->customInterval = c.customInterval;
        tint->perChannel = c.perChannel;
        tint->interval = c.interval;
        tint->minValue = 0.2f;
        tint->maxValue = 0.3f;
        tint->minRed = tint->minGreen = tint->minBlue = 0.7f;
        object.SetActive(true);
        RunFrame();
        auto* sprite = tint->GetComponent<OrvexEngine::SpriteRenderer>();
        EXPECT_EQ(tint->spriteRenderer, sprite);
        int tints = 0;
        OrvexEngine::Color last = sprite->get_color();
        // Frame times are added up in floating point. The small margin keeps a rounding error just
        // under 0.5 from adding one more frame.
        for (double t = 0.0; t < 0.5 - 1e-9; t += kFrameSeconds)
        {
            RunFrame();
            const OrvexEngine::Color now = sprite->get_color();
            // A tint is counted when the colour differs from that of the frame before. The bounds
            // are checked only then, so the sprite's untouched starting colour is not held to
            // them.
            if (now.r != last.r || now.g != last.g || now.b != last.b)
            {
                ++tints;
                EXPECT_GE(std::min({now.r, now.g, now.b}), c.lowest);
                EXPECT_EQ(now.a, 1.0f);
                if (!c.perChannel && c.customInterval)
                    EXPECT_LE(now.b, 0.3f) << "blue capped by maxValue";
            }
            last = now;
        }
        // The count may be off by one, because the first tint can fall on either side of where
        // counting begins.
        EXPECT_NEAR(tints, c.expectedTints, 1) << c.customInterval << c.perChannel;
    }
}

TEST_F(PatrolCreatureTest, TheTurningAnimationHandsOverTheFacingThenTurnsTheBodyAndSteersTheWalker)
{
    MakeController(*m_TablePrefab);
    WakeController();
    GameObject& prefab = MakePatrolPrefab("Patrol", Game::PatrolShooterMotion::Class());
    auto* prefabAnimation = static_cast<Game::TurningAnimation*>(ScriptsOf(GameTest::Managed<Transform>(prefab.GetTransform())).animation);
    // Shortened on the prefab before spawning, so that the instance waits about a second before
    // its first turn. The facing flag is checked before that wait ends, which shows that the
    // hand-over does not depend on a turn.
    prefabAnimation->turnPause = 1;
    Creature creature = Spawn(prefab);
    auto* animation = static_cast<Game::TurningAnimation*>(creature.animation);
    EXPECT_GE(animation->idleTurnPause, 0.0f);
    EXPECT_LE(animation->idleTurnPause, 20.0f);
    EXPECT_FALSE(animation->animating) << "Animate waits its pause first";
    EXPECT_TRUE(Motion(creature)->facingFromAnimation);
    ASSERT_TRUE(RunUntil([&] { return animation->animating; }, 1.1));
    auto* mover = creature.root->GetComponent<Game::DirectionalMover>();
    RunFrame();
    EXPECT_EQ(mover->direction.x, animation->facingLeft ? -1.0f : 1.0f) << "the turn steers the walker";
    // The animation's own routines are stopped so that the cases below start each turn themselves.
    // The loop waits for the routine count to reach zero, which a routine still running would
    // prevent.
    animation->StopAllCoroutines();

    struct Case
    {
        float startYaw;
        bool facingLeft;
        float endYaw;
        int maxFrames;
    };
    // The turn ends once the yaw has passed within a degree of the preset on its own side; a
    // right turn from below the right preset is there at once.
    const Case cases[] = {{90.0f, true, 270.0f, 300}, {270.0f, false, 90.0f, 300}, {0.0f, false, 3.0f, 2}};
    Transform* body = creature.root->GetChild(0);
    for (const Case& c : cases)
    {
        // Sets the yaw, the wanted side and the animating flag by hand and then starts the turn
        // routine alone. Facing left means turning to 270 and steering to -1, facing right means
        // 90 and +1.
        body->set_eulerAngles(Vector3{0.0f, c.startYaw, 0.0f});
        animation->facingLeft = c.facingLeft;
        animation->animating = true;
        animation->StartCoroutine(String::FromUtf8(Game::Names::kTurnRoutine));
        int frames = 0;
        while (CoroutinesOf(animation) > 0 && frames < 400)
        {
            RunFrame();
            ++frames;
        }
        EXPECT_LE(frames, c.maxFrames) << c.startYaw;
        // The last case ends at about 3 degrees, not 90: the routine takes one small step and
        // finishes, and the walker is steered to the right all the same.
        EXPECT_NEAR(body->get_eulerAngles().y, c.endYaw, 1.5f) << c.startYaw;
        EXPECT_EQ(mover->direction.x, c.facingLeft ? -1.0f : 1.0f);
    }
}
TEST_F(PatrolCreatureTest, TheDriftChaserTakesItsCadenceFromItsLauncherChasesTheShipAndFiresShotsItMakes)
{
    MakeController(*m_TablePrefab);
    WakeController();
    GameObject& prefab = MakePatrolPrefab("Chaser", Game::DriftChaserMotion::Class());
    GameObject& body = *static_cast<::Transform*>(prefab.GetTransform())->GetChild(0).GetGameObject();
    // The launcher goes on the body, the object on which the test later finds the motion, because
    // the motion looks there for its cadence and muzzle. It is added before spawning so that the
    // instance has one of its own.
    auto* prefabLauncher = Add<Game::ShotLauncher>(body);
    prefabLauncher->muzzle = GameTest::Managed<OrvexEngine::GameObject>(&MakeGameObject("ChaserMuzzle", &body));
    LogCapture log;
    Creature creature = Spawn(prefab, Vector3{0.0f, 10.0f, 0.0f});
    auto* motion = static_cast<Game::DriftChaserMotion*>(Motion(creature));
    EXPECT_EQ(motion->shotInterval, 1.0f) << "the launcher's count is 0 until a shot sets it";
    EXPECT_TRUE(motion->muzzle->get_gameObject()->get_name()->Equals(String::FromUtf8("ChaserMuzzle")));
    EXPECT_EQ(motion->leftFacingEuler.y, 270.0f);
    EXPECT_EQ(motion->rightFacingEuler.y, 90.0f);

    struct Case
    {
        int32_t launcherShots;
        float shotInterval;
    };
    // More shots in the launcher shorten the interval: 1 gives 1.0 and 2 gives 0.5. Eight gives
    // 0.25 and not 1/8 = 0.125, so the interval is not simply one divided by the count.
    const Case cases[] = {{2, 0.5f}, {8, 0.25f}, {1, 1.0f}};
    auto* launcher = motion->GetComponent<Game::ShotLauncher>();
    for (const Case& c : cases)
    {
        launcher->shotCount = c.launcherShots;
        // A changed count takes effect through Configure, so it is called again after each change.
        motion->Configure();
        EXPECT_EQ(motion->shotInterval, c.shotInterval) << c.launcherShots;
    }

    Enter(creature, Collider(*m_Ship, Vector3{300.0f, 10.0f, 0.0f}));
    EXPECT_EQ(log.CountOf("Chaser(Clone)001: contact"), 1u);
    EXPECT_TRUE(motion->engaged);
    RunFrame();
    // One frame after the contact the yaw must lie strictly between 0 and 90. A jump straight to
    // the right preset would fail, and so would a creature that had not begun to turn.
    EXPECT_FALSE(motion->facingLeft) << "the ship is on the right";
    EXPECT_GT(motion->currentEuler.y, 0.0f) << "turning smoothly towards 90";
    EXPECT_LT(motion->currentEuler.y, 90.0f);
    ASSERT_TRUE(RunUntil([&] { return log.CountOf("Chaser(Clone)001: shot") > 0; }, 2.0)) << "a volley once turned to the ship " << log.Entries().back().message;
    EXPECT_EQ(m_Shots->get_Count(), 0) << "its projectiles are made, not pooled";
    // Despawning returns the chaser to its pool but leaves its projectiles in the scene. The loop
    // below ends only because DestroyImmediate removes each one at once; with a delayed destroy,
    // Find would keep returning the same object.
    m_Creatures->Despawn(creature.root);
    // The made projectiles are the test's to destroy.
    while (auto* made = OrvexEngine::GameObject::Find(String::FromUtf8("CreatureShot(Clone)")))
        OrvexEngine::Object::DestroyImmediate(made);
}
}  // namespace
