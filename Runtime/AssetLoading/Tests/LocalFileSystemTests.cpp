/*
 * Tests the disk handler directly, through entries and through FileAccessor, against real files in
 * temporary folders. An entry carries the path, the open handle and the last error from call to
 * call, so a test can look at m_Handle and m_Error after a failure. The cases cover stream
 * positions, path handling, deletion, filtered listing, locks, the backup attribute and disk
 * space. HOME and the current directory belong to the whole process, so the tests that change them
 * put them back.
 */
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/FileSystem/LocalFileSystemiPhone.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// The platform layer keeps the backup attribute in Linux's namespace for user attributes.
const char* const kExcludeFromBackupAttributeName = "user.com.apple.MobileBackup";

// The file system is asked on each call, because a FreshFileSystem replaces it and a kept
// reference would then point to a destroyed handler.
LocalFileSystemiPhone& Local()
{
    return *GetFileSystem()->GetLocalHandler();
}

std::string ReadAllThroughAccessor(const std::string& path)
{
    FileAccessor accessor;
    if (!accessor.OpenPath(path.c_str(), kFileOpenRead))
        return "<open failed>";
    std::string text(size_t(accessor.Size()), '\0');
    uint64_t bytesRead = 0;
    accessor.ReadAt(0, text.size(), text.data(), &bytesRead);
    // Cutting the text to the bytes really read makes a short read show up as shorter text, not as
    // trailing zeros.
    text.resize(size_t(bytesRead));
    return text;
}
}

TEST(LocalFileSystem, MapsErrnoToFileSystemErrors)
{
    struct Case
    {
        int error;
        FileSystemError expected;
    };
    const Case kCases[] = {{0, kFileSystemErrorNone},          {EPERM, kFileSystemErrorAccessDenied},
                           {EACCES, kFileSystemErrorAccessDenied}, {ENOENT, kFileSystemErrorNotFound},
                           {EXDEV, kFileSystemErrorCrossDevice},   {EIO, kFileSystemErrorFailure},
                           {ENOSPC, kFileSystemErrorFailure}};
    for (const Case& c : kCases)
        EXPECT_EQ(FileSystemErrorFromErrno(c.error), c.expected) << c.error;
}

TEST(LocalFileSystem, OpenModesCreateTruncateAndAppend)
{
    TemporaryFolder folder;
    std::string path = folder.Child("data.bin");

    FileAccessor created;
    ASSERT_TRUE(created.OpenPath(path.c_str(), kFileOpenReadWrite));  // missing: created by the "w+b" retry
    uint64_t written = 0;
    ASSERT_TRUE(created.Write(5, "hello", &written));
    EXPECT_EQ(written, 5u);
    ASSERT_TRUE(created.Close());

    FileAccessor appender;
    ASSERT_TRUE(appender.OpenPath(path.c_str(), kFileOpenAppend));
    ASSERT_TRUE(appender.Write(6, " world", &written));
    ASSERT_TRUE(appender.Close());
    EXPECT_EQ(ReadAllThroughAccessor(path), "hello world");

    FileAccessor truncating;
    // Opening for write empties the file by itself: the 11 bytes are gone although nothing is
    // written.
    ASSERT_TRUE(truncating.OpenPath(path.c_str(), kFileOpenWrite));
    ASSERT_TRUE(truncating.Close());
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(LocalFileSystem, FailedOpenStillBindsToTheLocalHandlerWithTheError)
{
    TemporaryFolder folder;
    FileEntryData entry(folder.Child("missing.bin").c_str());
    // The handler is called directly here, and the failed open has to leave the entry bound so
    // that its error can be read from it.
    EXPECT_FALSE(Local().Open(entry, kFileOpenRead, 0));
    EXPECT_EQ(entry.m_Handler, &Local());
    EXPECT_EQ(entry.m_Adapter, &Local());
    EXPECT_EQ(entry.m_Error, kFileSystemErrorNotFound);
    EXPECT_EQ(entry.m_Handle, nullptr);
}

// A positioned read leaves the stream's next sequential operation where the read ended, and an
// update stream's positioned read sees what was written through it before.
TEST(LocalFileSystem, SequentialOperationsFollowAPositionedRead)
{
    TemporaryFolder folder;
    std::string path = folder.Child("ten.bin");
    WriteWholeHostFile(path, std::string("0123456789"));
    char buffer[16] = {};
    uint64_t count = 0;
    {
        FileEntryData entry(path.c_str());
        ASSERT_TRUE(Local().Open(entry, kFileOpenRead, 0));
        ASSERT_TRUE(Local().Read(entry, 2, buffer, &count));  // the stream buffers ahead
        // Position 2 from the earlier read no longer counts: the stream stands at 3 + 4 = 7
        // afterwards.
        ASSERT_TRUE(Local().ReadAt(entry, 3, 4, buffer, &count));
        EXPECT_EQ(std::string(buffer, size_t(count)), "3456");
        EXPECT_EQ(Local().Position(entry), 7);
        // The relative seek starts from 7, so the read begins at 8 and gets the two bytes left of
        // four asked for, still as a success.
        ASSERT_TRUE(Local().Seek(entry, 1, kFileSeekCurrent));
        ASSERT_TRUE(Local().Read(entry, 4, buffer, &count));
        EXPECT_EQ(std::string(buffer, size_t(count)), "89");
        ASSERT_TRUE(Local().ReadAt(entry, 0, 1, buffer, &count));
        ASSERT_TRUE(Local().Seek(entry, 5, kFileSeekBegin));
        ASSERT_TRUE(Local().Read(entry, 1, buffer, &count));
        EXPECT_EQ(std::string(buffer, size_t(count)), "5");
        EXPECT_TRUE(Local().Close(entry));
    }
    {
        FileEntryData entry(path.c_str());
        ASSERT_TRUE(Local().Open(entry, kFileOpenReadWrite, 0));
        uint64_t written = 0;
        // The file becomes 0123ab6789 as seen through this stream, so four bytes from offset 3 are
        // 3ab6. The new bytes may still sit in the stream's buffer, and a read that went past that
        // buffer would return 3456.
        ASSERT_TRUE(Local().WriteAt(entry, 4, 2, "ab", &written));
        ASSERT_TRUE(Local().ReadAt(entry, 3, 4, buffer, &count));
        EXPECT_EQ(std::string(buffer, size_t(count)), "3ab6");
        EXPECT_TRUE(Local().Close(entry));
    }
}

TEST(LocalFileSystem, ReadsAtAndPastTheEnd)
{
    TemporaryFolder folder;
    std::string path = folder.Child("ten.bin");
    WriteWholeHostFile(path, std::string("0123456789"));
    FileEntryData entry(path.c_str());
    ASSERT_TRUE(Local().Open(entry, kFileOpenRead, 0));

    char buffer[16] = {};
    // A count of 99 cannot come from these reads, so it shows whether the call has set the value.
    uint64_t count = 99;
    EXPECT_TRUE(Local().ReadAt(entry, 8, 16, buffer, &count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");

    count = 99;
    EXPECT_TRUE(Local().ReadAt(entry, 20, 4, buffer, &count));  // past the end: success, nothing read
    EXPECT_EQ(count, 0u);

    ASSERT_TRUE(Local().Seek(entry, 0, kFileSeekEnd));
    count = 99;
    EXPECT_FALSE(Local().Read(entry, 4, buffer, &count));  // at the end: false, yet no error
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(entry.m_Error, kFileSystemErrorNone);

    // Unknown origins count as the start.
    for (uint32_t origin : {0u, 4u})
    {
        ASSERT_TRUE(Local().Seek(entry, 3, FileSeekOrigin(origin)));
        EXPECT_EQ(Local().Position(entry), 3) << origin;
    }
    EXPECT_TRUE(Local().Close(entry));
    EXPECT_TRUE(Local().Close(entry));  // no stream: true
}

TEST(LocalFileSystem, AbsolutePathsFromHomeAndCurrentDirectory)
{
    FreshFileSystem fresh;
    std::string home = getenv("HOME");
    FileSystem::SetCurrentDirectory("/data/folder");
    EXPECT_EQ(Local().ToAbsolutePath("~/x"), home + "/x");
    EXPECT_EQ(Local().ToAbsolutePath("x"), "/data/folder/x");
    EXPECT_EQ(Local().ToAbsolutePath("/x"), "/x");
}

TEST(LocalFileSystem, ParentDirectoryAndFileName)
{
    struct Case
    {
        const char* path;
        bool found;
        const char* parent;
    };
    // A trailing slash is dropped before the last name is: a/b/ gives a/b and then a. Without a
    // separator the call fails and leaves the output string alone, whereas /a succeeds with an
    // empty parent.
    const Case kCases[] = {{"a/b/", true, "a"}, {"a", false, "untouched"}, {"a\\b", true, "a"}, {"/a", true, ""}};
    for (const Case& c : kCases)
    {
        std::string parent = "untouched";
        EXPECT_EQ(Local().GetParentDirectory(c.path, parent), c.found) << c.path;
        EXPECT_EQ(parent, c.parent) << c.path;
    }
    EXPECT_STREQ(Local().GetFileName("dir/name"), "name");
    EXPECT_STREQ(Local().GetFileName("name"), "name");
    EXPECT_STREQ(Local().GetFileName("dir\\name"), "name");
}

TEST(LocalFileSystem, RecursiveDeleteRemovesTreeButOnlyTheLinkOfALinkedFolder)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("tree/a/b"));
    WriteWholeHostFile(folder.Child("tree/a/b/file.txt"), std::string("x"));
    WriteWholeHostFile(folder.Child("tree/top.txt"), std::string("y"));
    std::filesystem::create_directories(folder.Child("target"));
    WriteWholeHostFile(folder.Child("target/keep.txt"), std::string("keep"));
    // The link sits inside the tree to be deleted. Following it during the recursion would remove
    // keep.txt, which lies outside the tree.
    std::filesystem::create_directory_symlink(folder.Child("target"), folder.Child("tree/link"));

    FileEntryData plain(folder.Child("tree/a").c_str());
    EXPECT_FALSE(plain.Delete(false));  // not empty, not recursive: nothing changes
    EXPECT_TRUE(std::filesystem::exists(folder.Child("tree/a/b/file.txt")));

    FileEntryData tree(folder.Child("tree").c_str());
    EXPECT_TRUE(tree.Delete(true));
    EXPECT_FALSE(std::filesystem::exists(folder.Child("tree")));
    EXPECT_TRUE(std::filesystem::exists(folder.Child("target/keep.txt")));

    std::filesystem::create_directory_symlink(folder.Child("target"), folder.Child("link2"));
    FileEntryData link(folder.Child("link2").c_str());
    EXPECT_TRUE(link.Delete(true));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Child("link2")));
    EXPECT_TRUE(std::filesystem::exists(folder.Child("target/keep.txt")));
}

TEST(LocalFileSystem, EnumerateAppliesFilters)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("dir/sub"));
    std::filesystem::create_directories(folder.Child("dir/.hiddendir"));
    std::filesystem::create_directories(folder.Child("dir/CVS"));
    for (const char* name : {"dir/visible.txt", "dir/.hidden", "dir/backup~", "dir/temp.TMP", "dir/sub/deep.txt"})
        WriteWholeHostFile(folder.Child(name), std::string("x"));

    struct Case
    {
        uint32_t filter;
        bool recursive;
        std::set<std::string> expected;
    };
    // Each bit takes entries out, as the rows show. 0x08 drops plain files but not .hidden, which
    // needs 0x02; 0x10 drops plain folders but not .hiddendir, which needs 0x04. 0x20 drops the
    // dot names, CVS and backup~, and 0x40 drops temp.TMP. Bits combine: 0x08 with 0x02 is 0x0A,
    // and 0x08 with 0x20 is 0x28, which leaves sub alone even when recursive, because deep.txt is
    // a plain file.
    const Case kCases[] = {
        {0, false, {".hidden", ".hiddendir", "CVS", "backup~", "sub", "temp.TMP", "visible.txt"}},
        {0x08, false, {".hidden", ".hiddendir", "CVS", "sub"}},
        {0x0A, false, {".hiddendir", "CVS", "sub"}},
        {0x10, false, {".hidden", ".hiddendir", "backup~", "temp.TMP", "visible.txt"}},
        {0x04, false, {".hidden", "CVS", "backup~", "sub", "temp.TMP", "visible.txt"}},
        {0x20, false, {"sub", "temp.TMP", "visible.txt"}},
        {0x40, false, {".hidden", ".hiddendir", "CVS", "backup~", "sub", "visible.txt"}},
        {0x28, true, {"sub"}},
        {0x20, true, {"sub", "sub/deep.txt", "temp.TMP", "visible.txt"}},
    };
    std::string prefix = folder.Child("dir/");
    for (const Case& c : kCases)
    {
        FileEntryInfoList list;
        ASSERT_TRUE(GetFileSystem()->Enumerate(folder.Child("dir").c_str(), list, c.recursive, c.filter));
        // A set makes the comparison independent of the order in which the disk lists names;
        // cutting the prefix leaves paths relative to dir.
        std::set<std::string> names;
        for (const FileEntryInfo& item : list)
            names.insert(std::string(item.path).substr(prefix.size()));
        EXPECT_EQ(names, c.expected) << "filter " << c.filter;
    }

    FileEntryInfoList list;
    EXPECT_FALSE(GetFileSystem()->Enumerate(folder.Child("missing").c_str(), list, false, 0));
    EXPECT_TRUE(list.empty());
}

TEST(LocalFileSystem, EnumerateReportsLinksHiddenAndDirectoryFlags)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("dir/real"));
    std::filesystem::create_directory_symlink(folder.Child("dir/real"), folder.Child("dir/link"));
    WriteWholeHostFile(folder.Child("dir/.dot"), std::string("x"));
    FileEntryInfoList list;
    ASSERT_TRUE(GetFileSystem()->Enumerate(folder.Child("dir").c_str(), list, false, 0));
    ASSERT_EQ(list.size(), 3u);
    for (const FileEntryInfo& item : list)
    {
        std::string name = std::filesystem::path(item.path).filename();
        EXPECT_EQ(item.isLink, name == "link") << name;
        // A link to a folder is reported as both a link and a folder.
        EXPECT_EQ(item.isDirectory, name != ".dot") << name;
        EXPECT_EQ(item.isHidden, name == ".dot") << name;
        EXPECT_FALSE(item.modified.IsEmpty()) << name;
    }
}

TEST(LocalFileSystem, IsLockedSeesAnotherHoldersLock)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("locks"));
    std::string path = folder.Child("locks/__lock");
    FileEntryData holder(path.c_str());
    ASSERT_TRUE(holder.Lock(kFileLockExclusive));  // creates the file and keeps it open

    FileEntryData probe(path.c_str());
    // Holder and probe live in one process, so the lock must belong to the open file; a lock owned
    // by the process would not conflict with itself.
    EXPECT_TRUE(probe.IsLocked());
    FileEntryData directory(folder.Child("locks").c_str());
    // The folder counts as locked as long as the lock on the __lock file inside it is held.
    EXPECT_TRUE(directory.IsLocked());
    FileEntryData missing(folder.Child("locks/none").c_str());
    EXPECT_FALSE(missing.IsLocked());

    FileEntryData second(path.c_str());
    EXPECT_FALSE(second.Lock(kFileLockShared));  // never waits
    // A refused lock must not leave the file open in the entry.
    EXPECT_EQ(second.m_Handle, nullptr);

    ASSERT_TRUE(holder.Lock(kFileLockUnlock));
    EXPECT_EQ(holder.m_Handle, nullptr);
    EXPECT_FALSE(probe.IsLocked());
    EXPECT_FALSE(directory.IsLocked());
}

TEST(LocalFileSystem, CheckAccessAndCreateFile)
{
    TemporaryFolder folder;
    std::string path = folder.Child("made.txt");
    FileEntryData entry(path.c_str());
    EXPECT_FALSE(entry.Exists());
    EXPECT_TRUE(entry.CreateFile());
    EXPECT_TRUE(entry.Exists());
    EXPECT_TRUE(Local().CheckAccess(entry, 0));
    EXPECT_FALSE(Local().CheckAccess(entry, 1));  // bit 0 is always refused
}

TEST(LocalFileSystem, BackupFlagSetsAndRemovesTheAttribute)
{
    TemporaryFolder folder;
    std::string path = folder.Child("cached.bin");
    WriteWholeHostFile(path, std::string("x"));
    // The probe attribute finds out whether this file system keeps user attributes at all, since
    // otherwise the checks below would fail for a reason outside the code under test.
    if (setxattr(path.c_str(), "user.orvex.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "no user extended attributes on this file system";
    // With no buffer getxattr returns the size of the value, so 1 means that a one-byte value is
    // there; a missing attribute gives -1.
    auto hasAttribute = [&]() { return getxattr(path.c_str(), kExcludeFromBackupAttributeName, nullptr, 0) == 1; };

    FileEntryData entry(path.c_str());
    // 11 is 8 + 2 + 1 and 3 is 2 + 1, so bits 1 and 2 go in set and bit 8 goes in clear, and the
    // attribute appears. A clear bit 8 on its own, further down, removes it.
    EXPECT_TRUE(entry.SetFlags(11, 3));
    EXPECT_TRUE(hasAttribute());
    EXPECT_TRUE(entry.SetFlags(1, 0));  // only bit 1 in the mask, cleared: left as it was
    EXPECT_TRUE(hasAttribute());
    EXPECT_TRUE(entry.SetFlags(8, 0));
    EXPECT_FALSE(hasAttribute());
    EXPECT_TRUE(entry.SetFlags(2, 2));  // hidden has no effect here
    EXPECT_FALSE(hasAttribute());
}

TEST(LocalFileSystem, UserConfigFolderIsCreatedPrivatelyOnce)
{
    TemporaryFolder folder;
    // The copy is needed because setenv may invalidate the text that getenv returned.
    std::string savedHome = getenv("HOME");
    setenv("HOME", folder.Path().c_str(), 1);
    std::string config;
    std::string console = ConsoleTextOf([&] { config = Local().GetUserConfigFolder(); });
    EXPECT_EQ(config, folder.Path() + "/.config/orvex3d");
    EXPECT_EQ(console, "Creating user config folder: " + config + "\n");
    // Masking with all leaves the nine permission bits, which must be 0700: nobody but the owner
    // gets in.
    EXPECT_EQ(std::filesystem::status(config).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(ConsoleTextOf([&] { EXPECT_EQ(Local().GetUserConfigFolder(), config); }), "");
    // The checks above are EXPECT and not ASSERT, which would return from the test with HOME still
    // changed.
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(LocalFileSystem, AvailableDiskSpace)
{
    TemporaryFolder folder;
    uint64_t bytes = 0;
    EXPECT_EQ(ConsoleTextOf([&] { EXPECT_TRUE(GetFileSystem()->GetAvailableDiskSpace(folder.Path().c_str(), bytes)); }),
              "");
    EXPECT_GT(bytes, 0u);
    std::string missing = folder.Child("missing");
    // errno 2 is ENOENT, since the folder was never made; the path closes the message.
    EXPECT_EQ(ConsoleTextOf([&] { EXPECT_FALSE(GetFileSystem()->GetAvailableDiskSpace(missing.c_str(), bytes)); }),
              "statvfs failed with errno=2; path was " + missing + "\n");
}
