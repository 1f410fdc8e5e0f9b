#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Threads/Thread.h"

// One size-limited download cache: a folder of item folders, each named by its key, and an
// in-memory list of the items ordered by last use that the thread "ReadCacheIndex" builds at
// start. Room is made by deleting the least recently used items that nobody holds open.
// The list, the folders in use and the bytes used are guarded by one recursive mutex.
class CacheRecord
{
public:
    static constexpr int64_t kDefaultExpirationDelay = 12960000;  // 150 days in seconds

    CacheRecord(const std::string& name, int64_t maximumBytes);
    // Stops the index reader.
    ~CacheRecord();
    CacheRecord(const CacheRecord&) = delete;
    CacheRecord& operator=(const CacheRecord&) = delete;

    // Reads the cache "__info" and starts the index reader.
    void Open();
    // Asks the index reader to stop at its next item and waits until it has ended; the list
    // keeps the items read so far.
    void StopIndexReader();
    bool IsIndexReady() const { return m_IndexReady.load(); }

    // The cache folder joined with the name (the cache folder itself for an empty name);
    // empty for a name that would reach outside the cache folder or when creation fails.
    std::string GetFolderPath(const std::string& name, bool create) const;
    // The folder name of a downloaded item: SHA-1 of the URL's last component without its
    // query, followed by the hash's 16 bytes in hexadecimal unless they are all zero.
    static std::string GetKeyForURL(const std::string& url, const uint64_t hash[2]);

    void AddEntry(const std::string& folder, int64_t size);
    void UpdateTimestamp(const std::string& folder, int64_t time);
    int64_t GetAvailableSpace();
    // Evicts least recently used items until the bytes fit under the maximum.
    bool MakeRoom(int64_t bytes);
    // Evicts until the bytes fit in the available space, counting evicted sizes.
    bool FreeSpace(int64_t bytes);
    void WriteInfo(bool refreshExpiration);
    void MarkInUse(const std::string& folder);
    void MarkNotInUse(const std::string& folder);

    const std::string& GetName() const { return m_Name; }
    int64_t GetExpiration() const { return m_Expiration; }
    int64_t GetBytesUsed();
    int64_t GetMaximumBytes() const { return m_MaximumBytes; }
    // Item folders, least recently used first.
    std::vector<std::string> GetItemFolders();

private:
    struct Item
    {
        std::string folder;
        int64_t size = 0;
    };
    using ItemsByLastUse = std::multimap<int64_t, Item>;

    static void* ReadIndexEntry(void* record);
    void ReadIndex();
    bool TryEvict(ItemsByLastUse::iterator item);
    template <class HasRoom>
    void EvictOldestUntil(HasRoom& hasRoom);

    std::string m_Name;
    int64_t m_Expiration = 0;
    int64_t m_BytesUsed = 0;
    int64_t m_MaximumBytes;
    int64_t m_ExpirationDelay = kDefaultExpirationDelay;
    Thread m_IndexReader;
    bool m_IndexReaderStarted = false;
    Mutex m_Mutex;
    std::atomic<bool> m_IndexReady{true};
    ItemsByLastUse m_Items;
    std::set<std::string> m_FoldersInUse;
};
