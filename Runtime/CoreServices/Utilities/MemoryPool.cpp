/*
 * Serves fixed-size blocks from larger chunks through a free list stored inside the free blocks
 * themselves. Allocate pops the head and calls AddChunk when the list is empty; Deallocate pushes
 * a block back without touching its chunk. m_Chunks records each chunk so that DeallocateAll,
 * which the destructor also runs, can free them; blocks still held by callers die with them.
 */
#include "Runtime/CoreServices/Utilities/MemoryPool.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
// A free block has to hold a whole link, and a pointer takes up to 8 bytes.
constexpr int kMemoryPoolMinBlockSize = 8;
constexpr int kMemoryPoolChunkGranularity = 4096;

// Blocks need not be pointer-aligned (a block size of 12 is allowed), so links are copied.
void* ReadFreeBlockLink(void* block)
{
    void* next;
    memcpy(&next, block, sizeof(next));
    return next;
}

void WriteFreeBlockLink(void* block, void* next)
{
    memcpy(block, &next, sizeof(next));
}

int RoundUpToPoolGranularity(int value, int multiple)
{
    return ((value + multiple - 1) / multiple) * multiple;
}
}

MemoryPool::MemoryPool(bool, const char*, int blockSize, int chunkSize, MemoryLabel label, int alignment)
    : m_BlockSize(blockSize < kMemoryPoolMinBlockSize ? kMemoryPoolMinBlockSize : blockSize),
      m_ChunkSize(0),
      m_BlocksPerChunk(0),
      m_Chunks(label),
      m_FreeList(nullptr),
      m_Growable(true),
      m_ChunkAlignment(alignment),
      m_Label(label)
{
    // A chunk smaller than one block would leave the pool unable to hand out anything.
    const int wanted = chunkSize < m_BlockSize ? m_BlockSize : chunkSize;
    // With 12-byte blocks and a wanted size of 5000, the chunk becomes 8192 bytes and holds 682
    // blocks; the last 8 bytes stay unused.
    m_ChunkSize = RoundUpToPoolGranularity(wanted, kMemoryPoolChunkGranularity);
    m_BlocksPerChunk = m_ChunkSize / m_BlockSize;
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
}

void* MemoryPool::Allocate(size_t size)
{
    if (size > static_cast<size_t>(m_BlockSize))
    {
        ErrorString(FormatString("requested larger amount than block size! requested: %d, blocksize: %d",
                                 static_cast<int>(size), m_BlockSize));
        return nullptr;
    }
    if (m_FreeList == nullptr)
        AddChunk();
    // Still null if AddChunk failed, and the caller then gets null.
    void* block = m_FreeList;
    if (block != nullptr)
        m_FreeList = ReadFreeBlockLink(block);
    return block;
}

void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    // The link overwrites the start of the block, so its contents are gone once it is returned.
    // The block freed last is handed out first.
    WriteFreeBlockLink(block, m_FreeList);
    m_FreeList = block;
}

void MemoryPool::AddChunk()
{
    uint8_t* chunk = static_cast<uint8_t*>(
        AllocateLabeled(static_cast<size_t>(m_ChunkSize), m_Label, static_cast<size_t>(m_ChunkAlignment), "",
                        __LINE__));
    // A chunk that cannot be recorded is given back at once, because DeallocateAll would never
    // find it.
    if (chunk != nullptr && m_Chunks.emplace_back(chunk) == nullptr)
    {
        FreeLabeled(chunk, m_Label);
        chunk = nullptr;
    }
    if (chunk != nullptr)
    {
        for (int i = 0; i + 1 < m_BlocksPerChunk; ++i)
            WriteFreeBlockLink(chunk + i * m_BlockSize, chunk + (i + 1) * m_BlockSize);
        // The last block links to the previous list, so calling AddChunk while blocks are still
        // free does not lose them.
        WriteFreeBlockLink(chunk + (m_BlocksPerChunk - 1) * m_BlockSize, m_FreeList);
        m_FreeList = chunk;
    }
    if (m_FreeList == nullptr)
        ErrorString("out of memory!");
}

void MemoryPool::DeallocateAll()
{
    for (void* chunk : m_Chunks)
        FreeLabeled(chunk, m_Label);
    m_Chunks = dynamic_array<void*>(m_Label);  // releases the list's buffer too
    // The old links point into freed chunks; with a null head the next Allocate starts from a new
    // chunk.
    m_FreeList = nullptr;
}
