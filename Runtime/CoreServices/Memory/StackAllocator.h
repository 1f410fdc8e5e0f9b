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
        return pointer >= m_Block && pointer < m_Block + m_BlockSize;
    }

    static constexpr size_t kHeaderSize = 16;

    // The lock-free fast paths the memory manager calls directly: an entry in the block, or
    // null when it does not fit; and the release of an entry inside the block.
    void* TryAllocateInBlock(size_t size, size_t alignment)
    {
        char* aligned = AlignPosition(FreePosition(), alignment);
        size_t headerSpace = AlignSize(kHeaderSize, alignment);
        size_t needed = AlignSize(size + headerSpace, alignment);
        char* blockEnd = m_Block + m_BlockSize;
        if (size > kLargestEntry || aligned >= blockEnd || static_cast<size_t>(blockEnd - aligned) < needed)
            return nullptr;
        char* pointer = aligned + headerSpace;
        EntryHeader* header = HeaderOf(pointer);
        header->previousTop = m_Top;
        header->sizeAndFreed = static_cast<uint32_t>(size << 1);
        m_Top = pointer;
        m_UsedBytes += size;
        m_OverheadBytes += kHeaderSize;
        m_AllocationCount += 1;
        if (m_UsedBytes > m_PeakUsedBytes)
            m_PeakUsedBytes = m_UsedBytes;
        return pointer;
    }

    void ReleaseEntry(void* pointer)
    {
        EntryHeader* header = HeaderOf(pointer);
        m_UsedBytes -= header->sizeAndFreed >> 1;
        m_OverheadBytes -= kHeaderSize;
        m_AllocationCount -= 1;
        header->sizeAndFreed |= 1;
        // Entries freed out of order come back once everything above them is gone.
        while (m_Top != nullptr && (HeaderOf(m_Top)->sizeAndFreed & 1) != 0)
            m_Top = HeaderOf(m_Top)->previousTop;
    }

private:
    static constexpr size_t kLargestEntry = (size_t(1) << 31) - 1;  // the header keeps size << 1 in 32 bits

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
    char* FreePosition() const { return m_Top ? m_Top + EntrySize(m_Top) : m_Block; }
    BaseAllocator* OverflowAllocator() const;
    void* AllocateOverflow(size_t size, size_t alignment);

    char* m_Block;
    size_t m_BlockSize;
    MemoryLabel m_OverflowLabel;
    char* m_Top = nullptr;
    int64_t m_OverflowBytes = 0;
    int64_t m_PeakOverflowBytes = 0;
};
