/*
 * Pins down the block sizes and offsets produced by the two allocators. ChainedAllocator appends
 * blocks as requests outgrow the last one, so its tests follow the block count and capacities;
 * InPlaceAllocator hands out pieces of a caller's buffer and refuses what does not fit.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Blob/InPlaceAllocator.h"

using kinetra::memory::ChainedAllocator;

TEST(ChainedAllocatorTest, SmallPiecesShareTheFirstBlockAndALargeOneAppendsItsOwnRoom)
{
    ChainedAllocator allocator(4096);
    void* first = allocator.Allocate(16, 16);
    void* second = allocator.Allocate(16, 16);
    void* third = allocator.Allocate(16, 16);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(allocator.GetBlockCapacity(0), 4096u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    // Aligned pieces of 16 bytes lie back to back, with no header between them.
    EXPECT_EQ(static_cast<uint8_t*>(second) - static_cast<uint8_t*>(first), 16);
    EXPECT_EQ(static_cast<uint8_t*>(third) - static_cast<uint8_t*>(second), 16);
    void* large = allocator.Allocate(5000, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    // More than the usual 4096, so the block is sized to the request plus the worst alignment
    // loss: 5000 + 16 - 1.
    EXPECT_EQ(allocator.GetBlockCapacity(1), 5015u);
    EXPECT_TRUE(allocator.Contains(large));
}

TEST(ChainedAllocatorTest, AReservedBlockHasExactlyItsRoomAndTheFitTestCountsTheAlignmentSlack)
{
    struct Case
    {
        size_t size;
        size_t blocks;
        size_t lastCapacity;
    };
    // With alignment 4 the test adds 3 bytes: 997 + 3 = 1000 just fits, while 998 + 3 = 1001 does
    // not and opens a block of the default size.
    const Case kCases[] = {{997, 1, 1000}, {998, 2, 4096}};
    for (const Case& c : kCases)
    {
        ChainedAllocator allocator(4096);
        allocator.Reserve(1000);
        ASSERT_EQ(allocator.GetBlockCount(), 1u);
        EXPECT_EQ(allocator.GetBlockCapacity(0), 1000u);
        EXPECT_NE(allocator.Allocate(c.size, 4), nullptr);
        EXPECT_EQ(allocator.GetBlockCount(), c.blocks) << c.size;
        EXPECT_EQ(allocator.GetBlockCapacity(c.blocks - 1), c.lastCapacity) << c.size;
    }
}

TEST(ChainedAllocatorTest, ReserveOfNothingAddsNoBlockAndResetFreesEverything)
{
    ChainedAllocator allocator(4096);
    allocator.Reserve(0);
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    allocator.Allocate(8, 8);
    allocator.Reserve(100);
    // The first block has ample room, yet Reserve appends another. Its size is the default 4096
    // and not 100, unlike the exact 1000 reserved on an empty allocator above.
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    EXPECT_EQ(allocator.GetBlockCapacity(1), 4096u);
    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    EXPECT_NE(allocator.Allocate(8, 8), nullptr);
}

TEST(InPlaceAllocatorTest, PiecesAreAlignedAndOneThatPassesTheEndIsRefused)
{
    // Aligned to 16 so that the offsets below are the same on every run.
    alignas(16) uint8_t block[64];
    kinetra::memory::InPlaceAllocator allocator(block, sizeof(block));
    EXPECT_EQ(allocator.Allocate(3, 1), block);
    // The first piece ends at 3, and alignment moves this one up to 16.
    EXPECT_EQ(allocator.Allocate(16, 16), block + 16);
    EXPECT_EQ(allocator.Allocate(32, 4), block + 32);
    EXPECT_EQ(allocator.Allocate(1, 1), nullptr);
    // Counts the 13 bytes of padding as used, and the refused byte leaves it unchanged.
    EXPECT_EQ(allocator.GetUsedSize(), 64u);
}
