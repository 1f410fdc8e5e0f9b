// The flying pursuer in the level, played end to end from a state set up directly: spawned from
// the creature pool near the ship, its 3D trigger notices the ship's sphere, the sensor claims a
// chase slot from the level's tally and hands the creature to its pilot, which pushes the 3D body
// to the ship's height and, once the ship comes back into its trigger, fires from its gun mount; a
// ship's shot brings it down, pays its score and returns it to the pool. On the cargo level, the
// defended structure's turret aims at a creature held ahead of its barrel and fires, its flashes
// and its light's blink showing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Level/ShortBlinker.h"
#include "Game/Gameplay/Nests/CreatureTally.h"
#include "Game/Gameplay/Pursuers/EngagementSensor.h"
#include "Game/Gameplay/Pursuers/FlyingPursuer.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace PursuerPlay
{
using SceneEntry::Enter;
using SceneEntry::UntilPlayBegins;
using FramePixels::Pixel;
using FramePixels::Rgb;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

template <class T>
T* ScriptOn(GameObject* object, const char* className)
{
    EXPECT_NE(object, nullptr) << className;
    return object != nullptr ? reinterpret_cast<T*>(GameSession::FindComponent(object, className)) : nullptr;
}

template <class T>
T* ScriptOf(const char* objectName, const char* className)
{
    return ScriptOn<T>(GameSession::FindGameObject(objectName), className);
}

Transform* SpawnCreature(const char* prefab, Vector3 at)
{
    return Game::PoolNamed(Game::Names::kCreaturePool)->Spawn(System::String::FromUtf8(prefab), at, Quaternion::get_identity());
}

// Images/draw_pursuer_images.py's hull, and Images/draw_cargo_images.py's two flashes.
bool IsHullTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{150, 60, 170}, 30);
}

bool IsMuzzleFlashTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{255, 160, 60}, 40);
}

bool IsTargetFlashTexel(const GameSession::Frame& frame, int x, int y)
{
    return FramePixels::Near(FramePixels::ColourAt(frame, x, y), Rgb{255, 255, 220}, 30);
}

TEST(Pursuer, TheShipInItsTriggerEngagesItWithAChaseSlotItClimbsToTheShipAndFiresOnTheShipsReturn)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    GameObject* ship = GameSession::FindGameObject("Ship");
    auto* tally = ScriptOf<Game::CreatureTally>("CreatureTally", "CreatureTally");
    ASSERT_TRUE(ship != nullptr && tally != nullptr);
    const int chasersBefore = tally->chasers;

    // Right of the ship and well above it, inside the 3D trigger's reach.
    const Vector3 shipAt = ship->get_transform()->get_position();
    Transform* root = SpawnCreature("FlyingPursuer", Vector3::op_Addition(shipAt, Vector3{7.0f, 6.0f, 0.0f}));
    ASSERT_NE(root, nullptr);
    auto* sensor = ScriptOn<Game::EngagementSensor>(root->get_gameObject(), "EngagementSensor");
    ASSERT_NE(sensor, nullptr);
    GameObject* pilot = sensor->pilot;
    auto* pursuer = ScriptOn<Game::FlyingPursuer>(pilot, "FlyingPursuer");
    auto* body = root->get_gameObject()->GetComponent<OrvexEngine::Rigidbody>();
    ASSERT_TRUE(pursuer != nullptr && body != nullptr);

    int frames = 0;
    for (; frames < 30 && !sensor->targetInside; ++frames)
        ASSERT_TRUE(session.Step(1));
    ASSERT_TRUE(sensor->targetInside) << "the ship's sphere entered the trigger";
    EXPECT_EQ(pursuer->target, ship);
    EXPECT_TRUE(sensor->chaseSlot);
    EXPECT_FALSE(sensor->strafeSlot);
    EXPECT_EQ(tally->chasers, chasersBefore + 1);
    EXPECT_TRUE(pursuer->chaseMode);

    // Above the ship by more than two units: the chase pushes the body down.
    const float heightAbove = root->get_position().y - ship->get_transform()->get_position().y;
    ASSERT_GT(heightAbove, 2.5f);
    ASSERT_TRUE(session.Step(30));
    EXPECT_LT(body->get_velocity().y, 0.0f) << "the push down works on the 3D body";
    EXPECT_LT(root->get_position().y - ship->get_transform()->get_position().y, heightAbove - 0.5f);
    // The ship on its left: the pilot heads left and the gun mount swings to its left.
    EXPECT_TRUE(pursuer->headingLeft);
    EXPECT_LT(pursuer->gunMount->get_transform()->get_position().x, pilot->get_transform()->get_position().x);

    // The first engagement's firing loop ended at once, nothing being ahead yet; the ship leaving
    // the trigger and coming back within the lose delay starts it again, the ship now ahead.
    EXPECT_EQ(GameSession::FindGameObject("PursuerShot(Clone)"), nullptr);
    Vector3 away = ship->get_transform()->get_position();
    const Vector3 pursuerAt = root->get_position();
    ship->get_transform()->set_position(Vector3::op_Addition(pursuerAt, Vector3{-30.0f, 0.0f, 0.0f}));
    for (frames = 0; frames < 20 && sensor->targetInside; ++frames)
    {
        ship->get_transform()->set_position(Vector3::op_Addition(pursuerAt, Vector3{-30.0f, 0.0f, 0.0f}));
        ASSERT_TRUE(session.Step(1));
    }
    ASSERT_FALSE(sensor->targetInside) << "the ship left the trigger";
    away = Vector3::op_Addition(root->get_position(), Vector3{-6.0f, 0.0f, 0.0f});
    GameObject* shot = nullptr;
    for (frames = 0; frames < 60 && shot == nullptr; ++frames)
    {
        ship->get_transform()->set_position(away);
        ASSERT_TRUE(session.Step(1));
        shot = GameSession::FindGameObject("PursuerShot(Clone)");
    }
    ASSERT_NE(shot, nullptr) << "the pursuer fired";
    EXPECT_TRUE(sensor->targetInside);
    EXPECT_TRUE(pursuer->targetAhead);
    // The shot leaves the gun mount toward the ship, in the play's plane.
    const float shotX = shot->get_transform()->get_position().x;
    ASSERT_TRUE(session.Step(3));
    if (OrvexEngine::Object::op_Implicit(shot))
    {
        EXPECT_LT(shot->get_transform()->get_position().x, shotX) << "it flies left, toward the ship";
        EXPECT_NEAR(shot->get_transform()->get_position().z, root->get_position().z, 0.01f);
    }

    // The hull drawn where the pursuer is.
    const GameSession::Frame frame = session.Shoot("Pursuer-engaged");
    ASSERT_GT(frame.width, 0);
    const Pixel at = FramePixels::Projected(frame, pilot->get_transform()->get_position());
    EXPECT_GT(FramePixels::CountAround(frame, at, FramePixels::Texels(frame, 14), [&](int x, int y) { return IsHullTexel(frame, x, y); }),
              FramePixels::TexelArea(frame, 40))
        << "the hull shows at " << at.x << "," << at.y;
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(Pursuer, AShipsShotBringsItDownPaysItsScoreAndReturnsItToThePool)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    GameObject* ship = GameSession::FindGameObject("Ship");
    auto* score = ScriptOf<Game::ScoreCounter>("ScoreCounter", "ScoreCounter");
    ASSERT_TRUE(ship != nullptr && score != nullptr);
    // Far ahead of the ship, out of its trigger's reach, so that nothing but the shot meets it.
    const Vector3 at = Vector3::op_Addition(ship->get_transform()->get_position(), Vector3{40.0f, 0.0f, 0.0f});
    Transform* root = SpawnCreature("FlyingPursuer", at);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(session.Step(2));
    auto* health = ScriptOn<Game::HealthRecord>(root->get_gameObject(), "HealthRecord");
    ASSERT_NE(health, nullptr);
    EXPECT_GT(health->health, 0.0f);
    const int scoreBefore = score->score;

    // A single level shot of power 1 launched just right of it, as the ship's launcher launches one;
    // slowed to a unit a frame so that its first step lands it on the creature's trigger.
    Transform* shotTransform = Game::PoolNamed(Game::Names::kShotPool)
                                   ->Spawn(System::String::FromUtf8("LevelShot"), Vector3::op_Addition(root->get_position(), Vector3{0.5f, 0.0f, 0.0f}),
                                           Quaternion::get_identity());
    auto* shot = ScriptOn<Game::PlayerProjectile>(shotTransform->get_gameObject(), "PlayerProjectile");
    ASSERT_NE(shot, nullptr);
    shot->power = 1;
    shot->speed = 0.0f;
    shot->direction = Vector3{-1.0f, 0.0f, 0.0f};
    shot->Launch();
    int frames = 0;
    for (; frames < 20 && root->get_gameObject()->get_activeSelf(); ++frames)
        ASSERT_TRUE(session.Step(1));
    EXPECT_FALSE(root->get_gameObject()->get_activeSelf()) << "brought down within " << frames << " frames";
    EXPECT_FALSE(Game::PoolNamed(Game::Names::kCreaturePool)->IsSpawned(root)) << "back in the creature pool";
    EXPECT_EQ(score->score, scoreBefore + 15);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(CargoTurret, AimsAtACreatureAheadOfItsBarrelAndFiresWithItsFlashesAndItsLightsBlink)
{
    LogCapture log;
    GameSession& session = Enter("CargoLevel");
    GameObject* turret = GameSession::FindGameObject("Turret");
    GameObject* barrel = GameSession::FindGameObject("Barrel");
    GameObject* ship = GameSession::FindGameObject("Ship");
    auto* blinker = ScriptOf<Game::ShortBlinker>("Light", "ShortBlinker");
    ASSERT_TRUE(turret != nullptr && barrel != nullptr && ship != nullptr && blinker != nullptr);
    EXPECT_EQ(blinker->toggles, 0);

    // The ship parked over the structure, so that the camera shows it; a patrol shooter held up
    // and to the right of the barrel, inside its circle and its reach. It carries the
    // targetable the turret's tracker looks for, as every creature does.
    const Vector3 turretAt = turret->get_transform()->get_position();
    const Vector3 shipAt = Vector3::op_Addition(turretAt, Vector3{-6.0f, 5.0f, -turretAt.z});
    const Vector3 ahead = Vector3::op_Addition(turretAt, Vector3{7.0f, 3.0f, -turretAt.z});
    Transform* creature = SpawnCreature("PatrolShooter", ahead);
    ASSERT_NE(creature, nullptr);
    EXPECT_NE(GameSession::FindComponent(creature->get_gameObject(), "Targetable"), nullptr);
    const auto hold = [&] {
        ship->get_transform()->set_position(shipAt);
        creature->set_position(ahead);
    };
    int frames = 0;
    for (; frames < 600 && blinker->toggles == 0; ++frames)
    {
        hold();
        ASSERT_TRUE(session.Step(1));
    }
    ASSERT_GT(blinker->toggles, 0) << "the turret fired within " << frames << " frames";
    // The barrel's x axis turned toward the creature.
    Vector3 toCreature = Vector3::op_Subtraction(ahead, barrel->get_transform()->get_position());
    const Vector3 pointing = barrel->get_transform()->TransformDirection(Vector3::get_right());
    const float cosine = Vector3::Dot(pointing, toCreature) / toCreature.get_magnitude();
    EXPECT_GT(cosine, std::cos(0.6f)) << "aimed within about thirty degrees";

    // The muzzle flash at the barrel's tip, and the fire's bright flash, which the fire controller
    // spawns at the turret (it names no other place), in the frame.
    GameObject* tip = GameSession::FindGameObject("Tip");
    ASSERT_NE(tip, nullptr);
    GameObject* flash = GameSession::FindGameObject("TurretFlash(Clone)");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->get_activeInHierarchy());
    EXPECT_LT(Vector3::Distance(flash->get_transform()->get_position(), turretAt), 0.5f);
    hold();
    const GameSession::Frame frame = session.Shoot("Turret-fire");
    ASSERT_GT(frame.width, 0);
    const Pixel tipAt = FramePixels::Projected(frame, tip->get_transform()->get_position());
    const Pixel flashAt = FramePixels::Projected(frame, flash->get_transform()->get_position());
    EXPECT_GT(FramePixels::CountAround(frame, tipAt, FramePixels::Texels(frame, 20), [&](int x, int y) { return IsMuzzleFlashTexel(frame, x, y); }),
              FramePixels::TexelArea(frame, 6))
        << "the muzzle flash at " << tipAt.x << "," << tipAt.y;
    EXPECT_GT(FramePixels::CountAround(frame, flashAt, FramePixels::Texels(frame, 20), [&](int x, int y) { return IsTargetFlashTexel(frame, x, y); }),
              FramePixels::TexelArea(frame, 10))
        << "the fire's flash at " << flashAt.x << "," << flashAt.y;
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}
}  // namespace PursuerPlay
