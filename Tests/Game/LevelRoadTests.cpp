// The level's road from its wake into play, as the level controller drives it on the level scene:
// the wake marks the level active and stops the menu's music, the start lays the ground copies
// and clears the ending flag, the arrival runs with the input off, and its end begins play with
// the ship's controls on and the first wave coming. The frames at the arrival and in the wave
// show the ship where its transform projects and as many hearts as the game data carries.
// Then the content's level script plays the rest of the road: one hit taken, both waves shot
// down, the level's settled end with its save and carried hearts, the departure, the fade to
// white with the menu's load held behind it, the run results counted up over the departure (a tap
// shows their final numbers), and the results' next tap that lets the menu in.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RunResultsScreen.h"
#include "Game/FrontEnd/Saves/GameSaveData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/LevelFramePixels.h"

namespace
{
using FramePixels::Pixel;
using LevelFramePixels::ExpectTheHearts;
using LevelFramePixels::ExpectTheShipAndTheHearts;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;


XelcorObject* ComponentOf(const char* object, const char* className)
{
    XelcorObject* component = GameSession::FindComponent(GameSession::FindGameObject(object), className);
    EXPECT_NE(component, nullptr) << object << " carries " << className;
    return component;
}

template <class T>
T FieldOf(XelcorObject* component, const char* name)
{
    std::optional<T> value = component != nullptr ? GameSession::ReadField<T>(component, name) : std::nullopt;
    EXPECT_TRUE(value.has_value()) << name;
    return value.value_or(T{});
}

bool ColliderEnabled(GameObject* object)
{
    auto* collider = object != nullptr ? object->GetComponent<OrvexEngine::Collider2D>() : nullptr;
    return collider != nullptr && collider->get_enabled();
}

bool Active(const char* object)
{
    GameObject* found = GameSession::FindGameObject(object);
    return found != nullptr && found->get_activeSelf();
}

// The run results' frame is 480 x 320 units at the screen's centre, its coins line 200 units wide
// starting 10 units right of the centre and 30 below it (the HUD's units, scaled to the frame).
double HudTexelsPerUnit(const GameSession::Frame& frame)
{
    return frame.height / 640.0;
}

bool IsResultsRim(const GameSession::Frame& frame)
{
    const double unit = HudTexelsPerUnit(frame);
    const FramePixels::Rgb rim = FramePixels::ColourAt(frame, int(frame.width / 2 - 238 * unit), frame.height / 2);
    return rim.r > 200 && rim.g > 140 && rim.b < 120;
}

// The coins line's gold glyph texels, one bit a texel, so that two frames' lines compare.
std::vector<bool> CoinsLineGlyphs(const GameSession::Frame& frame)
{
    const double unit = HudTexelsPerUnit(frame);
    std::vector<bool> glyphs;
    for (int y = int(frame.height / 2 + 10 * unit); y < int(frame.height / 2 + 50 * unit); ++y)
        for (int x = int(frame.width / 2 + 10 * unit); x < int(frame.width / 2 + 210 * unit); ++x)
        {
            const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
            glyphs.push_back(c.r > 200 && c.g > 150 && c.b < 120);
        }
    return glyphs;
}

int NumberIn(OrvexEngine::UI::Text* line)
{
    const std::string text = System::String::ToUtf8(line->get_text());
    const size_t digits = text.find_first_of("-0123456789");
    return digits == std::string::npos ? -1 : std::stoi(text.substr(digits));
}

// Every texel within 2 of white.
}  // namespace

TEST(LevelRoad, TheWakeTheStartAndTheArrivalWithTheInputOffLeadIntoPlayAndTheFirstWave)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    Game::GameDataManager* data = Game::GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    XelcorObject* level = ComponentOf("GameController", "LevelController");
    ASSERT_NE(level, nullptr);

    // Awake: the level is active and the menu's music, on the game data object, is stopped.
    EXPECT_TRUE(data->inGameFlag);
    Transform* menuMusic = data->get_transform()->Find(System::String::FromUtf8("MenuMusic"));
    ASSERT_NE(menuMusic, nullptr);
    EXPECT_FALSE(menuMusic->GetComponent<OrvexEngine::AudioSource>()->get_isPlaying());

    // Start: not ending, and the ground piece copied one ground width to each side.
    EXPECT_FALSE(data->levelEnding);
    const float width = FieldOf<float>(level, "groundWidth");
    EXPECT_EQ(width, 400.0f) << "the ground root's first child's x scale";
    const float groundX = GameSession::FindGameObject("Ground")->get_transform()->get_position().x;
    std::vector<float> copies;
    auto* scenery = GameObject::FindGameObjectsWithTag(System::String::FromUtf8("Scenery"));
    for (int32_t i = 0; i < scenery->get_Length(); ++i)
        if (std::abs(scenery->At(i)->get_transform()->get_position().x - groundX) > 1.0f)
            copies.push_back(scenery->At(i)->get_transform()->get_position().x - groundX);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_FLOAT_EQ(std::min(copies[0], copies[1]), -width);
    EXPECT_FLOAT_EQ(std::max(copies[0], copies[1]), width);

    // The arrival: the ship flies in by itself while the input stays off; its end turns play on.
    XelcorObject* input = ComponentOf("TouchInput", "TouchInputController");
    XelcorObject* arrival = ComponentOf("TouchInput", "ArrivalDriver");
    ASSERT_TRUE(FieldOf<bool>(arrival, "arriving"));
    ASSERT_TRUE(FieldOf<bool>(arrival, "braking")) << "the arrival's run has begun";
    bool shotDuringArrival = false;
    int frames = 0;
    for (; frames < 600 && FieldOf<bool>(arrival, "braking"); ++frames)
    {
        ASSERT_FALSE(FieldOf<bool>(input, "inputEnabled")) << "frame " << frames << " of the arrival";
        if (frames == 20)
        {
            ExpectTheShipAndTheHearts(session.Shoot("road-arrival"), "arrival");
            shotDuringArrival = true;
        }
        else
            ASSERT_TRUE(session.Step(1));
    }
    ASSERT_LT(frames, 600) << "the arrival ended";
    EXPECT_TRUE(shotDuringArrival) << "the arrival lasts beyond its shot";
    EXPECT_FALSE(data->levelOver);

    // BeginPlay: the ship's collider, its hit box, its mover and its shield on, the input on, and
    // the first wave spawning.
    EXPECT_TRUE(FieldOf<bool>(input, "inputEnabled"));
    GameObject* ship = GameSession::FindGameObject("Ship");
    EXPECT_TRUE(ColliderEnabled(ship));
    EXPECT_TRUE(ColliderEnabled(GameSession::FindGameObject("HitBox"))) << "the hit box two children down";
    XelcorObject* mover = ComponentOf("Ship", "ShipMover");
    EXPECT_TRUE(reinterpret_cast<OrvexEngine::Behaviour*>(mover)->get_enabled());
    EXPECT_TRUE(GameSession::FindGameObject("Shield") != nullptr) << "the shield object is active";
    Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
    ASSERT_NE(spawner, nullptr);
    EXPECT_GE(spawner->waveNumber, 1);
    for (int wait = 0; wait < 300 && spawner->liveCreatures->get_Count() == 0; ++wait)
        ASSERT_TRUE(session.Step(1));
    EXPECT_GT(spawner->liveCreatures->get_Count(), 0) << "the first wave's creatures";
    ASSERT_TRUE(session.Step(60));
    ExpectTheShipAndTheHearts(session.Shoot("road-wave"), "wave");
}

// A suite of its own, so that ctest plays it on a session of its own from the script's start.
TEST(LevelRoadToTheMenu, TheScriptTakesOneHitShootsBothWavesDownDepartsFadesToWhiteAndTapsIntoTheMenu)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    const std::string script = ContentTouchScript::Read("Level.touches");
    ASSERT_FALSE(script.empty());
    Game::GameDataManager* data = Game::GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    auto* level = reinterpret_cast<Game::LevelController*>(ComponentOf("GameController", "LevelController"));
    auto* health = reinterpret_cast<Game::ShipHealth*>(ComponentOf("Ship", "ShipHealth"));
    Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(health, nullptr);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->maxWaves, 2) << "difficulty 1 plays two waves";

    // The start-up's frames are the script's first ones, as they are when the player plays it.
    // One hit from the first wave's chaser as the ship flies down to its muzzle height: a heart
    // less, and the HUD shows as many as the ship has left (the game data carries them at the
    // level's end).
    long next = session.FramesRun() + 1;
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, 622));
    next = 623;
    ASSERT_EQ(health->hitPoints, 5);
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, 689, [&] { return health->hitPoints < 5; })) << "a creature's shot hit the ship";
    EXPECT_EQ(health->hitPoints, 4);
    EXPECT_TRUE(health->invulnerable);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, 698));
    next = 699;
    ExpectTheHearts(session.ReadShot("level-hit"), health->hitPoints, "the hit");

    // The second wave cleared: the spawner's first CompleteLevel only starts the settling, which
    // waits 0.25 s, then for the coins still flying to the ship, and 0.25 s after the last is in
    // the level ends.
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, 1382, [&] { return data->currentWave > spawner->maxWaves; }))
        << "both waves shot down, at wave " << data->currentWave;
    const long cleared = next - 1;
    EXPECT_EQ(spawner->liveCreatures->get_Count(), 0);
    EXPECT_EQ(health->hitPoints, 4) << "the one hit only";
    EXPECT_FALSE(level->completionConfirmed);
    EXPECT_FALSE(data->levelOver);
    EXPECT_FALSE(data->levelEnding);
    EXPECT_EQ(session.ReadSavedFile(Game::Names::kMainSaveFile), std::nullopt) << "not saved before the level's end";
    EXPECT_TRUE(level->attackRunning) << "the last creature's coins fly to the ship";
    long coinsIn = 0;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, cleared + 120, [&] {
        if (coinsIn == 0 && !level->attackRunning)
            coinsIn = next - 1;
        EXPECT_TRUE(coinsIn != 0 || !level->completionConfirmed) << "the level ended with coins still flying";
        return level->completionConfirmed;
    }));
    EXPECT_GE(coinsIn - cleared, 15) << "frames from the waves' end to the last coin's";
    EXPECT_NEAR(double(next - 1 - coinsIn), 15.0, 2.0) << "frames from the last coin to the level's end";

    // The level's end: over and ending, saved, and the ship's hit points carried as the hearts.
    EXPECT_TRUE(data->levelOver);
    EXPECT_TRUE(data->levelEnding);
    EXPECT_EQ(data->currentHearts, 4);
    EXPECT_FALSE(Active("HudRoot"));
    EXPECT_TRUE(Active("RunResults"));
    auto* saved = reinterpret_cast<Game::GameSaveData*>(
        Game::SavedGameFile::Read(Game::Names::kMainSaveFile, System::Type::Of<Game::GameSaveData*>()));
    ASSERT_NE(saved, nullptr) << "the save written";
    EXPECT_EQ(saved->currentHearts, 4);

    // The run results count the run up over the departure, frame by frame; the script's tap shows
    // their final numbers, the score the level's score holder kept and the coins it earned.
    auto* results = reinterpret_cast<Game::RunResultsScreen*>(ComponentOf("RunResults", "RunResultsScreen"));
    ASSERT_NE(results, nullptr);
    ASSERT_NE(level->scoreHolder, nullptr);
    const int32_t score = level->scoreHolder->score;
    EXPECT_GT(score, 0) << "the shot creatures scored";
    EXPECT_EQ(results->baseValue, score);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, 1397));
    next = 1398;
    EXPECT_TRUE(results->isCounting) << "still counting at the results' shot";
    const GameSession::Frame counting = session.ReadShot("level-results");
    EXPECT_TRUE(IsResultsRim(counting)) << "the results frame over the play";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, 1425));
    next = 1426;
    EXPECT_FALSE(results->isCounting) << "the tap ended the count";
    EXPECT_FALSE(level->transitionDone) << "the first tap only shows the final numbers";
    EXPECT_EQ(NumberIn(results->baseLine), score);
    EXPECT_EQ(NumberIn(results->coinsLine), results->newCoins);
    EXPECT_EQ(results->newCoins, results->oldCoins + score) << "no multiplier without cargo";
    EXPECT_EQ(data->coins, results->newCoins) << "the earned coins kept";
    const GameSession::Frame counted = session.ReadShot("level-results-final");
    EXPECT_TRUE(IsResultsRim(counted));
    const std::vector<bool> before = CoinsLineGlyphs(counting), after = CoinsLineGlyphs(counted);
    EXPECT_GT(std::count(after.begin(), after.end(), true), 0) << "the final coins drawn";
    EXPECT_NE(before, after) << "the coins line counted on between the two frames";

    // The departure ends once the depth marker has passed z -0.21 (its run looks at the marker
    // before the marker moves in a frame, so it sees it in the next): the exit screen shows and
    // the fade to white begins.
    Transform* marker = GameSession::FindGameObject("DepthMarker")->get_transform();
    long passed = 0;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, 1527, [&] {
        if (passed == 0 && marker->get_position().z > -0.21f)
            passed = next - 1;
        EXPECT_TRUE(passed != 0 || !Active("ExitScreen")) << "the departure ended before the marker passed";
        return Active("ExitScreen");
    })) << "the departure ended";
    ASSERT_NE(passed, 0);
    EXPECT_LE(next - 1 - passed, 1) << "frames from the marker's pass to the departure's end";
    EXPECT_TRUE(Active("FaderPanel"));
    EXPECT_FALSE(level->fadeComplete);
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued()) << "no load before the screen is white";

    // FadeOutAndLeave: the fader reaches white and reports it, the sounds go quiet and the menu's
    // load starts, held back from activation.
    auto* fader = reinterpret_cast<Game::ScreenFader*>(ComponentOf("FaderOverlay", "ScreenFader"));
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, 1557, [&] { return level->fadeComplete; })) << "the fade to white ended";
    EXPECT_EQ(fader->overlay->get_color().a, 1.0f);
    EXPECT_TRUE(reinterpret_cast<Game::SoundEffectsPlayer*>(ComponentOf("Sound", "SoundEffectsPlayer"))->muted);
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued()) << "the menu's load started";

    // Held: ready at 0.9 and 0.15 s on, the level stays until the results' next tap, whose frame
    // is the last white one.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, 1572));
    next = 1573;
    EXPECT_NE(GameSession::FindGameObject("GameController"), nullptr) << "the level still runs";
    EXPECT_FALSE(level->transitionDone);
    EXPECT_TRUE(data->inGameFlag);
    EXPECT_TRUE(LevelFramePixels::AllWhite(session.ReadShot("level-white"))) << "the overlay covers the frame in white";

    // The tap's lift sets transitionDone; the menu scene activates with the level left.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, next));
    EXPECT_TRUE(level->transitionDone);
    EXPECT_FALSE(data->inGameFlag);
    EXPECT_TRUE(data->returningToMenu);
    ++next;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, next + 60, [&] { return GameSession::FindGameObject("MenuFlow") != nullptr; }))
        << "the menu scene";
    GameObject* controller = GameSession::FindGameObject("GameController");
    EXPECT_TRUE(controller == nullptr || GameSession::FindComponent(controller, "LevelController") == nullptr)
        << "the level's controller is gone";
    EXPECT_FALSE(Game::GameDataManager::instance->inGameFlag);
    EXPECT_TRUE(Game::GameDataManager::instance->returningToMenu);
    EXPECT_FALSE(Game::GameDataManager::instance->levelEnding);
}

