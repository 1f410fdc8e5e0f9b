#pragma once

#include "Runtime/AssetLoading/FileSystem/LocalFileSystemHandler.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

// Local files through C stdio streams and POSIX calls. It claims every path; the entry's
// handle is a FILE* while open.
class LocalFileSystemPosix : public LocalFileSystemHandler
{
public:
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

    bool HandlesPath(const char*) override { return true; }
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override { return path != nullptr && path[0] == '/'; }
    void BindEntry(FileEntryData& entry) override;
    // Closes a stream the entry still holds (a lock kept in it), so no descriptor leaks.
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() override { return "Local"; }
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetFileName(const char* path) override;
    bool IsDirectory(FileEntryData& entry) override;
    bool IsSymbolicLink(FileEntryData& entry) override;
    DateTime GetLastModified(FileEntryData& entry) override;
    bool IsLocked(FileEntryData& entry) override;
    bool SetFlags(FileEntryData&, uint32_t, uint32_t) override { return true; }
    bool CreateFile(FileEntryData& entry) override;
    bool CreateDirectory(FileEntryData& entry) override;
    bool Delete(FileEntryData& entry, bool recursive) override;
    bool ResolveLink(FileEntryData& entry, FileEntryData& target) override;
    bool Lock(FileEntryData& entry, FileLockType lockType) override;
    bool Copy(FileEntryData& source, FileEntryData& destination) override;
    bool Move(FileEntryData& source, FileEntryData& destination) override;
    bool CheckAccess(FileEntryData& entry, uint32_t accessBits) override;
    bool Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void* context,
                   uint32_t filter) override;
    bool Exists(FileEntryData& entry) override;

    std::string GetApplicationPath() override;
    std::string GetApplicationFolder() override;
    std::string GetManagedFolder() override;
    std::string GetDataFolder() override;
    std::string GetCachesFolder() override;
    std::string GetUserAppDataFolder() override;
    std::string GetUserConfigFolder() override;
    std::string GetLastErrorDescription() override { return std::string(); }
    bool GetAvailableDiskSpace(const char* path, uint64_t& bytes) override;

private:
    std::string HomeDirectory();

    Mutex m_HomeMutex;
    std::string m_HomeDirectory;  // looked up once, again while it is empty
};
