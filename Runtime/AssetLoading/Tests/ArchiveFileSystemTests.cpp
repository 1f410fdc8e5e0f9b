/*
 * Checks that mounted archives behave as a read-only file system, first through ArchiveFileSystem
 * directly and then through the global FileSystem. The helpers build archives in a temporary
 * folder, bind path entries to the handler and collect listings or file bytes for comparison. The
 * direct tests cover reading, listing, path rules and the lifetime of readers that share a name.
 * The player data tests cover how an archive is placed over a disk folder, and what remains when
 * mounting fails.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/File.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Tests/ArchiveTestBuilder.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
struct ArchiveEntry : FileEntryData
{
    ArchiveEntry(ArchiveFileSystem& archives, const std::string& path)
    {
        // The path has to be in place before BindEntry, which receives nothing but the entry.
        CopyPathText(m_Path, path.c_str());
        archives.BindEntry(*this);
    }
};

TestArchiveContent TreeContent()
{
    // "a-b" and "a.txt" begin like the folder "a" without lying in it, so a prefix match that
    // ignores the separator would list them under "a". In byte order '-' and '.' also come before
    // '/', which puts both names between "a" and "a/b".
    TestArchiveContent content;
    content.AddDirectory("a");
    content.AddDirectory("a/b");
    content.AddFile("a/b/c", MakeSampleBytes(100, 71), 0);
    content.AddFile("a/one.assets", MakeSampleBytes(20000, 72), 4);
    content.AddFile("a.txt", MakeSampleBytes(30, 73), 0);
    content.AddDirectory("a-b");
    content.AddFile("a-b/c", MakeSampleBytes(40, 74), 0);
    return content;
}

std::string WriteArchiveFile(const TemporaryFolder& folder, const std::string& name, const TestArchiveContent& content,
                             int compression = 2)
{
    std::string path = folder.Child(name);
    // With 8192-byte blocks, the 20000 bytes of "a/one.assets" in TreeContent cross block borders,
    // so reading that file joins several decoded blocks.
    WriteWholeHostFile(path, BuildStorageArchive(content, CutIntoTestBlocks(content.dataStream.size(), 8192,
                                                                             compression, false),
                                                 {}));
    return path;
}

std::set<std::string> Listed(ArchiveFileSystem& archives, const std::string& path, bool recursive, uint32_t filter = 0)
{
    ArchiveEntry entry(archives, path);
    FileEntryInfoList list;
    EXPECT_TRUE(archives.Enumerate(entry, list, recursive, nullptr, filter));
    // A set makes the comparison independent of the order in which entries are listed.
    std::set<std::string> paths;
    for (const FileEntryInfo& item : list)
        paths.insert(item.path);
    return paths;
}

std::vector<uint8_t> ReadThroughAccessor(const std::string& path)
{
    FileAccessor accessor;
    // A failed open yields an empty vector, which can't equal the non-empty bytes the callers
    // expect.
    if (!accessor.OpenPath(path.c_str(), kFileOpenRead))
        return {};
    std::vector<uint8_t> bytes(size_t(accessor.Size()));
    uint64_t bytesRead = 0;
    accessor.Read(bytes.size(), bytes.data(), &bytesRead);
    // Trimmed to what was delivered, so a short read shows up as a difference in length.
    bytes.resize(size_t(bytesRead));
    return bytes;
}
}

TEST(ArchiveFileSystem, EveryNodeReadsBackThroughTheHandler)
{
    TemporaryFolder folder;
    TestArchiveContent content = TreeContent();
    std::string archivePath = WriteArchiveFile(folder, "tree.orvex3d", content, 3);
    ArchiveFileSystem archives("/bundles/");
    ASSERT_TRUE(archives.MountArchive(archivePath.c_str(), nullptr));
    EXPECT_TRUE(archives.HasMountedArchives());
    EXPECT_STREQ(archives.GetName(), "Archive");
    for (const TestArchiveNode& node : content.nodes)
    {
        ArchiveEntry entry(archives, "/bundles/" + node.path);
        EXPECT_TRUE(archives.Exists(entry)) << node.path;
        // Flag value 1 marks a directory node; those are checked for existence, type and size but
        // not opened.
        EXPECT_EQ(archives.IsDirectory(entry), node.flags == 1) << node.path;
        EXPECT_EQ(archives.Size(entry), node.size) << node.path;
        if (node.flags == 1)
            continue;
        ASSERT_TRUE(archives.Open(entry, kFileOpenRead, 0)) << node.path;
        // Asks for one byte more than the node holds. The read must stop at the node's end instead
        // of running on into the next file's data.
        std::vector<uint8_t> bytes(node.size + 1);
        uint64_t bytesRead = 0;
        ASSERT_TRUE(archives.Read(entry, bytes.size(), bytes.data(), &bytesRead));
        bytes.resize(size_t(bytesRead));
        EXPECT_EQ(bytes, std::vector<uint8_t>(content.dataStream.begin() + long(node.offset),
                                              content.dataStream.begin() + long(node.offset + node.size)))
            << node.path;
        EXPECT_TRUE(archives.Close(entry));
        // The first Close ended the open state, so a second one has to report failure.
        EXPECT_FALSE(archives.Close(entry));
    }

    ArchiveEntry missing(archives, "/bundles/none");
    EXPECT_FALSE(archives.Open(missing, kFileOpenRead, 0));
    // A name that isn't there makes Open return false but sets no error, unlike the refused
    // changes below.
    EXPECT_EQ(missing.m_Error, kFileSystemErrorNone);
    EXPECT_EQ(archives.Size(missing), 0u);
    ArchiveEntry existing(archives, "/bundles/a.txt");
    // Opening for writing, deleting and moving are all refused. The error is examined once, after
    // the last of the three.
    EXPECT_FALSE(archives.Open(existing, kFileOpenWrite, 0));
    EXPECT_FALSE(archives.Delete(existing, true));
    FileEntryData target;
    EXPECT_FALSE(archives.Move(existing, target));
    EXPECT_EQ(existing.m_Error, kFileSystemErrorNotSupported);
    EXPECT_FALSE(archives.MountArchive(archivePath.c_str(), nullptr));  // the same file twice
}

TEST(ArchiveFileSystem, ListingsKeepToTheirFolder)
{
    TemporaryFolder folder;
    ArchiveFileSystem archives("/data");
    ASSERT_TRUE(archives.MountArchive(WriteArchiveFile(folder, "tree.orvex3d", TreeContent()).c_str(), nullptr));
    EXPECT_EQ(Listed(archives, "/data/a", false), (std::set<std::string>{"/data/a/b", "/data/a/one.assets"}));
    // A relative request gives relative results, and its trailing slash is not doubled in them.
    EXPECT_EQ(Listed(archives, "a/", true), (std::set<std::string>{"a/b", "a/b/c", "a/one.assets"}));
    EXPECT_EQ(Listed(archives, "/data", false), (std::set<std::string>{"/data/a", "/data/a.txt", "/data/a-b"}));
    // With filter 0x08 the files "a/b/c" and "a/one.assets" drop out and only the folder remains.
    EXPECT_EQ(Listed(archives, "/data/a", true, 0x08), (std::set<std::string>{"/data/a/b"}));
    ArchiveEntry missing(archives, "/data/zzz");
    FileEntryInfoList list;
    EXPECT_FALSE(archives.Enumerate(missing, list, false, nullptr, 0));

    // Preset to a visible value to show that the failing call clears the string.
    std::string parent = "untouched";
    EXPECT_FALSE(archives.GetParentDirectory("a.txt", parent));
    EXPECT_EQ(parent, "");
    EXPECT_TRUE(archives.GetParentDirectory("/data/a/b/c", parent));
    EXPECT_EQ(parent, "/data/a/b");
    // The whole path comes back, not just its last part.
    EXPECT_STREQ(archives.GetFileName("/data/a/b/c"), "/data/a/b/c");
    EXPECT_EQ(archives.GetRelativePath("/data/a/b"), "a/b");
    EXPECT_EQ(archives.ToAbsolutePath("a/b"), "/data/a/b");
    // The mount point "/data" occurs inside this path but not at its start: enough for
    // HandlesPath, not for IsAbsolutePath.
    EXPECT_TRUE(archives.HandlesPath("/root/data/x"));
    EXPECT_FALSE(archives.IsAbsolutePath("/root/data/x"));
}

TEST(ArchiveFileSystem, TheReaderMountedLastWinsUntilItIsUnmounted)
{
    TemporaryFolder folder;
    TestArchiveContent first;
    first.AddFile("shared.bin", MakeSampleBytes(10, 81), 0);
    first.AddFile("only-first.bin", MakeSampleBytes(10, 82), 0);
    TestArchiveContent second;
    second.AddFile("shared.bin", MakeSampleBytes(20, 83), 0);
    ArchiveStorageReader* readers[2];
    std::string paths[2] = {WriteArchiveFile(folder, "1.orvex3d", first), WriteArchiveFile(folder, "2.orvex3d", second)};
    for (int i = 0; i < 2; ++i)
    {
        readers[i] = NewLabeled<ArchiveStorageReader>(kMemFile);
        ASSERT_EQ(readers[i]->ReadHeader(paths[i].c_str(), 0), kArchiveReadOk);
        // Closed once the header is parsed; the mounted files must still open and read later.
        readers[i]->Close();
        readers[i]->SetMountPoint("CAB/");
    }
    ArchiveFileSystem archives("archive:");
    archives.MountReader(readers[0]);
    archives.MountReader(readers[1]);
    ArchiveEntry shared(archives, "archive:/CAB/shared.bin");
    // 20 is the size in the second archive; the first one's file of that name has 10 bytes.
    EXPECT_EQ(archives.Size(shared), 20u);

    ASSERT_TRUE(archives.Open(shared, kFileOpenRead, 0));
    archives.UnmountReader(readers[1]);
    EXPECT_FALSE(archives.Exists(shared));  // gone although the first reader holds the name
    // Unmounting removes only the names that the second reader held at that time, so the first
    // reader's own file stays.
    ArchiveEntry onlyFirst(archives, "archive:/CAB/only-first.bin");
    EXPECT_TRUE(archives.Exists(onlyFirst));
    // An open file keeps its reader alive and readable after the unmount.
    std::vector<uint8_t> bytes(20);
    uint64_t bytesRead = 0;
    EXPECT_TRUE(archives.ReadAt(shared, 0, 20, bytes.data(), &bytesRead));
    EXPECT_EQ(bytes, MakeSampleBytes(20, 83));
    // Gives up the test's own reference while the file is open. The read after it works only
    // because the open entry holds one too.
    readers[1]->Release(kMemFile);
    EXPECT_TRUE(archives.ReadAt(shared, 0, 20, bytes.data(), &bytesRead));
    EXPECT_TRUE(archives.Close(shared));
    archives.UnmountReader(readers[0]);
    EXPECT_FALSE(archives.HasMountedArchives());
    // Mounting doesn't take over the caller's reference, so each reader is released here by the
    // test as well as unmounted.
    readers[0]->Release(kMemFile);
}

TEST(PlayerDataArchive, ShadowsTheDataFolderForTheNamesItHolds)
{
    FreshFileSystem fresh;
    TemporaryFolder folder;
    std::string data = folder.Child("Data");
    std::filesystem::create_directories(data);
    // The same name exists on disk and in the archive with different bytes, so the content read
    // back tells which one was used.
    WriteWholeHostFile(data + "/globalgamemanagers", std::string("from the disk"));
    WriteWholeHostFile(data + "/only-on-disk.txt", std::string("disk"));
    TestArchiveContent content;
    content.AddFile("globalgamemanagers", MakeSampleBytes(5000, 91), 4);
    content.AddFile("level0", MakeSampleBytes(7000, 92), 4);
    std::string archivePath = data + "/data.orvex3d";

    FileSystem& fileSystem = *GetFileSystem();
    // Without the archive nothing happens and nothing is printed.
    EXPECT_EQ(ConsoleTextOf([&] { fileSystem.MountPlayerDataArchive(data.c_str(), archivePath.c_str()); }), "");
    EXPECT_EQ(fileSystem.GetPlayerDataArchive(), nullptr);

    // 12000 is the sum of both files, 5000 + 7000, cut into blocks of 4096, 4096 and 3808 bytes.
    WriteWholeHostFile(archivePath, BuildStorageArchive(content, CutIntoTestBlocks(12000, 4096, 2, false), {}));
    EXPECT_EQ(ConsoleTextOf([&] { fileSystem.MountPlayerDataArchive(data.c_str(), archivePath.c_str()); }), "");
    ASSERT_NE(fileSystem.GetPlayerDataArchive(), nullptr);
    // The handler in use is now a chain, which lets names missing from the archive fall through to
    // the disk.
    EXPECT_STREQ(fileSystem.GetCurrentHandler()->GetName(), "Chain");

    EXPECT_EQ(ReadThroughAccessor(data + "/globalgamemanagers"), MakeSampleBytes(5000, 91));
    EXPECT_EQ(ReadThroughAccessor(data + "/level0"), MakeSampleBytes(7000, 92));
    // This name is not in the archive, so its text must come from the folder.
    EXPECT_EQ(ReadThroughAccessor(data + "/only-on-disk.txt"), std::vector<uint8_t>({'d', 'i', 's', 'k'}));
    EXPECT_TRUE(FileExists(data + "/level0"));
    EXPECT_EQ(GetFileLength(data + "/level0"), 7000u);

    File engineFile;
    ASSERT_TRUE(engineFile.OpenPath((data + "/level0").c_str(), kFileOpenRead));
    std::vector<uint8_t> middle(100);
    // A read from the middle through the engine's File class, at an offset that needs no earlier
    // read or seek.
    EXPECT_EQ(engineFile.ReadAt(3000, middle.data(), 100), 100u);
    std::vector<uint8_t> level0 = MakeSampleBytes(7000, 92);
    EXPECT_EQ(middle, std::vector<uint8_t>(level0.begin() + 3000, level0.begin() + 3100));
    EXPECT_TRUE(engineFile.Close());

    EXPECT_EQ(ConsoleTextOf([&] { fileSystem.MountPlayerDataArchive(data.c_str(), archivePath.c_str()); }),
              "Player data archive is already mounted!\n");
}

TEST(PlayerDataArchive, ABrokenArchiveLeavesTheDiskInCharge)
{
    FreshFileSystem fresh;
    TemporaryFolder folder;
    std::string archivePath = folder.Child("data.orvex3d");
    // The right signature and nothing after it, so the file starts like an archive but has no
    // header to parse.
    WriteWholeHostFile(archivePath, std::string("OrvexFS"));
    LogCapture quiet;
    std::string console =
        ConsoleTextOf([&] { GetFileSystem()->MountPlayerDataArchive(folder.Path().c_str(), archivePath.c_str()); });
    EXPECT_EQ(console, "Failed to install Player data archive: " + archivePath + "!\n");
    // A failed mount must leave nothing half installed: no player archive is kept and the plain
    // local handler is still current.
    EXPECT_EQ(GetFileSystem()->GetPlayerDataArchive(), nullptr);
    EXPECT_STREQ(GetFileSystem()->GetCurrentHandler()->GetName(), "Local");
}
