#pragma once

#include <vector>

#include "Runtime/AssetLoading/MemoryFiles/MemoryFileData.h"

constexpr uint64_t kMemoryFileBlockSize = 8192;

// Growable data in fixed-size blocks; existing bytes never move. A block never written reads
// as zeros. Blocks past the first chunk's worth are carved from memory-file chunks, one chunk
// per aligned run of blocks, so a large file costs one allocation per chunk and can reuse what
// a stream converter's input has released; a small file still takes single blocks.
class MultiBlocksMemoryFileData : public MemoryFileData
{
public:
    MultiBlocksMemoryFileData(MemoryLabel label, uint64_t blockSize = kMemoryFileBlockSize);
    ~MultiBlocksMemoryFileData() override;

    bool Lock(void** view) override;
    void Unlock(void* view) override;
    uint64_t Read(uint64_t position, uint64_t size, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t size, const void* source) override;
    void SetSize(uint64_t size) override;
    uint64_t GetSize() override;

private:
    void FreeBlocksFrom(size_t firstBlock);
    uint8_t* AllocateBlock(size_t block);
    bool IsInChunk(size_t block) const { return m_BlocksPerChunk != 0 && block >= m_BlocksPerChunk; }

    uint64_t m_BlockSize;
    // 0 when the block size does not divide a chunk into several blocks.
    size_t m_BlocksPerChunk = 0;
    std::vector<uint8_t*> m_Blocks;
    // Chunk i holds blocks [(i + 1) * m_BlocksPerChunk, (i + 2) * m_BlocksPerChunk).
    std::vector<uint8_t*> m_Chunks;
    uint64_t m_Size = 0;
    uint8_t* m_LockedCopy = nullptr;
};
