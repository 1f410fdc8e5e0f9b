// The small effect components: the scaled flash that destroys itself and the spark that goes
// back to the pool that handed it out.
#include <gtest/gtest.h>

#include "Game/Gameplay/Effects/RandomScaleSpark.h"
#include "Game/Gameplay/Effects/ScaledFlash.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/ObjectModel/Object.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

class EffectComponentsTest : public PlayWorldTest
{
};

TEST_F(EffectComponentsTest, AScaledFlashTakesItsSizeAndIsGoneAfterATenth)
{
    GameObject& flash = MakeGameObject("Flash");
    flash.SetActive(false);
    Add<Game::ScaledFlash>(flash)->size = 3.0f;
    flash.SetActive(true);
    const int32_t id = flash.GetInstanceID();
    Frame();
    const Vector3 scale = ManagedObject(flash)->get_transform()->get_localScale();
    EXPECT_EQ(scale.x, 3.0f);
    EXPECT_EQ(scale.y, 3.0f);
    EXPECT_EQ(scale.z, 0.5f);
    Frames(4);
    EXPECT_NE(Object::IDToPointer(id), nullptr);
    Frames(4);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(EffectComponentsTest, ASparkOfRandomSizeGoesBackToTheEffectsPoolAfterItsLifetime)
{
    LogCapture log;
    Quillomar::SpawnPool* effects = MakePool(Game::Names::kEffectsPool);
    GameObject& prefab = MakePrefab("Spark");
    Add<Game::RandomScaleSpark>(prefab);
    OrvexEngine::Transform* spark = effects->Spawn(ManagedObject(prefab));
    const float size = spark->get_localScale().x;
    EXPECT_GE(size, 3.0f);
    EXPECT_LE(size, 5.0f);
    EXPECT_EQ(spark->get_localScale().y, size);
    Frames(7);
    EXPECT_TRUE(effects->IsSpawned(spark));
    Frames(2);
    EXPECT_FALSE(effects->IsSpawned(spark));
    // Its start and its enable both time it; it goes back once.
    EXPECT_FALSE(log.ContainsSubstring("despawned already"));
}

// The ship's burst throws its sparks from the objects pool: they go back there, and the effects
// pool is never asked to take what it did not spawn.
TEST_F(EffectComponentsTest, ASparkHandedOutByAnotherPoolGoesBackToThatPool)
{
    LogCapture log;
    Quillomar::SpawnPool* effects = MakePool(Game::Names::kEffectsPool);
    Quillomar::SpawnPool* objects = MakePool(Game::Names::kObjectsPool);
    GameObject& prefab = MakePrefab("Spark");
    Add<Game::RandomScaleSpark>(prefab);
    OrvexEngine::Transform* spark = objects->Spawn(ManagedObject(prefab));
    Frames(9);
    EXPECT_FALSE(objects->IsSpawned(spark));
    EXPECT_FALSE(spark->get_gameObject()->get_activeSelf()) << "parked in the objects pool";
    EXPECT_EQ(effects->get_Count(), 0);
    EXPECT_FALSE(log.ContainsSubstring("was not spawned by this pool"));
    // Handed out again, it goes back again.
    EXPECT_EQ(objects->Spawn(ManagedObject(prefab)), spark);
    Frames(9);
    EXPECT_FALSE(objects->IsSpawned(spark));
    EXPECT_FALSE(log.ContainsSubstring("despawned already"));
}
}
