/*
 * Serves requests from one contiguous block, tracked by a top entry and a free position, and
 * passes what the block cannot take to the allocator behind the overflow label. On free, resize
 * and size queries, an address test against the block decides which of the two a pointer belongs
 * to. Overflow bytes and their peak are counted along the way, and maintenance uses that peak to
 * replace the block with a larger one once nothing is live.
 */
#include "Runtime/CoreServices/Memory/StackAllocator.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"

namespace
{
constexpr size_t kStackGrowthDoublingLimit = 1024 * 1024;

// 1, 2, 4 ... 1 MB, 2 MB, then 1 MB more per step: the first value not below `needed`.
size_t GrownStackBlockSize(size_t needed)
{
    // With 2 MB + 1 byte needed, doubling stops at 2 MB, still too small, and one added step gives
    // 3 MB.
    size_t size = 1;
    while (size < needed)
        size = size <= kStackGrowthDoublingLimit ? size * 2 : size + kStackGrowthDoublingLimit;
    return size;
}
}

StackAllocator::StackAllocator(size_t blockSize, MemoryLabel overflowLabel, const char* name)
    : BaseAllocator(name), m_OverflowLabel(overflowLabel)
{
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    // A failed allocation leaves a null block of size 0.
    SetBlock(block, block ? blockSize : 0);
}

// Leaves the top entry alone, so callers must have no live entry, and must dispose of the old
// block themselves.
void StackAllocator::SetBlock(char* block, size_t size)
{
    m_Block = block;
    m_BlockSize = size;
    // The mask rounds down to whole granules and relies on kHeaderSize being a power of two.
    m_UsableEnd = block + (size & ~(kHeaderSize - 1));
    m_FreePosition = block;
    m_ReservedBytes = size;
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block);
}

BaseAllocator* StackAllocator::OverflowAllocator() const
{
    return GetMemoryManager().GetAllocator(m_OverflowLabel);
}

void* StackAllocator::Allocate(size_t size, size_t alignment)
{
    if (void* pointer = TryAllocateInBlock(size, alignment))
        return pointer;
    return AllocateOverflow(size, alignment);
}

void* StackAllocator::AllocateOverflow(size_t size, size_t alignment)
{
    BaseAllocator* overflow = OverflowAllocator();
    if (overflow == nullptr)
        return nullptr;
    void* pointer = overflow->Allocate(size, AlignSize(alignment, 16));
    if (pointer != nullptr)
    {
        // Charged at the size the overflow allocator reports, the same figure a free subtracts, so
        // the count returns to 0.
        m_OverflowBytes += static_cast<int64_t>(overflow->GetAllocationSize(pointer));
        m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
    }
    return pointer;
}

void StackAllocator::Deallocate(void* pointer)
{
    DeallocateIfOwned(pointer);
}

bool StackAllocator::DeallocateIfOwned(void* pointer)
{
    if (pointer == nullptr)
        return true;
    if (IsInsideBlock(pointer))
    {
        ReleaseEntry(pointer);
        return true;
    }
    BaseAllocator* overflow = OverflowAllocator();
    if (overflow == nullptr)
        return false;
    m_OverflowBytes -= static_cast<int64_t>(overflow->GetAllocationSize(pointer));
    overflow->Deallocate(pointer);
    return true;
}

void* StackAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (!IsInsideBlock(pointer))
    {
        BaseAllocator* overflow = OverflowAllocator();
        if (overflow == nullptr)
            return nullptr;
        // Read first, because the old block may be gone after the call.
        int64_t oldBytes = static_cast<int64_t>(overflow->GetAllocationSize(pointer));
        void* resized = overflow->Reallocate(pointer, size, AlignSize(alignment, 16));
        if (resized != nullptr)
        {
            m_OverflowBytes += static_cast<int64_t>(overflow->GetAllocationSize(resized)) - oldBytes;
            m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
        }
        return resized;
    }

    char* entry = static_cast<char*>(pointer);
    size_t oldSize = EntrySize(entry);
    size_t roomAfterTop = static_cast<size_t>(m_Block + m_BlockSize - ExactFreePosition());
    bool aligned = (reinterpret_cast<uintptr_t>(entry) & (alignment - 1)) == 0;
    // Any aligned entry may shrink in place, but only the top may grow, as others have a neighbour
    // above. The room test is strict: with an old size of 100 and 50 bytes after the top, 149
    // stays and 150 moves.
    if (aligned && size <= kLargestEntry && (size <= oldSize || entry == m_Top) && roomAfterTop + oldSize > size)
    {
        EntryHeader* header = HeaderOf(entry);
        // The size sits above the freed bit, which is carried over: 100 is stored as 200 plus that
        // bit.
        header->sizeAndFreed = static_cast<uint32_t>(size << 1) | (header->sizeAndFreed & 1);
        // A top grown into the block's last partial granule leaves no room, as the usable end says.
        if (entry == m_Top)
            m_FreePosition = std::min(DefaultAlignedEnd(entry, size), m_UsableEnd);
        m_UsedBytes = m_UsedBytes - oldSize + size;
        m_PeakUsedBytes = std::max(m_PeakUsedBytes, m_UsedBytes);
        return entry;
    }
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    // The old entry is released only after the copy, so a failed allocation leaves the caller's
    // data intact.
    memcpy(moved, entry, std::min(oldSize, size));
    ReleaseEntry(entry);
    return moved;
}

bool StackAllocator::Owns(const void* pointer) const
{
    if (pointer != nullptr && pointer == m_Top)
        return true;
    // Without a top entry the block is empty, so an address inside it is not taken as owned here.
    if (m_Top != nullptr && IsInsideBlock(pointer))
        return true;
    BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr && overflow->Owns(pointer);
}

size_t StackAllocator::GetAllocationSize(const void* pointer) const
{
    if (IsInsideBlock(pointer))
        return EntrySize(pointer);
    BaseAllocator* overflow = OverflowAllocator();
    return overflow ? overflow->GetAllocationSize(pointer) : 0;
}

void StackAllocator::PerformMaintenance(bool)
{
    // Swapping the block needs no copy because nothing is live in it; without past overflow there
    // is no reason to grow.
    if (m_Top != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes == 0)
        return;
    size_t grownSize = GrownStackBlockSize(m_BlockSize + static_cast<size_t>(m_PeakOverflowBytes));
    // Obtained before the old block is freed: on failure the old block and the peak stay, so a
    // later call can try again.
    char* grown = static_cast<char*>(LowLevelAllocator::Malloc(grownSize));
    if (grown == nullptr)
        return;
    LowLevelAllocator::Free(m_Block);
    SetBlock(grown, grownSize);
    m_OverflowBytes = 0;
    m_PeakOverflowBytes = 0;
}

bool StackAllocator::SetBlockSize(size_t size)
{
    // Resizing may move the block, which would leave live entries' pointers dangling.
    if (m_Top != nullptr || size == 0)
        return false;
    char* resized = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (resized == nullptr)
        return false;
    SetBlock(resized, size);
    return true;
}
