/*
 * Brings up the engine classes and the managed runtime once per process, then gives each UI test
 * its own input manager, manual clock and set of game objects on top of them. StartWorld has to
 * run before a fixture's SetUp, because SetUp produces its input manager from the registered
 * engine classes. TearDown takes the per-test state apart and collects the managed heap, so
 * wrappers and UI singletons of one test do not reach the next. In between, a test drives the
 * world with RunFrame, which keeps a fixed order of steps.
 */
#include "Managed/UIBase/Tests/UITestWorld.h"

#include <algorithm>

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PerTestReset.h"
#include "Tests/Support/ScriptComponentTesting.h"

namespace
{
class UIWorldEnvironment : public testing::Environment
{
public:
    // The program ends as the player does: the runtime's shutdown finalizes what is still reached
    // (a text a stack slot of an unoptimised test kept), so no native record outlives it.
    void TearDown() override
    {
        ScriptComponentTesting::DeleteScriptAssetsMadeAtRunTime();
        xelcor::ShutdownRuntime();
    }
};
}

namespace UITest
{
void StartWorld(const char* fixtureImage, std::initializer_list<xelcor::ClassGetter> fixtureClasses, void (*registerUI)())
{
    // Set before any registration, so a second call returns at once and its arguments are ignored,
    // even if they name another fixture image.
    static bool started = false;
    if (started)
        return;
    started = true;
    testing::AddGlobalTestEnvironment(new UIWorldEnvironment);
    RegisterPerTestReset(&OrvexEngine::UI::ResetUIStatics);
    // Lives until the function returns, so the whole start-up below runs inside the capture.
    LogCapture quiet;
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterMonoClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();

    const char* arguments[] = {"UITests"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    registerUI();
    xelcor::RegisterAssembly(fixtureImage, fixtureClasses);

    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    // Filled before AfterLoad, so the manager already has its three names when that runs. The last
    // one is the same name the fixture classes were registered under above.
    manager->GetAssemblyNames() = {"OrvexEngine.dll", OrvexEngine::UI::kUIImageName, fixtureImage};
    manager->AfterLoad(0);
    GetCoreScriptingClasses();
}

XelcorObject* ManagedObjectOf(Object* native)
{
    return reinterpret_cast<XelcorObject*>(GetOrCreateManagedWrapper(native));
}
}

void UIWorldTest::SetUp()
{
    // A raising handler is logged where it ran; the player would otherwise quit.
    SetForwardScriptExceptions(false);
    m_Clock.Start();
    m_Input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Input->Reset();
    SetManagerInContext(kInputManager, m_Input);
}

void UIWorldTest::TearDown()
{
    // The objects go first, while the input manager and the clock still exist for any code their
    // destruction runs. The statics are cleared ahead of the collection below, since the collector
    // scans them and would keep what they reach.
    m_Created.DestroyAll();
    OrvexEngine::UI::ResetUIStatics();
    // Cleared before the delete, so the context does not hold a pointer to a destroyed manager.
    SetManagerInContext(kInputManager, nullptr);
    DeleteObject(m_Input);
    m_Clock.Stop();
    xelcor_api_gc_collect(0);
    // Finalizers left pending by the collection run here rather than in the middle of a later
    // test.
    xelcor::RunPendingFinalizers();
    SetForwardScriptExceptions(true);
}

GameObject& UIWorldTest::MakeGameObject(const char* name, GameObject* parent)
{
    return m_Created.Make(name, parent);
}

XelcorObject* UIWorldTest::AddScript(GameObject& gameObject, XelcorClass* klass)
{
    return ScriptComponentTesting::AddScriptComponent(gameObject, klass);
}

void UIWorldTest::AdvanceTime(double seconds)
{
    m_Clock.Advance(seconds);
}

void UIWorldTest::RunFrame(double seconds)
{
    // Input is stepped before the clock moves, while delayed calls and both behaviour passes see
    // the advanced time. NextFrame comes last, so the updates still read this frame's input state.
    m_Input->Update();
    AdvanceTime(seconds);
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    m_Input->NextFrame();
}
