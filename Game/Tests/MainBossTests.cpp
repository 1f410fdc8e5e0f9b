// The main boss's brain, health and hit relay: the chase and its stray stop, the restart of its
// actions, every kind of hit on the health (shield, bypass, light and fatal), the relay's
// collisions and trigger contacts, and the defeat in a level: the cancelled actions, the music
// fade unless the music is off, the pull into the boss and the white screen, then the boss scene.

#include <algorithm>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Game/Gameplay/Bosses/MainBossHitRelay.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/BossEncounter.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/MainBossTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"

namespace
{
using Game::MainBossAction;
using OrvexEngine::Vector3;

// Holds one boss at the origin, made but not yet woken. A test attaches what the boss must find on
// waking, such as a relay or an encounter, and then calls WakeWithActions, which adds the actions
// and wakes it.
class MainBossTest : public MainBossWorldTest
{
protected:
    void SetUp() override
    {
        MainBossWorldTest::SetUp();
        m_Boss = MakeBoss(Vector3{0.0f, 0.0f, 0.0f});
    }

    // Two plain actions, the second always chosen next.
    void WakeWithActions()
    {
        // The numbers are weights for the choice of the next action. With 0 against 100 the draw
        // can only fall on the second, so the tests know the outcome without fixing the random
        // numbers.
        AddBossAction<MainBossAction>(m_Boss, 0);
        AddBossAction<MainBossAction>(m_Boss, 100);
        Wake(m_Boss.actor);
    }
    MainBossAction* ActionAt(int32_t index) { return m_Boss.brain->actions->get_Item(index); }
    // The bar shows the health as its width, two units to a point: 8 health reads 16.
    float BarWidth() { return m_Boss.health->healthBar->get_sizeDelta().x; }
    // The scale adds up over hits, so a test compares it before and after a hit and does not
    // expect a fixed size.
    float Growth() { return TransformOf(*m_Boss.grown)->get_localScale().x; }

    Boss m_Boss;
};

// The boss starts at the origin with two targets: the ship about 36 units off at (30, 20) and the
// second 15 units off at (-15, 0). They lie on opposite sides and at different heights, so the
// direction shows which one is chased and the height shows which one is levelled with.
TEST_F(MainBossTest, TheBossChasesTheNearerTargetStopsWithin10UnitsAndKeepsLevelWithTheShip)
{
    WakeWithActions();
    Game::MainBossBrain* brain = m_Boss.brain;
    brain->chaseSpeed = 6.0f;
    GameObject& second = MakeGameObject("Second");
    PlaceAt(second, Vector3{-15.0f, 0.0f, 0.0f});
    brain->secondTarget = TransformOf(second);
    PlaceAt(*m_Ship.object, Vector3{30.0f, 20.0f, 0.0f});
    // With its own mover off, the ship stays where it was placed and the distances hold.
    m_Ship.mover->set_enabled(false);
    brain->active = true;
    Frame();
    EXPECT_EQ(brain->target, TransformOf(second));
    EXPECT_EQ(m_Boss.actor.mover->speed, 6.0f);
    EXPECT_EQ(m_Boss.actor.mover->direction.x, -1.0f);
    EXPECT_NEAR(EulerOf(*m_Boss.actor.visual).y, 180.0f, 0.01f) << "faces left";
    // The chased target sits at height 0 and the ship at 20, so any rise can only come from
    // following the ship.
    Frames(10);
    EXPECT_GT(PositionOf(*m_Boss.actor.object).y, 0.0f) << "pushed up toward the ship's height, not the target's";
    // Measured from where the boss now is, since it has moved for eleven frames. The target also
    // changes sides, which shows that the direction is still updated while the speed is 0.
    PlaceAt(second, Vector3{PositionOf(*m_Boss.actor.object).x + 5.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(m_Boss.actor.mover->speed, 0.0f) << "within 10 units the mover stops";
    EXPECT_EQ(m_Boss.actor.mover->direction.x, 1.0f);
}

// The stray stop is random, so the test counts it over many frames and accepts a range.
TEST_F(MainBossTest, FarFromItsTargetTheBossStopsChasingAboutOnceAHundredFramesAndWaits)
{
    WakeWithActions();
    PlaceAt(*m_Ship.object, Vector3{80.0f, 0.0f, 0.0f});
    m_Ship.mover->set_enabled(false);
    int stops = 0;
    for (int frame = 0; frame < 3000; ++frame)
    {
        // Switching the chase back on and returning the boss to the origin makes each frame a
        // fresh trial at the same 80 units. Without this the first stop would end the count, and
        // the boss would close in on the ship.
        m_Boss.brain->active = true;
        PlaceAt(*m_Boss.actor.object, Vector3{0.0f, 0.0f, 0.0f});
        Frame();
        stops += m_Boss.brain->active ? 0 : 1;
    }
    // One stop in a hundred frames gives about 30 in 3000, with a spread of roughly 5 either way,
    // so the limits leave room for chance yet fail if the rate is halved twice or doubled.
    EXPECT_GT(stops, 15);
    EXPECT_LT(stops, 50);
    m_Boss.brain->active = false;
    // A speed the brain would not have set itself: finding it unchanged after 30 frames shows that
    // an inactive brain leaves the mover alone.
    m_Boss.actor.mover->speed = 2.0f;
    Frames(30);
    EXPECT_FALSE(m_Boss.brain->active) << "no escape: it waits for an action";
    EXPECT_EQ(m_Boss.actor.mover->speed, 2.0f);
    // Neither action has a coroutine, so waiting does not start one by itself.
    EXPECT_EQ(CoroutinesOf(ActionAt(0)) + CoroutinesOf(ActionAt(1)), 0);
}

TEST_F(MainBossTest, TheFirstActionStartsTheFightAndEveryEndChoosesTheNextByWeight)
{
    WakeWithActions();
    m_Boss.brain->StartFirstAction();
    EXPECT_TRUE(ActionAt(0)->running);
    // Set above zero so that the halt made by the choice can be seen.
    m_Boss.actor.mover->speed = 3.0f;
    // Called directly, without waiting for the first action to finish. The weights 0 and 100 make
    // the second action the sure choice.
    m_Boss.brain->RequestNext();
    EXPECT_TRUE(ActionAt(1)->running);
    EXPECT_EQ(m_Boss.actor.mover->speed, 0.0f) << "the choice halts the mover";
}

TEST_F(MainBossTest, TheRestartStopsEveryActionThenRunsTheFirstAgain)
{
    WakeWithActions();
    // A third action, so that there are two besides the first for the restart to stop.
    AddBossAction<MainBossAction>(m_Boss, 0);
    Frame();
    // Both are started directly and not through the brain, so they run side by side. A restart
    // that stopped just the action the brain chose last would leave one of them running.
    for (int32_t i = 1; i < 3; ++i)
        ActionAt(i)->Execute();
    m_Boss.brain->RestartActions();
    EXPECT_EQ(CoroutinesOf(ActionAt(1)), 0);
    EXPECT_EQ(CoroutinesOf(ActionAt(2)), 0);
    // Exactly one coroutine: the first action runs again and is not started twice.
    EXPECT_EQ(CoroutinesOf(ActionAt(0)), 1);
}

// One row of the hit table: the shield and the hit going in, then what must be left. The health
// before the hit is 10 in each row, and the amount is given before damageFactor multiplies it.
struct Hit
{
    const char* what;
    bool bypassShield;
    float shield;
    float amount;
    int32_t damageFactor;
    float health;
    float shieldAfter;
    bool explosion;
    bool lightHit;
};

// Runs the table on one boss, so the counts and the scale carry over from row to row and are
// compared as differences.
TEST_F(MainBossTest, EveryHitGrowsTheBossAndDropsCoinsWhileOnlyHitsPastTheShieldSoundAndShow)
{
    // The hit is amount times damageFactor, taken from the shield if one stands and from the
    // health otherwise. In the first row 1 x 2 leaves 3 - 2 = 1 of the shield. In the second 1 x 5
    // takes a shield of 1 to -4, and the excess does not pass on to the health. The bypassing row
    // takes 2 from the health and leaves the shield at 3.
    const Hit hits[] = {
        {"a standing shield takes the multiplied hit", false, 3.0f, 1.0f, 2, 10.0f, 1.0f, false, false},
        {"a shield takes a hit larger than itself whole", false, 1.0f, 1.0f, 5, 10.0f, -4.0f, false, false},
        {"a bypassing hit explodes even when not fatal", true, 3.0f, 2.0f, 1, 8.0f, 3.0f, true, false},
        {"a plain hit on no shield is a light hit", false, 0.0f, 1.0f, 2, 8.0f, 0.0f, false, true},
    };
    WakeWithActions();
    for (const Hit& hit : hits)
    {
        SCOPED_TRACE(hit.what);
        // The bypassing row starts source 12, which could still be playing when the next row
        // expects it silent.
        for (int source : {12, 20})
            (&m_Sounds->source01)[source - 1]->Stop();
        m_Boss.vitals->health = 10.0f;
        m_Boss.vitals->shield = hit.shield;
        m_GameData->damageFactor = hit.damageFactor;
        const float grownBefore = Growth();
        const int coinsBefore = Count(Game::Names::kCoinPool);
        const int effectsBefore = Count(Game::Names::kEffectsPool);

        m_Boss.health->TakeDamage(hit.bypassShield, hit.amount);

        EXPECT_FLOAT_EQ(m_Boss.vitals->health, hit.health);
        EXPECT_FLOAT_EQ(m_Boss.vitals->shield, hit.shieldAfter);
        // Growth follows the amount before the multiplier: the first row grows the boss by 0.1
        // although 2 points left the shield. It also grows when the health is untouched.
        EXPECT_FLOAT_EQ(Growth() - grownBefore, 0.1f * hit.amount) << "the full health's growth of 1, per point of the amount";
        const int coins = Count(Game::Names::kCoinPool) - coinsBefore;
        EXPECT_GE(coins, 3);
        EXPECT_LE(coins, 6);
        EXPECT_EQ(Playing(12), hit.explosion);
        EXPECT_EQ(Playing(20), hit.lightHit);
        // Both kinds of hit that reach the health spawn a single effect, and a hit held by the
        // shield spawns none.
        EXPECT_EQ(Count(Game::Names::kEffectsPool) - effectsBefore, hit.explosion || hit.lightHit ? 1 : 0);
        EXPECT_FLOAT_EQ(BarWidth(), 2.0f * hit.health);
        EXPECT_TRUE(m_Boss.collider->get_enabled()) << "no defeat";
    }
}

TEST_F(MainBossTest, EachHitDropsThreeToSixCoins)
{
    WakeWithActions();
    // A shield this large takes the blows, so that the boss is not defeated partway through the
    // count.
    m_Boss.vitals->shield = 1000.0f;
    // Both start outside the range of 3 to 6, so the first hit replaces them.
    int fewest = 100;
    int most = 0;
    for (int i = 0; i < 60; ++i)
    {
        const int before = Count(Game::Names::kCoinPool);
        m_Boss.health->TakeDamage(false, 1.0f);
        const int coins = Count(Game::Names::kCoinPool) - before;
        fewest = std::min(fewest, coins);
        most = std::max(most, coins);
    }
    // Equality asks that both ends really occur. If the four counts are equally likely, 60 hits
    // miss a given end with a chance of 0.75 to the 60th, about 3 in 100 million.
    EXPECT_EQ(fewest, 3);
    EXPECT_EQ(most, 6);
}

// Calls the relay's handlers directly with a hand-made collision, so each contact is tested
// without waiting for the physics.
TEST_F(MainBossTest, TheRelayTurnsShotsAndHazardsIntoHits)
{
    // Added before the boss wakes; once awake, the relay holds the boss's health as its receiver.
    auto* relay = Add<Game::MainBossHitRelay>(*m_Boss.actor.object);
    WakeWithActions();
    ASSERT_EQ(relay->receiver, m_Boss.health);
    // Spawned from the pool, since the relay is expected to hand the shot back there, and 50 units
    // away so that it does not touch the boss by itself.
    OrvexEngine::Transform* shot = Pool(Game::Names::kShotPool)->Spawn(TransformOf(*m_ShotPrefab), Vector3{50.0f, 0.0f, 0.0f},
                                                                        OrvexEngine::Quaternion::get_identity());
    // Just the collider is filled in, and the same object is used again for the hazard and the
    // wall.
    auto* collision = xelcor::New<OrvexEngine::Collision2D>();
    collision->m_Collider = shot->GetComponent<OrvexEngine::Collider2D>();
    relay->OnCollisionEnter2D(collision);
    EXPECT_FLOAT_EQ(m_Boss.vitals->health, 9.0f) << "a plain hit of 1";
    EXPECT_FALSE(shot->get_gameObject()->get_activeSelf()) << "the shot goes back to its pool";

    // What makes this a hazard is its layer. It costs the same 1 point as a shot but stays in the
    // level afterwards.
    GameObject& hazard = MakeObstacle("Hazard", Vector3{60.0f, 0.0f, 0.0f}, Game::Names::kContactHazardLayer);
    collision->m_Collider = ManagedObject(hazard)->GetComponent<OrvexEngine::Collider2D>();
    relay->OnCollisionEnter2D(collision);
    EXPECT_FLOAT_EQ(m_Boss.vitals->health, 8.0f);
    EXPECT_TRUE(hazard.IsActive());

    GameObject& wall = MakeObstacle("Wall", Vector3{70.0f, 0.0f, 0.0f}, Game::Names::kSolidLayer);
    collision->m_Collider = ManagedObject(wall)->GetComponent<OrvexEngine::Collider2D>();
    relay->OnCollisionEnter2D(collision);
    relay->OnTriggerEnter2D(collision->m_Collider);
    EXPECT_FLOAT_EQ(m_Boss.vitals->health, 8.0f) << "other layers do nothing";
    // The trigger handler notes the last object it met even when that object's layer causes no
    // hit.
    EXPECT_EQ(relay->lastTrigger, ManagedObject(wall));
}

TEST_F(MainBossTest, AShotPassingThroughTheTriggerHitsThroughTheShieldWithItsPower)
{
    Add<Game::MainBossHitRelay>(*m_Boss.actor.object);
    WakeWithActions();
    m_Boss.vitals->shield = 5.0f;
    // Placed right on the boss, so here the physics itself reports the contact, within the two
    // frames run below.
    OrvexEngine::Transform* shot =
        Pool(Game::Names::kShotPool)->Spawn(TransformOf(*m_ShotPrefab), Vector3{0.0f, 0.0f, 0.0f}, OrvexEngine::Quaternion::get_identity());
    shot->GetComponent<Game::PlayerProjectile>()->power = 3;
    Frames(2);
    // The shot's power is the amount of a bypassing hit: 10 - 3 = 7, with the shield of 5
    // untouched and the explosion heard although the boss survives.
    EXPECT_FLOAT_EQ(m_Boss.vitals->health, 7.0f);
    EXPECT_FLOAT_EQ(m_Boss.vitals->shield, 5.0f);
    EXPECT_TRUE(Playing(12));
}

// Takes the defeat through its stages: WakeForDefeat sets the scene, Defeat lands the fatal hit,
// RampFrames runs up to the start of the pull, and WhiteFadeBegun tells when the pull has ended.
class MainBossDefeatTest : public MainBossTest
{
protected:
    void WakeForDefeat()
    {
        // The encounter is joined to the brain before the boss wakes, with a panel and a single
        // message.
        auto* encounter = Add<Game::BossEncounter>(MakeGameObject("Encounter"));
        encounter->bossObject = ManagedObject(*m_Boss.actor.object);
        encounter->panel = MakePanel(1);
        encounter->messageIds->Add(0);
        m_Boss.brain->bossEncounter = encounter;
        WakeWithActions();
        // Leaves the pull as the one thing that moves the ship.
        m_Ship.mover->set_enabled(false);
        OrvexEngine::AudioSource* music = m_Music->musicSource;
        // Full volume and playing, so that a fade, or the lack of one, can be read from the
        // volume.
        music->set_volume(1.0f);
        music->Play();
        // Gives the defeat a running action to cancel.
        ActionAt(1)->Execute();
    }
    void Defeat()
    {
        // One point left and a hit of one, which brings the health to exactly 0.
        m_Boss.vitals->health = 1.0f;
        m_Boss.health->TakeDamage(false, 1.0f);
    }
    // A full green channel tells white from black, and the target alpha shows that the screen is
    // being covered, not cleared.
    bool WhiteFadeBegun() { return m_FaderHolder->IsActive() && m_Fader->fadeColor.g == 1.0f && m_Fader->targetAlpha == 1.0f; }
    // Frames until the shake has ramped up to its end.
    int RampFrames()
    {
        int frames = 0;
        // The shake climbs toward 2, and 1.9 counts as arrived. The cap of 400 frames ends the
        // loop if the shake does not climb.
        while (m_Shake->amount < 1.9f && frames < 400)
        {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MainBossDefeatTest, TheFatalHitCancelsTheActionsHidesTheBossAndSwellsTheDefeat)
{
    WakeForDefeat();
    // No frame runs between the hit and the checks that follow, so these effects belong to the hit
    // itself; the swelling, the fade and the shake need the frames run later.
    Defeat();
    EXPECT_TRUE(Playing(12)) << "the explosion";
    EXPECT_EQ(CoroutinesOf(ActionAt(1)), 0);
    EXPECT_FALSE(m_Boss.collider->get_enabled());
    EXPECT_FALSE(m_Boss.hidden->IsActive());
    EXPECT_FALSE(m_Boss.brain->active);
    EXPECT_EQ(m_Boss.actor.mover->speed, 0.0f);
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
    EXPECT_TRUE(m_Boss.brain->defeatAudio->get_isPlaying());
    EXPECT_TRUE(m_Boss.brain->defeatParticles->get_gameObject()->get_activeSelf());
    const float size = m_Boss.brain->defeatParticles->get_startSize();
    Frames(30);
    EXPECT_GT(m_Boss.brain->defeatParticles->get_startSize(), size);
    EXPECT_LT(m_Music->musicSource->get_volume(), 0.5f) << "the music fades at rate 5";
    EXPECT_GT(m_Shake->amount, 0.05f) << "the shake ramps toward 2";
}

TEST_F(MainBossDefeatTest, WithTheMusicOffTheMusicIsLeftAloneAndTheSequenceRunsOn)
{
    // Set before the defeat begins, so that the sequence finds the music off when it reaches the
    // fade.
    m_GameData->musicOff = true;
    WakeForDefeat();
    Defeat();
    Frames(30);
    EXPECT_EQ(m_Music->musicSource->get_volume(), 1.0f);
    EXPECT_TRUE(m_Music->musicSource->get_isPlaying());
    EXPECT_TRUE(m_Boss.brain->defeatAudio->get_isPlaying());
    EXPECT_GT(m_Shake->amount, 0.05f);
}

// At 1.5 units the ship is already inside the 2 units that end the pull, so the first frame of the
// pull goes straight to the fade and leaves the ship in place.
TEST_F(MainBossDefeatTest, AShipAlreadyWithin2UnitsGetsTheWhiteFadeAsSoonAsThePullStarts)
{
    WakeForDefeat();
    PlaceAt(*m_Ship.object, Vector3{1.5f, 0.0f, 0.0f});
    // Set so that its clearing shows: a touch held during the defeat is dropped along with the
    // input.
    m_Input->touching = true;
    Defeat();
    const int ramp = RampFrames();
    EXPECT_GT(ramp, 60) << "the shake ramps first";
    EXPECT_FALSE(WhiteFadeBegun());
    Frame();
    EXPECT_TRUE(WhiteFadeBegun());
    EXPECT_FALSE(m_Input->inputEnabled);
    EXPECT_FALSE(m_Input->touching);
    EXPECT_FALSE(m_Ship.launcher->get_enabled());
    EXPECT_TRUE(m_Ship.mover->holdHeight);
    EXPECT_EQ(PositionOf(*m_Ship.object).x, 1.5f) << "no pull";
}

TEST_F(MainBossDefeatTest, AFarShipIsPulledInTakingTheControlsWithin6UnitsThenTheScreenWhitensAndTheBossSceneLoads)
{
    WakeForDefeat();
    // Twelve units lie beyond both limits, the 6 where the controls are taken and the 2 where the
    // fade begins.
    PlaceAt(*m_Ship.object, Vector3{12.0f, 0.0f, 0.0f});
    m_Ship.mover->thrusting = true;
    Defeat();
    RampFrames();
    Frame();
    EXPECT_LT(PositionOf(*m_Ship.object).x, 12.0f);
    EXPECT_TRUE(m_Input->inputEnabled) << "still 6 units off";
    EXPECT_FALSE(WhiteFadeBegun());
    // The count is shared by both loops, which caps the whole pull at about 4000 frames if the
    // ship does not arrive.
    int frames = 0;
    while (PositionOf(*m_Ship.object).x > 6.0f && frames++ < 2000)
        Frame();
    // One more frame, so that the brain meets the ship at its new distance and takes the controls.
    Frame();
    EXPECT_FALSE(m_Input->inputEnabled);
    EXPECT_FALSE(m_Ship.mover->thrusting);
    while (!WhiteFadeBegun() && frames++ < 4000)
        Frame();
    ASSERT_TRUE(WhiteFadeBegun());
    EXPECT_LE(Vector3::Distance(PositionOf(*m_Ship.object), PositionOf(*m_Boss.actor.object)), 2.0f);
    // Set by hand, since its clearing is the sign that the boss scene has loaded.
    m_GameData->bossPending = true;
    // Five seconds at 60 frames each, plus two frames to spare. The sound stops after this first
    // wait and the scene loads after a second one as long, about ten seconds from the start of the
    // fade.
    Frames(5 * 60 + 2);
    EXPECT_FALSE(m_Boss.brain->defeatAudio->get_isPlaying()) << "silenced after 5 s";
    EXPECT_TRUE(m_GameData->bossPending);
    Frames(5 * 60 + 2);
    EXPECT_FALSE(m_GameData->bossPending) << "the boss scene is loaded";
    EXPECT_TRUE(m_GameData->bossScene);
}
}
