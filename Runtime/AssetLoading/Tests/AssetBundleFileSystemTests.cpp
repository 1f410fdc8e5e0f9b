/*
 * Checks that bundle archives can be read through the global file system while they are mounted,
 * and tests the path and name rules that go with it. MountableBundle writes a real archive to disk
 * and opens it with a reader; AssetBundleFileSystem then mounts that reader, and ordinary file
 * calls on "archive:/" paths reach the bundle's text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Bundles/ArchiveMountNames.h"
#include "Runtime/AssetLoading/Bundles/AssetBundleFileSystem.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// A one-file bundle archive opened with the mount point its first entry names.
class MountableBundle
{
public:
    // The name is used for the host file, the node and the mount point, which is why tests read
    // "archive:/CAB-1111/CAB-1111": mount directory first, then node. The checks use EXPECT
    // because a fatal ASSERT cannot return from a constructor.
    MountableBundle(const TemporaryFolder& folder, const std::string& name, const std::string& text)
    {
        std::string path = folder.Child(name + ".bundle");
        ArchiveStorageWriter writer;
        EXPECT_TRUE(writer.Open(path.c_str()) && writer.BeginBlock(false, 2, 1, 0x10000) &&
                    writer.AddData(text.data(), text.size()) && writer.AddNode(name.c_str(), 4, 0, text.size()) &&
                    writer.Finalize(nullptr));
        m_Reader = NewLabeled<ArchiveStorageReader>(kMemFile);
        EXPECT_EQ(m_Reader->ReadHeader(path.c_str(), 0), 0);
        m_Reader->SetMountPoint(GetArchiveDirectoryName(name));
    }
    ~MountableBundle()
    {
        m_Reader->Close();
        // Released under the label it was allocated with, after closing. Reader() lends the
        // pointer without giving it up, so a bundle must be unmounted before it is destroyed.
        m_Reader->Release(kMemFile);
    }
    ArchiveStorageReader* Reader() { return m_Reader; }

private:
    ArchiveStorageReader* m_Reader;
};

std::string ReadText(const std::string& path)
{
    std::string text;
    // The marker differs from both bundle texts, so a failed read shows up as a mismatch.
    return ReadStringFromFile(text, path) ? text : "<unreadable>";
}
}

TEST(AssetBundleFileSystem, BundlesAppearUnderArchiveWhileMounted)
{
    FreshFileSystem fresh;
    TemporaryFolder folder;
    MountableBundle first(folder, "CAB-1111", "first bundle");
    MountableBundle second(folder, "CAB-2222", "second bundle");
    AssetBundleFileSystem bundles("archive:/");

    // The reader has already parsed its header here; the path appears only through MountArchive.
    EXPECT_FALSE(FileExists("archive:/CAB-1111/CAB-1111"));
    ASSERT_TRUE(bundles.MountArchive(first.Reader()));
    ASSERT_TRUE(bundles.MountArchive(second.Reader()));
    EXPECT_EQ(GetFileSystem()->FindHandler("archive:/CAB-1111/CAB-1111"), &bundles);
    EXPECT_EQ(ReadText("archive:/CAB-1111/CAB-1111"), "first bundle");
    EXPECT_EQ(ReadText("archive:/CAB-2222/CAB-2222"), "second bundle");
    // A name no bundle holds is bound through the archives, where it is not found.
    EXPECT_FALSE(FileExists("archive:/CAB-3333/CAB-3333"));

    bundles.UnmountArchive(first.Reader());
    // Registration lasts until the last archive is unmounted, so removing the first must not
    // disturb the second.
    EXPECT_TRUE(bundles.IsRegistered());
    EXPECT_FALSE(FileExists("archive:/CAB-1111/CAB-1111"));
    EXPECT_EQ(ReadText("archive:/CAB-2222/CAB-2222"), "second bundle");
    bundles.UnmountArchive(second.Reader());
    EXPECT_FALSE(bundles.IsRegistered());
    EXPECT_NE(GetFileSystem()->FindHandler("archive:/CAB-2222/CAB-2222"), &bundles);
}

TEST(AssetBundleFileSystem, PathsAndRefusedOperations)
{
    FreshFileSystem fresh;
    // Nothing is mounted in this test; the path functions work from the root alone.
    AssetBundleFileSystem bundles("archive:/");
    EXPECT_EQ(bundles.ToAbsolutePath("CAB-1/x"), "archive:/CAB-1/x");
    // A path that already has the root is returned unchanged, without a second prefix.
    EXPECT_EQ(bundles.ToAbsolutePath("archive:/CAB-1/x"), "archive:/CAB-1/x");
    EXPECT_TRUE(bundles.IsAbsolutePath("archive:/a"));
    // The root has to be at the very start of the path.
    EXPECT_FALSE(bundles.IsAbsolutePath("/archive:/a"));
    EXPECT_STREQ(bundles.GetName(), "ArchiveRedirect");
    FileEntryData entry;
    // The refusal is reported twice, as false and as an error code in the entry.
    EXPECT_FALSE(bundles.CheckAccess(entry, 1));
    EXPECT_EQ(entry.m_Error, uint32_t(kFileSystemErrorNotSupported));
    EXPECT_NE(GetAssetBundleFileSystem(), nullptr);
    EXPECT_EQ(GetAssetBundleFileSystem(), GetAssetBundleFileSystem());
}

TEST(ArchiveMountNames, PrefixesAndSerializedFileNames)
{
    EXPECT_EQ(GetArchiveMountPrefix("CAB-1234abcd"), "archive:/CAB-1234abcd/");
    EXPECT_EQ(GetArchiveMountPrefix("CustomAssetBundle-9"), "archive:/CustomAssetBundle-9/");
    // The extension is cut from the mount directory.
    EXPECT_EQ(GetArchiveMountPrefix("BuildPlayer-Level.sharedAssets"), "archive:/BuildPlayer-Level/");
    // Matching is case-sensitive, and a name without a known prefix falls back to the bare root.
    EXPECT_EQ(GetArchiveMountPrefix("cab-lower"), "archive:/");
    EXPECT_EQ(GetArchiveMountPrefix("level0"), "archive:/");
    // The dot in "dir.v2/file" belongs to a folder, so the file counts as having no extension.
    for (const char* name : {"CAB-1234abcd", "level0.assets", "x.sharedAssets", "dir.v2/file"})
        EXPECT_TRUE(IsSerializedFileName(name)) << name;
    // "CAB-1234abcd" passes above, but its ".resS" companion does not, and extensions are
    // case-sensitive too.
    for (const char* name : {"CAB-1234abcd.resS", "x.SHAREDASSETS", "movie.mp4"})
        EXPECT_FALSE(IsSerializedFileName(name)) << name;
}
