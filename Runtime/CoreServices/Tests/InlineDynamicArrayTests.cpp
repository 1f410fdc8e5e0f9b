/*
 * Checks a string array with two inline slots by driving it across the point where its elements
 * move into a heap block. Tests build arrays from short tags, change them, and copy the result
 * into a plain vector so that one comparison covers length, order and values. The number of live
 * allocations under the array's memory label is the second thing watched, showing when a block is
 * taken and when it is given back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Utilities/InlineDynamicArray.h"

namespace
{
// Strings long enough to own heap memory: a lost, doubled or stale element shows under the
// sanitizers, and a wrong move shows as a wrong value.
using Names = InlineDynamicArray<std::string, 2>;

std::string Long(const char* tag)
{
    return std::string(tag) + " is a name long enough to live on the heap";
}

std::vector<std::string> Contents(const Names& names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

// Appends one tag at a time, so the number of tags picks the storage: up to two stay inline, three
// or more have already spilled into a block.
Names NamesOf(const std::vector<const char*>& tags)
{
    Names names(kMemUtility);
    for (const char* tag : tags)
        names.push_back(Long(tag));
    return names;
}

// The count covers everything held under the label, not just one array, so callers compare it with
// a value read earlier instead of with a fixed number.
int AllocationsUnder(MemoryLabel label)
{
    return GetMemoryManager().GetAllocator(label)->GetAllocationCount();
}
}

TEST(InlineDynamicArray, StaysInsideUntilItOutgrowsItsRoomThenTakesOneBlockUnderItsLabel)
{
    const int before = AllocationsUnder(kMemUtility);
    {
        // The inner scope makes the destructor run before the last count is read, which is how the
        // release of the block is checked.
        Names names(kMemUtility);
        names.push_back(Long("a"));
        names.push_back(Long("b"));
        EXPECT_TRUE(names.is_inline());
        EXPECT_EQ(AllocationsUnder(kMemUtility), before);

        // The third element exceeds the two inline slots, so all three move to a block with room
        // for four. The strings' own heap buffers do not show up in this count, or it would have
        // risen already after the first two.
        names.push_back(Long("c"));
        EXPECT_FALSE(names.is_inline());
        EXPECT_EQ(names.capacity(), 4u);
        EXPECT_EQ(AllocationsUnder(kMemUtility), before + 1);
        EXPECT_EQ(Contents(names), (std::vector<std::string>{Long("a"), Long("b"), Long("c")}));

        // Shrinking keeps the block, as a vector keeps its capacity.
        names.erase(names.begin(), names.begin() + 2);
        EXPECT_FALSE(names.is_inline());
        EXPECT_EQ(Contents(names), (std::vector<std::string>{Long("c")}));
    }
    EXPECT_EQ(AllocationsUnder(kMemUtility), before);
}

TEST(InlineDynamicArray, InsertAndEraseKeepOrderOnBothSidesOfTheInlineRoom)
{
    struct Case
    {
        std::vector<const char*> start;
        int insertAt;
        // Applied after the insertion, so it indexes the array that already holds the new element;
        // -1 skips the erase. For {a, b, c} with 1 and 3, the insert gives a, new, b, c and the
        // erase then drops c.
        int eraseAt;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, 0, -1, {Long("new")}},
        {{"a"}, 0, -1, {Long("new"), Long("a")}},
        {{"a", "b"}, 0, -1, {Long("new"), Long("a"), Long("b")}},   // spills while inserting at the front
        {{"a", "b"}, 2, -1, {Long("a"), Long("b"), Long("new")}},   // spills while appending
        {{"a", "b", "c"}, 1, 3, {Long("a"), Long("new"), Long("b")}},
        {{"a", "b"}, 1, 0, {Long("new"), Long("b")}},
        {{"a", "b", "c", "d", "e"}, 5, 0, {Long("b"), Long("c"), Long("d"), Long("e"), Long("new")}},
    };
    for (const Case& c : cases)
    {
        Names names = NamesOf(c.start);
        // The returned iterator must point at the new element even when the insertion moved
        // everything to a new block. The erase below calls begin() again, because an iterator
        // taken earlier may belong to the old storage.
        auto inserted = names.insert(names.begin() + c.insertAt, Long("new"));
        EXPECT_EQ(*inserted, Long("new"));
        if (c.eraseAt >= 0)
            names.erase(names.begin() + c.eraseAt);
        EXPECT_EQ(Contents(names), c.expected) << "inserting at " << c.insertAt << " into " << c.start.size();
    }
}

TEST(InlineDynamicArray, InsertingOrAppendingOneOfItsOwnElementsWhileGrowingCopiesItFirst)
{
    // Two elements fill the inline room exactly, so the next insertion is the one that grows.
    Names front = NamesOf({"a", "b"});
    front.insert(front.begin(), front[1]);   // growth moves the elements the reference points at
    EXPECT_EQ(Contents(front), (std::vector<std::string>{Long("b"), Long("a"), Long("b")}));

    Names back = NamesOf({"a", "b"});
    back.push_back(back[0]);
    EXPECT_EQ(Contents(back), (std::vector<std::string>{Long("a"), Long("b"), Long("a")}));

    // Moving the last entry to the front, as a hierarchy repair does, across the boundary.
    Names moved = NamesOf({"a", "b", "c"});
    // A copy by value, because the erase below destroys the element that a reference would name.
    std::string last = moved[2];
    moved.erase(moved.begin() + 2);
    moved.insert(moved.begin(), last);
    EXPECT_EQ(Contents(moved), (std::vector<std::string>{Long("c"), Long("a"), Long("b")}));
}

TEST(InlineDynamicArray, CopiesAndMovesFromEitherSideLeaveBothArraysWhole)
{
    // One tag keeps the source inline and four put it in a block, so every copy and move below
    // runs once from each kind of storage.
    for (const std::vector<const char*>& tags : {std::vector<const char*>{"a"}, std::vector<const char*>{"a", "b", "c", "d"}})
    {
        const Names source = NamesOf(tags);
        const std::vector<std::string> expected = Contents(source);

        Names copied(source);
        EXPECT_EQ(Contents(copied), expected);
        EXPECT_EQ(copied.label(), kMemUtility);
        // Inline elements live inside each object and differ in address anyway; only for a block
        // does this comparison show that the copy has storage of its own.
        if (!source.is_inline())
        {
            EXPECT_NE(copied.data(), source.data());
        }

        // The target starts with three elements, hence with a block of its own that the assignment
        // has to deal with while replacing the old strings.
        Names assigned = NamesOf({"x", "y", "z"});
        assigned = source;
        EXPECT_EQ(Contents(assigned), expected);

        Names moved(std::move(copied));
        EXPECT_EQ(Contents(moved), expected);
        EXPECT_TRUE(copied.empty());
        copied.push_back(Long("reused"));   // a moved-from array is usable again
        EXPECT_EQ(Contents(copied), (std::vector<std::string>{Long("reused")}));

        Names moveAssigned = NamesOf({"x", "y", "z"});
        moveAssigned = std::move(moved);
        EXPECT_EQ(Contents(moveAssigned), expected);
        EXPECT_TRUE(moved.empty());
        // Holds for the four-tag source too: once its block is handed over, the array is back on
        // its inline slots.
        EXPECT_TRUE(moved.is_inline());
    }
}

TEST(InlineDynamicArray, ResizeBuildsAndDestroysElementsAcrossTheBoundary)
{
    Names names = NamesOf({"a"});
    // Going from one to five elements moves "a" out of the inline room and builds four empty
    // strings behind it. Shrinking to one afterwards has to destroy those four and leave "a"
    // untouched.
    names.resize(5);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], Long("a"));
    EXPECT_EQ(names[4], "");
    names.resize(1);
    EXPECT_EQ(Contents(names), (std::vector<std::string>{Long("a")}));
    names.clear();
    EXPECT_TRUE(names.empty());
}
