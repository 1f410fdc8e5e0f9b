#pragma once

#include <map>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

class MemoryFileData;
class MemoryFile;

// One named file or folder of the memory file system.
struct MemoryFileEntry
{
    enum State : uint32_t
    {
        kOpenForReading = 1,
        kOpenForWriting = 2,
        kIdle = 8,
    };
    MemoryFileData* data = nullptr;  // null for a folder; one reference held
    DateTime modified;
    uint32_t state = kIdle;
};

// Files that live only in memory, below a prefix such as "mem:/". Keys are the path after the
// prefix, without leading and trailing '/', lower-cased: "mem:/A/B.bin" and "a/b.bin" are one file.
class MemoryFileSystem : public FileSystemHandler
{
public:
    explicit MemoryFileSystem(const char* prefix);
    ~MemoryFileSystem() override;

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                 uint64_t* bytesWritten) override;
    bool Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten) override;
    bool Close(FileEntryData& entry) override;
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override;
    int64_t Position(FileEntryData& entry) override;
    bool SetLength(FileEntryData& entry, uint64_t size) override;
    uint64_t Size(FileEntryData& entry) override;

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void BindEntry(FileEntryData& entry) override;
    // Closes a file the entry still holds, so it neither leaks nor stays marked as open.
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() override { return "Memory"; }
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetFileName(const char* path) override;
    bool IsDirectory(FileEntryData& entry) override;
    bool IsSymbolicLink(FileEntryData&) override { return false; }
    DateTime GetLastModified(FileEntryData& entry) override;
    bool IsLocked(FileEntryData& entry) override;
    bool CreateFile(FileEntryData& entry) override;
    bool CreateDirectory(FileEntryData& entry) override;
    bool Delete(FileEntryData& entry, bool recursive) override;
    bool ForceDelete(FileEntryData&) override { return false; }
    bool ResolveLink(FileEntryData&, FileEntryData&) override { return false; }
    bool Lock(FileEntryData&, FileLockType) override { return false; }
    bool Copy(FileEntryData&, FileEntryData&) override { return false; }
    bool Move(FileEntryData& source, FileEntryData& destination) override;
    bool CheckAccess(FileEntryData&, uint32_t) override { return false; }
    bool Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void* context,
                   uint32_t filter) override;
    bool Exists(FileEntryData& entry) override;

    // The key of a path: see the class comment.
    std::string KeyOf(const char* path) const;

private:
    using EntryMap = std::map<std::string, MemoryFileEntry*>;

    MemoryFileEntry* Find(const std::string& key);
    void FreeEntry(MemoryFileEntry* entry);
    static MemoryFile* OpenFileOf(FileEntryData& entry);

    EntryMap m_Entries;
    Mutex m_Mutex;
    std::string m_Prefix;
};
