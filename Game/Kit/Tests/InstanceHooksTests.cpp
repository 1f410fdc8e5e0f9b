// The kit's instance hooks and its plain instance helper over the engine's own instantiation.

#include <gtest/gtest.h>

#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Game/Kit/Pooling/InstanceHooks.h"
#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/PoolTestFixture.h"

namespace
{
using Events = std::vector<std::string>;
using EngineObject = OrvexEngine::Object;
using Quillomar::InstanceHelper;
using Quillomar::InstanceHooks;

class InstanceHooksTest : public PoolTest
{
protected:
    void SetUp() override
    {
        PoolTest::SetUp();
        prefabObject = &MakePrefab("Coin");
        prefab = TransformOf(*prefabObject);
    }
    // Counts the objects that carry a PoolMessageRecorder and takes one off for the Coin prefab,
    // which is itself a live object with one. The result is 0 before anything is cloned.
    int32_t CoinClones() { return EngineObject::FindObjectsOfType<KitTest::PoolMessageRecorder>()->Length() - 1; }

    GameObject* prefabObject = nullptr;
    Transform* prefab = nullptr;
};

TEST_F(InstanceHooksTest, WithoutHooksTheEngineClonesAtThePlaceAndDestroysAtTheEndOfTheFrame)
{
    // A turn and a place other than the defaults show that both arguments reach the clone.
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    OrvexEngine::GameObject* clone = InstanceHooks::Instantiate(prefab->get_gameObject(), Vector3{1, 2, 3}, turned);
    ASSERT_TRUE(EngineObject::op_Implicit(clone));
    EXPECT_EQ(NameOf(clone), "Coin(Clone)");
    EXPECT_TRUE(clone->get_activeSelf());
    EXPECT_EQ(clone->get_transform()->get_position().y, 2.0f);
    EXPECT_TRUE(Quaternion::op_Equality(clone->get_transform()->get_rotation(), turned));
    InstanceHooks::Destroy(clone);
    EXPECT_TRUE(EngineObject::op_Implicit(clone)) << "code after the call still runs on it";
    RunFrame();
    EXPECT_FALSE(EngineObject::op_Implicit(clone));
}

TEST_F(InstanceHooksTest, AHookReplacesTheEnginesInstantiationForEveryPoolWithoutItsOwn)
{
    GameObject& pooled = MakeGameObject("Pooled");
    // The hooks set below are static, so they also serve the pool made later, which has none of
    // its own. HandBack returns this one object for each request and clones nothing.
    KitTest::PoolHooks::s_HandedBack = KitTest::ManagedGameObject(pooled);
    InstanceHooks::instantiateHook = InstanceHooks::InstantiateDelegate::Create<&KitTest::PoolHooks::HandBack>();
    InstanceHooks::destroyHook = InstanceHooks::DestroyDelegate::Create<&KitTest::PoolHooks::RecordDestroy>();
    int32_t clonesBefore = CoinClones();

    EXPECT_EQ(InstanceHooks::Instantiate(prefab->get_gameObject(), Vector3{}, Quaternion::get_identity()),
              KitTest::PoolHooks::s_HandedBack);
    SpawnPool* pool = MakePool("CoinsPool");
    Transform* instance = pool->Spawn(prefab);
    EXPECT_EQ(instance->get_gameObject(), KitTest::PoolHooks::s_HandedBack);
    EXPECT_EQ(CoinClones(), clonesBefore) << "the engine cloned nothing";
    // Destroying the pool sends its instance through the destroy hook. The pool had renamed that
    // instance on spawning, hence Pooled001. Of the two instantiate lines, one is the direct call
    // and one the pool's.
    EngineObject::DestroyImmediate(pool->get_gameObject());
    EXPECT_EQ(KitTest::Events(), (Events{"hook.instantiate Coin", "hook.instantiate Coin", "hook.destroy Pooled001"}));
}

TEST_F(InstanceHooksTest, TheHelperSpawnsTheClonesTransformAndDespawnsTheWholeClone)
{
    // The child shows that despawning by transform removes the whole object and not just the
    // component passed in.
    MakeGameObject("Wing", prefabObject);
    Transform* clone = InstanceHelper::Spawn(prefab, Vector3{0, 5, 0}, Quaternion::get_identity());
    ASSERT_TRUE(EngineObject::op_Implicit(clone));
    EXPECT_EQ(NameOf(clone), "Coin(Clone)");
    EXPECT_EQ(clone->get_position().y, 5.0f);
    // Both are fetched before the despawn, since a destroyed transform can no longer be asked for
    // them. The destruction takes effect at the end of a frame, so one has to run before the
    // checks.
    OrvexEngine::GameObject* cloneObject = clone->get_gameObject();
    Transform* cloneWing = clone->GetChild(0);
    InstanceHelper::Despawn(clone);
    RunFrame();
    EXPECT_FALSE(EngineObject::op_Implicit(cloneObject));
    EXPECT_FALSE(EngineObject::op_Implicit(cloneWing));
}
}
