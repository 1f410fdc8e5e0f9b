// The level's road from its wake into play, as the level controller drives it on the level scene:
// the wake marks the level active and stops the menu's music, the start lays the ground copies
// and clears the ending flag, the arrival runs with the input off, and its end begins play with
// the ship's controls on and the first wave coming. The frames at the arrival and in the wave
// show the ship where its transform projects and as many hearts as the game data carries.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace
{
using FramePixels::Pixel;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;

// The HUD is laid out for 1136 x 640 and scaled to the frame's height: two pixels a unit. The
// hearts' row starts 16 units in from the top left, its first icon 8 units into the row, each
// icon 32 units wide and 36 apart, centred on the row's 40-unit height.
constexpr int kHudScale = 2;
Pixel HeartIconCentre(int index)
{
    return Pixel{(16 + 8 + 36 * index + 16) * kHudScale, (16 + 20) * kHudScale};
}
constexpr int kHeartIcons = 5;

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

bool IsHeartTexel(const GameSession::Frame& frame, int x, int y)
{
    const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
    return c.r > c.g + 80 && c.r > c.b + 60;
}

// The ship's texels around where its transform projects, and the hearts the HUD shows: the first
// `currentHearts` icons active and drawn, the rest neither.
void ExpectTheShipAndTheHearts(const GameSession::Frame& frame, const char* stage)
{
    ASSERT_GT(frame.width, 0) << stage;
    const Pixel shipAt = FramePixels::Projected(frame, GameSession::FindGameObject("Ship")->get_transform()->get_position());
    ASSERT_TRUE(FramePixels::Inside(frame, shipAt)) << stage;
    EXPECT_GT(FramePixels::CountAround(frame, shipAt, 30, [&](int x, int y) { return FramePixels::IsNotSky(frame, x, y); }), 1000)
        << stage << ": the ship at " << shipAt.x << ", " << shipAt.y;

    const int hearts = Game::GameDataManager::instance->currentHearts;
    ASSERT_GE(hearts, 1) << stage;
    Transform* row = GameSession::FindGameObject("Hearts")->get_transform();
    for (int i = 0; i < kHeartIcons; ++i)
    {
        const bool shown = i < hearts;
        EXPECT_EQ(row->GetChild(i)->get_gameObject()->get_activeSelf(), shown) << stage << ": heart " << i + 1;
        const int texels = FramePixels::CountAround(frame, HeartIconCentre(i), 12, [&](int x, int y) { return IsHeartTexel(frame, x, y); });
        if (shown)
            EXPECT_GT(texels, 150) << stage << ": heart " << i + 1 << " drawn";
        else
            EXPECT_EQ(texels, 0) << stage << ": heart " << i + 1 << " not drawn";
    }
}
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
