// The spawn pool's particle form: the spawned effect is watched and despawned once it has died
// out, with a warning every frame it outlives the pool's watch time.

#include <gtest/gtest.h>

#include "Game/Kit/Tests/PoolTestFixture.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class SpawnPoolEffectsTest : public PoolTest
{
protected:
    // A prefab with a particle system that plays from its wake (and loops) or never plays.
    OrvexEngine::ParticleSystem* MakeEffectPrefab(bool playOnAwake)
    {
        GameObject& prefab = MakeGameObject("Spark");
        prefab.SetActive(false);
        auto* system = static_cast<::ParticleSystem*>(AddComponent(prefab, ::ParticleSystem::kClassID, nullptr));
        system->GetMainState().playOnAwake = playOnAwake;
        prefab.SetActive(true);
        return TransformOf(prefab)->GetComponent<OrvexEngine::ParticleSystem>();
    }
};

TEST_F(SpawnPoolEffectsTest, ADeadEffectIsDespawnedOnceItsStartDelayAndAQuarterSecondHavePassed)
{
    OrvexEngine::ParticleSystem* prefab = MakeEffectPrefab(false);
    SpawnPool* pool = MakePool("EffectsPool");
    OrvexEngine::ParticleSystem* spawned = pool->SpawnParticles(prefab, Vector3{1, 0, 0}, Quaternion::get_identity());
    ASSERT_NE(spawned, nullptr);
    Transform* instance = spawned->get_transform();
    RunFrames(2);
    EXPECT_TRUE(pool->IsSpawned(instance)) << "not tested before 0.25 s";
    RunFrames(2);
    EXPECT_FALSE(pool->IsSpawned(instance));
    EXPECT_FALSE(IsActive(instance));
}

TEST_F(SpawnPoolEffectsTest, AnEffectAliveBeyondTheWatchTimeIsWarnedAboutEveryFrameAndStaysOut)
{
    OrvexEngine::ParticleSystem* prefab = MakeEffectPrefab(true);
    SpawnPool* pool = MakePool("EffectsPool", [](SpawnPool* p) { p->particleWatchWarnSeconds = 0.5f; });
    Transform* instance = pool->SpawnParticles(prefab, Vector3{}, Quaternion::get_identity())->get_transform();
    LogCapture log;
    RunFrames(10);
    EXPECT_TRUE(pool->IsSpawned(instance));
    // Watched from the third frame, beyond 0.5 s of watching from the eighth.
    EXPECT_EQ(log.CountOf("SpawnPool Effects: a spawned effect is still alive after 0.5 seconds"), 3u);
    EXPECT_EQ(log.Count(), 3u);
    pool->Despawn(instance);
    log.Clear();
    RunFrames(3);
    EXPECT_EQ(log.Count(), 0u) << "a despawned effect is watched no more";
}
}
