/*
 * Exercises the memory allocators through their public calls and through the raw bytes they place
 * ahead of a block. A test usually builds its own allocator, drives it through allocate,
 * reallocate and free, and compares counters, ownership answers and captured log text with exact
 * numbers. Those numbers encode the header layout, the size classes and the pool rules, so a
 * change to one of these in an allocator shows up here as a changed constant. The low-level heap
 * is a template argument, which lets one test swap in a heap that fails on demand. Blocks are
 * returned before the final checks, because several tests expect reserved and overhead bytes to
 * fall back to zero.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/DynamicHeapAllocatorImpl.h"
#include "Runtime/CoreServices/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"
#include "Runtime/CoreServices/Memory/OrvexDefaultAllocator.h"
#include "Runtime/CoreServices/Memory/TlsfPool.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RunOnThreads.h"

namespace
{
using TestDefaultAllocator = OrvexDefaultAllocator<LowLevelAllocator>;
using TestDynamicHeapAllocator = DynamicHeapAllocator<LowLevelAllocator>;
constexpr size_t kOneMegabyte = 0x100000;

// The tests expect this word to hold the requested size shifted left by one, with the low bit set
// when bytes were skipped to reach the alignment: a 40-byte block gives 80 or 81. The pointer must
// have eight readable bytes ahead of it. Copying with memcpy avoids reading the memory through a
// pointer of another type.
uint64_t HeaderWordBefore(const void* pointer)
{
    uint64_t word;
    memcpy(&word, static_cast<const char*>(pointer) - 8, sizeof(word));
    return word;
}

// A C library that has run dry, counting what was asked of it.
struct ExhaustedLowLevelHeap
{
    // Static because the allocator takes this heap as a type and never holds an object of it. The
    // counts therefore outlive a single allocator, and a test has to reset them before it starts.
    static inline int s_MallocCalls = 0;
    static inline size_t s_LastMallocSize = 0;
    static void* Malloc(size_t size)
    {
        s_MallocCalls += 1;
        s_LastMallocSize = size;
        return nullptr;
    }
    static void* Realloc(void*, size_t) { return nullptr; }
    static void* Calloc(size_t, size_t) { return nullptr; }
    static void Free(void*) {}
};
}

TEST(AllocatorDefault, HeaderRecordsSizeAndFillsSkippedBytes)
{
    TestDefaultAllocator allocator("TEST_DEFAULT");
    for (size_t alignment : {16u, 32u, 64u, 128u})
    {
        char* pointer = static_cast<char*>(allocator.Allocate(40, alignment));
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer) % alignment, 0u);
        uint64_t word = HeaderWordBefore(pointer);
        EXPECT_EQ(word >> 1, 40u);
        if ((word & 1) != 0)
        {
            // The skip count occupies the four bytes just ahead of the header word, which are the
            // last four of the skipped bytes. It exists only when the low bit is set, so it must
            // not be read otherwise.
            int32_t skipped;
            memcpy(&skipped, pointer - 12, sizeof(skipped));
            uintptr_t raw = reinterpret_cast<uintptr_t>(pointer) - 8 - static_cast<uintptr_t>(skipped);
            // The skip is the smallest distance that puts the address after the 8-byte header on
            // the alignment. With alignment 64 and raw at 16 past a multiple of 64, (-8 - 16) & 63
            // is 40, and 16 + 40 + 8 = 64.
            EXPECT_EQ((0 - 8 - raw) & (alignment - 1), static_cast<uintptr_t>(skipped));
            // Stops four bytes short because the end of the skipped region holds the count itself,
            // not the fill pattern.
            for (int32_t i = 0; i < skipped - 4; ++i)
                EXPECT_EQ(static_cast<unsigned char>(reinterpret_cast<char*>(raw)[i]), 0xAA);
        }
        allocator.Deallocate(pointer);
    }
}

TEST(AllocatorDefault, SixteenAlignedCLibraryBlockSkipsEightBytes)
{
    TestDefaultAllocator allocator("TEST_DEFAULT");
    char* pointer = static_cast<char*>(allocator.Allocate(64, 16));
    uint64_t word = HeaderWordBefore(pointer);
    int32_t skipped = 0;
    if (word & 1)
        memcpy(&skipped, pointer - 12, sizeof(skipped));
    uintptr_t raw = reinterpret_cast<uintptr_t>(pointer) - 8 - static_cast<uintptr_t>(skipped);
    // Both outcomes are accepted, since the C library decides where the raw block lands. For raw
    // at a multiple of 16 the header would end at 8 mod 16, so eight bytes are skipped: four of
    // fill, then the four-byte count.
    if (raw % 16 == 0)
    {
        EXPECT_EQ(word & 1, 1u);
        EXPECT_EQ(skipped, 8);
        EXPECT_EQ(memcmp(reinterpret_cast<char*>(raw), "\xAA\xAA\xAA\xAA", 4), 0);
    }
    else
        EXPECT_EQ(word & 1, 0u);  // an 8-mod-16 block needs no skip
    allocator.Deallocate(pointer);
}

TEST(AllocatorDefault, StatisticsAndOwnershipTablesComeAndGo)
{
    TestDefaultAllocator allocator("TEST_DEFAULT");
    // One region's tables come to 308 entries of 8 bytes, 2464 bytes in total. The test keeps a
    // single block alive, so one set of tables is all it should see.
    const size_t kAllTablesOfOneRegion = (129 + 129 + 33 + 17) * 8;
    char* pointer = static_cast<char*>(allocator.Allocate(100, 16));
    EXPECT_EQ(allocator.GetAllocationCount(), 1);
    EXPECT_EQ(allocator.GetUsedBytes(), 100u);
    // 100 requested bytes plus 23 of overhead: 8 for the header and 15, the alignment minus one,
    // as room for the skip.
    EXPECT_EQ(allocator.GetReservedBytes(), 123u);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 100u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 23u + kAllTablesOfOneRegion);
    EXPECT_TRUE(allocator.Owns(pointer));
    // Ownership here goes by the exact start address of a block; a pointer into its middle is
    // refused.
    EXPECT_FALSE(allocator.Owns(pointer + 16));
    EXPECT_EQ(allocator.GetAllocationSize(pointer), 100u);

    // Freed into the thread's cache: no longer used, still reserved at its class size (112),
    // still recorded, so the tables stay.
    allocator.Deallocate(pointer);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 112u + 23u);
    EXPECT_EQ(allocator.GetOverheadBytes(), kAllTablesOfOneRegion);
    EXPECT_FALSE(allocator.Owns(pointer));

    // Emptying the cache is what finally gives the block back, so reserved bytes and tables can
    // reach zero. The peak is not lowered by it.
    allocator.FlushCallingThreadCache();
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);  // every table released once empty
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 100u);
}

TEST(AllocatorDefault, ForeignPointersAreNeitherOwnedNorFreed)
{
    TestDefaultAllocator allocator("TEST_DEFAULT");
    // The tests pass the address 16 bytes in, so the bytes where a header would sit still belong
    // to the array.
    alignas(16) char onStack[64] = {};
    void* fromCLibrary = malloc(64);
    EXPECT_FALSE(allocator.Owns(onStack + 16));
    EXPECT_FALSE(allocator.DeallocateIfOwned(onStack + 16));
    EXPECT_FALSE(allocator.DeallocateIfOwned(fromCLibrary));
    allocator.Deallocate(onStack + 16);  // no effect: not ours
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    free(fromCLibrary);
}

TEST(AllocatorDefault, ReallocationKeepsContentsAcrossAlignments)
{
    TestDefaultAllocator allocator("TEST_DEFAULT");
    char* pointer = static_cast<char*>(allocator.Allocate(200, 128));
    // Since 7 is odd, the products differ for all 200 positions even after being cut to a byte, so
    // a copy shifted by some offset cannot pass unnoticed.
    for (int i = 0; i < 200; ++i)
        pointer[i] = static_cast<char>(i * 7);
    char* moved = static_cast<char*>(allocator.Reallocate(pointer, 150, 16));
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(moved[i], static_cast<char>(i * 7));
    // The block shrank to 150 bytes in the previous step, so just those bytes are defined after
    // growing and are compared.
    char* grown = static_cast<char*>(allocator.Reallocate(moved, 5000, 256));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % 256, 0u);
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(grown[i], static_cast<char>(i * 7));
    EXPECT_EQ(allocator.GetAllocationCount(), 1);
    EXPECT_EQ(allocator.GetUsedBytes(), 5000u);
    allocator.Deallocate(grown);
}

TEST(AllocatorNewDelete, OwnsOnlyTheBlocksItHandedOut)
{
    IphoneNewLabelAllocator allocator("TEST_NEW_DELETE");
    void* mine = allocator.Allocate(100, 16);
    void* fromCLibrary = malloc(100);
    alignas(16) char onStack[64] = {};
    TestDefaultAllocator other("TEST_DEFAULT");
    // Points 64 bytes into a live block of another allocator; the start has to be recovered by
    // subtracting 64 before it can be freed.
    char* insideAnotherBlock = static_cast<char*>(other.Allocate(256, 16)) + 64;

    EXPECT_TRUE(allocator.Owns(mine));
    // A lower bound rather than an exact figure, unlike the default allocator, which reports the
    // requested 100.
    EXPECT_GE(allocator.GetAllocationSize(mine), 100u);
    EXPECT_FALSE(allocator.Owns(nullptr));
    EXPECT_FALSE(allocator.Owns(fromCLibrary));
    EXPECT_FALSE(allocator.Owns(onStack + 16));
    EXPECT_FALSE(allocator.Owns(insideAnotherBlock));
    EXPECT_FALSE(allocator.DeallocateIfOwned(fromCLibrary));
    EXPECT_FALSE(allocator.DeallocateIfOwned(insideAnotherBlock));
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);  // statistics stay 0

    char* grown = static_cast<char*>(allocator.Reallocate(mine, 1000, 32));
    EXPECT_TRUE(allocator.Owns(grown));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % 32, 0u);
    EXPECT_TRUE(allocator.DeallocateIfOwned(grown));
    EXPECT_FALSE(allocator.Owns(grown));
    other.Deallocate(insideAnotherBlock - 64);
    free(fromCLibrary);
}

// Threads allocate, hand their blocks to a neighbour and free the neighbour's, while others
// ask about ownership: a lost update in the bookkeeping shows as a statistic or a table that
// does not return to zero, a missing lock as a sanitizer report.
template <class Allocator>
void ExpectConcurrentUseLeavesNothingBehind(Allocator& allocator)
{
    constexpr int kThreads = 4;
    constexpr int kBlocksPerThread = 2000;
    std::vector<std::vector<void*>> blocks(kThreads);
    // Each thread writes its own slot, so the counters need no lock and are read once the threads
    // are done.
    std::vector<int> failures(kThreads, 0);
    RunOnThreads(kThreads, [&](int t) {
        for (int i = 0; i < kBlocksPerThread; ++i)
        {
            // Cycles through 16, 64, 112, 160 and 208 bytes, so several sizes are in play at once.
            void* block = allocator.Allocate(16 + (i % 5) * 48, 16);
            if (block == nullptr || !allocator.Owns(block))
                ++failures[t];
            blocks[t].push_back(block);
        }
    });
    // Reads lists filled by other threads in the first round, so it relies on RunOnThreads
    // returning only when its threads have finished. Nothing allocates during this round, so a
    // freed address cannot be handed out again and Owns must answer false.
    RunOnThreads(kThreads, [&](int t) {
        for (void* block : blocks[(t + 1) % kThreads])
            if (!allocator.DeallocateIfOwned(block) || allocator.Owns(block))
                ++failures[t];
    });
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    // No cache is flushed here. As a cached block keeps its tables, zero for the default allocator
    // also requires that the worker threads' caches hold nothing any more.
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

TEST(AllocatorDefault, ConcurrentUseLeavesNothingBehind)
{
    TestDefaultAllocator allocator("TEST_DEFAULT");
    ExpectConcurrentUseLeavesNothingBehind(allocator);
}

TEST(AllocatorNewDelete, ConcurrentUseLeavesNothingBehind)
{
    IphoneNewLabelAllocator allocator("TEST_NEW_DELETE");
    ExpectConcurrentUseLeavesNothingBehind(allocator);
}

TEST(AllocatorDynamicHeap, RoundsRequestsToTheirSizeClass)
{
    struct Case
    {
        size_t size, alignment, expected;
    };
    // The expected sizes fit steps of 1/32 of the power of two at or below the request, with 16 as
    // the smallest step. 5000 lies above 4096, so the step is 128 and 40 * 128 = 5120; 70000 lies
    // above 65536, so the step is 2048 and 35 * 2048 = 71680. A result of 0 marks a size that
    // cannot be rounded up without overflow.
    const Case kCases[] = {{1, 16, 16},      {24, 16, 32},      {32, 16, 32},    {33, 16, 48},
                           {100, 16, 112},   {1000, 16, 1008},  {5000, 16, 5120}, {5000, 64, 5120},
                           {70000, 16, 71680}, {SIZE_MAX - 20, 16, 0}};
    for (const Case& c : kCases)
        EXPECT_EQ(TestDynamicHeapAllocator::RoundedRequestSize(c.size, c.alignment), c.expected) << c.size;

    TestDynamicHeapAllocator allocator(kOneMegabyte, 0, true, "TEST_DYNAMIC");
    void* block = allocator.Allocate(100, 16);
    EXPECT_EQ(allocator.GetAllocationSize(block), 112u);
    EXPECT_EQ(allocator.GetUsedBytes(), 112u);
    allocator.Deallocate(block);

    LogCapture capture;
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 20, 16), nullptr);
    EXPECT_TRUE(capture.Contains("Size overflow in allocator.", kLogTypeError));
}

TEST(AllocatorDynamicHeap, PoolsAreCreatedForSmallRequestsAndReleasedWhenEmpty)
{
    TestDynamicHeapAllocator allocator(kOneMegabyte, 0, true, "TEST_DYNAMIC");
    void* first = allocator.Allocate(100 * 1024, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(allocator.GetPoolCount(), 1);
    EXPECT_EQ(allocator.GetReservedBytes(), kOneMegabyte);
    void* second = allocator.Allocate(100 * 1024, 16);
    EXPECT_EQ(allocator.GetPoolCount(), 1);
    EXPECT_TRUE(allocator.Owns(first));
    EXPECT_TRUE(allocator.Owns(static_cast<char*>(second) + 10));  // anywhere inside a pool
    EXPECT_EQ(allocator.GetAllocationCount(), 2);

    allocator.Deallocate(first);
    EXPECT_EQ(allocator.GetPoolCount(), 1);
    // The pool outlived the first free because this block was still in it; freeing the last one
    // releases the whole megabyte.
    allocator.Deallocate(second);
    EXPECT_EQ(allocator.GetPoolCount(), 0);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

TEST(AllocatorDynamicHeap, LargeRequestsTryOnlyTheLatestPoolThenGoDirect)
{
    TestDynamicHeapAllocator allocator(kOneMegabyte, 0, true, "TEST_DYNAMIC");
    const size_t k300KB = 300 * 1024;
    void* alone = allocator.Allocate(k300KB, 16);  // no pool yet: the direct path, no pool made
    EXPECT_EQ(allocator.GetPoolCount(), 0);
    // A direct block reports the exact size asked for.
    EXPECT_EQ(allocator.GetAllocationSize(alone), k300KB);
    EXPECT_EQ(allocator.GetReservedBytes(), k300KB);

    void* small = allocator.Allocate(100 * 1024, 16);
    void* inPool[2] = {allocator.Allocate(k300KB, 16), allocator.Allocate(k300KB, 16)};
    // 100 KB plus three times 300 KB is 1000 KB, below the nominal 1024 KB, so this request going
    // direct depends on what bookkeeping and rounding take from the pool. Changing the sizes above
    // can change the path taken.
    void* beyond = allocator.Allocate(k300KB, 16);  // the pool is full: direct again
    EXPECT_EQ(allocator.GetPoolCount(), 1);
    // Counts the pool and the two direct blocks, alone and beyond; the two blocks inside the pool
    // add nothing.
    EXPECT_EQ(allocator.GetReservedBytes(), kOneMegabyte + 2 * k300KB);
    EXPECT_EQ(allocator.GetAllocationSize(beyond), k300KB);
    EXPECT_EQ(HeaderWordBefore(beyond) >> 1, k300KB);
    for (void* block : {alone, small, inPool[0], inPool[1], beyond})
    {
        EXPECT_TRUE(allocator.Owns(block));
        EXPECT_TRUE(allocator.DeallocateIfOwned(block));
    }
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
    int unrelated = 0;
    EXPECT_FALSE(allocator.Owns(&unrelated));
    EXPECT_FALSE(allocator.DeallocateIfOwned(&unrelated));
}

TEST(AllocatorDynamicHeap, ReallocationResizesInItsPoolOrMoves)
{
    TestDynamicHeapAllocator allocator(kOneMegabyte, 0, true, "TEST_DYNAMIC");
    char* block = static_cast<char*>(allocator.Allocate(64, 16));
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<char>(i);
    char* grown = static_cast<char*>(allocator.Reallocate(block, 4000, 16));
    EXPECT_EQ(grown, block);  // the free rest of the pool follows it
    // Used bytes follow the size the pool really gave the block, which need not be 4000.
    EXPECT_EQ(allocator.GetUsedBytes(), TlsfPool::BlockSize(grown));
    // Two megabytes cannot fit in a one-megabyte pool, which forces a move and a copy of the
    // contents.
    char* large = static_cast<char*>(allocator.Reallocate(grown, 2 * kOneMegabyte, 16));
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(large[i], static_cast<char>(i));
    EXPECT_EQ(allocator.GetPoolCount(), 0);  // the pool emptied when the block left it
    // Reallocating to zero bytes acts as a free and returns null, so large must not be used
    // afterwards.
    EXPECT_EQ(allocator.Reallocate(large, 0, 16), nullptr);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

TEST(AllocatorDynamicHeap, ExhaustedHeapHalvesPoolsThenProbesFiveTimes)
{
    ExhaustedLowLevelHeap::s_MallocCalls = 0;
    DynamicHeapAllocator<ExhaustedLowLevelHeap> allocator(kOneMegabyte, 0, true, "TEST_EXHAUSTED");
    LogCapture capture;
    EXPECT_EQ(allocator.Allocate(100 * 1024, 16), nullptr);
    // Pools of 1 MB, 512 KB and 256 KB (each above twice the request), then five direct tries.
    EXPECT_EQ(ExhaustedLowLevelHeap::s_MallocCalls, 3 + 5);
    // The last call is a direct try: 102400 bytes plus 15 for alignment and 8 for the header,
    // 102423 in all.
    EXPECT_EQ(ExhaustedLowLevelHeap::s_LastMallocSize, 100u * 1024 + 15 + 8);
    std::string expected;
    // Four failed probes are logged with their number; the fifth failure produces the final
    // message instead. Comparing the whole text also proves that failed pool attempts print
    // nothing.
    for (int attempt = 1; attempt <= 4; ++attempt)
        expected += "DynamicHeapAllocator allocation probe " + std::to_string(attempt) +
                    " failed - Could not get memory for large allocation 102400.\n";
    expected += "DynamicHeapAllocator out of memory - Could not get memory for large allocation 102400!\n";
    EXPECT_EQ(capture.ConsoleText(), expected);
}

TEST(AllocatorLowLevel, CallocRefusesAnOverflowingProduct)
{
    LogCapture capture;
    // 2^33 * 2^31 is 2^64, which wraps to 0 in a 64-bit size_t, so an unchecked product would look
    // like a request for no bytes.
    EXPECT_EQ(LowLevelAllocator::Calloc(size_t(1) << 33, size_t(1) << 31), nullptr);
    EXPECT_TRUE(capture.Contains("Overflow in memory allocator.", kLogTypeError));
    unsigned char* zeroed = static_cast<unsigned char*>(LowLevelAllocator::Calloc(16, 8));
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(zeroed[i], 0);
    LowLevelAllocator::Free(zeroed);
    LowLevelAllocator::Free(nullptr);
}

TEST(AllocatorTlsf, PoolsHaveAMinimumSizeAndAlignBlocks)
{
    EXPECT_EQ(TlsfPool::ControlAndSentinelBytes(), 6552u);
    alignas(16) static char memory[16384];
    {
        LogCapture capture;
        // One byte under the limit, which is 6552 bytes of bookkeeping plus 24 for the smallest
        // block.
        EXPECT_EQ(TlsfPool::Create(memory, 6575), nullptr);
        EXPECT_EQ(capture.ConsoleText(), "tlsf_create: Pool size must be at least 6576 bytes.\n");
    }
    TlsfPool::Handle smallest = TlsfPool::Create(memory, 6576);
    ASSERT_NE(smallest, nullptr);
    // The pool functions take the alignment before the size, the reverse of the allocators'
    // Allocate. These 24 bytes use up the smallest pool, so the next request fails while the pool
    // stays consistent.
    void* only = TlsfPool::AllocateAligned(smallest, 8, 24);
    EXPECT_NE(only, nullptr);
    EXPECT_EQ(TlsfPool::AllocateAligned(smallest, 8, 8), nullptr);
    EXPECT_EQ(TlsfPool::Check(smallest), 0);

    // Builds a new pool over the same memory, so the handle smallest and its block must not be
    // used from here on.
    TlsfPool::Handle pool = TlsfPool::Create(memory, sizeof(memory));
    void* blocks[6];
    const size_t kAlignments[] = {16, 32, 64, 128, 256, 512};
    for (int i = 0; i < 6; ++i)
    {
        blocks[i] = TlsfPool::AllocateAligned(pool, kAlignments[i], 40 + i * 30);
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % kAlignments[i], 0u);
        memset(blocks[i], i, 40 + i * 30);
    }
    EXPECT_EQ(TlsfPool::Check(pool), 0);
    // Frees blocks 0, 2 and 4, leaving holes between the live ones, so the move below runs on a
    // fragmented pool.
    for (int i = 0; i < 6; i += 2)
        TlsfPool::Free(pool, blocks[i]);
    void* moved = TlsfPool::ReallocateAligned(pool, blocks[1], 1024, 70);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % 1024, 0u);
    // Block 1 was 40 + 30 = 70 bytes filled with the value 1; checking its last byte shows the
    // copy reached the end.
    EXPECT_EQ(static_cast<char*>(moved)[69], 1);
    EXPECT_EQ(TlsfPool::Check(pool), 0);
}
