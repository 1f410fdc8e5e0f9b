#include <gtest/gtest.h>

#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorScriptFixtures.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationClips/Tests/DirectorTestSupport.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"

namespace
{
void RegisterAnimationClipTestClasses()
{
    RegisterAnimationClasses();
    RegisterBindingTestComponents();
    RegisterFrameManagerClasses();
    RegisterNativeClass<RecordingDirectorPlayer>(nullptr, nullptr, nullptr);
    RegisterNativeClass<MotionUserStandIn>(&MotionUserStandIn::RegisterHandlers, nullptr, nullptr);
}

// The engine classes with the managed runtime, the engine assembly and the animator's script
// fixtures, loaded through a scripting manager as the player loads them.
class AnimationClipTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        LogCapture quiet;
        StartStandaloneScripting("AnimationClipsTests", "AnimatorFixture.dll", {}, &RegisterAnimationClipTestClasses,
                                 &AnimatorFixture::RegisterAnimatorFixtureAssembly);
        RegisterRecordingDirectorPlayerClass();
        // Script exceptions are logged here, not handed to the player's quit path.
        SetForwardScriptExceptions(false);
        // Stored files are read through the persistent manager's reading machinery.
        CreatePersistentManager();
    }
    void TearDown() override
    {
        DestroyPersistentManager();
        Object::CleanupAllClasses();
    }
};

testing::Environment* const gAnimationClipEnvironment = testing::AddGlobalTestEnvironment(new AnimationClipTestEnvironment);
}  // namespace
