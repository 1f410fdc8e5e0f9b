#pragma once

#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

class ArchiveFileSystem;
class ArchiveStorageReader;

// The folder "archive:/" in which the files of loaded asset bundles appear. Mounted into the
// engine file system while at least one bundle's archive is mounted; every entry under the
// prefix is bound to the archive file system that holds the bundles' readers, so this
// handler's own file operations are never reached.
class AssetBundleFileSystem : public FileSystemHandler
{
public:
    explicit AssetBundleFileSystem(const char* prefix);
    ~AssetBundleFileSystem() override;

    // Makes the reader's nodes reachable under the prefix by its mount point and node path.
    bool MountArchive(ArchiveStorageReader* reader);
    void UnmountArchive(ArchiveStorageReader* reader);
    bool IsRegistered() const { return m_Registered; }

    bool Open(FileEntryData&, FileOpenMode, uint32_t) override { return false; }
    bool ReadAt(FileEntryData&, uint64_t, uint64_t, void*, uint64_t*) override { return false; }
    bool Read(FileEntryData&, uint64_t, void*, uint64_t*) override { return false; }
    bool WriteAt(FileEntryData&, uint64_t, uint64_t, const void*, uint64_t*) override { return false; }
    bool Write(FileEntryData&, uint64_t, const void*, uint64_t*) override { return false; }
    bool Close(FileEntryData&) override { return false; }
    bool Seek(FileEntryData&, int64_t, FileSeekOrigin) override { return false; }
    int64_t Position(FileEntryData&) override { return 0; }
    bool SetLength(FileEntryData&, uint64_t) override { return false; }
    uint64_t Size(FileEntryData&) override { return 0; }

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void BindEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData&) override {}
    const char* GetName() override { return "ArchiveRedirect"; }
    bool IsDirectory(FileEntryData&) override { return false; }
    bool CreateDirectory(FileEntryData&) override { return false; }
    bool Delete(FileEntryData&, bool) override { return false; }
    bool Enumerate(FileEntryData&, FileEntryInfoList&, bool, void*, uint32_t) override { return false; }
    bool Exists(FileEntryData&) override { return false; }
    bool CheckAccess(FileEntryData& entry, uint32_t accessBits) override;

private:
    void UnregisterIfIdle();

    std::string m_Prefix;
    ArchiveFileSystem* m_Archives = nullptr;
    bool m_Registered = false;
};

// The one instance, made with the prefix "archive:/" on first request; runtime clean-up
// destroys it.
AssetBundleFileSystem* GetAssetBundleFileSystem();
