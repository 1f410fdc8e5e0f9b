/*
 * These tests write small serialized files of managers, load them back through the two-step global
 * manager load, and check which manager ends up in which context slot. LoadGlobalManagers reads
 * the first file. LoadGlobalManagerAssets then takes the same file again, together with an assets
 * file that must hold the preload data. Both report failure as a text, and an empty string means
 * success. The slots and the preload function are state shared between tests, so the fixture
 * resets them around each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/SerializedFileTestClasses.h"

namespace
{
class ManagerContextTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        // The base fixture is set up first. The slots are then emptied, so that a check for an
        // absent manager can't be met by a leftover from an earlier test.
        InitManagerContextClassIDs();
        for (int slot = 0; slot < kManagerCount; ++slot)
            SetManagerInContext(slot, nullptr);
    }
    void TearDown() override
    {
        // The hook is global and would otherwise still be called by a later test's load.
        SetPreloadDataAssetsFunction(nullptr);
        PersistentManagerTest::TearDown();
        for (int slot = 0; slot < kManagerCount; ++slot)
            SetManagerInContext(slot, nullptr);
    }

    // Slot k at local identifier k + 1; replaced: slot -> another class.
    void WriteGlobalManagers(std::map<int, int> replaced = {}, std::set<int> missing = {})
    {
        SerializedFileBuilder builder;
        std::vector<Object*> written;
        // Pairs of slot and class ID. The audio manager is stored here too, although the first
        // load step leaves it out, because the second step reads it from this same file.
        const std::pair<int, int> slots[] = {{kPlayerSettings, 129}, {kInputManager, 13}, {kAudioManager, 11},
                                             {kGraphicsSettings, 30}, {kBuildSettings, 141}, {kQualitySettings, 47},
                                             {kRuntimeInitializeOnLoadManager, 300}};
        for (auto slot : slots)
        {
            if (missing.count(slot.first))
                continue;
            // Checking count first keeps operator[] from inserting class ID 0 for slots that
            // aren't replaced. With {kInputManager, 141}, slot 1 is written at local identifier 2
            // as class 141 instead of 13.
            int classID = replaced.count(slot.first) ? replaced[slot.first] : slot.second;
            Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
            builder.AddObject(slot.first + 1, *manager);
            written.push_back(manager);
        }
        ASSERT_TRUE(builder.WriteFile(PathOf("globalgamemanagers")));
        // The written instances go away here, so a manager found in a slot later must come from
        // the file.
        for (Object* manager : written)
            DeleteObject(manager);
    }

    void WriteManagerAssets(bool withPreloadData)
    {
        SerializedFileBuilder builder;
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        asset->m_Text = "preloaded";
        builder.AddObject(2, *asset);
        StoredTestPreloadData* preload = NewUnregistered<StoredTestPreloadData>();
        preload->m_Assets.push_back(PPtr<Object>(asset));
        // Without the preload data the file still exists and holds the asset at identifier 2, so
        // the load fails over the missing object, not over a missing file.
        if (withPreloadData)
            builder.AddObject(1, *preload);
        ASSERT_TRUE(builder.WriteFile(PathOf("globalgamemanagers.assets")));
    }
};
}  // namespace

TEST_F(ManagerContextTest, SlotsWithoutAClassInThisBuildStayUnassigned)
{
    const ManagerContext& context = GetManagerContext();
    for (int slot : {15, 17, 18, 23, 26})
        EXPECT_EQ(-1, context.managerClassIDs[slot]) << slot;
    EXPECT_EQ(13, context.managerClassIDs[kInputManager]);
    EXPECT_EQ(104, context.managerClassIDs[kRenderSettings]);
    EXPECT_STREQ("RuntimeInitializeOnLoadManager", GetManagerSlotClassName(19));
}

TEST_F(ManagerContextTest, GlobalManagersLoadFromTheirFile)
{
    WriteGlobalManagers();
    EXPECT_EQ("", LoadGlobalManagers("globalgamemanagers"));
    EXPECT_NE(nullptr, dynamic_cast<StoredTestPlayerSettings*>(GetManagerFromContext(kPlayerSettings)));
    EXPECT_NE(nullptr, dynamic_cast<StoredTestInputManager*>(GetManagerFromContext(kInputManager)));
    EXPECT_NE(nullptr, dynamic_cast<StoredTestRuntimeInitializeManager*>(GetManagerFromContext(19)));
    EXPECT_STREQ("InputManager", GetManagerFromContext(kInputManager)->GetName());
    // Loaded in the second step only.
    EXPECT_FALSE(IsManagerInContext(kAudioManager));
}

TEST_F(ManagerContextTest, AWrongOrMissingManagerNamesItsSlot)
{
    struct Case
    {
        std::map<int, int> replaced;
        std::set<int> missing;
        const char* name;
        int slot;
    };
    // The first case stores the wrong class in slot 1, the second leaves out slot 11, identifier
    // 12. Both must give the same message, differing only in name and index.
    const Case cases[] = {
        {{{kInputManager, 141}}, {}, "InputManager", 1},
        {{}, {kQualitySettings}, "QualitySettings", 11},
    };
    for (const Case& c : cases)
    {
        WriteGlobalManagers(c.replaced, c.missing);
        // Each case rewrites the same path, so the open stream and the objects known from it must
        // be dropped before loading, or the previous case's contents could be used.
        GetPersistentManager().UnloadStream("globalgamemanagers", true);
        GetPersistentManager().ForgetFileObjects("globalgamemanagers");
        EXPECT_EQ(std::string("Failed to load ") + c.name + " (internal index #" + std::to_string(c.slot) +
                      ").\r\nMost likely data file is corrupted, or built with mismatching\r\neditor and platform support "
                      "versions.",
                  LoadGlobalManagers("globalgamemanagers"));
    }
}

TEST_F(ManagerContextTest, ManagerAssetsNeedThePreloadDataEvenWithAnEmptyMask)
{
    WriteGlobalManagers();
    WriteManagerAssets(false);
    EXPECT_EQ("PreloadData is missing. It should always be there.",
              LoadGlobalManagerAssets("globalgamemanagers", "globalgamemanagers.assets", 0));
    EXPECT_FALSE(IsManagerInContext(kAudioManager));
}

TEST_F(ManagerContextTest, ManagerAssetsLoadAndMoveInstanceIDsPastTheReservedRanges)
{
    WriteGlobalManagers();
    WriteManagerAssets(true);
    // The hook turns the preload data into the instance IDs to load. Here it lists the single
    // stored asset.
    SetPreloadDataAssetsFunction([](Object& preloadData, std::vector<int>& ids) {
        for (const PPtr<Object>& asset : static_cast<StoredTestPreloadData&>(preloadData).m_Assets)
            ids.push_back(asset.GetInstanceID());
    });
    ASSERT_EQ("", LoadGlobalManagers("globalgamemanagers"));
    ASSERT_EQ("", LoadGlobalManagerAssets("globalgamemanagers", "globalgamemanagers.assets", ~0u));
    EXPECT_NE(nullptr, dynamic_cast<StoredTestAudioManager*>(GetManagerFromContext(kAudioManager)));
    int assetID = GetPersistentManager().PathAndLocalIDToInstanceID("globalgamemanagers.assets", 2);
    // IDToPointer only looks up registered objects, so a result proves that the load itself
    // brought the asset in.
    ASSERT_NE(nullptr, Object::IDToPointer(assetID));
    EXPECT_EQ("preloaded", static_cast<StoredTestAsset*>(Object::IDToPointer(assetID))->m_Text);

    // File objects get IDs in steps of two, so 10002 for the next new one shows that the highest
    // ID was raised to 10000. Objects created at runtime count downwards and must start below
    // -10000.
    EXPECT_EQ(10002, GetPersistentManager().PathAndLocalIDToInstanceID("later.asset", 1));
    StoredTestAsset* created = NewUnregistered<StoredTestAsset>();
    EXPECT_LT(created->GetInstanceID(), -10000);
}

TEST_F(ManagerContextTest, DestroyingAManagerClearsEverySlotThatHoldsIt)
{
    Object* manager = Object::Produce(StoredTestAudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    SetManagerInContext(kAudioManager, manager);
    // One object is put in two slots. Clearing just the first match on deletion would leave the
    // other slot pointing at freed memory.
    SetManagerInContext(kNetworkManager, manager);
    DeleteObject(manager);
    EXPECT_FALSE(IsManagerInContext(kAudioManager));
    EXPECT_FALSE(IsManagerInContext(kNetworkManager));
}
