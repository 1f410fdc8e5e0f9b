// The cargo and target levels played end to end, each suite on the build-list entry it starts with
// (ctest runs every suite in a program of its own). Content/Play/Cargo.touches taps the level's
// brief away, catches the crate a shot grabber drops, carries it to the landing pad, where it
// unloads for points, and stops by the defended structure, whose turret tracks the nearest
// creature; Content/Play/Targets.touches waits through a target level's countdown, whose gauge
// empties until the time-up fails the level.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/TargetList.h"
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

std::vector<GameObject*> Tagged(const char* tag)
{
    auto* found = GameObject::FindGameObjectsWithTag(System::String::FromUtf8(tag));
    return std::vector<GameObject*>(found->Data(), found->Data() + found->Length());
}

// The crate's wood (Images/draw_cargo_images.py's 200, 150, 80) as the level's sprites draw it.
bool IsCrateTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{130, 98, 52}, 14);
}

TEST(CargoLevelPlay, TheBriefIsTappedAwayACaughtCrateIsCarriedToThePadAndUnloadsAndTheTurretTracksTheNearestCreature)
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

    // Caught: the crate hangs one unit under the ship, and a frame shows it there.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 701, 1455));
    auto* load = ComponentOf<Game::ShipCargoState>("Ship", "ShipCargoState");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->carrying);
    EXPECT_EQ(load->cargoCount, 1);
    EXPECT_TRUE(level->cargoCarried);
    GameObject* carried = nullptr;
    for (GameObject* cargo : Tagged("Cargo"))
        if (*GameSession::ReadField<bool>(GameSession::FindComponent(cargo, "Cargo"), "carried"))
            carried = cargo;
    ASSERT_NE(carried, nullptr) << "a crate is carried";
    const Vector3 ship = GameSession::FindGameObject("Ship")->get_transform()->get_position();
    const Vector3 crate = carried->get_transform()->get_position();
    EXPECT_NEAR(crate.x, ship.x, 0.01f);
    EXPECT_NEAR(crate.y, ship.y - 1.0f, 0.01f);
    const GameSession::Frame frame = session.ReadShot("Cargo-carried");
    ASSERT_GT(frame.width, 0);
    const Pixel crateAt = FramePixels::Projected(frame, crate);
    const Pixel shipAt = FramePixels::Projected(frame, ship);
    EXPECT_GT(crateAt.y, shipAt.y + FramePixels::Texels(frame, 10)) << "the crate shows under the ship";
    EXPECT_GT(FramePixels::CountAround(frame, crateAt, FramePixels::Texels(frame, 10), [&](int x, int y) { return IsCrateTexel(frame, x, y); }),
              FramePixels::TexelArea(frame, 75))
        << "the crate at " << crateAt.x << ", " << crateAt.y;

    // Over the landing pad the crate unloads its one item for a hundred points and is gone.
    auto* score = ComponentOf<Game::ScoreCounter>("ScoreCounter", "ScoreCounter");
    ASSERT_NE(score, nullptr);
    const int32_t before = score->score;
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1456, 1750));
    EXPECT_EQ(score->score, before + 100);
    EXPECT_FALSE(load->carrying);
    EXPECT_EQ(load->cargoCount, 0);
    EXPECT_FALSE(level->cargoCarried);
    EXPECT_EQ(level->cargoRemaining, 2) << "a delivered crate is not lost";
    EXPECT_EQ(Tagged("Cargo").size(), 1u) << "the other crate still waits on its pile";
    const float padX = GameSession::FindGameObject("LandingPad")->get_transform()->get_position().x;
    EXPECT_NEAR(GameSession::FindGameObject("Ship")->get_transform()->get_position().x, padX, 4.0f);

    // The turret's tracker keeps the nearest creature in its circle, one at a time.
    auto* tracker = ComponentOf<Quillomar::AreaTargetTracker>("Turret", "AreaTargetTracker");
    ASSERT_NE(tracker, nullptr);
    const Vector3 turret = GameSession::FindGameObject("Turret")->get_transform()->get_position();
    GameObject* held = nullptr;
    long heldFrames = 0;
    for (long frame = 1751; frame <= 6000 && heldFrames < 20; frame += 5)
    {
        ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, frame, frame + 4));
        Quillomar::TargetList* targets = tracker->targets;
        ASSERT_NE(targets, nullptr);
        ASSERT_LE(targets->get_Count(), 1) << "the turret keeps one target";
        GameObject* now = targets->get_Count() == 1 ? targets->get_Item(0).gameObject : nullptr;
        heldFrames = now != nullptr && now == held ? heldFrames + 5 : 0;
        held = now;
    }
    ASSERT_NE(held, nullptr) << "a creature came within the turret's reach and stayed";
    const Vector3 aimed = held->get_transform()->get_position();
    auto* live = Game::CreatureSpawner::instance->liveCreatures;
    for (int32_t i = 0; i < live->get_Count(); ++i)
        EXPECT_GE(Vector3::Distance(live->get_Item(i)->get_position(), turret) + 0.5f, Vector3::Distance(aimed, turret)) << "the nearest first";
}

TEST(TargetLevelPlay, TheCountdownEmptiesTheGaugeFrameByFrameAndItsTimeUpFailsTheLevel)
{
    GameSession& session = StartOn("TargetLevel");
    const std::string script = ContentTouchScript::Read("Targets.touches");
    ASSERT_FALSE(script.empty());
    auto* level = ComponentOf<Game::LevelController>("GameController", "LevelController");
    auto* objective = ComponentOf<Game::LevelObjective>("GameController", "LevelObjective");
    auto* data = ComponentOf<Game::GameDataManager>("GameData", "GameDataManager");
    ASSERT_TRUE(level != nullptr && objective != nullptr && data != nullptr);

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1, 700));
    EXPECT_TRUE(level->playBegun);
    ASSERT_EQ(objective->targets->get_Count(), 1) << "one target at level 0";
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

    // Time up with the target standing: the alert, then the failed level.
    bool alertShown = false;
    for (long frame = 1101; frame <= 2300 && !data->levelOver; frame += 10)
    {
        ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, frame, frame + 9));
        // Found by name only while it is active.
        alertShown = alertShown || GameSession::FindGameObject("AlertPanel") != nullptr;
    }
    EXPECT_TRUE(alertShown);
    EXPECT_TRUE(data->levelOver) << "the time-up fails the level";
    EXPECT_FALSE(objective->targetDestroyed);
    EXPECT_FALSE(gauge->get_gameObject()->get_activeInHierarchy());
}
}  // namespace CargoLevels
