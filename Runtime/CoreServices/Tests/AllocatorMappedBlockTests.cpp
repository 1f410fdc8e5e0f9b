#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"
#include "Runtime/CoreServices/Memory/MappedLargeBlock.h"
#include "Runtime/CoreServices/Memory/OrvexDefaultAllocator.h"
#include "Tests/Support/RunOnThreads.h"

// Blocks of the mapped size range: their bytes through growth, moves and shrinking, their
// statistics, and the mappings kept for reuse.

namespace
{
using MappingAllocator = OrvexDefaultAllocator<LowLevelAllocator>;
constexpr size_t kMegabyte = size_t(1) << 20;
constexpr size_t kHugePage = 2 * kMegabyte;

// The mapping a block of `size` should hold, worked out from the layout: one system page for
// the header, the block rounded up to whole 2 MB pages.
size_t ExpectedMappingBytes(size_t size)
{
    return size_t(sysconf(_SC_PAGESIZE)) + (size + kHugePage - 1) / kHugePage * kHugePage;
}

// Fills with a pattern that differs from page to page, so that pages moved out of order or
// replaced by fresh zero pages both show.
void Fill(char* bytes, size_t size)
{
    for (size_t offset = 0; offset + sizeof(uint64_t) < size; offset += 4096)
    {
        uint64_t stamp = offset * 2654435761u + 17;
        memcpy(bytes + offset, &stamp, sizeof(stamp));
    }
    bytes[size - 1] = 'z';
}

bool HoldsPattern(const char* bytes, size_t size)
{
    for (size_t offset = 0; offset + sizeof(uint64_t) < size; offset += 4096)
    {
        uint64_t stamp;
        memcpy(&stamp, bytes + offset, sizeof(stamp));
        if (stamp != offset * 2654435761u + 17)
            return false;
    }
    return true;
}

// The VmFlags line of the mapping holding the address, from the process's own smaps.
std::string MappingFlagsAt(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    const uintptr_t target = reinterpret_cast<uintptr_t>(address);
    while (std::getline(smaps, line))
    {
        uintptr_t begin = 0;
        uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > line.find(' '))
        {
            inside = target >= begin && target < end;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return "";
}
}

TEST(AllocatorMappedBlock, OnlyBlocksFromThirtyTwoMegabytesOnAreMapped)
{
    EXPECT_FALSE(MappedLargeBlock::Serves(32 * kMegabyte - 1));
    EXPECT_TRUE(MappedLargeBlock::Serves(32 * kMegabyte));

    MappingAllocator allocator("TEST_MAPPED");
    char* below = static_cast<char*>(allocator.Allocate(32 * kMegabyte - 1, 16));
    char* mapped = static_cast<char*>(allocator.Allocate(40 * kMegabyte, 16));
    ASSERT_NE(below, nullptr);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(mapped) % kHugePage, 0u);
    EXPECT_EQ(allocator.GetAllocationSize(mapped), 40 * kMegabyte);
    EXPECT_TRUE(allocator.Owns(mapped));
    EXPECT_FALSE(allocator.Owns(mapped + 16));
    EXPECT_EQ(allocator.GetAllocationCount(), 2);
    EXPECT_EQ(allocator.GetUsedBytes(), 72 * kMegabyte - 1);
    // The heap block is charged its 23 bytes, the mapped one its whole mapping.
    EXPECT_EQ(allocator.GetReservedBytes(), 32 * kMegabyte - 1 + 23 + ExpectedMappingBytes(40 * kMegabyte));
    allocator.Deallocate(below);
    allocator.Deallocate(mapped);
    allocator.PerformMaintenance(true);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

TEST(AllocatorMappedBlock, PagesAreAdvisedHugeBeforeTheFirstTouch)
{
    if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0)
        GTEST_SKIP() << "no transparent huge pages on this system";
    MappingAllocator allocator("TEST_MAPPED");
    char* block = static_cast<char*>(allocator.Allocate(64 * kMegabyte, 16));
    ASSERT_NE(block, nullptr);
    // "hg": the mapping carries the huge-page advice, given before any byte was written.
    EXPECT_NE(MappingFlagsAt(block).find(" hg"), std::string::npos) << MappingFlagsAt(block);
    char* grown = static_cast<char*>(allocator.Reallocate(block, 200 * kMegabyte, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(MappingFlagsAt(grown + 199 * kMegabyte).find(" hg"), std::string::npos);
    allocator.Deallocate(grown);
    allocator.PerformMaintenance(true);
}

TEST(AllocatorMappedBlock, ResizingKeepsTheBytesAndTheStatistics)
{
    MappingAllocator allocator("TEST_MAPPED");
    char* block = static_cast<char*>(allocator.Allocate(40 * kMegabyte, 16));
    ASSERT_NE(block, nullptr);
    Fill(block, 40 * kMegabyte);

    struct Step
    {
        size_t size;
        bool mapped;
    };
    // Growth (in place or moved), growth within the mapping's last 2 MB page, shrinking, and
    // across the threshold both ways.
    const Step kSteps[] = {
        {100 * kMegabyte, true}, {100 * kMegabyte + 1, true}, {101 * kMegabyte, true}, {300 * kMegabyte, true},
        {33 * kMegabyte, true},  {kMegabyte, false},          {50 * kMegabyte, true},
    };
    size_t kept = 40 * kMegabyte;
    for (const Step& step : kSteps)
    {
        char* resized = static_cast<char*>(allocator.Reallocate(block, step.size, 16));
        ASSERT_NE(resized, nullptr) << step.size;
        kept = std::min(kept, step.size);
        EXPECT_TRUE(HoldsPattern(resized, kept)) << step.size;
        EXPECT_TRUE(allocator.Owns(resized)) << step.size;
        if (resized != block)
        {
            EXPECT_FALSE(allocator.Owns(block)) << step.size;
        }
        EXPECT_EQ(allocator.GetAllocationSize(resized), step.size);
        EXPECT_EQ(allocator.GetAllocationCount(), 1) << step.size;
        EXPECT_EQ(allocator.GetUsedBytes(), step.size);
        // A mapping left behind by a move out of the mapped range is kept for reuse: let go of
        // it first, so that only the live block is charged.
        allocator.PerformMaintenance(true);
        EXPECT_EQ(allocator.GetReservedBytes(), step.mapped ? ExpectedMappingBytes(step.size) : step.size + 23)
            << step.size;
        if (step.mapped)
        {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(resized) % kHugePage, 0u) << step.size;
        }
        block = resized;
        Fill(block, step.size);
        kept = step.size;
    }
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 300 * kMegabyte);
    allocator.Deallocate(block);
    allocator.PerformMaintenance(true);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

// Growth where the mapping lies when the addresses after it are free, and a move of its pages
// when they are taken: both must keep every page's bytes, the moved block its record.
TEST(AllocatorMappedBlock, GrowthStaysWhereItCanAndMovesPagesWhereItCannot)
{
    MappingAllocator allocator("TEST_MAPPED");
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    for (const bool taken : {true, false})
    {
        // New mappings are placed below older ones: a block made just below a reservation of
        // ours has free addresses after it once the reservation goes.
        void* reservation = taken ? MAP_FAILED : mmap(nullptr, 256 * kMegabyte, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        char* block = static_cast<char*>(allocator.Allocate(40 * kMegabyte, 16));
        ASSERT_NE(block, nullptr);
        if (reservation != MAP_FAILED)
            munmap(reservation, 256 * kMegabyte);
        Fill(block, 40 * kMegabyte);
        char* const end = block + 40 * kMegabyte;
        // The 8 MB after the mapping: claimed here when free (when taken already, so much the better).
        void* claim = mmap(end, 8 * kMegabyte, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        const bool claimed = claim == end;
        if (claim != MAP_FAILED && !claimed)
            munmap(claim, 8 * kMegabyte);   // a kernel that ignored the address
        if (!taken && !claimed)
        {
            allocator.Deallocate(block);
            allocator.PerformMaintenance(true);
            GTEST_SKIP() << "the addresses after the block were taken by another mapping";
        }
        if (!taken)
            munmap(claim, 8 * kMegabyte);
        char* grown = static_cast<char*>(allocator.Reallocate(block, 46 * kMegabyte, 16));
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(grown == block, !taken);
        EXPECT_TRUE(HoldsPattern(grown, 40 * kMegabyte)) << taken;
        EXPECT_EQ(grown[40 * kMegabyte - 1], 'z');
        EXPECT_TRUE(allocator.Owns(grown));
        if (taken)
        {
            EXPECT_FALSE(allocator.Owns(block));
            if (claimed)
                munmap(claim, 8 * kMegabyte);
        }
        EXPECT_EQ(allocator.GetAllocationCount(), 1);
        EXPECT_EQ(allocator.GetUsedBytes(), 46 * kMegabyte);
        EXPECT_EQ(allocator.GetReservedBytes(), page + 46 * kMegabyte);
        allocator.Deallocate(grown);
        allocator.PerformMaintenance(true);
    }
}

TEST(AllocatorMappedBlock, FreedMappingsAreKeptWithinTheirBoundsAndReused)
{
    MappingAllocator allocator("TEST_MAPPED");
    void* first = allocator.Allocate(64 * kMegabyte, 16);
    ASSERT_NE(first, nullptr);
    allocator.Deallocate(first);
    EXPECT_EQ(allocator.GetRetainedMappingCount(), 1);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), ExpectedMappingBytes(64 * kMegabyte));
    EXPECT_FALSE(allocator.Owns(first));

    // A smaller request takes the kept mapping whole and grows within it where it lies.
    char* reused = static_cast<char*>(allocator.Allocate(40 * kMegabyte, 16));
    EXPECT_EQ(reused, first);
    EXPECT_EQ(allocator.GetRetainedMappingCount(), 0);
    EXPECT_EQ(allocator.GetReservedBytes(), ExpectedMappingBytes(64 * kMegabyte));
    Fill(reused, 40 * kMegabyte);
    EXPECT_EQ(allocator.Reallocate(reused, 64 * kMegabyte, 16), reused);
    EXPECT_TRUE(HoldsPattern(reused, 40 * kMegabyte));
    EXPECT_EQ(allocator.GetUsedBytes(), 64 * kMegabyte);
    allocator.Deallocate(reused);

    // Larger than any kept mapping: a fresh one.
    void* larger = allocator.Allocate(65 * kMegabyte, 16);
    EXPECT_NE(larger, first);
    EXPECT_EQ(allocator.GetRetainedMappingCount(), 1);
    allocator.Deallocate(larger);
    EXPECT_EQ(allocator.GetRetainedMappingCount(), 2);
    allocator.PerformMaintenance(true);
    EXPECT_EQ(allocator.GetRetainedMappingCount(), 0);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);

    struct Case
    {
        size_t size;
        int freed;
        int kept;
    };
    // At most four mappings, and at most 512 MB of them.
    const Case kCases[] = {
        {40 * kMegabyte, 6, MappingAllocator::kMostRetainedMappings},
        {200 * kMegabyte, 3, 2},
        {600 * kMegabyte, 1, 0},
    };
    for (const Case& c : kCases)
    {
        std::vector<void*> blocks;
        for (int i = 0; i < c.freed; ++i)
            blocks.push_back(allocator.Allocate(c.size, 16));
        for (void* block : blocks)
        {
            ASSERT_NE(block, nullptr);
            allocator.Deallocate(block);
        }
        EXPECT_EQ(allocator.GetRetainedMappingCount(), c.kept) << c.size;
        EXPECT_EQ(allocator.GetReservedBytes(), size_t(c.kept) * ExpectedMappingBytes(c.size)) << c.size;
        allocator.PerformMaintenance(true);
    }
}

// The bound on kept bytes holds for the process: an allocator keeps only what the others left
// room for, and gets the room back when they give theirs up.
TEST(AllocatorMappedBlock, TheKeptBytesBoundHoldsOverEveryAllocator)
{
    MappingAllocator first("TEST_MAPPED_FIRST");
    MappingAllocator second("TEST_MAPPED_SECOND");
    const size_t size = 200 * kMegabyte;
    auto allocateAndFree = [size](MappingAllocator& allocator, int count) {
        std::vector<void*> blocks;
        for (int i = 0; i < count; ++i)
            blocks.push_back(allocator.Allocate(size, 16));
        for (void* block : blocks)
        {
            ASSERT_NE(block, nullptr);
            allocator.Deallocate(block);
        }
    };
    allocateAndFree(first, 2);
    EXPECT_EQ(first.GetRetainedMappingCount(), 2);
    allocateAndFree(second, 1);
    EXPECT_EQ(second.GetRetainedMappingCount(), 0);
    EXPECT_EQ(second.GetReservedBytes(), 0u);
    first.PerformMaintenance(true);
    allocateAndFree(second, 1);
    EXPECT_EQ(second.GetRetainedMappingCount(), 1);
    second.PerformMaintenance(true);
}

// Threads grow, shrink and free mapped blocks, and free each other's: a lost update shows as a
// statistic that does not return to zero, a missing lock as a sanitizer report.
TEST(AllocatorMappedBlock, ConcurrentUseLeavesNothingBehind)
{
    MappingAllocator allocator("TEST_MAPPED");
    constexpr int kThreads = 4;
    constexpr int kRounds = 12;
    std::vector<std::vector<char*>> blocks(kThreads);
    std::vector<int> failures(kThreads, 0);
    RunOnThreads(kThreads, [&](int t) {
        for (int round = 0; round < kRounds; ++round)
        {
            const size_t size = (32 + size_t((t * 7 + round * 5) % 48)) * kMegabyte;
            char* block = static_cast<char*>(allocator.Allocate(size, 16));
            if (block == nullptr)
            {
                ++failures[t];
                continue;
            }
            block[0] = char(t);
            block[size - 1] = char(round);
            char* grown = static_cast<char*>(allocator.Reallocate(block, size * 2, 16));
            if (grown == nullptr || grown[0] != char(t) || grown[size - 1] != char(round))
            {
                ++failures[t];
                continue;
            }
            if (round % 3 == 0)
                allocator.Deallocate(grown);
            else
                blocks[t].push_back(grown);
        }
    });
    RunOnThreads(kThreads, [&](int t) {
        for (char* block : blocks[(t + 1) % kThreads])
            if (!allocator.DeallocateIfOwned(block))
                ++failures[t];
    });
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    allocator.PerformMaintenance(true);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}
