// Spawn pools set up by scene data: a content folder the data builder builds, whose level is read
// in process as the player reads it. The pool's settings come from "field" lines, its prefabs are
// prefab assets, and objects placed by hand join it at start-up, the first one from a start that
// runs before the pool's block in the file.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Tests/PoolTestFixture.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Tests/Support/BuiltLevel.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using Names = std::vector<std::string>;
using EngineObject = OrvexEngine::Object;

constexpr const char kCoinPoolScene[] =
    "object Early Coin\n"
    "    prefab Coin\n"
    "    script Quillomar.PreRuntimePoolItem\n"
    "    field targetPoolName Coins\n"
    "    field prefabName Coin\n"
    "object CoinsPool\n"
    "    script Quillomar.SpawnPool\n"
    "    field prefabPoolSettings[0].prefab prefab:Coin\n"
    "    field prefabPoolSettings[0].preloadCount 0\n"
    "    field prefabPoolSettings[1].prefab prefab:Gem\n"
    "    field prefabPoolSettings[1].preloadCount 5\n"
    "    field prefabPoolSettings[1].limitEnabled yes\n"
    "    field prefabPoolSettings[1].limitCount 2\n"
    "object Late Coin\n"
    "    prefab Coin\n"
    "    script Quillomar.PreRuntimePoolItem\n"
    "    field targetPoolName Coins\n"
    "    field prefabName Coin\n"
    "    field despawnAtStart no\n"
    "    field keepParent yes\n";
constexpr int64_t kSceneMaxPathID = 64;

class StoredPoolSceneTest : public PoolTest
{
protected:
    void SetUp() override
    {
        PoolTest::SetUp();
        const std::string content = m_Folder.Child("Content");
        Write(content + "/Prefabs/Coin.prefab", "object Coin\n");
        Write(content + "/Prefabs/Gem.prefab", "object Gem\n");
        Write(content + "/Scenes/Main.scene", kCoinPoolScene);
        const std::string data = m_Folder.Child("Data");
        const std::string build = "\"" ORVEX_DATABUILDER_EXECUTABLE "\" \"" + data + "\" -content \"" + content + "\" > /dev/null";
        ASSERT_EQ(std::system(build.c_str()), 0);
        SetCurrentDirectory(data);
        LogCapture log;
        ASSERT_TRUE(m_Level.Load(kSceneMaxPathID));
        RunFrame();
        // The gem's preload of 5 is held to its limit of 2.
        ASSERT_EQ(log.Count(), 1u) << log.ConsoleText();
        EXPECT_TRUE(log.ContainsSubstring("SpawnPool Coins, prefab pool Gem: the preload count of 5 is above the limit; 2 are preloaded"));
    }
    void TearDown() override
    {
        m_Level.Destroy();
        PoolTest::TearDown();
    }
    static void Write(const std::string& path, const char* text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    Transform* Placed(const char* name) { return TransformOf(*m_Level.Find(name)); }

    TemporaryFolder m_Folder;
    BuiltLevel m_Level;
};

TEST_F(StoredPoolSceneTest, TheScenesPoolHoldsItsSettingsPrefabPoolsAndThePlacedObjects)
{
    SpawnPool* pool = nullptr;
    ASSERT_TRUE(Quillomar::PoolRegistry::Pools()->TryGetValue(System::String::FromUtf8("Coins"), &pool));
    ASSERT_EQ(pool->prefabPools->get_Count(), 2);
    struct Row
    {
        const char* prefab;
        Names spawned;
        Names despawned;
    };
    // Each placed coin took the next number as it joined; the first joined from a start that ran
    // before the pool's block.
    const Row kRows[] = {
        {"Coin", {"Late Coin002"}, {"Early Coin001"}},
        {"Gem", {}, {"Gem(Clone)001", "Gem(Clone)002"}},
    };
    for (size_t i = 0; i < std::size(kRows); ++i)
    {
        SCOPED_TRACE(kRows[i].prefab);
        PrefabPool* prefabPool = pool->prefabPools->get_Item(int32_t(i));
        EXPECT_EQ(NameOf(prefabPool->prefab), kRows[i].prefab);
        EXPECT_EQ(NamesOf(prefabPool->spawnedInstances), kRows[i].spawned);
        EXPECT_EQ(NamesOf(prefabPool->despawnedInstances), kRows[i].despawned);
    }
    EXPECT_EQ(NamesOf(pool->spawnedInstances), (Names{"Late Coin002"}));

    Transform* early = Placed("Early Coin001");
    Transform* late = Placed("Late Coin002");
    EXPECT_FALSE(IsActive(early));
    EXPECT_TRUE(EngineObject::op_Equality(early->get_parent(), pool->groupTransform));
    EXPECT_TRUE(IsActive(late));
    EXPECT_EQ(late->get_parent(), nullptr) << "it keeps its parent";
    EXPECT_EQ(pool->Spawn(pool->prefabPools->get_Item(0)->prefab), early) << "the first reuse";
    EXPECT_TRUE(IsActive(early));
    pool->Despawn(late);
    EXPECT_FALSE(IsActive(late));
}
}
