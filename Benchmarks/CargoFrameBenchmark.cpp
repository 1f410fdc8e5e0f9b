// The cargo level's busiest frame: the level scene the data builder writes from the game's content,
// started on the build list's "CargoLevel", played in process by the player's start-up
// (Tests/Game/GameSession.h), headless at 1136x640 on Mesa's llvmpipe, each frame 1/60 s of game
// time. The figure is the main thread's CPU time per frame (CLOCK_THREAD_CPUTIME_ID; llvmpipe
// rasterises on two threads of its own, LP_NUM_THREADS, which are not in it), with its time on the
// clock beside it as "wall_ms", over 600 timed frames after a warm-up of 60.
//
// The ship arrives and the level's brief is tapped away as Content/Play/Cargo.touches taps it;
// once play has begun a steering finger holds the ship, which is put back at its place before
// every frame (it flies on in the direction it faces, and the camera follows it), the spawner
// stops its waves, the ship takes no damage, and the level is driven through its own components:
// - 12 creatures of mixed kinds (patrol shooters, splitters, drift chasers, cargo grabbers, fuse
//   creatures, leeches, gunners and shield donors from the level's weight table) are spawned from
//   the creature pool into the spawner's live list around the ship, and topped up to 12 before
//   every frame, whatever left the list (a fuse creature's blast, a grabber's turn into its
//   replacement, which stays in the list and counts);
// - a size-4 splitting hazard from the rubble pool, up and ahead of the ship, breaks through its
//   own Break every 20 frames a stage further: into 2 rocks of size 3, 6 of size 2 and 24 of size
//   1, which fly apart under Box2D and vanish into the smoke pool when the next size-4 rock comes
//   out (32 pieces a cycle); the bumps among the pieces, the creatures and their shots still cost
//   the pieces health through their hit handlers, but each stage's pieces are given enough to
//   last until the stage breaks them, so that every cycle has its 32;
// - one of the level's cargo crates hangs under the ship, carried by its own Carry, and unloads
//   by its own Unload (an item every quarter second, each worth points and gone after 3 s) from a
//   load too large to run out;
// - the level objective's countdown runs its gauge (the HUD's radial fill), its frames topped up
//   before they run out so that no time-up ends the level.
//
// Baseline in the same run, after the game's frames: the engine's plain frame of the same scene.
// The game assembly's scripts are removed (the pools stay: they have no per-frame work; the
// engine's own components stay) and one plain native loop does the same to the same bodies each
// frame: every creature moved by the step it made in the game's last frame (and put back where it
// began once it strays out of the fight), the same hazard stages shown and thrown apart (33 rocks
// of the four sizes made by the rubble pool beforehand, switched on and off, their bodies given
// the same kind of impulse), the crate put under the ship and an item made every quarter second
// and destroyed after 3 s, and the gauge's fill set. Target: the game's frame within 1.3x the
// plain frame.
//
// The peer is Godot 3 (godot3 under xvfb-run at --fixed-fps 60, as the other peers run): the
// shooter frame's 250 scripted areas (Benchmarks/Peers/ShooterFrame), with 32 RigidBody2D pieces
// with sprites and circle shapes thrown apart again every 80 frames and a radial TextureProgress
// gauge falling every frame (Benchmarks/Peers/CargoFrame). It times its frames on the clock;
// installed only when asked (ORVEX_INSTALL_BENCHMARK_PEERS=1). Target: the game's frame at most
// half the peer's.
//
// Every timed frame must have had 12 creatures after its top-up and kept most of them through the
// frame, show the hazard stage's count of pieces (1, 2, 6 or 24), carry the crate, have unloaded
// an item within the last 16 frames, have moved the gauge, and have drawn at least the quads of
// every creature and piece whose centre is in view (the device's frame statistics); the frame
// after the last timed one is read back, and most pieces well inside the view must show there.
// Otherwise the benchmark reports an error instead of a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/FrameWorkCheck.h"
#include "Benchmarks/GameFrameTiming.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Hazards/SplittingHazard.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Lifetime/DestroyAfterDelay.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace
{
using GameFrameTiming::Text;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kCreatures = 12;
// The weight table's prefabs in the order the creatures are topped up: every kind, the fighting
// ones more often.
constexpr int32_t kCreatureKinds[] = {0, 2, 3, 4, 5, 6, 7, 1, 0, 4, 5, 6};
// A creature that left during a frame is replaced before the next; a frame may lose a few.
constexpr int kFewestCreaturesKept = 9;
// How far from the ship the creatures fight: about the view's half width.
constexpr float kFightReach = 14.0f;
// The hazard's stages: a size-4 rock, then its 2, 6 and 24 pieces, each shown this many frames.
constexpr int kStageFrames = 20;
constexpr int kStages = 4;
constexpr int kStagePieces[kStages] = {1, 2, 6, 24};
constexpr int kPiecesPerCycle = 2 + 6 + 24;
// Where the rock comes out, from the ship: up and ahead, far enough that its flying pieces (a
// size-2 rock is 3.6 units across its middle) keep clear of the crate under the ship, which a
// hazard breaks.
constexpr Vector3 kHazardOffset{12.0f, 8.0f, 0.0f};
constexpr float kPieceImpulse = 2.0f;
// The pieces bump into each other, the creatures and their shots, each bump costing health: they
// are kept whole until their stage breaks them, so that every cycle makes its 32.
constexpr float kPieceHealth = 1000.0f;
// More than any run unloads, so that the crate never finishes.
constexpr int32_t kLoads = 1 << 24;
// An item every quarter second: 15 frames, one more for the frame the wait ends in.
constexpr int kMostFramesWithoutItem = 16;
constexpr int kItemFrames = 15;
constexpr int kItemLifeFrames = 180;
constexpr int32_t kPointsPerItem = 100;
constexpr float kLowestItemHeight = 0.28f;
const Vector3 kCargoHangBelowShip{0.0f, 1.0f, 0.0f};
// The countdown is given its frames again when this few are left.
constexpr float kFewestFramesLeft = 2.0f;
constexpr int kMostArrivalFrames = 900;
// Content/Play/Cargo.touches reads the brief away by frame 620.
constexpr long kBriefTapsEnd = 620;
constexpr char kSteeringTouches[] = "5 down 0 0.55 0.50\n";
constexpr int kTouchFrames = 10;
// The storm runs this long before the warm-up, so that the frame read back after the last timed
// one begins the 24 pieces' stage, with the pieces spread over the view.
constexpr int kFillFrames = 120;

bool Active(Transform* transform)
{
    return OrvexEngine::Object::op_Implicit(transform) && transform->get_gameObject()->get_activeInHierarchy();
}

bool InView(OrvexEngine::Camera* camera, Vector3 world)
{
    const Vector3 at = camera->WorldToViewportPoint(world);
    return at.z > 0.0f && at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f;
}

// A deterministic impulse in [-kPieceImpulse, kPieceImpulse]², so that the plain frame throws its
// pieces as hard as the game's Random does on average.
Vector2 PlainImpulse(int i)
{
    const float a = 0.618034f * float(i + 1), b = 0.754878f * float(i + 1);
    return Vector2{kPieceImpulse * (2.0f * (a - float(int(a))) - 1.0f), kPieceImpulse * (2.0f * (b - float(int(b))) - 1.0f)};
}

struct CargoFrameCount
{
    int toppedUp = 0;
    int creatures = 0;
    int pieces = 0;
    int expectedPieces = 0;
    int spritesInView = 0;
    bool cargoCarried = false;
    int32_t loadsLeft = 0;
    float fill = 0.0f;
    FrameWork work;
};

// The busy level as the benchmark holds it.
class CargoStorm
{
public:
    Transform* ship = nullptr;
    Vector3 shipAnchor{};
    Game::CreatureSpawner* spawner = nullptr;
    Quillomar::SpawnPool* creaturePool = nullptr;
    Quillomar::SpawnPool* rubblePool = nullptr;
    Game::Cargo* cargo = nullptr;
    Transform* cargoTransform = nullptr;
    Game::ShipCargoState* shipCargo = nullptr;
    Game::LevelObjective* objective = nullptr;
    OrvexEngine::UI::Image* gauge = nullptr;
    // The creatures the plain frame moves: the live list as the game left it.
    std::vector<Transform*> creatures;
    // Counted by the game's scripts, or by the plain loop once they are gone.
    bool plain = false;
    int32_t plainLoadsLeft = 0;
    int toppedUp = 0;
    // The frames driven since the storm began; the hazard's stage follows it.
    long frame = 0;
    std::string error;

    static CargoStorm& Get()
    {
        static CargoStorm storm;
        return storm;
    }

    bool Usable(benchmark::State& state) const
    {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return error.empty();
    }

    int Stage() const { return int((frame / kStageFrames) % kStages); }
    bool StageBegins() const { return frame % kStageFrames == 0; }

    // Before each of the game's frames: the ship put back where it is held (it flies on in the
    // direction it faces) and kept from harm, the creatures topped up, the hazard broken a stage
    // further and the gauge kept running.
    void KeepBusy()
    {
        ship->set_position(shipAnchor);
        m_ShipHealth->invulnerable = true;
        TopUpCreatures();
        if (StageBegins())
            BreakHazardStage();
        if (objective->framesLeft < kFewestFramesLeft)
            objective->framesLeft = objective->totalFrames;
        ++frame;
    }

    CargoFrameCount Count() const
    {
        CargoFrameCount count;
        OrvexEngine::Camera* camera = OrvexEngine::Camera::get_main();
        count.toppedUp = toppedUp;
        const auto countCreature = [&](Transform* creature) {
            if (!Active(creature))
                return;
            ++count.creatures;
            count.spritesInView += InView(camera, creature->get_position()) ? 1 : 0;
        };
        if (plain)
            std::for_each(creatures.begin(), creatures.end(), countCreature);
        else
            for (int32_t i = 0; i < spawner->liveCreatures->get_Count(); ++i)
                countCreature(spawner->liveCreatures->get_Item(i));
        for (Transform* piece : Pieces())
        {
            ++count.pieces;
            count.spritesInView += InView(camera, piece->get_position()) ? 1 : 0;
        }
        // The stage of the frame just drawn.
        count.expectedPieces = kStagePieces[int(((frame - 1) / kStageFrames) % kStages)];
        count.cargoCarried = Active(cargoTransform) &&
                             Vector3::Distance(cargoTransform->get_position(), Vector3::op_Subtraction(ship->get_position(), kCargoHangBelowShip)) < 0.5f;
        count.loadsLeft = plain ? plainLoadsLeft : shipCargo->cargoCount;
        count.fill = gauge->get_fillAmount();
        count.work = FrameWorkOf(*GetGfxDevice());
        return count;
    }

    // The rubble pool's pieces in play.
    std::vector<Transform*> Pieces() const
    {
        std::vector<Transform*> pieces;
        auto* spawned = rubblePool->spawnedInstances;
        for (int32_t i = 0; i < spawned->get_Count(); ++i)
            if (Active(spawned->get_Item(i)))
                pieces.push_back(spawned->get_Item(i));
        return pieces;
    }

    Vector3 HazardCentre() const { return Vector3::op_Addition(shipAnchor, kHazardOffset); }

    Transform* RubblePrefab(int size) const
    {
        // The pool's settings hold the sizes from 4 down to 1.
        return rubblePool->prefabPools->get_Item(4 - size)->prefab;
    }

private:
    CargoStorm() { Start(); }

    void Start()
    {
        GameSession::Options options;
        options.firstScene = "CargoLevel";
        options.soundFollowsFrames = false;
        GameSession& session = GameSession::Start(options);
        const std::string script = GameFrameTiming::ContentTouches("Cargo.touches");
        std::string cause;
        if (script.empty() || !session.Play(GameFrameTiming::TouchPart(script, 1, kBriefTapsEnd), kBriefTapsEnd, &cause))
        {
            error = "the brief's taps did not play: " + (script.empty() ? std::string("no Cargo.touches") : cause);
            return;
        }
        GameObject* controller = GameObject::FindGameObjectWithTag(Text(Game::Names::kGameControllerTag));
        auto* level = controller != nullptr ? controller->GetComponent<Game::LevelController>() : nullptr;
        for (int i = 0; level != nullptr && !level->playBegun && i < kMostArrivalFrames; ++i)
            if (!session.Step(1))
                break;
        if (level == nullptr || !level->playBegun)
        {
            error = "the cargo level's play did not begin after its brief";
            return;
        }
        if (!session.Play(kSteeringTouches, kTouchFrames, &cause))
        {
            error = "the steering touch did not play: " + cause;
            return;
        }
        GameObject* shipObject = GameObject::FindGameObjectWithTag(Text(Game::Names::kShipTag));
        m_ShipHealth = shipObject != nullptr ? shipObject->GetComponent<Game::ShipHealth>() : nullptr;
        shipCargo = shipObject != nullptr ? shipObject->GetComponent<Game::ShipCargoState>() : nullptr;
        spawner = Game::CreatureSpawner::instance;
        objective = controller->GetComponent<Game::LevelObjective>();
        if (m_ShipHealth == nullptr || shipCargo == nullptr || spawner == nullptr || objective == nullptr || objective->gauge == nullptr)
        {
            error = "the level has no ship with its health and cargo state, no creature spawner or no objective with its gauge";
            return;
        }
        ship = shipObject->get_transform();
        m_ShipHealth->invulnerable = true;
        shipAnchor = ship->get_position();
        spawner->StopSpawning();
        creaturePool = Game::PoolNamed(Game::Names::kCreaturePool);
        rubblePool = Game::PoolNamed(Game::Names::kRubblePool);
        if (creaturePool == nullptr || rubblePool == nullptr || rubblePool->prefabPools->get_Count() < 4)
        {
            error = "the level has no creature pool or no rubble pool of the four sizes";
            return;
        }
        if (!CarryCargo())
            return;
        gauge = objective->gauge;
        objective->StartCountdown();
        for (int i = 0; i < kFillFrames; ++i)
        {
            KeepBusy();
            if (!session.Step(1))
            {
                error = "the level stopped as the storm began";
                return;
            }
        }
    }

    // A crate of the level's piles, caught and carried as the ship carries one, and unloading.
    bool CarryCargo()
    {
        auto* crates = GameObject::FindGameObjectsWithTag(Text(Game::Names::kCargoTag));
        for (int32_t i = 0; i < int32_t(crates->Length()) && cargo == nullptr; ++i)
            if (crates->At(i)->get_activeInHierarchy())
                cargo = crates->At(i)->GetComponent<Game::Cargo>();
        if (cargo == nullptr)
        {
            error = "the cargo level has no crate";
            return false;
        }
        cargoTransform = cargo->get_transform();
        cargo->falling = false;
        cargo->carried = true;
        shipCargo->cargoCount = kLoads;
        Game::StartRoutineByName(cargo, Game::Names::kCarryRoutine);
        cargo->touchingGround = true;
        Game::StartRoutineByName(cargo, Game::Names::kUnloadRoutine);
        return true;
    }

    void TopUpCreatures()
    {
        auto* live = spawner->liveCreatures;
        int alive = 0;
        for (int32_t i = 0; i < live->get_Count(); ++i)
            alive += Active(live->get_Item(i)) ? 1 : 0;
        const Vector3 at = shipAnchor;
        for (; alive < kCreatures; ++alive)
        {
            const int slot = int(m_Spawned % kCreatures);
            Transform* prefab = spawner->weightTable->prefabs->get_Item(kCreatureKinds[m_Spawned % std::size(kCreatureKinds)]);
            const Vector3 place{at.x - 11.0f + 2.0f * float(slot), at.y + (slot % 2 == 0 ? 4.5f : -3.5f), 0.0f};
            Transform* creature = creaturePool->Spawn(prefab, place, prefab->get_localRotation());
            if (creature == nullptr)
                break;
            live->Add(creature);
            ++m_Spawned;
        }
        toppedUp = alive;
    }

    // The stage's break: the size-1 pieces vanish and a new rock comes out, or every piece in play
    // splits a size further.
    void BreakHazardStage()
    {
        for (Transform* piece : Pieces())
            if (auto* hazard = piece->GetComponent<Game::SplittingHazard>())
                hazard->Break();
        if (Stage() == 0)
        {
            Transform* prefab = RubblePrefab(4);
            Transform* rock = rubblePool->Spawn(prefab, HazardCentre(), prefab->get_rotation());
            if (auto* hazard = rock != nullptr ? rock->GetComponent<Game::SplittingHazard>() : nullptr)
                hazard->SetSize(4);
        }
        for (Transform* piece : Pieces())
            if (auto* health = piece->GetComponent<Game::HealthRecord>())
                health->health = kPieceHealth;
    }

    Game::ShipHealth* m_ShipHealth = nullptr;
    long m_Spawned = 0;
};

std::string CheckFrames(const std::vector<CargoFrameCount>& frames)
{
    int framesWithoutItem = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const CargoFrameCount& frame = frames[i];
        const std::string which = "timed frame " + std::to_string(i) + " ";
        if (frame.toppedUp != kCreatures || frame.creatures < kFewestCreaturesKept)
            return which + "had " + std::to_string(frame.toppedUp) + " creatures topped up and " +
                   std::to_string(frame.creatures) + " left after it, not 12 and at least " + std::to_string(kFewestCreaturesKept);
        if (frame.pieces != frame.expectedPieces)
            return which + "showed " + std::to_string(frame.pieces) + " hazard pieces, not its stage's " + std::to_string(frame.expectedPieces);
        if (!frame.cargoCarried)
            return which + "did not carry the crate under the ship";
        framesWithoutItem = i > 0 && frame.loadsLeft == frames[i - 1].loadsLeft ? framesWithoutItem + 1 : 0;
        if (framesWithoutItem >= kMostFramesWithoutItem)
            return which + "unloaded no item for " + std::to_string(framesWithoutItem) + " frames";
        if (i > 0 && frame.fill == frames[i - 1].fill)
            return which + "left the gauge's fill at " + std::to_string(frame.fill);
        if (frame.spritesInView == 0 || frame.work.vertices < 4 * frame.spritesInView)
            return which + "drew " + std::to_string(frame.work.vertices) + " vertices, fewer than the quads of its " +
                   std::to_string(frame.spritesInView) + " creatures and pieces in view";
    }
    return frames.empty() ? "no frame was timed" : "";
}

// Empty when most pieces well inside the read-back frame show there.
std::string CheckReadBack(const GameSession::Frame& frame, const CargoStorm& storm)
{
    if (frame.width != 1136 || frame.height != 640)
        return "the last frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", not 1136x640";
    int checked = 0, shown = 0;
    for (Transform* piece : storm.Pieces())
    {
        const FramePixels::Pixel at = FramePixels::Projected(frame, piece->get_position());
        if (at.x <= 40 || at.x >= frame.width - 40 || at.y <= 40 || at.y >= frame.height - 40)
            continue;
        ++checked;
        shown += FramePixels::CountAround(frame, at, 4, [&](int x, int y) { return FramePixels::IsNotSky(frame, x, y); }) >= 8 ? 1 : 0;
    }
    if (checked == 0)
        return "no hazard piece was in view of the last frame";
    if (shown * 4 < checked * 3)
        return "only " + std::to_string(shown) + " of the " + std::to_string(checked) + " hazard pieces in view show in the last frame";
    return "";
}

template <class BeforeFrame>
void TimeStorm(benchmark::State& state, CargoStorm& storm, const char* shotName, BeforeFrame beforeFrame)
{
    std::vector<CargoFrameCount> frames;
    frames.reserve(kMeasuredFrames);
    const long firstFrame = storm.frame + kWarmUpFrames;
    if (!GameFrameTiming::TimeFrames(state, kWarmUpFrames, frames, beforeFrame, [&storm] { return storm.Count(); }))
        return;
    int fewestCreatures = kCreatures;
    for (const CargoFrameCount& frame : frames)
        fewestCreatures = std::min(fewestCreatures, frame.creatures);
    state.counters["creatures"] = kCreatures;
    state.counters["fewest_creatures_after_frame"] = fewestCreatures;
    state.counters["pieces_per_cycle"] = kPiecesPerCycle;
    state.counters["hazard_cycles"] = double(storm.frame - firstFrame) / double(kStageFrames * kStages);
    state.counters["items_unloaded"] = frames.empty() ? 0 : double(frames.front().loadsLeft - frames.back().loadsLeft);
    GameFrameTiming::ReportLastFrameWork(state, frames);
    GameFrameTiming::CheckTimedFrames(state, CheckFrames(frames), beforeFrame, shotName,
                                      [&storm](const GameSession::Frame& last) { return CheckReadBack(last, storm); });
}

void CargoFrame(benchmark::State& state)
{
    CargoStorm& storm = CargoStorm::Get();
    if (!storm.Usable(state))
        return;
    if (GameFrameTiming::SkippedAfterScriptsRemoved(state))
        return;
    TimeStorm(state, storm, "CargoFrame-last", [&storm] { storm.KeepBusy(); });
}

// The plain loop: the creatures' steps, the hazard's stages, the crate and its items, the gauge.
class PlainStorm
{
public:
    // `stages` holds the rocks of each stage (1, 2, 6 and 24), switched off; `itemTemplate` an
    // unloaded item without its script, switched off.
    // `countdown` holds the objective's frames left and its length, as the game left them.
    PlainStorm(CargoStorm& storm, std::vector<Vector3> creatureSteps, std::vector<std::vector<Transform*>> stages,
               GameObject* itemTemplate, Vector2 countdown)
        : m_Storm(storm), m_CreatureSteps(std::move(creatureSteps)), m_Stages(std::move(stages)), m_ItemTemplate(itemTemplate),
          m_FramesLeft(countdown.x), m_TotalFrames(countdown.y)
    {
        for (Transform* creature : storm.creatures)
            m_CreatureStarts.push_back(creature->get_position());
        // The game's frames left an item of every quarter second of the last 3 s (the held ship's
        // items lie at one place); the plain frames begin with as many, as old.
        const Vector3 below = Vector3::op_Subtraction(storm.ship->get_position(), kCargoHangBelowShip);
        for (int age = kItemLifeFrames - kItemFrames; age >= 0; age -= kItemFrames)
        {
            UnloadItem(below);
            m_Items.back().made = -age;
            m_Storm.plainLoadsLeft += 1;
        }
    }

    void Step()
    {
        CargoStorm& storm = m_Storm;
        // A creature that strayed out of the fight starts its way again, as the game's turn back
        // or are replaced.
        for (size_t i = 0; i < storm.creatures.size(); ++i)
        {
            const Vector3 next = Vector3::op_Addition(storm.creatures[i]->get_position(), m_CreatureSteps[i]);
            storm.creatures[i]->set_position(Vector3::Distance(next, storm.shipAnchor) > kFightReach ? m_CreatureStarts[i] : next);
        }
        if (storm.StageBegins())
            ShowStage(storm.Stage());
        const Vector3 below = Vector3::op_Subtraction(storm.ship->get_position(), kCargoHangBelowShip);
        storm.cargoTransform->set_position(below);
        if (++m_ItemClock % kItemFrames == 0)
            UnloadItem(below);
        while (!m_Items.empty() && m_ItemClock - m_Items.front().made >= kItemLifeFrames)
        {
            OrvexEngine::Object::Destroy(m_Items.front().item);
            m_Items.pop_front();
        }
        if (m_FramesLeft < kFewestFramesLeft)
            m_FramesLeft = m_TotalFrames;
        storm.gauge->set_fillAmount(std::clamp(m_FramesLeft / m_TotalFrames, 0.0f, 1.0f));
        m_FramesLeft -= 1.0f;
        ++storm.frame;
    }

private:
    struct Item
    {
        GameObject* item;
        long made;
    };

    // The previous stage's rocks go, and this stage's come out where their rocks were (the first
    // at the hazard's place) and are thrown apart.
    void ShowStage(int stage)
    {
        const std::vector<Transform*>& parents = m_Stages[size_t((stage + kStages - 1) % kStages)];
        const std::vector<Transform*>& pieces = m_Stages[size_t(stage)];
        std::vector<Vector3> places;
        for (Transform* parent : parents)
            places.push_back(parent->get_position());
        for (Transform* parent : parents)
            parent->get_gameObject()->SetActive(false);
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            pieces[i]->set_position(stage == 0 ? m_Storm.HazardCentre() : places[i * places.size() / pieces.size()]);
            pieces[i]->get_gameObject()->SetActive(true);
            if (auto* body = pieces[i]->GetComponent<OrvexEngine::Rigidbody2D>(); body != nullptr && stage != 0)
            {
                body->set_velocity(Vector2{0.0f, 0.0f});
                body->AddForce(PlainImpulse(int(i)), OrvexEngine::ForceMode2D::Impulse);
            }
        }
    }

    void UnloadItem(Vector3 at)
    {
        auto* made = xelcor::CastClass<GameObject>(reinterpret_cast<XelcorObject*>(
            OrvexEngine::Object::Instantiate(m_ItemTemplate, at, m_ItemTemplate->get_transform()->get_rotation())));
        Transform* placed = made->get_transform();
        const Vector3 placedAt = placed->get_position();
        if (placedAt.y < kLowestItemHeight)
            placed->set_position(Vector3{placedAt.x, kLowestItemHeight, placedAt.z});
        made->SetActive(true);
        m_Items.push_back(Item{made, m_ItemClock});
        m_Storm.plainLoadsLeft -= 1;
        m_Score += kPointsPerItem;
    }

    CargoStorm& m_Storm;
    std::vector<Vector3> m_CreatureSteps;
    std::vector<Vector3> m_CreatureStarts;
    std::vector<std::vector<Transform*>> m_Stages;
    GameObject* m_ItemTemplate;
    std::deque<Item> m_Items;
    long m_ItemClock = 0;
    int32_t m_Score = 0;
    float m_FramesLeft;
    float m_TotalFrames;
};

void PlainCargoFrame(benchmark::State& state)
{
    CargoStorm& storm = CargoStorm::Get();
    if (!storm.Usable(state))
        return;
    static std::vector<Vector3> steps;
    static std::vector<std::vector<Transform*>> stages;
    static GameObject* itemTemplate = nullptr;
    static Vector2 countdown;
    if (!GameFrameTiming::GameScriptsRemoved())
    {
        if (!Active(storm.cargoTransform))
            return state.SkipWithError("the crate was lost in the game's frames");
        // The step each creature made: the game's last frame, measured.
        storm.KeepBusy();
        std::vector<Vector3> before;
        auto* live = storm.spawner->liveCreatures;
        for (int32_t i = 0; i < live->get_Count(); ++i)
            if (Active(live->get_Item(i)))
            {
                storm.creatures.push_back(live->get_Item(i));
                before.push_back(live->get_Item(i)->get_position());
            }
        if (!GameSession::Start().Step(1))
            return state.SkipWithError("the level stopped before its scripts were removed");
        for (size_t i = 0; i < storm.creatures.size(); ++i)
            steps.push_back(Vector3::op_Subtraction(storm.creatures[i]->get_position(), before[i]));
        // The hazard's rocks of every stage, made by the rubble pool at their sizes while their
        // scripts can still size them.
        storm.rubblePool->DespawnAll();
        for (int stage = 0; stage < kStages; ++stage)
        {
            stages.emplace_back();
            const int size = 4 - stage;
            Transform* prefab = storm.RubblePrefab(size);
            for (int i = 0; i < kStagePieces[stage]; ++i)
            {
                Transform* rock = storm.rubblePool->Spawn(prefab, storm.HazardCentre(), prefab->get_rotation());
                auto* hazard = rock != nullptr ? rock->GetComponent<Game::SplittingHazard>() : nullptr;
                if (hazard == nullptr)
                    return state.SkipWithError("the rubble pool gave no rock for the plain frame");
                hazard->SetSize(size);
                stages.back().push_back(rock);
            }
        }
        // The game's items go with their lifetimes; the plain loop makes and ends its own.
        auto* timed = OrvexEngine::Object::FindObjectsOfType<Game::DestroyAfterDelay>();
        for (int32_t i = 0; i < int32_t(timed->Length()); ++i)
            if (System::String::ToUtf8(timed->At(i)->get_gameObject()->get_name()).rfind("UnloadItem", 0) == 0)
                OrvexEngine::Object::Destroy(timed->At(i)->get_gameObject());
        itemTemplate = xelcor::CastClass<GameObject>(reinterpret_cast<XelcorObject*>(
            OrvexEngine::Object::Instantiate(storm.cargo->unloadItemPrefab)));
        storm.plainLoadsLeft = storm.shipCargo->cargoCount;
        countdown = Vector2{storm.objective->framesLeft, storm.objective->totalFrames};
        GameFrameTiming::RemoveGameScripts(true);
        storm.plain = true;
        itemTemplate->SetActive(false);
        for (auto& stage : stages)
            for (Transform* rock : stage)
                rock->get_gameObject()->SetActive(false);
        // The plain frames go through the stages the game's frames went through.
        storm.frame = kFillFrames;
        // Without its mover the ship would drift on with the speed it had.
        if (auto* body = storm.ship->GetComponent<OrvexEngine::Rigidbody2D>())
        {
            body->set_velocity(Vector2{0.0f, 0.0f});
            body->set_isKinematic(true);
        }
        storm.ship->set_position(storm.shipAnchor);
        if (auto* body = storm.cargoTransform->GetComponent<OrvexEngine::Rigidbody2D>())
            body->set_isKinematic(true);
    }
    PlainStorm plain(storm, steps, stages, itemTemplate, countdown);
    TimeStorm(state, storm, "PlainCargoFrame-last", [&plain] { plain.Step(); });
}

void PeerGodot3CargoFrame(benchmark::State& state)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    const std::string folder = std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/CargoFrame";
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer(Godot3UnderXvfbCommand(folder, "cargo_bench.gd", "1136x640", "", "--fixed-fps 60 "));
        const double frameNanoseconds = transcript ? ReadBenchmarkPeerNumber(*transcript, "PEER_FRAME_NS", -1.0) : -1.0;
        const long long areas = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_AREAS", -1) : -1;
        const long long pieces = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_PIECES", -1) : -1;
        const long long throws = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_PIECE_THROWS", -1) : -1;
        const long long gaugeSteps = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_GAUGE_STEPS", -1) : -1;
        if (frameNanoseconds <= 0.0 || areas != 250 || pieces != kPiecesPerCycle || throws < kMeasuredFrames / (kStageFrames * kStages) ||
            gaugeSteps < kMeasuredFrames)
        {
            std::fprintf(stderr, "%s", transcript ? transcript->c_str() : "");
            return state.SkipWithError(
                "godot3 ran but reported no frame time, not 250 areas and 32 pieces, too few throws or gauge steps");
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
        state.counters["piece_throws"] = double(throws);
    }
    state.counters["frames"] = kMeasuredFrames;
}
}  // namespace

BENCHMARK(CargoFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainCargoFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PeerGodot3CargoFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return GameFrameTiming::RunGameFrameBenchmarks(argc, argv, "CargoFrameBenchmark"); }
