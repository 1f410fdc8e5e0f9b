// The ship's effects in the level, each forced from a state set up directly: the thruster
// flame's three layers show behind the ship while a finger is down and hide once it lifts; a
// double tap throws the radial burst's seven rays from the objects pool, and all seven go back
// to that pool (a second burst reuses them); the shield's bubble fades a step per point it loses.
// The boost button's dash raises the thrust and pulls the camera back for a while, then restores both.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/CompanionArrival.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Ship/RadialBurst.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace ShipEffectsPlay
{
using FramePixels::Pixel;
using FramePixels::Rgb;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using SceneEntry::Enter;
using SceneEntry::ScriptOf;
using SceneEntry::UntilPlayBegins;

constexpr const char* kFlameLayers[] = {"FlameOuter", "FlameMiddle", "FlameCore"};

OrvexEngine::Renderer* RendererOf(const char* objectName)
{
    GameObject* object = GameSession::FindGameObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return object != nullptr ? object->GetComponent<OrvexEngine::Renderer>() : nullptr;
}

// Images/draw_ship_effect_images.py's three flame colours, outer to core.
bool IsFlameTexel(const GameSession::Frame& frame, int x, int y, int layer)
{
    static const Rgb kColours[] = {Rgb{235, 70, 20}, Rgb{255, 160, 0}, Rgb{255, 245, 170}};
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), kColours[layer], 15);
}

// Its light gold ray.
bool IsRayTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{255, 235, 140}, 30);
}

// Behind the ship, where its flame hangs from the thruster at the tail.
Pixel BehindTheShip(const GameSession::Frame& frame)
{
    const Vector3 ship = GameSession::FindGameObject("Ship")->get_transform()->get_position();
    const Vector3 tail = GameSession::FindGameObject("Thruster")->get_transform()->get_position();
    const Vector3 away = Vector3::op_Subtraction(tail, ship).get_normalized();
    return FramePixels::Projected(frame, Vector3::op_Addition(tail, Vector3::op_Multiply(away, 0.45f)));
}

int FlameTexels(const GameSession::Frame& frame, int layer)
{
    return FramePixels::CountAround(frame, BehindTheShip(frame), FramePixels::Texels(frame, 24),
                                    [&](int x, int y) { return IsFlameTexel(frame, x, y, layer); });
}

// The objects pool's part that holds the burst's rays.
Quillomar::PrefabPool* RayPool()
{
    auto* burst = ScriptOf<Game::RadialBurst>("Ship", "RadialBurst");
    EXPECT_NE(burst, nullptr);
    return burst != nullptr ? Game::PoolNamed(Game::Names::kObjectsPool)->GetPrefabPool(burst->prefab) : nullptr;
}

// A double tap on the right half: down, up three frames later, down again three frames after.
constexpr char kDoubleTap[] = "1 down 0 0.65 0.5\n4 up 0 0.65 0.5\n7 down 0 0.65 0.5\n";
constexpr long kSecondDown = 7;
}  // namespace ShipEffectsPlay

using namespace ShipEffectsPlay;

TEST(ShipEffects, TheFlamesThreeLayersShowBehindTheShipWhileAFingerIsDownAndHideOnceItLifts)
{
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    std::vector<OrvexEngine::Renderer*> layers;
    for (const char* name : kFlameLayers)
        layers.push_back(RendererOf(name));
    for (OrvexEngine::Renderer* layer : layers)
        ASSERT_NE(layer, nullptr);

    std::string error;
    ASSERT_TRUE(session.Step(2));
    const GameSession::Frame idle = session.Shoot("ShipEffects-flame-idle");
    ASSERT_GT(idle.width, 0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(layers[i]->get_enabled()) << kFlameLayers[i] << " without a finger";
        EXPECT_EQ(FlameTexels(idle, i), 0) << kFlameLayers[i] << " not drawn without a finger";
    }

    ASSERT_TRUE(session.Play("1 down 0 0.65 0.5\n", 30, &error)) << error;
    const GameSession::Frame held = session.Shoot("ShipEffects-flame-held");
    ASSERT_GT(held.width, 0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(layers[i]->get_enabled()) << kFlameLayers[i] << " with a finger down";
        EXPECT_GT(FlameTexels(held, i), FramePixels::TexelArea(held, 25)) << kFlameLayers[i] << " drawn behind the ship";
    }
    // The whole flame stretched by the finger's hold: a share of one and a half, the touch input's
    // ramp and at most the tenth of its wobble.
    auto* input = ScriptOf<Game::TouchInputController>("TouchInput", "TouchInputController");
    ASSERT_NE(input, nullptr);
    EXPECT_GT(input->holdRamp, 0.2f) << "the hold ramps up";
    const float stretch = GameSession::FindGameObject("Thruster")->get_transform()->get_localScale().y;
    EXPECT_GE(stretch, 1.5f + input->holdRamp - 0.02f);
    EXPECT_LE(stretch, 1.5f + input->holdRamp + 0.1f + 0.02f);

    ASSERT_TRUE(session.Play("1 up 0 0.65 0.5\n", 2, &error)) << error;
    const GameSession::Frame lifted = session.Shoot("ShipEffects-flame-lifted");
    ASSERT_GT(lifted.width, 0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(layers[i]->get_enabled()) << kFlameLayers[i] << " after the lift";
        EXPECT_EQ(FlameTexels(lifted, i), 0) << kFlameLayers[i] << " gone after the lift";
    }
}

TEST(ShipEffects, ADoubleTapThrowsSevenRaysFromTheObjectsPoolAndAllSevenGoBackToIt)
{
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    Quillomar::PrefabPool* rays = RayPool();
    ASSERT_NE(rays, nullptr) << "the rays are the objects pool's";
    ASSERT_EQ(rays->spawnedInstances->get_Count(), 0);
    LogCapture log;

    std::string error;
    for (int burst = 1; burst <= 2; ++burst)
    {
        SCOPED_TRACE(burst == 1 ? "the first burst" : "the second burst");
        ASSERT_TRUE(session.Play(kDoubleTap, kSecondDown, &error)) << error;
        ASSERT_EQ(rays->spawnedInstances->get_Count(), Game::RadialBurst::kBurstCount);
        const Vector3 centre = rays->spawnedInstances->get_Item(0)->get_position();
        for (int32_t i = 0; i < rays->spawnedInstances->get_Count(); ++i)
        {
            Transform* ray = rays->spawnedInstances->get_Item(i);
            EXPECT_TRUE(ray->get_gameObject()->get_activeInHierarchy()) << "ray " << i;
            EXPECT_EQ(Vector3::Distance(ray->get_position(), centre), 0.0f) << "ray " << i << " thrown from the ship";
        }
        const GameSession::Frame thrown = session.Shoot(burst == 1 ? "ShipEffects-burst" : "ShipEffects-burst-again");
        ASSERT_GT(thrown.width, 0);
        const Pixel at = FramePixels::Projected(thrown, centre);
        EXPECT_GT(FramePixels::CountAround(thrown, at, FramePixels::Texels(thrown, 80), [&](int x, int y) { return IsRayTexel(thrown, x, y); }),
                  FramePixels::TexelArea(thrown, 40))
            << "the rays drawn around " << at.x << ", " << at.y;

        // A third of a second on, every ray is back, parked in the pool that threw it.
        ASSERT_TRUE(session.Play("1 up 0 0.65 0.5\n", 40, &error)) << error;
        EXPECT_EQ(rays->spawnedInstances->get_Count(), 0);
        EXPECT_EQ(rays->despawnedInstances->get_Count(), Game::RadialBurst::kBurstCount) << "the same seven, none made anew";
        for (int32_t i = 0; i < rays->despawnedInstances->get_Count(); ++i)
            EXPECT_FALSE(rays->despawnedInstances->get_Item(i)->get_gameObject()->get_activeSelf()) << "ray " << i;
    }
    EXPECT_FALSE(log.ContainsSubstring("was not spawned by this pool"));
    EXPECT_FALSE(log.ContainsSubstring("despawned already"));
}

TEST(ShipEffects, TheShieldsBubbleFadesAStepPerPointLostAndIsWholeAgainOnceRefilled)
{
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    auto* record = ScriptOf<Game::HealthRecord>("Shield", "HealthRecord");
    auto* shield = ScriptOf<Game::ShipShield>("Shield", "ShipShield");
    ASSERT_TRUE(record != nullptr && shield != nullptr);

    // A shield of four points, as the shop's would be: its bubble shows.
    record->health = record->maxHealth = 4.0f;
    shield->equipped = true;
    shield->Refresh();
    ASSERT_TRUE(session.Step(1));
    GameObject* bubbleObject = GameSession::FindGameObject("Bubble");
    ASSERT_NE(bubbleObject, nullptr);
    OrvexEngine::SpriteRenderer* bubble = bubbleObject->GetComponent<OrvexEngine::SpriteRenderer>();
    ASSERT_NE(bubble, nullptr);
    const float whole = bubble->get_color().a;
    ASSERT_GT(whole, 0.0f);
    shield->Absorb(1.0f);
    EXPECT_NEAR(bubble->get_color().a, whole * 3.0f / 4.0f, 1e-4f) << "a quarter gone with a point";
    shield->Absorb(1.0f);
    EXPECT_NEAR(bubble->get_color().a, whole / 2.0f, 1e-4f) << "half gone with two";

    // The refill gives a step back for each point it restores.
    for (int frames = 0; frames < 600 && record->health < record->maxHealth; ++frames)
        ASSERT_TRUE(session.Step(1));
    ASSERT_EQ(record->health, record->maxHealth);
    EXPECT_NEAR(bubble->get_color().a, whole, 1e-4f);
}

// The boost button's dash: the ship's thrust raised, the camera pulled back (look-ahead doubled,
// slower smoothing) and the ship untouchable for half a second; then everything eases back to the
// camera's own rest and the ship's base thrust, and the ship is touchable again.
TEST(ShipEffects, TheBoostButtonsDashRaisesTheThrustPullsTheCameraBackAndRestoresTheirRest)
{
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    auto* mover = ScriptOf<Game::ShipMover>("Ship", "ShipMover");
    auto* camera = ScriptOf<Game::CameraFollow>("MainCamera", "CameraFollow");
    ASSERT_TRUE(mover != nullptr && camera != nullptr);
    GameObject* ship = GameSession::FindGameObject("Ship");
    // The camera's intro eases its smoothing to the play's rest first.
    for (int frames = 0; frames < 600 && camera->zoomSmoothing != camera->zoomSmoothingTarget; ++frames)
        ASSERT_TRUE(session.Step(1));
    ASSERT_EQ(camera->zoomSmoothing, camera->zoomSmoothingTarget);
    const float baseThrust = mover->thrust;
    const float left = camera->leftLateral, right = camera->rightLateral;
    const float follow = camera->lateralSmoothing, zoom = camera->zoomSmoothing;
    ASSERT_LT(left, 0.0f);

    const double x = (1136.0 - 16.0 - 32.0) / 1136.0, y = (640.0 - 16.0 - 32.0) / 640.0;
    const std::string tap = "1 down 0 " + std::to_string(x) + " " + std::to_string(y) + "\n2 up 0 " + std::to_string(x) + " " +
                            std::to_string(y) + "\n";
    ASSERT_TRUE(session.Play(tap, 2));
    EXPECT_GT(mover->thrust, baseThrust + 15.0f) << "the dash's thrust";
    EXPECT_FLOAT_EQ(camera->leftLateral, left * 2.0f);
    EXPECT_FLOAT_EQ(camera->rightLateral, right * 2.0f);
    EXPECT_GT(camera->lateralSmoothing, follow) << "the camera lags behind the dash";
    EXPECT_EQ(ship->get_layer(), Game::Names::kUntouchableShipLayer);

    ASSERT_TRUE(session.Step(60));
    EXPECT_EQ(mover->thrust, baseThrust);
    EXPECT_FLOAT_EQ(camera->leftLateral, left);
    EXPECT_FLOAT_EQ(camera->rightLateral, right);
    EXPECT_FLOAT_EQ(camera->lateralSmoothing, follow);
    EXPECT_FLOAT_EQ(camera->zoomSmoothing, zoom);
    EXPECT_EQ(ship->get_layer(), Game::Names::kShipLayer);
}
