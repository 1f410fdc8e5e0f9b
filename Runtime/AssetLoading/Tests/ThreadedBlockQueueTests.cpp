/*
 * Checks the block queue's sizing, padding, freeing, size limit and use from two threads. Entries
 * go in through Push as raw bytes, are looked at in place through Front and leave through Pop with
 * the same size. GetQueuedBytes and GetTotalCapacity expose the bookkeeping, so the tests can tell
 * when padding is counted and when a block is released.
 */
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Preload/ThreadedBlockQueue.h"

namespace
{
// Two 8-byte words and a 4-byte id make 20 bytes; 8-byte alignment rounds the size up to 24.
struct UploadLikeEntry
{
    uint64_t words[2];
    int32_t id;
};
static_assert(sizeof(UploadLikeEntry) == 24, "the upload queue's entry size");
}  // namespace

TEST(ThreadedBlockQueue, BlockCapacitiesAreTheNextPowerOfTwo)
{
    struct Case
    {
        int32_t blockSize;
        uint32_t capacity;
    };
    // Exact powers of two stay as they are, 24576 goes up to 32768, and 0 still gives a capacity
    // of 1.
    const Case kCases[] = {{4096, 4096}, {24576, 32768}, {1, 1}, {5, 8}, {0, 1}};
    for (const Case& c : kCases)
        EXPECT_EQ(ThreadedBlockQueue::BlockCapacityFor(c.blockSize), c.capacity) << c.blockSize;
}

// 32,768-byte blocks hold 1,365 entries of 24 bytes and end in 8 bytes of padding, which the
// producer writes and the consumer skips; the next entry starts the second block.
TEST(ThreadedBlockQueue, TwentyFourByteEntriesPadEachBlocksLastEightBytes)
{
    ThreadedBlockQueue queue(24576, kMemSerialization);
    // One more than the 1,365 entries that fit (1,365 * 24 = 32,760), so the last entry forces a
    // second block.
    const int32_t kCount = 1366;
    for (int32_t i = 0; i < kCount; ++i)
    {
        UploadLikeEntry entry{{uint64_t(i), ~uint64_t(i)}, i};
        ASSERT_TRUE(queue.Push(&entry, sizeof(entry)));
    }
    EXPECT_EQ(queue.GetQueuedBytes(), kCount * 24 + 8);
    EXPECT_EQ(queue.GetTotalCapacity(), 2 * 32768);

    for (int32_t i = 0; i < kCount; ++i)
    {
        // Front returns a pointer into the queue, so the entry's fields are read before Pop, which
        // may let its block go.
        const auto* entry = static_cast<const UploadLikeEntry*>(queue.Front(sizeof(UploadLikeEntry)));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->id, i);
        EXPECT_EQ(entry->words[1], ~uint64_t(i));
        queue.Pop(sizeof(UploadLikeEntry));
    }
    EXPECT_EQ(queue.Front(sizeof(UploadLikeEntry)), nullptr);
    EXPECT_EQ(queue.GetQueuedBytes(), 0);
    // The first block went once it was read; the second stays for more entries.
    EXPECT_EQ(queue.GetTotalCapacity(), 32768);
}

TEST(ThreadedBlockQueue, AnEmptyQueueGivesNothingAndFreeingBlocksEmptiesIt)
{
    ThreadedBlockQueue queue(4096, kMemSerialization);
    EXPECT_EQ(queue.Front(4), nullptr);
    const int32_t value = 7;
    queue.Push(&value, 4);
    EXPECT_EQ(queue.GetTotalCapacity(), 4096);
    // The unread value is dropped together with its block.
    queue.FreeBlocks();
    EXPECT_EQ(queue.GetTotalCapacity(), 0);
    EXPECT_EQ(queue.GetQueuedBytes(), 0);
    EXPECT_EQ(queue.Front(4), nullptr);
}

TEST(ThreadedBlockQueue, ALimitRefusesWhatDoesNotFit)
{
    // The limit of 8 is reached after two 4-byte entries although the 16-byte block has room left;
    // popping one makes room for another.
    ThreadedBlockQueue queue(16, kMemSerialization, 8);
    const int32_t value = 1;
    EXPECT_TRUE(queue.Push(&value, 4));
    EXPECT_TRUE(queue.Push(&value, 4));
    EXPECT_FALSE(queue.Push(&value, 4));
    queue.Pop(4);
    EXPECT_TRUE(queue.Push(&value, 4));
}

// One producer and one consumer on their own threads: every entry arrives once, in order, while
// blocks are appended and freed underneath.
TEST(ThreadedBlockQueue, EntriesCrossThreadsInOrder)
{
    // A 64-byte block holds two 24-byte entries, so the threads move to a new block after every
    // second entry.
    ThreadedBlockQueue queue(64, kMemSerialization);
    const int32_t kCount = 200000;
    std::thread producer([&] {
        for (int32_t i = 0; i < kCount; ++i)
        {
            UploadLikeEntry entry{{uint64_t(i), 0}, i};
            queue.Push(&entry, sizeof(entry));
        }
    });
    std::vector<int32_t> received;
    received.reserve(kCount);
    while (int32_t(received.size()) < kCount)
    {
        const auto* entry = static_cast<const UploadLikeEntry*>(queue.Front(sizeof(UploadLikeEntry)));
        // Null here means that the producer has not caught up yet, not that it has finished; the
        // received count ends the loop.
        if (entry == nullptr)
        {
            std::this_thread::yield();
            continue;
        }
        received.push_back(entry->id);
        queue.Pop(sizeof(UploadLikeEntry));
    }
    producer.join();
    bool inOrder = true;
    for (int32_t i = 0; i < kCount; ++i)
        inOrder = inOrder && received[size_t(i)] == i;
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(queue.GetQueuedBytes(), 0);
}
