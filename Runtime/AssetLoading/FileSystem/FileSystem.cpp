#include "Runtime/AssetLoading/FileSystem/FileSystem.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/AssetLoading/FileSystem/HandlerChain.h"
#include "Runtime/AssetLoading/FileSystem/LocalFileSystemiPhone.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileChunkPool.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileSystem.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
FileSystem* gFileSystem = nullptr;

// The process keeps one current directory beside the file system; it outlives it.
Mutex& CurrentDirectoryMutex()
{
    static Mutex mutex;
    return mutex;
}
std::string gCurrentDirectory;
}

FileSystem::FileSystem()
{
    m_LocalHandler = NewLabeled<LocalFileSystemiPhone>(kMemFile);
    m_CurrentHandler = m_LocalHandler;
    m_MemoryFileSystem = NewLabeled<MemoryFileSystem>(kMemFile, "mem:/");
}

FileSystem::~FileSystem()
{
    DeleteLabeled(m_MemoryFileSystem, kMemFile);
    DeleteLabeled(m_PlayerDataArchive, kMemFile);
    DeleteLabeled(m_Chain, kMemFile);
    DeleteLabeled(m_LocalHandler, kMemFile);
}

FileSystemHandler* FileSystem::FindHandler(const char* path)
{
    for (size_t i = m_MountedHandlers.size(); i-- > 0;)
        if (m_MountedHandlers[i]->HandlesPath(path))
            return m_MountedHandlers[i];
    return m_CurrentHandler;
}

void FileSystem::MountHandler(FileSystemHandler* handler)
{
    if (handler != nullptr)
        m_MountedHandlers.push_back(handler);
}

void FileSystem::UnmountHandler(FileSystemHandler* handler)
{
    m_MountedHandlers.erase(std::remove(m_MountedHandlers.begin(), m_MountedHandlers.end(), handler),
                            m_MountedHandlers.end());
}

void FileSystem::MountPlayerDataArchive(const char* dataFolder, const char* archivePath)
{
    FileEntryData archive(archivePath);
    if (!archive.IsBound() || !archive.Exists())
        return;
    if (m_PlayerDataArchive != nullptr)
    {
        PrintConsole("Player data archive is already mounted!\n");
        return;
    }
    ArchiveFileSystem* archiveFileSystem = NewLabeled<ArchiveFileSystem>(kMemFile, dataFolder);
    if (!archiveFileSystem->MountArchive(archivePath, nullptr))
    {
        PrintConsole("Failed to install Player data archive: %s!\n", archivePath);
        DeleteLabeled(archiveFileSystem, kMemFile);
        return;
    }
    m_Chain = NewLabeled<HandlerChain>(kMemFile);
    m_Chain->Push(m_LocalHandler);
    m_Chain->Push(archiveFileSystem);
    m_PlayerDataArchive = archiveFileSystem;
    m_CurrentHandler = m_Chain;
}

MemoryFileSystem* FileSystem::AcquireMemoryFileSystem()
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_MemoryUseCount++ == 0 && m_MemoryFileSystem != nullptr)
        m_MountedHandlers.push_back(m_MemoryFileSystem);
    return m_MemoryFileSystem;
}

bool FileSystem::Delete(const char* path, bool recursive)
{
    FileEntryData entry(path);
    return entry.IsBound() && entry.m_Handler->Delete(entry, recursive);
}

bool FileSystem::Enumerate(const char* path, FileEntryInfoList& list, bool recursive, uint32_t filter)
{
    FileSystemHandler* handler = FindHandler(path);
    FileEntryData entry;
    if (handler == nullptr || !CopyPathText(entry.m_Path, path))
        return false;
    handler->BindEntry(entry);
    return entry.m_Handler->Enumerate(entry, list, recursive, nullptr, filter);
}

std::string FileSystem::GetCurrentDirectory()
{
    Mutex::AutoLock lock(CurrentDirectoryMutex());
    return gCurrentDirectory;
}

std::string FileSystem::SetCurrentDirectory(const char* text)
{
    Mutex::AutoLock lock(CurrentDirectoryMutex());
    std::string previous = gCurrentDirectory;
    size_t length = text != nullptr ? strnlen(text, kPathBufferSize) : 0;
    if (length > kMaxPathLength)
    {
        // Relative paths would resolve below a cut, different folder.
        ErrorString(FormatString("Current directory longer than %d characters was refused", int(kMaxPathLength)));
        return previous;
    }
    gCurrentDirectory.assign(text != nullptr ? text : "", length);
    return previous;
}

std::string FileSystem::ToAbsolutePath(const char* path)
{
    for (size_t i = m_MountedHandlers.size(); i-- > 0;)
        if (m_MountedHandlers[i]->IsAbsolutePath(path))
            return path;
    return m_LocalHandler->ToAbsolutePath(path);
}

bool FileSystem::IsAbsolutePath(const char* path)
{
    for (size_t i = m_MountedHandlers.size(); i-- > 0;)
        if (m_MountedHandlers[i]->IsAbsolutePath(path))
            return true;
    return m_LocalHandler->IsAbsolutePath(path);
}

std::string FileSystem::GetLastErrorDescription()
{
    return m_LocalHandler->GetLastErrorDescription();
}

bool FileSystem::GetAvailableDiskSpace(const char* path, uint64_t& bytes)
{
    return m_LocalHandler->GetAvailableDiskSpace(path, bytes);
}

void CreateFileSystem()
{
    if (gFileSystem == nullptr)
        gFileSystem = NewLabeled<FileSystem>(kMemFile);
}

void DestroyFileSystem()
{
    DeleteLabeled(gFileSystem, kMemFile);
    gFileSystem = nullptr;
}

FileSystem* GetFileSystem()
{
    return gFileSystem;
}

namespace
{
void CleanupRuntimeFileSystem()
{
    DestroyFileSystem();
    FileSystem::SetCurrentDirectory("");
    MemoryFileChunkPool::FreeSpares();
}
}

void InstallRuntimeFileSystemHooks()
{
    SetRuntimeFileSystemHooks(&CreateFileSystem, &CleanupRuntimeFileSystem);
}
