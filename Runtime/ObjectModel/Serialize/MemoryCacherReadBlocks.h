#pragma once

#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

// A block source over an array of memory blocks that the caller owns (cloning reads back a
// BlockMemoryCacheWriter's blocks through it).
class MemoryCacherReadBlocks final : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(uint8_t** blocks, int32_t length, size_t blockSize)
        : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize)
    {
    }

    bool ReadRange(void* destination, size_t position, size_t size) override;
    void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(int32_t block) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetPath() const override { return "none"; }
    size_t GetLength() const override { return m_Length < 0 ? 0 : static_cast<size_t>(m_Length); }
    void* GetAddressOfMemory() override { return m_Blocks != nullptr ? m_Blocks[0] : nullptr; }

private:
    uint8_t** m_Blocks;
    int32_t m_Length;
    size_t m_BlockSize;
};
