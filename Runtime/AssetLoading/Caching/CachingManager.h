#pragma once

#include <cstdint>
#include <string>

class CacheRecord;

// Owns the one current download cache ("Shared"). Initialisation makes it current and clears
// the temporary folders that no live writer holds locked.
class CachingManager
{
public:
    static constexpr int64_t kUnlimitedBytes = INT64_MAX;

    CachingManager() = default;
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    void Initialize();
    // Replaces the current cache with a new one of that name and limit and starts its index.
    void SetCurrentCache(const std::string& name, int64_t maximumBytes);
    CacheRecord& GetCurrentCache() { return *m_CurrentCache; }
    // Waits for the current cache's index reader; the cache stays usable with the items read.
    void StopIndexReader();
    void MarkNotInUse(const std::string& folder);
    // Whether bundles written into the cache are compressed (LZ4) rather than stored.
    bool GetCompressionEnabled() const { return m_CompressionEnabled; }

private:
    void CleanTemporaryFolders();

    CacheRecord* m_CurrentCache = nullptr;
    bool m_CompressionEnabled = false;
};

// The process's manager, made and initialised on first use.
CachingManager& GetCachingManager();
// Runtime shutdown: the index reader reads through the file system and the allocators that
// shutdown tears down next, so it must have ended first. The manager itself stays.
void CleanupCachingManager();
