// The beam boss's actions on a boss with the brain: the beam's charge, its cut-short fire and
// its cancel; the spread's turn without muzzles; the teleport's landing; the burst's whole cycle
// past its timeout; the pause.

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Bosses/BeamAction.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Bosses/BeamBurstAction.h"
#include "Game/Gameplay/Bosses/BeamPauseActions.h"
#include "Game/Gameplay/Bosses/BeamSpreadAction.h"
#include "Game/Gameplay/Bosses/BeamTeleportAction.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/BossTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"

namespace
{
using Game::BeamBossBrain;
using OrvexEngine::Vector3;

// Puts the brain on a boss at the origin and gives it the action under test plus a long pause. The
// pause is the only action with weight, so seeing it run tells a test that the brain was asked for
// its next action.
class BeamBossActionTest : public BossWorldTest
{
protected:
    void SetUp() override
    {
        BossWorldTest::SetUp();
        // A fixed seed makes draws from the global generator repeat from run to run.
        GetGlobalRandom().SetSeed(148);
        m_Boss = MakeActor("BeamBoss", Vector3{0.0f, 0.0f, 0.0f});
        m_Brain = Add<BeamBossBrain>(*m_Boss.object);
        m_Brain->visual = ManagedObject(*m_Boss.visual);
        m_Brain->shotPrefab = TransformOf(MakePrefab("BossShot"));
    }

    // The tested action at index 0 and a pause at index 1, which the weights always choose next.
    template <typename Action>
    Action* WakeWith()
    {
        auto* action = AddAction<Action>(m_Boss);
        m_Pause = AddAction<Game::BeamPauseAction>(m_Boss);
        // Longer than the tests run, so the pause does not finish and ask for yet another action.
        m_Pause->delay = 100.0f;
        m_Brain->actions->Add(action);
        m_Brain->actions->Add(m_Pause);
        m_Brain->weights->Add(0);
        m_Brain->weights->Add(100);
        // Comes after both lists are filled, with the weights in the same order as the actions.
        Wake(m_Boss);
        return action;
    }
    bool NextRequested() { return m_Pause->running; }
    int Shots() { return Pool(Game::Names::kShotPool)->get_Count(); }
    OrvexEngine::AudioSource* Hum() { return m_Sounds->source15; }

    Actor m_Boss;
    BeamBossBrain* m_Brain = nullptr;
    Game::BeamPauseAction* m_Pause = nullptr;
};

class BeamTest : public BeamBossActionTest
{
protected:
    Game::BeamAction* WakeBeam()
    {
        GameObject& beamObject = MakeGameObject("Beam", m_Boss.object);
        beamObject.SetActive(false);
        // This wakes the boss before the beam's own fields are set below, so they have to be in
        // place by Execute, not by the wake.
        auto* beam = WakeWith<Game::BeamAction>();
        beam->beamObject = ManagedObject(beamObject);
        beam->beamShotPrefab = TransformOf(MakePrefab("BeamShot"));
        beam->speed = 4.0f;
        m_BeamObject = &beamObject;
        return beam;
    }
    GameObject* m_BeamObject = nullptr;
};

TEST_F(BeamTest, TheBeamChargesTheHumThenFiresOneShotAimedAtTheTarget)
{
    // Straight above the boss, so the aim angle is 90 degrees.
    PlaceAt(*m_Ship.object, Vector3{0.0f, 10.0f, 0.0f});
    Game::BeamAction* beam = WakeBeam();
    EXPECT_NE(beam->cameraShake, nullptr) << "the main camera's shake, taken at the wake";
    beam->Execute();
    EXPECT_TRUE(beam->running);
    EXPECT_TRUE(m_Brain->active);
    EXPECT_EQ(m_Brain->chaseSpeed, 4.0f);
    EXPECT_TRUE(m_BeamObject->IsActive());
    // The beam starts out shown, so the loop first waits for it to be hidden and then for it to be
    // shown again. Both waits share one limit of 12 frames, about 0.2 seconds.
    int flickerFrames = 0;
    for (bool shown : {false, true})
        while (m_BeamObject->IsActive() != shown && flickerFrames++ < 12)
            Frame();
    EXPECT_TRUE(m_BeamObject->IsActive()) << "the flicker ends shown, after about 0.1 s";
    EXPECT_TRUE(Hum()->get_isPlaying());
    int frames = 0;
    while (beam->running && frames++ < 600)
    {
        Frame();
        // Checked only while the charge still runs; the frame that fires ends the charge, so its
        // angle is left out.
        if (beam->running)
            EXPECT_NEAR(EulerOf(*m_Boss.actionObjects[0]).z, 90.0f, 0.01f) << "aimed at the ship above";
    }
    // The volume outlasts the stop, so it still shows the level that the charge reached.
    EXPECT_GE(Hum()->get_volume(), 0.9f);
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(Hum()->get_isPlaying());
    EXPECT_FALSE(m_BeamObject->IsActive());
    EXPECT_FALSE(m_Brain->active);
    EXPECT_GT(m_Shake->amount, 0.0f);
    EXPECT_FALSE(NextRequested());
    // A little over one second, enough for the beam's default delay.
    Frames(62);
    EXPECT_TRUE(NextRequested()) << "the next action after `delay`";
}

TEST_F(BeamTest, ABeamCutShortFiresAtOnceWithoutReachingTheHumVolume)
{
    Game::BeamAction* beam = WakeBeam();
    beam->Execute();
    // Past the flicker of about 0.1 seconds, so the hum has started to rise but is still short of
    // full volume.
    Frames(8);
    ASSERT_TRUE(beam->running);
    const float reached = Hum()->get_volume();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.9f);
    // The charge routine reads this flag, so clearing it from outside ends the charge at the next
    // frame. The unchanged volume below shows that no further step was added.
    beam->running = false;
    Frame();
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Hum()->get_volume(), reached);
    EXPECT_FALSE(Hum()->get_isPlaying()) << "the hum is silenced";
}

TEST_F(BeamTest, TheEscapeDuringAChargeHidesTheBeamAndSilencesTheHum)
{
    Game::BeamAction* beam = WakeWith<Game::BeamAction>();
    GameObject& beamObject = MakeGameObject("Beam", m_Boss.object);
    beam->beamObject = ManagedObject(beamObject);
    beam->beamShotPrefab = TransformOf(MakePrefab("BeamShot"));
    // Brings the list to four actions, as the escape uses the fourth. They get no weights.
    for (int i = 0; i < 2; ++i)
        m_Brain->actions->Add(AddAction<Game::BeamIdleAction>(m_Boss));
    Frame();
    beam->Execute();
    Frames(6);
    m_Brain->Escape();
    EXPECT_FALSE(beam->running);
    EXPECT_FALSE(beamObject.IsActive());
    EXPECT_FALSE(Hum()->get_isPlaying());
    // Two seconds, to catch a charge that went on behind the hidden beam.
    Frames(120);
    EXPECT_EQ(Shots(), 0) << "a cancelled beam never fires";
}

TEST_F(BeamBossActionTest, ASpreadWithoutMuzzlesStillTurns10DegreesEveryQuarterSecond)
{
    auto* spread = WakeWith<Game::BeamSpreadAction>();
    // Equal bounds fix the drawn duration.
    spread->minDuration = 2.0f;
    spread->maxDuration = 2.0f;
    spread->Execute();
    // The first turn happens inside Execute. After that 17 frames, about 0.28 seconds, cover one
    // quarter-second step, and 34 frames cover two.
    EXPECT_NEAR(EulerOf(*m_Boss.actionObjects[0]).z, 10.0f, 0.01f);
    Frames(17);
    EXPECT_NEAR(EulerOf(*m_Boss.actionObjects[0]).z, 20.0f, 0.01f);
    Frames(17);
    EXPECT_NEAR(EulerOf(*m_Boss.actionObjects[0]).z, 30.0f, 0.01f);
    EXPECT_EQ(Shots(), 0);
    EXPECT_TRUE(m_Brain->active);
}

TEST_F(BeamBossActionTest, ASpreadFiresFromEveryMuzzleUntilItsTimeout)
{
    auto* spread = WakeWith<Game::BeamSpreadAction>();
    for (int i = 0; i < 3; ++i)
        spread->muzzles->Add(TransformOf(MakeGameObject("Muzzle", m_Boss.object)));
    spread->minDuration = 0.6f;
    spread->maxDuration = 0.6f;
    spread->delay = 0.1f;
    spread->Execute();
    // Three muzzles times three volleys make 9 shots. A fourth volley would be due at 0.75
    // seconds, past the duration of 0.6. The full second also covers the 0.1 second delay before
    // the next action.
    Frames(60);
    EXPECT_EQ(Shots(), 9) << "volleys at 0, 0.25 and 0.5 s";
    EXPECT_FALSE(m_Brain->active);
    EXPECT_TRUE(NextRequested());
}

TEST_F(BeamBossActionTest, TheTeleportLandsWithin10UnitsOfTheShipAtItsHeight)
{
    auto* teleport = WakeWith<Game::BeamTeleportAction>();
    GameObject& hidden = MakeGameObject("Hidden", m_Boss.object);
    teleport->hiddenPart = TransformOf(hidden);
    teleport->hitCollider = GameTest::Managed<OrvexEngine::Behaviour>(&AddNative<BoxCollider2D>(*m_Boss.object));
    teleport->bodyRenderer = GameTest::Managed<OrvexEngine::Renderer>(&AddNative<MeshRenderer>(*m_Boss.object));
    teleport->body = TransformOf(*m_Boss.object);
    teleport->effectPrefab = TransformOf(MakePrefab("Smoke"));
    // Keeps the ship where the test puts it, so the landing can be measured from a known point.
    m_Ship.mover->set_enabled(false);
    for (int trip = 0; trip < 4; ++trip)
    {
        // The ship moves 20 units each trip, so the landing ranges, such as -10 to 10 and then 10
        // to 30, meet only at their ends. A boss that stayed behind would be noticed.
        PlaceAt(*m_Ship.object, Vector3{20.0f * float(trip), 7.0f, 0.0f});
        // Set anew for each trip, so the zero below is this teleport's doing.
        m_Boss.mover->speed = 3.0f;
        teleport->Execute();
        EXPECT_FALSE(hidden.IsActive());
        EXPECT_FALSE(teleport->hitCollider->get_enabled());
        EXPECT_EQ(m_Boss.mover->speed, 0.0f);
        Frames(61);
        EXPECT_TRUE(hidden.IsActive()) << "back after at most a second";
        EXPECT_TRUE(teleport->hitCollider->get_enabled());
        const Vector3 landed = PositionOf(*m_Boss.object);
        EXPECT_NEAR(landed.x, 20.0f * float(trip), 10.0f);
        EXPECT_EQ(landed.y, 7.0f);
        Frames(61);
        // Ends what is left of this trip's routines before the next Execute starts new ones.
        teleport->StopAllCoroutines();
    }
    EXPECT_EQ(teleport->delay, 0.5f) << "later teleports wait half a second";
    // Two puffs a trip over four trips.
    EXPECT_EQ(Pool(Game::Names::kSmokePool)->get_Count(), 8);
}

TEST_F(BeamBossActionTest, ABurstFinishesItsWholeCycleAfterTheTimeout)
{
    auto* burst = WakeWith<Game::BeamBurstAction>();
    burst->muzzle = TransformOf(MakeGameObject("Muzzle", m_Boss.object));
    burst->minDuration = 0.05f;
    burst->maxDuration = 0.05f;
    burst->delay = 0.1f;
    burst->Execute();
    Frame();
    Frame();
    Frame();
    Frame();
    // Four frames, about 0.067 seconds, exceed the duration of 0.05.
    EXPECT_FALSE(burst->running) << "the timeout came during the first burst";
    // The timeout must not cut the cycle: with 3 bursts drawn, for instance, all 3 times
    // shotsPerBurst shots are still due.
    const int cycle = burst->burstCount * burst->shotsPerBurst;
    // Waits for the next action instead of a fixed time, as the cycle's length depends on the
    // drawn counts; ten seconds is the limit.
    for (int i = 0; i < 600 && !NextRequested(); ++i)
        Frame();
    EXPECT_TRUE(NextRequested());
    EXPECT_EQ(Shots(), cycle) << burst->burstCount << " bursts of " << burst->shotsPerBurst;
    EXPECT_GE(burst->burstCount, 2);
    EXPECT_LE(burst->burstCount, 4);
    EXPECT_FALSE(m_Brain->active);
}
}
