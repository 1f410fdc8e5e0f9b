#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"
#include "Runtime/AssetLoading/FileSystem/FileSystemTypes.h"

using FileEntryInfoList = std::vector<FileEntryInfo>;

// The I/O operations of an entry. Every operation stores its error in the entry it is given.
class FileAccessorHandler
{
public:
    virtual ~FileAccessorHandler() = default;

    // On success stores the handle in the entry and binds the entry to the opening handler.
    virtual bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) = 0;
    virtual bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) = 0;
    virtual bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) = 0;
    virtual bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                         uint64_t* bytesWritten) = 0;
    virtual bool Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten) = 0;
    virtual bool Close(FileEntryData& entry) = 0;
    virtual bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) = 0;
    virtual int64_t Position(FileEntryData& entry) = 0;
    virtual bool SetLength(FileEntryData& entry, uint64_t size) = 0;
    virtual uint64_t Size(FileEntryData& entry) = 0;
};

// A handler owns the paths it claims: local files, memory files, archives, chains of these.
// The bodies given here are what a handler keeps unless it overrides the operation.
class FileSystemHandler : public FileAccessorHandler
{
public:
    virtual bool HandlesPath(const char* path) = 0;
    virtual std::string ToAbsolutePath(const char* path) = 0;
    virtual bool IsAbsolutePath(const char* path) = 0;
    virtual void BindEntry(FileEntryData& entry) = 0;
    virtual void ReleaseEntry(FileEntryData& entry) = 0;
    virtual const char* GetName() = 0;
    virtual bool GetParentDirectory(const char* path, std::string& parent) { return false; }
    virtual const char* GetFileName(const char* path) { return nullptr; }
    virtual bool IsDirectory(FileEntryData& entry) = 0;
    virtual bool IsSymbolicLink(FileEntryData& entry);
    virtual DateTime GetLastModified(FileEntryData& entry);
    virtual bool IsLocked(FileEntryData& entry);
    virtual bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t flags) { return false; }
    virtual bool CreateFile(FileEntryData& entry) { return false; }
    virtual bool CreateDirectory(FileEntryData& entry) = 0;
    virtual bool Delete(FileEntryData& entry, bool recursive) = 0;
    virtual bool ForceDelete(FileEntryData& entry);
    virtual bool ResolveLink(FileEntryData& entry, FileEntryData& target);
    virtual bool Lock(FileEntryData& entry, FileLockType lockType);
    virtual bool Copy(FileEntryData& source, FileEntryData& destination);
    // Renames within this handler; the error goes to the source entry.
    virtual bool Move(FileEntryData& source, FileEntryData& destination);
    virtual bool CheckAccess(FileEntryData& entry, uint32_t accessBits);
    // Appends to the list, never clears it. The context is passed on to recursive calls.
    virtual bool Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void* context,
                           uint32_t filter) = 0;
    virtual bool Exists(FileEntryData& entry) = 0;

protected:
    static bool NotSupported(FileEntryData& entry);
};
