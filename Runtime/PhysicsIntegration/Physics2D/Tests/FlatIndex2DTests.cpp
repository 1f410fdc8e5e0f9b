#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "Runtime/PhysicsIntegration/Physics2D/FlatIndex2D.h"

namespace
{
// Every key lands on one of the last three slots, so probes run long and wrap to the front, and
// erasures move entries back across the wrap.
struct CrowdingHash
{
    size_t operator()(uint32_t key) const { return ~size_t(0) - key % 3; }
};

TEST(FlatIndex2D, AgreesWithAMapThroughInterleavedSetsAndErasesOnCrowdedProbes)
{
    FlatIndex2D<uint32_t, CrowdingHash> index;
    std::unordered_map<uint32_t, uint32_t> expected;
    std::mt19937 random(11);
    for (int round = 0; round < 4000; ++round)
    {
        const uint32_t key = random() % 200;
        if (random() % 3 == 0)
        {
            index.Erase(key);
            expected.erase(key);
        }
        else
        {
            index.Set(key, uint32_t(round));
            expected[key] = uint32_t(round);
        }
        ASSERT_EQ(index.Count(), expected.size()) << "round " << round;
    }
    for (uint32_t key = 0; key < 200; ++key)
    {
        const uint32_t* found = index.Find(key);
        const auto entry = expected.find(key);
        ASSERT_EQ(found != nullptr, entry != expected.end()) << key;
        if (found != nullptr)
            EXPECT_EQ(*found, entry->second) << key;
    }
    index.Clear();
    EXPECT_EQ(index.Find(0), nullptr);
    EXPECT_EQ(index.Count(), 0u);
}
}  // namespace
