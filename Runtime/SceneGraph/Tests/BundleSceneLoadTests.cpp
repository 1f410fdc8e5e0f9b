#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Bundles/ArchiveMountNames.h"
#include "Runtime/AssetLoading/Bundles/AssetBundleFileSystem.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/PreloadData.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
const char kSharedAssetsNode[] = "BuildPlayer-Level.sharedAssets";
const char kLevelNode[] = "BuildPlayer-Level";
const char kLevelPath[] = "archive:/BuildPlayer-Level/BuildPlayer-Level";

// The shared assets of a scene bundle: its preload data (asking for the texture beside it) and
// one texture.
std::vector<uint8_t> BuildSharedAssetsFile()
{
    PreloadData* preloadData =
        static_cast<PreloadData*>(Object::Produce(PreloadData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Object* texture = Object::Produce(Texture2DStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    preloadData->m_Assets.push_back(PPtr<Object>(texture->GetInstanceID()));
    SerializedFileBuilder builder;
    builder.MapInstanceID(texture->GetInstanceID(), 0, 2);
    builder.AddObject(1, *preloadData);
    builder.AddObject(2, *texture);
    std::vector<uint8_t> bytes = builder.Build();
    DeleteObject(preloadData);
    DeleteObject(texture);
    return bytes;
}

// A scene bundle as the loading code leaves it: the archive mounted, its two serialized files
// registered with the persistent manager, the bundle object registered with the manager.
class SceneBundleLoadTest : public SceneManagerTest
{
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        m_BuildSettings = InstallBuildSettings({"Assets/Start.scene"});
        ASSERT_NE(GetAssetBundleManager(), nullptr);

        std::vector<uint8_t> shared = BuildSharedAssetsFile();
        std::vector<uint8_t> level = BuildLevelFile("BundleRoot", 0.125f);
        std::string data(shared.begin(), shared.end());
        data.append(level.begin(), level.end());
        std::string archive = PathOf("level.bundle");
        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Open(archive.c_str()) && writer.BeginBlock(false, 2, 1, 0x8000) &&
                    writer.AddData(data.data(), data.size()) && writer.AddNode(kSharedAssetsNode, 4, 0, shared.size()) &&
                    writer.AddNode(kLevelNode, 4, shared.size(), level.size()) && writer.Finalize(nullptr));

        ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
        ASSERT_EQ(reader->ReadHeader(archive.c_str(), 0), 0);
        reader->SetMountPoint(GetArchiveDirectoryName(kSharedAssetsNode));
        ASSERT_TRUE(GetAssetBundleFileSystem()->MountArchive(reader));
        m_Bundle = NewLabeled<AssetBundle>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
        Object::AssignNewInstanceID(m_Bundle);
        m_Bundle->m_ArchiveReader = reader;
        m_Bundle->m_IsStreamedSceneAssetBundle = true;
        m_Bundle->m_Container.emplace("Assets/Scenes/Level.scene", AssetInfo());
        m_Bundle->RebuildAssetIndex();
        GetAssetBundleManager()->RegisterAssetBundle(m_Bundle);
    }

    void TearDown() override
    {
        // The scene's objects go with their scene before the bundle deletes what else it loaded.
        RemoveAllScenes();
        if (m_Bundle != nullptr)
            m_Bundle->Unload(true);
        SceneManagerTest::TearDown();
    }

    // The bundle's files become known to the persistent manager, as integration registers them.
    void RegisterBundleFiles()
    {
        for (const std::string& path : {std::string(kLevelPath) + ".sharedAssets", std::string(kLevelPath)})
            ASSERT_TRUE(GetPersistentManager().LoadExternalStream(path, path, 0x100, 0, -1)) << path;
    }

    AssetBundle* m_Bundle = nullptr;
};
}  // namespace

TEST_F(SceneBundleLoadTest, ASceneOfALoadedBundleLoadsFromTheBundleWithItsSharedAssets)
{
    RegisterBundleFiles();
    ResolvedScenePaths paths;
    ASSERT_TRUE(ResolveScenePaths("Level", -1, paths));
    EXPECT_EQ(paths.scenePath, kLevelPath);
    EXPECT_EQ(paths.fileToLoad, kLevelPath);
    EXPECT_EQ(paths.sharedAssetsPath, std::string(kLevelPath) + ".sharedAssets");
    EXPECT_EQ(paths.buildIndex, -1);

    LogCapture log;
    // Additive, so that no unused-asset collection follows and takes the unreferenced texture.
    AsyncOperation* operation = Manager().LoadSceneByNameOrIndex("Level", -1, true, true);
    ASSERT_NE(operation, nullptr);
    RuntimeScene* scene = Manager().GetSceneAt(Manager().GetSceneCount() - 1);
    int handle = scene->GetHandle();
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    scene = Manager().FindSceneByHandle(handle);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(scene->GetPath(), kLevelPath);
    EXPECT_EQ(scene->GetName(), "Level");
    EXPECT_EQ(scene->GetBuildIndex(), -1);
    EXPECT_EQ(RootNames(*scene), std::vector<std::string>{"BundleRoot"});
    EXPECT_FALSE(log.ContainsSubstring("couldn't be loaded"));

    // The preload list brought the bundle's texture; the bundle's files stay registered, as
    // they belong to the bundle and not to the scene.
    int textureID = GetPersistentManager().PathAndLocalIDToInstanceID(std::string(kLevelPath) + ".sharedAssets", 2);
    EXPECT_NE(Object::IDToPointer(textureID), nullptr);
    EXPECT_TRUE(GetPersistentManager().IsStreamLoaded(kLevelPath));
}

TEST_F(SceneBundleLoadTest, ABundleSceneWhoseFileIsNotRegisteredFallsBackToTheBuildSettings)
{
    // Registered scene name, but the persistent manager does not know the file.
    LogCapture log;
    ResolvedScenePaths paths;
    EXPECT_FALSE(ResolveScenePaths("Level", -1, paths));
    EXPECT_TRUE(log.ContainsSubstring("Scene 'Level' (-1) couldn't be loaded"));

    // Names the bundle does not hold still resolve through the build settings.
    RegisterBundleFiles();
    ASSERT_TRUE(ResolveScenePaths("Start", -1, paths));
    EXPECT_EQ(paths.fileToLoad, "level0");
    EXPECT_EQ(paths.sharedAssetsPath, "sharedassets0.assets");
}
