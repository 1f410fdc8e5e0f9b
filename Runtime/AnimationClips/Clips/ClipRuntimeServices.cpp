#include "Runtime/AnimationClips/Clips/ClipRuntimeServices.h"

#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"

namespace
{
AnimationClip* AsClip(Object& object)
{
    return object.IsDerivedFrom(AnimationClip::kClassID) ? static_cast<AnimationClip*>(&object) : nullptr;
}
}  // namespace

void* ClipRuntimeServices::CreateAnimationSetBindings(const kinetra::animation::ControllerConstant& constant,
                                                      Object* const* clips, uint32_t clipCount,
                                                      kinetra::memory::Allocator& allocator)
{
    return BuildControllerAnimationSetBindings(&constant, clips, clipCount, allocator);
}

TwoWayLinkList* ClipRuntimeServices::GetClipUserList(Object& clip)
{
    AnimationClip* animationClip = AsClip(clip);
    return animationClip != nullptr ? &animationClip->GetUsers() : nullptr;
}

const kinetra::animation::ClipMuscleConstant* ClipRuntimeServices::GetClipMuscleConstant(Object& clip)
{
    AnimationClip* animationClip = AsClip(clip);
    return animationClip != nullptr ? animationClip->GetMuscleClip() : nullptr;
}

float ClipRuntimeServices::GetClipLength(Object& clip)
{
    AnimationClip* animationClip = AsClip(clip);
    return animationClip != nullptr ? animationClip->GetLength() : 0.0f;
}

void InstallClipRuntimeServices()
{
    static ClipRuntimeServices services;
    if (kinetra::animation::GetAnimationRuntimeServices() == nullptr)
        kinetra::animation::SetAnimationRuntimeServices(&services);
}
