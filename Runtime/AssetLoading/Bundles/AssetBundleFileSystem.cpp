/*
 * Keeps "archive:/" hooked into the engine's file system while archives are mounted, and sends
 * lookups on to an inner archive file system. MountArchive registers this handler and creates the
 * inner system before it adds the reader; UnmountArchive removes the reader, then drops the
 * registration once no reader is left. m_Registered records which of these states holds and is
 * what the destructor goes by.
 */
#include "Runtime/AssetLoading/Bundles/AssetBundleFileSystem.h"

#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/FileSystem/LocalFileSystemiPhone.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
AssetBundleFileSystem* gAssetBundleFileSystem = nullptr;

void DestroyAssetBundleFileSystem(void*)
{
    DeleteLabeled(gAssetBundleFileSystem, kMemFile);
    gAssetBundleFileSystem = nullptr;
}

InitCleanupRegistrar gAssetBundleFileSystemCleanup(nullptr, &DestroyAssetBundleFileSystem, 0, nullptr);
}

AssetBundleFileSystem* GetAssetBundleFileSystem()
{
    if (gAssetBundleFileSystem == nullptr)
        gAssetBundleFileSystem = NewLabeled<AssetBundleFileSystem>(kMemFile, "archive:/");
    return gAssetBundleFileSystem;
}

AssetBundleFileSystem::AssetBundleFileSystem(const char* prefix) : m_Prefix(prefix) {}

AssetBundleFileSystem::~AssetBundleFileSystem()
{
    // A file system that still lists this handler must not keep a dangling pointer.
    if (m_Registered)
        if (FileSystem* fileSystem = GetFileSystem())
            fileSystem->UnmountHandler(this);
    DeleteLabeled(m_Archives, kMemFile);
}

bool AssetBundleFileSystem::MountArchive(ArchiveStorageReader* reader)
{
    if (!m_Registered)
    {
        FileSystem* fileSystem = GetFileSystem();
        if (fileSystem == nullptr)
            return false;
        fileSystem->MountHandler(this);
        m_Registered = true;
    }
    if (m_Archives == nullptr)
        m_Archives = NewLabeled<ArchiveFileSystem>(kMemFile, m_Prefix.c_str());
    bool mounted = reader != nullptr && m_Archives->MountReader(reader);
    // Registration came before the mount attempt, so a null or refused reader has to undo it here,
    // unless other archives are still mounted.
    if (!mounted)
        UnregisterIfIdle();
    return mounted;
}

void AssetBundleFileSystem::UnmountArchive(ArchiveStorageReader* reader)
{
    if (m_Archives == nullptr)
        return;
    m_Archives->UnmountReader(reader);
    UnregisterIfIdle();
}

// Leaves the handler in place while a reader is mounted. The inner system is kept for the next
// mount; only the destructor deletes it.
void AssetBundleFileSystem::UnregisterIfIdle()
{
    if (!m_Registered || m_Archives == nullptr || m_Archives->HasMountedArchives())
        return;
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->UnmountHandler(this);
    m_Registered = false;
}

bool AssetBundleFileSystem::HandlesPath(const char* path)
{
    return path != nullptr && strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

std::string AssetBundleFileSystem::ToAbsolutePath(const char* path)
{
    // HandlesPath is false for null, so the string returned here is never built from a null
    // pointer.
    if (HandlesPath(path))
        return path;
    return AppendPathComponent(m_Prefix, path != nullptr ? path : "");
}

bool AssetBundleFileSystem::IsAbsolutePath(const char* path)
{
    return HandlesPath(path);
}

void AssetBundleFileSystem::BindEntry(FileEntryData& entry)
{
    if (m_Archives != nullptr)
    {
        m_Archives->BindEntry(entry);
        return;
    }
    // Before the first mount there is no inner system, so the entry goes to the local handler.
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->GetLocalHandler()->BindEntry(entry);
}

bool AssetBundleFileSystem::CheckAccess(FileEntryData& entry, uint32_t)
{
    entry.m_Error = kFileSystemErrorNotSupported;
    return false;
}
