#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The download cache's folders on disk: below the application's Library folder,
// "OrvexCache/<cache name>/<item key>/" holds each item's files and its "__info", and
// "OrvexCache/Temp/<32 hex digits>/" holds items being written.

// Library/OrvexCache, or empty when the platform names no Library folder.
std::string GetCachingRootFolder();
// With an empty sub and no creation, the root. Otherwise root/sub, created with its parents
// when asked; empty when that fails or when there is no root (a cache must never land in
// the current directory).
std::string GetCachePath(const std::string& sub, bool create);
// A new empty folder below Temp; empty on failure (logged).
std::string CreateTemporaryCacheFolder();
// Moves a finished item folder into the cache; an existing destination is refused (logged).
bool MoveCacheFolder(const std::string& from, const std::string& to);
// The sizes of every file below the folder; 0 for anything that is not a folder.
uint64_t GetFolderSizeRecursive(const std::string& path);

// folder/"__info" as text, hidden and excluded from backups; a file too large to be an index
// the cache wrote is not read.
bool WriteCacheInfoText(const std::string& folder, const std::string& text);
bool ReadCacheInfoText(const std::string& folder, std::string& text);

// Writes folder/"__info" stamped now; the bytes written, 0 on failure.
uint64_t WriteCacheEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames);
// Reads folder/"__info"; either output may be null.
bool ReadCacheEntryInfo(const std::string& folder, int64_t* lastUseTime, std::vector<std::string>* fileNames);
