/*
 * Checks the short-lived-memory allocators through their public calls and, where the statistics
 * cannot tell enough, through the 16 bytes that precede a returned pointer. Stack and job tests
 * build small private allocators, so that fitting, overflowing and reuse happen at known byte
 * counts. The thread tests go through the memory manager instead: a worker initialises its own
 * stack, uses it and cleans it up, and where the main thread must act in between, an atomic phase
 * holds each side back until the other is done. The text tests draw on the running thread's stack
 * and need it to exist.
 */
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/CoreServices/Memory/TLSAllocator.h"
#include "Runtime/CoreServices/Memory/TempLabelString.h"
#include "Runtime/CoreServices/Memory/ThreadsafeLinearAllocator.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr size_t kStackTestMegabyte = 0x100000;

// Mirror of the bookkeeping in front of a stack entry: the link sits 16 bytes before the pointer,
// the size word 8 bytes before it. The tests below depend on these offsets, so a change of the
// allocator's header layout must be repeated here.
struct StackEntryHeader
{
    void* previousTop;
    // The size is stored shifted left by one, which leaves the lowest bit for the freed state: a
    // live entry of 10 bytes reads 20.
    uint32_t sizeAndFreed;
};

// Copies the fields out with memcpy instead of casting the address. The pointer must have been
// served from the stack's block; an overflowed one has no such header to read.
StackEntryHeader StackHeaderOf(const void* pointer)
{
    StackEntryHeader header;
    memcpy(&header.previousTop, static_cast<const char*>(pointer) - 16, 8);
    memcpy(&header.sizeAndFreed, static_cast<const char*>(pointer) - 8, 4);
    return header;
}

// Mirror of the 16 bytes in front of a job allocation. From the lowest bit up, the tag holds the
// block index (8 bits), the overflow flag (0x100), a 23-bit distance from bit 9 and a 28-bit
// marker from bit 32.
struct JobEntryHeader
{
    uint64_t size;
    uint64_t tag;
};

// Also usable on an entry that was just freed, as long as nothing has been allocated over it
// since.
JobEntryHeader JobHeaderOf(const void* pointer)
{
    JobEntryHeader header;
    memcpy(&header, static_cast<const char*>(pointer) - 16, sizeof(header));
    return header;
}
}

TEST(AllocatorStack, EntriesChainThroughTheirHeaders)
{
    StackAllocator stack(4096, kMemTempOverflow, "TEST_STACK");
    char* first = static_cast<char*>(stack.Allocate(10, 16));
    char* second = static_cast<char*>(stack.Allocate(100, 64));
    EXPECT_TRUE(stack.IsInsideBlock(first));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 64, 0u);
    // The bottom entry has nothing beneath it, so its link is null; the second one links to the
    // first entry's user pointer, not to its header.
    EXPECT_EQ(StackHeaderOf(first).previousTop, nullptr);
    EXPECT_EQ(StackHeaderOf(first).sizeAndFreed, 10u << 1);
    EXPECT_EQ(StackHeaderOf(second).previousTop, first);
    EXPECT_EQ(StackHeaderOf(second).sizeAndFreed, 100u << 1);
    EXPECT_EQ(stack.GetUsedBytes(), 110u);
    // Two headers of 16 bytes. The gap that aligning the second entry to 64 leaves after the
    // 10-byte one is not counted as overhead.
    EXPECT_EQ(stack.GetOverheadBytes(), 32u);
    EXPECT_EQ(stack.GetReservedBytes(), 4096u);
    EXPECT_EQ(stack.GetAllocationSize(second), 100u);
    EXPECT_TRUE(stack.Owns(first));
    stack.Deallocate(second);
    stack.Deallocate(first);
}

TEST(AllocatorStack, FreeingInAnyOrderEmptiesTheStack)
{
    StackAllocator stack(4096, kMemTempOverflow, "TEST_STACK");
    void* a = stack.Allocate(32, 16);
    void* b = stack.Allocate(32, 16);
    void* c = stack.Allocate(32, 16);
    stack.Deallocate(c);
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetAllocationCount(), 0);

    // Now the lower entry goes first. Its bytes and its count leave the statistics at once, but
    // the stack cannot drop below the live entry above it.
    void* lower = stack.Allocate(32, 16);
    void* upper = stack.Allocate(32, 16);
    stack.Deallocate(lower);  // only marked: its room returns with the entry above it
    EXPECT_FALSE(stack.IsEmpty());
    EXPECT_EQ(stack.GetAllocationCount(), 1);
    EXPECT_EQ(stack.GetUsedBytes(), 32u);
    stack.Deallocate(upper);
    EXPECT_TRUE(stack.IsEmpty());
    // Getting the old lower address back proves that freeing the upper entry released both, not
    // just itself.
    EXPECT_EQ(stack.Allocate(32, 16), lower);  // the space came back
    stack.Deallocate(lower);
}

TEST(AllocatorStack, WhatDoesNotFitGoesToTheOverflowLabel)
{
    StackAllocator stack(4096, kMemTempOverflow, "TEST_STACK");
    BaseAllocator* overflow = GetMemoryManager().GetAllocator(kMemTempOverflow);
    void* big = stack.Allocate(8000, 16);
    EXPECT_FALSE(stack.IsInsideBlock(big));
    EXPECT_TRUE(overflow->Owns(big));
    EXPECT_EQ(stack.GetOverflowBytes(), 8000);
    // Owns also answers for overflowed blocks, unlike IsInsideBlock, so a caller can hand either
    // kind back to the stack.
    EXPECT_TRUE(stack.Owns(big));
    void* bigger = stack.Reallocate(big, 9000, 16);
    EXPECT_EQ(stack.GetOverflowBytes(), 9000);
    // A peak of 9000 and not 17000: the resize replaces the old 8000 bytes in the count instead of
    // adding both sizes for a moment.
    EXPECT_EQ(stack.GetPeakOverflowBytes(), 9000);
    EXPECT_TRUE(stack.DeallocateIfOwned(bigger));
    EXPECT_EQ(stack.GetOverflowBytes(), 0);
    EXPECT_EQ(stack.GetUsedBytes(), 0u);  // overflow bytes are not the stack's own
}

TEST(AllocatorStack, ReallocationResizesTheTopInPlace)
{
    StackAllocator stack(4096, kMemTempOverflow, "TEST_STACK");
    char* lower = static_cast<char*>(stack.Allocate(64, 16));
    char* top = static_cast<char*>(stack.Allocate(64, 16));
    memset(lower, 'L', 64);
    memset(top, 'T', 64);
    // The top entry can grow where it lies because nothing follows it: 16 + 64 + 16 + 1000 = 1096
    // bytes of the 4096.
    EXPECT_EQ(stack.Reallocate(top, 1000, 16), top);
    EXPECT_EQ(stack.GetUsedBytes(), 1064u);
    EXPECT_EQ(stack.Reallocate(lower, 32, 16), lower);  // shrinking below the top stays put
    // Growing an entry with another above it has to move it. Just 32 bytes of content are left
    // after the shrink, so byte 31 is the last one that must survive.
    char* moved = static_cast<char*>(stack.Reallocate(lower, 200, 16));
    EXPECT_NE(moved, lower);
    EXPECT_EQ(moved[31], 'L');
    EXPECT_EQ(stack.GetAllocationSize(moved), 200u);
    stack.Deallocate(moved);
    stack.Deallocate(top);
    // The old place of the moved entry was never freed by hand: the stack can be empty here only
    // if Reallocate released it.
    EXPECT_TRUE(stack.IsEmpty());
}

// A block whose end is not 16-aligned: entries may reach into its last partial granule only
// by growing the top in place; nothing is ever placed past the end.
TEST(AllocatorStack, ABlockEndOffTheGranuleIsNeverPassed)
{
    StackAllocator stack(1000, kMemTempOverflow, "TEST_STACK");
    char* top = static_cast<char*>(stack.Allocate(960, 16));
    ASSERT_TRUE(stack.IsInsideBlock(top));
    // The first entry starts right after its header, which gives the start of the block for the
    // checks below.
    char* blockStart = top - 16;
    EXPECT_EQ(stack.Reallocate(top, 983, 16), top);  // ends at byte 999 of 1000
    memset(top, 'T', 983);
    // The top ends at 999, so the next 16-aligned header would start at 1008, already past the
    // end. A room check that subtracts that position from the end without a sign test would wrap
    // around and accept it.
    void* beyond = stack.Allocate(1, 16);
    EXPECT_FALSE(stack.IsInsideBlock(beyond));  // no room left: the overflow label serves it
    stack.Deallocate(beyond);
    void* aligned = stack.Allocate(1, 32);
    EXPECT_FALSE(stack.IsInsideBlock(aligned));
    stack.Deallocate(aligned);
    // The last byte of the grown entry is still intact, so neither failed attempt wrote a header
    // over it.
    EXPECT_EQ(top[982], 'T');
    stack.Deallocate(top);
    EXPECT_TRUE(stack.IsEmpty());

    // Filling it entry by entry: 16-byte header + 48 bytes each, and the last one that fits.
    std::vector<char*> entries;
    // Declared outside the loop because the pointer that ends the loop is a live overflow block,
    // which still has to be freed below.
    char* entry = nullptr;
    while (stack.IsInsideBlock(entry = static_cast<char*>(stack.Allocate(48, 16))))
        entries.push_back(entry);
    ASSERT_EQ(entries.size(), 15u);  // 15 * 64 = 960; a 16th would need bytes 960 to 1024
    EXPECT_EQ(entries.back() + 48, blockStart + 960);
    EXPECT_EQ(stack.GetOverflowBytes(), 48);
    stack.Deallocate(entry);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        stack.Deallocate(*it);
    EXPECT_EQ(stack.GetAllocationCount(), 0);
}

TEST(AllocatorStack, MainThreadStackGrowsAfterAnOverflowedFrame)
{
    // The main thread's stack overflows into the job allocator.
    StackAllocator stack(kStackTestMegabyte, kMemTempJobAlloc, "TEST_STACK");
    void* held = stack.Allocate(100, 16);
    void* big = stack.Allocate(2 * kStackTestMegabyte, 16);
    EXPECT_FALSE(stack.IsInsideBlock(big));
    EXPECT_EQ(stack.GetOverflowBytes(), int64_t(2 * kStackTestMegabyte));
    stack.Deallocate(big);
    stack.PerformMaintenance(false);
    EXPECT_EQ(stack.GetBlockSize(), kStackTestMegabyte);  // not empty yet: no growth

    stack.Deallocate(held);
    stack.PerformMaintenance(false);
    // The overflow peak is added to the old size: 1 MB + 2 MB.
    EXPECT_EQ(stack.GetBlockSize(), 3 * kStackTestMegabyte);
    EXPECT_EQ(stack.GetReservedBytes(), 3 * kStackTestMegabyte);
    // Growth resets the overflow peak. Were it kept, the next maintenance would add the same 2 MB
    // again.
    EXPECT_EQ(stack.GetPeakOverflowBytes(), 0);
    stack.PerformMaintenance(false);
    EXPECT_EQ(stack.GetBlockSize(), 3 * kStackTestMegabyte);  // nothing overflowed since

    StackAllocator small(0x10000, kMemTempOverflow, "TEST_STACK");
    // Freeing null must be accepted without effect.
    stack.Deallocate(nullptr);
    small.Deallocate(small.Allocate(0x18000, 16));
    small.PerformMaintenance(false);
    EXPECT_EQ(small.GetBlockSize(), 0x40000u);  // 64 KB + 96 KB rounds up to 256 KB
}

// Maintenance run by the main thread must leave another thread's stack alone, even one that has
// overflowed. The worker stores its findings in plain variables, which are read after join, when
// its writes are visible.
TEST(AllocatorStack, OtherThreadsKeepTheirStackSizeAndMayResizeItWhileEmpty)
{
    std::atomic<int> phase{0};
    size_t sizeAfterMainMaintenance = 0;
    size_t sizeAfterExplicitResize = 0;
    bool resizeRefusedWhileInUse = false;
    std::thread worker([&] {
        MemoryManager::InitializeThreadTempAllocator(0);
        StackAllocator* stack = TLSAllocator<StackAllocator>::GetCurrentThreadStack();
        // 100 KB does not fit the 64 KB stack that a requested size of 0 gives, so this leaves an
        // overflow behind that would justify growth.
        FreeLabeled(AllocateLabeled(100 * 1024, kMemTempAlloc, 16, "", __LINE__), kMemTempAlloc);
        phase = 1;
        // Keeps the worker's stack alive and idle until the main thread's maintenance has
        // finished.
        while (phase != 2)
            std::this_thread::yield();
        sizeAfterMainMaintenance = stack->GetBlockSize();
        void* held = AllocateLabeled(64, kMemTempAlloc, 16, "", __LINE__);
        // Must be refused: replacing the block now would pull the memory out from under the held
        // entry.
        MemoryManager::SetThreadTempAllocatorSize(0x40000);
        resizeRefusedWhileInUse = stack->GetBlockSize() == 0x10000;
        FreeLabeled(held, kMemTempAlloc);
        MemoryManager::SetThreadTempAllocatorSize(0x40000);
        sizeAfterExplicitResize = stack->GetBlockSize();
        MemoryManager::CleanupThreadTempAllocator();
    });
    while (phase != 1)
        std::this_thread::yield();
    MemoryManager::PerformMaintenance(false);
    phase = 2;
    worker.join();
    EXPECT_EQ(sizeAfterMainMaintenance, 0x10000u);
    EXPECT_TRUE(resizeRefusedWhileInUse);
    EXPECT_EQ(sizeAfterExplicitResize, 0x40000u);
}

TEST(AllocatorStack, AThreadMayMaintainItsOwnStack)
{
    size_t grownSize = 0;
    std::thread worker([&] {
        MemoryManager::InitializeThreadTempAllocator(0);
        FreeLabeled(AllocateLabeled(100 * 1024, kMemTempAlloc, 16, "", __LINE__), kMemTempAlloc);
        // Has to run on the worker itself, after the overflow and before the cleanup, since it
        // works on the calling thread's stack.
        MemoryManager::PerformThreadTempMaintenance();
        grownSize = TLSAllocator<StackAllocator>::GetCurrentThreadStack()->GetBlockSize();
        MemoryManager::CleanupThreadTempAllocator();
    });
    worker.join();
    EXPECT_EQ(grownSize, 0x40000u);  // 64 KB + 100 KB: the first step of the sequence above is 256 KB
}

TEST(AllocatorThreadTemp, StatisticsSumEveryThreadsStack)
{
    BaseAllocator* threadTemp = GetMemoryManager().GetAllocator(kMemTempAlloc);
    // Taken as a baseline because the stacks of other threads, this one included, may already be
    // part of the sum.
    size_t reservedBefore = threadTemp->GetReservedBytes();
    std::atomic<int> phase{0};
    std::thread worker([&] {
        MemoryManager::InitializeThreadTempAllocator(0x20000);
        phase = 1;
        while (phase != 2)
            std::this_thread::yield();
        MemoryManager::CleanupThreadTempAllocator();
    });
    while (phase != 1)
        std::this_thread::yield();
    // Read while the worker waits, so its 128 KB stack is certain to exist.
    EXPECT_EQ(threadTemp->GetReservedBytes(), reservedBefore + 0x20000);
    phase = 2;
    worker.join();
    EXPECT_EQ(threadTemp->GetReservedBytes(), reservedBefore);
    EXPECT_EQ(threadTemp->GetPeakUsedBytes(), 0u);
}

TEST(AllocatorThreadTemp, ASecondInstanceIsReported)
{
    LogCapture capture;
    {
        // The inner scope ends the second instance before the log is checked, so a message from
        // either its constructor or its destructor would count.
        TLSAllocator<StackAllocator> second("SECOND");
    }
    EXPECT_TRUE(capture.Contains("Only one instance of the TLS allocator is allowed because of TLS implementation",
                                 kLogTypeError));
}

TEST(AllocatorJob, ServesFromBlocksBelowTheBlockSizeAndOverflowsAtIt)
{
    ThreadsafeLinearAllocator job(0x40000, 4, "TEST_JOB");
    EXPECT_EQ(job.GetBlockCount(), 1);
    EXPECT_EQ(job.GetReservedBytes(), 0x40000u);
    void* small = job.Allocate(100, 32);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 32, 0u);
    JobEntryHeader header = JobHeaderOf(small);
    EXPECT_EQ(header.size, 100u);
    EXPECT_EQ((header.tag >> 32) & 0xFFFFFFF, 0xD06F00Du);
    EXPECT_EQ(header.tag & 0x1FF, 0u);  // block 0, not overflow
    uint64_t distance = (header.tag >> 9) & 0x7FFFFF;
    // At least 16, because the header must fit in front of the pointer; at most alignment + 15,
    // the same allowance that is added to a request when it is measured against the block size.
    EXPECT_GE(distance, 16u);
    EXPECT_LE(distance, 32u + 15u);
    EXPECT_TRUE(job.Owns(small));
    EXPECT_EQ(job.GetAllocationSize(small), 100u);

    // 262112 + 16 + 15 = 262143, one byte under the block size. Block 0 already holds the small
    // entry, so a second block is opened for it.
    void* largestInBlock = job.Allocate(0x40000 - 16 - 15 - 1, 16);  // size + alignment + 15 below 256 KB
    EXPECT_EQ(JobHeaderOf(largestInBlock).tag & 0x100, 0u);
    EXPECT_EQ(job.GetBlockCount(), 2);
    void* overflowed = job.Allocate(0x40000 - 16 - 15, 16);  // reaches 256 KB
    EXPECT_EQ(JobHeaderOf(overflowed).tag & 0x100, 0x100u);
    EXPECT_EQ(job.GetLiveOverflowCount(), 1);
    for (void* block : {small, largestInBlock, overflowed})
        job.Deallocate(block);
    EXPECT_EQ(job.GetLiveOverflowCount(), 0);
    EXPECT_EQ(job.GetUsedBytes(), 0u);
}

TEST(AllocatorJob, FullBlocksOverflowAndADrainedBlockServesAgain)
{
    ThreadsafeLinearAllocator job(0x40000, 2, "TEST_JOB");
    const size_t kChunk = 100 * 1024;
    std::vector<void*> blocks;
    // Each chunk takes at most 102400 + 31 bytes: two fit in 262144, a third does not, so four
    // chunks fill both permitted blocks.
    for (int i = 0; i < 4; ++i)
        blocks.push_back(job.Allocate(kChunk, 16));  // two per block
    EXPECT_EQ(job.GetBlockCount(), 2);
    void* overflowed = job.Allocate(kChunk, 16);  // all blocks busy
    EXPECT_EQ(JobHeaderOf(overflowed).tag & 0x100, 0x100u);
    job.Deallocate(blocks[0]);
    job.Deallocate(blocks[1]);  // block 0 drains while no block is current
    // A drained block starts over from its beginning, hence the address of the very first chunk.
    void* reused = job.Allocate(kChunk, 16);
    EXPECT_EQ(JobHeaderOf(reused).tag & 0x1FF, 0u);
    EXPECT_EQ(reused, blocks[0]);
    for (void* block : {blocks[2], blocks[3], overflowed, reused})
        job.Deallocate(block);
}

TEST(AllocatorJob, ForeignAndFreedPointersAreReportedAndLeftAlone)
{
    ThreadsafeLinearAllocator job(0x40000, 2, "TEST_JOB");
    alignas(16) unsigned char foreign[64];
    memset(foreign, 0x11, sizeof(foreign));
    LogCapture capture;
    // The pointer lies 32 bytes in, so the header the allocator inspects is still inside the
    // array. Its 0x11 bytes do not match the marker, and a rejected pointer must not be written
    // to.
    job.Deallocate(foreign + 32);
    EXPECT_EQ(capture.CountOf("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!"), 1u);
    for (unsigned char byte : foreign)
        ASSERT_EQ(byte, 0x11);

    void* block = job.Allocate(40, 16);
    job.Deallocate(block);
    EXPECT_EQ((JobHeaderOf(block).tag >> 32) & 0xFFFFFFF, 0xDCDCDCDu);
    job.Deallocate(block);  // a second free is caught by the freed marker
    EXPECT_EQ(capture.CountOf("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!"), 2u);
    EXPECT_TRUE(capture.Contains("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!",
                                 kLogTypeError));
}

TEST(AllocatorJob, ShutdownMaintenanceReportsALeakOnce)
{
    ThreadsafeLinearAllocator job(0x40000, 4, "TEST_JOB");
    void* first = job.Allocate(200 * 1024, 16);
    // Two requests of 204800 bytes exceed 262144 together, so the leak is spread over two blocks
    // and must still give a single message.
    void* second = job.Allocate(200 * 1024, 16);  // in another block
    EXPECT_EQ(job.GetBlockCount(), 2);
    LogCapture capture;
    job.PerformMaintenance(false);
    // Ordinary maintenance stays silent about live entries, which are normal while the program
    // runs.
    EXPECT_EQ(capture.Count(), 0u);
    job.PerformMaintenance(true);
    EXPECT_EQ(capture.CountOf("There are remaining Allocations on the JobTempAlloc. This is a leak, and will impact performance"),
              1u);
    job.Deallocate(first);
    job.Deallocate(second);
    capture.Clear();
    job.PerformMaintenance(true);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(AllocatorJob, ReallocationKeepsLargeEnoughBlocks)
{
    ThreadsafeLinearAllocator job(0x40000, 2, "TEST_JOB");
    char* block = static_cast<char*>(job.Allocate(100, 16));
    memset(block, 'j', 100);
    EXPECT_EQ(job.Reallocate(block, 60, 16), block);
    EXPECT_EQ(job.GetAllocationSize(block), 100u);  // the recorded size stays
    // The 100 recorded bytes are too few for 400, so the content is copied to a new entry.
    char* grown = static_cast<char*>(job.Reallocate(block, 400, 16));
    EXPECT_NE(grown, block);
    EXPECT_EQ(grown[99], 'j');
    job.Deallocate(grown);
}

// Six threads make 24000 allocations of about 1.5 KB on average, some 36 MB, through at most 512
// KB of blocks, so blocks must drain and be reused while others allocate. Overlapping entries show
// as mixed fill bytes, a lost count as a total that does not return to zero.
TEST(AllocatorJob, ManyThreadsAllocateAndFreeAcrossThreads)
{
    ThreadsafeLinearAllocator job(0x10000, 8, "TEST_JOB");
    constexpr int kThreads = 6;
    constexpr int kRounds = 4000;
    std::atomic<bool> corrupted{false};
    // One slot per thread, filled by the thread before it. The atomic exchange gives each pointer
    // to exactly one taker, so no block is freed twice.
    std::vector<std::atomic<void*>> handOver(kThreads);
    for (auto& slot : handOver)
        slot = nullptr;
    auto work = [&](int index) {
        std::mt19937 random(static_cast<unsigned>(index));
        for (int round = 0; round < kRounds; ++round)
        {
            size_t size = 16 + random() % 3000;
            unsigned char* block = static_cast<unsigned char*>(job.Allocate(size, 16 << (random() % 3)));
            // The fill must come before the exchange: from then on the neighbour may read and free
            // the block.
            memset(block, index + 1, size);
            // Pass it to the neighbour to free; free whatever it handed us.
            void* received = handOver[index].exchange(nullptr);
            // What comes back here is this thread's own earlier block, if the neighbour has not
            // picked it up yet.
            void* previous = handOver[(index + 1) % kThreads].exchange(block);
            for (void* toFree : {received, previous})
            {
                if (toFree == nullptr)
                    continue;
                unsigned char* bytes = static_cast<unsigned char*>(toFree);
                size_t recorded = job.GetAllocationSize(toFree);
                for (size_t i = 0; i < recorded; ++i)
                    if (bytes[i] != bytes[0])
                        corrupted = true;
                job.Deallocate(toFree);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(work, i);
    for (std::thread& thread : threads)
        thread.join();
    // Each slot may still hold the last block put there; without this the totals below would not
    // reach zero.
    for (auto& slot : handOver)
        if (void* left = slot.exchange(nullptr))
            job.Deallocate(left);
    EXPECT_FALSE(corrupted);
    EXPECT_EQ(job.GetUsedBytes(), 0u);
    EXPECT_EQ(job.GetLiveOverflowCount(), 0);
}

TEST(AllocatorTempString, ShortTextsStayInlineAndLongerOnesUseTheThreadStack)
{
    TempLabelString inlineText(std::string(22, 'a').c_str());
    EXPECT_TRUE(inlineText.IsInline());
    EXPECT_EQ(inlineText.capacity(), 22u);

    StackAllocator* stack = TLSAllocator<StackAllocator>::GetCurrentThreadStack();
    ASSERT_NE(stack, nullptr);
    size_t usedBefore = stack->GetUsedBytes();
    TempLabelString heapText(std::string(23, 'b').c_str());
    EXPECT_FALSE(heapText.IsInline());
    EXPECT_EQ(heapText.capacity(), 31u);
    EXPECT_TRUE(stack->IsInsideBlock(heapText.c_str()));
    // The 31 characters of capacity plus the terminator make 32 bytes, the text's whole cost on
    // the stack.
    EXPECT_EQ(stack->GetUsedBytes(), usedBefore + 32);
    EXPECT_EQ(heapText, std::string(23, 'b').c_str());
}

TEST(AllocatorTempString, ReserveAndAppendFollowTheCapacityRules)
{
    TempLabelString text("abc");
    text.Reserve(100);
    EXPECT_EQ(text.capacity(), 111u);  // ((100 + 16) rounded down to 16) - 1
    EXPECT_EQ(text, "abc");
    // Asking for less than the capacity gives memory back: 5 fits the inline room of 22, so the
    // text returns there.
    text.Reserve(5);
    EXPECT_TRUE(text.IsInline());
    EXPECT_EQ(text, "abc");
    for (int i = 0; i < 10; ++i)
        text += "0123456789";
    EXPECT_EQ(text.size(), 103u);
    EXPECT_EQ(std::string(text.c_str()).substr(93), "0123456789");
    // The source lies in the very buffer that has to grow from 103 to 206 characters, so it must
    // stay readable until it has been copied. The second copy starts at index 103.
    text += text;  // appending itself
    EXPECT_EQ(text.size(), 206u);
    EXPECT_EQ(std::string(text.c_str()).substr(103, 3), "abc");

    TempLabelString moved(static_cast<TempLabelString&&>(text));
    EXPECT_EQ(moved.size(), 206u);
    EXPECT_TRUE(text.empty());
}
