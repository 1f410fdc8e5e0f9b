#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

class LocalFileSystemiPhone;
class ArchiveFileSystem;
class MemoryFileSystem;
class HandlerChain;

// The process-wide file system: decides which handler owns a path. Mounted handlers are
// asked from the last pushed to the first; the current handler takes what none claims.
// The mounted stack and the current handler are not locked: whoever mounts or unmounts
// makes sure no other thread resolves a path at the same time.
class FileSystem
{
public:
    FileSystem();
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    FileSystemHandler* FindHandler(const char* path);
    void MountHandler(FileSystemHandler* handler);
    // Removes every occurrence; the others keep their order.
    void UnmountHandler(FileSystemHandler* handler);
    // Serves the data folder from "data.orvex3d" where the archive holds a name.
    void MountPlayerDataArchive(const char* dataFolder, const char* archivePath);
    // Mounts the memory file system on the first acquisition; it stays until shutdown.
    MemoryFileSystem* AcquireMemoryFileSystem();

    bool Delete(const char* path, bool recursive);
    bool Enumerate(const char* path, FileEntryInfoList& list, bool recursive, uint32_t filter);

    // The current directory is one process-wide text that outlives the file system object.
    static std::string GetCurrentDirectory();
    // Returns the previous text. A text longer than kMaxPathLength is refused (logged) and
    // the current directory stays as it was.
    static std::string SetCurrentDirectory(const char* text);

    std::string ToAbsolutePath(const char* path);
    bool IsAbsolutePath(const char* path);

    LocalFileSystemiPhone* GetLocalHandler() { return m_LocalHandler; }
    FileSystemHandler* GetCurrentHandler() { return m_CurrentHandler; }
    ArchiveFileSystem* GetPlayerDataArchive() { return m_PlayerDataArchive; }
    MemoryFileSystem* GetMemoryFileSystem() { return m_MemoryFileSystem; }
    std::string GetLastErrorDescription();
    bool GetAvailableDiskSpace(const char* path, uint64_t& bytes);

private:
    FileSystemHandler* m_CurrentHandler = nullptr;
    LocalFileSystemiPhone* m_LocalHandler = nullptr;
    ArchiveFileSystem* m_PlayerDataArchive = nullptr;
    MemoryFileSystem* m_MemoryFileSystem = nullptr;
    std::vector<FileSystemHandler*> m_MountedHandlers;
    Mutex m_Mutex;
    int32_t m_MemoryUseCount = 0;
    HandlerChain* m_Chain = nullptr;
};

// Created once by runtime start-up (after the memory manager, before the registered
// initialisers) and destroyed by runtime shutdown, which then resets the current directory.
void CreateFileSystem();
void DestroyFileSystem();
FileSystem* GetFileSystem();
// Installs CreateFileSystem/DestroyFileSystem as the runtime's file-system hooks.
void InstallRuntimeFileSystemHooks();
