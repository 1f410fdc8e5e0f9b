// The first level's power-ups and coins as the content's level script plays them: the boost
// button's dash raises the ship's thrust for half a second and eases it back, the ghost button
// lets the first wave's shots pass through the ship unhurt, the coins the shot creatures drop fly
// to the ship's collector, and the HUD's score text shows the score counter's score all along.
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Game/Gameplay/Coins/CoinCollector.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Ship/GhostPowerUp.h"
#include "Game/Gameplay/Ship/PooledSpeedBoost.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

// The script's frames: the boost tap's lift, the ghost tap's lift, and one before the level's
// end hides the HUD.
constexpr long kBoostLift = 609;
constexpr long kGhostLift = 689;
constexpr long kBeforeTheEnd = 1342;
// The ship's hit box (1.4 x 0.5) and a creature shot's circle (radius 0.3): the extents within
// which a shot's centre touches the box.
constexpr float kTouchX = 0.7f + 0.3f;
constexpr float kTouchY = 0.25f + 0.3f;

template <class T>
T* ScriptOn(const char* object, const char* className)
{
    GameObject* found = GameSession::FindGameObject(object);
    EXPECT_NE(found, nullptr) << object;
    return found != nullptr ? reinterpret_cast<T*>(GameSession::FindComponent(found, className)) : nullptr;
}

// The shots the script takes, by their frames.
std::map<long, std::string> ShotsByFrame(const std::string& script)
{
    std::map<long, std::string> frames;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        long frame = 0;
        std::string kind, name;
        if (words >> frame >> kind >> name && kind == "shot")
            frames[frame] = name;
    }
    return frames;
}

// The score text's gold glyph texels: the text sits 24 units in from the HUD's left edge and 112
// down, 200 x 36 units (the HUD is laid out for 640 units of height).
int ScoreGlyphTexels(const GameSession::Frame& frame)
{
    const double unit = frame.height / 640.0;
    int texels = 0;
    for (int y = int(112 * unit); y < int(148 * unit); ++y)
        for (int x = int(24 * unit); x < int(224 * unit); ++x)
        {
            const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
            if (c.r > 200 && c.g > 150 && c.b < 130)
                ++texels;
        }
    return texels;
}

bool ShotTouches(Vector3 shot, Vector3 hitBox)
{
    return std::abs(shot.x - hitBox.x) < kTouchX && std::abs(shot.y - hitBox.y) < kTouchY;
}
}  // namespace

TEST(LevelPowerUps, TheScriptBoostsGoesGhostThroughShotsUnhurtCollectsTheDroppedCoinsAndTheHudShowsTheScore)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    const std::string script = ContentTouchScript::Read("Level.touches");
    ASSERT_FALSE(script.empty());
    auto* mover = ScriptOn<Game::ShipMover>("Ship", "ShipMover");
    auto* boost = ScriptOn<Game::PooledSpeedBoost>("Ship", "PooledSpeedBoost");
    auto* ghost = ScriptOn<Game::GhostPowerUp>("Ship", "GhostPowerUp");
    auto* health = ScriptOn<Game::ShipHealth>("Ship", "ShipHealth");
    auto* collector = ScriptOn<Game::CoinCollector>("CoinCollector", "CoinCollector");
    auto* score = ScriptOn<Game::ScoreCounter>("ScoreCounter", "ScoreCounter");
    GameObject* scoreObject = GameSession::FindGameObject("ScoreCounter");
    ASSERT_TRUE(mover && boost && ghost && health && collector && score && scoreObject);
    auto* scoreText = scoreObject->GetComponent<OrvexEngine::UI::Text>();
    ASSERT_NE(scoreText, nullptr) << "the score counter is the HUD's text";
    GameObject* ship = GameSession::FindGameObject("Ship");
    GameObject* hitBox = GameSession::FindGameObject("HitBox");
    GameObject* hud = GameSession::FindGameObject("HudRoot");
    ASSERT_NE(hud, nullptr);
    const std::map<long, std::string> shots = ShotsByFrame(script);

    const float baseThrust = mover->thrust;
    long boostEnded = 0, ghostEnded = 0;
    int shotsThroughTheGhost = 0, hitPointsAtTheGhost = 0;
    // The coin rain drops coins while a wave is being spawned, and the ship picks some of them up
    // before any creature is shot: the shot creatures' coins are those collected once a creature
    // has been shot, while the wave is fully spawned and so no rain falls.
    int32_t coinsOfTheShot = 0;
    for (long next = session.FramesRun() + 1; next <= kBeforeTheEnd; ++next)
    {
        const int32_t coinsBefore = collector->coinsCollected;
        ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, next));
        ASSERT_EQ(System::String::ToUtf8(scoreText->get_text()), std::to_string(score->score)) << "frame " << next;
        // The HUD shows once the arrival is over.
        if (auto shot = shots.find(next); shot != shots.end() && next > 200 && hud->get_activeInHierarchy())
            EXPECT_GT(ScoreGlyphTexels(session.ReadShot(shot->second)), 0) << "the score drawn in " << shot->second;

        if (next == kBoostLift)
            EXPECT_EQ(mover->thrust, boost->boostThrust) << "the boost button's dash";
        if (next > kBoostLift && boostEnded == 0 && mover->thrust == baseThrust)
            boostEnded = next;

        if (next == kGhostLift)
        {
            EXPECT_TRUE(ghost->active) << "the ghost button's ghost mode";
            hitPointsAtTheGhost = health->hitPoints;
        }
        if (next > kGhostLift && ghostEnded == 0)
        {
            if (ghost->active)
            {
                EXPECT_EQ(ship->get_layer(), Game::Names::kUntouchableShipLayer) << "frame " << next;
                EXPECT_EQ(health->hitPoints, hitPointsAtTheGhost) << "frame " << next;
                auto* creatureShots = GameObject::FindGameObjectsWithTag(System::String::FromUtf8("CreatureShot"));
                for (int32_t i = 0; i < creatureShots->get_Length(); ++i)
                    if (ShotTouches(creatureShots->At(i)->get_transform()->get_position(), hitBox->get_transform()->get_position()))
                        ++shotsThroughTheGhost;
            }
            else
                ghostEnded = next;
        }
        ASSERT_NE(Game::CreatureSpawner::instance, nullptr);
        if (score->score > 0 && Game::CreatureSpawner::instance->waveFullySpawned)
            coinsOfTheShot += collector->coinsCollected - coinsBefore;
    }
    EXPECT_GE(boostEnded - kBoostLift, 29) << "the dash lasts half a second, then eases back";
    EXPECT_EQ(ship->get_layer(), Game::Names::kShipLayer) << "touchable again";
    EXPECT_EQ(ghostEnded - kGhostLift, 40) << "ghost mode counts its forty frames";
    EXPECT_GT(shotsThroughTheGhost, 0) << "a creature shot crossed the ghost's hit box";
    EXPECT_GT(coinsOfTheShot, 0) << "the shot creatures' coins reached the ship";
}
