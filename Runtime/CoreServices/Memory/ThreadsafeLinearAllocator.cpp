/*
 * Hands out temporary memory by advancing an atomic offset in the current block, and falls back to
 * kMemTempOverflow when a request is too big or no block can take it. Allocate reserves a range,
 * and Finish places the pointer and a 16-byte header in it; the header's tag later tells
 * Deallocate where the entry came from. The live count of a block ties the two sides together:
 * AcquireBlockLocked reuses a block at count zero, and Deallocate revives one directly when
 * m_CurrentBlock is -1. Switching blocks takes m_Mutex, while the bump itself uses only atomics.
 */
#include "Runtime/CoreServices/Memory/ThreadsafeLinearAllocator.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"

namespace
{
// Tag layout from the low end: block index in bits 0 to 7, overflow flag in bit 8, distance back
// to the raw start in bits 9 to 31, marker in bits 32 to 59, generation in bits 60 to 63. Block
// numbers must therefore stay below 256.
constexpr uint64_t kJobTagOverflowBit = uint64_t(1) << 8;
constexpr int kJobTagDistanceShift = 9;
constexpr uint64_t kJobTagDistanceMask = (uint64_t(1) << 23) - 1;
constexpr int kJobTagMarkerShift = 32;
constexpr uint64_t kJobTagMarkerMask = (uint64_t(1) << 28) - 1;
constexpr int kJobTagGenerationShift = 60;
constexpr size_t kJobEntryHeaderSize = 16;

uint64_t JobTagMarker(uint64_t tag) { return (tag >> kJobTagMarkerShift) & kJobTagMarkerMask; }
}

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(int blockSize, int maxBlocks, const char* name)
    : BaseAllocator(name), m_BlockSize(blockSize), m_MaxBlocks(maxBlocks)
{
    m_Blocks = static_cast<Block*>(LowLevelAllocator::Malloc(sizeof(Block) * static_cast<size_t>(maxBlocks)));
    if (m_Blocks == nullptr)
    {
        m_MaxBlocks = 0;  // every request then goes to TempOverflow
        return;
    }
    // The array is raw memory, so the atomics of each entry are constructed in place before use.
    for (int i = 0; i < maxBlocks; ++i)
        new (&m_Blocks[i]) Block{nullptr, {0}, {0}};
    Mutex::AutoLock lock(m_Mutex);
    AcquireBlockLocked(-1);
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    Mutex::AutoLock lock(m_Mutex);
    for (int i = 0; i < m_BlocksCreated.load(); ++i)
        LowLevelAllocator::Free(m_Blocks[i].memory);
    LowLevelAllocator::Free(m_Blocks);
}

// Makes a drained or a newly allocated block current; m_Mutex must be held. On false
// m_CurrentBlock is unchanged, and Allocate then decides whether to set it to -1.
bool ThreadsafeLinearAllocator::AcquireBlockLocked(int fullBlock)
{
    int created = m_BlocksCreated.load();
    for (int i = 0; i < created; ++i)
        if (i != m_CurrentBlock.load() && m_Blocks[i].liveCount.load() == 0)
        {
            m_Blocks[i].usedOffset.store(0);
            m_CurrentBlock.store(i);
            return true;
        }
    if (created >= m_MaxBlocks)
        return false;
    char* memory = static_cast<char*>(LowLevelAllocator::Malloc(static_cast<size_t>(m_BlockSize)));
    if (memory == nullptr)
        return false;
    m_Blocks[created].memory = memory;
    m_Blocks[created].usedOffset.store(0);
    m_Blocks[created].liveCount.store(0);
    // Raised only after the block's fields are set, since Owns, HasLiveTag and GetUsedBytes rely
    // on this count without the lock.
    m_BlocksCreated.fetch_add(1);
    m_CurrentBlock.store(created);
    return true;
}

void* ThreadsafeLinearAllocator::Allocate(size_t size, size_t alignment)
{
    // Room for header and alignment at worst: the pointer lands 16 to alignment + 15 bytes past
    // the raw start. Size 100 with alignment 16 needs 131 bytes.
    size_t needed = size + alignment + 15;
    // The distance to the pointer is kept in 23 bits of the tag.
    if (alignment + 15 > kJobTagDistanceMask)
        return nullptr;
    if (needed < static_cast<size_t>(m_BlockSize))
    {
        for (;;)
        {
            int32_t index = m_CurrentBlock.load();
            if (index < 0)
                break;
            Block& block = m_Blocks[index];
            // Counted before the offset moves, so that from here on a scan in AcquireBlockLocked
            // sees the block as in use.
            block.liveCount.fetch_add(1);
            int32_t end = block.usedOffset.fetch_add(static_cast<int32_t>(needed)) + static_cast<int32_t>(needed);
            // A miss does not roll the offset back: with a block size of 1000 and an offset of
            // 960, a request needing 100 leaves 1060. A negative end means the 32-bit sum wrapped.
            if (end >= 0 && end <= m_BlockSize)
                return Finish(block.memory + end - needed, size, alignment, static_cast<uint64_t>(index));

            block.liveCount.fetch_sub(1);
            Mutex::AutoLock lock(m_Mutex);
            // Another thread may have switched blocks while this one waited for the lock; the loop
            // then retries with the new block. If no block can be had, -1 sends this and later
            // requests to the overflow path until Deallocate drains a block.
            if (m_CurrentBlock.load() == index && !AcquireBlockLocked(index))
            {
                int32_t expected = index;
                if (m_CurrentBlock.compare_exchange_strong(expected, -1))
                    break;
            }
        }
    }
    // Raised before the allocation, because Owns asks the overflow allocator only while this count
    // is above zero.
    m_LiveOverflowAllocations.fetch_add(1);
    char* raw = static_cast<char*>(AllocateLabeledWithOptions(needed, 16, kMemTempOverflow, 0, "", __LINE__));
    if (raw == nullptr)
    {
        m_LiveOverflowAllocations.fetch_sub(1);
        return nullptr;
    }
    return Finish(raw, size, alignment, kJobTagOverflowBit);
}

// Rounds up to an aligned address at least 16 bytes past raw and writes the header just below it.
// Raw 0x1000 with alignment 64 gives pointer 0x1040 and distance 64. The alignment must be a power
// of two; placement is a block index or kJobTagOverflowBit.
void* ThreadsafeLinearAllocator::Finish(char* raw, size_t size, size_t alignment, uint64_t placement)
{
    char* pointer = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + alignment + 15) & ~(alignment - 1));
    uint64_t distance = static_cast<uint64_t>(pointer - raw);
    uint64_t generation = static_cast<uint64_t>(m_Generation.load());
    EntryHeader header = {size, placement | (distance << kJobTagDistanceShift) | (kLiveMarker << kJobTagMarkerShift) |
                                    (generation << kJobTagGenerationShift)};
    memcpy(pointer - kJobEntryHeaderSize, &header, sizeof(header));
    m_GenerationLiveCounts[generation].fetch_add(1);
    return pointer;
}

// Reads the 16 bytes before the pointer, so they must be readable. The index test keeps Deallocate
// from indexing m_Blocks beyond the created blocks.
bool ThreadsafeLinearAllocator::HasLiveTag(const void* pointer) const
{
    EntryHeader header;
    memcpy(&header, static_cast<const char*>(pointer) - kJobEntryHeaderSize, sizeof(header));
    bool inBlock = (header.tag & kJobTagOverflowBit) == 0;
    return JobTagMarker(header.tag) == kLiveMarker &&
           (!inBlock || (header.tag & 0xFF) < static_cast<uint64_t>(m_BlocksCreated.load()));
}

void ThreadsafeLinearAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    char* entry = static_cast<char*>(pointer);
    if (!HasLiveTag(entry))
    {
        PostLogEntry("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!", 0, "", __LINE__,
                     kLogModeError);
        return;
    }
    EntryHeader header;
    memcpy(&header, entry - kJobEntryHeaderSize, sizeof(header));
    // The changed marker makes a second Deallocate fail in HasLiveTag while this header is intact.
    // It is written before the live count drops, because at zero another thread may reset the
    // block and put new data here.
    uint64_t freedTag = (header.tag & ~(kJobTagMarkerMask << kJobTagMarkerShift)) | (kFreedMarker << kJobTagMarkerShift);
    memcpy(entry - kJobEntryHeaderSize + offsetof(EntryHeader, tag), &freedTag, sizeof(freedTag));
    m_GenerationLiveCounts[header.tag >> kJobTagGenerationShift].fetch_sub(1);

    if ((header.tag & kJobTagOverflowBit) != 0)
    {
        size_t distance = static_cast<size_t>((header.tag >> kJobTagDistanceShift) & kJobTagDistanceMask);
        FreeLabeled(entry - distance, kMemTempOverflow);
        m_LiveOverflowAllocations.fetch_sub(1);
        return;
    }
    int index = static_cast<int>(header.tag & 0xFF);
    // Only the free that takes the count from 1 to 0 goes on, and only when no block is current;
    // otherwise the drained block waits for the scan in AcquireBlockLocked.
    if (m_Blocks[index].liveCount.fetch_sub(1) == 1 && m_CurrentBlock.load() == -1)
    {
        // Every block was full; this one just drained, so it can serve again.
        Mutex::AutoLock lock(m_Mutex);
        if (m_CurrentBlock.load() == -1 && m_Blocks[index].liveCount.load() == 0)
        {
            // Reset before the index is published, since other threads bump the block as soon as
            // it is current.
            m_Blocks[index].usedOffset.store(0);
            int32_t none = -1;
            m_CurrentBlock.compare_exchange_strong(none, index);
        }
    }
}

// Does not ask Owns first: the answer is true for null and for a pointer that Deallocate only
// logged, too.
bool ThreadsafeLinearAllocator::DeallocateIfOwned(void* pointer)
{
    Deallocate(pointer);
    return true;
}

void* ThreadsafeLinearAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (!HasLiveTag(pointer))
    {
        // Its recorded size cannot be trusted, so nothing is copied or freed.
        PostLogEntry("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Reallocate!", 0, "", __LINE__,
                     kLogModeError);
        return nullptr;
    }
    size_t recordedSize = GetAllocationSize(pointer);
    bool aligned = (reinterpret_cast<uintptr_t>(pointer) & (alignment - 1)) == 0;
    // A shrinking request keeps its pointer and its recorded size: 100 bytes cut to 40 still
    // report 100. A pointer that misses the new alignment moves even when it shrinks.
    if (recordedSize >= size && aligned)
        return pointer;
    void* moved = Allocate(size, alignment);
    // The old entry stays live when no new memory can be had.
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, pointer, std::min(recordedSize, size));
    Deallocate(pointer);
    return moved;
}

bool ThreadsafeLinearAllocator::Owns(const void* pointer) const
{
    const char* address = static_cast<const char*>(pointer);
    int created = m_BlocksCreated.load();
    for (int i = 0; i < created; ++i)
        if (address >= m_Blocks[i].memory && address < m_Blocks[i].memory + m_BlockSize)
            return true;
    if (m_LiveOverflowAllocations.load() > 0)
    {
        BaseAllocator* overflow = GetMemoryManager().GetAllocator(kMemTempOverflow);
        return overflow != nullptr && overflow->Owns(pointer);
    }
    return false;
}

size_t ThreadsafeLinearAllocator::GetAllocationSize(const void* pointer) const
{
    EntryHeader header;
    memcpy(&header, static_cast<const char*>(pointer) - kJobEntryHeaderSize, sizeof(header));
    return static_cast<size_t>(header.size);
}

// Counts the whole bumped range of a block while anything in it lives, entries already freed
// included; overflow memory is left out. The clamp is needed because failed bumps push the offset
// past the block size.
size_t ThreadsafeLinearAllocator::GetUsedBytes() const
{
    size_t used = 0;
    int created = m_BlocksCreated.load();
    for (int i = 0; i < created; ++i)
        if (m_Blocks[i].liveCount.load() > 0)
            used += static_cast<size_t>(std::min(m_Blocks[i].usedOffset.load(), m_BlockSize));
    return used;
}

size_t ThreadsafeLinearAllocator::GetReservedBytes() const
{
    return static_cast<size_t>(m_BlockSize) * static_cast<size_t>(m_BlocksCreated.load());
}

void ThreadsafeLinearAllocator::PerformMaintenance(bool cleanup)
{
    int generation = m_Generation.load();
    // Clears the slot behind the current generation, then advances: from generation 0 it clears
    // slot 3 and moves on to 1.
    m_GenerationLiveCounts[generation == 0 ? 3 : generation - 1].store(0);
    m_Generation.store((generation + 1) % 4);
    if (!cleanup)
        return;
    int created = m_BlocksCreated.load();
    for (int i = 0; i < created; ++i)
        if (m_Blocks[i].liveCount.load() != 0)
        {
            PostLogEntry("There are remaining Allocations on the JobTempAlloc. This is a leak, and will impact performance",
                         0, "", __LINE__, kLogModeError);
            return;
        }
}
