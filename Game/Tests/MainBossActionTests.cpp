// The main boss's actions on a boss with its brain: the beam, the bursts (their finish after the
// timeout, the ship out of line, the restart a charging player causes), the timed chase, the
// summon's count, the teleport's waits and landing, and the dodge sensor's dodges.

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Bosses/MainBossBeamAction.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Bosses/MainBossBurstAction.h"
#include "Game/Gameplay/Bosses/MainBossChaseAction.h"
#include "Game/Gameplay/Bosses/MainBossDodgeSensor.h"
#include "Game/Gameplay/Bosses/MainBossSummonAction.h"
#include "Game/Gameplay/Bosses/MainBossTeleportAction.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/MainBossTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"

namespace
{
using Game::MainBossAction;
using OrvexEngine::Vector3;

// Shared scene for the action tests: a sleeping boss at the origin and a ship that stays put. A
// test adds its actions, wakes the boss, calls Execute itself and then steps frames until the
// plain action m_Next is running, which shows that the tested action has handed over.
class MainBossActionTest : public MainBossWorldTest
{
protected:
    void SetUp() override
    {
        MainBossWorldTest::SetUp();
        m_Boss = MakeBoss(Vector3{0.0f, 0.0f, 0.0f});
        // With its mover off, the ship stays where PlaceAt puts it, so distances to it are the
        // test's own numbers.
        m_Ship.mover->set_enabled(false);
    }

    // The tested action at index 0 and a plain action at index 1, which the weights always
    // choose next; added while the boss sleeps, woken with it.
    template <typename Action>
    Action* AddTested()
    {
        // The order of the two calls fixes the indices. Weight 0 against 100 keeps the tested
        // action from being drawn again, so m_Next is the one that starts.
        auto* action = AddBossAction<Action>(m_Boss, 0);
        m_Next = AddBossAction<MainBossAction>(m_Boss, 100);
        return action;
    }
    void WakeBoss() { Wake(m_Boss.actor); }
    // Nothing in the fixture clears this flag again. A test that runs several rounds must stop
    // m_Next and reset running before each one, or the next wait returns 0 at once.
    bool NextRequested() { return m_Next->running; }
    // Frames until the next action is asked for; -1 when it is not within the limit.
    int FramesUntilNext(int limit = 1200)
    {
        // The flag is read before each step, so 0 means that the request came before any frame
        // ran. At 60 frames a second the default limit is 20 seconds.
        for (int frames = 0; frames <= limit; ++frames)
        {
            if (NextRequested())
                return frames;
            Frame();
        }
        return -1;
    }
    int Shots() { return Count(Game::Names::kShotPool); }

    // Appends the teleport with weight 0 at the next free index, so a test that wants another
    // action at index 0 calls AddTested first. The body visual is a separate child, and whether it
    // is active tells the tests if the boss is away or back. Call it before WakeBoss.
    Game::MainBossTeleportAction* AddTeleport()
    {
        auto* teleport = AddBossAction<Game::MainBossTeleportAction>(m_Boss, 0);
        GameObject& visual = MakeGameObject("BodyVisual", m_Boss.actor.object);
        m_BodyVisual = &visual;
        teleport->bodyRenderer = GameTest::Managed<OrvexEngine::Renderer>(&AddNative<MeshRenderer>(visual));
        teleport->hitCollider = m_Boss.collider;
        teleport->body = TransformOf(*m_Boss.actor.object);
        teleport->effectPrefab = TransformOf(MakePrefab("Smoke"));
        return teleport;
    }

    Boss m_Boss;
    MainBossAction* m_Next = nullptr;
    GameObject* m_BodyVisual = nullptr;
};

TEST_F(MainBossActionTest, TheBeamCutShortFiresAtOnceSilencesTheHumAndAsksForTheNextAfterItsDelay)
{
    // The beam object starts inactive, and the camera shake is left unset on purpose: the
    // assertion after waking shows that the action has it by then.
    auto* beam = AddTested<Game::MainBossBeamAction>();
    GameObject& beamObject = MakeGameObject("Beam", m_Boss.actor.object);
    beamObject.SetActive(false);
    beam->beamObject = TransformOf(beamObject);
    beam->beamShotPrefab = TransformOf(MakePrefab("BeamShot"));
    beam->speed = 4.0f;
    WakeBoss();
    ASSERT_EQ(beam->cameraShake, m_Shake);
    beam->Execute();
    EXPECT_TRUE(m_Boss.brain->active);
    EXPECT_EQ(m_Boss.brain->chaseSpeed, 4.0f);
    Frames(10);
    ASSERT_TRUE(beam->running);
    // After ten frames the hum is audible but still below 0.9, so the cut comes while the volume
    // is rising.
    const float reached = m_Sounds->source15->get_volume();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.9f);
    // Clearing running from outside is what cuts the beam short. The action notices in the next
    // frame, fires its one shot and cleans up.
    beam->running = false;
    Frame();
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(m_Sounds->source15->get_isPlaying());
    EXPECT_FALSE(beamObject.IsActive());
    EXPECT_FALSE(m_Boss.brain->active);
    const int frames = FramesUntilNext();
    // The delay is about one second, or 60 frames, with a little room for the frame in which each
    // wait ends.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
}

class MainBossBurstTest : public MainBossActionTest
{
protected:
    // Equal minimum and maximum take the chance out of the duration. Everything is set before the
    // boss wakes, and the caller starts the burst itself.
    Game::MainBossBurstAction* WakeBurst(float duration)
    {
        auto* burst = AddTested<Game::MainBossBurstAction>();
        burst->muzzle = TransformOf(MakeGameObject("Muzzle", m_Boss.actor.object));
        burst->attackController = m_Ship.attack;
        burst->minDuration = burst->maxDuration = duration;
        burst->delay = 0.5f;
        WakeBoss();
        return burst;
    }
};

TEST_F(MainBossBurstTest, ABurstCutByItsTimeoutFinishesThatBurstAndItsPause)
{
    // A timeout of 0.01 s is shorter than one frame of 1/60 s, so it has passed after the first
    // Frame while the burst still has shots or its pause to go.
    Game::MainBossBurstAction* burst = WakeBurst(0.01f);
    burst->Execute();
    EXPECT_TRUE(m_Boss.brain->active);
    Frame();
    EXPECT_FALSE(burst->running) << "the timeout came during the first burst";
    const int frames = FramesUntilNext();
    ASSERT_GE(frames, 0);
    EXPECT_EQ(Shots(), burst->shotsPerBurst) << "the burst under way is finished, and no other begins";
    EXPECT_GE(burst->shotsPerBurst, 1);
    EXPECT_LE(burst->shotsPerBurst, 4);
    // The extra 1 is the frame stepped before the count began.
    const float waited = float(frames + 1) / 60.0f;
    // The pause may last from 0.125 to 0.5 s, which gives the two bounds. With 3 shots the wait
    // must lie between 0.75 + 0.125 + 0.5 - 0.05 = 1.325 s and 0.75 + 0.5 + 0.5 + 0.05 = 1.8 s.
    EXPECT_GE(waited, 0.25f * float(burst->shotsPerBurst) + 0.125f + 0.5f - 0.05f) << "shot gaps, the pause and the delay";
    EXPECT_LE(waited, 0.25f * float(burst->shotsPerBurst) + 0.5f + 0.5f + 0.05f);
    EXPECT_FALSE(m_Boss.brain->active);
}

TEST_F(MainBossBurstTest, TheBurstFiresOnlyWhileTheShipIsWithin5UnitsUpOrDown)
{
    struct Case
    {
        float shipHeight;
        bool fires;
    };
    Game::MainBossBurstAction* burst = WakeBurst(1.5f);
    // The limit itself is out of range: at exactly 5 units nothing is fired, while 4.5 above or
    // below fires.
    for (Case line : {Case{6.0f, false}, Case{-6.0f, false}, Case{5.0f, false}, Case{4.5f, true}, Case{-4.5f, true}})
    {
        SCOPED_TRACE(line.shipHeight);
        PlaceAt(*m_Ship.object, Vector3{8.0f, line.shipHeight, 0.0f});
        // The boss may have moved during the previous case, so it is put back and stopped before
        // its height is compared with the ship's.
        PlaceAt(*m_Boss.actor.object, Vector3{0.0f, 0.0f, 0.0f});
        m_Boss.brain->body->set_velocity(OrvexEngine::Vector2{0.0f, 0.0f});
        const int before = Shots();
        // The previous case ended with m_Next running. It has to be idle again before Execute, so
        // that FramesUntilNext waits for this case's request.
        m_Next->StopAllCoroutines();
        m_Next->running = false;
        burst->Execute();
        const int frames = FramesUntilNext();
        // The 1.5 s timeout and the 0.5 s delay make 120 frames. Two fewer are accepted, and up to
        // 45 more, as a cycle under way at the timeout runs on.
        EXPECT_GE(frames, 60 * 2 - 2) << "cycles until the 1.5 s timeout, then the delay";
        EXPECT_LE(frames, 60 * 2 + 45);
        EXPECT_EQ(Shots() > before, line.fires);
        // The offset is measured from the first action object, not from the boss's root.
        EXPECT_FLOAT_EQ(burst->verticalOffset, line.shipHeight - PositionOf(*m_Boss.actor.actionObjects[0]).y);
    }
}

TEST_F(MainBossActionTest, AChargingPlayerMakesOneBurstInFourStartTheActionsOver)
{
    // Three actions are needed here: a restart runs index 0, an ordinary choice falls on index 1
    // with its weight of 100, and the burst sits at index 2. So first->running can only come from
    // a restart.
    auto* first = AddBossAction<MainBossAction>(m_Boss, 0);
    m_Next = AddBossAction<MainBossAction>(m_Boss, 100);
    auto* burst = AddBossAction<Game::MainBossBurstAction>(m_Boss, 0);
    burst->muzzle = TransformOf(MakeGameObject("Muzzle", m_Boss.actor.object));
    burst->attackController = m_Ship.attack;
    burst->minDuration = burst->maxDuration = 5.0f;
    WakeBoss();
    m_Ship.attack->charging = true;
    int restarts = 0;
    for (int trial = 0; trial < 200; ++trial)
    {
        // Each trial begins with all three actions idle, since a restart leaves the first running
        // and a trial without one leaves the burst running.
        for (int32_t i = 0; i < 3; ++i)
        {
            m_Boss.brain->actions->get_Item(i)->StopAllCoroutines();
            m_Boss.brain->actions->get_Item(i)->running = false;
        }
        burst->Execute();
        // No frame is stepped between Execute and this check, so the restart has to be decided
        // inside Execute itself.
        if (first->running)
        {
            ++restarts;
            EXPECT_EQ(CoroutinesOf(burst), 0) << "the restart stops the burst itself";
        }
    }
    // One in four of 200 trials is 50 on average, with a spread of about 6, so the bounds of 30
    // and 75 are wide enough for chance but would catch a rate of one in two or one in ten.
    EXPECT_GT(restarts, 30);
    EXPECT_LT(restarts, 75);
    m_Ship.attack->charging = false;
    // If the chance still applied without a charge, twenty trials would all pass only about 0.3
    // percent of the time (0.75 to the power of 20).
    for (int trial = 0; trial < 20; ++trial)
    {
        first->running = false;
        burst->StopAllCoroutines();
        burst->Execute();
        EXPECT_FALSE(first->running) << "no restart without a charge";
    }
}

TEST_F(MainBossActionTest, TheChaseArmsTheDodgeSensorHaltsWithin15UnitsAndEndsWithinThreeToFiveSeconds)
{
    auto* chase = AddTested<Game::MainBossChaseAction>();
    chase->dodgeSensor = Add<Game::MainBossDodgeSensor>(MakeGameObject("DodgeSensor", m_Boss.actor.object));
    chase->speed = 7.0f;
    WakeBoss();
    // At 30 units the ship is well outside the halting distance, so the mover must take the
    // chase's speed.
    PlaceAt(*m_Ship.object, Vector3{30.0f, 0.0f, 0.0f});
    chase->Execute();
    EXPECT_TRUE(chase->dodgeSensor->armed);
    EXPECT_TRUE(m_Boss.brain->active);
    Frames(2);
    EXPECT_EQ(m_Boss.actor.mover->speed, 7.0f);
    // The boss has been moving, so the 12 units are counted from where it is now.
    PlaceAt(*m_Ship.object, Vector3{PositionOf(*m_Boss.actor.object).x + 12.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(m_Boss.actor.mover->speed, 0.0f) << "within 15 units";
    // The three to five seconds run from Execute, and four frames have already been stepped. The
    // shortest wait left is therefore about 176 frames, and the bound is 175.
    const int frames = FramesUntilNext();
    EXPECT_GE(frames, 3 * 60 - 5);
    EXPECT_LE(frames, 5 * 60 + 2);
    EXPECT_FALSE(m_Boss.brain->active);
    EXPECT_TRUE(chase->dodgeSensor->armed) << "never disarmed";
    // A second run is cancelled at once to show that Cancel leaves none of the chase's coroutines
    // behind.
    chase->Execute();
    chase->Cancel();
    EXPECT_EQ(CoroutinesOf(chase), 0);
}

TEST_F(MainBossActionTest, TheSummonCallsFiveOrSixCreaturesAroundTheShipWhileTheBossIsAway)
{
    auto* summon = AddTested<Game::MainBossSummonAction>();
    // Added after AddTested, so the summon keeps index 0 and the plain action index 1. The summon
    // uses this teleport to vanish and return.
    summon->teleport = AddTeleport();
    summon->hiddenObject = ManagedObject(*m_Boss.hidden);
    summon->creaturePrefabA = TransformOf(MakePrefab("CreatureA"));
    summon->creaturePrefabB = TransformOf(MakePrefab("CreatureB"));
    WakeBoss();
    PlaceAt(*m_Ship.object, Vector3{40.0f, 5.0f, 0.0f});
    bool sawFive = false;
    bool sawSix = false;
    // The number is drawn anew in each run, so the runs together must show both five and six.
    for (int run = 0; run < 12; ++run)
    {
        m_Next->StopAllCoroutines();
        m_Next->running = false;
        // Creatures from earlier runs stay in the pool, so each run is counted as a difference.
        const int before = Count(Game::Names::kCreaturePool);
        summon->Execute();
        // Checked before any frame: the boss has to be gone as soon as Execute returns.
        EXPECT_FALSE(m_Boss.hidden->IsActive());
        EXPECT_FALSE(m_BodyVisual->IsActive()) << "vanished";
        ASSERT_GE(FramesUntilNext(), 0);
        EXPECT_TRUE(m_Boss.hidden->IsActive());
        EXPECT_TRUE(m_BodyVisual->IsActive()) << "back";
        const int summoned = Count(Game::Names::kCreaturePool) - before;
        // The count field holds one less than the number called: 4 gives five creatures and 5
        // gives six.
        EXPECT_EQ(summoned, summon->count + 1);
        sawFive |= summoned == 5;
        sawSix |= summoned == 6;
    }
    EXPECT_TRUE(sawFive);
    EXPECT_TRUE(sawSix);
    EXPECT_FALSE(summon->running);
}

TEST_F(MainBossActionTest, TheTeleportLandsNearTheShipAndWaitsItsDelayOnceThenHalfASecond)
{
    auto* teleport = AddTeleport();
    m_Next = AddBossAction<MainBossAction>(m_Boss, 100);
    WakeBoss();
    // The same action runs three times. Only its first run waits the full second before the next
    // action; later runs wait half a second.
    for (float wanted : {1.0f, 0.5f, 0.5f})
    {
        PlaceAt(*m_Ship.object, Vector3{25.0f, 6.0f, 0.0f});
        m_Next->StopAllCoroutines();
        m_Next->running = false;
        // A speed other than zero, so that the check below shows the teleport stopping the mover.
        m_Boss.actor.mover->speed = 3.0f;
        teleport->Execute();
        EXPECT_FALSE(m_Boss.collider->get_enabled());
        EXPECT_FALSE(m_BodyVisual->IsActive());
        EXPECT_EQ(m_Boss.actor.mover->speed, 0.0f);
        int away = 0;
        // If the boss never came back, away would end at 401 and fail the upper bound instead of
        // looping for ever.
        while (!m_BodyVisual->IsActive() && away++ < 400)
            Frame();
        EXPECT_GE(away, 59) << "away for one to three seconds";
        EXPECT_LE(away, 3 * 60 + 1);
        EXPECT_TRUE(m_Boss.collider->get_enabled());
        const Vector3 landed = PositionOf(*m_Boss.actor.object);
        // Only the x position is random, up to 20 units to either side of the ship; the height is
        // exactly the ship's.
        EXPECT_NEAR(landed.x, 25.0f, 20.0f);
        EXPECT_EQ(landed.y, 6.0f);
        const int waited = FramesUntilNext();
        EXPECT_NEAR(float(waited) / 60.0f, wanted, 2.0f / 60.0f);
    }
}

// Scene for the dodge sensor, which sits on a child of the boss and borrows its teleport.
// AddTested is not called, so m_Next stays null and NextRequested and FramesUntilNext must not be
// used in these tests.
class MainBossDodgeTest : public MainBossActionTest
{
protected:
    void SetUp() override
    {
        MainBossActionTest::SetUp();
        m_Teleport = AddTeleport();
        m_Sensor = Add<Game::MainBossDodgeSensor>(MakeGameObject("DodgeSensor", m_Boss.actor.object));
        m_Sensor->teleport = m_Teleport;
        m_Sensor->soundPlayer = m_Sounds;
        WakeBoss();
        // The test never sets the sensor's body; the sensor has found the boss's own by the time
        // it is awake.
        ASSERT_EQ(m_Sensor->body, m_Boss.brain->body);
    }
    OrvexEngine::Vector2 Velocity() { return m_Boss.brain->body->get_velocity(); }

    Game::MainBossTeleportAction* m_Teleport = nullptr;
    Game::MainBossDodgeSensor* m_Sensor = nullptr;
};

TEST_F(MainBossDodgeTest, ASideDodgeHopsAwayFromALevelShotThenDartsButIgnoresAShotMoreThan10UnitsOff)
{
    struct Case
    {
        float shotHeight;
        float hop;
    };
    // A hop of 1 is upwards, -1 downwards and 0 none. A shot 3 below sends the boss up and one 4
    // above sends it down, while one exactly 10 away is already ignored.
    for (Case shot : {Case{-3.0f, 1.0f}, Case{4.0f, -1.0f}, Case{-12.0f, 0.0f}, Case{10.0f, 0.0f}})
    {
        SCOPED_TRACE(shot.shotHeight);
        // Speed and sound left over from the previous case would otherwise pass for this one's.
        m_Boss.brain->body->set_velocity(OrvexEngine::Vector2{0.0f, 0.0f});
        m_Sounds->source06->Stop();
        const float bossY = PositionOf(*m_Boss.actor.object).y;
        // The coroutine is started directly, so the flag is set by hand to let the test see the
        // routine clear it.
        m_Sensor->dodging = true;
        m_Sensor->StartCoroutine(m_Sensor->SideDodge(Vector3{0.0f, bossY + shot.shotHeight, 0.0f}));
        if (shot.hop == 0.0f)
        {
            EXPECT_FALSE(m_Sensor->dodging) << "cleared at once";
            Frames(10);
            EXPECT_EQ(Velocity().x, 0.0f);
            EXPECT_EQ(Velocity().y, 0.0f);
            EXPECT_FALSE(m_Sounds->source06->get_isPlaying());
            continue;
        }
        // The force is there before any frame because StartCoroutine runs the routine up to its
        // first wait at once.
        EXPECT_EQ(m_Sensor->dodgeForce, 1000.0f * shot.hop);
        Frame();
        // Multiplying by the hop lets one check serve both directions: a downward speed times -1
        // is positive too.
        EXPECT_GT(Velocity().y * shot.hop, 0.0f) << "away from the shot";
        Frames(8);
        EXPECT_TRUE(m_Sounds->source06->get_isPlaying());
        EXPECT_GT(Velocity().x * shot.hop, 0.0f) << "then four times as hard sideways";
        EXPECT_FALSE(m_Sensor->dodging);
    }
}

TEST_F(MainBossDodgeTest, ATeleportDodgeLandsWithin10UnitsOfTheShipAndASecondOneOnlyEndsTheFirst)
{
    PlaceAt(*m_Ship.object, Vector3{-30.0f, 4.0f, 0.0f});
    m_Sensor->StartCoroutine(m_Sensor->TeleportDodge());
    EXPECT_TRUE(m_Sensor->teleporting);
    EXPECT_FALSE(m_BodyVisual->IsActive());
    // Started while the first is still away. It makes no jump of its own.
    m_Sensor->StartCoroutine(m_Sensor->TeleportDodge());
    Frame();
    EXPECT_FALSE(m_Sensor->teleporting) << "the second cleared the flag a frame later";
    // With the frame above this makes 33, so the boss must be back after little more than half a
    // second.
    Frames(32);
    EXPECT_TRUE(m_BodyVisual->IsActive());
    const Vector3 landed = PositionOf(*m_Boss.actor.object);
    // The boss started 30 units from the ship, so it cannot meet this bound without having moved.
    EXPECT_NEAR(landed.x, -30.0f, 10.0f);
    EXPECT_EQ(landed.y, 4.0f);
}

TEST_F(MainBossDodgeTest, OnlyPlayerShotsMoveAnArmedSensor)
{
    // Both objects stand far from the boss and no frame is stepped, so the sensor sees only the
    // trigger calls made by hand below.
    GameObject& rock = MakeObstacle("Rock", Vector3{80.0f, 0.0f, 0.0f}, Game::Names::kSolidLayer);
    OrvexEngine::Collider2D* rockCollider = ManagedObject(rock)->GetComponent<OrvexEngine::Collider2D>();
    OrvexEngine::Transform* shot = Pool(Game::Names::kShotPool)->Spawn(TransformOf(*m_ShotPrefab), Vector3{80.0f, 20.0f, 0.0f},
                                                                        OrvexEngine::Quaternion::get_identity());
    OrvexEngine::Collider2D* shotCollider = shot->GetComponent<OrvexEngine::Collider2D>();
    // A teleport leaves smoke, so a larger smoke count is the sign that the sensor dodged that
    // way.
    const int smoke = Count(Game::Names::kSmokePool);
    for (int i = 0; i < 30; ++i)
        m_Sensor->OnTriggerEnter2D(shotCollider);
    EXPECT_EQ(Count(Game::Names::kSmokePool), smoke) << "unarmed";
    m_Sensor->armed = true;
    for (int i = 0; i < 30; ++i)
        m_Sensor->OnTriggerEnter2D(rockCollider);
    EXPECT_EQ(Count(Game::Names::kSmokePool), smoke) << "not a player shot";
    // At one in six, thirty shots would all fail to cause a teleport only about 0.4 percent of the
    // time (5/6 to the power of 30).
    for (int i = 0; i < 30; ++i)
        m_Sensor->OnTriggerEnter2D(shotCollider);
    EXPECT_GT(Count(Game::Names::kSmokePool), smoke) << "one shot in six teleports it";
}
}
