#pragma once

#include <vector>

#include "Runtime/AssetLoading/MemoryFiles/MemoryFileData.h"

constexpr uint64_t kMemoryFileBlockSize = 8192;

// Growable data in fixed-size blocks; existing bytes never move. A block never written reads
// as zeros.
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

    uint64_t m_BlockSize;
    std::vector<uint8_t*> m_Blocks;
    uint64_t m_Size = 0;
    uint8_t* m_LockedCopy = nullptr;
};
