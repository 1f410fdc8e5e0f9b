/*
 * Builds small MemoryPool objects and checks the numbers and addresses they give back. The tests
 * cover size adjustment at construction, refusal of a request larger than a block, growth by
 * chunks, reuse of freed blocks, and destruction through the registry. Every test makes its own
 * pools, so the expected chunk counts depend only on the calls within that test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/CoreServices/Utilities/MemoryPoolRegistry.h"
#include "Tests/Support/LogCapture.h"

TEST(MemoryPool, SizesAreRaisedAndRounded)
{
    // The block size 3 comes back as 8 and the chunk size 5000 as 8192, which gives 8192 / 8 =
    // 1024 blocks per chunk.
    MemoryPool pool(true, "sizes", 3, 5000, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlockSize(), 8);
    EXPECT_EQ(pool.GetChunkSize(), 8192);
    EXPECT_EQ(pool.GetBlocksPerChunk(), 1024);

    // A chunk must hold at least one block.
    MemoryPool big(true, "big", 6000, 4096, kMemPoolAlloc);
    EXPECT_EQ(big.GetChunkSize(), 8192);
    EXPECT_NE(big.AllocateBlock(), nullptr);
}

TEST(MemoryPool, OversizedRequestLogsAndLeavesTheFreeListAlone)
{
    MemoryPool pool(true, "oversized", 16, 4096, kMemPoolAlloc);
    void* first = pool.AllocateBlock();
    // The freed block becomes the head of the free list, so a refused request that still took a
    // block would change the next address.
    pool.Deallocate(first);
    {
        LogCapture capture;
        EXPECT_EQ(pool.Allocate(17), nullptr);
        EXPECT_TRUE(capture.Contains("requested larger amount than block size! requested: 17, blocksize: 16",
                                     kLogTypeError));
    }
    EXPECT_EQ(pool.AllocateBlock(), first);  // the freed block is still the next one
    EXPECT_EQ(pool.GetChunkCount(), 1u);
}

TEST(MemoryPool, BlocksAreDistinctAcrossChunksAndReusedLastInFirstOut)
{
    MemoryPool pool(true, "blocks", 12, 4096, kMemPoolAlloc, 64);
    // 4096 / 12 is 341 with 4 bytes left over, so a block size of 12 is kept and not rounded up to
    // 16.
    const int perChunk = pool.GetBlocksPerChunk();
    ASSERT_EQ(perChunk, 341);
    std::vector<uint8_t*> blocks;
    // 341 * 2 + 5 = 687 blocks fill two chunks and force a third.
    for (int i = 0; i < perChunk * 2 + 5; ++i)
    {
        uint8_t* block = static_cast<uint8_t*>(pool.AllocateBlock());
        ASSERT_NE(block, nullptr);
        for (int b = 0; b < 12; ++b)
            block[b] = static_cast<uint8_t>(i);  // the whole block is usable
        blocks.push_back(block);
    }
    EXPECT_EQ(pool.GetChunkCount(), 3u);
    EXPECT_EQ(std::set<uint8_t*>(blocks.begin(), blocks.end()).size(), blocks.size());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[0]) % 64, 0u);  // chunks take the pool's alignment
    EXPECT_EQ(blocks[1] - blocks[0], 12);

    pool.Deallocate(blocks[10]);
    pool.Deallocate(blocks[20]);
    // A null release must leave the free list as it is, or the next allocation would not return
    // blocks[20].
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.AllocateBlock(), blocks[20]);
    EXPECT_EQ(pool.AllocateBlock(), blocks[10]);

    // This drops the chunks, so the pointers in blocks dangle from here on, while the pool itself
    // can still allocate.
    pool.DeallocateAll();
    EXPECT_EQ(pool.GetChunkCount(), 0u);
    EXPECT_NE(pool.AllocateBlock(), nullptr);
    EXPECT_EQ(pool.GetChunkCount(), 1u);
}

TEST(MemoryPool, RegisteredPoolsAreDestroyedTogether)
{
    MemoryPool* pool = NewLabeled<MemoryPool>(kMemPoolAlloc, true, "registered", 32, 4096, kMemPoolAlloc, 16);
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->AllocateBlock(), nullptr);
    // From here the registry destroys the pool, so the test must not delete it as well.
    RegisterMemoryPoolForCleanup(pool);
    DestroyRegisteredMemoryPools();  // frees the pool and its chunks; the sanitizer build checks the leak
    DestroyRegisteredMemoryPools();  // nothing left: a second call is harmless
}
