/*
 * Writes data files into a temporary folder and reads them back through SerializedFile, checking
 * objects, external references and companion files; one test instead checks byte swapping purely
 * in memory. The fixture starts the asynchronous read manager before each test and stops it
 * afterwards. Its Open method keeps a single current file, which the checks then query through
 * m_File.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredByteOrder.h"

namespace
{
struct DataBuilderTestFileSystemHooks
{
    DataBuilderTestFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
// Constructed during static initialization, so the hooks are in place before a test body touches a
// file.
DataBuilderTestFileSystemHooks gDataBuilderTestFileSystemHooks;

class DataBuilderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallAsyncReadEngineFileOperations();
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        // The file goes first, while the read manager that was running when it was opened still
        // exists.
        if (m_File != nullptr)
            m_File->Release();
        DestroyAsyncReadManager();
    }
    // Replaces the current file, so references taken from the previous one must not be used after
    // this call. The new object stays in m_File even when opening fails, and TearDown releases it.
    int Open(const std::string& path)
    {
        if (m_File != nullptr)
            m_File->Release();
        m_File = new SerializedFile();
        return m_File->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1);
    }

    TemporaryFolder m_Folder;
    SerializedFile* m_File = nullptr;
};

// The align flag pads the 2-byte field to 4, so the stored form is 16 bytes: 2 + 2 padding + 4 for
// the count + 2 * 4 for the values.
struct TwoFields
{
    int16_t m_Short = 0x0102;
    std::vector<int32_t> m_Values{0x01020304, 0x05060708};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Short, "m_Short", kMetaFlagAlignBytes);
        transfer.Transfer(m_Values, "m_Values");
    }
};
}  // namespace

TEST_F(DataBuilderTest, PlayerDataFolderHoldsTheStartUpFiles)
{
    ASSERT_TRUE(WritePlayerDataFolder(m_Folder.Path()));
    ASSERT_EQ(kSerializedFileOpened, Open(m_Folder.Child("globalgamemanagers")));
    // One object per global slot whose class exists, at local identifier slot + 1.
    EXPECT_EQ(13, m_File->GetClassID(kInputManager + 1));
    EXPECT_EQ(129, m_File->GetClassID(kPlayerSettings + 1));
    EXPECT_EQ(300, m_File->GetClassID(kRuntimeInitializeOnLoadManager + 1));
    // Slot 15 has no object, and its identifier 16 stays a gap instead of being taken by a later
    // slot.
    EXPECT_FALSE(m_File->HasObject(15 + 1));
    ASSERT_EQ(kSerializedFileOpened, Open(m_Folder.Child("globalgamemanagers.assets")));
    EXPECT_EQ(150, m_File->GetClassID(1));
    EXPECT_EQ(115, m_File->GetClassID(2)) << "the game's script asset";
    EXPECT_EQ(kSerializedFileOpened, Open(m_Folder.Child("sharedassets0.assets")));

    // Each scripted root: a game object, its transform and its script component, whose script
    // lives in the managers' assets file.
    ASSERT_EQ(kSerializedFileOpened, Open(m_Folder.Child("level0")));
    // Stops the test here if the list is empty, because the next line indexes it.
    ASSERT_EQ(m_File->GetExternalReferences().size(), 1u);
    EXPECT_EQ(m_File->GetExternalReferences()[0].pathName, "globalgamemanagers.assets");
    std::vector<int> classIDs;
    for (const SerializedObjectInfo& object : m_File->GetObjects())
        classIDs.push_back(object.classID);
    // Two roots give the same three classes twice; the comparison also fixes their order in the
    // file.
    EXPECT_EQ(classIDs, (std::vector<int>{1, 4, 114, 1, 4, 114}));
}

// Expected bytes worked out by hand from the layout: a 2-byte field aligned to 4, then an
// array count and two int32.
TEST_F(DataBuilderTest, BigEndianObjectBytesAreSwappedFieldByField)
{
    TwoFields value;
    TypeTree tree;
    {
        TypeTreeTransfer transfer(tree, 0);
        transfer.SetObjectRange(&value, sizeof(value));
        transfer.TransferRoot(value, "TwoFields");
    }
    // The little-endian form: 0x0102, two padding bytes, the count 2, then both integers.
    std::vector<uint8_t> bytes = {0x02, 0x01, 0, 0, 2, 0, 0, 0, 4, 3, 2, 1, 8, 7, 6, 5};
    SwapStoredBytesToBigEndian(tree, bytes);
    // The tree is what makes this possible. Reversing whole 4-byte words would turn the leading 02
    // 01 00 00 into 00 00 01 02, while swapping by field gives 01 02 and leaves the padding in
    // place.
    EXPECT_EQ((std::vector<uint8_t>{0x01, 0x02, 0, 0, 0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8}), bytes);
}

TEST_F(DataBuilderTest, CompanionFilesAndExternalReferencesAreWritten)
{
    SerializedFileBuildOptions options;
    options.version = 9;
    SerializedFileBuilder builder(options);
    uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The builder numbers references from 1 in the order they are added, while the list read back
    // below is indexed from 0.
    EXPECT_EQ(1, builder.AddExternalReference("sharedassets0.assets", guid, 3));
    EXPECT_EQ(2, builder.AddExternalReference("library/orvex default resources"));
    TwoFields value;
    builder.AddValue(1, 49, value, "TextAsset");
    std::string path = m_Folder.Child("level1");
    ASSERT_TRUE(builder.WriteFile(path));
    ASSERT_TRUE(WriteCompanionFile(path, "resS", {1, 2, 3}));
    EXPECT_EQ(3u, GetFileLength(path + ".resS"));

    ASSERT_EQ(kSerializedFileOpened, Open(path));
    ASSERT_EQ(2u, m_File->GetExternalReferences().size());
    EXPECT_EQ("sharedassets0.assets", m_File->GetExternalReferences()[0].pathName);
    EXPECT_EQ(3, m_File->GetExternalReferences()[0].type);
    EXPECT_EQ(0, std::memcmp(guid, m_File->GetExternalReferences()[0].guid, 16));
    EXPECT_EQ(9u, m_File->GetFormatVersion());
}
