// A prefab pool's set-up and reuse, over spawn pools built in code.

#include <gtest/gtest.h>

#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/PoolTestFixture.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Events = std::vector<std::string>;

// `coin` is ready before a test body runs; `pool` stays null until the test calls MakeCoinPool
// with its own settings.
class PrefabPoolTest : public PoolTest
{
protected:
    void SetUp() override
    {
        PoolTest::SetUp();
        coinObject = &MakePrefab("Coin");
        coin = TransformOf(*coinObject);
    }
    // The "Coins" pool with one configured prefab pool for the coin.
    PrefabPool* MakeCoinPool(const std::function<void(PrefabPool*)>& configure = {})
    {
        // `configure` runs inside MakePool, before `pool` is assigned, so a callback must work
        // through the pointer it is given: the member still holds null or, in the tests that loop
        // over cases, the pool destroyed in the previous round.
        pool = MakePool("CoinsPool", [&](SpawnPool* p) { AddSettings(p, coin, configure); });
        return pool->GetPrefabPool(coin);
    }

    GameObject* coinObject = nullptr;
    Transform* coin = nullptr;
    SpawnPool* pool = nullptr;
};

TEST_F(PrefabPoolTest, DefaultsPreloadOneInactiveWaitingInstanceNumberedOne)
{
    PrefabPool* coins = MakeCoinPool();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(System::String::ToUtf8(pool->poolName), "Coins");
    EXPECT_EQ(coins->spawnedInstances->get_Count(), 0);
    EXPECT_EQ(NamesOf(coins->despawnedInstances), (std::vector<std::string>{"Coin(Clone)001"}));
    EXPECT_FALSE(IsActive(coins->despawnedInstances->get_Item(0)));
    EXPECT_TRUE(coins->preloadDone);
    EXPECT_TRUE(KitTest::Events().empty()) << "preloading sends no pool message";
}

TEST_F(PrefabPoolTest, PreloadOverTimeMakesOneInstancePerFrameUpToTheCount)
{
    PrefabPool* coins = MakeCoinPool([](PrefabPool* p) {
        p->preloadCount = 10;
        p->preloadOverTime = true;
        p->preloadGroups = 3;
    });
    // Sampled once before the first frame, so index n holds the total after n frames and the
    // vector ends with 14 entries.
    std::vector<int32_t> totals{coins->TotalCount()};
    for (int frame = 0; frame < 13; ++frame)
    {
        RunFrame();
        totals.push_back(coins->TotalCount());
    }
    // Groups of 3, 3 and 4 (the last takes the remainder): ten instances, one a frame.
    for (size_t i = 1; i < totals.size(); ++i)
        EXPECT_LE(totals[i] - totals[i - 1], 1) << "frame " << i;
    EXPECT_EQ(totals.front(), 0);
    EXPECT_EQ(totals.back(), 10);
    // A total can rise by at most one a frame, so it reaches ten at index 10 at the earliest. Four
    // tens among indexes 0 to 13 must then sit at 10, 11, 12 and 13, which rules out an idle frame
    // between groups.
    EXPECT_EQ(std::count(totals.begin(), totals.end(), 10), 4) << "the tenth came in the tenth frame";
    EXPECT_EQ(coins->despawnedInstances->get_Count(), 10);
}

// With the default preload of one, the first spawn reuses 001 and the second makes 002, which
// fills the limit of 2. The third call either gets null or sends 001 back through a full return
// and take, so its scripts hear both messages.
TEST_F(PrefabPoolTest, AtTheLimitASpawnIsRefusedOrTakesBackTheOldest)
{
    struct Case
    {
        bool recycles;
        Events events;
    };
    const Case kCases[] = {
        {false, {"Coin(Clone)001.taken Coins", "Coin(Clone)002.taken Coins"}},
        {true,
         {"Coin(Clone)001.taken Coins", "Coin(Clone)002.taken Coins", "Coin(Clone)001.returned Coins",
          "Coin(Clone)001.taken Coins"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.recycles ? "recycling" : "refusing");
        PrefabPool* coins = MakeCoinPool([&](PrefabPool* p) {
            p->limitEnabled = true;
            p->limitCount = 2;
            p->limitRecyclesOldest = c.recycles;
        });
        Transform* first = pool->Spawn(coin, Vector3{1, 0, 0}, Quaternion::get_identity());
        Transform* second = pool->Spawn(coin, Vector3{2, 0, 0}, Quaternion::get_identity());
        Transform* third = pool->Spawn(coin, Vector3{3, 0, 0}, Quaternion::get_identity());
        EXPECT_EQ(KitTest::Events(), c.events);
        EXPECT_EQ(coins->TotalCount(), 2);
        if (c.recycles)
        {
            EXPECT_EQ(third, first);
            EXPECT_EQ(third->get_position().x, 3.0f);
            EXPECT_TRUE(IsActive(third));
            EXPECT_EQ(NamesOf(pool->spawnedInstances), (std::vector<std::string>{"Coin(Clone)002", "Coin(Clone)001"}));
        }
        else
        {
            EXPECT_EQ(third, nullptr);
            EXPECT_EQ(NamesOf(pool->spawnedInstances), (std::vector<std::string>{NameOf(first), NameOf(second)}));
        }
        // Each round builds another "CoinsPool", so the old pool goes at once rather than at the
        // end of a frame, and the shared event record is emptied for the next comparison.
        OrvexEngine::Object::DestroyImmediate(pool->get_gameObject());
        KitTest::Events().clear();
    }
}

TEST_F(PrefabPoolTest, APreloadAboveTheLimitWarnsOnceAndPreloadsTheLimit)
{
    LogCapture log;
    PrefabPool* coins = MakeCoinPool([](PrefabPool* p) {
        p->preloadCount = 120;
        p->limitEnabled = true;
        p->limitCount = 100;
    });
    EXPECT_EQ(coins->TotalCount(), 100);
    EXPECT_EQ(coins->preloadCount, 100);
    size_t warnings = 0;
    for (const CapturedLog& entry : log.Entries())
        warnings += entry.type == kLogTypeWarning;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(log.ContainsSubstring("the preload count of 120 is above the limit; 100 are preloaded"));
}

TEST_F(PrefabPoolTest, CullingDestroysTheOldestWaitingFivePerIntervalDownToTheThreshold)
{
    LogCapture quiet;
    PrefabPool* coins = MakeCoinPool([](PrefabPool* p) {
        p->preloadCount = 60;
        p->cullEnabled = true;
        p->cullThreshold = 50;
        p->cullIntervalSeconds = 1;
    });
    pool->Spawn(coin);
    pool->Spawn(coin);
    ASSERT_EQ(coins->despawnedInstances->get_Count(), 58);
    Transform* oldestWaiting = coins->despawnedInstances->get_Item(0);
    EXPECT_EQ(NameOf(oldestWaiting), "Coin(Clone)003");

    std::vector<int32_t> totals;
    for (int frame = 1; frame <= 40; ++frame)
    {
        RunFrame();
        // Samples fall at frames 5, 10, 15 and so on to 40. With a pass due each second, the total
        // drops by frame 10 and again by frame 20, and the threshold of 50 counts the two spawned
        // instances along with 48 waiting ones.
        if (frame % 5 == 0)
            totals.push_back(coins->TotalCount());
    }
    // The first pass a second after the wake, the next one a second later, then nothing.
    EXPECT_EQ(totals, (std::vector<int32_t>{60, 55, 55, 50, 50, 50, 50, 50}));
    EXPECT_EQ(coins->spawnedInstances->get_Count(), 2) << "handed-out instances are never culled";
    // Spawning took 001 and 002; the two passes destroyed 003 to 007 and 008 to 012 from the
    // front, so 013 now waits longest.
    EXPECT_EQ(NameOf(coins->despawnedInstances->get_Item(0)), "Coin(Clone)013");
    // The C++ pointer is still set after the cull; the engine's conversion to bool tells whether
    // the object behind it still exists.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(oldestWaiting)) << "a culled instance is destroyed";
    EXPECT_FALSE(coins->cullRunning);
}

TEST_F(PrefabPoolTest, ReuseHandsOutTheLongestWaitingInstanceUnderItsOwnNumber)
{
    MakeCoinPool([](PrefabPool* p) { p->preloadCount = 3; });
    Transform* first = pool->Spawn(coin);
    // 001 goes behind 002 and 003 in the waiting list, so it comes out last, and it keeps its
    // number instead of taking a new one.
    pool->Despawn(first);
    std::vector<std::string> handedOut;
    for (int i = 0; i < 3; ++i)
        handedOut.push_back(NameOf(pool->Spawn(coin)));
    EXPECT_EQ(handedOut, (std::vector<std::string>{"Coin(Clone)002", "Coin(Clone)003", "Coin(Clone)001"}));
}

TEST_F(PrefabPoolTest, AWaitingInstanceDestroyedBehindThePoolsBackIsDroppedWithAnError)
{
    struct Case
    {
        int32_t preloadCount;
        const char* handedOut;
    };
    // The next waiting instance, or a new one numbered from the count that is left.
    const Case kCases[] = {{2, "Coin(Clone)002"}, {1, "Coin(Clone)001"}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.preloadCount);
        PrefabPool* coins = MakeCoinPool([&](PrefabPool* p) { p->preloadCount = c.preloadCount; });
        // With two preloaded, 001 dies and 002 is handed out. With one, dropping 001 leaves a
        // count of zero, so a new instance is made and takes number 0 + 1, again 001.
        OrvexEngine::Object::DestroyImmediate(coins->despawnedInstances->get_Item(0)->get_gameObject());
        // Capturing starts after the destruction: the pool notices the dead entry when Spawn comes
        // to it, so the error must come from that call.
        LogCapture log;
        Transform* instance = pool->Spawn(coin);
        ASSERT_TRUE(OrvexEngine::Object::op_Implicit(instance));
        EXPECT_EQ(NameOf(instance), c.handedOut);
        EXPECT_TRUE(IsActive(instance));
        EXPECT_TRUE(log.Contains("SpawnPool Coins, prefab pool Coin: a waiting instance was destroyed outside the pool; it is dropped",
                                 kLogTypeError));
        EXPECT_EQ(coins->TotalCount(), 1) << "no dead entry is left in either list";
        EXPECT_EQ(coins->spawnedInstances->get_Item(0), instance);
        OrvexEngine::Object::DestroyImmediate(pool->get_gameObject());
    }
}
}
