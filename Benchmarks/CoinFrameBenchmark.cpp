// The coin storm: the level scene the data builder writes from the game's content (the build list's
// "Level"), played in process by the player's start-up (Tests/Game/GameSession.h), headless at
// 1136x640 on Mesa's llvmpipe, each frame 1/60 s of game time. The figure is the main thread's CPU time per frame
// (CLOCK_THREAD_CPUTIME_ID; llvmpipe rasterises on two threads of its own, LP_NUM_THREADS, which
// are not in it), with its time on the clock beside it as "wall_ms", over 600 timed frames after a
// warm-up of 60.
//
// Once play has begun, a steering finger holds the ship in the middle of the view, the spawner
// stops its waves, and the level is driven through its own components:
// - 300 coins are taken from the level's coin pool, on rings around the ship (each given its coin
//   script, worth one, where the content's coin does not carry it yet), and each is attracted as
//   a magnet attracts it (its flight to the ship, a coroutine that meets the ship
//   anew every frame); a coin that has reached the ship is put back on its ring, so that all 300
//   fly at once all the time;
// - 20 pursuers (the drift chasers, with their 3D bodies beside their 2D ones, which fire at the
//   ship) are spawned from the creature pool into the spawner's live list, around the ship; the
//   ship takes no damage;
// - the HUD's score text (a copy of the HUD's theme label carrying a score counter, where the
//   level places its score text, under the shield panel; the content holds it back for now) counts
//   every coin that reached the ship through the counter, which is some every frame.
//
// Baseline in the same run, after the game's frames: the engine's plain frame of the same scene.
// The game assembly's scripts are removed (the pools stay: they have no per-frame work; the
// engine's own components stay) and one plain native loop does the same to the same bodies each
// frame: every coin stepped toward the ship at the coins' flight speed and put back on its ring
// once there, every pursuer moved by the step it made in the game's last frame, and the score text
// written. Target: the game's frame within 1.3x the plain frame.
//
// The peer is Godot 3 (godot3 under xvfb-run at --fixed-fps 60, as the other peers run): 300
// Area2D coins with sprites and circle shapes, each pulled toward a moving body by its own
// GDScript, 20 RigidBody nodes in 3D physics, and a Label changing every frame
// (Benchmarks/Peers/CoinFrame). It times its frames on the clock; installed only when asked
// (ORVEX_INSTALL_BENCHMARK_PEERS=1). Target: the game's frame at most half the peer's.
//
// Every timed frame must have its 300 coins and 20 pursuers out, the score text changed within
// two frames (the share of frames that changed it is "score_changes_per_frame"), and must
// have drawn at least the quads of every coin and pursuer whose centre is in view (the device's
// frame statistics); the frame after the last timed one is read back, and most coins well inside
// the view must show there. Otherwise the benchmark reports an error instead of a time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/FrameWorkCheck.h"
#include "Benchmarks/GameFrameTiming.h"
#include "Game/FrontEnd/ThemeLabel.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Coins/Coin.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using GameFrameTiming::Text;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kCoins = 300;
constexpr int kPursuers = 20;
// The drift chaser in the level's weight table.
constexpr int32_t kPursuerPrefab = 2;
// The coins' rings: 4 to 10 units from the ship, so that a coin flies 10 to 24 frames.
constexpr float kInnerRing = 4.0f;
constexpr float kRingBand = 6.0f;
// A coin this near the ship has reached it.
constexpr float kReached = 0.5f;
constexpr int kMostArrivalFrames = 900;
constexpr int kFillFrames = 60;
constexpr char kSteeringTouches[] = "5 down 0 0.55 0.50\n";
constexpr int kTouchFrames = 10;
// Where the level placed its score text: under the shield panel, at the HUD's top left.
constexpr Vector2 kScoreTextPosition{24.0f, -112.0f};

OrvexEngine::GameObject* Tagged(const char* tag) { return OrvexEngine::GameObject::FindGameObjectWithTag(Text(tag)); }

bool Active(Transform* transform)
{
    return OrvexEngine::Object::op_Implicit(transform) && transform->get_gameObject()->get_activeInHierarchy();
}

bool InView(OrvexEngine::Camera* camera, Vector3 world)
{
    const Vector3 at = camera->WorldToViewportPoint(world);
    return at.z > 0.0f && at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f;
}

Vector3 StepToward(Vector3 from, Vector3 to, float reach)
{
    const Vector3 gap = Vector3::op_Subtraction(to, from);
    const float distance = Vector3::Magnitude(gap);
    if (distance <= reach)
        return to;
    return Vector3::op_Addition(from, Vector3::op_Multiply(gap, reach / distance));
}

struct CoinFrameCount
{
    int coins = 0;
    int pursuers = 0;
    int spritesInView = 0;
    std::string score;
    FrameWork work;
};

// The storm as the level holds it.
class CoinStorm
{
public:
    std::vector<Transform*> coins;
    std::vector<Vector3> ringOffsets;
    std::vector<Transform*> pursuers;
    Transform* ship = nullptr;
    OrvexEngine::UI::Text* scoreText = nullptr;
    Game::ScoreCounter* scoreCounter = nullptr;
    std::string error;

    static CoinStorm& Get()
    {
        static CoinStorm storm;
        return storm;
    }

    bool Usable(benchmark::State& state) const
    {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return error.empty();
    }

    // The coins that reached the ship, put back on their rings; how many there were.
    int PutBackReached()
    {
        const Vector3 at = ship->get_position();
        int reached = 0;
        for (size_t i = 0; i < coins.size(); ++i)
            if (Vector3::Distance(coins[i]->get_position(), at) < kReached)
            {
                coins[i]->set_position(Vector3::op_Addition(at, ringOffsets[i]));
                ++reached;
            }
        return reached;
    }

    // Before each of the game's frames: the reached coins counted on the score and put back, and
    // the ship kept from harm.
    void KeepStorming()
    {
        m_ShipHealth->invulnerable = true;
        if (const int reached = PutBackReached(); reached > 0)
            scoreCounter->AddScore(reached);
    }

    CoinFrameCount Count() const
    {
        CoinFrameCount count;
        OrvexEngine::Camera* camera = OrvexEngine::Camera::get_main();
        for (Transform* coin : coins)
            if (Active(coin))
            {
                ++count.coins;
                count.spritesInView += InView(camera, coin->get_position()) ? 1 : 0;
            }
        for (Transform* pursuer : pursuers)
            if (Active(pursuer))
            {
                ++count.pursuers;
                count.spritesInView += InView(camera, pursuer->get_position()) ? 1 : 0;
            }
        count.score = scoreText->get_text()->ToUtf8();
        count.work = FrameWorkOf(*GetGfxDevice());
        return count;
    }

private:
    CoinStorm() { Start(); }

    void Start()
    {
        // The session's screen is 1136x640 points at one texel a point (its default scale). Sound
        // mixes on its own thread, as it does on a device.
        GameSession::Options options;
        options.firstScene = "Level";
        options.soundFollowsFrames = false;
        GameSession& session = GameSession::Start(options);
        if (!WaitForPlay(session))
        {
            error = "the level's play did not begin";
            return;
        }
        std::string cause;
        if (!session.Play(kSteeringTouches, kTouchFrames, &cause))
        {
            error = "the steering touch did not play: " + cause;
            return;
        }
        OrvexEngine::GameObject* shipObject = Tagged(Game::Names::kShipTag);
        m_ShipHealth = shipObject != nullptr ? shipObject->GetComponent<Game::ShipHealth>() : nullptr;
        if (m_ShipHealth == nullptr || Game::CreatureSpawner::instance == nullptr)
        {
            error = "the level has no ship with its health, or no creature spawner";
            return;
        }
        ship = shipObject->get_transform();
        m_ShipHealth->invulnerable = true;
        if (!PlaceScoreText())
            return;
        SpawnPursuers();
        if (!SpawnCoins())
            return;
        for (int frame = 0; frame < kFillFrames; ++frame)
        {
            KeepStorming();
            if (!session.Step(1))
            {
                error = "the level stopped as the storm began";
                return;
            }
        }
    }

    static bool WaitForPlay(GameSession& session)
    {
        OrvexEngine::GameObject* controller = Tagged("GameController");
        auto* level = controller != nullptr ? controller->GetComponent<Game::LevelController>() : nullptr;
        for (int frame = 0; level != nullptr && frame < kMostArrivalFrames; ++frame)
        {
            if (level->playBegun)
                return true;
            if (!session.Step(1))
                return false;
        }
        return false;
    }

    // The HUD's score text, where the level placed it with its counter: a text of the HUD's own
    // (the theme label's, which the HUD already draws) carrying the score counter.
    bool PlaceScoreText()
    {
        OrvexEngine::GameObject* label = GameSession::FindGameObject("ThemeLabel");
        OrvexEngine::GameObject* hudRoot = GameSession::FindGameObject("HudRoot");
        if (label == nullptr || hudRoot == nullptr)
        {
            error = "the level's HUD has no theme label or no root";
            return false;
        }
        auto* copy = OrvexEngine::Object::Instantiate(label);
        copy->get_transform()->SetParent(hudRoot->get_transform(), false);
        if (auto* theme = copy->GetComponent<Game::ThemeLabel>())
            OrvexEngine::Object::DestroyImmediate(theme);
        auto* rect = reinterpret_cast<OrvexEngine::RectTransform*>(copy->get_transform());
        rect->set_anchorMin(Vector2{0.0f, 1.0f});
        rect->set_anchorMax(Vector2{0.0f, 1.0f});
        rect->set_pivot(Vector2{0.0f, 1.0f});
        rect->set_anchoredPosition(kScoreTextPosition);
        scoreText = copy->GetComponent<OrvexEngine::UI::Text>();
        scoreCounter = copy->AddComponent<Game::ScoreCounter>();
        if (scoreText == nullptr || scoreCounter == nullptr)
        {
            error = "the score text could not be placed";
            return false;
        }
        scoreCounter->AddScore(0);
        return true;
    }

    void SpawnPursuers()
    {
        Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
        spawner->StopSpawning();
        Transform* prefab = spawner->weightTable->prefabs->get_Item(kPursuerPrefab);
        Quillomar::SpawnPool* pool = Game::PoolNamed(Game::Names::kCreaturePool);
        const Vector3 at = ship->get_position();
        for (int i = 0; i < kPursuers; ++i)
        {
            const Vector3 place{at.x - 12.0f + 2.4f * float(i % 10), at.y + (i < 10 ? 5.0f : -5.0f), 0.0f};
            Transform* pursuer = pool->Spawn(prefab, place, prefab->get_localRotation());
            spawner->liveCreatures->Add(pursuer);
            pursuers.push_back(pursuer);
        }
    }

    bool SpawnCoins()
    {
        Quillomar::SpawnPool* pool = Game::PoolNamed(Game::Names::kCoinPool);
        Transform* prefab = pool->prefabPools->get_Count() > 0 ? pool->prefabPools->get_Item(0)->prefab : nullptr;
        if (prefab == nullptr)
        {
            error = "the level's coin pool has no coin";
            return false;
        }
        const Vector3 at = ship->get_position();
        for (int i = 0; i < kCoins; ++i)
        {
            const float angle = 2.39996f * float(i);
            // Spread over the band, so that some coins reach the ship every frame.
            const float spread = 0.618034f * float(i);
            const float radius = kInnerRing + kRingBand * (spread - std::floor(spread));
            const Vector3 offset{radius * std::cos(angle), radius * std::sin(angle), 0.0f};
            Transform* coin = pool->Spawn(prefab, Vector3::op_Addition(at, offset), prefab->get_rotation());
            if (coin == nullptr)
            {
                error = "the coin pool gave no coin for the " + std::to_string(i) + "th";
                return false;
            }
            // The content's coin waits for its placement with the magnet: it is given its coin
            // script, worth one, as that placement gives it.
            auto* script = coin->GetComponent<Game::Coin>();
            if (script == nullptr)
                script = coin->get_gameObject()->AddComponent<Game::Coin>();
            if (script == nullptr)
            {
                error = "the coin script could not be added to a coin";
                return false;
            }
            script->Attract();
            coins.push_back(coin);
            ringOffsets.push_back(offset);
        }
        return true;
    }

    Game::ShipHealth* m_ShipHealth = nullptr;
};

// The coins' flights last whole frames, so a frame now and then has none reach the ship.
constexpr int kMostFramesSameScore = 2;

std::string CheckFrames(const std::vector<CoinFrameCount>& frames)
{
    int sameScore = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const CoinFrameCount& frame = frames[i];
        const std::string which = "timed frame " + std::to_string(i) + " ";
        if (frame.coins != kCoins || frame.pursuers != kPursuers)
            return which + "had " + std::to_string(frame.coins) + " coins and " + std::to_string(frame.pursuers) +
                   " pursuers out, not 300 and 20";
        sameScore = i > 0 && frame.score == frames[i - 1].score ? sameScore + 1 : 0;
        if (sameScore > kMostFramesSameScore)
            return which + "left the score text at " + frame.score + " for " + std::to_string(sameScore) + " frames";
        if (frame.spritesInView == 0 || frame.work.vertices < 4 * frame.spritesInView)
            return which + "drew " + std::to_string(frame.work.vertices) + " vertices, fewer than the quads of its " +
                   std::to_string(frame.spritesInView) + " coins and pursuers in view";
    }
    return frames.empty() ? "no frame was timed" : "";
}

// Empty when most coins well inside the read-back frame show there (a coin over a pursuer, the
// ship or another coin shows as them).
std::string CheckReadBack(const GameSession::Frame& frame, const CoinStorm& storm)
{
    if (frame.width != 1136 || frame.height != 640)
        return "the last frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", not 1136x640";
    int checked = 0, shown = 0;
    for (Transform* coin : storm.coins)
    {
        const FramePixels::Pixel at = FramePixels::Projected(frame, coin->get_position());
        if (at.x <= 40 || at.x >= frame.width - 40 || at.y <= 40 || at.y >= frame.height - 40)
            continue;
        ++checked;
        shown += FramePixels::CountAround(frame, at, 4, [&](int x, int y) { return FramePixels::IsNotSky(frame, x, y); }) >= 8 ? 1 : 0;
    }
    if (checked == 0)
        return "no coin was in view of the last frame";
    if (shown * 4 < checked * 3)
        return "only " + std::to_string(shown) + " of the " + std::to_string(checked) + " coins in view show in the last frame";
    return "";
}

template <class BeforeFrame>
void TimeStorm(benchmark::State& state, CoinStorm& storm, const char* shotName, BeforeFrame beforeFrame)
{
    std::vector<CoinFrameCount> frames;
    frames.reserve(kMeasuredFrames);
    if (!GameFrameTiming::TimeFrames(state, kWarmUpFrames, frames, beforeFrame, [&storm] { return storm.Count(); }))
        return;
    int changes = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        changes += frames[i].score != frames[i - 1].score ? 1 : 0;
    state.counters["score_changes_per_frame"] = frames.size() > 1 ? double(changes) / double(frames.size() - 1) : 0.0;
    state.counters["coins"] = kCoins;
    state.counters["pursuers"] = kPursuers;
    GameFrameTiming::ReportLastFrameWork(state, frames);
    GameFrameTiming::CheckTimedFrames(state, CheckFrames(frames), beforeFrame, shotName,
                                      [&storm](const GameSession::Frame& last) { return CheckReadBack(last, storm); });
}

void CoinFrame(benchmark::State& state)
{
    CoinStorm& storm = CoinStorm::Get();
    if (!storm.Usable(state))
        return;
    if (GameFrameTiming::SkippedAfterScriptsRemoved(state))
        return;
    TimeStorm(state, storm, "CoinFrame-last", [&storm] { storm.KeepStorming(); });
}

// The plain loop: the coins' flight, their return to the rings, the pursuers' steps and the score.
class PlainStorm
{
public:
    PlainStorm(CoinStorm& storm, std::vector<Vector3> pursuerSteps, int32_t score)
        : m_Storm(storm), m_PursuerSteps(std::move(pursuerSteps)), m_Score(score)
    {
    }

    void Step()
    {
        const Vector3 ship = m_Storm.ship->get_position();
        m_Score += m_Storm.PutBackReached();
        for (Transform* coin : m_Storm.coins)
            coin->set_position(StepToward(coin->get_position(), ship, Game::Coin::kFlightSpeed * kFrameSeconds));
        for (size_t i = 0; i < m_Storm.pursuers.size(); ++i)
            m_Storm.pursuers[i]->set_position(Vector3::op_Addition(m_Storm.pursuers[i]->get_position(), m_PursuerSteps[i]));
        m_Storm.scoreText->set_text(System::String::FromUtf8(std::to_string(m_Score)));
    }

private:
    CoinStorm& m_Storm;
    std::vector<Vector3> m_PursuerSteps;
    int32_t m_Score;
};

void PlainCoinFrame(benchmark::State& state)
{
    CoinStorm& storm = CoinStorm::Get();
    if (!storm.Usable(state))
        return;
    static std::vector<Vector3> steps;
    static int32_t score = 0;
    if (!GameFrameTiming::GameScriptsRemoved())
    {
        // The step each pursuer made: the game's last frame, measured.
        std::vector<Vector3> before;
        for (Transform* pursuer : storm.pursuers)
            before.push_back(pursuer->get_position());
        storm.KeepStorming();
        if (!GameSession::Start().Step(1))
            return state.SkipWithError("the level stopped before its scripts were removed");
        for (size_t i = 0; i < storm.pursuers.size(); ++i)
            steps.push_back(Vector3::op_Subtraction(storm.pursuers[i]->get_position(), before[i]));
        score = storm.scoreCounter->score;
        GameFrameTiming::RemoveGameScripts(true);
        // Without its mover the ship would drift on with the speed it had.
        if (auto* body = storm.ship->GetComponent<OrvexEngine::Rigidbody2D>())
        {
            body->set_velocity(Vector2{0.0f, 0.0f});
            body->set_isKinematic(true);
        }
    }
    PlainStorm plain(storm, steps, score);
    TimeStorm(state, storm, "PlainCoinFrame-last", [&plain] { plain.Step(); });
}

void PeerGodot3CoinFrame(benchmark::State& state)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    const std::string folder = std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/CoinFrame";
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer(Godot3UnderXvfbCommand(folder, "coin_bench.gd", "1136x640", "", "--fixed-fps 60 "));
        const double frameNanoseconds = transcript ? ReadBenchmarkPeerNumber(*transcript, "PEER_FRAME_NS", -1.0) : -1.0;
        const long long coins = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_COINS", -1) : -1;
        const long long bodies = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_BODIES", -1) : -1;
        const long long reached = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_COINS_REACHED", -1) : -1;
        const long long labelChanges = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_LABEL_CHANGES", -1) : -1;
        if (frameNanoseconds <= 0.0 || coins != kCoins || bodies != kPursuers || reached < kMeasuredFrames ||
            labelChanges < kMeasuredFrames)
        {
            std::fprintf(stderr, "%s", transcript ? transcript->c_str() : "");
            return state.SkipWithError(
                "godot3 ran but reported no frame time, not 300 coins and 20 bodies, too few coins reached or label changes");
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
        state.counters["coins_reached"] = double(reached);
    }
    state.counters["frames"] = kMeasuredFrames;
}
}  // namespace

BENCHMARK(CoinFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainCoinFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PeerGodot3CoinFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return GameFrameTiming::RunGameFrameBenchmarks(argc, argv, "CoinFrameBenchmark"); }
