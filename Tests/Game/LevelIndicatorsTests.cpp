// The level's indicators and small effects in the level scene, played end to end: the finger ring
// eases toward a single touch and holds still under two, the bar under the ship's shield hides
// while the shield's record is empty and shows again once it refills, and, on the cargo level, the
// arrow beside the ship points toward the landing pad until the pad shows, the distant nests' hums
// go unheard and the turret's light blinks at the turret's fire.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Game/Gameplay/Creatures/CreatureSpawner.h"

#include "Game/Gameplay/Display/OffscreenArrow.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ShortBlinker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace LevelIndicators
{
using SceneEntry::Enter;
using SceneEntry::ScriptOf;
using FramePixels::Pixel;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

OrvexEngine::Renderer* RendererOf(const char* objectName)
{
    GameObject* object = GameSession::FindGameObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return object != nullptr ? object->GetComponent<OrvexEngine::Renderer>() : nullptr;
}

// Images/draw_indicator_images.py's orange ring.
bool IsRingTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), FramePixels::Rgb{255, 150, 40}, 30);
}

// Its pale yellow bar.
bool IsBarTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), FramePixels::Rgb{250, 230, 110}, 30);
}

// A touch script's point, in fractions of the view from its top left, as a frame's texel.
Pixel TouchPixel(const GameSession::Frame& frame, double x, double y)
{
    return Pixel{int(x * frame.width), int(y * frame.height)};
}

double Apart(Pixel a, Pixel b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

TEST(LevelIndicators, TheFingerRingEasesTowardASingleHeldTouchShowsUnderItAndHoldsStillUnderTwo)
{
    GameSession& session = Enter("Level");
    GameObject* ring = GameSession::FindGameObject("FingerRing");
    ASSERT_NE(ring, nullptr);
    const GameSession::Frame first = session.Shoot("Ring-start");
    ASSERT_GT(first.width, 0);
    // Right of the ship and low, where the follow's pull toward the world's origin is small.
    constexpr double kTouchX = 0.72, kTouchY = 0.62;
    const Pixel touch = TouchPixel(first, kTouchX, kTouchY);
    const Pixel start = FramePixels::Projected(first, ring->get_transform()->get_position());
    ASSERT_GT(Apart(start, touch), FramePixels::Texels(first, 150)) << "the ring starts well away from the touch";

    std::string error;
    const std::string hold = "1 down 0 0.72 0.62\n40 shot Ring-held\n";
    ASSERT_TRUE(session.Play(hold, 40, &error)) << error;
    const GameSession::Frame held = session.ReadShot("Ring-held");
    ASSERT_GT(held.width, 0);
    const Pixel heldAt = FramePixels::Projected(held, ring->get_transform()->get_position());
    const Pixel heldTouch = TouchPixel(held, kTouchX, kTouchY);
    EXPECT_LT(Apart(heldAt, heldTouch), FramePixels::Texels(held, 60)) << "the ring came to the finger";
    // The ring drawn around the finger: its texels within its radius and a little over.
    const int ringTexels = FramePixels::CountAround(held, heldTouch, FramePixels::Texels(held, 90),
                                                    [&](int x, int y) { return IsRingTexel(held, x, y); });
    EXPECT_GT(ringTexels, FramePixels::TexelArea(held, 100)) << "the ring shows under the held touch";
    EXPECT_EQ(FramePixels::CountAround(held, start, FramePixels::Texels(held, 20), [&](int x, int y) { return IsRingTexel(held, x, y); }), 0)
        << "and no longer where it started";

    // A second finger joins: with two touches down the ring stays where it is, however the first
    // moves.
    const Vector3 before = ring->get_transform()->get_position();
    ASSERT_TRUE(session.Play("1 down 1 0.20 0.30\n2 move 0 0.30 0.30\n", 20, &error)) << error;
    const Vector3 after = ring->get_transform()->get_position();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    // The second lifts: the single finger left pulls the ring on again.
    ASSERT_TRUE(session.Play("1 up 1 0.20 0.30\n", 10, &error)) << error;
    EXPECT_GT(Vector3::Distance(ring->get_transform()->get_position(), after), 1.0f) << "one finger again";
    ASSERT_TRUE(session.Play("1 up 0 0.30 0.30\n", 1, &error)) << error;
}

TEST(LevelIndicators, TheBarUnderTheShieldHidesWhileTheShieldIsEmptyAndShowsOnceItRefills)
{
    GameSession& session = Enter("Level");
    auto* record = ScriptOf<Game::HealthRecord>("Shield", "HealthRecord");
    auto* shield = ScriptOf<Game::ShipShield>("Shield", "ShipShield");
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    OrvexEngine::Renderer* bar = RendererOf("ShieldRechargeBar");
    ASSERT_TRUE(record != nullptr && shield != nullptr && level != nullptr && bar != nullptr);
    // The arrival over, the loadout has written the shield's record: no shield bought.
    for (int frames = 0; frames < 600 && !level->playBegun; ++frames)
        ASSERT_TRUE(session.Step(1));
    ASSERT_TRUE(level->playBegun);
    EXPECT_EQ(record->health, 0.0f);
    EXPECT_FALSE(bar->get_enabled()) << "hidden with the record empty";

    // A shield of three points, as the shop's would be: the bar shows.
    record->health = record->maxHealth = 3.0f;
    shield->equipped = true;
    shield->Refresh();
    ASSERT_TRUE(session.Step(1));
    EXPECT_TRUE(bar->get_enabled());
    GameObject* barObject = GameSession::FindGameObject("ShieldRechargeBar");
    ASSERT_NE(barObject, nullptr);
    const float fullHeight = barObject->get_transform()->get_localScale().y;
    EXPECT_GE(fullHeight, 0.25f) << "a quarter and the pulse";

    // A blow that breaks it empties the record: hidden until the refill, a second on, gives the
    // first point back.
    shield->breakRechargeDelay = 1;
    shield->Absorb(record->health + record->armour);
    ASSERT_TRUE(session.Step(1));
    EXPECT_EQ(record->health, 0.0f);
    EXPECT_FALSE(bar->get_enabled()) << "hidden while the broken shield waits";
    long waited = 0;
    for (; waited < 180 && record->health <= 0.0f; ++waited)
    {
        EXPECT_FALSE(bar->get_enabled()) << "frame " << waited;
        ASSERT_TRUE(session.Step(1));
    }
    ASSERT_GT(record->health, 0.0f) << "the refill began";
    EXPECT_GE(waited, 50) << "after the countdown's second";
    const GameSession::Frame refilling = session.Shoot("Bar-refilling");
    ASSERT_GT(refilling.width, 0);
    EXPECT_TRUE(bar->get_enabled()) << "shown as the shield refills";
    const Pixel under = FramePixels::Projected(refilling, barObject->get_transform()->get_position());
    EXPECT_GT(FramePixels::CountAround(refilling, under, FramePixels::Texels(refilling, 30), [&](int x, int y) { return IsBarTexel(refilling, x, y); }),
              FramePixels::TexelArea(refilling, 30))
        << "the bar drawn under the ship";
}

TEST(LevelIndicators, OnTheCargoLevelTheArrowBesideTheShipPointsTowardTheLandingPadUntilThePadShows)
{
    GameSession& session = Enter("CargoLevel");
    GameObject* ship = GameSession::FindGameObject("Ship");
    GameObject* pad = GameSession::FindGameObject("LandingPad");
    GameObject* arrow = GameSession::FindGameObject("LandingArrow");
    ASSERT_TRUE(ship != nullptr && pad != nullptr && arrow != nullptr);
    EXPECT_EQ(arrow->get_transform()->get_parent(), ship->get_transform()) << "carried by the ship";
    auto* pointer = reinterpret_cast<Game::OffscreenArrow*>(GameSession::FindComponent(arrow, "OffscreenArrow"));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->chosenTarget, pad);

    const Vector3 shipAt = ship->get_transform()->get_position();
    const Vector3 padAt = pad->get_transform()->get_position();
    ASSERT_LT(padAt.x, shipAt.x) << "the pad lies to the ship's left";
    const Vector3 local = arrow->get_transform()->get_localPosition();
    EXPECT_LT(local.x, 0.0f) << "on the ship's left";
    EXPECT_NEAR(local.y, padAt.y - shipAt.y, 1e-3f) << "at the pad's height";
    // The image points up: a quarter turn to the left points it left.
    const Vector3 pointing = arrow->get_transform()->TransformDirection(Vector3{0.0f, 1.0f, 0.0f});
    EXPECT_LT(pointing.x, -0.99f);
    EXPECT_TRUE(arrow->GetComponent<OrvexEngine::Renderer>()->get_enabled());

    // The pad comes into view within the first frames drawn: the arrow goes.
    for (int frames = 0; frames < 120 && GameSession::FindGameObject("LandingArrow") != nullptr; ++frames)
        ASSERT_TRUE(session.Step(1));
    EXPECT_TRUE(pad->GetComponent<OrvexEngine::Renderer>()->get_isVisible());
    EXPECT_EQ(GameSession::FindGameObject("LandingArrow"), nullptr) << "gone once the pad was seen";
}

TEST(LevelIndicators, OnTheCargoLevelTheDistantNestsHumsRemoveThemselvesUnheard)
{
    GameSession& session = Enter("CargoLevel");
    ASSERT_TRUE(session.Step(1));
    // The idle sprite nest lies 150 units out at the ground's right end, off screen at its hum's
    // first update: the hum went without a sound and the nest stays. (The spinning nest at the
    // left end hatches at once and goes to its pool, its hum with it.)
    GameObject* nest = GameSession::FindGameObject("SpriteNest");
    ASSERT_NE(nest, nullptr);
    EXPECT_FALSE(nest->GetComponent<OrvexEngine::Renderer>()->get_isVisible());
    EXPECT_EQ(GameSession::FindGameObject("SpriteNestHum"), nullptr);
    EXPECT_EQ(nest->get_transform()->get_childCount(), 0) << "the hum removed itself";
    EXPECT_EQ(GameSession::FindGameObject("SpinningNestHum"), nullptr);
}

TEST(LevelIndicators, OnTheCargoLevelTheTurretsLightBlinksAtTheTurretsFire)
{
    GameSession& session = Enter("CargoLevel");
    auto* blinker = ScriptOf<Game::ShortBlinker>("Light", "ShortBlinker");
    OrvexEngine::Renderer* light = RendererOf("Light");
    GameObject* turret = GameSession::FindGameObject("Turret");
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    ASSERT_TRUE(blinker != nullptr && light != nullptr && turret != nullptr && level != nullptr);
    EXPECT_EQ(blinker->toggles, 0);
    EXPECT_TRUE(light->get_enabled());

    // The brief tapped away as the cargo script does, then the first live creature held in the
    // turret's circle, ahead of its barrel, until the turret fires at it: the messenger's fire
    // reaches the light, which blinks.
    const std::string script = ContentTouchScript::Read("Cargo.touches");
    ASSERT_FALSE(script.empty());
    long next = 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, 700, [&] { return level->playBegun; }));
    const Vector3 ahead = Vector3::op_Addition(turret->get_transform()->get_position(), Vector3{8.0f, 1.0f, 0.0f});
    // The turret tracks creatures that carry a targetable, as every creature prefab does; the
    // held one is given one should it lack it.
    const auto held = [&] {
        auto* live = Game::CreatureSpawner::instance != nullptr ? Game::CreatureSpawner::instance->liveCreatures : nullptr;
        if (live == nullptr || live->get_Count() == 0)
            return;
        OrvexEngine::Transform* creature = live->get_Item(0);
        if (GameSession::FindComponent(creature->get_gameObject(), "Targetable") == nullptr)
            creature->get_gameObject()->AddComponent<Quillomar::Targetable>();
        creature->set_position(ahead);
    };
    int frames = 0;
    for (; frames < 900 && blinker->toggles == 0; ++frames)
    {
        held();
        ASSERT_TRUE(session.Step(1));
    }
    ASSERT_GT(blinker->toggles, 0) << "the turret fired within " << frames << " frames";
    EXPECT_TRUE(blinker->IsInvoking());
    int hiddenFrames = 0;
    for (frames = 0; frames < 60 && blinker->IsInvoking(); ++frames)
    {
        hiddenFrames += light->get_enabled() ? 0 : 1;
        held();
        ASSERT_TRUE(session.Step(1));
    }
    EXPECT_FALSE(blinker->IsInvoking()) << "six flips, a tenth of a second apart";
    EXPECT_EQ(blinker->toggles, 6);
    EXPECT_GT(hiddenFrames, 0) << "the light went out between flips";
    EXPECT_TRUE(light->get_enabled()) << "and ends lit";
}
}  // namespace LevelIndicators
