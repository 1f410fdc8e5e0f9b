// An event trigger read from a scene file the data builder writes, its entries stored under the
// former field name and calling a game script through persistent listeners, tapped through the
// touch table.

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/Tests/UIEventTestSupport.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredUIComponents.h"

namespace
{
// Scene files are opened through the file system, which the runtime start-up of this test
// binary creates.
struct StoredTriggerFileSystemHooks
{
    StoredTriggerFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
// A global object, so its constructor installs the hooks during static initialization, before main
// and the runtime start-up that depends on them.
StoredTriggerFileSystemHooks gStoredTriggerFileSystemHooks;

class StoredEventTriggerTest : public UIEventTest
{
protected:
    void SetUp() override
    {
        UIEventTest::SetUp();
        CreatePersistentManager();
        // The scene is written into the temporary folder but loaded by the bare name kPath, which
        // resolves only while that folder is the current directory.
        SetCurrentDirectory(m_Folder.Path());
    }
    void TearDown() override
    {
        // The objects have to go while the persistent manager still exists, because the script
        // assets are found through its table of paths and ids. The manager is destroyed after
        // them, and the base class's tear-down comes last.
        PersistentManager& manager = GetPersistentManager();
        if (Object* gameObject = Object::IDToPointer(m_GameObjectID))
            DestroyObjectImmediate(gameObject, true);
        // The two script assets stayed with the file when the scene's objects left it, so
        // destroying the game object does not remove them.
        for (int64_t script : {kUITriggerSceneTriggerScriptPath, kUITriggerSceneListenerScriptPath})
            if (Object* asset = Object::IDToPointer(manager.PathAndLocalIDToInstanceID(kPath, script)))
                DeleteObject(asset);
        DestroyPersistentManager();
        UIEventTest::TearDown();
    }

    // Writes the described scene, loads it as the runtime would and wakes it. Returns null when
    // the game object cannot be found, so the caller has to check the result.
    GameObject* Load(const StoredUITriggerSceneDescription& scene)
    {
        SerializedFileBuilder builder;
        AddStoredUITriggerScene(builder, scene);
        EXPECT_TRUE(builder.WriteFile(m_Folder.Child(kPath)));
        PersistentManager& manager = GetPersistentManager();
        // Loading has to be silent: any message logged while the file is read and integrated fails
        // the test, with its text shown.
        LogCapture log;
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(kPath, nullptr, nullptr, -1, false, nullptr));
        manager.IntegrateAllThreadedObjects();
        EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        // A scene's objects are not assets of the file: they leave it, then awake.
        m_GameObjectID = manager.PathAndLocalIDToInstanceID(kPath, kUITriggerSceneGameObjectPath);
        // The game object with its transform, listener and trigger. All four are detached from the
        // file before the first of them awakes.
        std::vector<int> sceneObjects = {m_GameObjectID};
        for (int64_t path : {kUITriggerSceneTransformPath, kUITriggerSceneListenerPath, kUITriggerSceneTriggerPath})
            sceneObjects.push_back(manager.PathAndLocalIDToInstanceID(kPath, path));
        for (int id : sceneObjects)
            manager.MakeObjectUnpersistent(id, 0);
        auto* loaded = dynamic_cast<GameObject*>(Object::IDToPointer(m_GameObjectID));
        if (loaded != nullptr)
            loaded->ActivateAwakeRecursively(kAfterLoadFromFile);
        return loaded;
    }

    static constexpr const char* kPath = "trigger.scene";
    TemporaryFolder m_Folder;
    int m_GameObjectID = 0;
};

TEST_F(StoredEventTriggerTest, ATapRunsEveryClickEntryInListOrderAndNoOtherEntry)
{
    MakeEventSystem();
    auto* raycaster = MakeRaycaster();
    // Event types as the stored entries hold them, as plain numbers.
    const int32_t kClick = 4;
    const int32_t kScroll = 10;
    // The scroll entry stands between the two click entries and calls First too, so running it by
    // mistake would record "Trigger.first" twice.
    StoredUITriggerSceneDescription scene{UIEventFixtures::kImage, "UIEventFixtures", "TriggerListener",
                                          {{kClick, {"First"}}, {kScroll, {"First"}}, {kClick, {"Second"}}}};
    GameObject* trigger = Load(scene);
    ASSERT_NE(trigger, nullptr);
    raycaster->AddArea(ManagedObject(*trigger), 0, 0, 400, 400);

    HostTouchRef finger = BeginTouch(100, 100);
    // The press alone runs no entry; the click comes only when the finger lifts over the same
    // object.
    EXPECT_TRUE(TakeEvents().empty());
    EndTouch(finger);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Trigger.first", "Trigger.second"}));
}
}
