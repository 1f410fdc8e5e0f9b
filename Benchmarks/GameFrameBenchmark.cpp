// The game's own frame: the level scene the data builder writes from the game's content (the build
// list's "Level"), played in process by the player's start-up (Tests/Game/GameSession.h), headless
// at 1136x640 on Mesa's llvmpipe (the host's screen at one texel a point), each frame 1/60 s of game time. The figure is the main thread's CPU time per
// frame (CLOCK_THREAD_CPUTIME_ID; llvmpipe rasterises on two threads of its own, LP_NUM_THREADS,
// which are not in it), over 600 timed frames after a warm-up of 60.
//
// The level runs under a busy touch script: the steering finger holds the ship in the middle of
// the view and a second finger stays down on the right half, so the attack controller fires
// automatically. The touch script alone cannot reach the load the benchmark asks for, so after
// the arrival, once play has begun, it drives the level through its own components:
// - the attack controller fires automatically once a frame (`autoFire`, `fireInterval` 0, and
//   `chargeMode` off whatever the loadout chose, so a press fires rather than charges), and
//   the shot prefab and the shots the pool preloaded live 200 frames (`baseLifetime`), so 200
//   shots fly with their trails;
// - the spawner stops its waves (`StopSpawning`), and 50 drifting creatures are spawned from the
//   creature pool into its live list, in rows above the shots' lane so that no shot meets one;
// - the charge effect is spawned from the smoke pool onto the ship, as a charge begins, and lives
//   while the fire finger is down.
// A fill phase lets the shots reach 200 before the warm-up.
//
// Baseline in the same run, after the game's frames: the engine's plain frame on the same scene.
// Every game script is removed (the pools stay: they have no per-frame work) and one plain native
// loop moves the same 250 sprite transforms the same way each frame: the shots a unit along
// their own left, back to the muzzle after 200 frames, the creatures drifting left at 1.5 units a
// second. Target: the game's frame within 1.3x the plain frame.
//
// The same frame with the level's encounter panel up and typing, as a level shows a message: the
// panel opened on the bonus story's first line as the level opens it, and the line typed again as
// soon as it is typed out. Target: the panel adds at most 10 % to the game's frame. Every timed
// frame must have the panel up, and its line must type or be about to type again (at most the
// bubble's reopening delay without a new character).
//
// The same frame with the run's results screen counting over it, reported beside the level's
// busiest frame: the level's score set to 5000, the screen shown as a run's end shows it, its
// first line counting up a number a frame through every timed frame (its texts changing); the
// read-back frame must show the screen's panel over the dimmed level. Each frame's time on the
// clock (llvmpipe's rasterising included) is beside the CPU figures as "wall_ms".
//
// The peer is Godot 3 (godot3 under xvfb-run at --fixed-fps 60, as the other peers run):
// 250 Area2D nodes with sprites and circle shapes, 200 moved straight and 50 drifting by
// GDScript, every overlapping pair reported (Benchmarks/Peers/ShooterFrame). It times its frames
// on the clock; installed only when asked (ORVEX_INSTALL_BENCHMARK_PEERS=1). Target: the game's
// frame at most half the peer's. With PEER_DIALOG=1 the peer's view also shows a message panel
// typing its line (a Panel, a RichTextLabel typed through visible_characters and three answer
// Buttons sliding in), against which the game's frame with its panel typing is set: at most half.
//
// Every timed frame must have its 200 shots, each with its trail, and its 50 creatures out, and
// must have drawn at least the quads of every shot and creature whose centre is in view (the
// device's frame statistics; trails, particles, sky and ground come on top); the frame after the
// last timed one is read back, and every shot and creature well inside the view must show there.
// Otherwise the benchmark reports an error instead of a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/GameFrameTiming.h"
#include "Benchmarks/FrameWorkCheck.h"
#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Panels/TypewriterPanel.h"
#include "Game/FrontEnd/RunResultsScreen.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

constexpr int kShots = 200;
constexpr int kCreatures = 50;
constexpr int kCreatureColumns = 10;
constexpr int kFillFrames = 260;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Launched on frame n, a shot returns on frame n + 200.
constexpr float kShotLifetime = (float(kShots) - 0.5f) * kFrameSeconds;
constexpr float kCreatureDrift = 1.5f;

// Both fingers go down once play has begun and stay down: the steering finger at the
// middle height, the fire finger on the right half.
constexpr char kBusyTouches[] = "5 down 0 0.55 0.50\n15 down 1 0.85 0.50\n";
constexpr int kTouchFrames = 20;
constexpr int kMostArrivalFrames = 900;

System::String* Text(const char* text) { return System::String::FromUtf8(text); }

OrvexEngine::GameObject* Tagged(const char* tag) { return OrvexEngine::GameObject::FindGameObjectWithTag(Text(tag)); }

// What one frame left out and drew.
struct FrameCount
{
    int shots = 0;
    int trails = 0;
    int creatures = 0;
    int spritesInView = 0;
    FrameWork work;
};

bool InView(OrvexEngine::Camera* camera, Vector3 world)
{
    const Vector3 at = camera->WorldToViewportPoint(world);
    return at.z > 0.0f && at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f;
}

bool Active(Transform* transform)
{
    return OrvexEngine::Object::op_Implicit(transform) && transform->get_gameObject()->get_activeInHierarchy();
}

// The level's moving sprites: its shots and its creatures, as the game or the plain loop keeps them.
class BusyLevel
{
public:
    std::vector<Transform*> shots;
    std::vector<Transform*> creatures;
    std::string error;

    // Starts the game and drives it to 200 shots and 50 creatures; later calls do nothing.
    static BusyLevel& Get()
    {
        static BusyLevel level;
        return level;
    }

    bool Usable(benchmark::State& state) const
    {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return error.empty();
    }

    // The live shots and creatures as the game holds them: the shot pool's active instances and
    // the spawner's live list.
    void ReadGameState()
    {
        shots.clear();
        Quillomar::PrefabPool* pool = Game::PoolNamed(Game::Names::kShotPool)->prefabPools->get_Item(0);
        for (int32_t i = 0; i < pool->spawnedInstances->get_Count(); ++i)
            if (Transform* shot = pool->spawnedInstances->get_Item(i); Active(shot))
                shots.push_back(shot);
        creatures.clear();
        auto* live = Game::CreatureSpawner::instance->liveCreatures;
        for (int32_t i = 0; i < live->get_Count(); ++i)
            if (Active(live->get_Item(i)))
                creatures.push_back(live->get_Item(i));
    }

    FrameCount Count() const
    {
        FrameCount count;
        OrvexEngine::Camera* camera = OrvexEngine::Camera::get_main();
        for (Transform* shot : shots)
        {
            if (!Active(shot))
                continue;
            ++count.shots;
            if (Active(TrailOf(shot)))
                ++count.trails;
            count.spritesInView += InView(camera, shot->get_position()) ? 1 : 0;
        }
        for (Transform* creature : creatures)
        {
            if (!Active(creature))
                continue;
            ++count.creatures;
            count.spritesInView += InView(camera, creature->get_position()) ? 1 : 0;
        }
        count.work = FrameWorkOf(*GetGfxDevice());
        return count;
    }

    static Transform* TrailOf(Transform* shot)
    {
        auto* trail = shot->GetComponent<Game::ProjectileTrail>();
        if (OrvexEngine::Object::op_Implicit(trail))
            return trail->attached;
        // Without its script the trail stays the shot's child.
        for (int32_t i = 0; i < shot->get_childCount(); ++i)
            if (Transform* child = shot->GetChild(i); OrvexEngine::Object::op_Implicit(child->GetComponent<OrvexEngine::TrailRenderer>()))
                return child;
        return nullptr;
    }

    Vector3 Muzzle() const { return m_Muzzle->get_position(); }

private:
    BusyLevel() { Start(); }

    void Start()
    {
        // The session's screen is 1136x640 points at one texel a point (its default scale). Sound
        // mixes on its own thread, as it does on a device.
        GameSession::Options options;
        options.firstScene = "Level";
        options.soundFollowsFrames = false;
        GameSession& session = GameSession::Start(options);
        // The arrival flies the ship in with the input off, and the loadout set at the start of
        // play would undo the settings below: the fingers go down once play has begun.
        if (!WaitForPlay(session))
        {
            error = "the level's play did not begin";
            return;
        }
        std::string cause;
        if (!session.Play(kBusyTouches, kTouchFrames, &cause))
        {
            error = "the busy touches did not play: " + cause;
            return;
        }
        OrvexEngine::GameObject* ship = Tagged(Game::Names::kShipTag);
        auto* attack = ship != nullptr ? ship->GetComponent<Game::PlayerAttackController>() : nullptr;
        if (attack == nullptr || Game::CreatureSpawner::instance == nullptr)
        {
            error = "the level has no ship with its attack controller, or no creature spawner";
            return;
        }
        m_Muzzle = attack->muzzle->get_transform();
        FireEveryFrame(attack);
        SpawnCreatures(ship->get_transform()->get_position());
        StartChargeEffect(attack);
        if (!session.Step(kFillFrames))
        {
            error = "the level stopped while the shots filled up";
            return;
        }
        ReadGameState();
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

    // The fire finger is down: auto fire restarts at once, a frame apart, with the long-lived shots.
    void FireEveryFrame(Game::PlayerAttackController* attack)
    {
        attack->autoFire = true;
        attack->chargeMode = false;
        attack->fireInterval = 0.0f;
        attack->StopCoroutine(Text(Game::Names::kAutoFireRoutine));
        attack->autoFiring = false;
        attack->cooldownActive = false;
        attack->shotPrefab->GetComponent<Game::PlayerProjectile>()->baseLifetime = kShotLifetime;
        Quillomar::PrefabPool* pool = Game::PoolNamed(Game::Names::kShotPool)->prefabPools->get_Item(0);
        for (auto* list : {pool->spawnedInstances, pool->despawnedInstances})
            for (int32_t i = 0; i < list->get_Count(); ++i)
            {
                auto* shot = list->get_Item(i)->GetComponent<Game::PlayerProjectile>();
                shot->baseLifetime = kShotLifetime;
                shot->lifetime = kShotLifetime;
            }
        attack->OnPressBegan();
    }

    // Rows above the shots' lane, ahead of the ship; they drift left across the view.
    void SpawnCreatures(Vector3 ship)
    {
        Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
        spawner->StopSpawning();
        Transform* prefab = spawner->weightTable->prefabs->get_Item(0);
        Quillomar::SpawnPool* pool = Game::PoolNamed(Game::Names::kCreaturePool);
        for (int i = 0; i < kCreatures; ++i)
        {
            const Vector3 place{ship.x - 2.0f + 2.2f * float(i % kCreatureColumns), ship.y + 2.5f + 1.6f * float(i / kCreatureColumns), 0.0f};
            spawner->liveCreatures->Add(pool->Spawn(prefab, place, prefab->get_localRotation()));
        }
    }

    // As a charge begins: the effect from the smoke pool, held by the ship.
    void StartChargeEffect(Game::PlayerAttackController* attack)
    {
        Transform* effect = Game::PoolNamed(Game::Names::kSmokePool)->Spawn(attack->chargeEffectPrefab, Muzzle(),
                                                                            m_Muzzle->get_rotation());
        effect->SetParent(attack->get_transform());
        attack->chargeEffect = effect;
    }

    Transform* m_Muzzle = nullptr;
};

// Empty when the frames did their work, else what the first that did not lacked.
std::string CheckFrames(const std::vector<FrameCount>& frames)
{
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const FrameCount& frame = frames[i];
        const std::string which = "timed frame " + std::to_string(i) + " ";
        if (frame.shots != kShots || frame.trails != kShots)
            return which + "had " + std::to_string(frame.shots) + " shots with " + std::to_string(frame.trails) +
                   " trails out, not 200 with 200";
        if (frame.creatures != kCreatures)
            return which + "had " + std::to_string(frame.creatures) + " creatures out, not 50";
        if (frame.spritesInView == 0 || frame.work.vertices < 4 * frame.spritesInView)
            return which + "drew " + std::to_string(frame.work.vertices) + " vertices, fewer than the quads of its " +
                   std::to_string(frame.spritesInView) + " shots and creatures in view";
    }
    return frames.empty() ? "no frame was timed" : "";
}

// Empty when every shot and creature well inside the read-back frame shows there.
std::string CheckReadBack(const GameSession::Frame& frame, const BusyLevel& level)
{
    if (frame.width != 1136 || frame.height != 640)
        return "the last frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", not 1136x640";
    const auto wellInside = [&](FramePixels::Pixel at) {
        return at.x > 40 && at.x < frame.width - 40 && at.y > 40 && at.y < frame.height - 40;
    };
    int checked = 0;
    for (Transform* shot : level.shots)
    {
        const FramePixels::Pixel at = FramePixels::Projected(frame, shot->get_position());
        if (!Active(shot) || !wellInside(at))
            continue;
        ++checked;
        if (FramePixels::CountAround(frame, at, 8, [&](int x, int y) { return FramePixels::IsShotTexel(frame, x, y); }) < 10)
            return "no shot shows at " + std::to_string(at.x) + ", " + std::to_string(at.y) + " of the last frame";
    }
    for (Transform* creature : level.creatures)
    {
        const FramePixels::Pixel at = FramePixels::Projected(frame, creature->get_position());
        if (!Active(creature) || !wellInside(at))
            continue;
        ++checked;
        if (FramePixels::CountAround(frame, at, 12, [&](int x, int y) { return FramePixels::IsCreatureTexel(frame, x, y); }) < 40)
            return "no creature shows at " + std::to_string(at.x) + ", " + std::to_string(at.y) + " of the last frame";
    }
    return checked == 0 ? "no shot or creature was in view of the last frame" : "";
}

// Empty when the results screen's panel shows in the middle of the read-back frame: its light
// frame and its texts over the dimmed level.
std::string CheckResultsReadBack(const GameSession::Frame& frame)
{
    int light = 0;
    for (int y = frame.height / 2 - 160; y < frame.height / 2 + 160; ++y)
        for (int x = frame.width / 2 - 240; x < frame.width / 2 + 240; ++x)
        {
            const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
            light += c.r + c.g + c.b > 450 ? 1 : 0;
        }
    return light < FramePixels::TexelArea(frame, 2000) ? "the results screen does not show in the last frame" : "";
}

// Runs the warm-up and the timed frames, each after `beforeFrame`, and checks their work; with
// `fromGame` the shots and creatures are read from the game's pool and live list every frame. With
// `resultsShown` the read-back frame is checked for the results screen, which dims the level.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, BusyLevel& level, bool fromGame, const char* shotName, BeforeFrame beforeFrame,
                bool resultsShown = false)
{
    std::vector<FrameCount> frames;
    frames.reserve(kMeasuredFrames);
    const auto read = [&level, fromGame] {
        if (fromGame)
            level.ReadGameState();
        return level.Count();
    };
    if (!GameFrameTiming::TimeFrames(state, kWarmUpFrames, frames, beforeFrame, read))
        return;
    state.counters["shots"] = kShots;
    state.counters["creatures"] = kCreatures;
    GameFrameTiming::ReportLastFrameWork(state, frames);
    GameFrameTiming::CheckTimedFrames(state, CheckFrames(frames), beforeFrame, shotName,
                                      [&](const GameSession::Frame& last) {
                                          if (fromGame)
                                              level.ReadGameState();
                                          return resultsShown ? CheckResultsReadBack(last) : CheckReadBack(last, level);
                                      });
}

// The level's encounter panel, kept typing: opened on the bonus story's first line, which is
// typed again each time it is typed out.
class TypingPanel
{
public:
    static constexpr int32_t kBonusStoryLine = 23;
    // The bubble waits a quarter of a second before it types again.
    static constexpr int kMostFramesWithoutTyping = 20;

    // Empty when the panel opened, else why not.
    std::string Open()
    {
        OrvexEngine::GameObject* controller = Tagged("GameController");
        auto* level = controller != nullptr ? controller->GetComponent<Game::LevelController>() : nullptr;
        OrvexEngine::GameObject* object = level != nullptr ? level->encounterPanelObject : nullptr;
        m_Panel = object != nullptr ? object->GetComponent<Game::ConversationPanel>() : nullptr;
        if (m_Panel == nullptr || m_Panel->lineBubble == nullptr)
            return "the level has no encounter panel with its line bubble";
        m_Panel->conversationId = kBonusStoryLine;
        object->SetActive(true);
        m_Panel->BeginConversation();
        m_Panel->OpenConversation();
        return "";
    }

    // Before each frame: a typed-out line is typed again.
    void Keep()
    {
        Game::TypewriterPanel* line = m_Panel->lineBubble;
        if (line->typing)
            m_SawTyping = true;
        else if (m_SawTyping)
        {
            m_SawTyping = false;
            line->SetMessage(m_Panel->currentText);
            line->Reopen();
        }
    }

    // After each frame: empty while the panel does its work, else what it lacked.
    std::string Check(int frame)
    {
        if (!m_Panel->get_gameObject()->get_activeInHierarchy())
            return "timed frame " + std::to_string(frame) + " had the encounter panel hidden";
        m_FramesWithoutTyping = m_Panel->lineBubble->typing ? 0 : m_FramesWithoutTyping + 1;
        if (m_FramesWithoutTyping > kMostFramesWithoutTyping)
            return "the panel's line had not typed for " + std::to_string(m_FramesWithoutTyping) + " frames by timed frame " +
                   std::to_string(frame);
        return "";
    }

private:
    Game::ConversationPanel* m_Panel = nullptr;
    bool m_SawTyping = false;
    int m_FramesWithoutTyping = 0;
};

// The game's frame with the panel typing: the panel opens and types its line once before the
// warm-up, so that every timed frame has it up.
void PanelFrame(benchmark::State& state)
{
    BusyLevel& level = BusyLevel::Get();
    if (!level.Usable(state))
        return;
    if (GameFrameTiming::SkippedAfterScriptsRemoved(state))
        return;
    TypingPanel panel;
    if (std::string error = panel.Open(); !error.empty())
        return state.SkipWithError(error.c_str());
    std::string panelError;
    int frame = -kWarmUpFrames;
    TimeFrames(state, level, true, "PanelFrame-last", [&] {
        if (frame >= 1 && frame <= kMeasuredFrames && panelError.empty())
            panelError = panel.Check(frame - 1);
        ++frame;
        panel.Keep();
    });
    if (!panelError.empty())
        state.SkipWithError(panelError.c_str());
}

// The run's results screen over the level, counting: the level's score set high enough that its
// first line counts up through every frame, one number a frame.
class CountingResults
{
public:
    static constexpr int32_t kScore = 5000;
    // The screen pauses an eighth of a second before it counts.
    static constexpr int kMostFramesStill = 10;

    // Empty when the screen opened, else why not.
    std::string Open()
    {
        OrvexEngine::GameObject* controller = Tagged("GameController");
        auto* level = controller != nullptr ? controller->GetComponent<Game::LevelController>() : nullptr;
        // The level's results panel, hidden until its run ends.
        auto* results = level != nullptr && level->resultsPanel != nullptr
                            ? xelcor::IsInstance<Game::RunResultsScreen>(reinterpret_cast<XelcorObject*>(level->resultsPanel))
                            : nullptr;
        m_Screen = results != nullptr ? results->get_gameObject() : nullptr;
        if (level == nullptr || level->scoreHolder == nullptr || results == nullptr || results->baseLine == nullptr)
            return "the level has no score holder or no results screen with its lines";
        m_Line = results->baseLine;
        level->scoreHolder->score = kScore;
        m_Screen->SetActive(true);
        return "";
    }

    void Close() { m_Screen->SetActive(false); }

    // After each frame: empty while the screen counts, else what it lacked.
    std::string Check(int frame)
    {
        if (!m_Screen->get_activeInHierarchy())
            return "timed frame " + std::to_string(frame) + " had the results screen hidden";
        const std::string text = m_Line->get_text()->ToUtf8();
        m_FramesStill = text == m_LastText ? m_FramesStill + 1 : 0;
        m_LastText = text;
        if (m_FramesStill > kMostFramesStill)
            return "the results' first line stayed at " + text + " for " + std::to_string(m_FramesStill) + " frames by timed frame " +
                   std::to_string(frame);
        return "";
    }

private:
    OrvexEngine::GameObject* m_Screen = nullptr;
    OrvexEngine::UI::Text* m_Line = nullptr;
    std::string m_LastText;
    int m_FramesStill = 0;
};

// The game's frame with the results screen counting over it, reported beside the level's busiest
// frame; the screen is closed again afterwards.
void ResultsFrame(benchmark::State& state)
{
    BusyLevel& level = BusyLevel::Get();
    if (!level.Usable(state))
        return;
    if (GameFrameTiming::SkippedAfterScriptsRemoved(state))
        return;
    CountingResults results;
    if (std::string error = results.Open(); !error.empty())
        return state.SkipWithError(error.c_str());
    std::string resultsError;
    int frame = -kWarmUpFrames;
    TimeFrames(state, level, true, "ResultsFrame-last", [&] {
        if (frame >= 1 && frame <= kMeasuredFrames && resultsError.empty())
            resultsError = results.Check(frame - 1);
        ++frame;
    }, true);
    results.Close();
    if (!resultsError.empty())
        state.SkipWithError(resultsError.c_str());
}

void GameFrame(benchmark::State& state)
{
    BusyLevel& level = BusyLevel::Get();
    if (!level.Usable(state))
        return;
    if (GameFrameTiming::SkippedAfterScriptsRemoved(state))
        return;
    TimeFrames(state, level, true, "GameFrame-last", [] {});
}

// The plain loop: what the shots' and the creatures' scripts do to their transforms, and a
// shot's return to the muzzle after its 200 frames.
class PlainMover
{
public:
    explicit PlainMover(BusyLevel& level) : m_Level(level), m_Muzzle(level.Muzzle()), m_Age(level.shots.size())
    {
        for (size_t i = 0; i < m_Age.size(); ++i)
            m_Age[i] = int(i);
    }

    void Move()
    {
        for (size_t i = 0; i < m_Level.shots.size(); ++i)
        {
            Transform* shot = m_Level.shots[i];
            if (++m_Age[i] == kShots)
            {
                m_Age[i] = 0;
                shot->set_position(m_Muzzle);
            }
            else
            {
                shot->Translate(Vector3::get_left());
            }
        }
        const Vector3 drift{-kCreatureDrift * kFrameSeconds, 0.0f, 0.0f};
        for (Transform* creature : m_Level.creatures)
            creature->Translate(drift);
    }

private:
    BusyLevel& m_Level;
    Vector3 m_Muzzle;
    std::vector<int> m_Age;
};

void PlainFrame(benchmark::State& state)
{
    BusyLevel& level = BusyLevel::Get();
    if (!level.Usable(state))
        return;
    if (!GameFrameTiming::GameScriptsRemoved())
    {
        level.ReadGameState();
        GameFrameTiming::RemoveGameScripts(true);
        // Without its mover the ship would drift on with the speed it had, out of the view of the
        // camera, which no longer follows it: the shots would leave from outside the view.
        OrvexEngine::GameObject* ship = Tagged(Game::Names::kShipTag);
        if (auto* body = ship != nullptr ? ship->GetComponent<OrvexEngine::Rigidbody2D>() : nullptr)
        {
            body->set_velocity(OrvexEngine::Vector2{0.0f, 0.0f});
            body->set_isKinematic(true);
        }
    }
    PlainMover mover(level);
    TimeFrames(state, level, false, "PlainFrame-last", [&mover] { mover.Move(); });
}

std::string PeerFolder()
{
    return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/ShooterFrame";
}

// The peer's frame; with `dialog` its message panel types too.
void TimePeerFrame(benchmark::State& state, bool dialog)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    for (auto _ : state)
    {
        const std::optional<std::string> transcript = RunBenchmarkPeer(Godot3UnderXvfbCommand(
            PeerFolder(), "shooter_bench.gd", "1136x640", dialog ? "PEER_DIALOG=1 " : "", "--fixed-fps 60 "));
        const double frameNanoseconds = transcript ? ReadBenchmarkPeerNumber(*transcript, "PEER_FRAME_NS", -1.0) : -1.0;
        const long long areas = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_AREAS", -1) : -1;
        const long long pairs = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_OVERLAP_PAIRS", -1) : -1;
        const long long typed = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_TYPED_CHARS", -1) : -1;
        // A character every third frame over the warm-up and the timed frames.
        const long long typedAtLeast = dialog ? (kWarmUpFrames + kMeasuredFrames) / 3 - 20 : 0;
        if (frameNanoseconds <= 0.0 || areas != kShots + kCreatures || pairs <= 0 || typed < typedAtLeast)
        {
            std::fprintf(stderr, "%s", transcript ? transcript->c_str() : "");
            return state.SkipWithError(
                "godot3 ran but reported no frame time, not 250 areas, no overlapping pair or too few typed characters");
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
        state.counters["overlap_pairs"] = double(pairs);
        if (dialog)
            state.counters["typed_chars"] = double(typed);
    }
    state.counters["frames"] = kMeasuredFrames;
}

void PeerGodot3Frame(benchmark::State& state) { TimePeerFrame(state, false); }
void PeerGodot3PanelFrame(benchmark::State& state) { TimePeerFrame(state, true); }
}  // namespace

BENCHMARK(GameFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PanelFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(ResultsFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PeerGodot3Frame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(PeerGodot3PanelFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return GameFrameTiming::RunGameFrameBenchmarks(argc, argv, "GameFrameBenchmark"); }
