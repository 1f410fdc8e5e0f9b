#pragma once

#include "Runtime/AssetLoading/FileSystem/FileSystemTypes.h"

class FileSystemHandler;
class FileAccessorHandler;

// The path record every file operation takes: the path, the handler that owns it, the
// adapter that performs its I/O, the open handle and the last error.
class FileEntryData
{
public:
    FileEntryData();
    // Binds the path; see Set.
    explicit FileEntryData(const char* path);
    ~FileEntryData();
    FileEntryData(const FileEntryData&) = delete;
    FileEntryData& operator=(const FileEntryData&) = delete;

    // Resets the entry, stores the path with '/' separators and binds it to the handler that
    // claims it. A path longer than kMaxPathLength is refused: the entry stays unbound, its
    // error is kFileSystemErrorFailure and an error is logged. Returns whether it is bound.
    bool Set(const char* path);
    // Copies path, handler and adapter, clears handle and error and binds the copy again.
    // An open handle is never shared by copying.
    void CopyFrom(const FileEntryData& other);

    const char* GetPath() const { return m_Path; }
    // The text after the last '/', else after the last backslash, else the whole path.
    const char* GetFileName() const;
    bool IsBound() const { return m_Handler != nullptr; }

    bool Exists();
    bool IsDirectory();
    bool IsExistingDirectory();
    bool CreateDirectory();
    bool Delete(bool recursive);
    bool CreateFile();
    bool SetFlags(uint32_t mask, uint32_t flags);
    bool IsLocked();
    uint64_t Size();
    // Takes or releases an advisory lock; a shared or exclusive lock keeps the file open in
    // this entry until it is unlocked.
    bool Lock(FileLockType lockType);

    char m_Path[kPathBufferSize];
    FileSystemHandler* m_Handler = nullptr;   // not owned
    FileAccessorHandler* m_Adapter = nullptr;  // not owned
    void* m_Handle = nullptr;                  // owned by the adapter between Open and Close
    uint32_t m_Error = kFileSystemErrorNone;

private:
    void Reset();
    // Stores the path without binding; false (and an error) when it is too long.
    bool StorePath(const char* path);
};

// Copies a path into a fixed buffer; false when it does not fit (nothing is cut).
bool CopyPathText(char (&destination)[kPathBufferSize], const char* source);
