#pragma once

#include <string>

#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

struct AsyncReadFileOperations;

// A file as a block source read on the calling thread, one block at a time into a buffer of its
// own, through a handle of its own. For threads that read a file beside the loading thread: the
// one asynchronous read thread serves the loading thread's reads ahead, and several readers at
// once would only queue behind each other there.
class DirectFileCacherRead final : public CacheReaderBase
{
public:
    DirectFileCacherRead(const char* path, size_t blockSize, size_t fileLength);
    ~DirectFileCacherRead() override;
    DirectFileCacherRead(const DirectFileCacherRead&) = delete;
    DirectFileCacherRead& operator=(const DirectFileCacherRead&) = delete;

    // False when the file could not be opened: every block and range then reads as unreadable.
    bool IsOpen() const { return m_Buffer != nullptr; }

    bool ReadRange(void* destination, size_t position, size_t size) override;
    // A block that cannot be read hands out nothing; the stream then reports it unreadable.
    void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(int32_t) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetPath() const override { return m_Path.c_str(); }
    size_t GetLength() const override { return m_FileLength; }

private:
    const AsyncReadFileOperations* m_Operations;
    void* m_File = nullptr;
    uint8_t* m_Buffer = nullptr;
    std::string m_Path;
    size_t m_BlockSize;
    size_t m_FileLength;
    int32_t m_Block = -1;   // the block the buffer holds
    size_t m_BlockBytes = 0;
};
