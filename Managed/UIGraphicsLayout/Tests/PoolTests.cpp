// The UI's allocation-free containers: the object pool's stack order, counters and its refusal of
// a second release, the list pool's cleared lists, and the indexed set's swap-with-last removal.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIGraphicsLayout/Pools/IndexedSet.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Managed/UIGraphicsLayout/Pools/ObjectPool.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::UI::IndexedSet;
using OrvexEngine::UI::ListPool;
using OrvexEngine::UI::ObjectPool;
using GraphicsLayoutFixtures::Item;
using ItemSet = IndexedSet<Item*>;
using ItemPool = ObjectPool<Item>;

// Hands back the managed class name of what the call raises, so a test can compare names without
// the exception types. Just ManagedException is caught; another C++ exception passes through and
// fails the test by itself.
std::string ClassOfRaised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        return raised.Exception()->klass->name;
    }
    return "";
}

class PoolTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite() { GraphicsLayoutFixtures::StartGraphicsLayoutWorld(); }

    // Walks by index because the set's GetEnumerator raises, so a range-based or managed
    // enumeration is not open to this test.
    static std::vector<int32_t> OrdersOf(ItemSet* set)
    {
        std::vector<int32_t> orders;
        for (int32_t i = 0; i < set->get_Count(); ++i)
            orders.push_back(set->get_Item(i)->order);
        return orders;
    }
};

TEST_F(PoolTest, ObjectPoolHandsOutTheLastReleasedFirstAndCountsWhatItMade)
{
    ItemPool* pool = ItemPool::New(nullptr, nullptr);
    Item* a = pool->Get();
    Item* b = pool->Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->get_countAll(), 2);

    // Releasing moves an item from active to inactive without changing the total: 2 made, 1
    // inactive, 1 active.
    pool->Release(a);
    EXPECT_EQ(pool->get_countAll(), 2);
    EXPECT_EQ(pool->get_countInactive(), 1);
    EXPECT_EQ(pool->get_countActive(), 1);

    // The stack now holds a with b on top, so the next two calls give b, then a. The total stays 2
    // because neither call has to make an item.
    pool->Release(b);
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->get_countAll(), 2);
}

TEST_F(PoolTest, ASecondReleaseAnywhereInTheStackIsLoggedAndIgnored)
{
    ItemPool* pool = ItemPool::New(nullptr, nullptr);
    Item* a = pool->Get();
    Item* b = pool->Get();
    pool->Release(a);
    pool->Release(b);
    // Capture starts after the two valid releases, so the count of 2 covers the repeated ones
    // alone.
    LogCapture logs;
    pool->Release(a);  // below the top
    pool->Release(b);  // the top
    EXPECT_EQ(logs.Count(), 2u);
    EXPECT_TRUE(logs.ContainsSubstring("already lies there"));
    EXPECT_EQ(pool->get_countInactive(), 2);

    // Two calls drain the stack and the third has to make an item, which takes the total from 2 to
    // 3. Had a repeated release been pushed, one item would come out twice and the inequalities
    // below would fail.
    Item* first = pool->Get();
    Item* second = pool->Get();
    Item* third = pool->Get();
    EXPECT_NE(first, second);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(pool->get_countAll(), 3);
}

TEST_F(PoolTest, ListPoolClearsReleasedListsAndKeepsTheirCapacity)
{
    auto* list = ListPool<Item*>::Get();
    for (int32_t i = 0; i < 20; ++i)
        list->Add(Item::Make(i));
    // Read before the release, since afterwards the list belongs to the pool and may be handed to
    // another caller.
    const int32_t capacity = list->get_Capacity();
    ListPool<Item*>::Release(list);
    auto* again = ListPool<Item*>::Get();
    EXPECT_EQ(again, list);
    EXPECT_EQ(again->get_Count(), 0);
    EXPECT_EQ(again->get_Capacity(), capacity);
}

TEST_F(PoolTest, IndexedSetRemovesBySwappingWithTheLast)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> items;
        std::vector<int32_t> marked;  // removed by RemoveAll; empty: Remove of the first item
        std::vector<int32_t> left;
    };
    // In the first case 3 fills the place of 1, giving 3, 2 instead of the original order. In the
    // second, 2 can take the place of 7 and 8 then drops off the end, leaving 1, 2.
    const Case kCases[] = {
        {"remove the first of three", {1, 2, 3}, {}, {3, 2}},
        {"remove all of the middle two", {1, 7, 8, 2}, {7, 8}, {1, 2}},
        {"remove all of the last", {1, 2, 9}, {9}, {1, 2}},
    };
    for (const Case& c : kCases)
    {
        ItemSet* set = ItemSet::New();
        std::vector<Item*> items;
        for (int32_t order : c.items)
        {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), order) != c.marked.end();
            items.push_back(Item::Make(order, marked));
            set->Add(items.back());
        }
        if (c.marked.empty())
            EXPECT_TRUE(set->Remove(items.front()));
        else
            set->RemoveAll(System::Func<bool, Item*>::Create<&Item::IsMarked>());
        EXPECT_EQ(OrdersOf(set), c.left) << c.what;
        // A swap changes the position of the item moved, so its recorded index must follow; stale
        // index entries show up here even when the order looks right.
        for (int32_t i = 0; i < set->get_Count(); ++i)
            EXPECT_EQ(set->IndexOf(set->get_Item(i)), i) << c.what;
        // Runs over the original items, removed ones included, so Contains and IndexOf must agree
        // on absence as well as presence.
        for (Item* item : items)
            EXPECT_EQ(set->Contains(item), set->IndexOf(item) >= 0) << c.what;
    }
}

TEST_F(PoolTest, IndexedSetMembershipSortAndReplacement)
{
    ItemSet* set = ItemSet::New();
    Item* a = Item::Make(3);
    Item* b = Item::Make(1);
    Item* c = Item::Make(2);
    for (Item* item : {a, b, c})
        EXPECT_TRUE(set->AddUnique(item));
    EXPECT_FALSE(set->AddUnique(b));
    EXPECT_EQ(set->get_Count(), 3);
    // The fresh item has the same order as b but is a different object: lookup goes by identity,
    // not by the sort key.
    EXPECT_EQ(set->IndexOf(Item::Make(1)), -1);
    EXPECT_FALSE(set->Remove(Item::Make(1)));

    // Sorting moves items from 3, 1, 2 to 1, 2, 3, so the index lookup has to be brought up to
    // date as well; the loop below checks that.
    set->Sort(System::Comparison<Item*>::Create<&Item::ByOrder>());
    EXPECT_EQ(OrdersOf(set), (std::vector<int32_t>{1, 2, 3}));
    for (int32_t i = 0; i < set->get_Count(); ++i)
        EXPECT_EQ(set->IndexOf(set->get_Item(i)), i);

    Item* d = Item::Make(4);
    // After the sort slot 0 holds b, so the replacement must both forget b and record d at 0.
    set->set_Item(0, d);
    EXPECT_FALSE(set->Contains(b));
    EXPECT_EQ(set->IndexOf(d), 0);

    set->Clear();
    EXPECT_EQ(set->get_Count(), 0);
    // A count of 0 alone would not show that the lookup was emptied along with the list.
    EXPECT_FALSE(set->Contains(a));
}

TEST_F(PoolTest, IndexedSetRefusesInsertionAndEnumeration)
{
    ItemSet* set = ItemSet::New();
    EXPECT_EQ(ClassOfRaised([&] { set->Insert(0, Item::Make(1)); }), "NotSupportedException");
    EXPECT_EQ(ClassOfRaised([&] { set->GetEnumerator(); }), "NotImplementedException");
    // The refused insertion must raise before it stores anything.
    EXPECT_EQ(set->get_Count(), 0);
}
}
