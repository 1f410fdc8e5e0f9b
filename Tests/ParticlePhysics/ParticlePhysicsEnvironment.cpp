/*
 * Brings up the object model, both physics worlds' classes and the particle classes once for the
 * test program, and takes them down after the last test. A static object hands the environment to
 * GoogleTest before the tests start. Setup goes from the job scheduler through class registration
 * and initialisation to the 2D test world, and teardown ends with the scheduler.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
// The physics tests' classes and worlds (3D and 2D) with the particle classes beside them.
class ParticlePhysicsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        CreateDefaultJobScheduler();
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterPhysicsTestClasses();
        RegisterPhysics2DTestClasses();
        RegisterParticleSystemClasses();
        RegisterQualitySettingsClass();
        // Follows the separate registrations, so a further class belongs above this line to be
        // there when the classes are initialised.
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        CreatePhysics2DModule();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        StartPhysics2DTestWorld();
    }
    void TearDown() override
    {
        // The renderer base keeps one hidden game object for statically batched renderers.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
        // The world stops while its classes and the 2D module still exist; both are taken down
        // after it.
        StopPhysics2DTestWorld();
        Object::CleanupAllClasses();
        DestroyPhysics2DModule();
        DestroyGlobalJobScheduler();
    }
};

testing::Environment* const gParticlePhysicsEnvironment =
    testing::AddGlobalTestEnvironment(new ParticlePhysicsEnvironment);
}  // namespace
