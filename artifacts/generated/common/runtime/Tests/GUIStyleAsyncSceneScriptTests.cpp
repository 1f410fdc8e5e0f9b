// The GUIStyle scene of the data builder loaded asynchronously, as a script's LoadSceneAsync loads
// it: the styles' after-load hook runs on the preload manager's loading thread, through the
// loading-thread variant of the font query, and the styles arrive with their stored values.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/GUIStyleScene.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/IMGUIScriptFixtures.h"

namespace GUIStyleAsyncSceneScriptTesting
{
using IMGUIScriptFixture::StyleHolder;
using ManagedStyle = OrvexEngine::GUIStyle;
using LoadingFontCall = OrvexEngine::InternalCalls::GUIStyle_GetFontInternalDuringLoadingThread;

// Where each after-load hook ran: the loading thread answers its font query.
std::mutex gHookThreadsMutex;
// One entry is added per call of the font query, so its size is the number of hook runs. The hook
// appends from a loading thread while the test reads on its own, so both sides take
// gHookThreadsMutex first.
std::vector<std::thread::id> gHookThreads;
std::atomic<int> gHookRunsOnMainThread{0};
// Takes the place of the engine's font query for the length of a test. The null answer is enough,
// because the test reads the font as an instance ID from the native style and not as a managed
// object.
XelcorObject* RecordingLoadingThreadFont(XelcorObject*)
{
    if (CurrentThreadIsMainThread())
        gHookRunsOnMainThread.fetch_add(1);
    std::lock_guard<std::mutex> lock(gHookThreadsMutex);
    gHookThreads.push_back(std::this_thread::get_id());
    return nullptr;
}

// Builds the stored form of a style. fontPath is a path ID inside the scene file, with 0 for no
// font; the colour, background and padding are the same for all styles built here, so the name,
// font and width tell them apart.
StoredGUIStyle AsyncSceneStyle(const char* name, int32_t fontPath, float fixedWidth)
{
    StoredGUIStyle style;
    style.name = name;
    style.font = GUIStyleSceneReference(fontPath);
    style.states[StoredGUIStyle::kHover].textColor = ColorRGBA(0.4f, 0.5f, 0.6f, 1.0f);
    // The background refers to the scene's transform and not to a texture. That works because the
    // test compares only the instance ID that the reference resolves to.
    style.states[StoredGUIStyle::kNormal].background = GUIStyleSceneReference(kGUIStyleTransformPath);
    // The third number is the top inset, which the test expects back as 3.
    style.offsets[StoredGUIStyle::kPadding] = RectOffset{1, 2, 3, 4};
    style.fixedWidth = fixedWidth;
    return style;
}

class GUIStyleAsyncSceneScriptTest : public BindingTest
{
protected:
    void SetUp() override
    {
        InitManagerContextClassIDs();
        // Remembers whether this fixture made the persistent manager, so that TearDown destroys it
        // only in that case and leaves one that was there before.
        m_CreatedManager = GetPersistentManagerPtr() == nullptr;
        if (m_CreatedManager)
            CreatePersistentManager();
        // The load names the level by the relative path "level0", while the file is written under
        // the temporary folder. Changing the working directory makes the two meet.
        SetCurrentDirectory(m_Folder.Path());
        // A new scene manager replaces the current one, so the test does not start with scenes
        // left by an earlier test.
        DestroyRuntimeSceneManager();
        CreateRuntimeSceneManager();
        m_BuildSettings = static_cast<BuildSettings*>(
            Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Lists the same scene path that LoadAsynchronously later hands to LoadSceneAsync.
        m_BuildSettings->scenes = {kScenePath};
        m_BuildSettings->AfterLoad(0);
        SetManagerInContext(kBuildSettings, m_BuildSettings);
        CreateIMGUIModule();
        // The recorder has to be in the slot before a load starts, since the hook's font query
        // goes through it.
        LoadingFontCall::s_Slot.store(&RecordingLoadingThreadFont);
        // The records are globals that outlive a test, so they are emptied before each one; a
        // leftover entry would spoil the count of three.
        gHookThreads.clear();
        gHookRunsOnMainThread = 0;
    }
    void TearDown() override
    {
        LoadingFontCall::s_Slot.store(nullptr);
        // The styles are finalized while the behaviour still exists. Once RemoveAllScenes has
        // destroyed it, Holder() returns null and the styles could no longer be reached from here.
        if (StyleHolder* holder = Holder())
        {
            if (holder->style != nullptr)
                holder->style->Finalize();
            if (holder->styles != nullptr)
                for (int32_t i = 0; i < holder->styles->Length(); ++i)
                    if (ManagedStyle* style = holder->styles->Get(i))
                        style->Finalize();
        }
        RemoveAllScenes();
        // The used scene manager is swapped for a new one, so that later tests find a scene
        // manager without this test's scene.
        DestroyRuntimeSceneManager();
        CreateRuntimeSceneManager();
        // The context lets go of the build settings before they are deleted, so it does not keep a
        // pointer to a dead object.
        SetManagerInContext(kBuildSettings, nullptr);
        DeleteObject(m_BuildSettings);
        // The script object is not part of the game object's hierarchy, so removing the scenes is
        // not relied on to delete it. Looking it up by ID skips the step if it is already gone.
        if (Object* script = Object::IDToPointer(m_ScriptID))
            DeleteObject(script);
        DestroyIMGUIModule();
        if (m_CreatedManager)
            DestroyPersistentManager();
        BindingTest::TearDown();
    }

    // The preload manager is stopped first, so that no loading goes on while scenes are taken
    // apart. The loop always takes the scene at index 0 and ends because RemoveScene shortens the
    // list.
    static void RemoveAllScenes()
    {
        GetPreloadManager().Stop();
        RuntimeSceneManager& manager = GetRuntimeSceneManager();
        while (manager.GetSceneCount() > 0)
        {
            RuntimeScene* scene = manager.GetSceneAt(0);
            scene->DestroyRootGameObjects();
            scene->DestroyLevelManagers();
            manager.RemoveScene(scene);
        }
    }

    // Writes the scene file, loads it to the end and stores the instance IDs the test compares
    // with. A failed ASSERT leaves only this helper, not the test, so the caller checks the hook
    // count and the holder again before using them.
    void LoadAsynchronously(const GUIStyleSceneDescription& description)
    {
        SerializedFileBuilder builder;
        AddGUIStyleScene(builder, description);
        ASSERT_TRUE(builder.WriteFile(m_Folder.Child(kLevelFile)));
        // The capture starts after the file is written, so the check for an empty log covers the
        // load alone.
        LogCapture log;
        RuntimeScene* scene = nullptr;
        AsyncOperation* operation = GetRuntimeSceneManager().LoadSceneAsync(
            kScenePath, kLevelFile, "sharedassets0.assets", 0, kSceneLoadAdditive, false, &scene);
        ASSERT_NE(operation, nullptr);
        ASSERT_NE(scene, nullptr);
        // Blocks until the load is finished, so the checks and lookups below need no frame loop.
        GetPreloadManager().WaitForAllOperations();
        EXPECT_TRUE(operation->IsDone());
        // Gives back the caller's reference; the operation must not be used after this line.
        operation->Release();
        EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        // A loaded level forgets its file's path IDs: the holder is the scene's one behaviour.
        std::vector<Object*> behaviours;
        Object::FindObjectsOfType(MonoBehaviour::kClassID, behaviours, false);
        // Exactly one behaviour must exist, because the first one found is taken as the holder.
        // One left over from another test would make that choice unreliable.
        ASSERT_EQ(behaviours.size(), 1u);
        auto* holder = static_cast<MonoBehaviour*>(behaviours.front());
        // IDs are kept instead of pointers, so that a later lookup gives null for a destroyed
        // object and not a dangling pointer.
        m_HolderID = holder->GetInstanceID();
        m_ScriptID = holder->GetScript().GetInstanceID();
        ASSERT_NE(holder->GetGameObject(), nullptr);
        m_GameObjectID = holder->GetGameObject()->GetInstanceID();
        m_TransformID = holder->GetGameObject()->GetTransform()->GetInstanceID();
    }
    // Looks the behaviour up again on each call and gives null when there is none, as after a load
    // that failed. The cast to StyleHolder holds only because the scene names that class as the
    // behaviour's script.
    StyleHolder* Holder()
    {
        auto* behaviour = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(m_HolderID));
        return behaviour != nullptr ? reinterpret_cast<StyleHolder*>(behaviour->GetInstance()) : nullptr;
    }
    static const ::GUIStyle& NativeOf(ManagedStyle* style) { return *static_cast<::GUIStyle*>(style->m_Ptr); }

    static constexpr const char* kScenePath = "Assets/Styles.scene";
    static constexpr const char* kLevelFile = "level0";
    TemporaryFolder m_Folder;
    BuildSettings* m_BuildSettings = nullptr;
    bool m_CreatedManager = false;
    // This and the IDs below stay 0 until LoadAsynchronously has found the holder.
    int32_t m_ScriptID = 0;
    int32_t m_HolderID = 0;
    int32_t m_GameObjectID = 0;
    int32_t m_TransformID = 0;
};

TEST_F(GUIStyleAsyncSceneScriptTest, AnAsynchronousSceneLoadRunsEveryStylesHookOnTheLoadingThread)
{
    GUIStyleSceneDescription description{"EngineBindingsFixture.dll", "IMGUIScriptFixture", "StyleHolder"};
    // The three fonts point at the script, the game object and nothing, so a reference that lands
    // on the wrong style shows up as a wrong ID.
    description.style = AsyncSceneStyle("single", kGUIStyleScenePath, 40);
    description.styles = {AsyncSceneStyle("first", kGUIStyleGameObjectPath, 50), AsyncSceneStyle("second", 0, 60)};
    // This integer is stored after the styles. If a style were read with the wrong length, the
    // value would not come back as 4321.
    description.after = 4321;
    LoadAsynchronously(description);

    {
        std::lock_guard<std::mutex> lock(gHookThreadsMutex);
        // Three runs are one for the single field and two for the array's elements.
        ASSERT_EQ(gHookThreads.size(), 3u) << "one hook run per style";
        for (std::thread::id thread : gHookThreads)
        {
            EXPECT_NE(thread, std::this_thread::get_id());
            EXPECT_EQ(thread, gHookThreads.front()) << "every style of the scene loads on one thread";
        }
    }
    // Asks the engine's own notion of the main thread, apart from the comparison of thread IDs
    // above.
    EXPECT_EQ(gHookRunsOnMainThread.load(), 0);

    StyleHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->style, nullptr);
    ASSERT_NE(holder->styles, nullptr);
    ASSERT_EQ(holder->styles->Length(), 2);
    EXPECT_EQ(holder->after, 4321);

    const ::GUIStyle& single = NativeOf(holder->style);
    EXPECT_EQ(single.name, "single");
    // The file stores path IDs and the loaded style holds instance IDs, so the expected value is
    // the ID of the loaded script object.
    EXPECT_EQ(single.font, m_ScriptID);
    EXPECT_EQ(single.states[::GUIStyle::kNormal].background, m_TransformID);
    EXPECT_FLOAT_EQ(single.states[::GUIStyle::kHover].textColor.g, 0.5f);
    EXPECT_EQ(single.offsets[::GUIStyle::kPadding].top, 3);
    EXPECT_EQ(single.fixedWidth, 40.0f);
    EXPECT_EQ(NativeOf(holder->styles->Get(0)).name, "first");
    EXPECT_EQ(NativeOf(holder->styles->Get(0)).font, m_GameObjectID);
    EXPECT_EQ(NativeOf(holder->styles->Get(1)).fixedWidth, 60.0f);
    EXPECT_EQ(NativeOf(holder->styles->Get(1)).font, 0);
    EXPECT_NE(holder->style->m_Normal, nullptr) << "the hook built the state views on the loading thread";
}
}  // namespace GUIStyleAsyncSceneScriptTesting
