#pragma once

#include <string>

#include "Runtime/CoreServices/AsyncRead/AsyncReadCommand.h"
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

// A file as a block source: two rotating block buffers, the next block read ahead on the
// asynchronous read thread while the current one is parsed.
class FileCacherRead final : public CacheReaderBase
{
public:
    FileCacherRead(const char* path, size_t blockSize);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    bool ReadRange(void* destination, size_t position, size_t size) override;
    void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(int32_t block) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetPath() const override { return m_Path.c_str(); }
    size_t GetLength() const override { return m_FileSize; }

private:
    struct BlockSlot
    {
        uint8_t* buffer = nullptr;
        int32_t block = -1;
        int32_t locked = 0;
        AsyncReadCommand request;
    };

    bool IsQueued(const BlockSlot& slot) const;
    // Posts a read of block into slot; blocks past the file are not requested.
    void RequestBlock(BlockSlot& slot, int32_t block);
    BlockSlot& ChooseSlot(int32_t block);

    size_t m_BlockSize;
    size_t m_FileSize = 0;
    std::string m_Path;
    BlockSlot m_Slots[2];
    AsyncReadCommand m_RangeRequest;
};
