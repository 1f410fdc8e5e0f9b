/*
 * Checks how a bundle is read, answers preload queries and unloads. Reading tests write a bundle,
 * or a struct imitating an older layout, to bytes and read those into a real bundle, which also
 * rebuilds its asset index. Queries then go through PreloadOf, which checks that results are
 * appended. The unload tests cover a bundle without a reader and one whose archive lies in its own
 * data folder.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// The fields of a stored bundle of an older layout version, as its type tree names them.
struct StoredVersion1Bundle
{
    std::string m_Name = "old";
    std::multimap<std::string, TransferTestReference> m_Container;
    TransferTestReference m_MainAsset;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Marks the data as the older layout, so the bundle has to read it through its version 1
        // path. This layout has no preload table: the container maps paths straight to references.
        transfer.SetVersion(1);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Container, "m_Container");
        transfer.Transfer(m_MainAsset, "m_MainAsset");
    }
};

struct StoredVersion2Bundle
{
    std::string m_Name = "two";
    std::vector<TransferTestReference> m_PreloadTable;
    // Here each asset carries a preload range, as in the current layout, but no runtime
    // compatibility value is stored.
    std::multimap<std::string, AssetInfo> m_Container;
    AssetInfo m_MainAsset;
    std::string m_AssetBundleName = "second";
    std::vector<std::string> m_Dependencies{"base"};
    bool m_IsStreamedSceneAssetBundle = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_PreloadTable, "m_PreloadTable");
        transfer.Transfer(m_Container, "m_Container");
        transfer.Transfer(m_MainAsset, "m_MainAsset");
        transfer.Transfer(m_AssetBundleName, "m_AssetBundleName");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
        transfer.Transfer(m_IsStreamedSceneAssetBundle, "m_IsStreamedSceneAssetBundle", kMetaFlagAlignBytes);
    }
};

// Returns what GetPreloadData appended. For a result of {10} the list becomes {-7, 10} and the
// marker is cut off; if the call replaced the list instead, the 10 would be cut off and the
// comparison would fail.
std::vector<int> PreloadOf(const AssetBundle& bundle, int instanceID, bool* answered = nullptr)
{
    std::vector<int> preload{-7};  // a marker that must stay first
    bool result = bundle.GetPreloadData(instanceID, preload);
    if (answered != nullptr)
        *answered = result;
    return std::vector<int>(preload.begin() + 1, preload.end());
}
}

TEST(AssetBundle, ReadBundleIndexesEachAssetByItsLowestPath)
{
    AssetBundle* stored = NewTestAssetBundle("levels");
    for (int id : {10, 11, 12, 13})
        stored->m_PreloadTable.push_back(PPtr<Object>(id));
    // Asset 100 is listed under two paths with different ranges: "b/asset" covers 11 and 12,
    // "a/asset" covers 10. The insertion order is deliberately not the path order.
    stored->m_Container.emplace("b/asset", TestAssetInfo(1, 2, 100));
    stored->m_Container.emplace("a/asset", TestAssetInfo(0, 1, 100));
    stored->m_Container.emplace("a/asset", TestAssetInfo(3, 1, 300));  // equal keys keep their order
    // An empty range is valid: the asset is found and adds nothing, unlike an unknown ID, which is
    // answered with false.
    stored->m_Container.emplace("empty", TestAssetInfo(0, 0, 400));
    stored->m_Container.emplace("null", TestAssetInfo(0, 1, 0));
    stored->m_Dependencies = {"shared", "base"};
    std::vector<uint8_t> bytes = WriteTransferBytes(*stored);

    AssetBundle* read = NewTestAssetBundle();
    // No RebuildAssetIndex call follows, so the queries below also prove that reading builds the
    // index.
    ReadTransferBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(read->m_AssetBundleName, "levels");
    EXPECT_EQ(read->m_Dependencies, (std::vector<std::string>{"shared", "base"}));
    EXPECT_EQ(read->m_RuntimeCompatibility, 1u);
    ASSERT_EQ(read->m_Container.size(), 5u);
    auto equal = read->m_Container.equal_range("a/asset");
    ASSERT_EQ(std::distance(equal.first, equal.second), 2);
    EXPECT_EQ(equal.first->second.asset.GetInstanceID(), 100);

    bool answered = false;
    // The lower path "a/asset" wins with index 0 and size 1, which gives 10.
    EXPECT_EQ(PreloadOf(*read, 100, &answered), std::vector<int>{10});
    EXPECT_TRUE(answered);
    EXPECT_EQ(PreloadOf(*read, 300), std::vector<int>{13});
    EXPECT_EQ(PreloadOf(*read, 400, &answered), std::vector<int>{});
    EXPECT_TRUE(answered);
    PreloadOf(*read, 0, &answered);
    EXPECT_FALSE(answered) << "a null asset is never found";
    PreloadOf(*read, 999, &answered);
    EXPECT_FALSE(answered);
    // The range of asset 300 starts at 3 with size 1 and ends exactly at the table size of 4,
    // which is still inside.
    EXPECT_TRUE(read->HasValidPreloadRanges());
    DeleteObject(stored);
    DeleteObject(read);
}

TEST(AssetBundle, PreloadRangesOutsideTheTableAreRefused)
{
    AssetBundle* bundle = NewTestAssetBundle();
    bundle->m_PreloadTable = {PPtr<Object>(10), PPtr<Object>(11)};
    // Index 1 plus size 2 ends at 3, one past the table of two entries.
    bundle->m_Container.emplace("past-end", TestAssetInfo(1, 2, 100));
    bundle->m_Container.emplace("negative", TestAssetInfo(-1, 1, 200));
    // The sum of these two values does not fit a signed 32-bit integer, so a check that added them
    // in that type could not be relied on.
    bundle->m_Container.emplace("huge", TestAssetInfo(0x7FFFFFFF, 0x7FFFFFFF, 300));
    std::vector<uint8_t> bytes = WriteTransferBytes(*bundle);
    // Reading accepts the bad ranges. They are refused when queried and reported by
    // HasValidPreloadRanges, which the loading code has to consult.
    ReadTransferBytes<StreamReadTransfer>(*bundle, bytes);
    for (int id : {100, 200, 300})
    {
        // Starts as true so that the false expected below can come only from the call.
        bool answered = true;
        EXPECT_TRUE(PreloadOf(*bundle, id, &answered).empty()) << id;
        EXPECT_FALSE(answered) << id;
    }
    EXPECT_FALSE(bundle->HasValidPreloadRanges());
    DeleteObject(bundle);
}

TEST(AssetBundle, OlderStoredVersionsReadWithoutRuntimeCompatibility)
{
    StoredVersion1Bundle first;
    first.m_Container.emplace("x", TransferTestReference{55});
    first.m_MainAsset.instanceID = 55;
    AssetBundle* fromFirst = NewTestAssetBundle();
    CheckedReadTransferBytes(first, *fromFirst, 0, "AssetBundle");
    EXPECT_EQ(fromFirst->GetName(), std::string("old"));
    // A new bundle starts with 1, so the 0 shows that reading an older layout resets the value.
    EXPECT_EQ(fromFirst->m_RuntimeCompatibility, 0u);
    ASSERT_EQ(fromFirst->m_Container.size(), 1u);
    EXPECT_EQ(fromFirst->m_Container.begin()->second.asset.GetInstanceID(), 55);
    EXPECT_EQ(fromFirst->m_MainAsset.asset.GetInstanceID(), 55);
    bool answered = false;
    // Version 1 stores no ranges, so the asset is found with an empty preload list.
    EXPECT_TRUE(PreloadOf(*fromFirst, 55, &answered).empty());
    EXPECT_TRUE(answered);

    StoredVersion2Bundle second;
    second.m_PreloadTable = {TransferTestReference{9}};
    second.m_Container.emplace("Assets/Scenes/Level.scene", TestAssetInfo(0, 1, 66));
    AssetBundle* fromSecond = NewTestAssetBundle();
    CheckedReadTransferBytes(second, *fromSecond, 0, "AssetBundle");
    EXPECT_EQ(fromSecond->m_RuntimeCompatibility, 0u);
    EXPECT_EQ(fromSecond->m_AssetBundleName, "second");
    EXPECT_EQ(fromSecond->m_Dependencies, std::vector<std::string>{"base"});
    EXPECT_TRUE(fromSecond->m_IsStreamedSceneAssetBundle);
    // The range with index 0 and size 1 picks the table's single entry, 9.
    EXPECT_EQ(PreloadOf(*fromSecond, 66), std::vector<int>{9});
    EXPECT_EQ(fromSecond->GetSceneNames(), std::vector<std::string>{"Level"});
    DeleteObject(fromFirst);
    DeleteObject(fromSecond);
}

TEST(AssetBundle, NewBundleIsHiddenAndCompatible)
{
    AssetBundle* bundle = NewTestAssetBundle();
    // Equals AssetBundle::kHideFlags, written out so that a change of the constant is noticed. The
    // same holds for the class ID 142 below.
    EXPECT_EQ(bundle->GetHideFlags(), 61u);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    EXPECT_EQ(bundle->GetDynamicClassID(), 142);
    DeleteObject(bundle);
}

TEST(AssetBundle, UnloadWithoutAReaderOnlyUnregisters)
{
    AssetBundle* bundle = NewTestAssetBundle();
    int instanceID = bundle->GetInstanceID();
    LogCapture log;
    // Without a reader the call logs an error and leaves the object alive, so the test still has
    // to delete it.
    bundle->Unload(true);
    EXPECT_TRUE(log.Contains("Resource file has already been unloaded.", kLogTypeError));
    EXPECT_EQ(Object::IDToPointer(instanceID), bundle);
    DeleteObject(bundle);
}

TEST(AssetBundle, UnloadDestroysTheBundleAndRemovesItsTemporaryFolder)
{
    TemporaryFolder folder;
    std::string data = folder.Child("bundle-data");
    ASSERT_TRUE(CreateDirectoryRecursive(data));
    // The archive lies inside the data folder, so the folder is not empty when Unload has to
    // remove it.
    std::string archive = data + "/__data";
    const std::string text = "serialized";
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(archive.c_str()) && writer.BeginBlock(false, 2, 1, 0x10000) &&
                writer.AddData(text.data(), text.size()) && writer.AddNode("CAB-77", 4, 0, text.size()) &&
                writer.Finalize(nullptr));
    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    ASSERT_EQ(reader->ReadHeader(archive.c_str(), 0), 0);
    reader->Close();

    AssetBundle* bundle = NewTestAssetBundle();
    // Saved beforehand because Unload destroys the bundle. Afterwards the pointer must not be
    // used, and only the ID can show that the object is gone.
    int instanceID = bundle->GetInstanceID();
    bundle->m_ArchiveReader = reader;
    // m_DataPathIsCached keeps its default of false, so this covers a folder that is not marked as
    // cached.
    bundle->m_DataPath = data;
    bundle->Unload(false);
    EXPECT_EQ(Object::IDToPointer(instanceID), nullptr);
    EXPECT_FALSE(IsDirectoryCreated(data));
}
