/*
 * Runs bundle loads from end to end: a small archive is written to a temporary folder, its bytes
 * are fed to a load operation in pieces, and the result is integrated on the calling thread into a
 * bundle object. The tests then look at what is left in the cache, in memory folders, in the
 * persistent manager and in the archive file system, both after success and after each kind of
 * failure. The fixture points the library folder at a temporary one, so the cache paths start out
 * fresh for each test.
 */
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/UserDirectories.h"
#include "Runtime/AssetBundleLoading/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Bundles/AssetBundleFileSystem.h"
#include "Runtime/AssetLoading/Caching/CacheFolders.h"
#include "Runtime/AssetLoading/Caching/CacheRecord.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Utilities/Crc32.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Archive bytes as a server would send them, along with the CRC that a load of them should
// calculate.
struct TestArchive
{
    std::string bytes;
    uint32_t dataCrc = 0;
};

// An archive with one serialized file (empty, as the data builder writes it) and a resource
// file, its blocks of the given compression.
TestArchive MakeBundleArchive(const TemporaryFolder& folder, const std::string& fileName, int compression, bool serialized = true,
                              const SerializedFileBuilder& builder = SerializedFileBuilder())
{
    // The serialized file and the 70000-byte resource lie back to back in one data stream, so the
    // second node starts at offset file.size(). With serialized false the first node has flags 0
    // and the archive lists no serialized file, though its bytes are the same.
    std::vector<uint8_t> file = builder.Build();
    std::string resource(70000, 'r');
    std::string data(file.begin(), file.end());
    data += resource;
    std::string path = folder.Child(fileName + ".source");
    ArchiveStorageWriter writer;
    bool written = writer.Open(path.c_str()) && writer.BeginBlock(false, compression, 1, 0x8000) &&
                   writer.AddData(data.data(), data.size()) &&
                   writer.AddNode(fileName.c_str(), serialized ? 4u : 0u, 0, file.size()) &&
                   writer.AddNode((fileName + ".resS").c_str(), 0, file.size(), resource.size()) && writer.Finalize(nullptr);
    // EXPECT does not leave the function, so after a failed write the caller still gets an archive
    // and the test goes on, marked as failed.
    EXPECT_TRUE(written);
    TestArchive archive;
    EXPECT_TRUE(ReadStringFromFile(archive.bytes, path));
    // Taken over the uncompressed data and not over archive.bytes, so the value is the same
    // whatever the compression.
    archive.dataCrc = Crc32End(Crc32Update(Crc32Begin(), data.data(), data.size()));
    return archive;
}

// A stored game object as far as its name; the type tree lets the other fields keep defaults.
struct StoredNamedGameObject
{
    // The name passed to Transfer must match the stored field name, since the reader finds fields
    // by it.
    std::string m_Name;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
    }
};

// Feeds in download-sized pieces; answers FinishData's result.
bool Download(AssetBundleLoadFromStreamAsyncOperation& operation, const std::string& bytes, size_t cutAt = std::string::npos)
{
    // The default cutAt is the largest size_t, so the minimum is the whole archive. With 12000
    // bytes the loop sends 5000, 5000 and 2000; with cutAt 6000 it sends 5000 and 1000, and
    // FinishData is still called, as for a connection that closed early.
    size_t end = std::min(bytes.size(), cutAt);
    for (size_t at = 0; at < end; at += 5000)
        if (!operation.FeedData(bytes.data() + at, std::min<size_t>(5000, end - at)))
            return false;
    return operation.FinishData();
}

// Drops both references the test has to give back for an operation it created. The pointer must
// not be used afterwards; the uncached test relies on the operation's folder being gone at that
// point.
void ReleaseBoth(AssetBundleLoadFromStreamAsyncOperation* operation)
{
    operation->Release();
    operation->Release();
}

class AssetBundleLoadTest : public testing::Test
{
protected:
    AssetBundleLoadTest() : m_Library(HostUserDirectory::kLibrary, m_Folder.Path()) {}

    std::string CacheFolder() const { return m_Folder.Child("OrvexCache/Shared"); }
    AssetBundleLoadFromStreamAsyncOperation* NewOperation(const std::string& cacheName, bool threaded = true)
    {
        // The expected messages in the tests repeat this source name word for word, so a change
        // here has to be made there too.
        auto* operation = new AssetBundleLoadFromStreamAsyncOperation("https://cdn.example/level.bundle");
        operation->SetCacheName(cacheName);
        operation->SetThreadedConversion(threaded);
        return operation;
    }
    std::set<std::string> TemporaryCacheFolders() const
    {
        std::set<std::string> entries;
        GetFolderContentsAtPath(m_Folder.Child("OrvexCache/Temp"), 0, entries);
        return entries;
    }

    // Must stay declared before m_Library: members are constructed in declaration order and
    // m_Library is given this folder's path. They are destroyed in reverse, so the folder outlives
    // the redirection.
    TemporaryFolder m_Folder;
    ScopedUserFolder m_Library;
};
}

// Follows one bundle through its whole life: download into the cache, integration, a refused
// second load of the same files, and unloading.
TEST_F(AssetBundleLoadTest, CachedStreamLoadWritesDataAndInfoAndIntegratesIntoABundle)
{
    TestArchive archive = MakeBundleArchive(m_Folder, "CAB-0f1e2d", 2);
    auto* operation = NewOperation("0123456789abcdef");
    operation->SetExpectedCRC(archive.dataCrc);
    ASSERT_TRUE(Download(*operation, archive.bytes)) << operation->GetErrorMessage();
    std::string item = CacheFolder() + "/0123456789abcdef";
    // The data path is already the final cache folder, so FinishData has moved the temporary
    // folder by the time it returns.
    EXPECT_EQ(operation->GetDataPath(), item);
    EXPECT_TRUE(operation->IsDataPathCached());
    EXPECT_TRUE(FileExists(item + "/__data"));
    // The lock file marks a folder still being written, so a finished entry must not have one.
    EXPECT_FALSE(FileExists(item + "/__lock"));
    std::vector<std::string> names;
    ASSERT_TRUE(ReadCacheEntryInfo(item, nullptr, &names));
    EXPECT_EQ(names, std::vector<std::string>{"__data"});
    EXPECT_TRUE(TemporaryCacheFolders().empty());

    // No bundle object is stored in the file, so a run-time one is made; it is compatible only
    // with the checks off.
    operation->SetCompatibilityChecks(false);
    operation->IntegrateMainThread();
    int bundleID = operation->GetAssetBundleInstanceID();
    ASSERT_NE(bundleID, 0) << operation->GetErrorMessage();
    AssetBundle* bundle = dynamic_cast<AssetBundle*>(Object::IDToPointer(bundleID));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->m_DataPath, item);
    EXPECT_TRUE(bundle->m_Container.empty());
    // The archive is mounted under the name of its first entry, which is why the serialized file's
    // path below has that name twice.
    EXPECT_EQ(bundle->m_ArchiveReader->GetMountPoint(), "CAB-0f1e2d/");
    EXPECT_TRUE(GetPersistentManager().IsStreamLoaded("archive:/CAB-0f1e2d/CAB-0f1e2d"));
    EXPECT_TRUE(FileExists("archive:/CAB-0f1e2d/CAB-0f1e2d.resS"));
    // The bundle has to outlive the operation that made it; it is used again further down.
    ReleaseBoth(operation);

    // The same files a second time: refused before anything is mounted.
    auto* again = NewOperation("");
    // Downloading succeeds even though the files are already loaded: the clash is found when
    // integrating, which is why the log capture starts after this step.
    ASSERT_TRUE(Download(*again, archive.bytes));
    again->SetCompatibilityChecks(false);
    LogCapture log;
    again->IntegrateMainThread();
    EXPECT_EQ(again->GetAssetBundleInstanceID(), 0);
    EXPECT_EQ(again->GetResultCode(), 7);
    EXPECT_TRUE(log.Contains("The AssetBundle 'https://cdn.example/level.bundle' can't be loaded because another "
                             "AssetBundle with the same files is already loaded.",
                             kLogTypeError));
    ReleaseBoth(again);

    bundle->Unload(true);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("archive:/CAB-0f1e2d/CAB-0f1e2d"));
    // This was the one mounted archive, so the archive file system is expected to unregister
    // itself with it.
    EXPECT_FALSE(GetAssetBundleFileSystem()->IsRegistered());
    EXPECT_EQ(Object::IDToPointer(bundleID), nullptr);
    EXPECT_TRUE(IsDirectoryCreated(item)) << "a cached item stays in the cache";
}

TEST_F(AssetBundleLoadTest, WrongCrcFailsWithTheMismatchMessage)
{
    // Stored and LZ4 chunks are copied into the cache's LZ4 form unchanged, so the CRC is
    // computed over the data when the archive is opened.
    for (int compression : {0, 2})
    {
        TestArchive archive = MakeBundleArchive(m_Folder, "CAB-crc", compression);
        auto* operation = NewOperation("", false);
        // Flipping the lowest bit gives a value sure to differ from the right one, for example
        // 0x1235 in place of 0x1234.
        operation->SetExpectedCRC(archive.dataCrc ^ 1);
        EXPECT_FALSE(Download(*operation, archive.bytes)) << compression;
        EXPECT_EQ(operation->GetResultCode(), 2) << compression;
        char expected[256];
        // This text has both checksums, the expected one first, and so differs from the default
        // message for code 2.
        snprintf(expected, sizeof(expected),
                 "CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle "
                 "'https://cdn.example/level.bundle'",
                 archive.dataCrc ^ 1, archive.dataCrc);
        EXPECT_EQ(operation->GetErrorMessage(), expected) << compression;
        EXPECT_FALSE(operation->FeedData("x", 1)) << "bytes after a failure are refused";
        ReleaseBoth(operation);
    }
}

// The node flags are known once the archive's directory has been read, so the load can fail there
// with code 4. An archive opened from disk reports the same lack as code 5 at integration, as a
// later test shows.
TEST_F(AssetBundleLoadTest, ArchiveWithoutSerializedFilesStopsAtItsDirectory)
{
    TestArchive archive = MakeBundleArchive(m_Folder, "CAB-none", 2, false);
    auto* operation = NewOperation("", false);
    EXPECT_FALSE(Download(*operation, archive.bytes));
    EXPECT_EQ(operation->GetResultCode(), 4);
    EXPECT_EQ(operation->GetErrorMessage(), "The 'https://cdn.example/level.bundle' file is not a valid AssetBundle.");
    ReleaseBoth(operation);
}

TEST_F(AssetBundleLoadTest, UncachedLoadGoesToAMemoryFolderNamedAfterTheFirstEntry)
{
    TestArchive archive = MakeBundleArchive(m_Folder, "CAB-mem", 2);
    auto* operation = NewOperation("");
    ASSERT_TRUE(Download(*operation, archive.bytes));
    std::string folder = operation->GetDataPath();
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(folder.rfind("mem:/CAB-mem", 0), 0u) << folder;
    // The prefix has 12 characters and 32 more follow it, 44 in all; the suffix keeps folders of
    // equally named archives apart.
    EXPECT_EQ(folder.size(), std::string("mem:/CAB-mem").size() + 32);
    EXPECT_FALSE(operation->IsDataPathCached());
    EXPECT_FALSE(IsDirectoryCreated(CacheFolder() + "/CAB-mem"));
    ReleaseBoth(operation);
    EXPECT_FALSE(IsDirectoryCreated(folder)) << "the memory folder goes with the operation";
}

// Leaves the compatibility checks at their default, unlike the other tests that integrate
// successfully. Downloading works, and the refusal comes with integration.
TEST_F(AssetBundleLoadTest, CompatibilityChecksRefuseABundleWithoutRuntimeCompatibility)
{
    TestArchive archive = MakeBundleArchive(m_Folder, "CAB-checked", 2);
    auto* operation = NewOperation("");
    ASSERT_TRUE(Download(*operation, archive.bytes));
    LogCapture log;
    operation->IntegrateMainThread();
    EXPECT_EQ(operation->GetAssetBundleInstanceID(), 0);
    EXPECT_EQ(operation->GetResultCode(), 6);
    EXPECT_EQ(operation->GetErrorMessage(),
              "The AssetBundle 'https://cdn.example/level.bundle' could not be loaded because it is not compatible with "
              "this newer version of the Orvex runtime. Rebuild the AssetBundle to fix this error.");
    // A refused bundle must leave no stream open and no archive mounted, or a later load of the
    // same files would be turned away as already loaded.
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("archive:/CAB-checked/CAB-checked"));
    EXPECT_FALSE(GetAssetBundleFileSystem()->IsRegistered());
    ReleaseBoth(operation);
}

TEST_F(AssetBundleLoadTest, DownloadCutOffHalfWayLeavesNothingInTheCache)
{
    TestArchive archive = MakeBundleArchive(m_Folder, "CAB-cut", 2);
    auto* operation = NewOperation("feedface");
    // Half of the bytes end in the middle of the archive, so the load has to fail at the latest in
    // FinishData.
    EXPECT_FALSE(Download(*operation, archive.bytes, archive.bytes.size() / 2));
    EXPECT_EQ(operation->GetResultCode(), 9);
    ReleaseBoth(operation);
    // Checked after the release, when the operation has had its chance to remove its temporary
    // folder.
    EXPECT_FALSE(IsDirectoryCreated(CacheFolder() + "/feedface"));
    EXPECT_TRUE(TemporaryCacheFolders().empty());
}

TEST_F(AssetBundleLoadTest, OpenedArchiveWithoutSerializedFilesHasNoSerializedData)
{
    TestArchive archive = MakeBundleArchive(m_Folder, "CAB-plain", 0, false);
    std::string path = m_Folder.Child("plain.bundle");
    ASSERT_TRUE(WriteBytesToFile(archive.bytes.data(), archive.bytes.size(), path));
    // Uses the base operation, which opens an archive from disk with no converter in between.
    auto* operation = new AssetBundleLoadFromAsyncOperation("plain.bundle");
    // Opening succeeds with code 0, since the archive itself is well formed; what it lacks is
    // noticed by IntegrateMainThread.
    ASSERT_EQ(operation->OpenArchive(path, 0), 0);
    LogCapture log;
    operation->IntegrateMainThread();
    EXPECT_EQ(operation->GetResultCode(), 5);
    EXPECT_TRUE(log.Contains("The AssetBundle 'plain.bundle' can't be loaded because it doesn't have serialized data.",
                             kLogTypeError));
    operation->Release();
    operation->Release();
}

TEST_F(AssetBundleLoadTest, UnloadDeletesTheLoadedObjectsOrLeavesThemDetached)
{
    for (bool unloadAllLoadedObjects : {true, false})
    {
        // Each round has its own archive name, so a file left over from the first could not
        // disturb the second.
        std::string name = unloadAllLoadedObjects ? "CAB-delete" : "CAB-detach";
        std::string file = "archive:/" + name + "/" + name;
        SerializedFileBuilder builder;
        StoredNamedGameObject hero{"Hero"};
        // The object is stored under local ID 1, the ID that is turned into an instance ID further
        // down.
        builder.AddValue(1, 1, hero, "GameObject");
        TestArchive archive = MakeBundleArchive(m_Folder, name, 2, true, builder);
        auto* operation = NewOperation("");
        ASSERT_TRUE(Download(*operation, archive.bytes));
        operation->SetCompatibilityChecks(false);
        operation->IntegrateMainThread();
        auto* bundle = dynamic_cast<AssetBundle*>(Object::IDToPointer(operation->GetAssetBundleInstanceID()));
        ASSERT_NE(bundle, nullptr) << operation->GetErrorMessage();
        ReleaseBoth(operation);

        int heroID = GetPersistentManager().PathAndLocalIDToInstanceID(file, 1);
        // Dereferencing loads the object from the mounted archive, so this has to come before the
        // bundle is unloaded.
        Object* loaded = PPtrDereference(heroID);
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(loaded->GetName(), "Hero");
        bundle->Unload(unloadAllLoadedObjects);
        EXPECT_FALSE(GetPersistentManager().IsStreamLoaded(file));
        if (unloadAllLoadedObjects)
        {
            EXPECT_EQ(Object::IDToPointer(heroID), nullptr);
            continue;
        }
        // The same pointer is expected, so the object was neither deleted nor loaded anew.
        EXPECT_EQ(Object::IDToPointer(heroID), loaded);
        SerializedObjectIdentifier identifier;
        EXPECT_FALSE(GetPersistentManager().InstanceIDToSerializedObjectIdentifier(heroID, identifier))
            << "an object that stays loaded no longer belongs to the file";
        // A detached object no longer goes away with any bundle, so the test deletes it itself.
        DeleteObject(loaded);
    }
}
