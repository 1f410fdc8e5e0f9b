/*
 * Brings up the object system, the 2D physics module and the test world once before the program's
 * tests, and takes them down after the last one. Class registration comes before the registry is
 * built, the module is created before the classes' initialisers run, and the world starts last
 * because producing its settings object needs finished classes.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/MeshesRenderers/Tests/RendererTestSupport.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
// The 2D physics classes and their test components registered once for the program, and the
// 2D module and world made.
class Physics2DTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        CreateDefaultJobScheduler();
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterPhysics2DTestClasses();
        RegisterNativeClass<TestRenderer>(nullptr, nullptr, nullptr);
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
        // The world's settings object is deleted while its class still exists, so this comes
        // before the class cleanup.
        StopPhysics2DTestWorld();
        CleanupRendererTestObjects();
        Object::CleanupAllClasses();
        DestroyPhysics2DModule();
        DestroyGlobalJobScheduler();
    }
};

// GoogleTest owns and deletes the environment. The variable exists so that the registration runs
// during static initialisation, before the tests start.
testing::Environment* const gPhysics2DTestEnvironment = testing::AddGlobalTestEnvironment(new Physics2DTestEnvironment);
}  // namespace
