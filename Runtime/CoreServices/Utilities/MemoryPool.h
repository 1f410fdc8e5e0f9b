#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// Fixed-size blocks carved from chunks under one memory label. Blocks go back to a free list
// and are returned to the system only all at once. Not thread-safe: the owner serializes use.
class MemoryPool
{
public:
    // blockSize is raised to 8; chunkSize is rounded up to a multiple of 4096 that holds at
    // least one block. The name is only for the caller's reference and is not kept.
    MemoryPool(bool growable, const char* name, int blockSize, int chunkSize, MemoryLabel label,
               int alignment = 16);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Null (after an error) for a size above the block size, or when no chunk can be added.
    void* Allocate(size_t size);
    void* AllocateBlock() { return Allocate(static_cast<size_t>(m_BlockSize)); }
    void Deallocate(void* block);
    void AddChunk();
    void DeallocateAll();

    int GetBlockSize() const { return m_BlockSize; }
    int GetChunkSize() const { return m_ChunkSize; }
    int GetBlocksPerChunk() const { return m_BlocksPerChunk; }
    size_t GetChunkCount() const { return m_Chunks.size(); }

private:
    int m_BlockSize;
    int m_ChunkSize;
    int m_BlocksPerChunk;
    dynamic_array<void*> m_Chunks;  // under the pool's label
    void* m_FreeList;  // each free block starts with the pointer to the next
    bool m_Growable;
    int m_ChunkAlignment;
    MemoryLabel m_Label;
};
