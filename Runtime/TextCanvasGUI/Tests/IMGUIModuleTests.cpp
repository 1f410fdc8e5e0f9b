// The GUI module with the managed runtime: a script component with OnGUI joins the GUI list when
// it is enabled, and the module fills its interface and frame hooks while it lives. The passes
// themselves run the engine assembly's GUI entry points over the bindings' internal calls and are
// tested with them (EngineBindingsTests, IMGUIPassTests.cpp).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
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
// The class definition, the assembly registration, the manager's list of names and the class
// lookup all use this name, and they have to agree for Painter to be found.
constexpr const char* kImage = "IMGUIFixture.dll";

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

struct Painter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnGUI() { Calls().push_back("OnGUI"); }
};
}  // namespace IMGUIFixture

XELCOR_DEFINE_CLASS(IMGUIFixture::Painter, IMGUIFixture::kImage, "IMGUIFixture", "Painter", OrvexEngine::MonoBehaviour)
{
    // Binds the C++ method to the managed name OnGUI, which makes Painter a script that belongs in
    // the GUI list.
    c.Method<&IMGUIFixture::Painter::OnGUI>("OnGUI");
}

namespace
{
using IMGUIFixture::Calls;

// The scripting runtime is started once and shared, while each test gets its own module, host
// object and Painter component.
class IMGUIModuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // gtest calls this function again when the suite is repeated, as with --gtest_repeat. The
        // flag keeps the runtime from being started and the assemblies from being registered a
        // second time.
        static bool started = false;
        if (started)
            return;
        started = true;
        LogCapture quiet;
        const char* arguments[] = {"IMGUIModuleTests"};
        StartScriptingRuntime("", "", 1, arguments);
        RegisterOrvexEngineAssembly();
        InstallManagedWrapperBridge();
        // Painter derives from the engine's MonoBehaviour, so its assembly is registered after the
        // engine's.
        xelcor::RegisterAssembly(IMGUIFixture::kImage, {&IMGUIFixture::Painter::Class});
        auto* scripting = static_cast<MonoManager*>(
            Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kMonoManager, scripting);
        // The names are assigned before AfterLoad(), the engine's assembly ahead of the one that
        // depends on it.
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
        // The module has to exist before the component is added: the script joins the GUI list as
        // soon as it is enabled, and the GUI manager exists only while the module does.
        CreateIMGUIModule();
        Calls().clear();
        m_Host = CreateGameObjectWithTransform("Painter Host");
        ScriptingObjectPtr wrapper = AddComponentByManagedType(
            *m_Host, ScriptingClassGetReflectionType(PainterClass()));
        // Goes from the managed wrapper to the native component. The component belongs to the
        // host, so TearDown() destroys only the host.
        m_Painter = static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }
    void TearDown() override
    {
        // The host goes before the module, so that Painter can leave the GUI list while there is
        // still a GUI manager.
        DestroyObjectImmediate(m_Host, true);
        DestroyIMGUIModule();
        SetForwardScriptExceptions(true);
    }

    GameObject* m_Host = nullptr;
    MonoBehaviour* m_Painter = nullptr;
};

TEST_F(IMGUIModuleTest, AnEnabledScriptWithOnGUIJoinsTheGUIListAndLeavesItWhenDisabled)
{
    ASSERT_NE(m_Painter, nullptr);
    // No frame has run yet: adding the component is enough to put it in the list.
    EXPECT_TRUE(m_Painter->GetGUINode().IsInList());
    EXPECT_TRUE(GetGUIManagerPtr()->HasGUIBehaviours());
    m_Painter->SetEnabled(false);
    EXPECT_FALSE(m_Painter->GetGUINode().IsInList());
    EXPECT_FALSE(GetGUIManagerPtr()->HasGUIBehaviours());
}

TEST_F(IMGUIModuleTest, TheModuleFillsTheInterfaceAndTheFrameHooksUntilItIsDestroyed)
{
    EXPECT_NE(GetIMGUIInterface(), nullptr);
    EXPECT_EQ(GetIMGUIInterface()->GetGUITargetDisplayMask(nullptr), 1);
    DestroyIMGUIModule();
    EXPECT_EQ(GetIMGUIInterface(), nullptr);
    EXPECT_EQ(GetGUIManagerPtr(), nullptr);
    // TearDown() destroys the host and then the module, so the module is created again for it.
    CreateIMGUIModule();
}
}  // namespace

TEST(IMGUIModuleLife, RegistrationAddsTheCreateAndDestroyCallbacks)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    // Other modules may have registered before, so the test works from the count it finds; the new
    // callback is expected at that index.
    const uint32_t initializeBefore = lists.initialize.count;
    RegisterIMGUIModule();
    // Has to hold before the item at the old count is read in the next check.
    ASSERT_EQ(lists.initialize.count, initializeBefore + 1);
    EXPECT_EQ(lists.initialize.items[initializeBefore], &CreateIMGUIModule);
    EXPECT_EQ(lists.cleanup.items[lists.cleanup.count - 1], &DestroyIMGUIModule);
    // The lists are global, so both entries are taken out again and do not reach later tests.
    lists.initialize.Unregister(&CreateIMGUIModule);
    lists.cleanup.Unregister(&DestroyIMGUIModule);

    // A copy, not a reference, because creating and destroying the module changes the hooks. The
    // last line of the test writes it back.
    PlayerLoopHooks savedHooks = GetPlayerLoopHooks();
    CreateIMGUIModule();
    EXPECT_NE(GetPlayerLoopHooks().BeforeUpdate, nullptr) << "queued GUI events run before the updates";
    EXPECT_NE(GetPlayerLoopHooks().DisplayGUIRender, nullptr) << "each display repaints its GUI";
    DestroyIMGUIModule();
    EXPECT_EQ(GetPlayerLoopHooks().BeforeUpdate, nullptr);
    GetPlayerLoopHooks() = savedHooks;
}
