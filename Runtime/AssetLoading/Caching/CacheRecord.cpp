/*
 * Tracks one cache's items by last use and deletes the oldest when space is needed. Open starts a
 * thread that walks the cache folder and lists each item folder, dropping expired ones; MakeRoom
 * and FreeSpace later evict from the front of that list. m_Mutex guards the items, the byte total
 * and the folders in use, and must let a thread lock it again, because ReadIndex and FreeSpace
 * call methods that take it while holding it. m_IndexReady both reports that indexing ended and
 * asks it to stop.
 */
#include "Runtime/AssetLoading/Caching/CacheRecord.h"

#include <cstring>

#include "Runtime/AssetLoading/Caching/CacheClock.h"
#include "Runtime/AssetLoading/Caching/CacheFolders.h"
#include "Runtime/AssetLoading/Caching/CacheInfoText.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Utilities/Sha1.h"

CacheRecord::CacheRecord(const std::string& name, int64_t maximumBytes) : m_Name(name), m_MaximumBytes(maximumBytes)
{
    m_IndexReader.SetName("ReadCacheIndex");
}

CacheRecord::~CacheRecord()
{
    // The thread works on this object's members, so it has to be joined before they are destroyed.
    StopIndexReader();
}

void CacheRecord::StopIndexReader()
{
    // ReadIndex sees this before its next folder and leaves the loop, so the join below does not
    // wait for the whole cache to be measured.
    m_IndexReady.store(true);
    if (m_IndexReaderStarted)
        m_IndexReader.Join(Thread::kJoinRequestQuit);
    m_IndexReaderStarted = false;
}

void CacheRecord::Open()
{
    m_Expiration = GetCacheTimeNow() + m_ExpirationDelay;
    std::string info;
    int64_t stored = 0;
    // The default computed above stands unless a stored expiration can be read and parsed.
    if (ReadCacheInfoText(GetFolderPath("", false), info) && ParseCacheInfo(info, &stored))
        m_Expiration = stored;
    {
        Mutex::AutoLock lock(m_Mutex);
        m_Items.clear();
        m_BytesUsed = 0;
    }
    // This must be false before the thread runs, since ReadIndex takes true as a request to stop
    // and would list nothing.
    m_IndexReady.store(false);
    m_IndexReaderStarted = true;
    m_IndexReader.Run(&CacheRecord::ReadIndexEntry, this);
}

void* CacheRecord::ReadIndexEntry(void* record)
{
    static_cast<CacheRecord*>(record)->ReadIndex();
    return nullptr;
}

void CacheRecord::ReadIndex()
{
    std::string folder = GetFolderPath("", false);
    std::set<std::string> entries;
    if (!folder.empty())
        GetFolderContentsAtPath(folder, 0, entries);
    for (const std::string& entry : entries)
    {
        if (m_IndexReady.load() || m_IndexReader.IsQuitRequested())
            break;
        // Only folders are items; loose files such as the cache's own "__info" are passed over.
        // The size is measured before AddEntry takes the lock, so other threads are not held up by
        // the walk.
        if (IsDirectoryCreated(entry))
            AddEntry(entry, int64_t(GetFolderSizeRecursive(entry)));
    }
    Mutex::AutoLock lock(m_Mutex);
    // False keeps the expiration as it is; indexing refreshes only the oldest item's time.
    WriteInfo(false);
    m_IndexReady.store(true);
}

std::string CacheRecord::GetFolderPath(const std::string& name, bool create) const
{
    // Names come from callers that may pass on downloaded text; none may leave the cache.
    if (!name.empty() && !IsPlainCacheFileName(name))
        return std::string();
    return GetCachePath(AppendPathComponent(m_Name, name), create);
}

// Only the last path component, its query removed, and the hash form the key: "a/ui.bundle?v=2" is
// digested as "ui.bundle" plus 32 hex digits. URLs that differ only in earlier folders therefore
// share a key when the hash is the same.
std::string CacheRecord::GetKeyForURL(const std::string& url, const uint64_t hash[2])
{
    std::string text = GetLastPathComponent(url);
    size_t query = text.find('?');
    if (query != std::string::npos)
        text.resize(query);
    if (hash != nullptr && (hash[0] != 0 || hash[1] != 0))
    {
        uint8_t bytes[16];
        // The digits follow the bytes as they lie in memory, so on a little-endian device a
        // hash[0] of 1 begins "01" followed by fourteen zeros.
        memcpy(bytes, hash, sizeof(bytes));
        static const char kDigits[] = "0123456789abcdef";
        for (uint8_t byte : bytes)
        {
            text.push_back(kDigits[byte >> 4]);
            text.push_back(kDigits[byte & 0xF]);
        }
    }
    return Sha1HexDigest(text.data(), text.size());
}

void CacheRecord::AddEntry(const std::string& folder, int64_t size)
{
    int64_t lastUse = 0;
    if (!ReadCacheEntryInfo(folder, &lastUse, nullptr))
        lastUse = 0;
    // With the time at 1000 and a delay of 100, an item stamped 899 is deleted and one stamped 900
    // stays. An item whose "__info" cannot be read has time 0, which never expires here but sorts
    // ahead of positive times for eviction.
    if (lastUse >= 1 && lastUse < GetCacheTimeNow() - m_ExpirationDelay)
    {
        DeletePathIfExists(folder, true);
        return;
    }
    Mutex::AutoLock lock(m_Mutex);
    m_BytesUsed += size;
    m_Items.emplace(lastUse, Item{folder, size});
}

void CacheRecord::UpdateTimestamp(const std::string& folder, int64_t time)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto item = m_Items.begin(); item != m_Items.end(); ++item)
    {
        if (item->second.folder != folder)
            continue;
        // The time is the key, so the item is taken out and inserted again. It is copied before
        // the erase destroys it, and the return is needed because the iterator is no longer valid.
        Item moved = item->second;
        m_Items.erase(item);
        m_Items.emplace(time, moved);
        return;
    }
}

// Gives the smaller of the room left under the maximum and the free disk space: a maximum of 100
// with 30 used and 50 free on disk gives 50. If the disk cannot be asked, the first limit stands
// alone.
int64_t CacheRecord::GetAvailableSpace()
{
    int64_t available;
    {
        Mutex::AutoLock lock(m_Mutex);
        available = m_BytesUsed < m_MaximumBytes ? m_MaximumBytes - m_BytesUsed : 0;
    }
    std::string root = GetCachePath("", true);
    uint64_t free = 0;
    FileSystem* fileSystem = GetFileSystem();
    if (!root.empty() && fileSystem != nullptr && fileSystem->GetAvailableDiskSpace(root.c_str(), free) &&
        free < uint64_t(available))
        available = int64_t(free);
    return available;
}

bool CacheRecord::TryEvict(ItemsByLastUse::iterator item)
{
    const std::string& folder = item->second.folder;
    // Deletion is the last operand, so it is reached only for a folder that exists and is neither
    // in use nor locked. The caller must hold m_Mutex and erase the item after a true answer.
    if (!IsDirectoryCreated(folder) || m_FoldersInUse.count(folder) != 0 || IsPathLocked(folder) ||
        !DeletePathIfExists(folder, true))
        return false;
    m_BytesUsed -= item->second.size;
    return true;
}

template <class HasRoom>
void CacheRecord::EvictOldestUntil(HasRoom& hasRoom)
{
    // Room is tested before each item, so nothing is deleted when there is enough already. Items
    // that cannot be evicted are stepped over and stay listed.
    for (auto item = m_Items.begin(); item != m_Items.end() && !hasRoom();)
    {
        // Copied now, because the item is gone by the time Evicted needs its size.
        int64_t size = item->second.size;
        if (TryEvict(item))
        {
            item = m_Items.erase(item);
            hasRoom.Evicted(size);
        }
        else
        {
            ++item;
        }
    }
}

// With a maximum of 100, 90 used and 30 wanted, evicting items of 15 and then 10 leaves 65 used
// and stops, as 35 is enough. A request above the maximum evicts all it can and still answers
// false.
bool CacheRecord::MakeRoom(int64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    struct UnderMaximum
    {
        CacheRecord* record;
        int64_t bytes;
        bool operator()() const { return record->m_MaximumBytes - record->m_BytesUsed >= bytes; }
        void Evicted(int64_t) {}
    } underMaximum{this, bytes};
    EvictOldestUntil(underMaximum);
    return underMaximum();
}

bool CacheRecord::FreeSpace(int64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    // The volume is asked once; what eviction frees is counted, not measured again.
    struct Available
    {
        int64_t available;
        int64_t bytes;
        bool operator()() const { return available >= bytes; }
        void Evicted(int64_t size) { available += size; }
    } available{GetAvailableSpace(), bytes};
    EvictOldestUntil(available);
    return available();
}

void CacheRecord::WriteInfo(bool refreshExpiration)
{
    std::string folder = GetFolderPath("", false);
    // The folder is never created here; until it exists there is nothing to describe.
    if (folder.empty() || !IsDirectoryCreated(folder))
        return;
    if (refreshExpiration)
        m_Expiration = GetCacheTimeNow() + m_ExpirationDelay;
    int64_t oldest = 0;
    {
        Mutex::AutoLock lock(m_Mutex);
        // The first item has the smallest time, so it is the oldest; an empty cache writes 0.
        if (!m_Items.empty())
            oldest = m_Items.begin()->first;
    }
    WriteCacheInfoText(folder, FormatCacheInfo(uint64_t(m_Expiration), uint64_t(oldest)));
}

void CacheRecord::MarkInUse(const std::string& folder)
{
    Mutex::AutoLock lock(m_Mutex);
    m_FoldersInUse.insert(folder);
}

// Marks do not nest: one call here undoes any number of MarkInUse calls for the folder.
void CacheRecord::MarkNotInUse(const std::string& folder)
{
    Mutex::AutoLock lock(m_Mutex);
    m_FoldersInUse.erase(folder);
}

int64_t CacheRecord::GetBytesUsed()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_BytesUsed;
}

// Returns a copy, oldest first, that the caller can walk without the lock; while indexing runs it
// holds only the items found so far.
std::vector<std::string> CacheRecord::GetItemFolders()
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<std::string> folders;
    for (const auto& [time, item] : m_Items)
        folders.push_back(item.folder);
    return folders;
}
