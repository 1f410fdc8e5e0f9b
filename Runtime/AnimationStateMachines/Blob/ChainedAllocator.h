#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

namespace kinetra
{
namespace memory
{
// A bump allocator over a chain of blocks, for blobs that are built once and freed as a whole:
// pieces are never freed on their own, Reset frees every block at once. A block is one
// allocation under the "Animation" label: a header {next, start of data, capacity}, then the
// data from the first 16-byte boundary after it.
class ChainedAllocator final : public Allocator
{
public:
    explicit ChainedAllocator(size_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // Memory at the next multiple of alignment (a power of two), not zero-filled; null when a
    // block could not be had.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override {}

    // Prepares one block that will hold length bytes, so a blob of known size is contiguous.
    void Reserve(size_t length);
    void Reset();

    size_t GetBlockSize() const { return m_BlockSize; }
    void SetBlockSize(size_t blockSize) { m_BlockSize = blockSize; }

    // Inspection: the number of blocks and the room of block i (in chain order).
    size_t GetBlockCount() const;
    size_t GetBlockCapacity(size_t index) const;
    bool Contains(const void* pointer) const;

private:
    struct Block
    {
        Block* next;
        uint8_t* start;
        size_t capacity;
    };
    static constexpr size_t kBlockOverhead = 39;

    bool AppendBlock(size_t capacity);
    uint8_t* TailEnd() const { return m_Tail->start + m_Tail->capacity; }

    Block* m_Head = nullptr;
    Block* m_Tail = nullptr;
    uint8_t* m_Current = nullptr;
    size_t m_BlockSize;
};
}  // namespace memory
}  // namespace kinetra
