#pragma once

#include <cstdint>

#include "Runtime/AssetLoading/FileSystem/FileSystemTypes.h"

class FileEntryData;
class FileAccessor;

// Bit of File::Open's flags: a failed open is tried again (5 attempts, 0.2 s apart).
constexpr uint32_t kFileOpenRetry = 2;

// The engine's file object: one open file with the position after its last read or write.
class File
{
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Gives up what the object held, then opens a copy of the entry in the mode.
    bool Open(const FileEntryData& entry, FileOpenMode mode, uint32_t flags = 0);
    bool OpenPath(const char* path, FileOpenMode mode, uint32_t flags = 0);
    // A failing close logs "Closing file " with the path and answers false.
    bool Close();
    bool IsOpen() const { return m_Entry != nullptr && m_Accessor != nullptr; }

    // Reads at an absolute position; the position becomes position + bytes read.
    uint64_t ReadAt(uint64_t position, void* buffer, uint64_t size);
    // Reads at the stream's own position; the position advances by the bytes read.
    uint64_t Read(void* buffer, uint64_t size);
    // True when the write succeeded and every byte was written.
    bool Write(const void* buffer, uint64_t size);
    uint64_t GetFileLength();
    // Locks the object's own entry; a shared or exclusive lock holds a second stream on the
    // file until File::Lock(kFileLockUnlock) or Close.
    bool Lock(FileLockType lockType);

    int64_t GetPosition() const { return m_Position; }
    const char* GetPath() const;

private:
    void Release();

    FileEntryData* m_Entry = nullptr;
    FileAccessor* m_Accessor = nullptr;
    int64_t m_Position = 0;
};

// How File::Open waits between attempts; tests install a recording function.
using FileRetrySleepFunction = void (*)(double seconds);
void SetFileOpenRetrySleep(FileRetrySleepFunction sleep);
