// The pause and give-up buttons of the first level, tapped in play on the level scene: the pause
// freezes the ship and the creatures under a darkening overlay with the music muted, and the next
// tap lets them go on; the give-up pauses first and then destroys the ship, which ends the play
// and, as the buttons hide with the HUD, undoes the pause.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/PauseControl.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace
{
using OrvexEngine::Vector3;

// The buttons sit 16 units in from the HUD's right edge and 80 down, 64 units square, the give-up
// 80 units left of the pause (the HUD is laid out for 1136 x 640): taps at their centres, as
// fractions of the view.
constexpr double kButtonTop = (80.0 + 32.0) / 640.0;
constexpr double kPauseX = (1136.0 - 16.0 - 32.0) / 1136.0;
constexpr double kGiveUpX = (1136.0 - 96.0 - 32.0) / 1136.0;
constexpr long kButtonTapFrames = 5;
constexpr long kGiveUpFrames = 3;
// Far enough into the level's own script that play has begun and the first wave is out.
constexpr long kIntoPlay = 370;

std::string ButtonTap(double x, double y)
{
    const std::string at = " 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "1 down" + at + "3 up" + at;
}

Game::PauseControl* PauseControls()
{
    OrvexEngine::GameObject* placed = GameSession::FindGameObject("PauseControls");
    EXPECT_NE(placed, nullptr) << "the pause controls on the HUD";
    return placed != nullptr ? placed->GetComponent<Game::PauseControl>() : nullptr;
}

Vector3 PlacedAt(const char* name)
{
    OrvexEngine::GameObject* object = GameSession::FindGameObject(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? object->get_transform()->get_position() : Vector3{};
}

bool SamePlace(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The summed brightness of a patch of sky left of the centre, clear of the HUD and of the
// overlay's text, whatever the frame's size.
int SkyBrightness(const GameSession::Frame& frame)
{
    const FramePixels::Rgb c = FramePixels::ColourAt(frame, frame.width / 5, frame.height * 2 / 5);
    return c.r + c.g + c.b;
}

GameSession& PlayIntoTheFirstWave()
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    const std::string script = ContentTouchScript::Read("Level.touches");
    EXPECT_FALSE(script.empty());
    const long next = session.FramesRun() + 1;
    ContentTouchScript::PlayPart(session, script, next, kIntoPlay);
    return session;
}
}  // namespace

TEST(LevelPause, ThePauseButtonFreezesThePlayUnderTheOverlayAndTheNextTapLetsItGoOn)
{
    GameSession& session = PlayIntoTheFirstWave();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Game::PauseControl* pause = PauseControls();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(Game::CreatureSpawner::instance, nullptr);
    auto* live = Game::CreatureSpawner::instance->liveCreatures;
    ASSERT_GT(live->get_Count(), 0) << "creatures in play";
    OrvexEngine::AudioSource* music = pause->music->musicSource;
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->get_mute());
    const GameSession::Frame running = session.Shoot("level-running");

    ASSERT_TRUE(session.Play(ButtonTap(kPauseX, kButtonTop), kButtonTapFrames));
    EXPECT_TRUE(pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(music->get_mute());
    EXPECT_TRUE(pause->pauseOverlay->get_activeInHierarchy());
    const Vector3 shipPaused = PlacedAt("Ship");
    OrvexEngine::Transform* creature = live->get_Item(0);
    const Vector3 creaturePaused = creature->get_position();
    ASSERT_TRUE(session.Step(30));
    EXPECT_TRUE(SamePlace(PlacedAt("Ship"), shipPaused)) << "the ship holds still";
    EXPECT_TRUE(SamePlace(creature->get_position(), creaturePaused)) << "the creature holds still";
    const GameSession::Frame paused = session.Shoot("level-paused");
    EXPECT_LT(SkyBrightness(paused), SkyBrightness(running) * 3 / 4) << "the overlay darkens the play";

    ASSERT_TRUE(session.Play(ButtonTap(kPauseX, kButtonTop), kButtonTapFrames));
    EXPECT_FALSE(pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    EXPECT_FALSE(music->get_mute());
    EXPECT_FALSE(pause->pauseOverlay->get_activeInHierarchy());
    ASSERT_TRUE(session.Step(30));
    EXPECT_FALSE(SamePlace(creature->get_position(), creaturePaused)) << "the creature moves on";
    const GameSession::Frame resumed = session.Shoot("level-resumed");
    EXPECT_NEAR(SkyBrightness(resumed), SkyBrightness(running), 24) << "the overlay is gone";
}

TEST(LevelGiveUp, TheGiveUpButtonPausesThenDestroysTheShipWhichEndsThePlay)
{
    GameSession& session = PlayIntoTheFirstWave();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Game::PauseControl* pause = PauseControls();
    ASSERT_NE(pause, nullptr);
    auto* health = reinterpret_cast<Game::ShipHealth*>(GameSession::FindComponent(GameSession::FindGameObject("Ship"), "ShipHealth"));
    auto* level = reinterpret_cast<Game::LevelController*>(GameSession::FindComponent(GameSession::FindGameObject("GameController"), "LevelController"));
    ASSERT_NE(health, nullptr);
    ASSERT_NE(level, nullptr);
    for (int wait = 0; wait < 300 && health->invulnerable; ++wait)
        ASSERT_TRUE(session.Step(1));
    ASSERT_FALSE(health->invulnerable) << "a blow can land";
    const GameSession::Frame before = session.Shoot("level-before-give-up");
    // The left edge's middle, where the damage vignette reddens the screen at a blow.
    auto edgeIsRed = [](const GameSession::Frame& frame) {
        const FramePixels::Rgb c = FramePixels::ColourAt(frame, frame.width / 100, frame.height / 2);
        return c.r > c.b + 40;
    };
    EXPECT_FALSE(edgeIsRed(before));

    // Up to the frame of the lift, which gives up: the play's end lets time run on, and in the
    // frames after it the explosion flares white over where the hull was.
    ASSERT_TRUE(session.Play(ButtonTap(kGiveUpX, kButtonTop), kGiveUpFrames));
    EXPECT_FALSE(pause->paused) << "the play's end undoes the give-up's pause";
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f) << "the level's end runs on";
    EXPECT_LT(health->hitPoints, 1);
    EXPECT_TRUE(level->shipDestroyed);
    EXPECT_TRUE(level->playEnded) << "the ship's destruction ends the play";
    EXPECT_TRUE(Game::GameDataManager::instance->levelOver);
    EXPECT_FALSE(health->hideOnDeathA->get_activeSelf()) << "the ship's body hides";
    OrvexEngine::GameObject* hud = GameSession::FindGameObject("HudRoot");
    EXPECT_TRUE(hud == nullptr || !hud->get_activeSelf()) << "the HUD and its buttons hide";
    const GameSession::Frame after = session.Shoot("level-given-up");
    EXPECT_TRUE(edgeIsRed(after)) << "the blow reddens the screen's edges";
    const FramePixels::Pixel shipAt = FramePixels::Projected(after, PlacedAt("Ship"));
    const int radius = after.width / 80;
    EXPECT_EQ(FramePixels::CountAround(after, shipAt, radius, [&](int x, int y) {
                  const FramePixels::Rgb c = FramePixels::ColourAt(after, x, y);
                  return c.r > 200 && c.g > 200 && c.b > 200;
              }),
              0)
        << "no white hull where the ship was";
}
