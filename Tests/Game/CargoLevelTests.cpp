// The cargo and target levels played end to end, each suite on the build-list entry it starts with
// (ctest runs every suite in a program of its own). Content/Play/Cargo.touches taps the level's
// brief away, then flies after the nearest creature and shoots both waves down until the level is
// won with both crates still on their pile, sparing the second wave's last creature until it has
// drifted into the defended structure's circle, whose turret turns onto it and fires at it, while
// the HUD's marker points at the nearest creature out of view.
// Content/Play/Targets.touches flies a target level's ship to its drifting target and shoots it down
// before the countdown ends, which completes the level; Content/Play/TargetsTimeUp.touches waits
// through the countdown, whose gauge empties until the time-up marks and blows up the target and
// fails the level.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

// The tests and their helpers in a named namespace: the batched build joins this file's anonymous
// one with its neighbours'.
namespace CargoLevels
{
using FramePixels::Pixel;
using FramePixels::Rgb;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

template <class T>
T* ComponentOf(const char* objectName, const char* className)
{
    GameObject* object = GameSession::FindGameObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return object != nullptr ? reinterpret_cast<T*>(GameSession::FindComponent(object, className)) : nullptr;
}

GameSession& StartOn(const char* scene)
{
    GameSession::Options options;
    options.firstScene = scene;
    return GameSession::Start(options);
}

// The frame by which Content/Play/Cargo.touches has won the level (about 3690 on seed 1).
constexpr long kWonByFrame = 3900;

// Plays the script's frame as the next frame, with a shot of it.
GameSession::Frame ShootFrame(GameSession& session, const std::string& script, long frame, const std::string& name)
{
    std::string error;
    EXPECT_TRUE(session.Play(ContentTouchScript::Part(script, frame, frame) + "1 shot " + name + "\n", 1, &error)) << error;
    return session.ReadShot(name);
}

// A moment of the play worth a frame: when it is first due after a stretch of frames, the next
// frame is shot and checked (if it is still due then).
struct Moment
{
    const char* name;
    std::function<bool()> due;
    std::function<void(const GameSession::Frame&)> check;
    bool seen = false;
};

// The direction from `from` to `to` in the play's plane.
Vector3 Flat(Vector3 from, Vector3 to)
{
    return Vector3{to.x - from.x, to.y - from.y, 0.0f};
}

// The barrel's grey (Images/draw_cargo_images.py's 60, 65, 75), drawn as it is with nothing over it.
bool IsBarrelTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{60, 65, 75}, 16);
}

bool IsMarkerTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{255, 90, 90}, 30);
}

// The marker's texels in the strip of the frame within a tenth of its width of one side, below the
// display's top row (whose hearts share the marker's red).
int MarkerTexelsBy(const GameSession::Frame& frame, bool right)
{
    const int strip = frame.width / 10;
    int count = 0;
    for (int y = frame.height / 6; y < frame.height; ++y)
        for (int x = right ? frame.width - strip : 0; x < (right ? frame.width : strip); ++x)
            count += IsMarkerTexel(frame, x, y) ? 1 : 0;
    return count;
}

TEST(CargoLevelPlay, TheBriefIsTappedAwayTheWavesAreShotDownAndTheLevelIsWonWithBothCratesKeptWhileTheTurretAndTheMarkerFollowCreatures)
{
    GameSession& session = StartOn("CargoLevel");
    const std::string script = ContentTouchScript::Read("Cargo.touches");
    ASSERT_FALSE(script.empty());
    auto* data = ComponentOf<Game::GameDataManager>("GameData", "GameDataManager");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->specialWaveMode) << "the build list's entry sets the cargo mode";
    auto* level = ComponentOf<Game::LevelController>("GameController", "LevelController");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->cargoTotal, 2) << "one pile, a crate on each of its two spots";

    // The brief is up and the input off until its last tap.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1, 400));
    GameObject* brief = GameSession::FindGameObject("BriefPanel");
    ASSERT_NE(brief, nullptr);
    EXPECT_TRUE(brief->get_activeInHierarchy());
    XelcorObject* input = GameSession::FindComponent(GameSession::FindGameObject("TouchInput"), "TouchInputController");
    EXPECT_FALSE(*GameSession::ReadField<bool>(input, "inputEnabled"));
    EXPECT_FALSE(level->playBegun);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 401, 700));
    EXPECT_TRUE(level->playBegun) << "the brief's end resumes the level into play";
    EXPECT_TRUE(*GameSession::ReadField<bool>(input, "inputEnabled"));

    GameObject* ship = GameSession::FindGameObject("Ship");
    auto* score = ComponentOf<Game::ScoreCounter>("ScoreCounter", "ScoreCounter");
    auto* turret = ComponentOf<Quillomar::AreaTargetTracker>("Turret", "AreaTargetTracker");
    auto* finder = ComponentOf<Quillomar::AreaTargetTracker>("CreatureFinder", "AreaTargetTracker");
    GameObject* barrel = GameSession::FindGameObject("Barrel");
    auto* load = ComponentOf<Game::ShipCargoState>("Ship", "ShipCargoState");
    ASSERT_TRUE(ship != nullptr && score != nullptr && turret != nullptr && finder != nullptr && barrel != nullptr && load != nullptr);
    const auto firstTarget = [](Quillomar::AreaTargetTracker* tracker) -> GameObject* {
        Quillomar::TargetList* targets = tracker->targets;
        return targets != nullptr && targets->get_Count() > 0 ? targets->get_Item(0).gameObject : nullptr;
    };
    const auto barrelAim = [&] { return barrel->get_transform()->TransformDirection(Vector3{1.0f, 0.0f, 0.0f}); };
    int32_t firstWaveScore = -1;
    // The least angle seen between the barrel and its creature.
    float closestAim = 180.0f;

    Moment moments[] = {
        // The first wave is shot down and the second begins.
        {"Cargo-second-wave", [&] { return data->currentWave >= 2 && firstWaveScore < 0; },
         [&](const GameSession::Frame&) {
             firstWaveScore = score->score;
             EXPECT_GT(score->score, 0) << "the creatures' rewards";
             EXPECT_FALSE(data->levelOver);
             EXPECT_EQ(level->cargoRemaining, 2) << "no crate lost";
         }},
        // The turret's barrel turned onto the nearest creature in its circle.
        {"Cargo-turret-aims",
         [&] {
             GameObject* aimed = firstTarget(turret);
             if (aimed == nullptr)
                 return false;
             const Vector3 pivot = barrel->get_transform()->get_position();
             const float off = Vector3::Angle(barrelAim(), Flat(pivot, aimed->get_transform()->get_position()));
             closestAim = std::min(closestAim, off);
             return off < 3.0f && Vector3::Distance(pivot, aimed->get_transform()->get_position()) > 3.0f;
         },
         [&](const GameSession::Frame&) {
             auto* live = Game::CreatureSpawner::instance->liveCreatures;
             const Vector3 aimed = firstTarget(turret)->get_transform()->get_position();
             const Vector3 at = turret->get_transform()->get_position();
             for (int32_t i = 0; i < live->get_Count(); ++i)
                 EXPECT_GE(Vector3::Distance(live->get_Item(i)->get_position(), at) + 0.5f, Vector3::Distance(aimed, at)) << "the nearest first";
         }},
        // Creatures carry targetables, so the turret fires at the nearest one in its circle (in
        // this play while the turret is just out of view): the muzzle flash it spawns shows at
        // its barrel's tip while a creature is its target.
        {"Cargo-turret-fires", [&] { return GameSession::FindGameObject("TurretMuzzleFlash(Clone)") != nullptr && firstTarget(turret) != nullptr; },
         [&](const GameSession::Frame&) {
             GameObject* flash = GameSession::FindGameObject("TurretMuzzleFlash(Clone)");
             const Vector3 tip = GameSession::FindGameObject("Tip")->get_transform()->get_position();
             EXPECT_LT(Vector3::Distance(flash->get_transform()->get_position(), tip), 0.5f) << "at the barrel's tip";
             EXPECT_TRUE(flash->GetComponent<OrvexEngine::Renderer>()->get_enabled());
             EXPECT_EQ(System::String::ToUtf8(firstTarget(turret)->get_tag()), "Creature") << "a creature is its target";
         }},
        // The HUD's marker sits at the view's edge on the side of the nearest creature, which is
        // out of view.
        {"Cargo-marker",
         [&] {
             GameObject* nearest = firstTarget(finder);
             if (nearest == nullptr)
                 return false;
             const float x = OrvexEngine::Camera::get_main()->WorldToViewportPoint(nearest->get_transform()->get_position()).x;
             return x < -0.2f || x > 1.2f;
         },
         [&](const GameSession::Frame& frame) {
             const bool right =
                 OrvexEngine::Camera::get_main()->WorldToViewportPoint(firstTarget(finder)->get_transform()->get_position()).x > 1.0f;
             EXPECT_GT(MarkerTexelsBy(frame, right), FramePixels::TexelArea(frame, 60)) << (right ? "right" : "left");
             EXPECT_EQ(MarkerTexelsBy(frame, !right), 0);
         }},
    };

    long frame = 701;
    for (; frame <= kWonByFrame && !data->levelOver; frame += 5)
    {
        ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, frame, frame + 4));
        for (Moment& moment : moments)
        {
            if (moment.seen || !moment.due())
                continue;
            frame += 1;
            const GameSession::Frame shot = ShootFrame(session, script, frame + 4, moment.name);
            ASSERT_GT(shot.width, 0) << moment.name;
            if (moment.due())
            {
                moment.seen = true;
                moment.check(shot);
            }
        }
    }
    for (const Moment& moment : moments)
        EXPECT_TRUE(moment.seen) << moment.name << " (the barrel came within " << closestAim << " degrees of its creature)";
    EXPECT_GT(score->score, firstWaveScore) << "the second wave's creatures are shot too";
    // This seed lays the pile far to the left of the creatures' spawn area, beyond the reach of
    // every grabber: both crates still lie on it, neither grabbed nor carried, and the ship holds none.
    const std::vector<GameObject*> crates = GameSession::FindTagged("Cargo");
    EXPECT_EQ(crates.size(), 2u);
    for (GameObject* crate : crates)
    {
        XelcorObject* cargo = GameSession::FindComponent(crate, "Cargo");
        EXPECT_FALSE(*GameSession::ReadField<bool>(cargo, "grabbed"));
        EXPECT_FALSE(*GameSession::ReadField<bool>(cargo, "carried"));
    }
    EXPECT_FALSE(load->carrying);
    EXPECT_EQ(load->cargoCount, 0);
    EXPECT_FALSE(level->cargoCarried);

    // Both waves are down with no crate lost (both still on their pile): the level completes with
    // its objective met and shows its results.
    ASSERT_TRUE(data->levelOver) << "the waves are won by frame " << frame;
    EXPECT_TRUE(level->completionConfirmed);
    EXPECT_EQ(level->cargoRemaining, 2);
    EXPECT_TRUE(data->resultFlag) << "the crates are kept";
    EXPECT_GT(*GameSession::ReadField<int32_t>(GameSession::FindComponent(ship, "ShipHealth"), "hitPoints"), 0) << "the ship lives";
    // The barrel, idle once its creatures are gone, still points where it last aimed: a frame of
    // the turret (the game camera brought over it, its follow and shake stopped) shows the barrel's
    // texels along its x axis and none behind its pivot.
    const Vector3 lastAim = barrelAim();
    GameObject* camera = GameSession::FindGameObject("MainCamera");
    ASSERT_NE(camera, nullptr);
    for (const char* follower : {"CameraFollow", "CameraShake"})
        reinterpret_cast<OrvexEngine::Behaviour*>(GameSession::FindComponent(camera, follower))->set_enabled(false);
    const Vector3 pivot = barrel->get_transform()->get_position();
    camera->get_transform()->set_position(Vector3{pivot.x, 10.0f, -26.0f});
    // The won level's run results dim the screen: the turret's frame is drawn with the HUD's canvas
    // off.
    auto* hudCanvas = reinterpret_cast<OrvexEngine::Behaviour*>(GameSession::FindComponent(GameSession::FindGameObject("HUD"), "Canvas"));
    ASSERT_NE(hudCanvas, nullptr);
    hudCanvas->set_enabled(false);
    const GameSession::Frame turretFrame = ShootFrame(session, script, frame, "Cargo-turret");
    hudCanvas->set_enabled(true);
    frame += 1;
    ASSERT_GT(turretFrame.width, 0);
    ASSERT_LT(Vector3::Angle(barrelAim(), lastAim), 0.5f) << "the idle barrel keeps its aim";
    const int radius = std::max(1, FramePixels::Texels(turretFrame, 2));
    const auto barrelTexels = [&](float units) {
        const Pixel at = FramePixels::Projected(turretFrame, Vector3::op_Addition(pivot, Vector3::op_Multiply(lastAim, units)));
        return FramePixels::CountAround(turretFrame, at, radius, [&](int x, int y) { return IsBarrelTexel(turretFrame, x, y); });
    };
    EXPECT_GT(barrelTexels(1.0f), 0) << "the barrel along its aim";
    EXPECT_GT(barrelTexels(1.6f), 0);
    EXPECT_EQ(barrelTexels(-1.0f), 0) << "and not behind its pivot";

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, frame, frame + 119));
    GameObject* results = GameSession::FindGameObject("RunResults");
    EXPECT_TRUE(results != nullptr && results->get_activeInHierarchy()) << "the results panel is shown";
}

// A crate let go over the ship, as one shot off its grabber is, falls onto the ship, which catches
// it: it hangs one unit under the ship; set down on the landing pad it unloads its one item for a
// hundred points and is gone, delivered rather than lost. (The seeded play's pile lies beyond the
// grabbers' reach, so the catch is forced here.)
TEST(CargoDelivery, AFallingCrateIsCaughtByTheShipHangsUnderItAndUnloadsOnTheLandingPad)
{
    GameSession& session = StartOn("CargoLevel");
    const std::string script = ContentTouchScript::Read("Cargo.touches");
    ASSERT_FALSE(script.empty());
    // The brief tapped away as the play does.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1, 700));
    auto* level = ComponentOf<Game::LevelController>("GameController", "LevelController");
    auto* score = ComponentOf<Game::ScoreCounter>("ScoreCounter", "ScoreCounter");
    auto* load = ComponentOf<Game::ShipCargoState>("Ship", "ShipCargoState");
    auto* input = ComponentOf<Game::TouchInputController>("TouchInput", "TouchInputController");
    GameObject* ship = GameSession::FindGameObject("Ship");
    ASSERT_TRUE(level != nullptr && score != nullptr && load != nullptr && input != nullptr && ship != nullptr);
    ASSERT_TRUE(level->playBegun);
    const std::vector<GameObject*> crates = GameSession::FindTagged("Cargo");
    ASSERT_EQ(crates.size(), 2u);
    GameObject* crate = crates[0];
    auto* cargo = reinterpret_cast<Game::Cargo*>(GameSession::FindComponent(crate, "Cargo"));
    ASSERT_NE(cargo, nullptr);

    // Let go three units over the ship, on the held crates' layer, already falling.
    const Vector3 shipAt = ship->get_transform()->get_position();
    crate->set_layer(Game::Names::kHeldCargoLayer);
    crate->get_transform()->set_position(Vector3{shipAt.x, shipAt.y + 3.0f, 0.0f});
    cargo->body->set_gravityScale(1.0f);
    cargo->body->set_velocity(OrvexEngine::Vector2{0.0f, -1.0f});
    cargo->falling = true;
    for (int frames = 0; frames < 120 && !load->carrying; ++frames)
        ASSERT_TRUE(session.Step(1));
    ASSERT_TRUE(load->carrying) << "caught";
    EXPECT_TRUE(cargo->carried);
    EXPECT_EQ(load->cargoCount, 1);
    EXPECT_TRUE(level->cargoCarried);
    ASSERT_TRUE(session.Step(1));
    const Vector3 at = ship->get_transform()->get_position();
    const Vector3 hung = crate->get_transform()->get_position();
    EXPECT_NEAR(hung.x, at.x, 0.01f);
    EXPECT_NEAR(hung.y, at.y - 1.0f, 0.01f);

    // Brought low over the pad (the finger's height read as the lowest), the crate touches it.
    const int32_t scoreAtCatch = score->score;
    const float padX = GameSession::FindGameObject("LandingPad")->get_transform()->get_position().x;
    input->touchPoint.y = 0.0f;
    ship->get_transform()->set_position(Vector3{padX, 1.5f, 0.0f});
    ship->GetComponent<OrvexEngine::Rigidbody2D>()->set_velocity(OrvexEngine::Vector2{0.0f, 0.0f});
    for (int frames = 0; frames < 300 && load->carrying; ++frames)
        ASSERT_TRUE(session.Step(1));
    EXPECT_FALSE(load->carrying) << "unloaded";
    EXPECT_EQ(score->score, scoreAtCatch + 100) << "one item unloaded";
    EXPECT_EQ(load->cargoCount, 0);
    EXPECT_FALSE(level->cargoCarried);
    EXPECT_EQ(level->cargoRemaining, 2) << "a delivered crate is not lost";
    EXPECT_EQ(GameSession::FindTagged("Cargo").size(), 1u) << "the other crate still waits on its pile";
    EXPECT_NEAR(ship->get_transform()->get_position().x, padX, 4.0f) << "over the pad";
}

// The frame by which Content/Play/Targets.touches has shot the target down (about 1106 on seed 1,
// with the countdown's end near frame 1607).
constexpr long kTargetDownByFrame = 1210;

bool ShownByName(const char* name)
{
    GameObject* object = GameSession::FindGameObject(name);
    return object != nullptr && object->get_activeInHierarchy();
}

TEST(TargetLevelPlay, ShootingEveryTargetDownCompletesTheLevelBeforeTheCountdownEnds)
{
    GameSession& session = StartOn("TargetLevel");
    const std::string script = ContentTouchScript::Read("Targets.touches");
    ASSERT_FALSE(script.empty());
    auto* level = ComponentOf<Game::LevelController>("GameController", "LevelController");
    auto* objective = ComponentOf<Game::LevelObjective>("GameController", "LevelObjective");
    auto* data = ComponentOf<Game::GameDataManager>("GameData", "GameDataManager");
    ASSERT_TRUE(level != nullptr && objective != nullptr && data != nullptr);

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1, 700));
    ASSERT_TRUE(level->playBegun);
    ASSERT_EQ(objective->targets->get_Count(), 1) << "one target at level 0";
    GameObject* targetObject = objective->targets->get_Item(0);
    auto* target = reinterpret_cast<Game::DriftingTarget*>(GameSession::FindComponent(targetObject, "DriftingTarget"));
    ASSERT_NE(target, nullptr);
    const int32_t fullHitPoints = target->hitPoints;
    EXPECT_GT(fullHitPoints, 1) << "it takes a burst, not one shot";
    auto* gauge = ComponentOf<OrvexEngine::UI::Image>("ObjectiveGauge", "Image");
    ASSERT_NE(gauge, nullptr);

    // The burst wears the target down hit by hit until it blows up.
    long next = 701;
    bool worn = false;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kTargetDownByFrame, [&] {
        worn = worn || (target->hitPoints > 0 && target->hitPoints < fullHitPoints);
        return !targetObject->get_activeInHierarchy();
    })) << "the target is shot down by frame " << kTargetDownByFrame << ", " << target->hitPoints << " hit points left";
    EXPECT_TRUE(worn);
    EXPECT_LT(target->hitPoints, 1);
    EXPECT_TRUE(objective->targetDestroyed);
    for (int32_t i = 0; i < objective->targets->get_Count(); ++i)
        EXPECT_FALSE(objective->targets->get_Item(i)->get_activeInHierarchy()) << "target " << i;

    // The last target gone, the countdown stops short of its end and its gauge goes.
    const float framesLeft = objective->framesLeft;
    EXPECT_GT(framesLeft, 100.0f);
    EXPECT_FALSE(gauge->get_gameObject()->get_activeInHierarchy());

    // The level completes once it has settled. A destroyed target counts as a lost cargo and a
    // target level keeps the cargo levels' count, so with its one target down no cargo is left:
    // the won level flashes the lost-cargo notice and clears the result flag rather than showing
    // the results panel.
    bool noticeShown = false;
    bool alertShown = false;
    const auto watch = [&] {
        noticeShown = noticeShown || ShownByName("Notice");
        alertShown = alertShown || ShownByName("AlertPanel");
    };
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, next + 120, [&] {
        watch();
        return data->levelOver;
    })) << "the level completes within two seconds";
    EXPECT_TRUE(level->completionConfirmed);
    EXPECT_EQ(level->cargoRemaining, 0);
    EXPECT_FALSE(data->resultFlag);
    for (const long end = next + 60; next < end; ++next)
    {
        ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, next));
        watch();
    }
    EXPECT_TRUE(noticeShown);
    EXPECT_FALSE(ShownByName("RunResults"));
    EXPECT_FALSE(alertShown) << "no time-up";
    EXPECT_FLOAT_EQ(objective->framesLeft, framesLeft) << "the countdown does not go on";
}

TEST(TargetLevelTimeUp, TheCountdownEmptiesTheGaugeFrameByFrameAndItsTimeUpFailsTheLevel)
{
    GameSession& session = StartOn("TargetLevel");
    const std::string script = ContentTouchScript::Read("TargetsTimeUp.touches");
    ASSERT_FALSE(script.empty());
    auto* level = ComponentOf<Game::LevelController>("GameController", "LevelController");
    auto* objective = ComponentOf<Game::LevelObjective>("GameController", "LevelObjective");
    auto* data = ComponentOf<Game::GameDataManager>("GameData", "GameDataManager");
    ASSERT_TRUE(level != nullptr && objective != nullptr && data != nullptr);

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1, 700));
    EXPECT_TRUE(level->playBegun);
    ASSERT_EQ(objective->targets->get_Count(), 1) << "one target at level 0";
    GameObject* targetObject = objective->targets->get_Item(0);
    EXPECT_GE(objective->totalFrames, 1000.0f);
    EXPECT_LE(objective->totalFrames, 1500.0f);
    auto* gauge = ComponentOf<OrvexEngine::UI::Image>("ObjectiveGauge", "Image");
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->get_gameObject()->get_activeInHierarchy());
    const float early = gauge->get_fillAmount();
    const float framesLeft = objective->framesLeft;
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 701, 1100));
    EXPECT_FLOAT_EQ(objective->framesLeft, framesLeft - 400.0f) << "one frame counted a frame";
    EXPECT_NEAR(early - gauge->get_fillAmount(), 400.0f / objective->totalFrames, 1e-4f);

    // The gauge's ring, read back: its lit texels fall with the fill.
    const auto ringTexels = [](const GameSession::Frame& frame) {
        int lit = 0;
        for (int y = 0; y < frame.height / 3; ++y)
            for (int x = frame.width / 3; x < 2 * frame.width / 3; ++x)
                lit += FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{255, 200, 60}, 24) ? 1 : 0;
        return lit;
    };
    const GameSession::Frame earlyFrame = session.ReadShot("Targets-gauge-early");
    const int earlyRing = ringTexels(earlyFrame);
    const int lateRing = ringTexels(session.ReadShot("Targets-gauge-late"));
    EXPECT_GT(earlyRing, FramePixels::TexelArea(earlyFrame, 250));
    EXPECT_LT(lateRing, earlyRing - FramePixels::TexelArea(earlyFrame, 50)) << "the ring empties";

    // Time up with the target standing: the alert, the marker on the stopped target, its blast,
    // then the failed level.
    long next = 1101;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, 2300, [] { return ShownByName("AlertPanel"); }))
        << "the alert shows";
    EXPECT_LE(objective->framesLeft, 0.0f) << "the countdown ran out";
    ASSERT_EQ(objective->lastTarget, targetObject->get_transform());
    const Vector3 at = targetObject->get_transform()->get_position();
    const Vector3 marked = objective->marker->get_transform()->get_position();
    EXPECT_TRUE(objective->marker->get_activeInHierarchy());
    EXPECT_NEAR(marked.x, at.x, 1e-3f) << "the marker on the target";
    EXPECT_NEAR(marked.y, at.y, 1e-3f);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, next + 9));
    next += 10;
    EXPECT_NEAR(targetObject->get_transform()->get_position().x, at.x, 1e-3f) << "the target stopped";
    EXPECT_TRUE(targetObject->get_activeInHierarchy()) << "still up while marked";
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, next + 120, [&] { return data->levelOver; }))
        << "the time-up fails the level";
    EXPECT_FALSE(targetObject->get_activeInHierarchy()) << "blown up";
    EXPECT_FALSE(objective->targetDestroyed);
    EXPECT_TRUE(data->resultFlag);
    EXPECT_FALSE(objective->marker->get_activeInHierarchy());
    EXPECT_FALSE(ShownByName("AlertPanel"));
    EXPECT_FALSE(gauge->get_gameObject()->get_activeInHierarchy());
}
}  // namespace CargoLevels
