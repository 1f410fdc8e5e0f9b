/*
 * Brings up the engine parts that particle tests need and supplies their shared fixture and clock.
 * The hooks and the test environment are put in place during static initialisation; the
 * environment then registers and initialises classes once before the first test and takes them
 * down after the last. In between, each fixture creates its own game objects, and a
 * ParticleFrameClock puts a time manager into the manager context for as long as it lives.
 */
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"

#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Tests/SkinningTestSupport.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/Tests/ParticleCollisionListener.h"
#include "Runtime/ParticleSystems/Tests/TestParticleEmitter.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
// Runtime start-up (before main) creates the process file system, which stored files are written
// and read through.
struct ParticleFileSystemHooksBeforeMain
{
    ParticleFileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gParticleFileSystemHooks;

// GoogleTest calls SetUp once before the first test and TearDown once after the last, so the class
// tables and managers made here are shared by the tests of the whole program.
class ParticleSystemTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The order matters: classes are registered first, then initialised, and the handler
        // tables are built after that. A new class used by a test has to be added to this block,
        // ahead of RegisterAllClasses.
        RegisterTransformClasses();
        RegisterParticleSystemClasses();
        RegisterTestParticleEmitter();
        RegisterNativeClass<SkinnedRendererStandIn>(nullptr, nullptr, nullptr);
        RegisterNativeClass<ParticleCollisionListener>(&ParticleCollisionListener::RegisterHandlers, nullptr, nullptr);
        RegisterNativeClass<TimeManager>(nullptr, nullptr, nullptr);
        RegisterMeshClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterQualitySettingsClass();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        // The renderer base keeps one hidden game object for statically batched renderers.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
        // Undoes the set-up backwards: the manager created last goes first and the classes last.
        // The hidden game object is destroyed before either, while its class is still usable.
        DestroyPersistentManager();
        Object::CleanupAllClasses();
    }
};

// The constant exists so that the registration runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment and deletes it, so it must not be deleted
// here.
testing::Environment* const gParticleSystemTestEnvironment =
    testing::AddGlobalTestEnvironment(new ParticleSystemTestEnvironment);
}  // namespace

// Derived destructors have already run by now, which lets a derived fixture wait for its jobs
// before the systems are destroyed with their game objects.
ParticleSystemTest::~ParticleSystemTest()
{
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectImmediate(gameObject, true);
}

ParticleSystem* ParticleSystemTest::NewSystem(const char* name)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name);
    // Recorded before the component is added, so the game object is cleaned up even if adding
    // fails.
    m_GameObjects.push_back(gameObject);
    std::string error;
    auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, &error));
    // An expectation, because a GoogleTest assertion cannot be used in a function that returns a
    // value. On failure the caller gets null along with the recorded error.
    EXPECT_NE(system, nullptr) << error;
    return system;
}

void ParticleSystemTest::Step(ParticleSystem& system, float dt)
{
    // The three phases must run in this order, and preparation and update have to get the same
    // delta time.
    system.PrepareForUpdate(dt, false);
    system.Update(system.GetParticles(), false, false, 0, dt);
    system.FinishUpdate();
}

ParticleFrameClock::ParticleFrameClock()
{
    m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Time->Reset();
    // The manager is reset before it is published, and the clock is then set running, so a test
    // starts with a frame of nominal length.
    SetManagerInContext(kTimeManager, m_Time);
    Run();
}

ParticleFrameClock::~ParticleFrameClock()
{
    // Cleared before the delete so that the context never points at a destroyed manager. The slot
    // is left null; an earlier manager is not put back.
    SetManagerInContext(kTimeManager, nullptr);
    DeleteObject(m_Time);
}

void ParticleFrameClock::Run()
{
    m_Time->ResetTime(true);
}

void ParticleFrameClock::Stand()
{
    m_Time->ResetTime(false);
}
