// The first level played end to end with the content's own touch scripts: the ship's sprite where
// its transform projects, its shots ahead of the muzzle, the creatures of the live list on screen,
// the double tap spending a charge, and, in the charged-shot scene, the glow growing with the hold
// and the release throwing a fan with the camera shaken.
#include <string>

#include <gtest/gtest.h>

#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"

namespace
{
using FramePixels::IsCreatureTexel;
using FramePixels::IsShotTexel;

using FramePixels::Pixel;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

Vector3 PositionOf(const char* name)
{
    OrvexEngine::GameObject* object = GameSession::FindGameObject(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? object->get_transform()->get_position() : Vector3{};
}

// The active instances a pool of the scene has handed out.
std::vector<Transform*> ActiveFromPool(const char* poolObject)
{
    std::vector<Transform*> active;
    auto* pool = reinterpret_cast<Quillomar::SpawnPool*>(GameSession::FindComponent(GameSession::FindGameObject(poolObject), "SpawnPool"));
    EXPECT_NE(pool, nullptr) << poolObject;
    if (pool == nullptr)
        return active;
    for (int32_t i = 0; i < pool->prefabPools->get_Count(); ++i)
    {
        Quillomar::PrefabPool* prefabPool = pool->prefabPools->get_Item(i);
        for (int32_t k = 0; k < prefabPool->spawnedInstances->get_Count(); ++k)
            if (Transform* instance = prefabPool->spawnedInstances->get_Item(k); instance->get_gameObject()->get_activeInHierarchy())
                active.push_back(instance);
    }
    return active;
}

// The live creatures on screen and the creature blobs above the ground match.
void ExpectTheLiveCreaturesOnScreen(const GameSession::Frame& frame, int& onScreen)
{
    ASSERT_NE(Game::CreatureSpawner::instance, nullptr);
    auto* live = Game::CreatureSpawner::instance->liveCreatures;
    onScreen = 0;
    for (int32_t i = 0; i < live->get_Count(); ++i)
    {
        const Pixel at = FramePixels::Projected(frame, live->get_Item(i)->get_position());
        // A creature whose centre shows and that the frame's edge does not cut.
        const int margin = FramePixels::Texels(frame, 30);
        if (at.x > margin && at.x < frame.width - margin && at.y > margin && at.y < frame.height - margin)
        {
            ++onScreen;
            EXPECT_GT(FramePixels::CountAround(frame, at, FramePixels::Texels(frame, 10), [&](int x, int y) { return IsCreatureTexel(frame, x, y); }),
                      FramePixels::TexelArea(frame, 25))
                << "creature " << i << " at " << at.x << ", " << at.y;
        }
    }
    // The grass on the ground's top edge is green too: the blobs are counted above it.
    const int groundTop = FramePixels::Projected(frame, Vector3{PositionOf("Ship").x, 0.0f, 0.0f}).y - FramePixels::Texels(frame, 2);
    EXPECT_EQ(FramePixels::CountBlobs(frame, groundTop, FramePixels::TexelArea(frame, 50), [&](int x, int y) { return IsCreatureTexel(frame, x, y); }), onScreen);
}
}  // namespace

TEST(LevelPlay, TheLevelScriptFliesTheShipFiresAtTheFirstWaveAndADoubleTapSpendsACharge)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    const std::string script = ContentTouchScript::Read("Level.touches");
    ASSERT_FALSE(script.empty());
    // The checks below look for the ship and its shots against the bare sky.
    ASSERT_NO_FATAL_FAILURE(SceneEntry::PutAwayTheFlyThroughBands());

    // Frame 122: the ship has climbed; its texels are where its transform projects, sky around.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1, 122));
    const GameSession::Frame climb = session.ReadShot("Level-climb");
    ASSERT_GT(climb.width, 0);
    const Vector3 ship = PositionOf("Ship");
    EXPECT_GT(ship.y, 4.0f) << "climbed toward the top third";
    const Pixel shipAt = FramePixels::Projected(climb, ship);
    ASSERT_TRUE(FramePixels::Inside(climb, shipAt));
    const auto notSky = [&](int x, int y) { return FramePixels::IsNotSky(climb, x, y); };
    const auto texels = [&](double points) { return FramePixels::Texels(climb, points); };
    EXPECT_GT(FramePixels::CountAround(climb, shipAt, texels(15), notSky), FramePixels::TexelArea(climb, 250))
        << "the ship at " << shipAt.x << ", " << shipAt.y;
    // The ship is some 75 points long: three of its lengths away the sky shows, in all four ways.
    // The scenery's hills and plants line the ship's height at the climb, so the samples to either
    // side are taken 100 points up, in the sky above them.
    for (Pixel away : {Pixel{shipAt.x - texels(225), shipAt.y - texels(100)}, Pixel{shipAt.x + texels(225), shipAt.y - texels(100)},
                       Pixel{shipAt.x, shipAt.y - texels(150)}, Pixel{shipAt.x, shipAt.y + texels(100)}})
        EXPECT_EQ(FramePixels::CountAround(climb, away, texels(5), notSky), 0) << "sky at " << away.x << ", " << away.y;

    // The first release (frame 158) fires a shot; the frame after, it is ahead of the muzzle.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 123, 159));
    const GameSession::Frame shot = session.ReadShot("Level-shot");
    const std::vector<Transform*> shots = ActiveFromPool("Shot Pool");
    ASSERT_EQ(shots.size(), 1u);
    const Vector3 muzzle = PositionOf("Muzzle");
    const Vector3 flying = shots[0]->get_position();
    EXPECT_GT(flying.x, muzzle.x + 0.5f) << "the ship faces right";
    const Pixel shotAt = FramePixels::Projected(shot, flying);
    EXPECT_GT(shotAt.x, FramePixels::Projected(shot, muzzle).x);
    EXPECT_GT(FramePixels::CountAround(shot, shotAt, FramePixels::Texels(shot, 6), [&](int x, int y) { return IsShotTexel(shot, x, y); }),
              FramePixels::TexelArea(shot, 10))
        << "the shot at " << shotAt.x << ", " << shotAt.y;
    int onScreen = 0;
    ExpectTheLiveCreaturesOnScreen(shot, onScreen);
    int seen = onScreen;

    // The double tap (up at 302, down again at 305) spends one of the hundred charges and shows
    // the attack's flash.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 160, 312));
    XelcorObject* charges = GameSession::FindComponent(GameSession::FindGameObject("Ship"), "AttackCharges");
    EXPECT_EQ(GameSession::ReadField<float>(charges, "charges"), 99.0f);
    OrvexEngine::GameObject* flash = GameSession::FindGameObject("AttackFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->get_activeSelf());

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 313, 452));
    ExpectTheLiveCreaturesOnScreen(session.ReadShot("Level-creatures"), onScreen);
    seen += onScreen;
    EXPECT_GT(seen, 0) << "a creature of the first wave showed";
    EXPECT_GT(Game::CreatureSpawner::instance->liveCreatures->get_Count(), 0);

    // Turned back left: the ship's sprite body faces left (Y 0).
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 453, 562));
    EXPECT_NEAR(GameSession::FindGameObject("ShipBody")->get_transform()->get_eulerAngles().y, 0.0f, 0.5f);
}

TEST(LevelPlay, TheChargeScriptGrowsTheGlowAndItsReleaseThrowsAFanOfSixWithTheCameraShaken)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8("Charge"));
    ASSERT_TRUE(session.Step(2));
    ASSERT_NE(GameSession::FindComponent(GameSession::FindGameObject("Ship"), "PlayerAttackController"), nullptr);
    const GameSession::Frame before = session.Shoot("Charge-before");
    const std::string script = ContentTouchScript::Read("Charge.touches");
    ASSERT_FALSE(script.empty());

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 1, 50));
    XelcorObject* attack = GameSession::FindComponent(GameSession::FindGameObject("Ship"), "PlayerAttackController");
    Transform* glow = *GameSession::ReadField<Transform*>(attack, "chargeGlow");
    ASSERT_NE(glow, nullptr);
    const GameSession::Frame early = session.ReadShot("Charge-hold-early");
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 51, 110));
    const GameSession::Frame late = session.ReadShot("Charge-hold-late");
    const Pixel glowAt = FramePixels::Projected(late, glow->get_position());
    const auto changed = [&](const GameSession::Frame& frame) {
        return FramePixels::CountAround(frame, glowAt, FramePixels::Texels(frame, 45), [&](int x, int y) {
            return !FramePixels::Near(FramePixels::ColourAt(frame, x, y), FramePixels::ColourAt(before, x, y), 12);
        });
    };
    const int earlyTexels = changed(early);
    const int lateTexels = changed(late);
    EXPECT_GT(earlyTexels, 0);
    EXPECT_GT(lateTexels, earlyTexels * 2) << "the glow grows with the charge";

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, 111, 141));
    EXPECT_EQ(ActiveFromPool("Shot Pool").size(), 6u) << "a fan of five charge levels throws six shots";
    XelcorObject* shake = GameSession::FindComponent(GameSession::FindGameObject("MainCamera"), "CameraShake");
    EXPECT_EQ(GameSession::ReadField<float>(shake, "amount"), 0.5f);
}
