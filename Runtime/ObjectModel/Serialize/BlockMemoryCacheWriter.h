#pragma once

#include <vector>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"

// A block sink that owns a list of 256-byte heap blocks under one memory label; cloning
// writes an object into it and reads it back through MemoryCacherReadBlocks.
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemoryLabel label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool FinishWriting(size_t size) override;
    void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(int32_t block) override { --m_LockCount; }
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetPath() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Size; }

    uint8_t** GetBlocks() { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    void ResizeBlockList(size_t count);

    size_t m_Size = 0;
    int32_t m_LockCount = 0;
    MemoryLabel m_Label;
    std::vector<uint8_t*> m_Blocks;
};
