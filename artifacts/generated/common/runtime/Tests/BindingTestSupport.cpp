/*
 * Brings up the engine and the scripting runtime once for the whole test program, and supplies the
 * helpers that individual tests use to make and dispose of objects. The environment registers
 * native classes, then starts the runtime with its assemblies, then loads them through a scripting
 * manager; that order matters because later steps look up what earlier ones registered.
 * BindingTest works at a smaller scale: it remembers instance IDs during a test and destroys those
 * objects when the test ends.
 */
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

#include "Managed/Analytics/AnalyticsAssembly.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/Tests/TestParticleEmitter.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Support/LogCapture.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"

namespace
{
class BindingTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The shell's keyboard, touches and events reach scripts as in the player.
        InstallScriptingShellServices();
        // Native class families are registered ahead of InitializeAllClasses, which sets up what
        // has been registered by then. A family needed by a new test belongs in this block.
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterSceneManagementClasses();
        RegisterMeshClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterCameraRenderingClasses();
        RegisterTextClasses();
        RegisterCanvasClasses();
        RegisterMonoClasses();
        RegisterPhysicsClasses();
        RegisterAudioClasses();
        RegisterNetworkingClasses();
        RegisterParticleSystemClasses();
        RegisterAnimationClasses();
        RegisterTestParticleEmitter();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        // A handler may already exist at this point, so one is created only when it is missing.
        if (!HasMessageHandler())
            CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        // Built after the class initialisation callbacks, so that message handlers they register
        // are included.
        GetMessageHandler().BuildHandlerTables();

        // As the player does: the tables first, then the runtime, which registers them all.
        RegisterEngineBindings();
        const char* arguments[] = {"EngineBindings Tests"};
        StartScriptingRuntime("", "", 1, arguments);
        RegisterOrvexEngineAssembly();
        RegisterAnalyticsAssembly();
        BindingFixture::RegisterBindingFixtureScripts();
        InstallManagedWrapperBridge();
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kMonoManager, manager);
        // The names must be set before AfterLoad, which loads the assemblies they list, and must
        // match those registered above.
        manager->GetAssemblyNames() = {"OrvexEngine.dll", "OrvexEngine.Analytics.dll", "EngineBindingsFixture.dll"};
        // Lives until SetUp returns, so it captures log output from the remaining steps as well as
        // from the load.
        LogCapture quiet;
        manager->AfterLoad(0);
        // Looks up classes in the loaded assemblies, hence its place after AfterLoad.
        FillCoreScriptingClasses();
        // The cameras' screen, and the table of renderers culling walks.
        GetScreenManagerIPhone().Reset();
        // Sizing follows the reset so that the 200 by 100 screen is what the cameras see.
        GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
        InitializeRendererScene();
    }
    void TearDown() override
    {
        CleanupRendererScene();
        // The hidden transform the renderers' class set-up made.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
        // Comes last because destroying the identity transform's game object still needs the class
        // data.
        Object::CleanupAllClasses();
    }
};

// The initialiser runs before main and so registers the environment in time. GoogleTest takes
// ownership of the object, so it must not be deleted here.
testing::Environment* const gBindingTestEnvironment = testing::AddGlobalTestEnvironment(new BindingTestEnvironment);
}  // namespace

System::String* Text(const char* text) { return System::String::FromUtf8(text); }

// ManagedOf casts this result without checking, so its caller must name a managed type that fits
// the native object.
XelcorObject* WrapperOf(Object* object) { return GetOrCreateManagedWrapper(object); }

void BindingTest::TearDown()
{
    // Walks backwards, so IDs 10, 11, 12 are destroyed as 12, 11, 10. IDs are stored instead of
    // pointers because a test may have destroyed an object itself; its ID then resolves to null
    // and is skipped, as does an ID tracked twice.
    for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
        if (Object* object = Object::IDToPointer(*it))
            DestroyObjectImmediate(object, true);
    m_Created.clear();
}

GameObject& BindingTest::MakeGameObject(const char* name, std::vector<std::string> components)
{
    // Puts the transform first, turning {"Camera"} into {"Transform", "Camera"}; callers therefore
    // leave it out of their list. The vector is a copy, so theirs is unchanged.
    components.insert(components.begin(), "Transform");
    GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, components);
    // Tracking hands clean-up to TearDown, so the returned reference must not be used beyond the
    // test.
    TrackID(gameObject->GetInstanceID());
    return *gameObject;
}

// Matches derived classes too, so a base class ID finds a more specific component. Being
// untemplated, it keeps the lookup out of the header's ComponentOf, which just casts the result.
Component* BindingTest::FindComponentOf(GameObject& gameObject, int classID)
{
    return gameObject.FindComponentDerivedFrom(classID);
}
