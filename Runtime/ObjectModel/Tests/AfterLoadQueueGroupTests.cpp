#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/AfterLoadQueueGroup.h"

namespace
{
constexpr size_t kChunk = AfterLoadQueueGroup::kChunkEntries;

AfterLoadEntry EntryOf(int32_t instanceID)
{
    return AfterLoadEntry{reinterpret_cast<Object*>(uintptr_t(instanceID) * 16), instanceID};
}
}  // namespace

// Reserving for a whole scene takes its first chunk only; the others come as entries do, and an
// entry stays where it was written while the group grows past it.
TEST(AfterLoadQueueGroup, GrowsByChunksWithoutMovingEntries)
{
    AfterLoadQueueGroup group(kMemTempAlloc);
    group.reserve(5 * kChunk);
    EXPECT_EQ(1u, group.ChunkCount());

    const size_t count = 2 * kChunk + 3;
    std::vector<const AfterLoadEntry*> addresses;
    for (size_t i = 0; i < count; ++i)
    {
        group.push_back(EntryOf(int32_t(2 * i + 2)));
        addresses.push_back(&group[i]);
    }
    EXPECT_EQ(3u, group.ChunkCount());
    ASSERT_EQ(count, group.size());
    for (size_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(addresses[i], &group[i]) << i;
        EXPECT_EQ(int32_t(2 * i + 2), group[i].instanceID) << i;
        const Object* object = group[i].object;   // copied: the packed field may be unaligned
        EXPECT_EQ(reinterpret_cast<Object*>(uintptr_t(2 * i + 2) * 16), object) << i;
    }
    EXPECT_EQ(int32_t(2 * count), group.back().instanceID);
}

// A small group grows its one chunk as an array would, from a few entries up to a full chunk.
TEST(AfterLoadQueueGroup, SmallGroupKeepsOneChunk)
{
    AfterLoadQueueGroup group(kMemTempAlloc);
    EXPECT_EQ(0u, group.ChunkCount());
    for (size_t i = 0; i < kChunk; ++i)
        group.push_back(EntryOf(int32_t(i)));
    EXPECT_EQ(1u, group.ChunkCount());
    for (size_t i = 0; i < kChunk; ++i)
        ASSERT_EQ(int32_t(i), group[i].instanceID) << i;
    group.push_back(EntryOf(-1));
    EXPECT_EQ(2u, group.ChunkCount());
}

// Sorting and walking see one sequence across the chunk boundaries, with nothing lost or doubled.
TEST(AfterLoadQueueGroup, SortsAndWalksAcrossChunks)
{
    AfterLoadQueueGroup group(kMemTempAlloc);
    const size_t count = 3 * kChunk + 17;
    for (size_t i = 0; i < count; ++i)
        group.push_back(EntryOf(int32_t((i * 7919) % count)));   // a permutation of 0..count-1
    std::sort(group.begin(), group.end(),
              [](const AfterLoadEntry& a, const AfterLoadEntry& b) { return a.instanceID < b.instanceID; });
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(int32_t(i), group[i].instanceID) << i;

    std::vector<int32_t> walked;
    group.ForEachRun([&walked](const AfterLoadEntry* entries, size_t runLength) {
        EXPECT_LE(runLength, kChunk);
        for (size_t i = 0; i < runLength; ++i)
            walked.push_back(entries[i].instanceID);
    });
    ASSERT_EQ(count, walked.size());
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
    EXPECT_EQ(count, size_t(group.end() - group.begin()));
}

TEST(AfterLoadQueueGroup, MovedFromGroupIsEmptyAndUsable)
{
    AfterLoadQueueGroup group(kMemTempAlloc);
    for (size_t i = 0; i < kChunk + 1; ++i)
        group.push_back(EntryOf(int32_t(i)));
    AfterLoadQueueGroup taken(std::move(group));
    EXPECT_EQ(kChunk + 1, taken.size());
    EXPECT_TRUE(group.empty());
    group.push_back(EntryOf(5));
    EXPECT_EQ(5, group[0].instanceID);
    taken = std::move(group);
    EXPECT_EQ(1u, taken.size());
    EXPECT_EQ(5, taken[0].instanceID);
}
