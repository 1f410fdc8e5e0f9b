/*
 * Finds, creates, measures and moves the download cache's folders, and reads and writes the
 * "__info" text inside them. Paths grow from GetCachingRootFolder through GetCachePath, and an
 * empty string stands for failure along the way, so callers must test for it before using a path.
 * MoveCacheFolder takes a folder to its final place, and the entry functions stamp and list an
 * item's files. Nothing is remembered between calls except the mutex that guards folder creation.
 */
#include "Runtime/AssetLoading/Caching/CacheFolders.h"

#include <set>

#include "Platform/Host/UserDirectories.h"
#include "Runtime/AssetLoading/Caching/CacheClock.h"
#include "Runtime/AssetLoading/Caching/CacheInfoText.h"
#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"
#include "Runtime/AssetLoading/Files/FileCopyMove.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

namespace
{
const char kCacheInfoFileName[] = "__info";
const int kTemporaryFolderAttempts = 100;
// A few names in a few lines; anything larger is not an index the cache wrote.
const uint64_t kLargestCacheInfoBytes = 1u << 20;
// Hidden and excluded from device backups: the cache can always be fetched again.
const uint32_t kCacheInfoFlags = 10;
// Clears the temporary mark a folder had while it was written.
const uint32_t kTemporaryFlag = 1;

// The mutex is created on first use and never deleted, so it stays valid for threads that still
// run while static objects are being destroyed.
Mutex& CachePathCreationMutex()
{
    static Mutex* mutex = new Mutex();
    return *mutex;
}

}

bool WriteCacheInfoText(const std::string& folder, const std::string& text)
{
    std::string path = AppendPathComponent(folder, kCacheInfoFileName);
    if (!WriteBytesToFile(text.data(), text.size(), path))
        return false;
    // The result is not looked at: success means that the text was written, whether or not the
    // flags could be set.
    SetFileFlags(path, kCacheInfoFlags, kCacheInfoFlags);
    return true;
}

bool ReadCacheInfoText(const std::string& folder, std::string& text)
{
    std::string path = AppendPathComponent(folder, kCacheInfoFileName);
    // The length is tested first, so an oversized file is turned away before its contents are
    // loaded into memory.
    return GetFileLength(path) <= kLargestCacheInfoBytes && ReadStringFromFile(text, path);
}

std::string GetCachingRootFolder()
{
    std::vector<std::string> library = HostSearchUserDirectories(HostUserDirectory::kLibrary);
    if (library.empty() || library.front().empty())
        return std::string();
    return AppendPathComponent(library.front(), "OrvexCache");
}

std::string GetCachePath(const std::string& sub, bool create)
{
    std::string root = GetCachingRootFolder();
    // This returns the root as it is, possibly empty, without touching the disk.
    if (sub.empty() && !create)
        return root;
    if (root.empty())
        return std::string();
    std::string path = AppendPathComponent(root, sub);
    if (create && !IsDirectoryCreated(path))
    {
        Mutex::AutoLock lock(CachePathCreationMutex());
        // Another thread may have made the folder while this one waited for the lock, so the test
        // is repeated before creating. The first test, outside the lock, spares the usual case
        // from waiting.
        if (!IsDirectoryCreated(path) && !CreateDirectoryRecursive(path))
            return std::string();
    }
    return path;
}

std::string CreateTemporaryCacheFolder()
{
    std::string temp = GetCachePath("Temp", true);
    if (temp.empty())
    {
        ErrorString("Failed to get Caching Temp directory!");
        return std::string();
    }
    return CreateUniqueTemporaryDirectory(temp + "/", kTemporaryFolderAttempts);
}

bool MoveCacheFolder(const std::string& from, const std::string& to)
{
    if (IsFileOrDirectoryCreated(to))
    {
        ErrorString(FormatString("Unable to move cache folder '%s' to '%s': destination exists", from.c_str(), to.c_str()));
        return false;
    }
    FileEntryData source(from.c_str());
    FileEntryData destination(to.c_str());
    if (!source.IsBound() || !destination.IsBound() || !MoveFileOrDirectory(source, destination, 0))
    {
        ErrorString(FormatString("Unable to move cache folder '%s' to '%s': error code - %d", from.c_str(), to.c_str(),
                                 int(source.m_Error)));
        return false;
    }
    // The mark is cleared only after the move has succeeded, so a folder that failed to move keeps
    // it.
    SetFileFlags(to, kTemporaryFlag, 0);
    return true;
}

uint64_t GetFolderSizeRecursive(const std::string& path)
{
    if (!IsDirectoryCreated(path))
        return 0;
    std::set<std::string> items;
    GetFolderContentsAtPath(path, 0, items);
    uint64_t total = 0;
    // Folders add only what they contain: files of 10 and 20 bytes beside a subfolder holding one
    // of 5 bytes give 35.
    for (const std::string& item : items)
        total += IsDirectoryCreated(item) ? GetFolderSizeRecursive(item) : GetFileLength(item);
    return total;
}

uint64_t WriteCacheEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames)
{
    std::string text = FormatCacheEntryInfo(GetCacheTimeNow(), fileNames);
    // An entry without files still has its three number lines, so a result of 0 can only mean that
    // writing failed.
    return WriteCacheInfoText(folder, text) ? text.size() : 0;
}

bool ReadCacheEntryInfo(const std::string& folder, int64_t* lastUseTime, std::vector<std::string>* fileNames)
{
    std::string text;
    if (!ReadCacheInfoText(folder, text))
        return false;
    return ParseCacheEntryInfo(text, lastUseTime, fileNames);
}
