/*
 * Drives module start-up and shutdown with a fake physics module and checks the order of the
 * callbacks. Callbacks append their names to a shared list, and the physics slot is read before,
 * between and after the two phases. Further tests cover the process-wide record, empty interface
 * slots and the cached colour space. Some of these read global state, so they depend on what has
 * already run in the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Tests/Support/PhysicsInterfaceStub.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

namespace
{
std::vector<std::string> gModuleSteps;
// The registration function takes no arguments, so it finds the record through this pointer, which
// must be set before InitializeModules.
ModuleLifecycleCallbacks* gRecordUnderTest = nullptr;

class FakePhysicsModule : public PhysicsInterfaceStub
{
};
FakePhysicsModule gFakePhysicsModule;

void CreateFakePhysics()
{
    gModuleSteps.push_back("create");
    // The slot receives the address of a static object, so clearing it later frees nothing.
    SetPhysicsInterface(&gFakePhysicsModule);
}
void DestroyFakePhysics()
{
    gModuleSteps.push_back("destroy");
    SetPhysicsInterface(nullptr);
}
void DoNothing() {}
void LateInitializer(void*) { gModuleSteps.push_back("initializer"); }
void RunOnceCallback() { gModuleSteps.push_back("run once"); }

// Stands in for the object model's module registration: one module with an interface slot.
void RegisterFakeModules()
{
    gModuleSteps.push_back("register");
    // Puts an entry in the secondary list that leaves no step behind, so the expected order says
    // nothing about that list.
    gRecordUnderTest->secondary.Register(DoNothing);
    gRecordUnderTest->initialize.Register(CreateFakePhysics);
    gRecordUnderTest->cleanup.Register(DestroyFakePhysics);
    // Added while registration is running, yet its step comes before "run once", so the
    // initializers must run after registration and before the runOnce callbacks.
    RegisterInitCleanupPair(LateInitializer, nullptr, 0, nullptr);
}
}

TEST(ModuleRegistration, RunsOnceAndPublishesTheInterface)
{
    ModuleLifecycleCallbacks record{};
    gRecordUnderTest = &record;
    gModuleSteps.clear();
    record.runOnce.Register(RunOnceCallback);
    SetModuleRegistrationFunction(RegisterFakeModules);

    EXPECT_EQ(GetPhysicsInterface(), nullptr);  // no physics module linked yet
    InitializeModules(record);
    EXPECT_EQ(GetPhysicsInterface(), &gFakePhysicsModule);
    CleanupModules(record);
    EXPECT_EQ(GetPhysicsInterface(), nullptr);
    // The record is already marked as done, so this call must not add a second "register" step.
    RunModuleRegistration(record);

    // Both globals are reset because the record is local, and RegisterFakeModules would follow a
    // dead pointer if it were called later.
    SetModuleRegistrationFunction(nullptr);
    gRecordUnderTest = nullptr;
    const std::vector<std::string> expected = {"register", "initializer", "run once", "create", "destroy"};
    EXPECT_EQ(gModuleSteps, expected);
    EXPECT_TRUE(record.registrationDone);
}

TEST(ModuleRegistration, ProcessRecordIsCreatedOnFirstUse)
{
    ModuleLifecycleCallbacks& first = GetModuleLifecycleCallbacks();
    EXPECT_EQ(&first, &GetModuleLifecycleCallbacks());
}

TEST(ModuleInterfaces, UnfilledSlotsAreNull)
{
    EXPECT_EQ(GetTerrainModuleInterface(), nullptr);
    EXPECT_EQ(GetCullingModuleInterface(), nullptr);
    EXPECT_EQ(GetVRModuleInterface(), nullptr);
    EXPECT_EQ(GetAudioInterface(), nullptr);
    EXPECT_EQ(GetAnimationInterface(), nullptr);
    EXPECT_EQ(GetParticleSystemInterface(), nullptr);
}

namespace
{
// Returning false means there is no answer yet, and the argument is left untouched.
bool NoPlayerSettings(int&) { return false; }
bool LinearPlayerSettings(int& colorSpace)
{
    colorSpace = 1;
    return true;
}
}

TEST(EffectiveColorSpace, CachesWhatThePlayerSettingsSay)
{
    // The cache outlives this test, so the value is unknown here only if no query has succeeded
    // earlier in the process.
    EXPECT_EQ(GetEffectiveColorSpace(), kUnknownColorSpace);
    SetActiveColorSpaceQuery(NoPlayerSettings);
    // A failed query must not be cached, or the next query could not change the result to 1.
    EXPECT_EQ(GetEffectiveColorSpace(), kUnknownColorSpace);
    SetActiveColorSpaceQuery(LinearPlayerSettings);
    EXPECT_EQ(GetEffectiveColorSpace(), 1);
    // With the query removed, the value can only come from the cache.
    SetActiveColorSpaceQuery(nullptr);
    EXPECT_EQ(GetCachedColorSpace(), 1);
}
