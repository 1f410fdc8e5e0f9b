/*
 * Runs the asset catalog file handler against a temporary folder that plays the catalog of the
 * emulated device. Most tests bind an entry straight to the handler and call it without the file
 * layer; the last one mounts the handler and reaches it through ordinary paths. An entry has to be
 * opened before it can be read or positioned, and it carries its own position. The fixture also
 * captures the log, because failed lookups are expected to be silent except on an old system
 * version.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/DataAsset.h"
#include "Platform/Host/EmulatedDevice.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ShellInterface/AssetCatalogFileSystemHandler.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// An entry bound to the handler directly, as the file layer binds the paths it claims.
size_t Occurrences(const std::string& text, const std::string& part)
{
    // Matches do not overlap, since the search resumes behind the whole match. The part must hold
    // at least one character for the search to advance.
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Stores the path and binds the entry in one step, so a test can call the handler without a
// mounted file system.
struct CatalogEntry : FileEntryData
{
    CatalogEntry(AssetCatalogFileSystemHandler& handler, const char* path)
    {
        CopyPathText(m_Path, path);
        handler.BindEntry(*this);
    }
};

// A catalog folder holding "a.bin" (120 bytes counting up from 0) and "sub/b.bin" (10 bytes).
class AssetCatalogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // One test lowers the system version, so the emulated device is reset before the folder is
        // set, and again in TearDown.
        HostResetEmulatedDevice();
        HostSetDataAssetFolder(m_Folder.Path());
        // An ofstream creates no directories, so "sub" has to exist before "sub/b.bin" is written.
        mkdir(m_Folder.Child("sub").c_str(), 0700);
        std::vector<char> bytes(120);
        // Each byte equals its own offset, so a single byte read back tells where the read began.
        // The largest value is 119, which also fits a signed char.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i);
        Write("a.bin", std::string(bytes.begin(), bytes.end()));
        Write("sub/b.bin", "0123456789");
        // This empty directory is there to show that a folder does not count as an asset.
        mkdir(m_Folder.Child("folder").c_str(), 0700);
    }
    void TearDown() override
    {
        HostSetDataAssetFolder("");
        HostResetEmulatedDevice();
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_Folder.Child(name), std::ios::binary) << bytes;
    }

    TemporaryFolder m_Folder;
    AssetCatalogFileSystemHandler m_Handler{"res:"};
    LogCapture m_Log;
};
}  // namespace

TEST_F(AssetCatalogTest, AssetNamesDropThePrefixAndLeadingSlashes)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    // The prefix is dropped character by character as far as it matches: "rez:a" shares only "re"
    // with "res:" and leaves "z:a", and "re" leaves nothing. Leading slashes go next, even where
    // no prefix stood, so "/x/y" becomes "x/y".
    const Case kCases[] = {
        {"res:a.bin", "a.bin"},   {"res:///a.bin", "a.bin"}, {"res://sub/b.bin", "sub/b.bin"},
        {"/x/y", "x/y"},          {"re", ""},                 {"rez:a", "z:a"},
        {"", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(m_Handler.AssetName(c.path), c.name) << c.path;
    EXPECT_TRUE(m_Handler.HandlesPath("res:a.bin"));
    // Claiming a path is stricter than naming an asset: the whole prefix has to stand at the very
    // start.
    EXPECT_FALSE(m_Handler.HandlesPath("re"));
    EXPECT_FALSE(m_Handler.HandlesPath("/res:a"));
    EXPECT_TRUE(m_Handler.IsAbsolutePath("res:"));
    // The slash added behind the prefix does no harm, because AssetName drops it again.
    EXPECT_EQ(m_Handler.ToAbsolutePath("intro.bytes"), "res:/intro.bytes");
    EXPECT_STREQ(m_Handler.GetName(), "AssetCatalog");
}

TEST_F(AssetCatalogTest, BothSpellingsOpenTheSameAssetAndOnlyForReading)
{
    for (const char* path : {"res:a.bin", "res:///a.bin"})
    {
        CatalogEntry entry(m_Handler, path);
        ASSERT_TRUE(m_Handler.Open(entry, kFileOpenRead, 0)) << path;
        EXPECT_EQ(m_Handler.Size(entry), 120u);
        EXPECT_TRUE(m_Handler.Close(entry));
    }
    for (FileOpenMode mode : {kFileOpenWrite, kFileOpenReadWrite, kFileOpenAppend})
    {
        CatalogEntry entry(m_Handler, "res:a.bin");
        EXPECT_FALSE(m_Handler.Open(entry, mode, 0)) << mode;
        // A refused open leaves the handle null, so such an entry needs no Close.
        EXPECT_EQ(entry.m_Handle, nullptr);
    }
}

TEST_F(AssetCatalogTest, ReadsAndSeeksFollowTheAssetsLength)
{
    CatalogEntry entry(m_Handler, "res:a.bin");
    ASSERT_TRUE(m_Handler.Open(entry, kFileOpenRead, 0));
    uint8_t buffer[128] = {};
    // The odd start value shows that the handler really writes the count, including a count of 0.
    uint64_t read = 999;
    // Only 120 - 90 = 30 of the 100 bytes asked for exist. The short read still succeeds and
    // leaves the position at the end, 120.
    ASSERT_TRUE(m_Handler.ReadAt(entry, 90, 100, buffer, &read));
    EXPECT_EQ(read, 30u);
    EXPECT_EQ(buffer[0], 90);
    EXPECT_EQ(buffer[29], 119);
    EXPECT_EQ(m_Handler.Position(entry), 120);
    ASSERT_TRUE(m_Handler.Read(entry, 10, buffer, &read));  // at the end
    EXPECT_EQ(read, 0u);
    // Reading beyond the end succeeds with 0 bytes and moves the position to 130, a place that
    // Seek refuses to go to.
    ASSERT_TRUE(m_Handler.ReadAt(entry, 130, 10, buffer, &read));
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(m_Handler.Position(entry), 130);

    struct SeekCase
    {
        int64_t offset;
        uint32_t origin;
        bool succeeds;
        int64_t position;  // afterwards
    };
    // The cases share one entry, so their order matters: each starts where the previous one ended,
    // and a failed seek leaves the position alone. Offsets from the end count backwards, so 20
    // gives 120 - 20 = 100, while 121 and -1 would land at -1 and 121 and fail. Positions 0 to 120
    // are valid, the end included. An origin that is none of the three constants, such as 7 or 0,
    // succeeds and rewinds to 0 whatever the offset.
    const SeekCase kSeeks[] = {
        {20, kFileSeekEnd, true, 100},    {121, kFileSeekEnd, false, 100}, {120, kFileSeekBegin, true, 120},
        {121, kFileSeekBegin, false, 120}, {-20, kFileSeekCurrent, true, 100}, {21, kFileSeekCurrent, false, 100},
        {-1, kFileSeekBegin, false, 100}, {-1, kFileSeekEnd, false, 100},  {50, 7, true, 0},
        {50, kFileSeekBegin, true, 50},   {999, 0, true, 0},
    };
    for (const SeekCase& c : kSeeks)
    {
        EXPECT_EQ(m_Handler.Seek(entry, c.offset, FileSeekOrigin(c.origin)), c.succeeds) << c.offset << " " << c.origin;
        EXPECT_EQ(m_Handler.Position(entry), c.position) << c.offset << " " << c.origin;
    }
    ASSERT_TRUE(m_Handler.Seek(entry, 5, kFileSeekBegin));
    // The count pointer is optional; the position still advances from 5 to 8.
    ASSERT_TRUE(m_Handler.Read(entry, 3, buffer, nullptr));
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(m_Handler.Position(entry), 8);

    // An arbitrary error is planted to show that Close clears it.
    entry.m_Error = 77;
    EXPECT_TRUE(m_Handler.Close(entry));
    EXPECT_EQ(entry.m_Error, 0u);
    // Once closed, the entry refuses another Close as well as reads and seeks, and its position
    // reads 0 instead of the earlier 8.
    EXPECT_FALSE(m_Handler.Close(entry));
    EXPECT_FALSE(m_Handler.Read(entry, 1, buffer, &read));
    EXPECT_FALSE(m_Handler.Seek(entry, 0, kFileSeekBegin));
    EXPECT_EQ(m_Handler.Position(entry), 0);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(AssetCatalogTest, EveryWriteAndDirectoryOperationFails)
{
    CatalogEntry entry(m_Handler, "res:a.bin");
    // The entry is open, so the refusals below cannot come from a closed entry.
    ASSERT_TRUE(m_Handler.Open(entry, kFileOpenRead, 0));
    uint64_t count = 0;
    EXPECT_FALSE(m_Handler.Write(entry, 1, "x", &count));
    EXPECT_FALSE(m_Handler.WriteAt(entry, 0, 1, "x", &count));
    EXPECT_FALSE(m_Handler.SetLength(entry, 0));
    EXPECT_FALSE(m_Handler.IsDirectory(entry));
    EXPECT_FALSE(m_Handler.CreateDirectory(entry));
    EXPECT_FALSE(m_Handler.Delete(entry, true));
    FileEntryInfoList list;
    EXPECT_FALSE(m_Handler.Enumerate(entry, list, true, nullptr, 0));
    // Locking is the exception here: it reports success.
    EXPECT_TRUE(m_Handler.Lock(entry, FileLockType(0)));
    EXPECT_TRUE(m_Handler.Close(entry));
}

TEST_F(AssetCatalogTest, MissingAssetsAndNamesLeavingTheFolderAreAbsent)
{
    // This file is written beside the asset folder, so "res:../outside.bin" is absent because of
    // its name and not for want of a file.
    Write("../outside.bin", "secret");
    // Names are not resolved as paths. "sub/../a.bin", "./a.bin" and "sub//b.bin" would lead a
    // plain file system to existing files, yet none of them is found. A directory and the empty
    // name are no assets either.
    for (const char* path : {"res:missing.bin", "res:../outside.bin", "res:sub/../a.bin", "res:./a.bin", "res:sub//b.bin",
                             "res:folder", "res:"})
    {
        CatalogEntry entry(m_Handler, path);
        EXPECT_FALSE(m_Handler.Exists(entry)) << path;
        EXPECT_EQ(m_Handler.Size(entry), 0u) << path;
        EXPECT_FALSE(m_Handler.Open(entry, kFileOpenRead, 0)) << path;
    }
    // The counterpart to the list above: a nested name spelled exactly is found.
    CatalogEntry present(m_Handler, "res:sub/b.bin");
    EXPECT_TRUE(m_Handler.Exists(present));
    EXPECT_EQ(m_Handler.Size(present), 10u);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(AssetCatalogTest, BeforeSystemNineEveryLookupFailsAndPrintsALine)
{
    HostSetSystemVersion("8.4");
    CatalogEntry entry(m_Handler, "res:a.bin");
    // The message quotes the asset name without its prefix.
    const std::string line = "Asset catalog file system is since iOS9 (path: \"a.bin\")\n";
    EXPECT_FALSE(m_Handler.Exists(entry));
    EXPECT_EQ(Occurrences(m_Log.ConsoleText(), line), 1u);
    EXPECT_FALSE(m_Handler.Exists(entry));
    EXPECT_EQ(Occurrences(m_Log.ConsoleText(), line), 2u);
    EXPECT_EQ(m_Handler.Size(entry), 0u);
    EXPECT_FALSE(m_Handler.Open(entry, kFileOpenRead, 0));
    // Two Exists calls, one Size and one Open make four lines, so the message is repeated for
    // every lookup and not limited to the first.
    EXPECT_EQ(Occurrences(m_Log.ConsoleText(), line), 4u);
}

TEST_F(AssetCatalogTest, TwoEntriesOnOneAssetKeepTheirOwnPositions)
{
    CatalogEntry first(m_Handler, "res:a.bin");
    CatalogEntry second(m_Handler, "res:a.bin");
    ASSERT_TRUE(m_Handler.Open(first, kFileOpenRead, 0));
    ASSERT_TRUE(m_Handler.Open(second, kFileOpenRead, 0));
    uint8_t byte = 0;
    ASSERT_TRUE(m_Handler.ReadAt(first, 50, 1, &byte, nullptr));
    EXPECT_EQ(m_Handler.Position(first), 51);
    EXPECT_EQ(m_Handler.Position(second), 0);
    EXPECT_TRUE(m_Handler.Close(first));
    // Closing the first entry must not disturb the second. The variable still holds 50 from the
    // read above, so a 0 here proves that the second entry read from its own start.
    ASSERT_TRUE(m_Handler.Read(second, 1, &byte, nullptr));
    EXPECT_EQ(byte, 0);
    EXPECT_TRUE(m_Handler.Close(second));
}

// What the player mounts: any path-based reader of the engine reaches the assets.
TEST_F(AssetCatalogTest, TheMountedHandlerServesResPathsToTheFileLayer)
{
    // The file system may already exist in this process; only one created here is destroyed at the
    // end.
    const bool ownFileSystem = GetFileSystem() == nullptr;
    if (ownFileSystem)
        CreateFileSystem();
    MountAssetCatalogFileSystem();
    {
        FileAccessor file;
        ASSERT_TRUE(file.OpenPath("res://sub/b.bin", kFileOpenRead));
        // The eleventh byte stays zero and ends the string for the comparison below.
        char text[11] = {};
        uint64_t read = 0;
        ASSERT_TRUE(file.Read(10, text, &read));
        EXPECT_STREQ(text, "0123456789");
        EXPECT_EQ(file.Size(), 10u);
        EXPECT_TRUE(file.Close());
    }
    {
        FileEntryData entry("res:a.bin");
        EXPECT_TRUE(entry.Exists());
        EXPECT_EQ(entry.Size(), 120u);
        UnmountAssetCatalogFileSystem();
        // A fresh entry is made after unmounting, so its path is looked up without the handler.
        FileEntryData unmounted("res:a.bin");
        EXPECT_FALSE(unmounted.Exists());
    }
    if (ownFileSystem)
        DestroyFileSystem();
}
