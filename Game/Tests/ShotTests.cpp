// The shot launcher's aim and fan, and the player shot's lifetime and hits against real 2D
// triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
using Game::PlayerProjectile;
using OrvexEngine::Vector3;

// An angle of 0 to 360 degrees as -180 to 180.
float SignedDegrees(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

class ShotTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        m_Ship = MakeShipScene();
    }

    Quillomar::SpawnPool* Shots() { return Game::PoolNamed(Game::Names::kShotPool); }

    // The shots out, oldest first.
    std::vector<PlayerProjectile*> ShotsOut()
    {
        std::vector<PlayerProjectile*> shots;
        for (int32_t i = 0; i < Shots()->get_Count(); ++i)
            shots.push_back(Shots()->get_Item(i)->GetComponent<PlayerProjectile>());
        return shots;
    }

    // One shot of the power from the launcher, the ship flying left.
    PlayerProjectile* FireOne(int32_t power)
    {
        m_Ship.mover->velocity = Vector3{-1.0f, 0.0f, 0.0f};
        m_Ship.launcher->shotCount = power;
        m_Ship.launcher->FireOne();
        return ShotsOut().back();
    }

    bool IsOut(PlayerProjectile* shot) { return Shots()->IsSpawned(shot->get_transform()); }

    Ship m_Ship;
};

TEST_F(ShotTest, AFanOfFiveTurnsItsSixShotsAFewDegreesApart)
{
    m_Ship.launcher->shotCount = 5;
    m_Ship.launcher->FireFan();
    const std::vector<PlayerProjectile*> shots = ShotsOut();
    ASSERT_EQ(shots.size(), 6u);
    const float expected[] = {-5.0f, -2.0f, 1.0f, 4.0f, 7.0f, 11.0f};
    for (size_t i = 0; i < shots.size(); ++i)
    {
        const float turn = SignedDegrees(shots[i]->get_transform()->get_eulerAngles().z);
        EXPECT_NEAR(turn, expected[i], 1e-3f) << "shot " << i;
        EXPECT_EQ(shots[i]->power, 1);
    }
}

TEST_F(ShotTest, AShotNeverGetsADirectionWithPositiveX)
{
    for (float velocityX : {1.0f, -1.0f})
    {
        m_Ship.mover->velocity = Vector3{velocityX, 0.0f, 0.0f};
        m_Ship.launcher->shotCount = 2;
        m_Ship.launcher->FireOne();
        PlayerProjectile* shot = ShotsOut().back();
        EXPECT_EQ(shot->direction.x, -1.0f) << velocityX;
        EXPECT_EQ(shot->direction.y, 0.0f);
        EXPECT_EQ(shot->power, 2);
    }
}

TEST_F(ShotTest, AShotReturnsAfterItsLifetimeOrTheLongShotLifetime)
{
    struct Case
    {
        bool longShots;
        int framesOut;
    };
    // 0.3 s and 0.75 s at 60 frames a second.
    for (const Case& c : {Case{false, 18}, Case{true, 45}})
    {
        m_GameData->longShots = c.longShots;
        GameObject& prefab = MakePrefab(c.longShots ? "LongShot" : "PlainShot");
        Add<PlayerProjectile>(prefab)->homingMarker = ManagedObject(MakeGameObject("Marker", &prefab));
        m_Ship.launcher->projectilePrefab = ManagedObject(prefab);
        PlayerProjectile* shot = FireOne(1);
        Frames(c.framesOut - 1);
        EXPECT_TRUE(IsOut(shot)) << c.longShots;
        Frames(2);
        EXPECT_FALSE(IsOut(shot)) << c.longShots;
    }
}

TEST_F(ShotTest, APoweredShotPassesAsManyCreaturesAndSolidsAsItsPowerLess1)
{
    m_GameData->poweredShots = true;
    MakeObstacle("Creature", Vector3{-10.0f, 0.0f, 0.0f}, Game::Names::kCreatureLayer);
    MakeObstacle("Rock", Vector3{-20.0f, 0.0f, 0.0f}, Game::Names::kSolidLayer);
    MakeObstacle("SecondCreature", Vector3{-30.0f, 0.0f, 0.0f}, Game::Names::kCreatureLayer);
    PlayerProjectile* shot = FireOne(3);
    ASSERT_TRUE(shot->powered);
    int frames = 0;
    while (IsOut(shot) && frames < 16)
    {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(IsOut(shot));
    EXPECT_EQ(shot->hitsLeft, 0);
    EXPECT_LE(shot->get_transform()->get_position().x, -25.0f);
}

TEST_F(ShotTest, AnUnpoweredShotStopsAtSolidsAndSceneryAndPassesCreatures)
{
    struct Case
    {
        const char* name;
        uint32_t layer;
        const char* tag;
        bool stops;
    };
    const Case cases[] = {{"Solid", uint32_t(Game::Names::kSolidLayer), nullptr, true},
                          {"Creature", uint32_t(Game::Names::kCreatureLayer), nullptr, false},
                          {"Scenery", 0u, Game::Names::kSceneryTag, true}};
    // One lane per case, each with its own obstacle and shot.
    std::vector<PlayerProjectile*> shots;
    float lane = 0.0f;
    for (const Case& c : cases)
    {
        MakeObstacle(c.name, Vector3{-10.0f, lane, 0.0f}, c.layer, c.tag);
        PlaceAt(*m_Ship.muzzle, Vector3{0.0f, lane, 0.0f});
        shots.push_back(FireOne(1));
        ASSERT_FALSE(shots.back()->powered);
        lane += 10.0f;
    }
    Frames(5);
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_EQ(IsOut(shots[i]), !cases[i].stops) << cases[i].name;
}
}
