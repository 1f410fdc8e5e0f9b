// Spawning and despawning through a spawn pool built in code: prefab pools made on the fly,
// placement and parenting, the pool messages and the despawn errors.

#include <gtest/gtest.h>

#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/PoolTestFixture.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Events = std::vector<std::string>;
using EngineObject = OrvexEngine::Object;

// A recording coin prefab is ready before each body; the tests make their own pools, since some
// need settings in place before the wake or two pools side by side.
class SpawnPoolTest : public PoolTest
{
protected:
    void SetUp() override
    {
        PoolTest::SetUp();
        coinObject = &MakePrefab("Coin");
        coin = TransformOf(*coinObject);
    }
    static void ExpectAt(Transform* instance, Vector3 position, Quaternion rotation)
    {
        Vector3 at = instance->get_position();
        EXPECT_NEAR(at.x, position.x, 1e-5f);
        EXPECT_NEAR(at.y, position.y, 1e-5f);
        EXPECT_NEAR(at.z, position.z, 1e-5f);
        EXPECT_TRUE(Quaternion::op_Equality(instance->get_rotation(), rotation));
    }

    GameObject* coinObject = nullptr;
    Transform* coin = nullptr;
};

TEST_F(SpawnPoolTest, ANeverSeenPrefabGetsADefaultPrefabPoolWhosePreloadedInstanceIsHandedOut)
{
    SpawnPool* pool = MakePool("CoinsPool");
    Transform* instance = pool->Spawn(coin, Vector3{1, 2, 3}, Quaternion::get_identity());
    ASSERT_EQ(pool->prefabPools->get_Count(), 1);
    PrefabPool* coins = pool->GetPrefabPool(coin);
    EXPECT_EQ(coins->preloadCount, 1);
    EXPECT_FALSE(coins->limitEnabled);
    // The prefab pool made on demand preloads 001 and hands out that same instance; a 002 here or
    // a waiting entry would mean the spawn had made one more.
    EXPECT_EQ(NamesOf(coins->spawnedInstances), (std::vector<std::string>{"Coin(Clone)001"}));
    EXPECT_EQ(coins->despawnedInstances->get_Count(), 0);
    EXPECT_EQ(coins->spawnedInstances->get_Item(0), instance);
    EXPECT_EQ(pool->get_Count(), 1);
    EXPECT_EQ(pool->prefabTable->get_Item(System::String::FromUtf8("Coin")), coin);
    ExpectAt(instance, Vector3{1, 2, 3}, Quaternion::get_identity());
    EXPECT_EQ(KitTest::Events(), (Events{"Coin(Clone)001.taken Coins"}));
}

TEST_F(SpawnPoolTest, WithoutAPlaceANewInstanceStandsAtTheGroupAndAReusedOneAtTheOrigin)
{
    const Vector3 groupPosition{5, 6, 0};
    const Quaternion groupRotation = Quaternion::Euler(0, 0, 90);
    SpawnPool* pool = MakePool("CoinsPool", [&](SpawnPool* p) {
        p->get_transform()->set_position(groupPosition);
        p->get_transform()->set_rotation(groupRotation);
        AddSettings(p, coin);
    });
    // The settings added before the wake preload one instance, so this call reuses 001; the next
    // finds none waiting and creates 002. Only the created one picks up the group's place (5, 6,
    // 0) and its 90 degree turn.
    Transform* reused = pool->Spawn(coin);  // the preloaded instance
    Transform* created = pool->Spawn(coin);
    EXPECT_EQ(NameOf(reused), "Coin(Clone)001");
    EXPECT_EQ(NameOf(created), "Coin(Clone)002");
    ExpectAt(reused, Vector3{0, 0, 0}, Quaternion::get_identity());
    ExpectAt(created, groupPosition, groupRotation);
}

TEST_F(SpawnPoolTest, DespawnErrorsLeaveTheInstanceAsItIs)
{
    SpawnPool* pool = MakePool("CoinsPool");
    SpawnPool* other = MakePool("OthersPool");
    // Both pools number from one, so both instances are called Coin(Clone)001 and the two errors
    // below differ only in their reason.
    Transform* ours = pool->Spawn(coin);
    Transform* theirs = other->Spawn(coin);
    pool->Despawn(ours);
    // Drops the two takes and the valid return, so whatever is recorded afterwards can come only
    // from the refused calls.
    KitTest::Events().clear();

    LogCapture log;
    pool->Despawn(ours);
    pool->Despawn(theirs);
    EXPECT_TRUE(log.Contains("SpawnPool Coins: Coin(Clone)001 has been despawned already", kLogTypeError));
    EXPECT_TRUE(log.Contains("SpawnPool Coins: Coin(Clone)001 was not spawned by this pool; it is left as it is", kLogTypeError));
    EXPECT_TRUE(KitTest::Events().empty()) << "neither hears of a take-back";
    EXPECT_FALSE(IsActive(ours));
    // A second entry here would let the same instance be handed out twice.
    EXPECT_EQ(pool->GetPrefabPool(coin)->despawnedInstances->get_Count(), 1);
    EXPECT_TRUE(IsActive(theirs));
    EXPECT_TRUE(other->IsSpawned(theirs));
}

TEST_F(SpawnPoolTest, ThePoolMessagesReachTheScriptsOfEveryChild)
{
    GameObject& prefab = *coinObject;
    // The children are attached before the first spawn, since an instance is cloned from the
    // prefab with its whole hierarchy. Wing records both messages, Tail's script handles neither,
    // and Tip's script takes no pool argument: it yields "Tip.taken" without a pool name and
    // nothing on the return.
    GameObject& wing = MakeGameObject("Wing", &prefab);
    Add<KitTest::PoolMessageRecorder>(wing);
    GameObject& tail = MakeGameObject("Tail", &prefab);
    Add<KitTest::PlainScript>(tail);
    GameObject& tip = MakeGameObject("Tip", &tail);
    Add<KitTest::TakenWithoutPool>(tip);
    SpawnPool* pool = MakePool("CoinsPool");

    LogCapture log;
    Transform* instance = pool->Spawn(coin);
    pool->Despawn(instance);
    EXPECT_EQ(KitTest::Events(), (Events{"Coin(Clone)001.taken Coins", "Wing.taken Coins", "Tip.taken", "Coin(Clone)001.returned Coins",
                                         "Wing.returned Coins"}));
    EXPECT_EQ(log.Count(), 0u) << "a child without the methods is no error";
}

TEST_F(SpawnPoolTest, LeavingInstancesUnparentedHoldsExceptWhereThePrefabPoolIsMade)
{
    SpawnPool* pool = MakePool("CoinsPool", [](SpawnPool* p) { p->leaveInstancesUnparented = true; });
    Transform* holder = KitTest::ManagedTransform(MakeGameObject("Holder"));
    // The first call also makes the prefab pool, and the instance it preloads sits under the
    // group; the second creates its instance with no parent. Once the test moves that one under
    // Holder, a despawn and respawn leave it there.
    Transform* first = pool->Spawn(coin);
    Transform* second = pool->Spawn(coin);
    EXPECT_TRUE(EngineObject::op_Equality(first->get_parent(), pool->groupTransform)) << "the call that made the prefab pool";
    EXPECT_EQ(second->get_parent(), nullptr);
    second->set_parent(holder);
    pool->Despawn(second);
    Transform* again = pool->Spawn(coin);
    EXPECT_EQ(again, second);
    EXPECT_TRUE(EngineObject::op_Equality(again->get_parent(), holder));

    // With the flag off, the opposite holds: a spawn puts the reused instance back under the group
    // even though it was moved to Holder while out.
    SpawnPool* parenting = MakePool("ParentingPool");
    Transform* third = parenting->Spawn(coin);
    third->set_parent(holder);
    parenting->Despawn(third);
    EXPECT_TRUE(EngineObject::op_Equality(parenting->Spawn(coin)->get_parent(), parenting->groupTransform));
}

TEST_F(SpawnPoolTest, DespawnAfterNoDelayActsAtOnceAndAHiddenInstanceIsLeftAlone)
{
    SpawnPool* pool = MakePool("CoinsPool");
    Transform* atOnce = pool->Spawn(coin);
    Transform* hidden = pool->Spawn(coin);
    Transform* later = pool->Spawn(coin);
    pool->DespawnAfter(atOnce, 0.0f);
    EXPECT_FALSE(pool->IsSpawned(atOnce)) << "despawned within the call";
    EXPECT_FALSE(IsActive(atOnce));

    pool->DespawnAfter(hidden, 0.5f);
    pool->DespawnAfter(later, 0.5f);
    // Hidden without going through the pool, so the instance is inactive but still listed as
    // spawned when its delay runs out.
    hidden->get_gameObject()->SetActive(false);
    // The half second falls between these checks: `later` is still out after three frames and back
    // after seven.
    RunFrames(3);
    EXPECT_TRUE(pool->IsSpawned(later));
    RunFrames(4);
    EXPECT_FALSE(pool->IsSpawned(later));
    EXPECT_TRUE(pool->IsSpawned(hidden)) << "someone else hid it; the pool leaves it be";
}

TEST_F(SpawnPoolTest, SpawnedInstancesAreAReadOnlyListInHandOutOrder)
{
    SpawnPool* pool = MakePool("CoinsPool");
    Transform* first = pool->Spawn(coin);
    Transform* second = pool->Spawn(coin);
    EXPECT_EQ(System::String::ToUtf8(pool->ToString()), "Coin(Clone)001, Coin(Clone)002");
    EXPECT_EQ(pool->get_Item(1), second);
    // Three slots and a start index of 1: the two instances land in slots 1 and 2.
    auto* copy = System::SZArray<Transform*>::New(3);
    pool->CopyTo(copy, 1);
    EXPECT_EQ(copy->Get(1), first);
    EXPECT_EQ(copy->Get(2), second);

    // The enumeration reads the live list, so an instance despawned meanwhile is not seen.
    System::Collections::IEnumerator* walk = pool->GetEnumerator();
    // The walk stands on `first` when `second` leaves, and the next step ends it quietly instead
    // of raising an error for a changed collection.
    ASSERT_TRUE(walk->MoveNextVirtual());
    pool->Despawn(second);
    EXPECT_FALSE(walk->MoveNextVirtual());

    // The list interface's mutators raise instead of changing the membership; the count of 1
    // afterwards shows that `first` is still in and was not added twice.
    const std::function<void()> kChanges[] = {[&] { pool->Add(first); }, [&] { pool->Insert(0, first); },
                                               [&] { pool->Remove(first); }, [&] { pool->RemoveAt(0); },
                                               [&] { pool->Clear(); }, [&] { pool->set_Item(0, first); }};
    for (const auto& change : kChanges)
        EXPECT_EQ(RaisedBy(change).className, "NotImplementedException");
    EXPECT_EQ(pool->get_Count(), 1);
}

TEST_F(SpawnPoolTest, PrefabsByNameQueriesAndASecondPrefabPoolForOnePrefab)
{
    Transform* gem = TransformOf(MakePrefab("Gem"));
    SpawnPool* pool = MakePool("CoinsPool", [&](SpawnPool* p) {
        AddSettings(p, coin);
        AddSettings(p, gem);
    });
    Transform* byName = pool->Spawn(System::String::FromUtf8("Gem"));
    EXPECT_EQ(NameOf(byName), "Gem(Clone)001");
    EXPECT_EQ(pool->GetPrefab(byName), gem);
    EXPECT_EQ(pool->GetPrefab(byName->get_gameObject()), gem->get_gameObject());
    EXPECT_EQ(pool->GetPrefab(coin), nullptr) << "the prefab itself is no instance";
    EXPECT_EQ(pool->GetPrefabPoolsByName()->get_Item(System::String::FromUtf8("Coin")), pool->GetPrefabPool(coin));

    // The message lists the known prefab names in the order their settings were added.
    RaisedException unknown = RaisedBy([&] { pool->Spawn(System::String::FromUtf8("Shot")); });
    EXPECT_EQ(unknown.className, "KeyNotFoundException");
    EXPECT_EQ(unknown.message, "No prefab named 'Shot' in [Coin, Gem]");
    // Refused before it is listed, so the count of prefab pools stays at 2 and a prefab keeps a
    // single prefab pool in this spawn pool.
    RaisedException second = RaisedBy([&] { pool->CreatePrefabPool(PrefabPool::New(coin)); });
    EXPECT_EQ(second.className, "Exception");
    EXPECT_EQ(second.message, "SpawnPool Coins: the prefab Coin has a prefab pool already");
    EXPECT_EQ(pool->prefabPools->get_Count(), 2);

    pool->Spawn(coin);
    // Returns run in hand-out order, the gem before the coin, and neither is skipped as the list
    // shrinks.
    pool->DespawnAll();
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(KitTest::Events(), (Events{"Gem(Clone)001.taken Coins", "Coin(Clone)001.taken Coins", "Gem(Clone)001.returned Coins",
                                         "Coin(Clone)001.returned Coins"}));
}
}
