/*
 * Checks how a path finds its handler: through the entry's constructor, through the file system's
 * list of mounted handlers, or through a separate chain. Mounted handlers are asked before the
 * local one, which takes whatever nobody else claims. The tests also pin down the path length
 * limit, the current directory, closing twice and copying an entry. Those that mount something or
 * change the current directory hold a FreshFileSystem, as both outlive a single test.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/FileSystem/HandlerChain.h"
#include "Runtime/AssetLoading/FileSystem/LocalFileSystemiPhone.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileSystem.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Any handler that claims the paths containing its prefix serves to test the resolution.
using PrefixHandler = MemoryFileSystem;
}

TEST(FileSystem, EveryPathBindsLocallyUntilTheMemoryFileSystemIsAcquired)
{
    FreshFileSystem fresh;
    FileSystem& fileSystem = *GetFileSystem();
    FileEntryData before("mem:/bundle/data");
    // The handler is chosen when the entry is built, so the prefix means nothing before the memory
    // file system is mounted.
    EXPECT_EQ(before.m_Handler, fileSystem.GetLocalHandler());
    EXPECT_STREQ(before.m_Handler->GetName(), "Local");

    MemoryFileSystem* memory = fileSystem.AcquireMemoryFileSystem();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(fileSystem.AcquireMemoryFileSystem(), memory);
    FileEntryData after("mem:/bundle/data");
    EXPECT_EQ(after.m_Handler, memory);
    EXPECT_STREQ(after.m_Handler->GetName(), "Memory");

    // Acquired twice, mounted once: unmounting the one entry brings back the local handler.
    fileSystem.UnmountHandler(memory);
    FileEntryData unmounted("mem:/bundle/data");
    EXPECT_EQ(unmounted.m_Handler, fileSystem.GetLocalHandler());
}

TEST(FileSystem, MountedHandlersAreAskedLastFirstAndUnmountRemovesEveryCopy)
{
    FreshFileSystem fresh;
    FileSystem& fileSystem = *GetFileSystem();
    PrefixHandler outer("res:");
    PrefixHandler inner("res:inner");
    fileSystem.MountHandler(&outer);
    fileSystem.MountHandler(&inner);
    // The list is now outer, inner, outer. One unmount has to take out both copies, or res:x below
    // would still reach outer.
    fileSystem.MountHandler(&outer);
    fileSystem.MountHandler(nullptr);
    EXPECT_EQ(fileSystem.FindHandler("res:inner/x"), &outer);  // pushed last, asked first
    fileSystem.UnmountHandler(&outer);
    EXPECT_EQ(fileSystem.FindHandler("res:inner/x"), &inner);
    EXPECT_EQ(fileSystem.FindHandler("res:x"), fileSystem.GetLocalHandler());
    EXPECT_TRUE(fileSystem.IsAbsolutePath("res:inner/x"));
    EXPECT_EQ(fileSystem.ToAbsolutePath("res:inner/x"), "res:inner/x");
    // Both handlers are locals declared after fresh, so they die before its destructor replaces
    // the file system and must be out of the list by then.
    fileSystem.UnmountHandler(&inner);
}

TEST(FileSystem, BackslashesAreStoredAsSlashesButTheHandlerSeesThePathAsGiven)
{
    FreshFileSystem fresh;
    FileSystem& fileSystem = *GetFileSystem();
    // The prefix holds backslashes, so it can match only if the handler is asked with the path as
    // it was before conversion.
    PrefixHandler windowsStyle("C:\\data");
    fileSystem.MountHandler(&windowsStyle);
    FileEntryData entry("C:\\data\\file.bin");
    EXPECT_STREQ(entry.GetPath(), "C:/data/file.bin");
    EXPECT_EQ(entry.m_Handler, &windowsStyle);
    fileSystem.UnmountHandler(&windowsStyle);
}

TEST(FileSystem, OverlongPathsAreRefusedNotCut)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.Child("victim"));
    WriteWholeHostFile(folder.Child("victim/precious.txt"), std::string("keep"));

    // Cut at the entry's limit this path would name the folder "victim" itself.
    std::string prefix = folder.Child("victim");
    // The slashes fill the text up to exactly kMaxPathLength and child adds five more characters.
    // Cut at the limit, only the folder name and trailing slashes would remain, and the recursive
    // deletes below would remove the folder with its file.
    std::string overlong = prefix + std::string(kMaxPathLength - prefix.size(), '/') + "child";
    ASSERT_GT(overlong.size(), kMaxPathLength);
    ASSERT_EQ(overlong.substr(0, kMaxPathLength).find_last_not_of('/') + 1, prefix.size());

    LogCapture capture;
    FileEntryData entry(overlong.c_str());
    EXPECT_FALSE(entry.IsBound());
    EXPECT_EQ(entry.m_Error, kFileSystemErrorFailure);
    EXPECT_STREQ(entry.GetPath(), "");
    EXPECT_FALSE(entry.Delete(true));
    EXPECT_FALSE(GetFileSystem()->Delete(overlong.c_str(), true));
    EXPECT_TRUE(std::filesystem::exists(folder.Child("victim/precious.txt")));
    EXPECT_TRUE(capture.ContainsSubstring("File path is longer than 1039 characters and was refused"));

    FileAccessor accessor;
    EXPECT_FALSE(accessor.OpenPath(overlong.c_str(), kFileOpenWrite));
    // Repeated slashes count as one on the host, so the overlong text does name victim/child.
    EXPECT_FALSE(std::filesystem::exists(prefix + "/child"));

    // Exactly at the limit is still a path.
    std::string longest = "/" + std::string(kMaxPathLength - 1, 'a');
    FileEntryData atLimit(longest.c_str());
    EXPECT_TRUE(atLimit.IsBound());
    EXPECT_EQ(std::string(atLimit.GetPath()).size(), kMaxPathLength);
}

TEST(FileSystem, CurrentDirectoryRefusesOverlongTextAndReturnsThePrevious)
{
    FreshFileSystem fresh;
    LogCapture capture;
    EXPECT_EQ(FileSystem::SetCurrentDirectory("/first"), "");
    EXPECT_EQ(FileSystem::SetCurrentDirectory("/second"), "/first");
    std::string overlong(kMaxPathLength + 1, 'd');
    // A refused call returns the directory still in force and logs once; the two accepted calls
    // log nothing.
    EXPECT_EQ(FileSystem::SetCurrentDirectory(overlong.c_str()), "/second");
    EXPECT_EQ(FileSystem::GetCurrentDirectory(), "/second");
    EXPECT_EQ(capture.Count(), 1u);
}

TEST(FileSystem, AccessorCloseWithoutOpenAndTwiceSucceeds)
{
    TemporaryFolder folder;
    FileAccessor never;
    EXPECT_TRUE(never.Close());
    WriteWholeHostFile(folder.Child("f"), std::string("x"));
    FileAccessor twice;
    ASSERT_TRUE(twice.OpenPath(folder.Child("f").c_str(), kFileOpenRead));
    EXPECT_TRUE(twice.Close());
    EXPECT_TRUE(twice.Close());
}

TEST(FileSystem, CopiedEntriesNeverShareAnOpenHandle)
{
    TemporaryFolder folder;
    WriteWholeHostFile(folder.Child("f"), std::string("x"));
    FileEntryData original(folder.Child("f").c_str());
    ASSERT_TRUE(original.m_Adapter->Open(original, kFileOpenRead, 0));
    FileEntryData copy;
    copy.CopyFrom(original);
    EXPECT_EQ(copy.m_Handle, nullptr);
    EXPECT_EQ(copy.m_Handler, original.m_Handler);
    EXPECT_STREQ(copy.GetPath(), original.GetPath());
    EXPECT_TRUE(original.m_Adapter->Close(original));
}

TEST(HandlerChain, AsksTheLastPushedChildFirstAndFallsBack)
{
    FreshFileSystem fresh;
    MemoryFileSystem front("mem:/");
    MemoryFileSystem back("mem:/");
    // Built without a path and given its text directly, the entry is not bound by the file system,
    // where neither of these two handlers is mounted.
    FileEntryData onlyBack;
    ASSERT_TRUE(CopyPathText(onlyBack.m_Path, "mem:/b.bin"));
    back.CreateFile(onlyBack);
    FileEntryData both;
    ASSERT_TRUE(CopyPathText(both.m_Path, "mem:/both.bin"));
    back.CreateFile(both);
    front.CreateDirectory(both);  // a folder in front, a file behind

    HandlerChain chain;
    chain.Push(&back);
    chain.Push(&front);
    EXPECT_STREQ(chain.GetName(), "Chain");
    EXPECT_TRUE(chain.Exists(onlyBack));
    EXPECT_FALSE(chain.IsDirectory(onlyBack));
    EXPECT_TRUE(chain.IsDirectory(both));  // the first child holding the entry answers

    chain.BindEntry(onlyBack);
    // front has no b.bin, but opening for write creates it there, so back does not get the entry
    // although it holds the file.
    ASSERT_TRUE(chain.Open(onlyBack, kFileOpenWrite, 0));
    EXPECT_EQ(onlyBack.m_Handler, &front);  // the first child that opens it owns the entry
    EXPECT_TRUE(onlyBack.m_Adapter->Close(onlyBack));

    FileEntryInfoList list;
    FileEntryData root;
    ASSERT_TRUE(CopyPathText(root.m_Path, "mem:/"));
    EXPECT_TRUE(chain.Enumerate(root, list, false, nullptr, 0));
    // front lists the b.bin made by the open and the folder both.bin, back lists its two files: 2
    // + 2 = 4, with equal paths kept twice.
    EXPECT_EQ(list.size(), 4u);  // every child appends to one list
    EXPECT_EQ(chain.ToAbsolutePath("x"), "mem:/x");
}
