// A scene from the data builder whose script holds a GUIStyle field and a GUIStyle array, loaded
// as the player loads a scene: the styles come back with their references into the file, colours,
// offsets and sizes, and each runs its after-load hook once.

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/GUIStyleScene.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/IMGUIScriptFixtures.h"

namespace GUIStyleSceneScriptTesting
{
using IMGUIScriptFixture::StyleHolder;
using ManagedStyle = OrvexEngine::GUIStyle;
using LoadingFontCall = OrvexEngine::InternalCalls::GUIStyle_GetFontInternalDuringLoadingThread;

// Every style's after-load hook asks for its font once, on whichever thread loads the scene.
std::atomic<int> gSceneHookRuns{0};
// The counter is atomic because this may run on a loading thread while the test reads the total on
// its own.
XelcorObject* CountingSceneFont(XelcorObject*)
{
    gSceneHookRuns.fetch_add(1);
    return nullptr;
}

// Builds a stored style from two path IDs in the scene file, with 0 for no reference. The other
// values are fixed, so the test can expect the same numbers from any style made here.
StoredGUIStyle SceneStyle(const char* name, int32_t fontPath, int32_t backgroundPath)
{
    StoredGUIStyle style;
    style.name = name;
    style.font = GUIStyleSceneReference(fontPath);
    // The paths passed in name the scene's own objects and not textures; only the resolved
    // instance IDs are compared.
    style.states[StoredGUIStyle::kNormal].background = GUIStyleSceneReference(backgroundPath);
    style.states[StoredGUIStyle::kActive].textColor = ColorRGBA(0.1f, 0.2f, 0.3f, 1.0f);
    // The last number is the bottom inset, checked as 8 after the load.
    style.offsets[StoredGUIStyle::kMargin] = RectOffset{5, 6, 7, 8};
    style.fixedHeight = 21;
    style.alignment = 77;  // outside the anchors: loads as 0
    return style;
}

class GUIStyleSceneScriptTest : public BindingTest
{
protected:
    void SetUp() override
    {
        // The fixture destroys the persistent manager at the end only if it had to create it here.
        m_CreatedManager = GetPersistentManagerPtr() == nullptr;
        if (m_CreatedManager)
            CreatePersistentManager();
        // Lets the relative name kScenePath reach the file that Load writes into the temporary
        // folder.
        SetCurrentDirectory(m_Folder.Path());
        CreateIMGUIModule();
        LoadingFontCall::s_Slot.store(&CountingSceneFont);
        // Starts the count at 0 for each test, since the counter lives as long as the process.
        gSceneHookRuns = 0;
    }
    void TearDown() override
    {
        LoadingFontCall::s_Slot.store(nullptr);
        // The styles have to be finalized before the game object is destroyed, because Holder()
        // finds them through the behaviour on it.
        if (StyleHolder* holder = Holder())
        {
            if (holder->style != nullptr)
                holder->style->Finalize();
            if (holder->styles != nullptr)
                for (int32_t i = 0; i < holder->styles->Length(); ++i)
                    if (ManagedStyle* style = holder->styles->Get(i))
                        style->Finalize();
        }
        // Destroying the game object takes its components with it, the holder included. The script
        // is a separate object and is deleted by its own ID afterwards.
        if (Object* gameObject = Object::IDToPointer(m_GameObjectID))
            DestroyObjectImmediate(gameObject, true);
        if (Object* script = Object::IDToPointer(m_ScriptID))
            DeleteObject(script);
        DestroyIMGUIModule();
        if (m_CreatedManager)
            DestroyPersistentManager();
        BindingTest::TearDown();
    }

    // Writes the file, loads all its objects, finishes the load on the calling thread and then
    // stores the IDs that Holder() and TearDown depend on.
    void Load(const GUIStyleSceneDescription& scene)
    {
        SerializedFileBuilder builder;
        AddGUIStyleScene(builder, scene);
        ASSERT_TRUE(builder.WriteFile(m_Folder.Child(kScenePath)));
        PersistentManager& manager = GetPersistentManager();
        LogCapture log;
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(kScenePath, nullptr, nullptr, -1, false, nullptr));
        // Completes the load of the objects read by the call above. It comes before the test looks
        // up the holder.
        manager.IntegrateAllThreadedObjects();
        EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        // The persistent manager maps a path ID of this file to an instance ID, so the objects are
        // found by their place in the file and no search by type is needed.
        m_GameObjectID = manager.PathAndLocalIDToInstanceID(kScenePath, kGUIStyleGameObjectPath);
        m_ScriptID = manager.PathAndLocalIDToInstanceID(kScenePath, kGUIStyleScenePath);
        m_HolderID = manager.PathAndLocalIDToInstanceID(kScenePath, kGUIStyleHolderPath);
    }
    // Gives null until Load has stored an ID that leads to a live behaviour, and the test and
    // TearDown both check for that.
    StyleHolder* Holder()
    {
        auto* behaviour = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(m_HolderID));
        return behaviour != nullptr ? reinterpret_cast<StyleHolder*>(behaviour->GetInstance()) : nullptr;
    }
    // Gives the instance ID a stored reference should have become, so expected values are written
    // as path IDs.
    int32_t InstanceOfPath(int64_t path) { return GetPersistentManager().PathAndLocalIDToInstanceID(kScenePath, path); }
    static const ::GUIStyle& NativeOf(ManagedStyle* style) { return *static_cast<::GUIStyle*>(style->m_Ptr); }

    static constexpr const char* kScenePath = "styles.asset";
    TemporaryFolder m_Folder;
    bool m_CreatedManager = false;
    int32_t m_GameObjectID = 0;
    int32_t m_ScriptID = 0;
    int32_t m_HolderID = 0;
};

TEST_F(GUIStyleSceneScriptTest, AScenesStyleFieldAndArrayLoadWithTheirReferencesAndRunTheHookOncePerStyle)
{
    GUIStyleSceneDescription scene{"EngineBindingsFixture.dll", "IMGUIScriptFixture", "StyleHolder"};
    scene.style = SceneStyle("single", kGUIStyleScenePath, kGUIStyleTransformPath);
    // "first" refers to the game object and the script, "second" to nothing, which covers resolved
    // and empty references in one array.
    scene.styles = {SceneStyle("first", kGUIStyleGameObjectPath, kGUIStyleScenePath), SceneStyle("second", 0, 0)};
    scene.after = 1234;
    Load(scene);
    StyleHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->style, nullptr);
    ASSERT_NE(holder->styles, nullptr);
    ASSERT_EQ(holder->styles->Length(), 2);
    EXPECT_EQ(holder->after, 1234);
    // One run for the field and two for the array.
    EXPECT_EQ(gSceneHookRuns.load(), 3);

    const ::GUIStyle& single = NativeOf(holder->style);
    EXPECT_EQ(single.name, "single");
    EXPECT_EQ(single.font, InstanceOfPath(kGUIStyleScenePath)) << "the font reference names the file's object";
    EXPECT_EQ(single.states[::GUIStyle::kNormal].background, InstanceOfPath(kGUIStyleTransformPath));
    EXPECT_FLOAT_EQ(single.states[::GUIStyle::kActive].textColor.b, 0.3f);
    EXPECT_EQ(single.offsets[::GUIStyle::kMargin].bottom, 8);
    EXPECT_EQ(single.fixedHeight, 21.0f);
    // The file holds 77, set in SceneStyle, so the 0 comes from the load and not from a default in
    // the file.
    EXPECT_EQ(single.alignment, 0) << "a stored anchor out of range loads as 0";
    EXPECT_EQ(NativeOf(holder->styles->Get(0)).font, InstanceOfPath(kGUIStyleGameObjectPath));
    // An empty reference stays 0 and is not mapped to some object.
    EXPECT_EQ(NativeOf(holder->styles->Get(1)).font, 0);
    EXPECT_NE(holder->style->m_Normal, nullptr) << "the hook built the state views";
}
}  // namespace GUIStyleSceneScriptTesting
