#pragma once

#include "Runtime/AssetLoading/FileSystem/IFile.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"

class MemoryFileData;

// An IFile over memory file data; holds one reference on the data while open.
class MemoryFile : public IFile
{
public:
    // Without data it makes its own multi-block data.
    MemoryFile(MemoryLabel label, MemoryFileData* data, FileOpenMode mode);
    ~MemoryFile() override;

    bool IsValid() override { return m_Data != nullptr; }
    bool Close() override;
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* bytesWritten) override;
    bool Write(uint64_t size, const void* buffer, uint64_t* bytesWritten) override;
    // A position above the size fails; exactly the size succeeds.
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position() override { return m_Position; }
    bool SetLength(uint64_t size) override;
    uint64_t Size() override;

    MemoryFileData* GetData() { return m_Data; }

private:
    MemoryFileData* m_Data = nullptr;
    FileOpenMode m_Mode;
    MemoryLabel m_Label;
    uint64_t m_Position = 0;
};
