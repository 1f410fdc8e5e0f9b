// The coins: the rain over a wave and its end, the coin's lifetime in its pool, the magnet's
// radius and what it attracts, the collector's total, sound, return and effect, the pickup's
// grow-in, and the score counter, spinner and ship probe beside them.

#include <cmath>
#include <string>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Coins/Coin.h"
#include "Game/Gameplay/Coins/CoinCollector.h"
#include "Game/Gameplay/Coins/CoinExpiry.h"
#include "Game/Gameplay/Coins/CoinMagnet.h"
#include "Game/Gameplay/Coins/CoinRain.h"
#include "Game/Gameplay/Coins/CoinReturn.h"
#include "Game/Gameplay/Coins/PickupGrowIn.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Diagnostics/ShipTagProbe.h"
#include "Game/Gameplay/Effects/SpriteFadeOut.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Movers/ZSpinner.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;
using Quillomar::SpawnPool;

// MakeCoinScene is called by the tests that need the pools and sounds instead of running in SetUp,
// so the counter, spinner, grow-in and probe tests do without it. A coin given back to its pool is
// only deactivated, which is why its transform can still be read afterwards.
class CoinTest : public PlayPhysicsWorldTest
{
protected:
    // The game data and sound objects (with the pickup source) and the coin and effects pools.
    void MakeCoinScene()
    {
        // This has to come first, since the next line already writes to m_Sounds.
        MakeGameDataAndSound();
        m_Sounds->source02 = AddAudioSource(MakeGameObject("Pickup"), ToneClip("pickup", 0.25));
        m_Coins = MakePool(Game::Names::kCoinPool);
        m_Effects = MakePool(Game::Names::kEffectsPool);
    }

    // A coin prefab: tagged, on the coin layer, a small trigger on a body without gravity.
    GameObject& MakeCoinPrefab(int32_t value)
    {
        // A pool keys its prefabs by name.
        GameObject& coin = MakePrefab(("Coin" + std::to_string(value)).c_str());
        // The value is part of the name, so coins of different values, such as Coin0 and Coin3,
        // count as different prefabs in one pool.
        coin.SetLayer(Game::Names::kCoinLayer);
        ManagedObject(coin)->set_tag(System::String::FromUtf8(Game::Names::kCoinTag));
        // Without gravity a coin keeps the height it was spawned at, so the position checks see
        // only what the code under test moved.
        AddNative<Rigidbody2D>(coin).SetGravityScale(0.0f);
        AddNative<CircleCollider2D>(coin).SetIsTrigger(true);
        Add<Game::Coin>(coin)->value = value;
        return coin;
    }

    OrvexEngine::Transform* SpawnCoin(GameObject& prefab, Vector3 at)
    {
        // The result may be a new instance or a waiting one that was returned earlier.
        return m_Coins->Spawn(ManagedObject(prefab)->get_transform(), at, OrvexEngine::Quaternion::get_identity());
    }

    static bool Active(OrvexEngine::Transform* instance) { return instance->get_gameObject()->get_activeSelf(); }

    SpawnPool* m_Coins = nullptr;
    SpawnPool* m_Effects = nullptr;
};

TEST_F(CoinTest, TheMagnetsRadiusIsFivePlusTheMagnetRange)
{
    MakeCoinScene();
    // Range 0 gives 5 + 0 = 5 and range 10 gives 5 + 10 = 15.
    for (auto [range, radius] : {std::pair{0, 5.0f}, std::pair{10, 15.0f}})
    {
        // The range is set before the magnet exists, because the magnet works out its radius once
        // it starts up. Until the frame below has run it still shows its default of 10.
        m_GameData->magnetRange = range;
        GameObject& ring = MakeGameObject("Magnet");
        AddNative<CircleCollider2D>(ring).SetIsTrigger(true);
        auto* magnet = Add<Game::CoinMagnet>(ring);
        EXPECT_FLOAT_EQ(magnet->radius, 10.0f) << "the default until start-up";
        Frame();
        EXPECT_FLOAT_EQ(magnet->radius, radius) << range;
        EXPECT_FLOAT_EQ(ManagedObject(ring)->GetComponent<OrvexEngine::CircleCollider2D>()->get_radius(), radius) << range;
    }
}

TEST_F(CoinTest, TheMagnetSendsCoinsOnTheCoinLayerToTheShipAndLeavesOtherLayersWhereTheyAre)
{
    MakeCoinScene();
    GameObject& ship = MakeGameObject("Ship");
    ManagedObject(ship)->set_tag(System::String::FromUtf8(Game::Names::kShipTag));
    // A kinematic ship stays at the origin, which is the point the coin's final distance is
    // measured from.
    AddNative<Rigidbody2D>(ship).SetIsKinematic(true);
    AddNative<CircleCollider2D>(ship).SetIsTrigger(true);
    Add<Game::CoinMagnet>(ship);
    GameObject& coinPrefab = MakeCoinPrefab(1);
    OrvexEngine::Transform* coin = SpawnCoin(coinPrefab, Vector3{3.0f, 0.0f, 0.0f});
    OrvexEngine::Transform* stranger = SpawnCoin(coinPrefab, Vector3{-3.0f, 0.0f, 0.0f});
    // The layer is changed on this instance alone. Both coins come from one prefab and lie 3 units
    // from the ship, so the layer is the only difference that can explain why one moves and the
    // other does not.
    stranger->get_gameObject()->set_layer(0);
    // Ten frames catch the coin still travelling; the twenty after them let it arrive.
    Frames(10);
    EXPECT_LT(coin->get_position().x, 3.0f) << "on its way";
    EXPECT_FLOAT_EQ(stranger->get_position().x, -3.0f);
    Frames(20);
    EXPECT_NEAR(Vector3::Distance(coin->get_position(), Vector3::get_zero()), 0.0f, 1e-4f) << "at the ship";
    EXPECT_FLOAT_EQ(stranger->get_position().x, -3.0f);
}

TEST_F(CoinTest, EachCollectedCoinAddsItsValueSoundsReturnsAndLeavesAnEffectEvenAtValueZero)
{
    MakeCoinScene();
    GameObject& collectorObject = MakeGameObject("Collector");
    // The collector stands away from the origin and from the coins at x = 9, so the effect's
    // position at the end can only have come from the collector.
    PlaceAt(collectorObject, Vector3{2.0f, 1.0f, 0.0f});
    auto* collector = Add<Game::CoinCollector>(collectorObject);
    collector->soundEffects = m_Sounds;
    collector->pickupEffectPrefab = ManagedObject(MakePrefab("Sparkle"))->get_transform();
    Frame();
    GameObject& stone = MakeGameObject("Stone");
    AddNative<CircleCollider2D>(stone);
    // The trigger handler is called directly, without a physics contact. The stone has neither the
    // coin tag nor a Coin component, and it must be passed over without an exception.
    EXPECT_EQ(GameTest::RaisedClassOf([&] { collector->OnTriggerEnter2D(ManagedObject(stone)->GetComponent<OrvexEngine::Collider2D>()); }), "(nothing raised)");
    EXPECT_EQ(m_Effects->get_Count(), 0) << "an untagged object is not a coin";

    int32_t total = 0;
    int effects = 0;
    // The running total goes 0, 3, 8. Zero comes first to show that a worthless coin still sounds,
    // returns and leaves an effect.
    for (int32_t value : {0, 3, 5})
    {
        // No frame runs between the coins, so the sound of the previous one would still be playing
        // and would satisfy the check below.
        m_Sounds->source02->Stop();
        OrvexEngine::Transform* coin = SpawnCoin(MakeCoinPrefab(value), Vector3{9.0f, 0.0f, 0.0f});
        EXPECT_EQ(GameTest::RaisedClassOf([&] { collector->OnTriggerEnter2D(coin->GetComponent<OrvexEngine::Collider2D>()); }), "(nothing raised)");
        total += value;
        ++effects;
        EXPECT_EQ(collector->coinsCollected, total) << value;
        EXPECT_TRUE(m_Sounds->source02->get_isPlaying()) << value;
        EXPECT_FALSE(Active(coin)) << value << ": back in the coin pool";
        // Effects stay out because no frame runs, so their count rises by one with each coin.
        ASSERT_EQ(m_Effects->get_Count(), effects) << value;
    }
    EXPECT_TRUE(Vector3::op_Equality(m_Effects->get_Item(0)->get_position(), Vector3{2.0f, 1.0f, 0.0f})) << "at the collector";
}

TEST_F(CoinTest, ACoinReturnedBeforeItsLifetimeDoesNotShrinkAndGetsAWholeLifetimeWhenTakenAgain)
{
    MakeCoinScene();
    GameObject& prefab = MakeCoinPrefab(1);
    // The lifetime is set on the prefab before the first spawn, so the instance is created with
    // it.
    Add<Game::CoinExpiry>(prefab)->lifetime = 0.5f;
    OrvexEngine::Transform* coin = SpawnCoin(prefab, Vector3::get_zero());
    RunFrame(0.3);
    m_Coins->Despawn(coin);
    // The return has to stop the countdown. Left running, the first lifetime of 0.5 s would end
    // during the second hand-out and shrink a coin that has been out for only 0.3 s.
    EXPECT_FALSE(coin->GetComponent<Game::CoinExpiry>()->running);
    RunFrame(0.1);
    ASSERT_EQ(SpawnCoin(prefab, Vector3::get_zero()), coin) << "the waiting coin is reused";
    RunFrame(0.3);
    RunFrame(0.01);
    EXPECT_TRUE(Active(coin));
    EXPECT_FLOAT_EQ(coin->get_localScale().x, 1.0f) << "0.7 s after the first hand-out, 0.31 s into the second";
    // This brings the second hand-out to 0.31 + 0.2 = 0.51 s, just past the lifetime, so the first
    // shrink step is taken here and the loop below finds a scale under 1 from its first pass.
    RunFrame(0.2);
    int frames = 0;
    while (Active(coin) && frames < 40)
    {
        EXPECT_LT(coin->get_localScale().x, 1.0f);
        RunFrame();
        ++frames;
    }
    EXPECT_FALSE(Active(coin));
    // The frame that ended the lifetime shrank it once; 0.75^17 is the first power of 0.75 at or
    // below 0.01 (0.75^16 = 0.01002), and the frame after that step returns it.
    EXPECT_EQ(frames, 17);
}

TEST_F(CoinTest, CoinReturnSendsItsCoinBackToTheCoinPool)
{
    MakeCoinScene();
    GameObject& prefab = MakeCoinPrefab(1);
    Add<Game::CoinReturn>(prefab);
    OrvexEngine::Transform* coin = SpawnCoin(prefab, Vector3::get_zero());
    coin->GetComponent<Game::CoinReturn>()->ReturnCoin();
    EXPECT_FALSE(Active(coin));
    // The pool counts the coins that are handed out, so a returned one no longer shows.
    EXPECT_EQ(m_Coins->get_Count(), 0);
}

// The order is MakeCoinScene, MakeRain, StartRain. Whatever the rain should find at its start,
// such as a pending beam boss, is set before StartRain. MakeRain can be called again for another
// rain in the same test, and the members then point at the newest one.
class CoinRainTest : public CoinTest
{
protected:
    void MakeRain()
    {
        GameObject& holder = MakeGameObject("SpawnerHolder");
        // The holder is never activated, so the spawner does no work of its own and merely carries
        // the two wave flags the tests set.
        holder.SetActive(false);
        m_Spawner = Add<Game::CreatureSpawner>(holder);
        GameObject& area = MakeGameObject("RainArea");
        // A width of 10 centred on the origin gives the range of -5 to 5 that the drop positions
        // are checked against.
        ManagedObject(area)->get_transform()->set_localScale(Vector3{10.0f, 1.0f, 1.0f});
        GameObject& rainObject = MakeGameObject("Rain");
        // The rain must not start before its prefab, area and spawner are assigned, so its object
        // stays inactive until StartRain.
        rainObject.SetActive(false);
        m_Rain = Add<Game::CoinRain>(rainObject);
        // The counter gives each rain a coin prefab with a name of its own: Coin0, then Coin1,
        // then Coin2.
        m_Rain->coinPrefab = ManagedObject(MakeCoinPrefab(m_Rains++));
        m_Rain->rainArea = ManagedObject(area);
        m_Rain->spawner = m_Spawner;
        m_RainObject = &rainObject;
    }

    void StartRain()
    {
        m_RainObject->SetActive(true);
        // A frame of no length starts the rain without using up any time, so the tests count their
        // intervals from zero.
        Frame(0.0);
    }

    int32_t m_Rains = 0;
    Game::CreatureSpawner* m_Spawner = nullptr;
    Game::CoinRain* m_Rain = nullptr;
    GameObject* m_RainObject = nullptr;
};

TEST_F(CoinRainTest, CoinsFallEveryEighthOfASecondAcrossTheAreaAtWholeHeights)
{
    MakeCoinScene();
    MakeRain();
    StartRain();
    // 24 frames of 0.0625 s make 1.5 s, and 1.5 / 0.125 = 12 coins. Both times are exact in
    // binary, so no rounding can move a drop to another frame.
    Frames(24, 0.0625);
    EXPECT_FLOAT_EQ(m_Rain->coinsDropped, 12.0f) << "1.5 s, two frames a coin";
    ASSERT_EQ(m_Coins->get_Count(), 12);
    for (int32_t i = 0; i < m_Coins->get_Count(); ++i)
    {
        const Vector3 at = m_Coins->get_Item(i)->get_position();
        EXPECT_TRUE(at.x >= -5.0f && at.x <= 5.0f) << at.x;
        // Heights are whole numbers from 0 to 19, so comparing with the floor is exact.
        EXPECT_TRUE(at.y >= 0.0f && at.y <= 19.0f && at.y == std::floor(at.y)) << at.y;
        EXPECT_FLOAT_EQ(at.z, 0.0f);
    }
}

TEST_F(CoinRainTest, EitherSpawnerFlagStopsTheRainForGoodAndOnlyBothLogTheEnd)
{
    struct Case
    {
        bool fullySpawned;
        bool ending;
        bool logs;
    };
    MakeCoinScene();
    // The first two cases set one flag each, which ends the rain silently; only the third, with
    // both set, may write the log line.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}})
    {
        MakeRain();
        StartRain();
        Frames(5, 0.05);
        const float before = m_Rain->coinsDropped;
        EXPECT_GT(before, 0.0f);
        // Each case has a capture of its own, so a line logged by an earlier rain is not counted.
        LogCapture log;
        m_Spawner->waveFullySpawned = c.fullySpawned;
        m_Spawner->waveEnding = c.ending;
        // These 0.2 s are longer than the interval of 0.125 s, so a drop falls due while the flag
        // is set. That coin is still dropped, and the rain ends after it.
        Frames(4, 0.05);
        const float dropped = m_Rain->coinsDropped;
        EXPECT_FLOAT_EQ(dropped, before + 1.0f) << "the drop that found the flag set was the last";
        // Clearing the flags plays the part of a new wave. The next 20 frames cover a whole
        // second, enough for several more coins if the rain had merely paused.
        m_Spawner->waveFullySpawned = false;
        m_Spawner->waveEnding = false;
        Frames(20, 0.05);
        EXPECT_FLOAT_EQ(m_Rain->coinsDropped, dropped) << "the next wave brings no rain";
        EXPECT_EQ(log.CountOf(Game::Names::kCoinRainEndedLog), c.logs ? 1u : 0u);
        // The coins are returned so that the next case starts with an empty pool.
        m_Coins->DespawnAll();
    }
}

TEST_F(CoinRainTest, ABeamBossLevelGetsNoRain)
{
    MakeCoinScene();
    MakeRain();
    // The flag is set ahead of the start, and the check for zero coroutines below shows that the
    // rain ended at once instead of waiting for the boss to pass.
    m_GameData->beamBossPending = true;
    StartRain();
    Frames(20, 0.05);
    EXPECT_EQ(m_Coins->get_Count(), 0);
    EXPECT_EQ(CoroutinesOf(m_Rain), 0);
}

TEST_F(CoinTest, AddScoreAddsNegativeAmountsToo)
{
    GameObject& holder = MakeGameObject(Game::Names::kScoreCounterObject);
    auto* counter = Add<Game::ScoreCounter>(holder);
    counter->AddScore(30);
    counter->AddScore(-45);
    // 30 - 45 = -15: the score is not held at zero. The object has no Text here, so adding to the
    // score must also work without a label.
    EXPECT_EQ(counter->score, -15);
}

TEST_F(CoinTest, AScoreCounterOnATextShowsItsScoreFromTheStartAndAtEachAddition)
{
    GameObject& holder = MakeGameObject(Game::Names::kScoreCounterObject);
    auto* label = Add<OrvexEngine::UI::Text>(holder);
    auto* counter = Add<Game::ScoreCounter>(holder);
    counter->score = 7;
    // Start is called by hand, so the label can be checked without running a frame. The score then
    // goes from 7 to 37 to -8.
    counter->Start();
    EXPECT_EQ(System::String::ToUtf8(label->get_text()), "7");
    counter->AddScore(30);
    EXPECT_EQ(System::String::ToUtf8(label->get_text()), "37");
    counter->AddScore(-45);
    EXPECT_EQ(System::String::ToUtf8(label->get_text()), "-8");
}

TEST_F(CoinTest, AFadingSpriteReturnsToTheRubblePoolOnlyWhenItsTargetIsNearlyClear)
{
    SpawnPool* rubble = MakePool(Game::Names::kRubblePool);
    // A target alpha of 0 counts as nearly clear and sends the piece back; 0.06 does not, so that
    // piece stays out at its target alpha.
    for (auto [targetAlpha, returns] : {std::pair{0.0f, true}, std::pair{0.06f, false}})
    {
        GameObject& prefab = MakePrefab(returns ? "Rubble" : "LastingRubble");
        AddNative<SpriteRenderer>(prefab);
        auto* fade = Add<Game::SpriteFadeOut>(prefab);
        fade->startColor = Color{1.0f, 0.5f, 0.5f, 1.0f};
        fade->targetColor = Color{0.0f, 0.0f, 0.0f, targetAlpha};
        OrvexEngine::Transform* piece = rubble->Spawn(ManagedObject(prefab)->get_transform());
        auto* sprite = piece->GetComponent<OrvexEngine::SpriteRenderer>();
        // The green of 0.5 differs from the target's 0, so it tells the start colour from the end
        // of the fade.
        EXPECT_FLOAT_EQ(sprite->get_color().g, 0.5f) << "the start colour at the hand-out";
        // 56 frames of 0.025 s make 1.4 s, just inside the hold of 1.5 s. The 200 frames below add
        // 5 s for the fade.
        Frames(56, 0.025);
        EXPECT_FLOAT_EQ(sprite->get_color().a, 1.0f) << "for 1.5 s";
        Frames(200, 0.025);
        EXPECT_EQ(Active(piece), !returns) << targetAlpha;
        if (!returns)
            EXPECT_NEAR(sprite->get_color().a, targetAlpha, 1e-3f);
        rubble->DespawnAll();
    }
}

TEST_F(CoinTest, APickupGrowsInByHalvesFromAHundredthUntilItReachesItsBaseScale)
{
    GameObject& pickup = MakeGameObject("Pickup");
    // The object stays inactive until the base scale is set and the grow-in is added, so the
    // grow-in starts with the value it has to read.
    pickup.SetActive(false);
    Add<GameTest::FlyingPickupStandIn>(pickup)->baseScale = Vector3{2.0f, 2.0f, 1.0f};
    auto* grow = Add<Game::PickupGrowIn>(pickup);
    pickup.SetActive(true);
    OrvexEngine::Transform* own = ManagedObject(pickup)->get_transform();
    Frame();
    EXPECT_FLOAT_EQ(grow->targetScale.x, 2.0f);
    // One step from a hundredth: 0.01 * 1.5 = 0.015.
    EXPECT_FLOAT_EQ(own->get_localScale().x, 0.015f) << "the first step is taken with the start";
    Frames(20);
    // 0.01 * 1.5^13 = 1.946 is still below 2; the next step overshoots to 2.92.
    EXPECT_NEAR(own->get_localScale().x, 0.01f * std::pow(1.5f, 14.0f), 1e-3f);
    EXPECT_EQ(CoroutinesOf(grow), 0);
}

TEST_F(CoinTest, TheSpinnerStepsZByAFixedAmountPerFrameAndZeroesXAndY)
{
    GameObject& spun = MakeGameObject("Spun");
    ManagedObject(spun)->get_transform()->set_eulerAngles(Vector3{10.0f, 20.0f, 30.0f});
    auto* spinner = Add<Game::ZSpinner>(MakeGameObject("Spinner"));
    spinner->target = ManagedObject(spun)->get_transform();
    spinner->stepDegrees = 5.0f;
    // One frame is fifty times as long as the other, yet each must add the same 5 degrees: 30 + 5
    // + 5 = 40. A step scaled by time would end elsewhere.
    Frame(0.01);
    Frame(0.5);
    const Vector3 euler = EulerOf(spun);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 40.0f, 1e-3f);
}

TEST_F(CoinTest, TheShipProbeLogsTheShipAndLeavesATaggedObjectAndIgnoresOthers)
{
    GameObject& ship = MakeGameObject("Ship");
    ManagedObject(ship)->set_tag(System::String::FromUtf8(Game::Names::kShipTag));
    AddNative<CircleCollider2D>(ship);
    GameObject& other = MakeGameObject("Other");
    AddNative<CircleCollider2D>(other);
    auto* probe = Add<Game::ShipTagProbe>(MakeGameObject("Probe"));
    LogCapture log;
    probe->OnTriggerEnter2D(ManagedObject(other)->GetComponent<OrvexEngine::Collider2D>());
    EXPECT_EQ(log.Count(), 0u);
    probe->OnTriggerEnter2D(ManagedObject(ship)->GetComponent<OrvexEngine::Collider2D>());
    EXPECT_EQ(log.CountOf(Game::Names::kShipProbeLog), 1u);
    auto* tagged = OrvexEngine::GameObject::FindGameObjectsWithTag(System::String::FromUtf8(Game::Names::kShipTag));
    // The two are the ship itself and the object the probe left behind with the same tag.
    EXPECT_EQ(tagged->Length(), 2);
    for (int32_t i = 0; i < tagged->Length(); ++i)
        if (tagged->Data()[i] != ManagedObject(ship))
            OrvexEngine::Object::DestroyImmediate(tagged->Data()[i]);
}
}  // namespace
