#pragma once

#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

// Serves the data assets of the application's asset catalog read-only to the engine's file
// layer: every path beginning with the prefix ("res:" in the player) names the asset called by
// the rest of the path, leading '/' removed, so "res:sounds/intro.bytes" and
// "res://sounds/intro.bytes" read the asset "sounds/intro.bytes". Reads copy straight out of
// the bytes the platform holds for the asset. Each open entry owns its state (the asset and a
// position) until Close; the handler keeps no list of them. Writes, truncation, directories
// and listings fail; Lock succeeds without locking anything.
class AssetCatalogFileSystemHandler : public FileSystemHandler
{
public:
    explicit AssetCatalogFileSystemHandler(const char* prefix);

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(FileEntryData&, uint64_t, uint64_t, const void*, uint64_t*) override { return false; }
    bool Write(FileEntryData&, uint64_t, const void*, uint64_t*) override { return false; }
    bool Close(FileEntryData& entry) override;
    // Origin 1 from the start, 2 from the position, 3 back from the end; any other origin
    // resets the position to 0.
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override;
    int64_t Position(FileEntryData& entry) override;
    bool SetLength(FileEntryData&, uint64_t) override { return false; }
    // An entry that is not open looks its asset up afresh; 0 when absent.
    uint64_t Size(FileEntryData& entry) override;

    bool HandlesPath(const char* path) override;
    // "intro.bytes" becomes "res:/intro.bytes".
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override { return HandlesPath(path); }
    void BindEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData&) override {}
    const char* GetName() override { return "AssetCatalog"; }
    bool IsDirectory(FileEntryData&) override { return false; }
    bool CreateDirectory(FileEntryData&) override { return false; }
    bool Delete(FileEntryData&, bool) override { return false; }
    bool Lock(FileEntryData&, FileLockType) override { return true; }
    bool Enumerate(FileEntryData&, FileEntryInfoList&, bool, void*, uint32_t) override { return false; }
    bool Exists(FileEntryData& entry) override;

    // The asset name of a path: the prefix and then every leading '/' skipped.
    std::string AssetName(const char* path) const;

private:
    std::string m_Prefix;
};

// The player's one handler for "res:", mounted before the engine's first initialisation and
// unmounted at shutdown.
void MountAssetCatalogFileSystem();
void UnmountAssetCatalogFileSystem();
