/*
 * Checks the child list against a plain std::vector that receives the same operations, and covers
 * growth, insertion, erasure, resizing and freeing. The entries are made-up addresses, so nothing
 * here may dereference one.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/TransformChildList.h"

namespace
{
// Distinct fake addresses: the list stores the references and never follows them.
Transform* Fake(int index)
{
    // Index 0 maps to 0x1000 and not to null, so a real entry can't be mistaken for the null ones
    // that resize adds.
    return reinterpret_cast<Transform*>(static_cast<uintptr_t>(0x1000 + index * 16));
}

std::vector<Transform*> Contents(const TransformChildList& list)
{
    std::vector<Transform*> contents;
    for (const ImmediatePtr<Transform>& entry : list)
        contents.push_back(entry.Get());
    return contents;
}

// Growth moves the entries into new storage several times over; order must survive every move.
TEST(TransformChildList, KeepsOrderThroughGrowthInsertionAndErasure)
{
    TransformChildList list(kMemBaseObject);
    std::vector<Transform*> expected;
    for (int i = 0; i < 37; ++i)
    {
        // Every third value goes to the front, so growth is met by front insertion as well as by
        // appending. After i = 4 the order is 3, 0, 1, 2, 4.
        if (i % 3 == 0)
        {
            list.insert(list.begin(), Fake(i));
            expected.insert(expected.begin(), Fake(i));
        }
        else
        {
            list.push_back(Fake(i));
            expected.push_back(Fake(i));
        }
        ASSERT_EQ(Contents(list), expected) << i;
        ASSERT_GE(list.capacity(), list.size());
    }
    list.insert(list.begin() + 5, Fake(100));
    expected.insert(expected.begin() + 5, Fake(100));
    list.erase(list.begin() + 10);
    expected.erase(expected.begin() + 10);
    list.erase(list.end() - 1);
    expected.pop_back();
    EXPECT_EQ(Contents(list), expected);
}

TEST(TransformChildList, ResizeAddsNullEntriesAndFreeStorageEmptiesIt)
{
    TransformChildList list(kMemBaseObject);
    EXPECT_EQ(list.capacity(), 0u);
    list.push_back(Fake(1));
    list.resize(3);
    EXPECT_EQ(Contents(list), (std::vector<Transform*>{Fake(1), nullptr, nullptr}));
    list.resize(99);
    EXPECT_EQ(list.capacity(), 99u);   // a loaded list takes exactly what it holds
    EXPECT_EQ(list[0].Get(), Fake(1));
    EXPECT_EQ(list[98].Get(), nullptr);
    list.FreeStorage();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), 0u);
    // A freed list must accept new entries again.
    list.push_back(Fake(2));
    EXPECT_EQ(Contents(list), std::vector<Transform*>{Fake(2)});
}
}  // namespace
