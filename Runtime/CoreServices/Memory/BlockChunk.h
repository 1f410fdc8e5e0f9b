#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "Runtime/CoreServices/Memory/AlignedBlockHeader.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"

// Small blocks of one size class carved from one C-library chunk, so that a thread that
// takes many blocks at once pays the C library once. Each carved block is laid out as a
// 16-aligned C-library block advanced by 8 bytes (AlignedBlockHeader.h): 4 bytes, the int32
// skip count 8, the size header, then the class's capacity. Where a block of its own has
// 0xAA filler in those first 4 bytes, a carved block has its distance from the chunk's start,
// which stays far below 0xAAAAAAAA; that is how a block finds its chunk.
//
// Every carved block stays freeable on its own, from any thread: releasing it counts the
// chunk's live blocks down, and the chunk goes back to the C library whole with its last one.
// Until then a released block's bytes stay with the chunk, unused (and poisoned for the
// address sanitizer, so that a use after its release is still caught).
class BlockChunk
{
public:
    static constexpr size_t kHeaderSize = 16;
    static constexpr uint32_t kOwnBlockFiller = 0xAAAAAAAA;

    // The distance from one carved block to the next.
    static constexpr size_t StrideOf(size_t capacity) { return capacity + 2 * AlignedBlockHeader::kHeaderSize; }
    static constexpr size_t BytesFor(size_t capacity, size_t count) { return kHeaderSize + count * StrideOf(capacity); }

    // The first block carved from a chunk's memory; the others follow StrideOf(capacity) apart.
    static char* FirstBlock(void* memory)
    {
        return static_cast<char*>(memory) + kHeaderSize + 2 * AlignedBlockHeader::kHeaderSize;
    }

    // Lays `count` blocks of `capacity` out in 16-aligned memory of BytesFor(capacity, count)
    // bytes, from FirstBlock on: the first with a live header for `firstSize`, the others with
    // the header word `spareWord`, each of those linked through its first word to the next (the
    // last to null), as a cache's list holds them.
    static BlockChunk* Carve(void* memory, size_t capacity, size_t count, size_t firstSize, uint64_t spareWord)
    {
        BlockChunk* chunk = new (memory) BlockChunk(capacity, count);
        const size_t stride = StrideOf(capacity);
        char* block = FirstBlock(memory);
        WriteBlockHeader(memory, block, (static_cast<uint64_t>(firstSize) << 1) | 1);
        for (size_t i = 1; i < count; ++i)
        {
            block += stride;
            WriteBlockHeader(memory, block, spareWord);
            void* next = block + stride;
            memcpy(block, &next, sizeof(next));
        }
        void* none = nullptr;
        if (count > 1)
            memcpy(block, &none, sizeof(none));
        return chunk;
    }

    // The chunk a recorded block was carved from; null for a block of its own.
    static BlockChunk* Of(const void* pointer)
    {
        if (AlignedBlockHeader::SkipOf(pointer) != AlignedBlockHeader::kHeaderSize)
            return nullptr;
        const char* raw = static_cast<const char*>(pointer) - 2 * AlignedBlockHeader::kHeaderSize;
        uint32_t offset;
        memcpy(&offset, raw, sizeof(offset));
        if (offset == kOwnBlockFiller)
            return nullptr;
        return reinterpret_cast<BlockChunk*>(const_cast<char*>(raw) - offset);
    }

    // Gives back the memory behind a block that no record holds any more: its own C-library
    // block, or its place in its chunk, which goes back whole with its last block. Answers how
    // the bytes that chunks keep for released blocks changed, each counted as its capacity
    // plus `blockOverhead`.
    template <class FreeRaw>
    static int64_t ReleaseMemoryOf(void* pointer, size_t blockOverhead, FreeRaw freeRaw)
    {
        BlockChunk* chunk = Of(pointer);
        if (chunk == nullptr)
        {
            freeRaw(AlignedBlockHeader::RawOf(pointer));
            return 0;
        }
        const int64_t kept = static_cast<int64_t>(chunk->m_BlockCapacity + blockOverhead);
        const uint32_t blockCount = chunk->m_BlockCount;
        // Poisoned before the count falls: once it has, another thread may free the chunk.
        ORVEX_POISON_MEMORY(static_cast<char*>(pointer) - 2 * AlignedBlockHeader::kHeaderSize,
                                 StrideOf(chunk->m_BlockCapacity));
        if (chunk->m_LiveBlocks.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return kept;
        chunk->~BlockChunk();
        freeRaw(chunk);
        return -static_cast<int64_t>(blockCount - 1) * kept;
    }

private:
    // The distance to the chunk, then the skip count of a 16-aligned block, in one store; then
    // the size header.
    static void WriteBlockHeader(void* memory, char* block, uint64_t word)
    {
        char* raw = block - 2 * AlignedBlockHeader::kHeaderSize;
        uint64_t prefix = static_cast<uint64_t>(raw - static_cast<char*>(memory)) |
                          (static_cast<uint64_t>(AlignedBlockHeader::kHeaderSize) << 32);
        memcpy(raw, &prefix, sizeof(prefix));
        memcpy(raw + AlignedBlockHeader::kHeaderSize, &word, sizeof(word));
    }

    BlockChunk(size_t capacity, size_t count)
        : m_LiveBlocks(static_cast<uint32_t>(count)), m_BlockCount(static_cast<uint32_t>(count)),
          m_BlockCapacity(static_cast<uint32_t>(capacity))
    {
    }

    std::atomic<uint32_t> m_LiveBlocks;
    uint32_t m_BlockCount;
    uint32_t m_BlockCapacity;
    uint32_t m_Unused = 0;
};
static_assert(sizeof(BlockChunk) == BlockChunk::kHeaderSize);
