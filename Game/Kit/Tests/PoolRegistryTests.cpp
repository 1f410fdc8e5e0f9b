// The pool registry: names, duplicates, lookups from any start of the scene and the callbacks
// waiting for a pool of a name.

#include <gtest/gtest.h>

#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/PoolTestFixture.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Events = std::vector<std::string>;
using Quillomar::PoolRegistry;
using Quillomar::SpawnPoolTable;
using System::String;

// Pools enter one shared table when they wake, under a name derived from their object:
// "CoinsPool", "Coins(Clone)" and "ShotsPool(Clone)" give "Coins", "Coins" and "Shots".
class PoolRegistryTest : public PoolTest
{
protected:
    static SpawnPoolTable* Pools() { return PoolRegistry::Pools(); }
    static String* Text(const char* text) { return String::FromUtf8(text); }
};

TEST_F(PoolRegistryTest, ADuplicateNameKeepsTheFirstPoolAndItsEndLeavesTheFirstRegistered)
{
    SpawnPool* first = MakePool("CoinsPool");
    LogCapture log;
    GameObject& secondObject = MakeGameObject("Coins(Clone)");
    auto* second = Add<SpawnPool>(secondObject);
    EXPECT_EQ(String::ToUtf8(second->poolName), "Coins") << "the clone marker is taken off too";
    EXPECT_TRUE(log.Contains("SpawnPoolTable: a pool named 'Coins' is registered already; the second one works but cannot be found by name",
                             kLogTypeError));
    EXPECT_EQ(Pools()->get_Item(Text("Coins")), first);

    // The duplicate's teardown must not remove the entry by name alone, or the first pool would
    // vanish from the table with it.
    DestroyObjectImmediate(&secondObject, true);
    EXPECT_EQ(Pools()->get_Item(Text("Coins")), first);
}

TEST_F(PoolRegistryTest, AnUnknownNameRaisesKeyNotFoundListingTheRegisteredNames)
{
    MakePool("CoinsPool");
    MakePool("EffectsPool");
    RaisedException raised = RaisedBy([&] { Pools()->get_Item(Text("Shots")); });
    EXPECT_EQ(raised.className, "KeyNotFoundException");
    // The table's own order, which removals elsewhere may have changed.
    EXPECT_TRUE(raised.message == "No spawn pool named 'Shots' in [Coins, Effects]" ||
                raised.message == "No spawn pool named 'Shots' in [Effects, Coins]")
        << raised.message;
    // The table has a dictionary's interface but refuses to be emptied through it; pools come and
    // go by waking and being destroyed.
    EXPECT_EQ(RaisedBy([&] { Pools()->Clear(); }).className, "NotImplementedException");
    EXPECT_TRUE(Pools()->get_IsReadOnly());
}

TEST_F(PoolRegistryTest, PoolsOfTheSceneAnswerFromAnyStartAsTheyRegisterAtWake)
{
    // A scene's objects wake together before any of them starts, the looker-up first here.
    GameObject& scene = MakeGameObject("Scene");
    // While the parent is inactive, adding the scripts does not wake them. Activating it wakes
    // both, and the looker's start waits for RunFrame, by which time the pool is registered.
    scene.SetActive(false);
    GameObject& looker = MakeGameObject("Looker", &scene);
    Add<KitTest::PoolLookupAtStart>(looker)->poolName = Text("Coins");
    GameObject& poolObject = MakeGameObject("CoinsPool", &scene);
    Add<SpawnPool>(poolObject);
    scene.SetActive(true);
    RunFrame();
    EXPECT_EQ(KitTest::Events(), (Events{"Looker.found Coins"}));
}

TEST_F(PoolRegistryTest, CreatedCallbacksRunOncePerLaterRegistrationInSubscriptionOrder)
{
    using Callback = SpawnPoolTable::PoolCreatedCallback;
    Callback* first = Callback::Create<&KitTest::PoolHooks::FirstCallback>();
    Callback* second = Callback::Create<&KitTest::PoolHooks::SecondCallback>();
    // Registered before the callbacks are added, so the empty list below shows that subscribing
    // does not report existing pools.
    MakePool("ShotsPool");
    Pools()->AddPoolCreatedCallback(Text("Shots"), first);
    Pools()->AddPoolCreatedCallback(Text("Shots"), second);
    EXPECT_TRUE(KitTest::Events().empty()) << "a pool registered already is not called back";

    GameObject& shots = MakeGameObject("ShotsPool");
    Add<SpawnPool>(shots);  // a duplicate: not registered, not called back
    MakePool("CoinsPool");
    EXPECT_TRUE(KitTest::Events().empty());
    DestroyObjectImmediate(&shots, true);
    // Ends the registered pool and frees the name, so the next "ShotsPool" is a real registration
    // and runs both callbacks.
    OrvexEngine::Object::DestroyImmediate(Pools()->get_Item(Text("Shots"))->get_gameObject());
    MakePool("ShotsPool");
    // Reduces to "Shots" as well and is therefore a duplicate, which is why the list holds one
    // pair of entries and not two.
    MakePool("ShotsPool(Clone)");
    EXPECT_EQ(KitTest::Events(), (Events{"first Shots", "second Shots"}));

    Pools()->RemovePoolCreatedCallback(Text("Shots"), first);
    Pools()->RemovePoolCreatedCallback(Text("Shots"), second);
    // A "Coins" pool is registered, but no callback ever waited for that name, so the removal
    // raises instead of passing silently.
    RaisedException raised = RaisedBy([&] { Pools()->RemovePoolCreatedCallback(Text("Coins"), first); });
    EXPECT_EQ(raised.className, "KeyNotFoundException");
    EXPECT_NE(raised.message.find("'Coins'"), std::string::npos);
}

TEST_F(PoolRegistryTest, PoolsMadeByNameRegisterUnderIt)
{
    SpawnPool* made = Pools()->Create(Text("Smoke"));
    EXPECT_EQ(String::ToUtf8(made->get_gameObject()->get_name()), "SmokePool");
    EXPECT_EQ(Pools()->get_Item(Text("Smoke")), made);

    GameObject& owner = MakeGameObject("Level Objects");
    LogCapture log;
    EXPECT_EQ(Pools()->Create(Text("Smoke"), KitTest::ManagedGameObject(owner)), nullptr) << "the name is taken";
    // The pool name comes from the argument here and not from the object, so "Level Objects" can
    // carry a pool called "Rubble".
    SpawnPool* onOwner = Pools()->Create(Text("Rubble"), KitTest::ManagedGameObject(owner));
    EXPECT_EQ(Pools()->get_Item(Text("Rubble")), onOwner);
    EXPECT_EQ(String::ToUtf8(onOwner->get_gameObject()->get_name()), "Level Objects") << "the owner keeps its name";

    EXPECT_TRUE(Pools()->Destroy(Text("Smoke")));
    // Destruction is carried out by the end of the frame, so the name leaves the table only after
    // this step. A second Destroy then finds nothing and returns false.
    RunFrame();
    EXPECT_FALSE(Pools()->ContainsKey(Text("Smoke"))) << "it left the table in its teardown";
    EXPECT_FALSE(Pools()->Destroy(Text("Smoke")));
}
}
