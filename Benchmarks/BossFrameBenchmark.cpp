// The boss scene's busiest moment: the game's boss scene (Content/Scenes/Arena.scene, the build
// list's "Arena"), played in process by the player's start-up (Tests/Game/GameSession.h),
// headless at 1136x640 on Mesa's llvmpipe, each frame 1/60 s of game time. The figure is the main
// thread's CPU time per frame (CLOCK_THREAD_CPUTIME_ID; llvmpipe rasterises on two threads of its
// own, LP_NUM_THREADS, which are not in it), with its time on the clock beside it as "wall_ms",
// over 600 timed frames after a warm-up of 60.
//
// The session starts on the boss scene and plays the arena's part of the content's boss script
// (Content/Play/Boss.touches from its frame 2000, as the boss road's test plays it once the scene
// has loaded): the first companion's message, the held charge that fills the gauge and calls the
// other three, the dark and the boss's message; the fight begins. Then a steering finger holds the
// ship low in the middle of the view and a fire finger stays down on the right half, and the fight
// is driven through the game's own components:
// - the boss's brain weighs only its burst (one to four shots while the ship is level with it),
//   and starts it at once; the companions are held engaged, as the ship's nearness holds them,
//   and weigh only their volleys;
// - the ship's attack controller fires automatically every frame, and the player's shot, which
//   the ship and the companions share, lives 2.5 s, so that some 150 shots fly at once;
// - the boss has enough health to last the run, its bar as wide as in the fight's opening; once a
//   second a hit lands on it as a shot that passes its shield deals it (the hit's effect, its
//   growth, its coins and the bar's refresh), the last hit's coins returned to their pool first;
//   the ship takes no damage.
// A fill phase lets the shots reach their number before the warm-up. The arena's charge gauge has
// done its work by the fight (it is full and has no drawing of its own), so the bar is what the
// display updates.
//
// Baseline in the same run, after the game's frames: the engine's plain frame of the same scene.
// The game assembly's scripts are removed (the pools stay: they have no per-frame work; the
// engine's own components stay) and one plain native loop moves the same bodies each frame: every
// live shot by the step it flew in the game's last frame, one a frame back to the ship's muzzle;
// the boss and the companions on small circles; the boss's bar shrunk by a hit's share once a
// second. Target: the game's frame within 1.3x the plain frame.
//
// The peer is Godot 3 (godot3 under xvfb-run at --fixed-fps 60, as the other peers run): five
// KinematicBody2D actors whose GDScript picks a weighted action every 2 s and fires Area2D shots
// until 150 fly, with a TextureProgress bar following the boss's health
// (Benchmarks/Peers/BossFrame). It times its frames on the clock; installed only when asked
// (ORVEX_INSTALL_BENCHMARK_PEERS=1). Target: the game's frame at most half the peer's.
//
// Every timed frame must have the boss, its bar and the four companions shown, at least 120 shots
// out, and must have drawn at least the quads of the shots, the boss and the companions whose
// centre is in view (the device's frame statistics); over the game's frames the boss's burst and
// the companions' volleys must keep running and its bar must keep moving. The frame after the last
// timed one is read back, and the boss and the shots well inside the view must show there.
// Otherwise the benchmark reports an error instead of a time.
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
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/CompanionAction.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Level/BossArenaController.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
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
constexpr int kCompanions = 4;
constexpr int kLeastShots = 120;
constexpr int kMostFillFrames = 900;
constexpr int kMostFightStartFrames = 900;
constexpr float kShotLifetime = 2.5f;
constexpr float kShipFireInterval = 0.0f;
// Enough for the run's hits; the bar's width per point is set so that it starts as wide as the
// fight's opening shows it.
constexpr float kBossHealth = 5000.0f;
// The boss's and the companions' actions in their brains' lists.
constexpr int32_t kBossBurst = 1;
constexpr int32_t kCompanionVolley = 2;
// A weight that takes every roll of a brain's choice.
constexpr int32_t kWholeRoll = 1000;
// A burst or a volley runs at least once in this many frames; the bar moves at least once in them.
constexpr int kMostFramesWithoutAction = 300;
// A hit on the boss once a second; each drops three to six coins.
constexpr int kHitFrames = 60;

// The boss script's arena part: the scene's frame 1 is the script's 2000; the fight's held thrust
// begins at 3849.
constexpr long kArenaFirst = 2000;
constexpr long kArenaFightThrust = 3848;
constexpr char kFightTouches[] = "1 down 0 0.55 0.65\n10 down 1 0.85 0.50\n";
constexpr int kFightTouchFrames = 20;

OrvexEngine::GameObject* Named(const char* name) { return GameSession::FindGameObject(name); }

bool Active(Transform* transform)
{
    return OrvexEngine::Object::op_Implicit(transform) && transform->get_gameObject()->get_activeInHierarchy();
}

bool InView(OrvexEngine::Camera* camera, Vector3 world)
{
    const Vector3 at = camera->WorldToViewportPoint(world);
    return at.z > 0.0f && at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f;
}

// What one frame showed and drew.
struct BossFrameCount
{
    int shots = 0;
    int spritesInView = 0;
    bool bossShown = false;
    bool barShown = false;
    int companionsShown = 0;
    bool bursting = false;
    bool volleying = false;
    float barWidth = 0.0f;
    FrameWork work;
};

// The fight as the game holds it: the boss, its bar, the companions and the shot pool's live shots.
class BossFight
{
public:
    Transform* boss = nullptr;
    Game::MainBossBrain* brain = nullptr;
    Game::MainBossHealth* health = nullptr;
    OrvexEngine::RectTransform* bar = nullptr;
    std::vector<Game::CompanionBrain*> companions;
    // The companions' own transforms, which outlive their scripts.
    std::vector<Transform*> companionBodies;
    std::vector<Transform*> shots;
    Transform* muzzle = nullptr;
    // What a hit takes off the bar.
    float hitBarWidth = 0.0f;
    // Whether a frame had the boss's burst or a companion's volley running: the game's actions,
    // or the plain loop's stand-in.
    bool plain = false;
    std::string error;

    static BossFight& Get()
    {
        static BossFight fight;
        return fight;
    }

    bool Usable(benchmark::State& state) const
    {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return error.empty();
    }

    // Every active instance of the shot pool: the ship's, the companions' and the boss's shots.
    void ReadShots()
    {
        shots.clear();
        Quillomar::SpawnPool* pool = Game::PoolNamed(Game::Names::kShotPool);
        for (int32_t p = 0; p < pool->prefabPools->get_Count(); ++p)
        {
            auto* instances = pool->prefabPools->get_Item(p)->spawnedInstances;
            for (int32_t i = 0; i < instances->get_Count(); ++i)
                if (Transform* shot = instances->get_Item(i); Active(shot))
                    shots.push_back(shot);
        }
    }

    BossFrameCount Count() const
    {
        BossFrameCount count;
        OrvexEngine::Camera* camera = OrvexEngine::Camera::get_main();
        for (Transform* shot : shots)
        {
            if (!Active(shot))
                continue;
            ++count.shots;
            count.spritesInView += InView(camera, shot->get_position()) ? 1 : 0;
        }
        count.bossShown = Active(boss);
        count.spritesInView += count.bossShown && InView(camera, boss->get_position()) ? 1 : 0;
        count.barShown = Active(bar);
        count.barWidth = bar->get_sizeDelta().x;
        for (Transform* at : companionBodies)
        {
            count.companionsShown += Active(at) ? 1 : 0;
            count.spritesInView += Active(at) && InView(camera, at->get_position()) ? 1 : 0;
        }
        if (!plain)
        {
            count.bursting = brain->actions->get_Item(kBossBurst)->running;
            for (Game::CompanionBrain* companion : companions)
                count.volleying = count.volleying || companion->actions->get_Item(kCompanionVolley)->running;
        }
        count.work = FrameWorkOf(*GetGfxDevice());
        return count;
    }

private:
    BossFight() { Start(); }

    void Start()
    {
        // The session's screen is 1136x640 points at one texel a point (its default scale). Sound
        // mixes on its own thread, as it does on a device.
        GameSession::Options options;
        options.firstScene = "Arena";
        options.soundFollowsFrames = false;
        GameSession& session = GameSession::Start(options);
        const std::string script = GameFrameTiming::ContentTouches("Boss.touches");
        std::string cause;
        if (script.empty() ||
            !session.Play(GameFrameTiming::TouchPart(script, kArenaFirst, kArenaFightThrust), kArenaFightThrust - kArenaFirst + 1, &cause))
        {
            error = "the boss script's arena part did not play: " + cause;
            return;
        }
        OrvexEngine::GameObject* controller = Named("GameController");
        auto* arena = controller != nullptr ? controller->GetComponent<Game::BossArenaController>() : nullptr;
        OrvexEngine::GameObject* bossObject = Named("MainBoss");
        if (arena == nullptr || bossObject == nullptr || arena->companions->get_Count() != kCompanions)
        {
            error = "the boss scene has no arena with four companions, or no boss";
            return;
        }
        boss = bossObject->get_transform();
        brain = bossObject->GetComponent<Game::MainBossBrain>();
        health = bossObject->GetComponent<Game::MainBossHealth>();
        for (int32_t i = 0; i < kCompanions; ++i)
        {
            companions.push_back(arena->companions->get_Item(i));
            companionBodies.push_back(companions.back()->get_transform());
        }
        if (!WaitForFight(session))
        {
            session.Shoot("BossFrame-no-fight");
            error = "the boss's fight did not begin";
            return;
        }
        bar = health->healthBar;
        if (!session.Play(kFightTouches, kFightTouchFrames, &cause))
        {
            error = "the fight's touches did not play: " + cause;
            return;
        }
        if (!SetUpTheFight())
            return;
        for (int frame = 0; frame < kMostFillFrames; ++frame)
        {
            KeepFighting();
            if (!session.Step(1))
            {
                error = "the fight stopped while the shots filled up";
                return;
            }
            ReadShots();
            if (int(shots.size()) >= kLeastShots + 20 && frame > 300)
                break;
        }
        if (int(shots.size()) < kLeastShots)
            error = "only " + std::to_string(shots.size()) + " shots flew after the fill";
    }

    // Until the boss has begun an action, its bar shown.
    bool WaitForFight(GameSession& session)
    {
        for (int frame = 0; frame < kMostFightStartFrames; ++frame)
        {
            bool acting = false;
            for (int32_t i = 0; i < brain->actions->get_Count(); ++i)
                acting = acting || brain->actions->get_Item(i)->running;
            if (acting && Active(boss) && health->healthBar != nullptr && Active(health->healthBar))
                return true;
            if (!session.Step(1))
                return false;
        }
        return false;
    }

    bool SetUpTheFight()
    {
        for (int32_t i = 0; i < brain->weights->get_Count(); ++i)
            brain->weights->set_Item(i, i == kBossBurst ? kWholeRoll : 0);
        for (Game::CompanionBrain* companion : companions)
            for (int32_t i = 0; i < companion->weights->get_Count(); ++i)
                companion->weights->set_Item(i, i == kCompanionVolley ? kWholeRoll : 0);
        Game::HealthRecord* vitals = health->vitals;
        const float barWidth = health->barWidthPerPoint * vitals->maxHealth;
        vitals->maxHealth = kBossHealth;
        vitals->health = kBossHealth;
        health->barWidthPerPoint = barWidth / kBossHealth;
        hitBarWidth = health->barWidthPerPoint;
        health->RefreshBar();
        OrvexEngine::GameObject* ship = OrvexEngine::GameObject::FindGameObjectWithTag(Text(Game::Names::kShipTag));
        auto* attack = ship != nullptr ? ship->GetComponent<Game::PlayerAttackController>() : nullptr;
        m_ShipHealth = ship != nullptr ? ship->GetComponent<Game::ShipHealth>() : nullptr;
        if (attack == nullptr || m_ShipHealth == nullptr)
        {
            error = "the boss scene's ship has no attack controller or health";
            return false;
        }
        attack->autoFire = true;
        attack->chargeMode = false;
        attack->fireInterval = kShipFireInterval;
        attack->StopCoroutine(Text(Game::Names::kAutoFireRoutine));
        attack->autoFiring = false;
        attack->cooldownActive = false;
        Quillomar::SpawnPool* pool = Game::PoolNamed(Game::Names::kShotPool);
        for (int32_t p = 0; p < pool->prefabPools->get_Count(); ++p)
        {
            Quillomar::PrefabPool* prefabPool = pool->prefabPools->get_Item(p);
            if (auto* shot = prefabPool->prefab->GetComponent<Game::PlayerProjectile>())
                shot->baseLifetime = kShotLifetime;
            for (auto* list : {prefabPool->spawnedInstances, prefabPool->despawnedInstances})
                for (int32_t i = 0; i < list->get_Count(); ++i)
                    if (auto* shot = list->get_Item(i)->GetComponent<Game::PlayerProjectile>())
                        shot->baseLifetime = kShotLifetime;
        }
        attack->OnPressBegan();
        muzzle = attack->muzzle->get_transform();
        // The boss's current action gives way to its burst; the companions, held engaged as the
        // ship's nearness holds them, turn to their volleys.
        brain->RestartActions();
        brain->ExecuteAction(kBossBurst);
        for (Game::CompanionBrain* companion : companions)
        {
            companion->engaged = true;
            companion->RunAction(kCompanionVolley);
        }
        KeepFighting();
        return true;
    }

public:
    // Before each of the game's frames: the ship takes no damage, the companions stay engaged, and
    // every kHitFrames a shot's hit lands on the boss, as one that passes its shield deals it.
    void KeepFighting()
    {
        m_ShipHealth->invulnerable = true;
        for (Game::CompanionBrain* companion : companions)
            companion->engaged = true;
        if (++m_Frame % kHitFrames == 0)
        {
            ReturnDroppedCoins();
            health->TakeDamage(true, 1.0f);
        }
    }

private:
    // The coins the last hit dropped go back to their pool before the next hit drops more: the
    // scene has no collector, and a fight of a few hits never piles up the hundreds that a hit a
    // second would leave over the run (each a collider more for every contact change to pass).
    static void ReturnDroppedCoins()
    {
        Quillomar::SpawnPool* pool = Game::PoolNamed(Game::Names::kCoinPool);
        std::vector<Transform*> dropped;
        for (int32_t p = 0; p < pool->prefabPools->get_Count(); ++p)
        {
            auto* instances = pool->prefabPools->get_Item(p)->spawnedInstances;
            for (int32_t i = 0; i < instances->get_Count(); ++i)
                dropped.push_back(instances->get_Item(i));
        }
        for (Transform* coin : dropped)
            pool->Despawn(coin);
    }

    Game::ShipHealth* m_ShipHealth = nullptr;
    int m_Frame = 0;
};

std::string CheckFrames(const std::vector<BossFrameCount>& frames, bool plain)
{
    int withoutBurst = 0, withoutVolley = 0, barStill = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const BossFrameCount& frame = frames[i];
        const std::string which = "timed frame " + std::to_string(i) + " ";
        if (!frame.bossShown || !frame.barShown || frame.companionsShown != kCompanions)
            return which + "did not show the boss, its bar and the four companions";
        if (frame.shots < kLeastShots)
            return which + "had " + std::to_string(frame.shots) + " shots out, fewer than " + std::to_string(kLeastShots);
        if (frame.spritesInView == 0 || frame.work.vertices < 4 * frame.spritesInView)
            return which + "drew " + std::to_string(frame.work.vertices) + " vertices, fewer than the quads of its " +
                   std::to_string(frame.spritesInView) + " shots, boss and companions in view";
        barStill = i > 0 && frame.barWidth == frames[i - 1].barWidth ? barStill + 1 : 0;
        if (barStill > kMostFramesWithoutAction)
            return which + "had the boss's bar still for " + std::to_string(barStill) + " frames";
        if (plain)
            continue;
        withoutBurst = frame.bursting ? 0 : withoutBurst + 1;
        withoutVolley = frame.volleying ? 0 : withoutVolley + 1;
        if (withoutBurst > kMostFramesWithoutAction || withoutVolley > kMostFramesWithoutAction)
            return which + "had no burst of the boss or no companion's volley for " + std::to_string(kMostFramesWithoutAction) +
                   " frames";
    }
    return frames.empty() ? "no frame was timed" : "";
}

// The boss's red hulk (MainBossBody.png: red well above blue), also under the glow of the hits'
// effects, which turns it orange; the dark arena has more blue than red.
bool IsBossTexel(const GameSession::Frame& frame, int x, int y)
{
    const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
    return c.r > 120 && c.r > c.b + 70;
}

// Empty when the boss and most shots well inside the read-back frame show there.
std::string CheckReadBack(const GameSession::Frame& frame, const BossFight& fight)
{
    if (frame.width != 1136 || frame.height != 640)
        return "the last frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", not 1136x640";
    const auto wellInside = [&](FramePixels::Pixel at) {
        return at.x > 40 && at.x < frame.width - 40 && at.y > 40 && at.y < frame.height - 40;
    };
    const FramePixels::Pixel bossAt = FramePixels::Projected(frame, fight.boss->get_position());
    if (wellInside(bossAt) &&
        FramePixels::CountAround(frame, bossAt, frame.height / 8, [&](int x, int y) { return IsBossTexel(frame, x, y); }) <
            FramePixels::TexelArea(frame, 100))
        return "the boss does not show at " + std::to_string(bossAt.x) + ", " + std::to_string(bossAt.y) + " of the last frame";
    int checked = 0, shown = 0;
    for (Transform* shot : fight.shots)
    {
        const FramePixels::Pixel at = FramePixels::Projected(frame, shot->get_position());
        if (!Active(shot) || !wellInside(at))
            continue;
        ++checked;
        shown += FramePixels::CountAround(frame, at, 8, [&](int x, int y) { return FramePixels::IsNotSky(frame, x, y); }) >= 10 ? 1 : 0;
    }
    if (checked == 0)
        return "no shot was in view of the last frame";
    // A shot over the boss or a companion shows as them; most stand on the dark arena alone.
    if (shown * 4 < checked * 3)
        return "only " + std::to_string(shown) + " of the " + std::to_string(checked) + " shots in view show in the last frame";
    return "";
}

template <class BeforeFrame>
void TimeFight(benchmark::State& state, BossFight& fight, const char* shotName, BeforeFrame beforeFrame)
{
    std::vector<BossFrameCount> frames;
    frames.reserve(kMeasuredFrames);
    const bool ran = GameFrameTiming::TimeFrames(state, kWarmUpFrames, frames, beforeFrame, [&fight] {
        if (!fight.plain)
            fight.ReadShots();
        return fight.Count();
    });
    if (!ran)
        return;
    double shots = 0.0;
    for (const BossFrameCount& frame : frames)
        shots += frame.shots;
    state.counters["shots"] = frames.empty() ? 0.0 : shots / double(frames.size());
    GameFrameTiming::ReportLastFrameWork(state, frames);
    GameFrameTiming::CheckTimedFrames(state, CheckFrames(frames, fight.plain), beforeFrame, shotName,
                                      [&fight](const GameSession::Frame& last) {
                                          if (!fight.plain)
                                              fight.ReadShots();
                                          return CheckReadBack(last, fight);
                                      });
}

void BossFrame(benchmark::State& state)
{
    BossFight& fight = BossFight::Get();
    if (!fight.Usable(state))
        return;
    if (GameFrameTiming::SkippedAfterScriptsRemoved(state))
        return;
    TimeFight(state, fight, "BossFrame-last", [&fight] { fight.KeepFighting(); });
}

// The plain loop: each shot by the step it flew in the game's last frame, one a frame back to the
// ship's muzzle, as the ship's auto fire launches them; the boss and the companions on small circles; the bar shrunk a little.
class PlainFight
{
public:
    PlainFight(BossFight& fight, std::vector<Vector3> steps)
        : m_Fight(fight), m_Steps(std::move(steps)), m_Muzzle(fight.muzzle->get_position())
    {
        m_Centres.push_back(fight.boss->get_position());
        for (Transform* companion : fight.companionBodies)
            m_Centres.push_back(companion->get_position());
        m_BarWidth = fight.bar->get_sizeDelta().x;
        m_Width = m_BarWidth;
        m_HitWidth = fight.hitBarWidth;
    }

    void Step()
    {
        ++m_Frame;
        // One shot a frame starts again from the muzzle, as the ship's auto fire launches one.
        const int shots = int(m_Fight.shots.size());
        for (int i = 0; i < shots; ++i)
        {
            Transform* shot = m_Fight.shots[size_t(i)];
            if ((m_Frame + i) % shots == 0)
                shot->set_position(m_Muzzle);
            else
                shot->set_position(Vector3::op_Addition(shot->get_position(), m_Steps[size_t(i)]));
        }
        const float angle = float(m_Frame) * kFrameSeconds;
        const Vector3 circle{std::cos(angle), std::sin(angle), 0.0f};
        m_Fight.boss->set_position(Vector3::op_Addition(m_Centres[0], circle));
        for (size_t i = 0; i < m_Fight.companionBodies.size(); ++i)
            m_Fight.companionBodies[i]->set_position(Vector3::op_Addition(m_Centres[i + 1], circle));
        // The bar shrinks by a hit's share as often as the game's hits land.
        if (m_Frame % kHitFrames == 0)
        {
            m_Width = m_Width > m_HitWidth ? m_Width - m_HitWidth : m_BarWidth;
            m_Fight.bar->set_sizeDelta(Vector2{m_Width, m_Fight.bar->get_sizeDelta().y});
        }
    }

private:
    BossFight& m_Fight;
    std::vector<Vector3> m_Steps;
    Vector3 m_Muzzle;
    std::vector<Vector3> m_Centres;
    float m_BarWidth = 0.0f;
    float m_Width = 0.0f;
    float m_HitWidth = 0.0f;
    int m_Frame = 0;
};

void PlainBossFrame(benchmark::State& state)
{
    BossFight& fight = BossFight::Get();
    if (!fight.Usable(state))
        return;
    static std::vector<Vector3> steps;
    if (!GameFrameTiming::GameScriptsRemoved())
    {
        // The step each shot flew: the game's last frame, measured.
        fight.ReadShots();
        std::vector<Vector3> before;
        for (Transform* shot : fight.shots)
            before.push_back(shot->get_position());
        if (!GameSession::Start().Step(1))
            return state.SkipWithError("the fight stopped before its scripts were removed");
        for (size_t i = 0; i < fight.shots.size(); ++i)
            steps.push_back(Vector3::op_Subtraction(fight.shots[i]->get_position(), before[i]));
        GameFrameTiming::RemoveGameScripts(true);
        fight.plain = true;
    }
    PlainFight plain(fight, steps);
    TimeFight(state, fight, "PlainBossFrame-last", [&plain] { plain.Step(); });
}

void PeerGodot3BossFrame(benchmark::State& state)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    const std::string folder = std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/BossFrame";
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer(Godot3UnderXvfbCommand(folder, "boss_bench.gd", "1136x640", "", "--fixed-fps 60 "));
        const double frameNanoseconds = transcript ? ReadBenchmarkPeerNumber(*transcript, "PEER_FRAME_NS", -1.0) : -1.0;
        const long long actors = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_ACTORS", -1) : -1;
        const long long leastShots = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_LEAST_SHOTS", -1) : -1;
        const long long picks = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_ACTION_PICKS", -1) : -1;
        const long long barChanges = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_BAR_CHANGES", -1) : -1;
        if (frameNanoseconds <= 0.0 || actors != 5 || leastShots < 150 || picks < 5 * (kMeasuredFrames / 120) - 5 ||
            barChanges < kMeasuredFrames / 2)
        {
            std::fprintf(stderr, "%s", transcript ? transcript->c_str() : "");
            return state.SkipWithError(
                "godot3 ran but reported no frame time, not 5 actors, fewer than 150 shots, too few picks or bar changes");
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
        state.counters["shots"] = double(leastShots);
    }
    state.counters["frames"] = kMeasuredFrames;
}
}  // namespace

BENCHMARK(BossFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainBossFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PeerGodot3BossFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return GameFrameTiming::RunGameFrameBenchmarks(argc, argv, "BossFrameBenchmark"); }
