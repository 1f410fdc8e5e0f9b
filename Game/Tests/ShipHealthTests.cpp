// The ship's hit points: a hit in the invulnerability after the last one does nothing, the
// invulnerability's length and blinking, the dodge, the give-up hit, the smoke trail at low hit
// points, the rage upgrade's fire interval, the turn that extends the invulnerability, and the
// hit box passing creature shots to the shield or the hit points.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipHitDetector.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Tests/LevelLoopTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"

namespace
{
// Hits the ship and reads back what changed: hit points, invulnerability, shake, panel flash,
// sounds and pooled effects. Most tests call TakeDamage directly, while the last sends pooled
// shots through the hit detector's trigger. A hit starts the invulnerability and further hits do
// nothing until it ends. To land another one, a test therefore stops the health's coroutines and
// clears the flag by hand, or steps frames until it has run out. Arrival and mover are switched
// off in SetUp, so facing and thrust stay as the test writes them.
class ShipHealthTest : public LevelLoopWorldTest
{
protected:
    void SetUp() override
    {
        LevelLoopWorldTest::SetUp();
        // The ship's own steering is off: the tests set its facing and thrust.
        m_Arrival->StopAllCoroutines();
        m_Ship.mover->set_enabled(false);
        // The smoke trail needs thrust, so it is on from the start; the smoke test switches it off
        // for its last check.
        m_Ship.mover->thrusting = true;
        m_Health->hitPoints = kStartingHitPoints;
    }
    bool SpriteShown() { return ManagedObject(*m_Ship.sprite)->GetComponent<OrvexEngine::Renderer>()->get_enabled(); }
    int EffectsSpawned() { return Game::PoolNamed(Game::Names::kEffectsPool)->get_Count(); }
    // The count is of puffs spawned at this moment, so a difference between two readings equals
    // the puffs made only while none has gone back to the pool.
    int SmokeSpawned() { return Game::PoolNamed(Game::Names::kSmokePool)->get_Count(); }
    OrvexEngine::Color PanelColour()
    {
        return ManagedObject(*m_DamagePanel)->GetComponent<OrvexEngine::CanvasRenderer>()->GetColor();
    }
    // Frames until the invulnerability has ended; their count.
    int FramesOfInvulnerability()
    {
        int frames = 0;
        // The cap turns an invulnerability that does not end into a failed check instead of a test
        // that hangs.
        while (m_Health->invulnerable && frames < 1000)
        {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShipHealthTest, AHitWhileInvulnerableChangesNothing)
{
    // The flag is set by hand and no coroutine stands behind it, so the count of 0 at the end
    // shows that the ignored hit started neither a flash nor a new invulnerability.
    m_Health->invulnerable = true;
    m_Shake->amount = 0.0f;
    const int effects = EffectsSpawned();
    m_Health->TakeDamage(3.0f);
    EXPECT_EQ(m_Health->hitPoints, kStartingHitPoints);
    EXPECT_EQ(m_Shake->amount, 0.0f) << "no shake";
    EXPECT_EQ(EffectsSpawned(), effects) << "no hit effect";
    EXPECT_FALSE(EffectPlayed(3)) << "no hit sound";
    EXPECT_EQ(PanelColour().a, m_Health->normalColor.a) << "no flash";
    EXPECT_EQ(CoroutinesOf(m_Health), 0);
}

TEST_F(ShipHealthTest, AHitCostsItsAmountTruncatedTimesTheDamageFactor)
{
    struct Case
    {
        float amount;
        int32_t damageFactor;
        int32_t hitPointsAfter;
    };
    // The amount is truncated before it is multiplied: 2.5 at factor 2 costs 2 * 2 = 4 and leaves
    // 6, where multiplying first would cost 5. Truncation goes towards zero, so -0.5 becomes 0;
    // rounding down would give -1 and heal the ship to 11.
    const Case cases[] = {
        {0.9f, 1, 10}, {1.9f, 1, 9}, {2.5f, 2, 6}, {-0.5f, 1, 10}, {1.0f, 0, 10},
    };
    for (const Case& c : cases)
    {
        // The case before left the ship invulnerable, and without this reset the next hit would be
        // ignored.
        m_Health->StopAllCoroutines();
        m_Health->invulnerable = false;
        m_Health->hitPoints = 10;
        m_GameData->damageFactor = c.damageFactor;
        m_Health->TakeDamage(c.amount);
        EXPECT_EQ(m_Health->hitPoints, c.hitPointsAfter) << c.amount << " x " << c.damageFactor;
        // This holds for the cases that cost nothing too, such as 0.9 truncated to 0 or a damage
        // factor of 0.
        EXPECT_TRUE(m_Health->invulnerable) << "every hit starts the invulnerability";
    }
}

TEST_F(ShipHealthTest, TheInvulnerabilityLastsNinetyFramesWithTheSpriteBlinkingEveryQuarterOfATenthOfASecond)
{
    m_Health->TakeDamage(1.0f);
    EXPECT_EQ(m_Health->hitPoints, kStartingHitPoints - 1);
    EXPECT_GT(m_Shake->amount, 0.0f);
    EXPECT_EQ(PanelColour().a, m_Health->flashColor.a) << "the panel flashes";
    int frames = 0;
    int changes = 0;
    bool shown = SpriteShown();
    while (m_Health->invulnerable && frames < 200)
    {
        Frame();
        ++frames;
        // The renderer is sampled once a frame. A toggle each 0.025 s is slower than a frame of
        // 1/60 s, so no two toggles can fall between samples and hide each other.
        changes += SpriteShown() != shown ? 1 : 0;
        shown = SpriteShown();
        // Leaves before the hit below, which would cost a point now that the invulnerability is
        // over.
        if (!m_Health->invulnerable)
            break;
        // Hits in each frame of the invulnerability must neither cost a point nor prolong it; the
        // frame count after the loop checks the second.
        m_Health->TakeDamage(1.0f);
        ASSERT_EQ(m_Health->hitPoints, kStartingHitPoints - 1) << "frame " << frames;
    }
    EXPECT_NEAR(frames, 90, 1);
    // 1.5 s of blinking, a toggle each 0.025 s.
    EXPECT_NEAR(changes, 60, 2);
    EXPECT_TRUE(SpriteShown()) << "left shown";
    EXPECT_EQ(PanelColour().a, m_Health->normalColor.a) << "the flash is over";
}

TEST_F(ShipHealthTest, ASuccessfulDodgeLeavesTheVeryHitHarmlessAndStartsTheBlink)
{
    // A fixed seed gives the same draws in each run, so the two counts below do not vary by
    // chance.
    GetGlobalRandom().SetSeed(160);
    m_GameData->dodgeUpgrade = true;
    // The upgrade is switched on first so that Setup can pick it up from the game data.
    m_Health->Setup();
    int dodges = 0;
    int hits = 0;
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        m_Health->StopAllCoroutines();
        m_Health->invulnerable = false;
        m_Health->hitPoints = 10;
        // A sound still playing from an earlier hit would look like the hit sound of a dodged one.
        EffectSource(3)->Stop();
        m_Health->TakeDamage(1.0f);
        ASSERT_TRUE(m_Health->invulnerable);
        // Both outcomes leave the ship invulnerable, so the untouched hit points are what tells a
        // dodge from a hit.
        if (m_Health->hitPoints == 10)
        {
            ++dodges;
            EXPECT_FALSE(EffectPlayed(3)) << "a dodged hit plays no hit sound";
            EXPECT_EQ(CoroutinesOf(m_Health), 1) << "only the invulnerability";
        }
        else
            ++hits;
    }
    EXPECT_GT(dodges, 0);
    // At two in eleven, about 7 of the 40 attempts are dodges.
    EXPECT_GT(hits, dodges) << "two chances in eleven";
}

TEST_F(ShipHealthTest, TheGiveUpHitOfOneHundredDestroysTheShipAtAnyHitPoints)
{
    // 100 is the edge case: the hit leaves exactly 0, which must still count as destroyed.
    for (int32_t hitPoints : {1, 5, 10, 100})
    {
        m_Health->StopAllCoroutines();
        m_Health->invulnerable = false;
        // Cleared each round, so the flag checked below was set by this round's hit.
        m_Level->shipDestroyed = false;
        m_Health->hitPoints = hitPoints;
        m_Health->TakeDamage(100.0f);
        EXPECT_LT(m_Health->hitPoints, 1) << hitPoints;
        EXPECT_TRUE(m_Level->shipDestroyed) << hitPoints;
    }
    // The hit sets shipDestroyed within the call, while the level ends play when it next updates.
    Frame();
    EXPECT_TRUE(m_Level->playEnded) << "the level ends play";
    EXPECT_EQ(m_Ship.object->GetLayer(), uint32_t(Game::Names::kDestroyedShipLayer));
    EXPECT_EQ(m_HitBox->GetLayer(), uint32_t(Game::Names::kDestroyedShipLayer));
    EXPECT_FALSE(m_Input->get_enabled());
    EXPECT_FALSE(m_Health->hideOnDeathA->get_activeSelf());
    EXPECT_FALSE(m_Health->hideOnDeathB->get_activeSelf());
}

TEST_F(ShipHealthTest, TheSmokeTrailPuffsEveryFifthOfASecondAtTwoHitPointsAndFasterAtOneInTheSameRoutine)
{
    // The hit takes 3 to 2, the value at which the trail starts.
    m_Health->hitPoints = 3;
    m_Health->TakeDamage(1.0f);
    ASSERT_TRUE(m_Health->damaged);
    EXPECT_EQ(m_Health->smokeInterval, 0.2f);
    const int routinesAtTwo = CoroutinesOf(m_Health);
    // The first puff comes at once and waits the interval as it was before the hit (1 s).
    EXPECT_EQ(SmokeSpawned(), 1);
    Frames(61);
    int before = SmokeSpawned();
    Frames(60);
    EXPECT_NEAR(SmokeSpawned() - before, 5, 1) << "a second at 0.2 s";

    // 121 frames have passed since the first hit, more than the 90 of its invulnerability, so the
    // next hit counts.
    ASSERT_FALSE(m_Health->invulnerable);
    m_Health->TakeDamage(1.0f);
    EXPECT_EQ(m_Health->smokeInterval, 0.075f);
    EXPECT_EQ(CoroutinesOf(m_Health), routinesAtTwo) << "the smoke, a fresh invulnerability and flash: no second smoke routine";
    // The wait already running keeps the old 0.2 s, or 12 frames; these ten let most of it pass
    // before counting.
    Frames(10);
    before = SmokeSpawned();
    Frames(60);
    // 1 / 0.075 is 13.3 puffs, and the margin of one covers where in a wait the counting starts.
    EXPECT_NEAR(SmokeSpawned() - before, 13, 1) << "a second at 0.075 s";

    m_Ship.mover->thrusting = false;
    before = SmokeSpawned();
    // Half a second is more than six intervals of 0.075 s, so a trail that ignored the thrust
    // would show.
    Frames(30);
    EXPECT_EQ(SmokeSpawned(), before) << "no smoke without thrust";
}

TEST_F(ShipHealthTest, TheRageUpgradeShortensTheFireIntervalByTheHitPointsWithinItsBounds)
{
    struct Case
    {
        float baseInterval;
        int32_t hitPoints;
        float interval;
    };
    // Matches no interval the upgrade produces in these cases, so finding it again means that
    // ApplyRage wrote nothing.
    constexpr float kUnchanged = 7.0f;
    // The factor is 0.5 at one hit point and grows by 0.125 for each further one up to four: 0.5 *
    // 0.625 = 0.3125 at two. The result is kept between 0.1 and 1, so 0.15 * 0.5 = 0.075 becomes
    // 0.1 and 4 * 0.5 = 2 becomes 1. At 0, or at 5 and above, the interval is left alone.
    const Case cases[] = {
        {0.5f, 1, 0.25f},  {0.5f, 2, 0.3125f}, {0.5f, 3, 0.375f},       {0.5f, 4, 0.4375f},
        {0.15f, 1, 0.1f},  {4.0f, 1, 1.0f},    {0.5f, 5, kUnchanged},  {0.5f, 10, kUnchanged},
        {0.5f, 0, kUnchanged},
    };
    for (const Case& c : cases)
    {
        m_Health->baseFireInterval = c.baseInterval;
        m_Health->hitPoints = c.hitPoints;
        m_Ship.attack->fireInterval = kUnchanged;
        m_Health->ApplyRage();
        EXPECT_FLOAT_EQ(m_Ship.attack->fireInterval, c.interval) << c.baseInterval << " at " << c.hitPoints;
    }
}

TEST_F(ShipHealthTest, ATurnDuringTheInvulnerabilityExtendsItOnceWithTheUpgrade)
{
    for (bool upgrade : {false, true})
    {
        m_Health->StopAllCoroutines();
        m_Health->invulnerable = false;
        m_Health->turnExtendUpgrade = upgrade;
        m_Ship.mover->facingLeft = false;
        m_Health->TakeDamage(1.0f);
        Frames(10);
        m_Ship.mover->facingLeft = true;
        Frames(10);
        m_Ship.mover->facingLeft = false;
        // The ship has turned twice by now. One extension adds 90 frames to the usual 90; one for
        // each turn would give 270. The 20 frames stepped above belong to the total.
        const int frames = 20 + FramesOfInvulnerability();
        EXPECT_NEAR(frames, upgrade ? 180 : 90, 1) << "upgrade " << upgrade;
    }
}

TEST_F(ShipHealthTest, ACreatureShotIsAbsorbedByAShieldAndReturnsToItsPoolOnlyFromTheShotLayer)
{
    GameObject& shotPrefab = MakeCreatureShotPrefab();
    Quillomar::SpawnPool* shots = Game::PoolNamed(Game::Names::kShotPool);
    m_ShieldRecord->health = 3.0f;
    m_ShieldRecord->maxHealth = 3.0f;
    m_Shield->equipped = true;
    // As the loadout does at the level's start: the tint takes its steps from the points.
    m_Shield->Refresh();
    struct Case
    {
        int layer;
        bool shielded;
        bool returned;
    };
    // The second case separates the two effects of a contact: a shot on another layer is still
    // absorbed by the shield, but stays spawned.
    const Case cases[] = {{Game::Names::kCreatureShotLayer, true, true}, {0, true, false}, {Game::Names::kCreatureShotLayer, false, true}};
    for (const Case& c : cases)
    {
        m_Health->StopAllCoroutines();
        m_Health->invulnerable = false;
        m_Health->hitPoints = kStartingHitPoints;
        // The shield stays equipped throughout; its points falling to 0 is what sends the hit to
        // the hit points.
        m_ShieldRecord->health = c.shielded ? 3.0f : 0.0f;
        OrvexEngine::Transform* shot = shots->Spawn(GameTest::Managed<OrvexEngine::Transform>(shotPrefab.GetTransform()));
        shot->get_gameObject()->set_layer(c.layer);
        // The trigger handler is called directly, so the result does not depend on a physics step
        // or on which layers collide.
        m_HitDetector->OnTriggerEnter2D(shot->GetComponent<OrvexEngine::Collider2D>());
        if (c.shielded)
        {
            EXPECT_EQ(m_ShieldRecord->health, 2.0f) << "absorbed as one whole hit";
            EXPECT_EQ(m_Health->hitPoints, kStartingHitPoints);
        }
        else
            EXPECT_EQ(m_Health->hitPoints, kStartingHitPoints - 1);
        EXPECT_EQ(shots->IsSpawned(shot), !c.returned) << "layer " << c.layer;
        // A shot that the detector left alone is put back by hand, so it does not stay spawned
        // into the next case.
        if (shots->IsSpawned(shot))
            shots->Despawn(shot);
    }
}
}  // namespace
