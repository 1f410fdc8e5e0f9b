#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

class ArchiveStorageReader;
struct ArchiveNode;

// The files inside mounted archives as read-only files below a prefix. Names are the reader's
// mount point followed by the node's path; the reader mounted last wins a name.
class ArchiveFileSystem : public FileSystemHandler
{
public:
    explicit ArchiveFileSystem(const char* prefix);
    ~ArchiveFileSystem() override;

    // Opens an archive file (the same path twice is refused) and mounts its nodes.
    bool MountArchive(const char* archivePath, const char* mountPoint);
    // Mounts a reader its caller keeps; always true.
    bool MountReader(ArchiveStorageReader* reader);
    // Removes a reader's names (whichever reader a name points to now); always true.
    bool UnmountReader(ArchiveStorageReader* reader);
    bool HasMountedArchives();
    // The path without the prefix and one leading '/'.
    std::string GetRelativePath(const char* path) const;

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                 uint64_t* bytesWritten) override;
    bool Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten) override;
    bool Close(FileEntryData& entry) override;
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override;
    int64_t Position(FileEntryData& entry) override;
    bool SetLength(FileEntryData&, uint64_t) override { return false; }
    uint64_t Size(FileEntryData& entry) override;

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void BindEntry(FileEntryData& entry) override;
    // Closes a file the entry still holds, so it neither leaks nor stays marked as open.
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() override { return "Archive"; }
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetFileName(const char* path) override { return path; }
    bool IsDirectory(FileEntryData& entry) override;
    bool IsSymbolicLink(FileEntryData&) override { return false; }
    DateTime GetLastModified(FileEntryData&) override { return DateTime(); }
    bool IsLocked(FileEntryData&) override { return false; }
    bool SetFlags(FileEntryData&, uint32_t, uint32_t) override { return false; }
    bool CreateFile(FileEntryData&) override { return false; }
    bool CreateDirectory(FileEntryData&) override { return false; }
    bool Delete(FileEntryData&, bool) override { return false; }
    bool ForceDelete(FileEntryData&) override { return false; }
    bool ResolveLink(FileEntryData&, FileEntryData&) override { return false; }
    bool Lock(FileEntryData&, FileLockType) override { return false; }
    bool Copy(FileEntryData&, FileEntryData&) override { return false; }
    bool CheckAccess(FileEntryData&, uint32_t) override { return false; }
    bool Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void* context,
                   uint32_t filter) override;
    bool Exists(FileEntryData& entry) override;

private:
    using NodeLocation = std::pair<ArchiveStorageReader*, const ArchiveNode*>;

    void MountReaderLocked(ArchiveStorageReader* reader);
    const NodeLocation* FindLocked(const std::string& name) const;

    std::string m_Prefix;
    std::vector<ArchiveStorageReader*> m_MountedReaders;
    std::unordered_map<std::string, ArchiveStorageReader*> m_ArchivePaths;
    std::map<std::string, NodeLocation> m_Nodes;
    mutable Mutex m_Mutex;
};
