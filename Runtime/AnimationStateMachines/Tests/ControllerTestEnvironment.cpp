#include <gtest/gtest.h>

#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationScriptFixtures.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"

namespace
{
void RegisterAnimationTestClasses()
{
    RegisterAnimatorControllerClasses();
    RegisterNativeClass<TestAnimationClip>(&TestAnimationClip::InitializeClass, nullptr, nullptr);
}

void BeforeFixtureAssembly()
{
    kinetra::animation::RegisterStateMachineBehaviourMessages();
    AnimationFixture::RegisterAnimationFixtureAssembly();
}

// The engine classes, the managed runtime with the engine assembly and the animation fixture
// classes, loaded through a scripting manager as the player loads them.
class ControllerTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        LogCapture quiet;
        StartStandaloneScripting("AnimationStateMachinesTests", "AnimationFixture.dll", {}, &RegisterAnimationTestClasses,
                                 &BeforeFixtureAssembly);
        // Script exceptions are logged here, not handed to the player's quit path.
        SetForwardScriptExceptions(false);
        // Stored files are read through the persistent manager's reading machinery.
        CreatePersistentManager();
    }
    void TearDown() override { DestroyPersistentManager(); }
};

testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new ControllerTestEnvironment);
}  // namespace
