/*
 * Checks the manager's name table, scene table and preload expansion against small hand-built
 * bundles. Apart from the start-up check, each test uses its own local manager, so registrations
 * do not leak between tests. The bundles are created by NewTestAssetBundle, filled through their
 * public fields and deleted by the test itself. The preload test links three bundles by dependency
 * names and follows the IDs through them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// The manager's order depends on file and identifier keys, and equal keys have no fixed order, so
// most comparisons here check the contents only.
std::vector<int> Sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}
}

TEST(AssetBundleManager, ExistsFromStartUp)
{
    EXPECT_NE(GetAssetBundleManager(), nullptr);
}

TEST(AssetBundleManager, NamesKeepTheLaterBundleAndUnregisteringTheEarlierRemovesTheName)
{
    AssetBundleManager manager;
    AssetBundle* earlier = NewTestAssetBundle("shared");
    AssetBundle* later = NewTestAssetBundle("shared");
    AssetBundle* unnamed = NewTestAssetBundle("");
    manager.RegisterAssetBundle(earlier);
    manager.RegisterAssetBundle(later);
    manager.RegisterAssetBundle(unnamed);
    // The second registration replaced the first under the same name. Lookup is case-sensitive,
    // and an empty name is never entered in the table.
    EXPECT_EQ(manager.FindBundleByName("shared"), later);
    EXPECT_EQ(manager.FindBundleByName("Shared"), nullptr);
    EXPECT_EQ(manager.FindBundleByName(""), nullptr);
    manager.UnregisterAssetBundle(earlier);
    EXPECT_EQ(manager.FindBundleByName("shared"), nullptr);
    for (AssetBundle* bundle : {earlier, later, unnamed})
        DeleteObject(bundle);
}

TEST(AssetBundleManager, SceneClashesWarnAndTheFirstBundleKeepsTheScene)
{
    AssetBundleManager manager;
    AssetBundle* first = NewTestAssetBundle("");
    AssetBundle* second = NewTestAssetBundle("");
    AssetBundle* notScenes = NewTestAssetBundle("");
    for (AssetBundle* bundle : {first, second})
    {
        bundle->m_IsStreamedSceneAssetBundle = true;
        // The scene name comes from the last path component without its extension, here "Level",
        // so both bundles claim the same scene.
        bundle->m_Container.emplace("Assets/Scenes/Level.scene", TestAssetInfo(0, 0, 0));
    }
    notScenes->m_Container.emplace("Assets/Scenes/Other.scene", TestAssetInfo(0, 0, 0));

    TemporaryFolder folder;
    std::string archive = folder.Child("scenes.bundle");
    ArchiveStorageWriter writer;
    // The nodes carry no data, because GetSceneBundlePath reads just the directory. The first
    // node's path decides the mount directory in the expected result.
    ASSERT_TRUE(writer.Open(archive.c_str()) && writer.BeginBlock(false, 2, 1, 0x10000) &&
                writer.AddNode("BuildPlayer-Level.sharedAssets", 4, 0, 0) && writer.AddNode("BuildPlayer-Level", 4, 0, 0) &&
                writer.Finalize(nullptr));
    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    ASSERT_EQ(reader->ReadHeader(archive.c_str(), 0), 0);
    // Only the first bundle gets a reader. Had the second taken over the scene, the path below
    // would be empty.
    first->m_ArchiveReader = reader;

    LogCapture log;
    manager.RegisterAssetBundle(first);
    manager.RegisterAssetBundle(second);
    manager.RegisterAssetBundle(notScenes);
    EXPECT_EQ(log.CountOf("Level 'Level' is already registered with another AssetBundle"), 1u);
    EXPECT_EQ(manager.GetSceneBundlePath("Level"), "archive:/BuildPlayer-Level/BuildPlayer-Level");
    EXPECT_EQ(manager.GetSceneBundlePath("level"), "");
    EXPECT_EQ(manager.GetSceneBundlePath("Other"), "");
    // The scene entry points to the first bundle, so unregistering the second must leave it in
    // place.
    manager.UnregisterAssetBundle(second);
    EXPECT_EQ(manager.GetSceneBundlePath("Level"), "archive:/BuildPlayer-Level/BuildPlayer-Level");
    manager.UnregisterAssetBundle(first);
    EXPECT_EQ(manager.GetSceneBundlePath("Level"), "");

    reader->Close();
    reader->Release(kMemFile);
    // Cleared so that the bundle is not deleted while still pointing at a released reader.
    first->m_ArchiveReader = nullptr;
    for (AssetBundle* bundle : {first, second, notScenes})
        DeleteObject(bundle);
}

TEST(AssetBundleManager, PreloadListsExpandThroughHoldersAndTheirDependencies)
{
    AssetBundleManager manager;
    AssetBundle* scene = NewTestAssetBundle("scene");
    AssetBundle* base = NewTestAssetBundle("base");
    AssetBundle* deep = NewTestAssetBundle("deep");
    // scene offers 100 (needs 101, 102); base offers 102 (needs 103); deep offers 103 (needs 104),
    // reached only through base's own dependency list.
    scene->m_PreloadTable = {PPtr<Object>(101), PPtr<Object>(102)};
    scene->m_Container.emplace("a", TestAssetInfo(0, 2, 100));
    scene->m_Dependencies = {"base"};
    base->m_PreloadTable = {PPtr<Object>(103)};
    base->m_Container.emplace("b", TestAssetInfo(0, 1, 102));
    base->m_Dependencies = {"deep", "missing"};
    deep->m_PreloadTable = {PPtr<Object>(104), PPtr<Object>(100)};  // a cycle back to 100
    deep->m_Container.emplace("c", TestAssetInfo(0, 2, 103));
    // The scene bundle also offers itself, a loaded object.
    scene->m_Container.emplace("self", TestAssetInfo(0, 1, scene->GetInstanceID()));
    for (AssetBundle* bundle : {scene, base, deep})
    {
        // The containers were filled directly, so the index that GetPreloadData searches has to be
        // rebuilt first.
        bundle->RebuildAssetIndex();
        manager.RegisterAssetBundle(bundle);
    }

    std::vector<int> ids{100};
    // Scene answers 100 with 101 and 102; 101 is a leaf. Base answers 102 with 103, and deep
    // answers 103 with 104 and 100. The repeated 100 is dropped, which ends the cycle.
    manager.CollectPreloadData(nullptr, {"scene"}, ids);
    EXPECT_EQ(Sorted(ids), (std::vector<int>{100, 101, 102, 103, 104}));

    // Only direct dependencies are searched at the first level.
    ids = {102};
    // Base offers 102 but is not named here, and deep offers only 103, so 102 is not expanded.
    manager.CollectPreloadData(nullptr, {"deep"}, ids);
    EXPECT_EQ(Sorted(ids), (std::vector<int>{102}));

    // Without dependency names the list is only ordered; duplicates stay.
    ids = {7, 7, 8};
    manager.CollectPreloadData(scene, {}, ids);
    EXPECT_EQ(Sorted(ids), (std::vector<int>{7, 7, 8}));

    // A loaded object keeps its place but is not expanded.
    ids = {scene->GetInstanceID()};
    // The range of "self" would add 101. Its absence shows that the loaded check comes before the
    // expansion.
    manager.CollectPreloadData(nullptr, {"scene"}, ids);
    EXPECT_EQ(ids, std::vector<int>{scene->GetInstanceID()});

    for (AssetBundle* bundle : {scene, base, deep})
    {
        manager.UnregisterAssetBundle(bundle);
        DeleteObject(bundle);
    }
}
