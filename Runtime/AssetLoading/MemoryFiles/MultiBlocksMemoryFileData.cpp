/*
 * Holds a file's contents as a table of block pointers, where position divided by block size picks
 * the entry and a null entry is a hole that reads as zeros. Write allocates blocks on first touch,
 * SetSize drops or clears what lies past the new end, and Read fills holes with zeros. Blocks in
 * the first chunk's worth are allocated singly, later ones are carved from pooled chunks, and the
 * index alone tells which, so allocating and freeing must use the same test. The public calls take
 * m_Mutex and the private helpers rely on it; Lock keeps it held until the matching Unlock.
 */
#include "Runtime/AssetLoading/MemoryFiles/MultiBlocksMemoryFileData.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/MemoryFiles/MemoryFileChunkPool.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemoryLabel label, uint64_t blockSize)
    : MemoryFileData(label), m_BlockSize(blockSize)
{
    const uint64_t chunkSize = MemoryFileChunkPool::kChunkSize;
    // Chunks are used only if at least two blocks fit exactly and carved blocks start at multiples
    // of 16 bytes. With 64 KiB chunks, 8192-byte blocks give 8 per chunk; otherwise the count
    // stays 0 and each block is its own allocation.
    if (blockSize != 0 && blockSize < chunkSize && chunkSize % blockSize == 0 && blockSize % 16 == 0)
        m_BlocksPerChunk = size_t(chunkSize / blockSize);
    m_Blocks.reserve(64);
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    FreeBlocksFrom(0);
}

void MultiBlocksMemoryFileData::FreeBlocksFrom(size_t firstBlock)
{
    // Only single blocks are freed here; carved ones go back with their chunk below.
    for (size_t i = firstBlock; i < m_Blocks.size(); ++i)
        if (!IsInChunk(i))
            FreeLabeled(m_Blocks[i], m_Label);
    if (firstBlock < m_Blocks.size())
        m_Blocks.resize(firstBlock);
    // A chunk that still holds a kept block stays; its dropped blocks are carved again on reuse.
    size_t keptChunks = 0;
    // With 8 blocks per chunk, keeping 10 blocks gives (10 - 1) / 8 = 1 chunk, which holds blocks
    // 8 to 15. Keeping 8 or fewer needs none, as those are single blocks.
    if (m_BlocksPerChunk != 0 && firstBlock > m_BlocksPerChunk)
        keptChunks = (firstBlock - 1) / m_BlocksPerChunk;
    for (size_t i = keptChunks; i < m_Chunks.size(); ++i)
        MemoryFileChunkPool::Give(m_Chunks[i], m_Label);
    if (keptChunks < m_Chunks.size())
        m_Chunks.resize(keptChunks);
}

// The returned memory is not cleared; Write zeroes the part it does not fill. With 8 blocks per
// chunk, block 17 lies in chunk 17 / 8 - 1 = 1, one block size from its start.
uint8_t* MultiBlocksMemoryFileData::AllocateBlock(size_t block)
{
    if (!IsInChunk(block))
        return static_cast<uint8_t*>(ORVEX_MALLOC(m_Label, size_t(m_BlockSize)));
    size_t chunk = block / m_BlocksPerChunk - 1;
    // Writing far ahead can skip chunks; their places stay null until one of their blocks is
    // needed.
    if (m_Chunks.size() <= chunk)
        m_Chunks.resize(chunk + 1, nullptr);
    if (m_Chunks[chunk] == nullptr)
        m_Chunks[chunk] = MemoryFileChunkPool::Take(m_Label);
    return m_Chunks[chunk] + (block % m_BlocksPerChunk) * m_BlockSize;
}

uint64_t MultiBlocksMemoryFileData::Read(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Mutex);
    if (position >= m_Size)
        return 0;
    uint64_t count = std::min(size, m_Size - position);
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t done = 0;
    while (done < count)
    {
        uint64_t at = position + done;
        size_t block = size_t(at / m_BlockSize);
        uint64_t offset = at % m_BlockSize;
        // Each piece ends at a block border: 400 bytes from position 8000 with 8192-byte blocks
        // are 192 from block 0 and 208 from block 1.
        uint64_t piece = std::min(count - done, m_BlockSize - offset);
        if (block < m_Blocks.size() && m_Blocks[block] != nullptr)
            memcpy(out + done, m_Blocks[block] + offset, size_t(piece));
        else
            memset(out + done, 0, size_t(piece));
        done += piece;
    }
    return count;
}

uint64_t MultiBlocksMemoryFileData::Write(uint64_t position, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Mutex);
    if (size == 0)
        return 0;
    if (position + size < position)
        return 0;  // the end would wrap around
    // Ending exactly on a block border asks for one entry more than is filled, which costs a null
    // pointer and no block. A write beyond the end leaves the skipped blocks null.
    size_t neededBlocks = size_t((position + size) / m_BlockSize + 1);
    if (m_Blocks.size() < neededBlocks)
        m_Blocks.resize(neededBlocks, nullptr);
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint64_t done = 0;
    while (done < size)
    {
        uint64_t at = position + done;
        size_t block = size_t(at / m_BlockSize);
        uint64_t offset = at % m_BlockSize;
        uint64_t piece = std::min(size - done, m_BlockSize - offset);
        if (m_Blocks[block] == nullptr)
        {
            m_Blocks[block] = AllocateBlock(block);
            // Bytes of a new block outside this write must read as zeros; those it covers are
            // about to be written (files are mostly written front to back in whole blocks).
            memset(m_Blocks[block], 0, size_t(offset));
            memset(m_Blocks[block] + offset + piece, 0, size_t(m_BlockSize - offset - piece));
        }
        memcpy(m_Blocks[block] + offset, in + done, size_t(piece));
        done += piece;
    }
    m_Size = std::max(m_Size, position + done);
    return done;
}

void MultiBlocksMemoryFileData::SetSize(uint64_t size)
{
    Mutex::AutoLock lock(m_Mutex);
    // Rounds up, so 8193 bytes keep two 8192-byte blocks and size 0 keeps none. Growing only adds
    // null entries and allocates no blocks.
    size_t keptBlocks = size_t((size + m_BlockSize - 1) / m_BlockSize);
    if (keptBlocks < m_Blocks.size())
        FreeBlocksFrom(keptBlocks);
    else
        m_Blocks.resize(keptBlocks, nullptr);
    // Bytes past the new end inside the last kept block must read as zeros when it grows again.
    if (size < m_Size && keptBlocks > 0 && m_Blocks[keptBlocks - 1] != nullptr && size % m_BlockSize != 0)
    {
        // Shrinking from 20000 to 10000 bytes keeps two blocks of 8192 and clears block 1 from
        // offset 1808 on.
        uint64_t offset = size % m_BlockSize;
        memset(m_Blocks[keptBlocks - 1] + offset, 0, size_t(m_BlockSize - offset));
    }
    m_Size = size;
}

uint64_t MultiBlocksMemoryFileData::GetSize()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Size;
}

// Gives one contiguous view and returns with the mutex held, so other threads' calls wait until
// Unlock. That call is due even when the view is null for empty data.
bool MultiBlocksMemoryFileData::Lock(void** view)
{
    m_Mutex.Lock();
    if (m_Size == 0)
        *view = nullptr;
    else if (m_Size <= m_BlockSize)
    {
        // A size above 0 guarantees a table entry, but the block may still be a hole. Block 0 is
        // never carved from a chunk, so a plain allocation matches the way it is freed.
        if (m_Blocks[0] == nullptr)
        {
            m_Blocks[0] = static_cast<uint8_t*>(ORVEX_MALLOC(m_Label, size_t(m_BlockSize)));
            memset(m_Blocks[0], 0, size_t(m_BlockSize));
        }
        *view = m_Blocks[0];
    }
    else
    {
        // Data in several blocks is put together in a temporary copy. Unlock frees it without
        // copying anything back, so changes made through this view do not reach the blocks, unlike
        // those in the single-block view above.
        m_LockedCopy = static_cast<uint8_t*>(ORVEX_MALLOC(m_Label, size_t(m_Size)));
        for (uint64_t at = 0; at < m_Size; at += m_BlockSize)
        {
            uint64_t piece = std::min(m_BlockSize, m_Size - at);
            uint8_t* block = m_Blocks[size_t(at / m_BlockSize)];
            if (block != nullptr)
                memcpy(m_LockedCopy + at, block, size_t(piece));
            else
                memset(m_LockedCopy + at, 0, size_t(piece));
        }
        *view = m_LockedCopy;
    }
    return true;
}

void MultiBlocksMemoryFileData::Unlock(void*)
{
    if (m_LockedCopy != nullptr)
    {
        FreeLabeled(m_LockedCopy, m_Label);
        m_LockedCopy = nullptr;
    }
    m_Mutex.Unlock();
}
