#include <gtest/gtest.h>

#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationClips/Tests/DirectorTestSupport.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"

namespace
{
class AnimationClipTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterAnimationClasses();
        RegisterBindingTestComponents();
        RegisterFrameManagerClasses();
        RegisterNativeClass<RecordingDirectorPlayer>(nullptr, nullptr, nullptr);
        RegisterNativeClass<MotionUserStandIn>(&MotionUserStandIn::RegisterHandlers, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        RegisterRecordingDirectorPlayerClass();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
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
