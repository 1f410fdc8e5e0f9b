// The pool item components: objects placed by hand joining a pool at start-up, and effects that
// end their own object once they have died out.

#include <gtest/gtest.h>

#include "Game/Kit/Pooling/PreRuntimePoolItem.h"
#include "Game/Kit/Pooling/SelfDespawn.h"
#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/PoolTestFixture.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using EngineObject = OrvexEngine::Object;
using Quillomar::PreRuntimePoolItem;
using Quillomar::SelfDespawn;
using System::String;

class PreRuntimePoolItemTest : public PoolTest
{
protected:
    void SetUp() override
    {
        PoolTest::SetUp();
        coin = TransformOf(MakePrefab("Coin"));
        holder = &MakeGameObject("Holder");
    }
    // The "Coins" pool (nothing preloaded) and a coin placed under the holder that joins it.
    PreRuntimePoolItem* PlaceCoin(const char* poolName, const char* prefabName, bool despawnAtStart, bool keepParent)
    {
        // With nothing preloaded, the placed coin is the pool's first instance, which is what the
        // number 001 and the total of 1 in the tests rest on. The object is called "CoinsPool"
        // while the pool is looked up as "Coins".
        pool = MakePool("CoinsPool", [&](SpawnPool* p) { AddSettings(p, coin, [](PrefabPool* s) { s->preloadCount = 0; }); });
        placed = &MakeGameObject("Placed", holder);
        auto* item = Add<PreRuntimePoolItem>(*placed);
        // Adding the component has already run its wake, so these fields can only take effect at
        // its start, which happens in the RunFrame below.
        item->targetPoolName = String::FromUtf8(poolName);
        item->prefabName = String::FromUtf8(prefabName);
        item->despawnAtStart = despawnAtStart;
        item->keepParent = keepParent;
        RunFrame();
        return item;
    }

    Transform* coin = nullptr;
    GameObject* holder = nullptr;
    GameObject* placed = nullptr;
    SpawnPool* pool = nullptr;
};

TEST_F(PreRuntimePoolItemTest, APlacedObjectJoinsWaitingOrHandedOutUnderTheNextNumber)
{
    struct Case
    {
        bool despawnAtStart;
        bool keepParent;
    };
    const Case kCases[] = {{true, false}, {false, false}, {true, true}};
    for (const Case& c : kCases)
    {
        // The trace shows the two flags as digits: "10" is despawnAtStart without keepParent.
        SCOPED_TRACE(std::to_string(c.despawnAtStart) + std::to_string(c.keepParent));
        EXPECT_TRUE(EngineObject::op_Implicit(PlaceCoin("Coins", "Coin", c.despawnAtStart, c.keepParent)));
        Transform* instance = TransformOf(*placed);
        PrefabPool* coins = pool->GetPrefabPool(coin);
        // The pool was empty, so the next number is 1, written with three digits after the
        // object's own name.
        EXPECT_EQ(NameOf(instance), "Placed001");
        EXPECT_EQ(IsActive(instance), !c.despawnAtStart);
        EXPECT_EQ(coins->despawnedInstances->Contains(instance), c.despawnAtStart);
        EXPECT_EQ(coins->spawnedInstances->Contains(instance), !c.despawnAtStart);
        EXPECT_EQ(pool->IsSpawned(instance), !c.despawnAtStart);
        Transform* expectedParent = c.keepParent ? TransformOf(*holder) : pool->groupTransform;
        EXPECT_TRUE(EngineObject::op_Equality(instance->get_parent(), expectedParent));
        EXPECT_TRUE(KitTest::Events().empty()) << "joining sends no message";

        if (c.despawnAtStart)
            EXPECT_EQ(pool->Spawn(coin), instance) << "the first reuse";
        else
            pool->Despawn(instance);
        // Spawning hands out the waiting object instead of cloning, and despawning keeps it, so
        // both branches leave one instance.
        EXPECT_EQ(coins->TotalCount(), 1);
        // Frees the name "Coins" for the next case, whose pool would otherwise be a duplicate. The
        // events of the spawn or despawn are cleared too, because the next case expects an empty
        // list after joining.
        EngineObject::DestroyImmediate(pool->get_gameObject());
        KitTest::Events().clear();
    }
}

TEST_F(PreRuntimePoolItemTest, AnUnknownPoolOrPrefabLeavesTheObjectAsPlaced)
{
    LogCapture log;
    PlaceCoin("Shots", "Coin", true, false);
    EXPECT_TRUE(log.Contains("PreRuntimePoolItem Placed: no spawn pool named 'Shots' is registered; the object stays as placed",
                             kLogTypeError));
    EXPECT_TRUE(placed->IsActive());
    EXPECT_EQ(NameOf(TransformOf(*placed)), "Placed");

    // PlaceCoin builds another "Coins" pool, so the first has to go before the second call.
    EngineObject::DestroyImmediate(pool->get_gameObject());
    // Here the pool is found but the prefab is not, so the error comes from the pool rather than
    // from the item.
    PlaceCoin("Coins", "Gem", true, false);
    EXPECT_TRUE(log.Contains("SpawnPool Coins: no prefab pool has a prefab named 'Gem'", kLogTypeError));
    EXPECT_TRUE(placed->IsActive());
    EXPECT_TRUE(EngineObject::op_Equality(TransformOf(*placed)->get_parent(), TransformOf(*holder)));
}

class SelfDespawnTest : public PoolTest
{
protected:
    // An inactive effect object with a particle system that starts after `startDelay`.
    ParticleSystem& MakeEffect(float startDelay, bool playOnAwake)
    {
        effect = &MakeGameObject("Effect");
        // Kept inactive until the test activates it, so the delay and playOnAwake are in place
        // before the system and SelfDespawn wake.
        effect->SetActive(false);
        auto* system = static_cast<ParticleSystem*>(AddComponent(*effect, ParticleSystem::kClassID, nullptr));
        system->GetMainState().startDelay.SetConstant(startDelay);
        system->GetMainState().playOnAwake = playOnAwake;
        system->GetEmissionModule().rate.SetConstant(100.0f);
        Add<SelfDespawn>(*effect);
        return *system;
    }
    // Looks the effect up by id because the pointer is left dangling once the effect has destroyed
    // itself. Tests store the id while the effect still exists.
    bool EffectExists() { return ::Object::IDToPointer(effectID) != nullptr; }

    GameObject* effect = nullptr;
    int effectID = 0;
};

TEST_F(SelfDespawnTest, ASystemWithAStartDelayIsNotTestedBeforeTheDelayAndAQuarterSecond)
{
    // Testing may begin at 2.0 + 0.25 = 2.25 s. After 22 frames of 0.1 s the time is 2.2 s and the
    // effect must remain; after 24 frames it is 2.4 s, and the system, which never played, counts
    // as dead.
    MakeEffect(2.0f, false);
    effectID = effect->GetInstanceID();
    effect->SetActive(true);
    RunFrames(22);  // 2.2 s: a system that never plays would already count as dead
    EXPECT_TRUE(EffectExists());
    RunFrames(2);
    EXPECT_FALSE(EffectExists()) << "ended once tested";
}

TEST_F(SelfDespawnTest, AnEffectDeactivatedWhileAliveIsClearedAndNotDestroyed)
{
    ParticleSystem& system = MakeEffect(0.0f, true);
    effectID = effect->GetInstanceID();
    effect->SetActive(true);
    // RunFrame steps physics and scripts, so the particles are simulated by hand. At 100 per
    // second, half a second should emit about 50, enough for the effect to count as alive.
    system.PrepareForUpdate(0.5f, false);
    system.Update(system.GetParticles(), false, false, 0, 0.5f);
    system.FinishUpdate();
    ASSERT_GT(system.GetParticleCount(), 0u);
    // Half a second takes the component past its quarter-second wait, so it is already testing the
    // system when the effect is switched off.
    RunFrames(5);
    effect->SetActive(false);
    // Three more seconds would be ample for a test that kept running to find the cleared system
    // dead and destroy the object.
    RunFrames(30);
    EXPECT_TRUE(EffectExists());
    EXPECT_EQ(system.GetParticleCount(), 0u);
}
}
