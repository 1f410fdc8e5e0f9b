// The shot launcher's aim and fan, the player shot's lifetime and hits against real 2D triggers,
// and its trail.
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
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
using Game::PlayerProjectile;
using OrvexEngine::Vector3;

// An angle of 0 to 360 degrees as -180 to 180.
float SignedDegrees(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// The tests fire through the real launcher and ask the shot pool what is still out. Game data such
// as `longShots` or `poweredShots` has to be set before firing, and frames are then run until the
// shot should have hit something or expired.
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
        // The pool lists transforms, so the shot component is fetched from each one.
        for (int32_t i = 0; i < Shots()->get_Count(); ++i)
            shots.push_back(Shots()->get_Item(i)->GetComponent<PlayerProjectile>());
        return shots;
    }

    // One shot of the power from the launcher, the ship flying left.
    PlayerProjectile* FireOne(int32_t power)
    {
        // The aim depends on the ship's velocity, so it is fixed here to make each shot fly toward
        // negative x, where the obstacles stand.
        m_Ship.mover->velocity = Vector3{-1.0f, 0.0f, 0.0f};
        // For a single shot the launcher's count becomes the shot's power: a count of 3 gives one
        // shot of power 3.
        m_Ship.launcher->shotCount = power;
        m_Ship.launcher->FireOne();
        // The pool keeps spawn order, so the last entry is the shot just fired. It must have
        // spawned one, as `back()` on an empty list is undefined.
        return ShotsOut().back();
    }

    // A returned shot stays in memory as a pooled object, so the pool is asked and the pointer may
    // still be read, as the powered test does with `hitsLeft`.
    bool IsOut(PlayerProjectile* shot) { return Shots()->IsSpawned(shot->get_transform()); }

    Ship m_Ship;
};

// The fan holds one shot more than the count, so 5 gives six.
TEST_F(ShotTest, AFanOfFiveTurnsItsSixShotsAFewDegreesApart)
{
    m_Ship.launcher->shotCount = 5;
    m_Ship.launcher->FireFan();
    const std::vector<PlayerProjectile*> shots = ShotsOut();
    ASSERT_EQ(shots.size(), 6u);
    // The angles rise by 3 degrees from -5 to 7, and the last step is 4, which ends the fan at 11.
    const float expected[] = {-5.0f, -2.0f, 1.0f, 4.0f, 7.0f, 11.0f};
    for (size_t i = 0; i < shots.size(); ++i)
    {
        // Euler angles are read as 0 to 360, so a turn of -5 arrives as 355 and is brought back
        // before comparing.
        const float turn = SignedDegrees(shots[i]->get_transform()->get_eulerAngles().z);
        EXPECT_NEAR(turn, expected[i], 1e-3f) << "shot " << i;
        // In a fan the count decides how many shots there are, and each keeps a power of 1.
        EXPECT_EQ(shots[i]->power, 1);
    }
}

// Flying right or left must give the same direction of (-1, 0), so the ship's own movement cannot
// send a shot backwards.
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
        // The number of frames the shot should last: 0.3 times 60 is 18 and 0.75 times 60 is 45.
        int framesOut;
    };
    // 0.3 s and 0.75 s at 60 frames a second.
    for (const Case& c : {Case{false, 18}, Case{true, 45}})
    {
        m_GameData->longShots = c.longShots;
        // A separate prefab for each case means the second shot is not one returned by the first
        // case.
        GameObject& prefab = MakePrefab(c.longShots ? "LongShot" : "PlainShot");
        Add<PlayerProjectile>(prefab)->homingMarker = ManagedObject(MakeGameObject("Marker", &prefab));
        m_Ship.launcher->projectilePrefab = ManagedObject(prefab);
        PlayerProjectile* shot = FireOne(1);
        // The shot is checked one frame before its time and one frame after it, at 17 and 19 for
        // the short life. The frame between is left open because summed frame times may fall just
        // to either side of the limit.
        Frames(c.framesOut - 1);
        EXPECT_TRUE(IsOut(shot)) << c.longShots;
        Frames(2);
        EXPECT_FALSE(IsOut(shot)) << c.longShots;
    }
}

// A power of 3 lets the shot through the first creature and the rock, and the second creature
// stops it. Creatures and solids use up the same count.
TEST_F(ShotTest, APoweredShotPassesAsManyCreaturesAndSolidsAsItsPowerLess1)
{
    m_GameData->poweredShots = true;
    MakeObstacle("Creature", Vector3{-10.0f, 0.0f, 0.0f}, Game::Names::kCreatureLayer);
    MakeObstacle("Rock", Vector3{-20.0f, 0.0f, 0.0f}, Game::Names::kSolidLayer);
    MakeObstacle("SecondCreature", Vector3{-30.0f, 0.0f, 0.0f}, Game::Names::kCreatureLayer);
    PlayerProjectile* shot = FireOne(3);
    ASSERT_TRUE(shot->powered);
    int frames = 0;
    // The limit of 16 frames is below the 18 of the short lifetime, so a shot gone by then was
    // stopped by a hit and did not simply expire.
    while (IsOut(shot) && frames < 16)
    {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(IsOut(shot));
    EXPECT_EQ(shot->hitsLeft, 0);
    // -25 lies between the rock at -20 and the last creature at -30, which proves that the first
    // two were passed.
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
    // The scenery stands on layer 0 and is told apart by its tag alone, while the other two are
    // known by their layer.
    const Case cases[] = {{"Solid", uint32_t(Game::Names::kSolidLayer), nullptr, true},
                          {"Creature", uint32_t(Game::Names::kCreatureLayer), nullptr, false},
                          {"Scenery", 0u, Game::Names::kSceneryTag, true}};
    // One lane per case, each with its own obstacle and shot.
    std::vector<PlayerProjectile*> shots;
    // Lanes lie 10 units apart in y so that no shot meets another case's obstacle. The muzzle is
    // moved into the lane before firing, because the shot starts there.
    float lane = 0.0f;
    for (const Case& c : cases)
    {
        MakeObstacle(c.name, Vector3{-10.0f, lane, 0.0f}, c.layer, c.tag);
        PlaceAt(*m_Ship.muzzle, Vector3{0.0f, lane, 0.0f});
        shots.push_back(FireOne(1));
        ASSERT_FALSE(shots.back()->powered);
        lane += 10.0f;
    }
    // Five frames are far fewer than the 18 of a shot's life, so a missing shot was stopped by its
    // obstacle. Shots and cases share their index.
    Frames(5);
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_EQ(IsOut(shots[i]), !cases[i].stops) << cases[i].name;
}
}

namespace
{
// The shot's trail from the smoke pool: attached on launch with the shot's width and time and
// the trail colour, taken back with the shot.
class ProjectileTrailTest : public ShotTest
{
protected:
    // The base builds the ship first, because the last step here swaps the launcher's prefab for
    // one that carries a trail.
    void SetUp() override
    {
        ShotTest::SetUp();
        GameObject& trailPrefab = MakePrefab("Trail");
        m_TrailRenderer = &AddNativeTrail(trailPrefab);
        GameObject& prefab = MakePrefab("TrailedShot");
        Add<PlayerProjectile>(prefab)->homingMarker = ManagedObject(MakeGameObject("Marker", &prefab));
        auto* trail = Add<Game::ProjectileTrail>(prefab);
        trail->trailPrefab = ManagedObject(trailPrefab);
        trail->trailColor = OrvexEngine::Color{1.0f, 0.5f, 0.25f, 1.0f};
        m_Ship.launcher->projectilePrefab = ManagedObject(prefab);
    }

    // Builds the native trail with a single material of its own, which the trail colour needs
    // something to act on.
    TrailRenderer& AddNativeTrail(GameObject& gameObject)
    {
        std::string error;
        auto* renderer = static_cast<TrailRenderer*>(AddComponent(gameObject, TrailRenderer::kClassID, &error));
        EXPECT_NE(renderer, nullptr) << error;
        m_Material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The slot has to exist before a material can be put into it.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material->GetInstanceID(), 0);
        return *renderer;
    }

    // The test's material and the instance of it the trail's colour made.
    void TearDown() override
    {
        // The world goes first, so no renderer still refers to the materials when they are
        // destroyed.
        ShotTest::TearDown();
        std::vector<Object*> materials;
        // The search is by type because the test holds no pointer to the instance made for the
        // colour.
        Object::FindObjectsOfType(Material::kClassID, materials, false);
        for (Object* material : materials)
            DestroyObjectImmediate(material, true);
    }

    TrailRenderer* m_TrailRenderer = nullptr;
    Material* m_Material = nullptr;
};

// Follows one trail from launch to return, first its parent, size and colour, then its way back to
// the smoke pool.
TEST_F(ProjectileTrailTest, ALaunchedShotCarriesItsTrailAndReturnsItWithItself)
{
    PlayerProjectile* shot = FireOne(3);
    Game::ProjectileTrail* trail = shot->trail;
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(trail->attached, nullptr);
    EXPECT_EQ(trail->attached->get_parent(), shot->get_transform());
    auto* renderer = trail->attached->GetComponent<OrvexEngine::TrailRenderer>();
    // The managed component keeps a pointer to its native one, and the widths and time are read
    // from there.
    auto* native = static_cast<TrailRenderer*>(static_cast<OrvexEngine::Object*>(renderer)->m_CachedPtr);
    // Power 3 gives 0.6 plus 0.25, a width of 0.85 at both ends.
    EXPECT_FLOAT_EQ(native->GetStartWidth(), 3.0f / 5.0f + 0.25f);
    EXPECT_FLOAT_EQ(native->GetEndWidth(), 3.0f / 5.0f + 0.25f);
    EXPECT_FLOAT_EQ(native->GetTime(), 0.04f);
    // The colour's three channels differ, so 0.5 in green also shows that they were not mixed up.
    EXPECT_FLOAT_EQ(renderer->get_material()->get_color().g, 0.5f);

    // The pointer is kept because the trail component clears its own when the shot returns, and
    // the pool must still be asked about this transform.
    OrvexEngine::Transform* attached = trail->attached;
    Quillomar::SpawnPool* smoke = Game::PoolNamed(Game::Names::kSmokePool);
    EXPECT_TRUE(smoke->IsSpawned(attached));
    // Twenty frames outlast the 18 of a plain shot's life, so the shot returns by itself.
    Frames(20);
    EXPECT_FALSE(IsOut(shot));
    EXPECT_FALSE(smoke->IsSpawned(attached));
    EXPECT_EQ(trail->attached, nullptr);
}
}
