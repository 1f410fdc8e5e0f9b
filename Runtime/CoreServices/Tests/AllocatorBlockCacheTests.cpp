#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/AllocationOwnershipMap.h"
#include "Runtime/CoreServices/Memory/BlockCacheStocking.h"
#include "Runtime/CoreServices/Memory/BlockChunk.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Memory/OrvexDefaultAllocator.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using CachingAllocator = OrvexDefaultAllocator<LowLevelAllocator>;
constexpr size_t kBlockOverhead = CachingAllocator::kBlockOverhead;

// What a block of the size costs while it waits in a cache: its class size plus the overhead.
size_t CachedReserve(size_t size)
{
    return CachedBlockClass::Capacity(CachedBlockClass::Of(size)) + kBlockOverhead;
}

void RunOnStdThread(const std::function<void()>& work)
{
    std::thread thread(work);
    thread.join();
}

void* RunWork(void* work)
{
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

void RunOnRawPthread(const std::function<void()>& work)
{
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, &RunWork, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
}

void RunOnEngineThread(const std::function<void()>& work)
{
    Thread thread;
    thread.Run(&RunWork, const_cast<std::function<void()>*>(&work));
    thread.Join();
}
}

TEST(AllocatorBlockCache, SizeClassesCoverEverySizeOnce)
{
    struct Case
    {
        size_t size;
        size_t capacity;
    };
    const Case kCases[] = {{1, 16},     {16, 16},     {17, 32},     {128, 128},   {129, 160},   {160, 160},
                           {161, 192},  {256, 256},   {257, 320},   {1000, 1024}, {1025, 1280}, {3073, 3584},
                           {4095, 4096}, {4096, 4096}};
    for (const Case& c : kCases)
        EXPECT_EQ(CachedBlockClass::Capacity(CachedBlockClass::Of(c.size)), c.capacity) << c.size;
}

// A freed block waits in the freeing thread's cache, still recorded, and serves the next
// request of its class on that thread; the statistics follow it there and back. (A fresh
// thread each: a thread's caches share one bound over all allocators.)
TEST(AllocatorBlockCache, AFreedBlockServesTheNextRequestOfItsClass)
{
    RunOnStdThread([] {
    CachingAllocator allocator("TEST_CACHE");
    char* block = static_cast<char*>(allocator.Allocate(100, 16));
    allocator.Deallocate(block);
    EXPECT_FALSE(allocator.Owns(block));
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), CachedReserve(100));

    char* again = static_cast<char*>(allocator.Allocate(110, 16));  // same class (112)
    EXPECT_EQ(again, block);
    memset(again, 'x', 110);
    EXPECT_TRUE(allocator.Owns(again));
    EXPECT_EQ(allocator.GetAllocationSize(again), 110u);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);
    EXPECT_EQ(allocator.GetUsedBytes(), 110u);
    EXPECT_EQ(allocator.GetReservedBytes(), 110u + kBlockOverhead);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 110u);

    void* otherClass = allocator.Allocate(200, 16);
    EXPECT_NE(otherClass, block);
    void* wide = allocator.Allocate(100, 64);  // a larger alignment never comes from a cache
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    allocator.Deallocate(wide);
    allocator.Deallocate(otherClass);
    allocator.Deallocate(again);
    allocator.FlushCallingThreadCache();
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
    });
}

// A block waiting in a cache is as untouchable as a freed C-library block (but for its link): under the address
// sanitizer a use of it is reported, whether it was freed into the cache or stocked there
// unused, and it is usable again once handed out.
TEST(AllocatorBlockCache, CachedBlocksArePoisonedUntilHandedOutAgain)
{
#if !ORVEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "poisoning is only visible to the address sanitizer";
#else
    RunOnStdThread([] {
        CachingAllocator allocator("TEST_CACHE");
        char* freed = static_cast<char*>(allocator.Allocate(100, 16));
        allocator.Deallocate(freed);
        // All but the link word, which the leak checker follows from one cached block to the next.
        EXPECT_FALSE(__asan_address_is_poisoned(freed));
        EXPECT_TRUE(__asan_address_is_poisoned(freed + 8));
        EXPECT_TRUE(__asan_address_is_poisoned(freed + 99));
        char* again = static_cast<char*>(allocator.Allocate(100, 16));
        ASSERT_EQ(again, freed);
        EXPECT_EQ(__asan_region_is_poisoned(again, 112), nullptr);

        char* carved = nullptr;
        {
            BlockCacheStocking stocking;
            carved = static_cast<char*>(allocator.Allocate(40, 16));
        }
        EXPECT_EQ(__asan_region_is_poisoned(carved, 48), nullptr);
        char* spare = carved + BlockChunk::StrideOf(48);   // stocked behind it, never handed out
        EXPECT_TRUE(__asan_address_is_poisoned(spare + 8));
        allocator.Deallocate(again);
        allocator.Deallocate(carved);
        allocator.FlushCallingThreadCache();
        EXPECT_EQ(allocator.GetAllocationCount(), 0);
        EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    });
#endif
}

// The statistics fold a thread's cache by the number of blocks it holds. With blocks of
// several classes going in and out, and uncached blocks folding in between, the count and the
// used bytes must stay exact after every step.
TEST(AllocatorBlockCache, CountsStayExactWhileBlocksOfSeveralClassesCycleThroughTheCache)
{
    RunOnStdThread([] {
    CachingAllocator allocator("TEST_CACHE");
    const size_t sizes[] = {16, 40, 100, 300, 1000, 4000};
    constexpr size_t kUncachedSize = 8192;
    for (int round = 0; round < 3; ++round)
    {
        std::vector<void*> cached;
        size_t cachedBytes = 0;
        for (size_t size : sizes)
        {
            cached.push_back(allocator.Allocate(size, 16));   // from the cache after the first round
            cachedBytes += size;
        }
        void* uncached = allocator.Allocate(kUncachedSize, 16);   // recorded: folds the cache
        EXPECT_EQ(allocator.GetAllocationCount(), int(cached.size()) + 1);
        EXPECT_EQ(allocator.GetUsedBytes(), cachedBytes + kUncachedSize);
        for (void* block : cached)
            allocator.Deallocate(block);
        EXPECT_EQ(allocator.GetAllocationCount(), 1);
        EXPECT_EQ(allocator.GetUsedBytes(), kUncachedSize);
        allocator.Deallocate(uncached);   // unrecorded: folds again
        EXPECT_EQ(allocator.GetAllocationCount(), 0);
        EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    }
    allocator.FlushCallingThreadCache();
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    });
}

TEST(AllocatorBlockCache, ABlockFreedTwiceIsReportedAndHandedOutOnce)
{
    RunOnStdThread([] {
    CachingAllocator allocator("TEST_CACHE");
    void* block = allocator.Allocate(48, 16);
    allocator.Deallocate(block);
    LogCapture capture;
    EXPECT_TRUE(allocator.DeallocateIfOwned(block));
    EXPECT_TRUE(capture.Contains("A memory block was freed twice; the second free was ignored.", kLogTypeError));
    void* first = allocator.Allocate(48, 16);
    void* second = allocator.Allocate(48, 16);
    EXPECT_EQ(first, block);
    EXPECT_NE(second, block);
    EXPECT_EQ(allocator.GetAllocationCount(), 2);
    allocator.Deallocate(first);
    allocator.Deallocate(second);
    });
}

// The same through the labels: the inline path leaves a cached block to the manager, which
// finds its owner and the owner reports it.
TEST(AllocatorBlockCache, ALabelledBlockFreedTwiceIsReportedAndHandedOutOnce)
{
    RunOnStdThread([] {
    void* block = AllocateLabeled(72, kMemDefault, 16, "", __LINE__);
    FreeLabeled(block, kMemDefault);
    LogCapture capture;
    FreeLabeled(block, kMemDefault);
    FreeLabeled(block, kMemBaseObject);
    EXPECT_EQ(capture.CountOf("A memory block was freed twice; the second free was ignored."), 2u);
    void* first = AllocateLabeled(72, kMemDefault, 16, "", __LINE__);
    void* second = AllocateLabeled(72, kMemDefault, 16, "", __LINE__);
    EXPECT_NE(first, second);
    FreeLabeled(first, kMemDefault);
    FreeLabeled(second, kMemDefault);
    });
}

// A carved block freed on another thread whose cache has since gone back is no one's any more;
// a second free of it must not reach the C library, which knows only its chunk.
TEST(AllocatorBlockCache, ACarvedBlockFreedAgainAfterItsCacheWentBackIsReportedNotPassedOn)
{
#if !ORVEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the C library cannot tell its blocks from others without the address sanitizer";
#else
    void* freedTwice = nullptr;
    void* keepsTheChunk = nullptr;
    RunOnStdThread([&] {
        BlockCacheStocking stocking;
        freedTwice = AllocateLabeled(72, kMemBaseObject, 16, "", __LINE__);
        keepsTheChunk = AllocateLabeled(72, kMemBaseObject, 16, "", __LINE__);
    });
    RunOnStdThread([&] { FreeLabeled(freedTwice, kMemBaseObject); });
    LogCapture capture;
    FreeLabeled(freedTwice, kMemBaseObject);
    EXPECT_TRUE(capture.Contains("A memory block that no allocator owns was freed; it was left alone.", kLogTypeError));
    FreeLabeled(keepsTheChunk, kMemBaseObject);
#endif
}

// At most 64 blocks and 32 KB of a class per allocator, and 256 KB over all of a thread's
// caches, filled smallest class first here.
TEST(AllocatorBlockCache, CachesAreBoundedPerClassAndPerThread)
{
    RunOnStdThread([] {
    CachingAllocator allocator("TEST_CACHE");
    struct Case
    {
        size_t size;
        size_t blocksKept;
    };
    const Case kCases[] = {{64, 64}, {1024, 32}, {4096, 8}};
    for (const Case& c : kCases)
    {
        std::vector<void*> blocks;
        for (int i = 0; i < 100; ++i)
            blocks.push_back(allocator.Allocate(c.size, 16));
        for (void* block : blocks)
            allocator.Deallocate(block);
        EXPECT_EQ(allocator.GetReservedBytes(), c.blocksKept * CachedReserve(c.size)) << c.size;
        EXPECT_EQ(allocator.GetAllocationCount(), 0);
        allocator.FlushCallingThreadCache();
    }

    std::vector<void*> blocks;
    size_t expectedReserve = 0;
    size_t threadBytes = 0;
    for (int sizeClass = 0; sizeClass < CachedBlockClass::kCount; ++sizeClass)
    {
        size_t capacity = CachedBlockClass::Capacity(sizeClass);
        for (size_t i = 0; i < 64; ++i)
        {
            blocks.push_back(allocator.Allocate(capacity, 16));
            bool kept = i < 64 && (i + 1) * capacity <= 32 * 1024 && threadBytes + capacity <= 256 * 1024;
            threadBytes += kept ? capacity : 0;
            expectedReserve += kept ? capacity + kBlockOverhead : 0;
        }
    }
    for (void* block : blocks)
        allocator.Deallocate(block);
    EXPECT_EQ(allocator.GetReservedBytes(), expectedReserve);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    allocator.FlushCallingThreadCache();
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    });
}

// A thread that frees carved blocks of a class its cache is full of (one freeing what a
// stocking thread made) gives half the class's cached blocks back with the one freed, at once,
// and the counts stay exact; its next requests find only the half it kept.
TEST(AllocatorBlockCache, AFreeOfACarvedBlockBeyondAFullClassGivesHalfTheClassBack)
{
    struct Case
    {
        size_t size;
        size_t classBound;
    };
    const Case kCases[] = {{80, 64}, {1024, 32}, {4096, 8}};
    for (const Case& c : kCases)
    {
        CachingAllocator allocator("TEST_CACHE");
        std::vector<void*> blocks;
        RunOnStdThread([&] {
            BlockCacheStocking stocking;
            for (size_t i = 0; i < c.classBound + 1; ++i)
                blocks.push_back(allocator.Allocate(c.size, 16));
        });
        RunOnStdThread([&] {
            for (void* block : blocks)
                allocator.Deallocate(block);
            EXPECT_EQ(allocator.GetAllocationCount(), 0) << c.size;
            EXPECT_EQ(allocator.GetUsedBytes(), 0u);
            std::sort(blocks.begin(), blocks.end());
            size_t fromCache = 0;
            std::vector<void*> again;
            for (size_t i = 0; i < c.classBound; ++i)
            {
                again.push_back(allocator.Allocate(c.size, 16));
                fromCache += std::binary_search(blocks.begin(), blocks.end(), again.back()) ? 1 : 0;
            }
            EXPECT_EQ(fromCache, c.classBound / 2) << c.size;
            for (void* block : again)
                allocator.Deallocate(block);
        });
        EXPECT_EQ(allocator.GetAllocationCount(), 0);
        EXPECT_EQ(allocator.GetReservedBytes(), 0u);
        EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
    }
}

// While a thread stocks its caches, a miss takes spare blocks of the class with it, bounded by
// the cache's limits; the spares serve the next requests, each a separate usable block, and the
// statistics count them as cached, not as allocations, until they are handed out.
TEST(AllocatorBlockCache, AMissWhileStockingKeepsSpareBlocksOfItsClassWithinTheLimits)
{
    struct Case
    {
        size_t size;
        size_t spares;
    };
    const Case kCases[] = {{100, 63}, {4096, 8}};   // a thread keeps at most 8 blocks of 4 KB
    for (const Case& c : kCases)
    {
        RunOnStdThread([c] {
            CachingAllocator allocator("TEST_CACHE");
            std::vector<void*> blocks;
            {
                BlockCacheStocking stocking;
                blocks.push_back(allocator.Allocate(c.size, 16));
                EXPECT_EQ(allocator.GetAllocationCount(), 1) << c.size;
                EXPECT_EQ(allocator.GetUsedBytes(), c.size);
                EXPECT_EQ(allocator.GetReservedBytes(), c.size + kBlockOverhead + c.spares * CachedReserve(c.size));
                for (size_t i = 0; i < c.spares + 1; ++i)
                    blocks.push_back(allocator.Allocate(c.size, 16));
            }
            // The spares were used up and one more miss stocked the class again.
            EXPECT_EQ(allocator.GetAllocationCount(), int(c.spares) + 2) << c.size;
            EXPECT_EQ(allocator.GetUsedBytes(), (c.spares + 2) * c.size);
            EXPECT_EQ(allocator.GetReservedBytes(),
                      (c.spares + 2) * (c.size + kBlockOverhead) + c.spares * CachedReserve(c.size));
            std::sort(blocks.begin(), blocks.end());
            EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end()), blocks.end());
            for (void* block : blocks)
            {
                EXPECT_TRUE(allocator.Owns(block));
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
                memset(block, 'x', c.size);
            }
            // Without stocking, a miss takes its one block again.
            const size_t before = allocator.GetReservedBytes();
            void* single = allocator.Allocate(300, 16);
            EXPECT_EQ(allocator.GetReservedBytes(), before + 300 + kBlockOverhead);
            allocator.Deallocate(single);
            for (void* block : blocks)
                allocator.Deallocate(block);
            allocator.FlushCallingThreadCache();
            EXPECT_EQ(allocator.GetAllocationCount(), 0);
            EXPECT_EQ(allocator.GetReservedBytes(), 0u);
            EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
        });
    }
}

// Every kind of thread returns its cached blocks when it exits: the statistics come back to
// where they were, and nothing is left recorded.
TEST(AllocatorBlockCache, AThreadsCacheIsFlushedWhenItExits)
{
    CachingAllocator allocator("TEST_CACHE");
    const std::function<void()> work = [&allocator] {
        std::vector<void*> blocks;
        for (size_t size : {16u, 64u, 500u, 4000u})
            blocks.push_back(allocator.Allocate(size, 16));
        for (void* block : blocks)
            allocator.Deallocate(block);
    };
    using Runner = void (*)(const std::function<void()>&);
    for (Runner run : {&RunOnStdThread, &RunOnRawPthread, &RunOnEngineThread})
    {
        run(work);
        EXPECT_EQ(allocator.GetAllocationCount(), 0);
        EXPECT_EQ(allocator.GetUsedBytes(), 0u);
        EXPECT_EQ(allocator.GetReservedBytes(), 0u);
        EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
        EXPECT_EQ(allocator.GetPeakUsedBytes(), 16u + 64u + 500u + 4000u);
    }
}

// A block freed late in a thread's exit, after its caches went back, takes the allocator's
// own path: it is released, not cached on a thread that no longer flushes.
TEST(AllocatorBlockCache, AFreeAfterTheThreadsCachesWentBackIsReleased)
{
    CachingAllocator allocator("TEST_CACHE");
    static CachingAllocator* s_Allocator = nullptr;
    s_Allocator = &allocator;
    pthread_key_t lateKey;
    // Created after the caches' own key, so its destructor runs after the caches were flushed.
    ASSERT_EQ(pthread_key_create(&lateKey, [](void* block) { s_Allocator->Deallocate(block); }), 0);
    RunOnStdThread([&] {
        allocator.Deallocate(allocator.Allocate(32, 16));  // the thread has caches now
        pthread_setspecific(lateKey, allocator.Allocate(32, 16));
    });
    pthread_key_delete(lateKey);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

// Blocks may be freed on any thread: they join that thread's cache, and statistics summed
// over the threads stay exact while the threads still hold them.
TEST(AllocatorBlockCache, BlocksFreedOnAnotherThreadAreCachedThereAndCounted)
{
    CachingAllocator allocator("TEST_CACHE");
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(allocator.Allocate(80, 16));
    std::atomic<int> step{0};
    std::thread other([&] {
        for (void* block : blocks)
            allocator.Deallocate(block);
        void* reused = allocator.Allocate(80, 16);
        step = reused == blocks.back() ? 1 : -1;
        while (step.load() != 2)
            std::this_thread::yield();
        allocator.Deallocate(reused);
    });
    while (step.load() == 0)
        std::this_thread::yield();
    EXPECT_EQ(step.load(), 1);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);
    EXPECT_EQ(allocator.GetUsedBytes(), 80u);
    EXPECT_EQ(allocator.GetReservedBytes(), 80u + kBlockOverhead + 9 * CachedReserve(80));
    step = 2;
    other.join();
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
}

// A thread may still hold cached blocks of an allocator that is gone; the allocator that
// takes over its cache slot never sees them, and they go back to the C library (blocks carved
// from one chunk as well: the chunk goes with the last of them).
TEST(AllocatorBlockCache, BlocksOfADestroyedAllocatorAreNotHandedOutByItsSuccessor)
{
    for (bool stocked : {false, true})
    {
    SCOPED_TRACE(stocked ? "stocked" : "single");
    std::atomic<int> step{0};
    auto waitFor = [&step](int value) {
        while (step.load() != value)
            std::this_thread::yield();
    };
    auto* first = new CachingAllocator("TEST_FIRST");
    CachingAllocator* second = nullptr;
    void* cachedBlock = nullptr;
    bool servedAndRecorded = false;
    std::thread holder([&] {
        {
            std::optional<BlockCacheStocking> stocking;
            if (stocked)
                stocking.emplace();
            cachedBlock = first->Allocate(64, 16);
        }
        first->Deallocate(cachedBlock);  // cached on this thread, with any spares
        step = 1;
        waitFor(2);
        void* fresh = second->Allocate(64, 16);
        // The same address may well come back from the C library, but as a new, recorded block.
        servedAndRecorded = second->Owns(fresh) && second->GetAllocationCount() == 1;
        second->Deallocate(fresh);
    });
    waitFor(1);
    int slot = first->GetThreadCacheSlot();
    delete first;
    second = new CachingAllocator("TEST_SECOND");
    EXPECT_EQ(second->GetThreadCacheSlot(), slot);
    step = 2;
    holder.join();
    EXPECT_TRUE(servedAndRecorded);
    EXPECT_EQ(second->GetAllocationCount(), 0);
    EXPECT_EQ(second->GetReservedBytes(), 0u);
    delete second;
    }
}

// The blocks of one stocking miss share a chunk. A block given back to a chunk that stays
// (one of its blocks is still live) is still reserved memory, and no longer the allocator's:
// nor is any address inside the chunk that was never handed out.
TEST(AllocatorBlockCache, AChunkKeepsItsBytesUntilItsLastBlockGoes)
{
    RunOnStdThread([] {
        CachingAllocator allocator("TEST_CACHE");
        constexpr size_t kSize = 160;
        constexpr size_t kSpares = 63;
        char* kept;
        std::vector<void*> spares;
        {
            BlockCacheStocking stocking;
            kept = static_cast<char*>(allocator.Allocate(kSize, 16));
            for (size_t i = 0; i < kSpares; ++i)
                spares.push_back(allocator.Allocate(kSize, 16));
        }
        // Freed on a thread that exits: they leave its cache for their chunk.
        RunOnStdThread([&] {
            for (void* spare : spares)
                allocator.Deallocate(spare);
        });
        EXPECT_EQ(allocator.GetAllocationCount(), 1);
        EXPECT_EQ(allocator.GetUsedBytes(), kSize);
        EXPECT_EQ(allocator.GetReservedBytes(), kSize + kBlockOverhead + kSpares * CachedReserve(kSize));

        for (void* foreign : {static_cast<void*>(kept + 16), static_cast<void*>(kept - 16),
                              static_cast<void*>(kept - 32), spares.front(), spares.back()})
        {
            EXPECT_FALSE(allocator.Owns(foreign));
            EXPECT_FALSE(allocator.DeallocateIfOwned(foreign));
        }
        EXPECT_TRUE(allocator.Owns(kept));
        memset(kept, 'x', kSize);

        allocator.Deallocate(kept);
        {
            LogCapture capture;
            EXPECT_TRUE(allocator.DeallocateIfOwned(kept));
            EXPECT_TRUE(capture.Contains("A memory block was freed twice; the second free was ignored.", kLogTypeError));
        }
        EXPECT_EQ(allocator.GetReservedBytes(), CachedReserve(kSize) + kSpares * CachedReserve(kSize));
        allocator.FlushCallingThreadCache();
        EXPECT_EQ(allocator.GetReservedBytes(), 0u);
        EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
    });
}

// A loading thread's pattern: blocks carved on one thread, freed on other threads of every
// kind, each of which caches some, gives some back and exits. Every block of every chunk
// returns, and with the last one the chunk (the sanitizers check that it is freed whole, once).
TEST(AllocatorBlockCache, CarvedBlocksFreedOnOtherThreadsAllGoBack)
{
    CachingAllocator allocator("TEST_CACHE");
    std::vector<void*> blocks;
    RunOnStdThread([&] {
        BlockCacheStocking stocking;
        for (int i = 0; i < 500; ++i)
        {
            size_t size = i % 2 == 0 ? 160 : 240;
            blocks.push_back(allocator.Allocate(size, 16));
            memset(blocks.back(), 'x', size);
        }
    });
    EXPECT_EQ(allocator.GetAllocationCount(), 500);
    EXPECT_EQ(allocator.GetUsedBytes(), 250u * (160 + 240));
    // The spares the making thread did not use went back to chunks that stay.
    EXPECT_GT(allocator.GetReservedBytes(), 250u * (160 + 240) + 500 * kBlockOverhead);
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end()), blocks.end());

    auto freeEvery = [&](size_t first) {
        return [&, first] {
            for (size_t i = first; i < blocks.size(); i += 3)
                allocator.Deallocate(blocks[i]);
        };
    };
    RunOnStdThread(freeEvery(0));
    RunOnRawPthread(freeEvery(1));
    EXPECT_EQ(allocator.GetAllocationCount(), 500 - 167 - 167);
    RunOnEngineThread(freeEvery(2));
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

// The labelled path of a stocking thread refills its cache from the label's allocator on a miss,
// without the memory manager: every block is carved, owned and counted by that allocator as the
// manager's path would have, and all of it comes back when another thread frees them.
TEST(AllocatorBlockCache, LabelledAllocationsOfAStockingThreadAreCarvedAndCounted)
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemBaseObject);
    ASSERT_NE(allocator, nullptr);
    const int countBefore = allocator->GetAllocationCount();
    const size_t usedBefore = allocator->GetUsedBytes();
    constexpr size_t kSize = 120;
    constexpr int kBlocks = 150;
    std::vector<void*> blocks;
    RunOnStdThread([&] {
        BlockCacheStocking stocking;
        for (int i = 0; i < kBlocks; ++i)
        {
            blocks.push_back(AllocateLabeled(kSize, kMemBaseObject, 16, "", __LINE__));
            memset(blocks.back(), 'x', kSize);
        }
    });
    for (void* block : blocks)
    {
        ASSERT_NE(block, nullptr);
        EXPECT_NE(BlockChunk::Of(block), nullptr);
        EXPECT_TRUE(allocator->Owns(block));
        EXPECT_EQ(GetMemoryManager().FindAllocatorOwning(block), allocator);
    }
    EXPECT_EQ(allocator->GetAllocationCount(), countBefore + kBlocks);
    EXPECT_EQ(allocator->GetUsedBytes(), usedBefore + kBlocks * kSize);
    std::vector<void*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    RunOnStdThread([&] {
        for (void* block : blocks)
            FreeLabeled(block, kMemBaseObject);
    });
    EXPECT_EQ(allocator->GetAllocationCount(), countBefore);
    EXPECT_EQ(allocator->GetUsedBytes(), usedBefore);
}

// Runs of records and removals walk the tables once per leaf, across leaves and regions; a
// removal path never outlives the leaf it leads to.
TEST(AllocatorBlockCache, OwnershipRunsAcrossLeavesAndRegions)
{
    using Map = AllocationOwnershipMap;
    Map map;
    auto at = [](uintptr_t address) { return reinterpret_cast<const void*>(address); };
    const void* run[] = {at(0x7f0000001000), at(0x7f0000001010), at(0x7f0000001ff0),  // one leaf
                         at(0x7f0000002000),                                           // the next
                         at(0x7e0000000100), at(0x7f0000001020)};                      // another region, back
    bool beyondRoots = true;
    ASSERT_EQ(map.RecordRun(run[0], 16, 2, beyondRoots), 2u);
    ASSERT_EQ(map.RecordRun(run[2], 16, 2, beyondRoots), 2u);   // over the leaf's end
    ASSERT_EQ(map.RecordRun(run[4], 16, 1, beyondRoots), 1u);
    ASSERT_EQ(map.RecordRun(run[5], 16, 1, beyondRoots), 1u);
    EXPECT_FALSE(beyondRoots);
    for (const void* pointer : run)
        EXPECT_TRUE(map.Contains(pointer));
    EXPECT_FALSE(map.Contains(at(0x7f0000001030)));
    EXPECT_EQ(map.RecordRun(run[0], 16, 1, beyondRoots), 1u);  // recording again changes nothing

    Map::RemovalPath path;
    EXPECT_TRUE(map.Remove(run[0], path));
    EXPECT_FALSE(map.Remove(run[0], path));
    EXPECT_FALSE(map.Remove(at(0x7f0000001030), path));
    EXPECT_TRUE(map.Remove(run[3], path));   // its leaf empties and goes
    EXPECT_FALSE(map.Remove(run[3], path));  // the path went with it
    for (const void* pointer : {run[1], run[2], run[5], run[4]})
        EXPECT_TRUE(map.Remove(pointer, path));
    EXPECT_EQ(map.GetTableBytes(), 0u);
    for (const void* pointer : run)
        EXPECT_FALSE(map.Contains(pointer));
}

// A chunk's blocks, several to a table word and spread over leaves, recorded in one run, some
// of them (in one word, and alone in another) already recorded: each is found, nothing between
// them is, and each block is counted once, so the tables go exactly when the last block does.
TEST(AllocatorBlockCache, OwnershipRecordsAChunksBlocksOncePerBlock)
{
    using Map = AllocationOwnershipMap;
    constexpr uintptr_t kFirst = 0x7f0000001f00;
    constexpr size_t kCount = 64;
    for (uintptr_t stride : {uintptr_t(176), uintptr_t(16), uintptr_t(1040)})
    {
        Map map;
        std::vector<const void*> blocks;
        for (size_t i = 0; i < kCount; ++i)
            blocks.push_back(reinterpret_cast<const void*>(kFirst + i * stride));
        bool beyondRoots = true;
        ASSERT_EQ(map.RecordRun(blocks[5], stride, 3, beyondRoots), 3u);
        ASSERT_EQ(map.RecordRun(blocks[40], stride, 1, beyondRoots), 1u);
        ASSERT_EQ(map.RecordRun(blocks[0], stride, kCount, beyondRoots), kCount);
        EXPECT_FALSE(beyondRoots);
        for (const void* block : blocks)
        {
            EXPECT_TRUE(map.Contains(block)) << stride;
            if (stride > 16)
            {
                EXPECT_FALSE(map.Contains(static_cast<const char*>(block) + 16)) << stride;
            }
        }
        EXPECT_FALSE(map.Contains(reinterpret_cast<const void*>(kFirst + kCount * stride))) << stride;
        Map::RemovalPath path;
        for (size_t i = 0; i + 1 < kCount; ++i)
            ASSERT_TRUE(map.Remove(blocks[i], path)) << stride << " " << i;
        EXPECT_GT(map.GetTableBytes(), 0u);
        EXPECT_TRUE(map.Remove(blocks.back(), path));
        EXPECT_EQ(map.GetTableBytes(), 0u) << stride;
    }
}

// The lock-free lookup against tables that are emptied and reused for another region.
TEST(AllocatorBlockCache, OwnershipLookupsFollowTablesThatAreReused)
{
    using Map = AllocationOwnershipMap;
    Map map;
    const void* inRegionA = reinterpret_cast<const void*>(uintptr_t(0x7f0000001000));
    const void* neighbourA = reinterpret_cast<const void*>(uintptr_t(0x7f0000001010));
    const void* inRegionB = reinterpret_cast<const void*>(uintptr_t(0x7e0000002000));
    ASSERT_EQ(map.Record(inRegionA), Map::RecordResult::kRecorded);
    Map::LeafMemo memo;
    EXPECT_EQ(map.LookUpWithoutLock(inRegionA, memo), Map::Lookup::kPresent);
    EXPECT_EQ(map.LookUpInMemo(neighbourA, memo), Map::Lookup::kAbsent);  // same leaf, from the memo
    size_t tableBytes = map.GetTableBytes();

    ASSERT_TRUE(map.Remove(inRegionA));  // every table of region A is emptied
    EXPECT_EQ(map.GetTableBytes(), 0u);
    EXPECT_EQ(map.LookUpInMemo(inRegionA, memo), Map::Lookup::kUnsure);  // the memo no longer holds
    ASSERT_EQ(map.Record(inRegionB), Map::RecordResult::kRecorded);     // reuses region A's tables
    EXPECT_EQ(map.GetTableBytes(), tableBytes);
    EXPECT_EQ(map.LookUpWithoutLock(inRegionA, memo), Map::Lookup::kUnsure);  // its root is gone
    EXPECT_EQ(map.LookUpWithoutLock(inRegionB, memo), Map::Lookup::kPresent);
    EXPECT_FALSE(map.Contains(inRegionA));
}

// Cached blocks of the main thread go back before the allocator set is retired, and frees
// while it is retired do not cache again.
TEST(AllocatorBlockCache, ShutdownReturnsTheMainThreadsCachedBlocks)
{
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* defaults = manager.GetAllocator(kMemDefault);
    static_cast<CachingAllocator*>(defaults)->FlushCallingThreadCache();  // room in the thread's bound
    auto cachedBytes = [defaults] {
        return defaults->GetReservedBytes() - defaults->GetUsedBytes() -
               kBlockOverhead * static_cast<size_t>(defaults->GetAllocationCount());
    };
    void* freedBefore = AllocateLabeled(300, kMemDefault, 16, "", __LINE__);
    void* freedWhileRetired = AllocateLabeled(300, kMemDefault, 16, "", __LINE__);
    FreeLabeled(freedBefore, kMemDefault);
    size_t cachedBeforeShutdown = cachedBytes();
    EXPECT_GE(cachedBeforeShutdown, CachedReserve(300));

    MemoryManager::ThreadCleanup();
    size_t cachedAfterShutdown = cachedBytes();
    EXPECT_LE(cachedAfterShutdown, cachedBeforeShutdown - CachedReserve(300));
    int count = defaults->GetAllocationCount();
    FreeLabeled(freedWhileRetired, kMemDefault);  // reaches its owner, which no longer caches
    EXPECT_EQ(defaults->GetAllocationCount(), count - 1);
    EXPECT_EQ(cachedBytes(), cachedAfterShutdown);
    MemoryManager::ThreadInitialize();
    EXPECT_TRUE(manager.IsInitialized());
}
