#pragma once

#include <cstdint>

#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"

// An open-file handle over its own copy of an entry; every call goes to the entry's adapter.
class FileAccessor
{
public:
    FileAccessor() = default;
    // Closes again when it was opened.
    virtual ~FileAccessor();
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    // The open flag is set whatever the adapter answers, so the destructor closes.
    bool Open(const FileEntryData& entry, FileOpenMode mode, uint32_t flags = 0);
    bool OpenPath(const char* path, FileOpenMode mode, uint32_t flags = 0);
    // True when never opened; otherwise the adapter's Close (the flag stays set).
    bool Close();

    bool Read(uint64_t size, void* buffer, uint64_t* bytesRead);
    bool Write(uint64_t size, const void* buffer, uint64_t* bytesWritten);
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead);
    bool WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* bytesWritten);
    bool Seek(int64_t offset, FileSeekOrigin origin);
    bool SetLength(uint64_t size);
    int64_t Position();
    uint64_t Size();

    FileEntryData& GetEntry() { return m_Entry; }
    const FileEntryData& GetEntry() const { return m_Entry; }

private:
    FileEntryData m_Entry;
    bool m_IsOpen = false;
};
