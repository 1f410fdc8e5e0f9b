#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// One thread's temporary memory: entries stacked in one block, each preceded by a 16-byte
// header {previous top, (size << 1) | freed}. What does not fit goes to the overflow label.
// Used only by its own thread, so it takes no lock.
class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, MemoryLabel overflowLabel, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t GetAllocationSize(const void* pointer) const override;
    // Grows the block after a frame that overflowed, once the stack is empty again.
    void PerformMaintenance(bool cleanup) override;

    // Replaces the block by one of exactly `size` bytes; only while the stack is empty.
    bool SetBlockSize(size_t size);

    size_t GetBlockSize() const { return m_BlockSize; }
    MemoryLabel GetOverflowLabel() const { return m_OverflowLabel; }
    int64_t GetOverflowBytes() const { return m_OverflowBytes; }
    int64_t GetPeakOverflowBytes() const { return m_PeakOverflowBytes; }
    bool IsEmpty() const { return m_Top == nullptr; }
    bool IsInsideBlock(const void* pointer) const
    {
        return reinterpret_cast<uintptr_t>(pointer) - reinterpret_cast<uintptr_t>(m_Block) < m_BlockSize;
    }

    static constexpr size_t kHeaderSize = 16;

    // The lock-free fast paths the memory manager and the inline label paths call directly:
    // an entry in the block, or null when it does not fit; and the release of an entry inside
    // the block. The overhead is 16 bytes per live entry, so it is derived from the count.
    void* TryAllocateInBlock(size_t size, size_t alignment)
    {
        char* aligned = AlignPosition(m_FreePosition, alignment);
        if (aligned >= m_UsableEnd)
            return nullptr;
        size_t headerSpace = AlignSize(kHeaderSize, alignment);
        size_t needed = AlignSize(size + headerSpace, alignment);
        return PlaceEntryIfRoom(aligned, headerSpace, size, needed, DefaultAlignedEnd(aligned + headerSpace, size));
    }
    // The same for the default alignment: the free position is kept 16-aligned for it.
    void* TryAllocateDefaultAligned(size_t size)
    {
        // From a 16-aligned position the entry's rounded end is the position plus what it needs.
        char* aligned = m_FreePosition;
        size_t needed = AlignSize(size + kHeaderSize, kHeaderSize);
        return PlaceEntryIfRoom(aligned, kHeaderSize, size, needed, aligned + needed);
    }
    static constexpr size_t kLargestEntry = (size_t(1) << 31) - 1;  // the header keeps size << 1 in 32 bits

    void ReleaseEntry(void* pointer)
    {
        if (pointer == m_Top)
        {
            ReleaseTop(pointer);
            return;
        }
        // Below the top: only marked; its space comes back when the entries above it go.
        EntryHeader* header = HeaderOf(pointer);
        uint32_t sizeAndFreed = header->sizeAndFreed;
        m_UsedBytes -= sizeAndFreed >> 1;
        m_AllocationCount -= 1;
        header->sizeAndFreed = sizeAndFreed | 1;
    }
    // The top entry, with the entries below it that were freed out of order. Its own header
    // needs no freed mark: nothing reads a header above the top.
    void ReleaseTop(void* top)
    {
        EntryHeader* header = HeaderOf(top);
        m_UsedBytes -= header->sizeAndFreed >> 1;
        m_AllocationCount -= 1;
        PopFreedEntries(header->previousTop);
    }
    char* GetTop() const { return m_Top; }

    size_t GetOverheadBytes() const override { return kHeaderSize * static_cast<size_t>(GetAllocationCount()); }

private:

    static char* AlignPosition(char* position, size_t alignment)
    {
        return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(position) + alignment - 1) & ~(alignment - 1));
    }
    static size_t AlignSize(size_t size, size_t alignment) { return (size + alignment - 1) & ~(alignment - 1); }

    struct EntryHeader
    {
        char* previousTop;
        uint32_t sizeAndFreed;
        uint32_t unused;
    };
    static_assert(sizeof(EntryHeader) == kHeaderSize);

    static EntryHeader* HeaderOf(const void* pointer)
    {
        return reinterpret_cast<EntryHeader*>(const_cast<char*>(static_cast<const char*>(pointer)) - kHeaderSize);
    }
    static size_t EntrySize(const void* pointer) { return HeaderOf(pointer)->sizeAndFreed >> 1; }
    // The end of the top entry, as entries are placed (the kept free position is rounded up).
    char* ExactFreePosition() const { return m_Top ? m_Top + EntrySize(m_Top) : m_Block; }
    static char* DefaultAlignedEnd(char* pointer, size_t size) { return AlignPosition(pointer + size, kHeaderSize); }
    void SetBlock(char* block, size_t size);

    // Both positions are 16-aligned and the free position never passes the usable end, so
    // the room is one subtraction. An entry needs (size + header space) rounded up to the
    // alignment, which is also what a block end that is not 16-aligned could not give.
    void* PlaceEntryIfRoom(char* aligned, size_t headerSpace, size_t size, size_t needed, char* freeAfter)
    {
        if (__builtin_expect(size > kLargestEntry || static_cast<size_t>(m_UsableEnd - aligned) < needed, 0))
            return nullptr;
        char* pointer = aligned + headerSpace;
        EntryHeader* header = HeaderOf(pointer);
        header->previousTop = m_Top;
        header->sizeAndFreed = static_cast<uint32_t>(size << 1);
        m_Top = pointer;
        m_FreePosition = freeAfter;
        size_t used = m_UsedBytes + size;
        m_UsedBytes = used;
        m_AllocationCount += 1;
        if (used > m_PeakUsedBytes)
            m_PeakUsedBytes = used;
        return pointer;
    }

    void PopFreedEntries(char* top)
    {
        while (top != nullptr && (HeaderOf(top)->sizeAndFreed & 1) != 0)
            top = HeaderOf(top)->previousTop;
        m_Top = top;
        m_FreePosition = top != nullptr ? DefaultAlignedEnd(top, EntrySize(top)) : m_Block;
    }
    BaseAllocator* OverflowAllocator() const;
    void* AllocateOverflow(size_t size, size_t alignment);

    char* m_Block;
    size_t m_BlockSize;
    MemoryLabel m_OverflowLabel;
    // The block end rounded down to 16: no entry can end in the last partial granule anyway.
    char* m_UsableEnd;
    char* m_Top = nullptr;
    // The end of the top entry rounded up to 16, or the block start while the stack is empty.
    char* m_FreePosition;
    int64_t m_OverflowBytes = 0;
    int64_t m_PeakOverflowBytes = 0;
};
