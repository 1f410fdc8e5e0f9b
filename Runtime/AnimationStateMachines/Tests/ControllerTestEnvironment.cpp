#include <gtest/gtest.h>

#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"

namespace
{
class ControllerTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAnimatorControllerClasses();
        RegisterNativeClass<TestAnimationClip>(&TestAnimationClip::InitializeClass, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
    }
    void TearDown() override { Object::CleanupAllClasses(); }
};

testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new ControllerTestEnvironment);
}  // namespace
