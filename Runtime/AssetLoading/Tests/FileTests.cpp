/*
 * Tests the File class, the whole-file helpers and the copy and move functions on top of the
 * mounted handlers. A move inside the local handler is a rename; a move between disk and memory
 * copies the data, then removes the source, and puts an existing destination back if the copy
 * fails. Tests that use mem:/ paths acquire the memory file system before they build an entry,
 * because an entry keeps the handler it found at construction. Moves and copies onto the disk are
 * checked with std::filesystem or the host file helpers rather than with the code under test.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/File.h"
#include "Runtime/AssetLoading/Files/FileCopyMove.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileSystem.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// RecordRetryWait gets only the seconds and has no object to write to, so the waits land in this
// global, which has to be empty before a phase that counts them.
std::vector<double> gRecordedRetryWaits;

void RecordRetryWait(double seconds)
{
    gRecordedRetryWaits.push_back(seconds);
}

std::string MemoryText(const std::string& path)
{
    std::string text;
    // The marker keeps a failed read apart from a file that is empty.
    return ReadStringFromFile(text, path) ? text : "<missing>";
}

bool WriteMemoryText(const std::string& path, const std::string& text)
{
    return WriteBytesToFile(text.data(), text.size(), path);
}
}

TEST(File, OpenWithRetryMakesFiveAttemptsWithFourWaits)
{
    TemporaryFolder folder;
    // The recorder returns at once in place of sleeping, so the failing open does not cost 4 * 0.2
    // = 0.8 seconds.
    SetFileOpenRetrySleep(&RecordRetryWait);
    gRecordedRetryWaits.clear();
    File file;
    EXPECT_FALSE(file.OpenPath(folder.Child("never.bin").c_str(), kFileOpenRead, kFileOpenRetry));
    EXPECT_EQ(gRecordedRetryWaits, std::vector<double>(4, 0.2));
    EXPECT_FALSE(file.IsOpen());

    gRecordedRetryWaits.clear();
    EXPECT_FALSE(file.OpenPath(folder.Child("never.bin").c_str(), kFileOpenRead, 0));
    EXPECT_TRUE(gRecordedRetryWaits.empty());

    // The retry stops at the first success.
    WriteWholeHostFile(folder.Child("there.bin"), std::string("x"));
    EXPECT_TRUE(file.OpenPath(folder.Child("there.bin").c_str(), kFileOpenRead, kFileOpenRetry));
    EXPECT_TRUE(gRecordedRetryWaits.empty());
    // The recorder must not stay installed, or later retries in this program would go on filling
    // the list.
    SetFileOpenRetrySleep(nullptr);
}

TEST(File, PositionFollowsReadsAndWrites)
{
    TemporaryFolder folder;
    std::vector<uint8_t> bytes = MakeSampleBytes(200, 7);
    WriteWholeHostFile(folder.Child("data.bin"), bytes);
    File file;
    ASSERT_TRUE(file.OpenPath(folder.Child("data.bin").c_str(), kFileOpenRead));
    EXPECT_EQ(file.GetFileLength(), 200u);
    uint8_t buffer[10];
    // A positioned read moves the position too: 100 + 10 = 110, and the plain read that follows
    // takes bytes 110 to 119.
    EXPECT_EQ(file.ReadAt(100, buffer, 10), 10u);
    EXPECT_EQ(file.GetPosition(), 110);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), std::vector<uint8_t>(bytes.begin() + 100, bytes.begin() + 110));
    EXPECT_EQ(file.Read(buffer, 10), 10u);
    EXPECT_EQ(file.GetPosition(), 120);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), std::vector<uint8_t>(bytes.begin() + 110, bytes.begin() + 120));
    // Only five bytes remain after 195, so the read is short and the position stops at 200, not
    // 205.
    EXPECT_EQ(file.ReadAt(195, buffer, 10), 5u);
    EXPECT_EQ(file.GetPosition(), 200);
    EXPECT_TRUE(file.Close());

    File writer;
    ASSERT_TRUE(writer.OpenPath(folder.Child("out.bin").c_str(), kFileOpenWrite));
    // Zero bytes from a null pointer is a successful write; the later position of 3 shows that it
    // moved nothing.
    EXPECT_TRUE(writer.Write(nullptr, 0));
    EXPECT_TRUE(writer.Write("abc", 3));
    EXPECT_EQ(writer.GetPosition(), 3);
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(writer.GetPosition(), 3);  // Close leaves the position
}

TEST(File, WritesThatDoNotReachTheDiskAreFailures)
{
    // /dev/full can be opened but fails each write with no space left, which gives a full disk
    // without filling one.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    LogCapture capture;
    // Small data stays buffered until the close fails; large data fails in the write itself.
    std::vector<uint8_t> small(16, 1);
    EXPECT_FALSE(WriteBytesToFile(small.data(), small.size(), "/dev/full"));
    EXPECT_TRUE(capture.Contains("Closing file /dev/full", kLogTypeError));
    std::vector<uint8_t> large(1 << 20, 2);
    EXPECT_FALSE(WriteBytesToFile(large.data(), large.size(), "/dev/full"));

    File file;
    ASSERT_TRUE(file.OpenPath("/dev/full", kFileOpenWrite));
    EXPECT_FALSE(file.Write(large.data(), large.size()));
    // The position may count bytes that were accepted before the failure, but never the whole
    // block.
    EXPECT_LT(file.GetPosition(), int64_t(large.size()));
}

TEST(FileUtilities, WholeFileReadWriteAndQueries)
{
    TemporaryFolder folder;
    std::string path = folder.Child("text.txt");
    EXPECT_TRUE(WriteBytesToFile("hello", 5, path));
    // The old text shows that a successful read replaces the string and does not append to it.
    std::string text = "previous";
    EXPECT_TRUE(ReadStringFromFile(text, path));
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(IsDirectoryCreated(path));
    EXPECT_TRUE(IsDirectoryCreated(folder.Path()));
    EXPECT_FALSE(FileExists(folder.Path()));
    EXPECT_EQ(GetFileLength(path), 5u);

    char range[3] = {};
    EXPECT_TRUE(ReadFromFile(path, range, 1, 3));
    EXPECT_EQ(std::string(range, 3), "ell");
    EXPECT_FALSE(ReadFromFile(folder.Child("none"), range, 0, 1));

    EXPECT_TRUE(WriteBytesToFile("", 0, folder.Child("empty.txt")));
    text = "previous";
    // An empty file is a success and clears the string, while a missing file fails and leaves it
    // alone.
    EXPECT_TRUE(ReadStringFromFile(text, folder.Child("empty.txt")));
    EXPECT_EQ(text, "");
    text = "previous";
    EXPECT_FALSE(ReadStringFromFile(text, folder.Child("none")));
    EXPECT_EQ(text, "previous");

    // The entry put in beforehand shows that the call adds full paths to the set and does not
    // clear it.
    std::set<std::string> contents = {"already"};
    EXPECT_TRUE(GetFolderContentsAtPath(folder.Path(), 0, contents));
    EXPECT_EQ(contents, (std::set<std::string>{"already", path, folder.Child("empty.txt")}));
}

TEST(FileUtilities, CreateDirectoryAtPathMakesOneLevel)
{
    TemporaryFolder folder;
    WriteWholeHostFile(folder.Child("file"), std::string("x"));
    // GoogleTest prints a failed expectation to standard output, so a failure inside the action
    // would also turn up in the captured text.
    std::string console = ConsoleTextOf([&] {
        EXPECT_TRUE(CreateDirectoryAtPath(folder.Child("made")));
        // An existing folder counts as success; an existing file of that name does not. Neither
        // prints anything.
        EXPECT_TRUE(CreateDirectoryAtPath(folder.Child("made")));
        EXPECT_FALSE(CreateDirectoryAtPath(folder.Child("file")));
    });
    EXPECT_EQ(console, "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Child("made")));

    console = ConsoleTextOf([&] { EXPECT_FALSE(CreateDirectoryAtPath(folder.Child("a/b"))); });
    EXPECT_EQ(console, "CreateDirectory '" + folder.Child("a/b") + "' failed: \n");
}

TEST(FileUtilities, RelativePathsResolveAgainstTheCurrentDirectory)
{
    FreshFileSystem fresh;
    TemporaryFolder folder;
    WriteWholeHostFile(folder.Child("level0"), std::string("scene"));
    SetCurrentDirectory(folder.Path());
    EXPECT_EQ(ToAbsolutePath("level0"), folder.Child("level0"));
    EXPECT_TRUE(FileExists("level0"));
    EXPECT_TRUE(IsDirectoryCreated("."));
    ResetCurrentDirectory();
    EXPECT_EQ(FileSystem::GetCurrentDirectory(), "");
}

TEST(FileCopyMove, MoveWithinTheLocalHandlerIsARenameWithoutBackup)
{
    TemporaryFolder folder;
    WriteWholeHostFile(folder.Child("from.txt"), std::string("new"));
    WriteWholeHostFile(folder.Child("to.txt"), std::string("old"));
    FileEntryData from(folder.Child("from.txt").c_str());
    FileEntryData to(folder.Child("to.txt").c_str());
    // The backup flag changes nothing here: the rename replaces to.txt directly, so no to.txt.bak
    // appears.
    EXPECT_TRUE(MoveFileOrDirectory(from, to, kMoveKeepBackupOfDestination));
    EXPECT_EQ(ReadWholeHostFile(folder.Child("to.txt")), std::vector<uint8_t>({'n', 'e', 'w'}));
    EXPECT_FALSE(std::filesystem::exists(folder.Child("from.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.Child("to.txt.bak")));

    FileEntryData missing(folder.Child("missing.txt").c_str());
    EXPECT_FALSE(MoveFileOrDirectory(missing, to, 0));
    EXPECT_EQ(missing.m_Error, kFileSystemErrorNotFound);
}

TEST(FileCopyMove, MoveOntoAnotherHandlersFileReplacesItAndLeavesNoBackup)
{
    FreshFileSystem fresh;
    GetFileSystem()->AcquireMemoryFileSystem();
    TemporaryFolder folder;
    WriteWholeHostFile(folder.Child("payload.bin"), MakeSampleBytes(100000, 3));
    ASSERT_TRUE(WriteMemoryText("mem:/cache/payload.bin", "old contents"));

    FileEntryData source(folder.Child("payload.bin").c_str());
    FileEntryData destination("mem:/cache/payload.bin");
    LogCapture capture;
    // Source and destination have different handlers, so the payload is copied and the source
    // removed. The backup flag still leaves no .bak file once the move has succeeded.
    EXPECT_TRUE(MoveFileOrDirectory(source, destination, kMoveKeepBackupOfDestination));
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.Child("payload.bin")));
    std::vector<uint8_t> moved(100000);
    EXPECT_TRUE(ReadFromFile("mem:/cache/payload.bin", moved.data(), 0, moved.size()));
    // The source file is gone by now, so the expected bytes are made again from the same size and
    // seed.
    EXPECT_EQ(moved, MakeSampleBytes(100000, 3));
    EXPECT_FALSE(IsFileOrDirectoryCreated("mem:/cache/payload.bin.bak"));
}

TEST(FileCopyMove, FailedCopyPutsTheEarlierDestinationBack)
{
    FreshFileSystem fresh;
    GetFileSystem()->AcquireMemoryFileSystem();
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("dst"));
    WriteWholeHostFile(folder.Child("dst/old.txt"), std::string("old"));
    ASSERT_TRUE(CreateDirectoryAtPath("mem:/src"));
    ASSERT_TRUE(WriteMemoryText("mem:/src/ok.txt", "ok"));
    // A name longer than a local file name may be: copying it to the disk fails.
    ASSERT_TRUE(WriteMemoryText("mem:/src/" + std::string(300, 'n'), "too long"));

    FileEntryData source("mem:/src");
    FileEntryData destination(folder.Child("dst").c_str());
    LogCapture capture;
    // ok.txt may be copied before the long name fails, so undoing the move means more than giving
    // up: the partial destination goes away, the old folder returns, and the source must still be
    // complete.
    EXPECT_FALSE(MoveFileOrDirectory(source, destination, kMoveKeepBackupOfDestination));
    // The return value alone reports the failure. Going through the entries shows the text of an
    // unexpected message, which a bare count would hide.
    for (const CapturedLog& entry : capture.Entries())
        ADD_FAILURE() << entry.message;
    EXPECT_EQ(ReadWholeHostFile(folder.Child("dst/old.txt")), std::vector<uint8_t>({'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(folder.Child("dst/ok.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.Child("dst.bak")));
    EXPECT_EQ(MemoryText("mem:/src/ok.txt"), "ok");
}

TEST(FileCopyMove, DirectoryMoveAcrossHandlersCopiesTheTreeAndRemovesTheSource)
{
    FreshFileSystem fresh;
    GetFileSystem()->AcquireMemoryFileSystem();
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("bundle/inner"));
    WriteWholeHostFile(folder.Child("bundle/a.txt"), std::string("A"));
    WriteWholeHostFile(folder.Child("bundle/inner/b.txt"), std::string("B"));

    FileEntryData source(folder.Child("bundle").c_str());
    FileEntryData destination("mem:/bundle");
    EXPECT_TRUE(MoveFileOrDirectory(source, destination, kMoveKeepBackupOfDestination));
    EXPECT_EQ(MemoryText("mem:/bundle/a.txt"), "A");
    EXPECT_EQ(MemoryText("mem:/bundle/inner/b.txt"), "B");
    EXPECT_FALSE(std::filesystem::exists(folder.Child("bundle")));
    EXPECT_FALSE(std::filesystem::exists(folder.Child("bundle.tmp")));
}

TEST(FileCopyMove, CopyOfDirectories)
{
    FreshFileSystem fresh;
    GetFileSystem()->AcquireMemoryFileSystem();
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("empty"));
    FileEntryData empty(folder.Child("empty").c_str());
    FileEntryData emptyCopy("mem:/emptycopy");
    // With no children to copy, the destination folder itself still has to be created.
    EXPECT_TRUE(CopyFileOrDirectory(empty, emptyCopy, 0));
    EXPECT_TRUE(emptyCopy.IsExistingDirectory());

    std::filesystem::create_directories(folder.Child("tree/sub"));
    WriteWholeHostFile(folder.Child("tree/sub/x.bin"), MakeSampleBytes(70000, 9));
    FileEntryData tree(folder.Child("tree").c_str());
    FileEntryData treeCopy(folder.Child("treecopy").c_str());
    // Both paths are on the disk here, and a copy leaves the source tree in place.
    EXPECT_TRUE(CopyFileOrDirectory(tree, treeCopy, 0));
    EXPECT_EQ(ReadWholeHostFile(folder.Child("treecopy/sub/x.bin")), MakeSampleBytes(70000, 9));
    EXPECT_TRUE(std::filesystem::exists(folder.Child("tree/sub/x.bin")));

    // An entry built without a path has no handler, so the copy is refused.
    FileEntryData unbound;
    EXPECT_FALSE(CopyFileOrDirectory(unbound, treeCopy, 0));
}
