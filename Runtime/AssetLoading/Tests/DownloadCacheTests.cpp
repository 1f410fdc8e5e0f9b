/*
 * Tests the on-disk download cache: expiry at start-up, eviction order, temporary folders,
 * shutdown and the small text files that describe items. The fixture points the user's Library at
 * a temporary folder and fixes the clock, so ages and file contents are exact. Tests lay out item
 * folders by hand, then either let a CachingManager index them on a background thread or add them
 * to a CacheRecord directly. In the first case WaitForIndex must come before any check of the
 * items. The clock is process-wide, so the fixture clears it again at the end.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Caching/CacheClock.h"
#include "Runtime/AssetLoading/Caching/CacheFolders.h"
#include "Runtime/AssetLoading/Caching/CacheInfoText.h"
#include "Runtime/AssetLoading/Caching/CacheRecord.h"
#include "Runtime/AssetLoading/Caching/CachingManager.h"
#include "Runtime/AssetLoading/Files/File.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
// The item info test spells this value out in its expected text, so the two must change together.
const int64_t kNow = 1800000000;
const int64_t kDelay = CacheRecord::kDefaultExpirationDelay;

int64_t PinnedNow()
{
    return kNow;
}

// A Library folder of its own and a clock that stands still.
class DownloadCacheTest : public testing::Test
{
protected:
    DownloadCacheTest() : m_Library(HostUserDirectory::kLibrary, m_Folder.Path()) { SetCacheClock(&PinnedNow); }
    // Runs before the members are destroyed, so the clock is cleared while the temporary Library
    // is still in place.
    ~DownloadCacheTest() override { SetCacheClock(nullptr); }

    std::string CacheFolder() const { return m_Folder.Child("OrvexCache/Shared"); }
    // An item folder with one data file of the size and an "__info" of the last-use time
    // (none at all for a negative time).
    std::string MakeItem(const std::string& key, size_t dataSize, int64_t lastUse)
    {
        // The data size here is the size on disk. Tests that call AddEntry pass a separate size,
        // and that one drives the record's accounting.
        std::string folder = CacheFolder() + "/" + key;
        EXPECT_TRUE(CreateDirectoryRecursive(folder));
        WriteWholeHostFile(folder + "/__data", std::string(dataSize, 'x'));
        if (lastUse >= 0)
            WriteWholeHostFile(folder + "/__info", FormatCacheEntryInfo(lastUse, {"__data"}));
        return folder;
    }
    // Blocks until the index thread has finished. Before that the item list and byte count may
    // still be incomplete.
    static void WaitForIndex(CacheRecord& record)
    {
        while (!record.IsIndexReady())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Must be declared before m_Library, whose initializer uses this folder's path; members are
    // built in declaration order.
    TemporaryFolder m_Folder;
    ScopedUserFolder m_Library;
};
}

TEST_F(DownloadCacheTest, StartUpDeletesItemsPastTheExpiryAndKeepsOneExactlyAtIt)
{
    // One second past the limit. Together with the next item it fixes the comparison as strict: an
    // age equal to the delay is kept, an age of delay + 1 is deleted.
    std::string expired = MakeItem("expired", 10, kNow - kDelay - 1);
    std::string atLimit = MakeItem("at-limit", 20, kNow - kDelay);
    std::string unreadable = MakeItem("no-info", 30, -1);
    CachingManager manager;
    manager.SetCurrentCache("Shared", CachingManager::kUnlimitedBytes);
    CacheRecord& cache = manager.GetCurrentCache();
    WaitForIndex(cache);

    EXPECT_FALSE(IsDirectoryCreated(expired));
    EXPECT_TRUE(IsDirectoryCreated(atLimit));
    // An item without a readable "__info" counts as used at time 0, the oldest.
    EXPECT_EQ(cache.GetItemFolders(), (std::vector<std::string>{unreadable, atLimit}));
    // Counts whole folders: 20 and 30 bytes of data plus the one "__info" that exists among the
    // survivors. The expired item must no longer contribute.
    EXPECT_EQ(cache.GetBytesUsed(), 20 + 30 + int64_t(FormatCacheEntryInfo(kNow - kDelay, {"__data"}).size()));
    std::string info;
    ASSERT_TRUE(ReadCacheInfoText(CacheFolder(), info));
    // The first number is the expiration that ParseCacheInfo reads back, set one full delay after
    // the pinned time.
    EXPECT_EQ(info, std::to_string(kNow + kDelay) + "\n1\n0\n");
}

TEST(CacheRecordKey, IsTheSha1OfTheFileNameAndTheHash)
{
    const uint64_t noHash[2] = {0, 0};
    // Stored in little-endian order, these two words are the bytes 00, 01, 02 up to 0F, matching
    // the outside reference.
    const uint64_t hash[2] = {0x0706050403020100ull, 0x0F0E0D0C0B0A0908ull};
    // Outside references: sha1sum of "file.bundle" and of it followed by 000102...0e0f.
    const std::string plain = "9fa9c8bb809f7ab586ab8f7521e5e5031b402bc9";
    const std::string hashed = "c781265968d6770eae7050ebbda1569839a41e9b";
    EXPECT_EQ(CacheRecord::GetKeyForURL("https://cdn.example/a/b/file.bundle", noHash), plain);
    // Only the last path component before the query counts. The host, folders and "?version=3&x=y"
    // are dropped, so equally named files from different places share a key unless their hashes
    // differ.
    EXPECT_EQ(CacheRecord::GetKeyForURL("http://other/file.bundle?version=3&x=y", noHash), plain);
    EXPECT_EQ(CacheRecord::GetKeyForURL("file.bundle", nullptr), plain);
    EXPECT_EQ(CacheRecord::GetKeyForURL("https://cdn.example/file.bundle", hash), hashed);
}

TEST_F(DownloadCacheTest, EvictionTakesLeastRecentlyUsedFirstAndEqualTimesInAddedOrder)
{
    // The entries below add up to 120, over this maximum of 100: AddEntry only records them and
    // evicts nothing itself.
    CacheRecord cache("Shared", 100);
    std::string a = MakeItem("a", 1, kNow - 500);
    std::string b = MakeItem("b", 1, kNow - 500);
    std::string c = MakeItem("c", 1, kNow - 500);
    std::string old = MakeItem("old", 1, kNow - 600);
    for (const std::string& folder : {a, b, c, old})
        cache.AddEntry(folder, 30);
    // The folder added last comes first, so the order follows the time in "__info". The three
    // equal times keep the order in which they were added.
    EXPECT_EQ(cache.GetItemFolders(), (std::vector<std::string>{old, a, b, c}));
    cache.UpdateTimestamp(old, kNow);
    EXPECT_EQ(cache.GetItemFolders(), (std::vector<std::string>{a, b, c, old}));

    // 120 of 100 used: room for 40 takes the two oldest.
    EXPECT_TRUE(cache.MakeRoom(40));
    EXPECT_FALSE(IsDirectoryCreated(a));
    EXPECT_FALSE(IsDirectoryCreated(b));
    EXPECT_TRUE(IsDirectoryCreated(c));
    EXPECT_EQ(cache.GetBytesUsed(), 60);
    EXPECT_EQ(cache.GetItemFolders(), (std::vector<std::string>{c, old}));
}

TEST_F(DownloadCacheTest, ItemsInUseOrLockedAreNeverEvicted)
{
    CacheRecord cache("Shared", 100);
    std::string used = MakeItem("used", 1, kNow - 300);
    std::string locked = MakeItem("locked", 1, kNow - 200);
    std::string free = MakeItem("free", 1, kNow - 100);
    for (const std::string& folder : {used, locked, free})
        cache.AddEntry(folder, 50);
    // Two separate protections are set up: a mark kept by this record, and a file lock such as
    // another user of the folder would hold.
    cache.MarkInUse(used);
    File lock;
    ASSERT_TRUE(lock.OpenPath((locked + "/__data").c_str(), kFileOpenReadWrite));
    ASSERT_TRUE(lock.Lock(kFileLockExclusive));

    // The two older items are passed over instead of ending the search. Usage falls from 150 to
    // 100, which leaves no room for 100 more, yet the eviction already made is not undone.
    EXPECT_FALSE(cache.MakeRoom(100));  // only "free" can go
    EXPECT_TRUE(IsDirectoryCreated(used));
    EXPECT_TRUE(IsDirectoryCreated(locked));
    EXPECT_FALSE(IsDirectoryCreated(free));
    EXPECT_EQ(cache.GetBytesUsed(), 100);

    lock.Lock(kFileLockUnlock);
    cache.MarkNotInUse(used);
    // Room for 100 within a maximum of 100 means an empty cache, so both items must go now that
    // neither is protected.
    EXPECT_TRUE(cache.MakeRoom(100));
    EXPECT_EQ(cache.GetBytesUsed(), 0);
}

TEST_F(DownloadCacheTest, FreeSpaceCountsEvictedSizesWithoutAskingTheVolumeAgain)
{
    // Limited by the maximum, not the volume: 10 of 100 available.
    CacheRecord cache("Shared", 100);
    std::string first = MakeItem("first", 1, kNow - 200);
    std::string second = MakeItem("second", 1, kNow - 100);
    cache.AddEntry(first, 40);
    cache.AddEntry(second, 50);
    EXPECT_EQ(cache.GetAvailableSpace(), 10);
    // The 10 bytes available plus the 40 recorded for the first item make 50, which covers 40, so
    // the second item stays.
    EXPECT_TRUE(cache.FreeSpace(40));
    EXPECT_FALSE(IsDirectoryCreated(first));
    EXPECT_TRUE(IsDirectoryCreated(second));
    // Evicting the last item brings the space to 100, still short of 200. The call fails, but only
    // after everything it could evict is gone.
    EXPECT_FALSE(cache.FreeSpace(200));
    EXPECT_FALSE(IsDirectoryCreated(second));
}

TEST_F(DownloadCacheTest, StartUpCleanUpKeepsOnlyTemporaryFoldersHeldByALiveWriter)
{
    // The true argument makes the folder, so the test can place leftovers in it before the manager
    // starts.
    std::string temp = GetCachePath("Temp", true);
    ASSERT_FALSE(temp.empty());
    std::string held = temp + "/held";
    std::string unlockedLock = temp + "/unlocked";
    std::string noLock = temp + "/nolock";
    for (const std::string& folder : {held, unlockedLock, noLock})
    {
        ASSERT_TRUE(CreateDirectoryRecursive(folder));
        WriteWholeHostFile(folder + "/__data", std::string("partial"));
    }
    // A lock file that nobody holds locked, as a writer that ended early would leave. Its presence
    // alone must not save the folder.
    WriteWholeHostFile(unlockedLock + "/__lock", std::string());
    // Has to stay open and locked until the checks after Initialize are done, since the lock is
    // what marks the writer as alive.
    File writerLock;
    ASSERT_TRUE(writerLock.OpenPath((held + "/__lock").c_str(), kFileOpenWrite));
    ASSERT_TRUE(writerLock.Lock(kFileLockExclusive));

    CachingManager manager;
    manager.Initialize();
    EXPECT_TRUE(IsDirectoryCreated(held));
    EXPECT_FALSE(IsDirectoryCreated(unlockedLock));
    EXPECT_FALSE(IsDirectoryCreated(noLock));
    EXPECT_TRUE(manager.GetCompressionEnabled());
    writerLock.Lock(kFileLockUnlock);
}

namespace
{
// The index reader's clock readings wait here until the held record is asked to stop, so the
// reader is certainly still at work when shutdown begins.
std::thread::id gClockMainThread;
// Atomic because the test thread sets it while the reader polls it. It is null until
// SetCurrentCache has returned, since the record is unknown before then.
std::atomic<CacheRecord*> gHeldRecord{nullptr};
std::atomic<bool> gIndexReaderHeld{false};
// A second way out of the wait that does not depend on the record; the test sets it at the end.
std::atomic<bool> gIndexReaderFreed{false};

int64_t ClockHoldingTheIndexReader()
{
    // The test thread also reads the clock through the manager, and waiting here would block the
    // very thread that has to begin the shutdown.
    if (std::this_thread::get_id() == gClockMainThread)
        return kNow;
    gIndexReaderHeld.store(true);
    for (;;)
    {
        CacheRecord* record = gHeldRecord.load();
        if (gIndexReaderFreed.load() || (record != nullptr && record->IsIndexReady()))
            return kNow;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Linux lists one folder per thread of the process here, with the thread's name in "comm". That
// name holds at most 15 characters, so a longer one would never match; "ReadCacheIndex" has 14.
// Where the folder is missing, the count is 0.
int RunningThreadsNamed(const std::string& name)
{
    int count = 0;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored))
    {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        // A thread that ends during the scan leaves the name empty and is simply not counted.
        count += comm == name ? 1 : 0;
    }
    return count;
}
}

TEST_F(DownloadCacheTest, ShutdownWaitsForTheProcessCacheIndexReader)
{
    MakeItem("held", 10, kNow);
    CachingManager& manager = GetCachingManager();
    // Lets any reader started earlier finish, so that the count of exactly 1 below can only be the
    // held one.
    WaitForIndex(manager.GetCurrentCache());

    gClockMainThread = std::this_thread::get_id();
    // The flags are cleared before the clock is installed, and the clock before the record is
    // created, because the new record's reader may ask for the time at once.
    gHeldRecord.store(nullptr);
    gIndexReaderHeld.store(false);
    gIndexReaderFreed.store(false);
    SetCacheClock(&ClockHoldingTheIndexReader);
    // A record of its own over this folder, also when an earlier test made the manager.
    manager.SetCurrentCache("Shared", CachingManager::kUnlimitedBytes);
    gHeldRecord.store(&manager.GetCurrentCache());
    // Shutdown may begin only when the reader is known to be inside the clock; otherwise it could
    // have finished already and the test would prove nothing.
    while (!gIndexReaderHeld.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(RunningThreadsNamed("ReadCacheIndex"), 1);

    // Left running, the reader would go on through the file system and allocators that
    // shutdown destroys right after.
    CleanupCachingManager();
    EXPECT_EQ(RunningThreadsNamed("ReadCacheIndex"), 0);
    // Stopping early still leaves the record marked ready, which is also what lets the waiting
    // clock return.
    EXPECT_TRUE(manager.GetCurrentCache().IsIndexReady());
    gIndexReaderFreed.store(true);
    SetCacheClock(&PinnedNow);
}

TEST_F(DownloadCacheTest, WrittenItemInfoReadsBackAndFoldersMoveIntoTheCache)
{
    std::string temp = CreateTemporaryCacheFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(GetLastPathComponent(temp).size(), 32u);
    WriteWholeHostFile(temp + "/__data", std::string(1000, 'd'));
    uint64_t written = WriteCacheEntryInfo(temp, {"__data"});
    // The lines are the format mark, last-use time, name count and names: 3 + 11 + 2 + 7 = 23
    // bytes, so the folder measures 1023.
    EXPECT_EQ(written, std::string("-1\n1800000000\n1\n__data\n").size());
    EXPECT_EQ(GetFolderSizeRecursive(temp), 1000 + written);

    CacheRecord cache("Shared", CachingManager::kUnlimitedBytes);
    // Only asks for the path. The destination must not exist yet, because the move refuses one
    // that does.
    std::string final = cache.GetFolderPath("key", false);
    // The empty name stands for the cache's own folder, created here so that the move has a parent
    // to go into.
    ASSERT_FALSE(cache.GetFolderPath("", true).empty());
    ASSERT_TRUE(MoveCacheFolder(temp, final));
    int64_t lastUse = 0;
    std::vector<std::string> names;
    ASSERT_TRUE(ReadCacheEntryInfo(final, &lastUse, &names));
    EXPECT_EQ(lastUse, kNow);
    EXPECT_EQ(names, std::vector<std::string>{"__data"});

    LogCapture log;
    std::string other = CreateTemporaryCacheFolder();
    EXPECT_FALSE(MoveCacheFolder(other, final));
    EXPECT_TRUE(log.Contains("Unable to move cache folder '" + other + "' to '" + final + "': destination exists",
                             kLogTypeError));
}

TEST_F(DownloadCacheTest, NamesThatWouldLeaveTheCacheFolderAreRefused)
{
    CacheRecord cache("Shared", 100);
    // Covers both kinds of separator, the dot names and an absolute path. An item name has to be a
    // single component, and anything else gives an empty path.
    for (const char* name : {"..", ".", "../../Documents", "a/b", "/etc", "a\\..\\b"})
        EXPECT_EQ(cache.GetFolderPath(name, false), "") << name;
    EXPECT_EQ(cache.GetFolderPath("0123abcd", false), CacheFolder() + "/0123abcd");
}

TEST(DownloadCacheWithoutLibrary, NothingIsWrittenAndTheTemporaryFolderFails)
{
    // Without a value the platform reports no Library at all. This test is outside the fixture,
    // which would supply one.
    ScopedUserFolder noLibrary(HostUserDirectory::kLibrary, std::nullopt);
    EXPECT_EQ(GetCachePath("", false), "");
    EXPECT_EQ(GetCachePath("Temp", true), "");
    LogCapture log;
    EXPECT_EQ(CreateTemporaryCacheFolder(), "");
    EXPECT_TRUE(log.Contains("Failed to get Caching Temp directory!", kLogTypeError));
}

TEST(CacheInfoText, ItemAndCacheInfoRules)
{
    struct Case
    {
        const char* text;
        bool wantNames;
        bool accepted;
        int64_t time;
        size_t names;
    };
    // In the last row 4294967396 is 2^32 + 100, and keeping the low 32 bits leaves 100.
    const Case kCases[] = {
        {"-1\n100\n1\n__data\n", true, true, 100, 1},
        {"-1\n\n\n100\n\n2\na\nb\nextra\n", true, true, 100, 2},  // empty pieces skipped, extra names ignored
        {"-1\n100\n2\na\n", true, false, 0, 0},                    // fewer names than the count
        {"-1\n100\n2\na\n", false, true, 100, 0},                  // names not wanted
        {"1\n100\n0\n", false, false, 0, 0},                       // not the item format
        {"-1\n100\n", false, false, 0, 0},
        {"-1\n100\n-3\n", true, false, 0, 0},                      // a negative count
        {"-1\n100\n1\n../../escape\n", true, false, 0, 0},         // a name outside the folder
        {"-1\n100\n1\n..\n", true, false, 0, 0},
        {"-1\n4294967396\n0\n", false, true, 100, 0},              // kept as a signed 32-bit value
    };
    for (const Case& c : kCases)
    {
        int64_t time = 0;
        std::vector<std::string> names;
        // A null names pointer means the caller wants only the time. The listed names are then not
        // examined, so a short list is accepted.
        EXPECT_EQ(ParseCacheEntryInfo(c.text, &time, c.wantNames ? &names : nullptr), c.accepted) << c.text;
        // Outputs are compared only after success; a refused text promises nothing about them.
        if (c.accepted)
        {
            EXPECT_EQ(time, c.time) << c.text;
            EXPECT_EQ(names.size(), c.names) << c.text;
        }
    }
    int64_t expiration = 0;
    EXPECT_TRUE(ParseCacheInfo("12345\n1\n0\n", &expiration));
    EXPECT_EQ(expiration, 12345);
    // The expiration may stand alone, but if more follows the rest must be complete: a second line
    // without a third is refused.
    EXPECT_TRUE(ParseCacheInfo("77\n", &expiration));
    EXPECT_EQ(expiration, 77);
    EXPECT_FALSE(ParseCacheInfo("77\n0\n5\n", &expiration));
    EXPECT_FALSE(ParseCacheInfo("77\n1\n", &expiration));
    EXPECT_FALSE(ParseCacheInfo("", &expiration));
}
