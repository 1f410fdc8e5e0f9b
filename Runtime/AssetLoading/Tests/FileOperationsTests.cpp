/*
 * Tests the path operations for creating, moving and deleting files and folders, in a temporary
 * folder per test. Outcomes are mostly checked with std::filesystem and host file helpers instead
 * of the functions under test, so a wrong return value and a wrong effect on disk are caught
 * separately. Refusals are checked for what they leave behind as well: existing contents must
 * survive, and no stray parent folders may appear.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace
{
class FileOperationsTest : public ::testing::Test
{
protected:
    std::string Child(const std::string& relative) const { return m_Folder.Child(relative); }
    std::string Text(const std::string& relative) const
    {
        std::vector<uint8_t> bytes = ReadWholeHostFile(Child(relative));
        return std::string(bytes.begin(), bytes.end());
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        WriteWholeHostFile(Child(relative), text);
    }
    void MakeDirectory(const std::string& relative) const { fs::create_directories(Child(relative)); }

    FreshFileSystem m_FileSystem;
    TemporaryFolder m_Folder;
};

// Also true for empty text, so the caller checks the length first.
bool IsLowerCaseHex(const std::string& text)
{
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}
}

TEST_F(FileOperationsTest, CreateDirectoryRecursiveCreatesEveryMissingLevel)
{
    EXPECT_TRUE(CreateDirectoryRecursive(Child("a/b/c")));
    EXPECT_TRUE(fs::is_directory(Child("a/b/c")));
    // Existing directories, a trailing separator and the empty path all succeed.
    EXPECT_TRUE(CreateDirectoryRecursive(Child("a/b")));
    // The trailing separator must not count as a further, empty level.
    EXPECT_TRUE(CreateDirectoryRecursive(Child("a/b/d/")));
    EXPECT_TRUE(fs::is_directory(Child("a/b/d")));
    EXPECT_TRUE(CreateDirectoryRecursive(""));
}

TEST_F(FileOperationsTest, CreateDirectoryRecursiveStopsAtAFileInTheWay)
{
    Write("leaf", "keep");
    EXPECT_FALSE(CreateDirectoryRecursive(Child("leaf")));
    EXPECT_EQ(Text("leaf"), "keep");

    // Here the file blocks an intermediate level, not the last one, so the walk has to stop there
    // without replacing it.
    Write("middle", "keep");
    EXPECT_FALSE(CreateDirectoryRecursive(Child("middle/x/y")));
    EXPECT_EQ(Text("middle"), "keep");
    EXPECT_FALSE(fs::exists(Child("middle/x")));
}

TEST_F(FileOperationsTest, RelativePathsResolveAgainstTheEngineCurrentDirectory)
{
    // Sets the engine's own current directory. The checks use full paths, so they hold wherever
    // the process itself was started.
    SetCurrentDirectory(m_Folder.Path());
    EXPECT_TRUE(CreateDirectoryRecursive("rel/inner"));
    EXPECT_TRUE(fs::is_directory(Child("rel/inner")));
    EXPECT_TRUE(CreateEmptyFileIfMissing("rel/inner/file"));
    EXPECT_TRUE(fs::is_regular_file(Child("rel/inner/file")));
    EXPECT_TRUE(MovePath("rel/inner/file", "rel/moved"));
    EXPECT_TRUE(fs::is_regular_file(Child("rel/moved")));
    EXPECT_TRUE(DeletePathIfExists("rel", true));
    EXPECT_FALSE(fs::exists(Child("rel")));
}

TEST_F(FileOperationsTest, CreateDirectoryRecursiveReachesTheMemoryFileSystem)
{
    // Done before the first "mem:" path is used, so that the paths below have a file system to
    // reach.
    GetFileSystem()->AcquireMemoryFileSystem();
    EXPECT_TRUE(CreateDirectoryRecursive("mem:/cache/level"));
    EXPECT_TRUE(IsDirectoryCreated("mem:/cache"));
    EXPECT_TRUE(IsDirectoryCreated("mem:/cache/level"));
}

TEST_F(FileOperationsTest, CreateDirectorySafe)
{
    MakeDirectory("existing");
    Write("file", "keep");
    struct Case
    {
        const char* path;
        bool recursive;
        bool expected;
        // Kept apart from the expected result, so a call that returns the right value but makes or
        // removes a folder wrongly still fails.
        bool directoryAfterwards;
    };
    // Only the recursive flag separates the last two rows: a missing parent is an error without it
    // and is created with it.
    const Case kCases[] = {
        {"existing", false, true, true},
        {"file", true, false, false},
        {"single", false, true, true},
        {"missing/child", false, false, false},
        {"deep/child", true, true, true},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(CreateDirectorySafe(Child(c.path), c.recursive), c.expected) << c.path;
        EXPECT_EQ(fs::is_directory(Child(c.path)), c.directoryAfterwards) << c.path;
    }
    EXPECT_EQ(Text("file"), "keep");
}

TEST_F(FileOperationsTest, CreateEmptyFileIfMissingNeverTruncates)
{
    EXPECT_TRUE(CreateEmptyFileIfMissing(Child("new")));
    EXPECT_TRUE(fs::is_regular_file(Child("new")));
    EXPECT_EQ(fs::file_size(Child("new")), 0u);

    Write("full", "contents");
    EXPECT_TRUE(CreateEmptyFileIfMissing(Child("full")));
    EXPECT_EQ(Text("full"), "contents");

    MakeDirectory("folder");
    EXPECT_FALSE(CreateEmptyFileIfMissing(Child("folder")));
    // A missing parent folder is not created along the way, unlike with CreateDirectoryRecursive.
    EXPECT_FALSE(CreateEmptyFileIfMissing(Child("absent/file")));
    EXPECT_FALSE(fs::exists(Child("absent")));
}

TEST_F(FileOperationsTest, DeletePathIfExists)
{
    // A missing path gives false, so callers cannot read false as proof that something is still
    // there.
    EXPECT_FALSE(DeletePathIfExists(Child("missing"), true));

    Write("file", "x");
    EXPECT_TRUE(DeletePathIfExists(Child("file"), false));
    EXPECT_FALSE(fs::exists(Child("file")));

    MakeDirectory("tree/inner");
    Write("tree/inner/leaf", "x");
    // Without the recursive flag a folder with contents is refused as a whole, before any of it is
    // deleted.
    EXPECT_FALSE(DeletePathIfExists(Child("tree"), false));
    EXPECT_TRUE(fs::exists(Child("tree/inner/leaf")));
    EXPECT_TRUE(DeletePathIfExists(Child("tree"), true));
    EXPECT_FALSE(fs::exists(Child("tree")));
}

TEST_F(FileOperationsTest, MovePathMovesFilesAndDirectories)
{
    Write("source", "payload");
    EXPECT_TRUE(MovePath(Child("source"), Child("target")));
    EXPECT_FALSE(fs::exists(Child("source")));
    EXPECT_EQ(Text("target"), "payload");

    MakeDirectory("tree/inner");
    Write("tree/inner/leaf", "deep");
    EXPECT_TRUE(MovePath(Child("tree"), Child("renamed")));
    EXPECT_FALSE(fs::exists(Child("tree")));
    EXPECT_EQ(Text("renamed/inner/leaf"), "deep");
}

TEST_F(FileOperationsTest, MovePathReplacesAnExistingFileWithoutLeavingABackup)
{
    Write("source", "new");
    Write("target", "old");
    EXPECT_TRUE(MovePath(Child("source"), Child("target")));
    EXPECT_EQ(Text("target"), "new");
    EXPECT_FALSE(fs::exists(Child("source")));
    // A replaced file must not stay behind under this name once the move has succeeded.
    EXPECT_FALSE(fs::exists(Child("target.bak")));
}

TEST_F(FileOperationsTest, MovePathRefusalsLeaveBothSidesUntouched)
{
    Write("source", "payload");
    MakeDirectory("directory");
    Write("directory/inside", "kept");

    EXPECT_FALSE(MovePath(Child("source"), Child("absent/target")));
    EXPECT_FALSE(fs::exists(Child("absent")));
    // A file may replace a file but not a folder, whose contents would otherwise be lost.
    EXPECT_FALSE(MovePath(Child("source"), Child("directory")));
    EXPECT_EQ(Text("source"), "payload");
    EXPECT_EQ(Text("directory/inside"), "kept");

    Write("target", "old");
    // The old target must survive a move whose source does not exist, so nothing may be removed
    // for good before the source is known to be there.
    EXPECT_FALSE(MovePath(Child("missing"), Child("target")));
    EXPECT_EQ(Text("target"), "old");
}

TEST_F(FileOperationsTest, MovePathAttemptsACaseOnlyRenameOverAnExistingDirectory)
{
    // A case-insensitive volume reports the destination of a case-only rename as an existing
    // directory: the source itself. Here the two names are two folders, the target empty.
    MakeDirectory("Data");
    Write("Data/file", "x");
    // Must stay empty: a rename can replace an empty folder, but not one with contents. The test
    // also needs a volume that tells the two names apart.
    MakeDirectory("data");
    EXPECT_TRUE(MovePath(Child("Data"), Child("data")));
    EXPECT_FALSE(fs::exists(Child("Data")));
    EXPECT_EQ(Text("data/file"), "x");
}

TEST_F(FileOperationsTest, CreateUniqueTemporaryDirectoryNamesABaseAndAGuid)
{
    std::string base = Child("tmp-");
    // One attempt is enough because the parent exists and the name is a fresh GUID.
    std::string first = CreateUniqueTemporaryDirectory(base, 1);
    std::string second = CreateUniqueTemporaryDirectory(base, 1);
    for (const std::string& path : {first, second})
    {
        // The GUID adds 32 hexadecimal digits without dashes. This has to be an ASSERT, since
        // substr below throws if the path is shorter than the base.
        ASSERT_EQ(path.size(), base.size() + 32) << path;
        EXPECT_EQ(path.compare(0, base.size(), base), 0) << path;
        EXPECT_TRUE(IsLowerCaseHex(path.substr(base.size()))) << path;
        EXPECT_TRUE(fs::is_directory(path)) << path;
    }
    EXPECT_NE(first, second);
}

TEST_F(FileOperationsTest, CreateUniqueTemporaryDirectoryWithoutAttemptsDoesNothing)
{
    LogCapture capture;
    EXPECT_EQ(CreateUniqueTemporaryDirectory(Child("tmp-"), 0), "");
    // A negative count behaves like zero: no folder, no log entry and an empty result.
    EXPECT_EQ(CreateUniqueTemporaryDirectory(Child("tmp-"), -1), "");
    EXPECT_TRUE(fs::is_empty(m_Folder.Path()));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(FileOperationsTest, CreateUniqueTemporaryDirectoryLogsEachFailedAttempt)
{
    LogCapture capture;
    // The parent does not exist and is not created, so each of the three attempts fails and logs
    // one warning.
    std::string base = Child("absent/tmp-");
    EXPECT_EQ(CreateUniqueTemporaryDirectory(base, 3), "");
    ASSERT_EQ(capture.Count(), 3u);
    for (const CapturedLog& entry : capture.Entries())
    {
        const std::string prefix = "Failed to create temporary cache directory '" + base;
        EXPECT_EQ(entry.message.compare(0, prefix.size(), prefix), 0) << entry.message;
        // The rest of the message is the 32 digits of the GUID and the closing quote, 33
        // characters, so nothing else may follow the path.
        EXPECT_EQ(entry.message.size(), prefix.size() + 32 + 1) << entry.message;
        EXPECT_EQ(entry.message.back(), '\'');
        EXPECT_EQ(entry.type, kLogTypeWarning);
    }
    EXPECT_FALSE(fs::exists(Child("absent")));
}
