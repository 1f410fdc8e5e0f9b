/*
 * Prepares the object system once before the first test and takes it down after the last. Class
 * registration comes first, then the registry, the message handler and the class initialisers.
 * PhysicsListener registers its callbacks in its initialiser, so the handler tables are built
 * last.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
// The 3D physics classes and their test components registered once for the program, and the job
// scheduler the step dispatches to.
class PhysicsTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        CreateDefaultJobScheduler();
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterPhysicsTestClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
    }
    void TearDown() override
    {
        Object::CleanupAllClasses();
        DestroyGlobalJobScheduler();
    }
};

// Runs during static initialisation, before gtest starts the tests; gtest takes ownership of the
// environment and deletes it.
testing::Environment* const gPhysicsTestEnvironment = testing::AddGlobalTestEnvironment(new PhysicsTestEnvironment);
}  // namespace
