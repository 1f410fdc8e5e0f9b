// The level's coins as the coin prefab makes them, played end to end from a state set up directly:
// a coin the pool hands out for the first time grows in from a hundredth, drifts to a spot near
// where it fell and wakes its trigger half a second later; one left lying shrinks away at the end
// of its lifetime into the pool and, handed out again, comes back whole; one the ship takes early
// never shrinks on its old lifetime but lies a new one when it is used again; and while any coin
// lies about, the level controller's `attackRunning` stays set, the last one gone clearing it.
// The coin rain is switched off first, so that only the test's own coins are about.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Gameplay/Coins/CoinCollector.h"
#include "Game/Gameplay/Coins/CoinExpiry.h"
#include "Game/Gameplay/Coins/CoinMagnet.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Movers/FlyingPickup.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace CoinContentChecks
{
using FramePixels::Pixel;
using FramePixels::Rgb;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using SceneEntry::ScriptOf;

constexpr int kFramesPerSecond = 60;
// The prefab's settings: the size the grow-in ends on, the trigger's wake and the lifetime.
constexpr float kBaseScale = 0.864f;
constexpr int kWakeFrames = kFramesPerSecond / 2;
constexpr int kLifetimeFrames = 10 * kFramesPerSecond;
// From its base scale a coin shrinks by a quarter a frame to a hundredth: sixteen frames.
constexpr int kShrinkFrames = 16;

template <class T>
T* ScriptOn(Transform* instance, const char* className)
{
    EXPECT_NE(instance, nullptr) << className;
    return instance != nullptr ? reinterpret_cast<T*>(GameSession::FindComponent(instance->get_gameObject(), className)) : nullptr;
}

Quillomar::SpawnPool* Coins() { return Game::PoolNamed(Game::Names::kCoinPool); }

Transform* SpawnCoin(Vector3 at) { return Coins()->Spawn(System::String::FromUtf8("Coin"), at, Quaternion::get_identity()); }

// Hands coins out until the pool gives back `wanted` (it hands out its oldest waiting copy
// first); the others are left lying at `aside`. False when it never does.
bool SpawnUntil(Transform* wanted, Vector3 at, Vector3 aside)
{
    for (int i = 0; i < 64; ++i)
    {
        Transform* coin = SpawnCoin(at);
        if (coin == wanted)
            return true;
        if (coin == nullptr)
            return false;
        coin->set_position(aside);
    }
    return false;
}

bool CollisionEnabled(Transform* coin) { return coin->get_gameObject()->GetComponent<OrvexEngine::CircleCollider2D>()->get_enabled(); }

bool IsCoinTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{250, 200, 50}, 40);
}

// The level entered with its coin rain off, up to the start of its play.
struct LevelWithoutRain
{
    GameSession& session;
    GameObject* ship = nullptr;
    float magnetRadius = 0.0f;

    LevelWithoutRain() : session(SceneEntry::Enter("Level"))
    {
        GameObject* rain = GameSession::FindGameObject("CoinRain");
        EXPECT_NE(rain, nullptr);
        if (rain != nullptr)
            rain->SetActive(false);
        EXPECT_TRUE(SceneEntry::UntilPlayBegins(session));
        ship = GameSession::FindGameObject("Ship");
        auto* magnet = ScriptOf<Game::CoinMagnet>("CoinMagnet", "CoinMagnet");
        if (magnet != nullptr)
            magnetRadius = magnet->radius;
    }

    Vector3 ShipAt() const { return ship->get_transform()->get_position(); }
    // A spot in view beside the ship that a coin's drift of five units cannot carry into the
    // magnet's reach.
    Vector3 OutOfReach(float up = 2.0f) const
    {
        return Vector3::op_Addition(ShipAt(), Vector3{-(magnetRadius + 8.0f), up, 0.0f});
    }
};

TEST(CoinContent, ACoinHandedOutFirstGrowsInDriftsNearWhereItFellAndWakesItsTriggerLater)
{
    LogCapture log;
    LevelWithoutRain level;
    ASSERT_TRUE(level.ship != nullptr && level.magnetRadius > 0.0f);
    const Vector3 dropAt = level.OutOfReach();
    Transform* coin = SpawnCoin(dropAt);
    ASSERT_NE(coin, nullptr);
    auto* pickup = ScriptOn<Game::FlyingPickup>(coin, "FlyingPickup");
    ASSERT_NE(pickup, nullptr);
    EXPECT_NEAR(pickup->baseScale.x, kBaseScale, 1e-5f);

    // Its first frame draws it a hundredth grown by half; each later one by half again.
    const GameSession::Frame small = level.session.Shoot("CoinContent-dropped");
    ASSERT_GT(small.width, 0);
    std::vector<float> scales{coin->get_localScale().x};
    for (int frames = 0; frames < 20; ++frames)
    {
        ASSERT_TRUE(level.session.Step(1));
        scales.push_back(coin->get_localScale().x);
    }
    EXPECT_NEAR(scales.front(), 0.015f, 1e-4f);
    const auto grown = std::find_if(scales.begin(), scales.end(), [](float scale) { return scale >= kBaseScale; });
    ASSERT_NE(grown, scales.end()) << "it grew to its base scale";
    EXPECT_EQ(grown - scales.begin(), 10) << "eleven steps of half from a hundredth";
    for (auto at = scales.begin() + 1; at <= grown; ++at)
        EXPECT_NEAR(*at / *(at - 1), 1.5f, 1e-3f);
    EXPECT_LT(*grown, kBaseScale * 1.01f) << "the base scale is the size the growth ends on";
    EXPECT_TRUE(std::all_of(grown, scales.end(), [&](float scale) { return scale == *grown; })) << "then it stays";

    // Drifting toward a spot within five units of where it fell, its trigger still asleep.
    EXPECT_TRUE(pickup->moving);
    EXPECT_FALSE(pickup->homing);
    EXPECT_LE(std::fabs(pickup->destination.x - dropAt.x), 5.0f);
    EXPECT_LE(std::fabs(pickup->destination.y - dropAt.y), 5.0f);
    EXPECT_FALSE(CollisionEnabled(coin)) << "asleep for the first half second";
    ASSERT_TRUE(level.session.Step(kWakeFrames));
    EXPECT_TRUE(CollisionEnabled(coin)) << "awake after half a second";
    EXPECT_LT(Vector3::Distance(coin->get_position(), pickup->destination), Vector3::Distance(dropAt, pickup->destination) * 0.5f + 0.01f)
        << "most of the way to its spot, easing at two a second";

    // Drawn: the dropped coin a speck, the grown one its gold disc.
    const GameSession::Frame big = level.session.Shoot("CoinContent-grown");
    ASSERT_GT(big.width, 0);
    const Pixel dropped = FramePixels::Projected(small, dropAt), lying = FramePixels::Projected(big, coin->get_position());
    ASSERT_TRUE(FramePixels::Inside(small, dropped) && FramePixels::Inside(big, lying));
    const int radius = FramePixels::Texels(big, 40);
    const int specks = FramePixels::CountAround(small, dropped, radius, [&](int x, int y) { return IsCoinTexel(small, x, y); });
    const int disc = FramePixels::CountAround(big, lying, radius, [&](int x, int y) { return IsCoinTexel(big, x, y); });
    EXPECT_GT(disc, FramePixels::TexelArea(big, 60)) << "the grown coin shows at " << lying.x << "," << lying.y;
    EXPECT_LT(specks * 10, disc) << "the dropped one hardly";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(CoinContent, ACoinLeftLyingShrinksAwayIntoThePoolAtTheEndOfItsLifetimeAndComesBackWhole)
{
    LogCapture log;
    LevelWithoutRain level;
    ASSERT_TRUE(level.ship != nullptr && level.magnetRadius > 0.0f);
    Transform* coin = SpawnCoin(level.OutOfReach());
    ASSERT_NE(coin, nullptr);
    auto* expiry = ScriptOn<Game::CoinExpiry>(coin, "CoinExpiry");
    ASSERT_NE(expiry, nullptr);
    EXPECT_TRUE(expiry->running);

    ASSERT_TRUE(level.session.Step(kLifetimeFrames - 5));
    EXPECT_TRUE(Coins()->IsSpawned(coin));
    EXPECT_NEAR(coin->get_localScale().x, kBaseScale, 0.01f) << "whole until its lifetime ends";
    float last = coin->get_localScale().x;
    int shrinking = 0;
    for (int frames = 0; frames < 60 && coin->get_gameObject()->get_activeSelf(); ++frames)
    {
        ASSERT_TRUE(level.session.Step(1));
        const float scale = coin->get_localScale().x;
        if (!coin->get_gameObject()->get_activeSelf())
            break;
        if (scale < last)
        {
            EXPECT_NEAR(scale / last, 0.75f, 1e-3f);
            ++shrinking;
        }
        last = scale;
    }
    EXPECT_FALSE(coin->get_gameObject()->get_activeSelf()) << "gone after its lifetime";
    EXPECT_FALSE(Coins()->IsSpawned(coin)) << "back in the coin pool";
    EXPECT_FALSE(expiry->running);
    EXPECT_GE(shrinking, kShrinkFrames - 1) << "it shrank a quarter a frame on the way";
    EXPECT_NEAR(coin->get_localScale().x, kBaseScale, 1e-5f) << "waiting at its base scale";

    // Handed out again it is whole at once and lies a full lifetime.
    ASSERT_TRUE(SpawnUntil(coin, level.OutOfReach(), level.OutOfReach(8.0f)));
    ASSERT_TRUE(level.session.Step(1));
    EXPECT_NEAR(coin->get_localScale().x, kBaseScale, 1e-5f);
    EXPECT_TRUE(expiry->running);
    ASSERT_TRUE(level.session.Step(kLifetimeFrames / 2));
    EXPECT_TRUE(Coins()->IsSpawned(coin));
    EXPECT_NEAR(coin->get_localScale().x, kBaseScale, 1e-5f);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(CoinContent, ACoinTheShipTakesNeverShrinksOnItsOldLifetimeAndLiesANewOneWhenUsedAgain)
{
    LogCapture log;
    LevelWithoutRain level;
    ASSERT_TRUE(level.ship != nullptr && level.magnetRadius > 0.0f);
    auto* collector = ScriptOf<Game::CoinCollector>("CoinCollector", "CoinCollector");
    ASSERT_NE(collector, nullptr);
    Transform* coin = SpawnCoin(level.OutOfReach());
    ASSERT_NE(coin, nullptr);
    auto* expiry = ScriptOn<Game::CoinExpiry>(coin, "CoinExpiry");
    ASSERT_NE(expiry, nullptr);

    // Four seconds on, brought to the ship, which takes it.
    const int taken = 4 * kFramesPerSecond;
    ASSERT_TRUE(level.session.Step(taken));
    const int before = collector->coinsCollected;
    for (int frames = 0; frames < 30 && coin->get_gameObject()->get_activeSelf(); ++frames)
    {
        coin->set_position(level.ShipAt());
        ASSERT_TRUE(level.session.Step(1));
    }
    ASSERT_FALSE(Coins()->IsSpawned(coin)) << "the collector took it";
    EXPECT_EQ(collector->coinsCollected, before + 1);
    EXPECT_FALSE(expiry->running);

    // Used again at once: past the end of the lifetime it had, it lies whole.
    ASSERT_TRUE(SpawnUntil(coin, level.OutOfReach(), level.OutOfReach(8.0f)));
    EXPECT_TRUE(expiry->running);
    const int oldEnd = kLifetimeFrames - taken;
    ASSERT_TRUE(level.session.Step(oldEnd + kShrinkFrames + 10));
    EXPECT_TRUE(Coins()->IsSpawned(coin)) << "not returned on its old lifetime";
    EXPECT_NEAR(coin->get_localScale().x, kBaseScale, 1e-5f) << "nor shrunk";

    // Its new lifetime ends ten seconds after it was used again.
    for (int frames = oldEnd + kShrinkFrames + 10; frames < kLifetimeFrames + 2 * kShrinkFrames && Coins()->IsSpawned(coin); ++frames)
        ASSERT_TRUE(level.session.Step(1));
    EXPECT_FALSE(Coins()->IsSpawned(coin)) << "returned at the end of its new lifetime";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(CoinContent, WhileAnyCoinLiesAboutTheLevelsAttackStaysRunningAndTheLastOneGoneClearsIt)
{
    LogCapture log;
    LevelWithoutRain level;
    ASSERT_TRUE(level.ship != nullptr && level.magnetRadius > 0.0f);
    auto* controller = ScriptOf<Game::LevelController>("GameController", "LevelController");
    ASSERT_NE(controller, nullptr);
    Coins()->DespawnAll();
    ASSERT_TRUE(level.session.Step(2));
    EXPECT_FALSE(controller->attackRunning) << "no coin about";

    Transform* first = SpawnCoin(level.OutOfReach());
    Transform* second = SpawnCoin(level.OutOfReach(6.0f));
    ASSERT_TRUE(first != nullptr && second != nullptr && first != second);
    for (int frames = 0; frames < 5; ++frames)
    {
        controller->attackRunning = false;
        ASSERT_TRUE(level.session.Step(1));
        EXPECT_TRUE(controller->attackRunning) << "set again in frame " << frames;
    }

    // One of the two taken back: the other keeps the attack running.
    Coins()->Despawn(first);
    ASSERT_TRUE(level.session.Step(1));
    EXPECT_TRUE(controller->attackRunning);
    // The last gone: it stays clear.
    Coins()->Despawn(second);
    EXPECT_FALSE(controller->attackRunning);
    ASSERT_TRUE(level.session.Step(10));
    EXPECT_FALSE(controller->attackRunning);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}
}  // namespace CoinContentChecks
