/*
 * Checks how dynamic_array grows, shrinks, borrows memory and handles elements that own resources.
 * Capacities and data pointers are compared as well as contents, because they show when the array
 * reallocates. An array over borrowed memory has to switch to a buffer of its own before it
 * changes size, and the caller's memory must stay untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

TEST(DynamicArray, AppendingDoublesTheCapacity)
{
    dynamic_array<int> values(kMemUtility);
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        values.push_back(i);
        capacities.push_back(values.capacity());
    }
    // Capacity goes from 0 to 1 on the first append and then doubles only when the array is full,
    // so the ninth append takes it from 8 to 16.
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(values[i], i);
    EXPECT_EQ(values.label(), kMemUtility);

    const int* before = values.data();
    EXPECT_TRUE(values.reserve(10));  // capacity suffices: same buffer
    EXPECT_EQ(values.data(), before);
    EXPECT_EQ(values.capacity(), 16u);
}

TEST(DynamicArray, InsertingARangeGrowsToTwiceOrTheNewSize)
{
    dynamic_array<int> values;
    const int five[] = {1, 2, 3, 4, 5};
    values.append(five, five + 5);
    EXPECT_EQ(values.capacity(), 5u);  // max(2 * 0, 5)
    const int three[] = {7, 8, 9};
    // This insert reallocates and opens a gap at once: 1 stays in front and 2 to 5 move behind the
    // new elements.
    values.insert(values.begin() + 1, three, three + 3);
    EXPECT_EQ(values.capacity(), 10u);  // max(2 * 5, 8)
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{1, 7, 8, 9, 2, 3, 4, 5}));
    std::vector<int> many(30, 6);
    values.insert(values.end(), many.data(), many.data() + many.size());
    EXPECT_EQ(values.capacity(), 38u);  // max(2 * 10, 38)

    // Removes 1, 7, 8 and 9, which leaves 38 - 4 = 34 elements starting with 2.
    values.erase(values.begin(), values.begin() + 4);
    EXPECT_EQ(values.size(), 34u);
    EXPECT_EQ(values[0], 2);
}

TEST(DynamicArray, GrowingAfterAShrinkValueInitialisesTheReusedElements)
{
    // The capacity still holds the old bytes: growing again must not bring them back.
    dynamic_array<uint8_t> bytes;
    const uint8_t filled[] = {9, 9, 9, 9, 9, 9};
    bytes.append(filled, filled + 6);
    bytes.resize(2);
    bytes.resize(6);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), (std::vector<uint8_t>{9, 9, 0, 0, 0, 0}));
}

TEST(DynamicArray, BorrowedMemoryIsCopiedOnGrowthAndNeverFreed)
{
    int external[3] = {4, 5, 6};
    dynamic_array<int> values;
    values.assign_external(external, 3);
    EXPECT_TRUE(values.owns_external());
    EXPECT_EQ(values.capacity(), 3u);
    // A reserve within the capacity keeps the borrowed memory in use.
    EXPECT_TRUE(values.reserve(2));
    EXPECT_EQ(values.data(), external);

    // The borrowed array is full, so this append copies it into an owned buffer of 2 * 3 = 6
    // elements.
    values.push_back(7);
    EXPECT_FALSE(values.owns_external());
    EXPECT_NE(values.data(), external);
    EXPECT_EQ(values.capacity(), 6u);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{4, 5, 6, 7}));
    values[0] = 40;
    EXPECT_EQ(external[0], 4);  // the borrowed memory is left alone

    dynamic_array<int> shrunk;
    shrunk.assign_external(external, 3);
    // Shrinking also ends the borrowing, even though the capacity would suffice.
    shrunk.resize(1);
    EXPECT_FALSE(shrunk.owns_external());
    EXPECT_EQ(external[2], 6);
}

TEST(DynamicArray, HoldsElementsWithOwnership)
{
    dynamic_array<std::string> texts;
    // Strings of 40 characters normally hold heap memory, so a missed or doubled destructor call
    // can surface under a memory checker.
    for (int i = 0; i < 20; ++i)
        texts.emplace_back(std::string(40, static_cast<char>('a' + i)));
    // Drops the string of d's, so the e's move down to index 3.
    texts.erase(texts.begin() + 3);
    EXPECT_EQ(texts.size(), 19u);
    EXPECT_EQ(texts[3], std::string(40, 'e'));

    // The copy owns its own strings: resizing it must not affect texts.
    dynamic_array<std::string> copy(texts);
    copy.resize(2);
    copy.push_back("tail");
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[2], "tail");
    EXPECT_EQ(texts.size(), 19u);

    dynamic_array<std::string> moved(std::move(copy));
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_TRUE(copy.empty());
    moved.clear();
    EXPECT_TRUE(moved.empty());
}
