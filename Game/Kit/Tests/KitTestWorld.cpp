/*
 * Starts the engine and the managed runtime once per process, then gives each test its own clock,
 * physics managers and tag manager. Start-up runs in a fixed order: native classes are registered
 * and initialised, the bindings and the runtime follow, then the three managed assemblies, and
 * last the scripting manager that opens them. A test builds objects and scripts through the
 * fixture and moves time on with RunFrame. TearDown destroys what the test left behind, resets the
 * shared hooks and recordings, and deletes the managers in the reverse order of their creation.
 * The process-wide state is taken down by a test environment after the last test.
 */
#include "Game/Kit/Tests/KitTestWorld.h"

#include <algorithm>

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/InstanceHooks.h"
#include "Game/Kit/Tests/KitTestScripts.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptFramePasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
// Runtime start-up (before main) creates the process file system, which built levels are read
// through.
const bool gKitFileSystemHooks = [] {
    // Runs while the globals are initialised, since the hooks have to be in place before the
    // runtime creates its file system.
    InstallRuntimeFileSystemHooks();
    return true;
}();

// Undoes StartKitWorld at the end of the run. Script assets and the identity transform are
// destroyed while the class system still works, because the final class clean-up comes last.
class KitWorldEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        // The script assets that adding components made at run time, by the tests or by the kit.
        std::vector<Object*> scripts;
        Object::FindObjectsOfType(MonoScript::kClassID, scripts, false);
        for (Object* script : scripts)
            DeleteObject(script);
        DestroyPersistentManager();
        // The hidden transform the renderers' class set-up made.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
        Object::CleanupAllClasses();
    }
};

void StartKitWorld()
{
    // GoogleTest takes ownership of the environment. It is added while tests are already running,
    // so it does its work in TearDown alone.
    testing::AddGlobalTestEnvironment(new KitWorldEnvironment);
    LogCapture quiet;
    // The 3D physics step hands its work to the job scheduler.
    if (!HasGlobalJobScheduler())
        CreateDefaultJobScheduler();
    // Transforms, frame managers and the rendering classes with the cameras.
    RegisterRenderingClasses();
    RegisterSceneManagementClasses();
    RegisterMonoClasses();
    RegisterAudioClasses();
    RegisterParticleSystemClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    RegisterAllClasses();
    // Works on the classes registered so far, so a new Register call belongs above this line.
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    CreatePhysics2DModule();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    (void)gKitFileSystemHooks;
    CreatePersistentManager();

    // As the player does: the bindings' tables first, then the runtime, which registers them.
    RegisterEngineBindings();
    const char* arguments[] = {"KitTests"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    RegisterKitAssembly();
    KitTest::RegisterKitTestScripts();

    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    // These names have to match the images registered above, because loading the manager opens the
    // assemblies by this list. A further test assembly needs both a registration and an entry
    // here.
    manager->GetAssemblyNames() = {"OrvexEngine.dll", Quillomar::kKitAssemblyName, KitTest::kFixtureImage};
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
}
}

namespace KitTest
{
// The typed helpers cast this result without a check, so the caller has to name the wrapper type
// that fits the native object.
XelcorObject* ManagedObjectOf(Object* native) { return reinterpret_cast<XelcorObject*>(GetOrCreateManagedWrapper(native)); }

OrvexEngine::GameObject* ManagedGameObject(GameObject& native) { return Managed<OrvexEngine::GameObject>(&native); }

OrvexEngine::Transform* ManagedTransform(GameObject& native) { return Managed<OrvexEngine::Transform>(GetTransformOf(native)); }
}

void KitWorldTest::SetUpTestSuite()
{
    // GoogleTest calls this once for every suite built on the fixture. The local static lets the
    // first call start the world and turns later ones into no-ops.
    static const bool started = [] {
        StartKitWorld();
        return true;
    }();
    (void)started;
}

void KitWorldTest::SetUp()
{
    // A raising script is logged where it ran; the player would otherwise quit.
    SetForwardScriptExceptions(false);
    m_Clock.Start();
    m_Physics = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kPhysicsManager, m_Physics);
    m_Physics->Reset();
    m_Physics->AfterLoad(0);
    m_Physics2DSettings =
        static_cast<Physics2DSettings*>(Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Physics2DSettings->Reset();
    m_Physics2DSettings->AfterLoad(0);
    SetManagerInContext(kPhysics2DSettings, m_Physics2DSettings);
    // The built-in tags, which the objects' tag property reads.
    m_Tags = static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Tags->Reset();
    SetManagerInContext(kTagManager, m_Tags);
    // TearDown searches this list with a binary search, so the ids have to be in ascending order.
    // Taken last, it covers what existed before the test body made anything.
    Object::FindAllInstanceIDsOfType(GameObject::kClassID, m_GameObjectsBefore, true);
}

void KitWorldTest::TearDown()
{
    // The test's own objects, then whatever the pools cloned from them.
    m_Created.DestroyAll();
    std::vector<int> gameObjectsAfter;
    Object::FindAllInstanceIDsOfType(GameObject::kClassID, gameObjectsAfter, true);
    // Walks ids rather than pointers, because destroying a root also takes its children and may
    // remove objects later in the list; their ids then resolve to null and are skipped. Only new
    // roots are destroyed directly, so a clone parented under a pool goes with the pool.
    for (int id : gameObjectsAfter)
        if (!std::binary_search(m_GameObjectsBefore.begin(), m_GameObjectsBefore.end(), id))
            if (auto* gameObject = static_cast<GameObject*>(Object::IDToPointer(id)); gameObject != nullptr && GetTransformOf(*gameObject)->GetParent() == nullptr)
                DestroyObjectImmediate(gameObject, true);
    m_GameObjectsBefore.clear();
    Quillomar::InstanceHooks::instantiateHook = nullptr;
    Quillomar::InstanceHooks::destroyHook = nullptr;
    // Comes after the destruction above, so anything recorded while objects were dying is wiped as
    // well.
    KitTest::ResetKitTestScripts();
    // Each manager leaves the context before it is deleted, so the context never points at a freed
    // one.
    SetManagerInContext(kTagManager, nullptr);
    DeleteObject(m_Tags);
    SetManagerInContext(kPhysics2DSettings, nullptr);
    DeleteObject(m_Physics2DSettings);
    SetManagerInContext(kPhysicsManager, nullptr);
    DeleteObject(m_Physics);
    m_Clock.Stop();
    // Managed objects that only this test held are collected and finalized now, instead of at some
    // later moment inside another test.
    xelcor_api_gc_collect(0);
    xelcor::RunPendingFinalizers();
    SetForwardScriptExceptions(true);
}

GameObject& KitWorldTest::MakeGameObject(const char* name, GameObject* parent)
{
    return m_Created.Make(name, parent);
}

XelcorObject* KitWorldTest::AddScript(GameObject& gameObject, XelcorClass* klass)
{
    return ScriptComponentTesting::AddScriptComponent(gameObject, klass);
}

void KitWorldTest::RunFrame(double seconds)
{
    // The clock moves first, so physics and scripts see the new time. The length does not change
    // the number of steps: RunFrame(1.0) still simulates once, and only several frames give
    // several steps.
    m_Clock.Advance(seconds);
    // One physics step a frame, before the scripts, as the player's fixed steps run.
    m_Physics->Simulate();
    static_cast<Physics2DManager*>(GetPhysics2DInterface())->StepWorld2D();
    RunScriptFramePasses();
    // Runs last, so an object whose destruction was delayed during the script passes is still
    // there for the rest of them.
    GetDelayedCallManager().Update(kEndOfFrame);
}

void KitWorldTest::RunFrames(int count, double seconds)
{
    for (int frame = 0; frame < count; ++frame)
        RunFrame(seconds);
}
