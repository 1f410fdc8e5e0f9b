/*
 * Applies the same random operations to a SortedVectorMap and a std::map and compares each result,
 * then walks both in order to compare what is left. A second test pins the rules for a duplicate
 * insertion and a missing key on a map with one entry. Neither test shares state with the other.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "Runtime/CoreServices/Utilities/SortedVectorMap.h"

// The map stands in for std::map where materials keep their saved values, so it is checked
// against std::map itself over a random mix of operations.
TEST(SortedVectorMap, AgreesWithStdMapOverRandomOperations)
{
    SortedVectorMap<int, int> map;
    std::map<int, int> reference;
    // The fixed seed replays the same sequence on each run, so a mismatch can be reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step)
    {
        // Keys span only -32 to 31, so 4000 steps often meet keys already present.
        const int key = static_cast<int>(random() % 64) - 32;
        const int value = static_cast<int>(random() % 1000);
        switch (random() % 4)
        {
            case 0: EXPECT_EQ(map.emplace(key, value).second, reference.emplace(key, value).second); break;
            case 1: map[key] = value, reference[key] = value; break;
            case 2: EXPECT_EQ(map.erase(key), reference.erase(key)); break;
            default: EXPECT_EQ(map.count(key), reference.count(key)); break;
        }
    }
    // The walk advances expected once per map entry, so unequal sizes could take it past the end
    // of reference.
    ASSERT_EQ(map.size(), reference.size());
    auto expected = reference.begin();
    for (const auto& [key, value] : map)
    {
        EXPECT_EQ(key, expected->first);
        EXPECT_EQ(value, expected->second);
        ++expected;
    }
}

TEST(SortedVectorMap, EmplaceKeepsTheFirstValueAndAtRefusesMissingKeys)
{
    SortedVectorMap<int, float> map;
    EXPECT_TRUE(map.emplace(5, 1.0f).second);
    EXPECT_FALSE(map.emplace(5, 2.0f).second);
    EXPECT_FLOAT_EQ(map.at(5), 1.0f);
    EXPECT_THROW(map.at(6), std::out_of_range);
    EXPECT_EQ(map.find(6), map.end());
}
