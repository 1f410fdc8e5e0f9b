/*
 * Makes the process's cache manager on first use and drives the life of its single CacheRecord.
 * Making it installs the shared cache without a size limit, sweeps the temporary folders and only
 * then publishes the pointer that shutdown reads. Shutdown ends the index reader but leaves
 * manager and record in place, so later calls still find a cache.
 */
#include "Runtime/AssetLoading/Caching/CachingManager.h"

#include <atomic>
#include <set>

#include "Runtime/AssetLoading/Caching/CacheFolders.h"
#include "Runtime/AssetLoading/Caching/CacheRecord.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/DataFolders.h"
#include "Runtime/CoreServices/Strings/PathNames.h"

CachingManager::~CachingManager()
{
    DeleteLabeled(m_CurrentCache, kMemFile);
}

void CachingManager::Initialize()
{
    SetCurrentCache(GetSharedCacheFolderName(), kUnlimitedBytes);
    CleanTemporaryFolders();
    m_CompressionEnabled = true;
}

void CachingManager::SetCurrentCache(const std::string& name, int64_t maximumBytes)
{
    // The old record is destroyed before its successor exists, so a reference taken from
    // GetCurrentCache must not be kept across this call.
    DeleteLabeled(m_CurrentCache, kMemFile);
    m_CurrentCache = NewLabeled<CacheRecord>(kMemFile, name, maximumBytes);
    // WriteInfo has to precede Open, which reads the "__info" file written here.
    if (IsDirectoryCreated(GetCachePath(name, false)))
        m_CurrentCache->WriteInfo(true);
    m_CurrentCache->Open();
}

void CachingManager::CleanTemporaryFolders()
{
    std::string temp = GetCachePath("Temp", false);
    if (temp.empty())
        return;
    std::set<std::string> entries;
    GetFolderContentsAtPath(temp, 0, entries);
    for (const std::string& entry : entries)
    {
        // A locked "__lock" belongs to a writer that is still at work.
        std::string lock = AppendPathComponent(entry, "__lock");
        // An entry without a lock file is deleted with no lock test at all.
        if (!FileExists(lock) || !IsPathLocked(entry))
            DeletePathIfExists(entry, true);
    }
}

void CachingManager::MarkNotInUse(const std::string& folder)
{
    if (m_CurrentCache != nullptr)
        m_CurrentCache->MarkNotInUse(folder);
}

void CachingManager::StopIndexReader()
{
    if (m_CurrentCache != nullptr)
        m_CurrentCache->StopIndexReader();
}

namespace
{
// Set once the manager is made, so shutdown never makes one just to stop it.
std::atomic<CachingManager*> gMadeCachingManager{nullptr};

void CleanupCachingManagerAtShutdown(void*)
{
    CleanupCachingManager();
}

InitCleanupRegistrar gCachingManagerInitCleanup(nullptr, &CleanupCachingManagerAtShutdown, 0, nullptr);
}

CachingManager& GetCachingManager()
{
    // Lives to the end of the process: writers on loading threads may still use it.
    static CachingManager* manager = [] {
        // Initialisation of a function's static runs once; other threads calling meanwhile wait
        // until the cache is current.
        CachingManager* made = NewLabeled<CachingManager>(kMemFile);
        made->Initialize();
        gMadeCachingManager.store(made);
        return made;
    }();
    return *manager;
}

void CleanupCachingManager()
{
    // Null means the manager was never completed, so there is no reader to wait for.
    if (CachingManager* manager = gMadeCachingManager.load())
        manager->StopIndexReader();
}
