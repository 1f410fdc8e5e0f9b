// One behaviour's OnGUI pass through the module, with the managed runtime: the managed begin and
// end of a pass, an OnGUI that throws, and a script component that joins the GUI list when it
// is enabled.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIScriptingClasses.h"
#include "Tests/Support/LogCapture.h"

namespace IMGUIFixture
{
constexpr const char* kImage = "IMGUIFixture.dll";

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The engine assembly's GUI entry points as the module calls them, recording their arguments.
struct GUIUtility : System::Object
{
    XELCOR_MANAGED_CLASS();
    static inline bool s_HandleExceptions = false;
    static void BeginGUI(int32_t skin, int32_t instanceID, int32_t layoutType)
    {
        (void)instanceID;
        Calls().push_back("BeginGUI " + std::to_string(skin) + " " + std::to_string(layoutType));
    }
    static void EndGUI(int32_t layoutType) { Calls().push_back("EndGUI " + std::to_string(layoutType)); }
    static bool EndGUIFromException(System::Exception*)
    {
        Calls().push_back("EndGUIFromException");
        return s_HandleExceptions;
    }
};

struct Painter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    static inline bool s_Throw = false;
    void OnGUI()
    {
        Calls().push_back("OnGUI");
        if (s_Throw)
            xelcor::RaiseCorlibException("System", "InvalidOperationException", "painting failed");
    }
};
}  // namespace IMGUIFixture

XELCOR_DEFINE_CLASS(IMGUIFixture::GUIUtility, "OrvexEngine.dll", "OrvexEngine", "GUIUtility", System::Object)
{
    using IMGUIFixture::GUIUtility;
    c.Method<&GUIUtility::BeginGUI>("BeginGUI");
    c.Method<&GUIUtility::EndGUI>("EndGUI");
    c.Method<&GUIUtility::EndGUIFromException>("EndGUIFromException");
}

XELCOR_DEFINE_CLASS(IMGUIFixture::Painter, IMGUIFixture::kImage, "IMGUIFixture", "Painter", OrvexEngine::MonoBehaviour)
{
    c.Method<&IMGUIFixture::Painter::OnGUI>("OnGUI");
}

namespace
{
using IMGUIFixture::Calls;

class IMGUIModuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool started = false;
        if (started)
            return;
        started = true;
        LogCapture quiet;
        const char* arguments[] = {"IMGUIModuleTests"};
        StartScriptingRuntime("", "", 1, arguments);
        // Ahead of the engine assembly, so that the module binds the recording entry points
        // rather than the engine's GUIUtility.
        xelcor::RegisterAssembly("OrvexEngine.dll", {&IMGUIFixture::GUIUtility::Class});
        RegisterOrvexEngineAssembly();
        InstallManagedWrapperBridge();
        xelcor::RegisterAssembly(IMGUIFixture::kImage, {&IMGUIFixture::Painter::Class});
        auto* scripting = static_cast<MonoManager*>(
            Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kMonoManager, scripting);
        scripting->GetAssemblyNames() = {"OrvexEngine.dll", IMGUIFixture::kImage};
        scripting->AfterLoad(0);
        GetCoreScriptingClasses();
        FillIMGUIScriptingClasses();
    }

    // The run-time script asset made for the painter class.
    static void TearDownTestSuite()
    {
        if (MonoScript* script = FindScriptByClass(PainterClass()))
            DeleteObject(script);
    }
    static ScriptingClassPtr PainterClass()
    {
        return FindScriptingClass(IMGUIFixture::kImage, "IMGUIFixture", "Painter");
    }

    void SetUp() override
    {
        SetForwardScriptExceptions(false);
        CreateIMGUIModule();
        Calls().clear();
        IMGUIFixture::Painter::s_Throw = false;
        IMGUIFixture::GUIUtility::s_HandleExceptions = false;
        m_Host = CreateGameObjectWithTransform("Painter Host");
        ScriptingObjectPtr wrapper = AddComponentByManagedType(
            *m_Host, ScriptingClassGetReflectionType(PainterClass()));
        m_Painter = static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }
    void TearDown() override
    {
        DestroyObjectImmediate(m_Host, true);
        DestroyIMGUIModule();
        SetForwardScriptExceptions(true);
    }

    bool RunPass()
    {
        GUIState& state = GetGUIState(0);
        InputEvent event(0);
        event.type = InputEvent::kMouseDown;
        state.SetEvent(event);
        return m_Painter->DoGUI(0, 0, 0);
    }

    GameObject* m_Host = nullptr;
    MonoBehaviour* m_Painter = nullptr;
};

TEST_F(IMGUIModuleTest, AnEnabledScriptWithOnGUIJoinsTheGUIListAndLeavesItWhenDisabled)
{
    ASSERT_NE(m_Painter, nullptr);
    EXPECT_TRUE(m_Painter->GetGUINode().IsInList());
    EXPECT_TRUE(GetGUIManagerPtr()->HasGUIBehaviours());
    m_Painter->SetEnabled(false);
    EXPECT_FALSE(m_Painter->GetGUINode().IsInList());
    EXPECT_FALSE(GetGUIManagerPtr()->HasGUIBehaviours());
}

TEST_F(IMGUIModuleTest, APassRunsOnGUIBetweenTheManagedBeginAndEnd)
{
    LogCapture logs;
    EXPECT_FALSE(RunPass()) << "nobody used the event";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BeginGUI 0 0", "OnGUI", "EndGUI 0"}));
    EXPECT_EQ(GetGUIState(0).depth, 0);
    EXPECT_EQ(logs.Count(), 0u);
}

TEST_F(IMGUIModuleTest, AThrowingOnGUIIsLoggedOnlyWhenTheManagedSideDidNotHandleIt)
{
    IMGUIFixture::Painter::s_Throw = true;
    {
        IMGUIFixture::GUIUtility::s_HandleExceptions = true;
        LogCapture logs;
        RunPass();
        EXPECT_EQ(logs.Count(), 0u);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"BeginGUI 0 0", "OnGUI", "EndGUIFromException"}));
    }
    {
        Calls().clear();
        IMGUIFixture::GUIUtility::s_HandleExceptions = false;
        LogCapture logs;
        EXPECT_FALSE(RunPass());
        EXPECT_TRUE(logs.ContainsSubstring("painting failed"));
    }
    EXPECT_EQ(GetGUIState(0).depth, 0) << "the pass ended";
    EXPECT_TRUE(GetGUIState(0).clipState.GetStack().empty());
}

TEST_F(IMGUIModuleTest, TheModuleFillsTheInterfaceAndTheFrameHooksUntilItIsDestroyed)
{
    EXPECT_NE(GetIMGUIInterface(), nullptr);
    EXPECT_EQ(GetIMGUIInterface()->GetGUITargetDisplayMask(nullptr), 1);
    DestroyIMGUIModule();
    EXPECT_EQ(GetIMGUIInterface(), nullptr);
    EXPECT_EQ(GetGUIManagerPtr(), nullptr);
    CreateIMGUIModule();
}
}  // namespace

TEST(IMGUIModuleLife, RegistrationAddsTheCreateAndDestroyCallbacks)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    const uint32_t initializeBefore = lists.initialize.count;
    RegisterIMGUIModule();
    ASSERT_EQ(lists.initialize.count, initializeBefore + 1);
    EXPECT_EQ(lists.initialize.items[initializeBefore], &CreateIMGUIModule);
    EXPECT_EQ(lists.cleanup.items[lists.cleanup.count - 1], &DestroyIMGUIModule);
    lists.initialize.Unregister(&CreateIMGUIModule);
    lists.cleanup.Unregister(&DestroyIMGUIModule);

    PlayerLoopHooks savedHooks = GetPlayerLoopHooks();
    CreateIMGUIModule();
    EXPECT_NE(GetPlayerLoopHooks().BeforeUpdate, nullptr) << "queued GUI events run before the updates";
    EXPECT_NE(GetPlayerLoopHooks().DisplayGUIRender, nullptr) << "each display repaints its GUI";
    DestroyIMGUIModule();
    EXPECT_EQ(GetPlayerLoopHooks().BeforeUpdate, nullptr);
    GetPlayerLoopHooks() = savedHooks;
}
