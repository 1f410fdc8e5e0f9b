#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"

#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(TestAnimationClip)

void TestAnimationClip::InitializeClass()
{
    RegisterMessageCallback(
        kClassID, kOnDidModifyAnimatorController,
        [](Object* receiver, int, MessageData&) { ++static_cast<TestAnimationClip*>(receiver)->controllerNotifications; },
        kOnDidModifyAnimatorController.parameterClassID);
}

void* RecordingAnimationServices::CreateAnimationSetBindings(const kinetra::animation::ControllerConstant& constant,
                                                             Object* const* clips, uint32_t clipCount,
                                                             kinetra::memory::Allocator& allocator)
{
    builds.push_back(BindingsBuild{&constant, std::vector<Object*>(clips, clips + clipCount)});
    return allocator.Allocate(16, 16);
}

TwoWayLinkList* RecordingAnimationServices::GetClipUserList(Object& clip)
{
    auto* testClip = dynamic_cast<TestAnimationClip*>(&clip);
    return testClip == nullptr ? nullptr : &testClip->users;
}

float RecordingAnimationServices::GetClipLength(Object& clip)
{
    auto* testClip = dynamic_cast<TestAnimationClip*>(&clip);
    return testClip == nullptr ? 0.0f : testClip->length;
}
