/*
 * Narrows the plain Object and Playable pointers held by the state-machine runtime to clips and
 * animation playables, then forwards the call to them. A pointer of another kind is not an error
 * here: queries answer with null, zero or false, and commands do nothing. The services class holds
 * no data of its own, so one static instance can serve every caller once
 * InstallClipRuntimeServices has registered it.
 */
#include "Runtime/AnimationClips/Clips/ClipRuntimeServices.h"

#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Playables/AnimationClipPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationPosePlayable.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"

namespace
{
// The class test has to come first, because static_cast checks nothing and would hand out a
// wrongly typed pointer for any other object.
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
    // An object that is not a clip answers 0, which the caller cannot tell from a clip of zero
    // length.
    return animationClip != nullptr ? animationClip->GetLength() : 0.0f;
}

using kinetra::animation::AnimationClipPlayable;
using kinetra::animation::AnimationPlayable;
using kinetra::animation::Playable;

namespace
{
// Accepts null, so the services below can pass on whatever the runtime gave them and test the
// result once.
AnimationPlayable* ServicesAnimationPlayable(Playable* playable)
{
    return playable != nullptr ? playable->AsAnimationPlayable() : nullptr;
}

AnimationClipPlayable* ServicesClipPlayable(Playable* playable)
{
    AnimationPlayable* animation = ServicesAnimationPlayable(playable);
    return animation != nullptr ? animation->AsClipPlayable() : nullptr;
}
}  // namespace

Playable* ClipRuntimeServices::CreateMixerPlayable(kinetra::memory::Allocator& allocator)
{
    return kinetra::animation::CreateAnimationMixerPlayable(allocator);
}

Playable* ClipRuntimeServices::CreateClipPlayable(Object* clip, kinetra::memory::Allocator& allocator)
{
    // A null or an object of another class does not stop the creation: the playable is then asked
    // for with no clip.
    AnimationClip* animationClip = clip != nullptr ? AsClip(*clip) : nullptr;
    return kinetra::animation::CreateAnimationClipPlayable(animationClip, allocator);
}

Playable* ClipRuntimeServices::CreatePosePlayable(kinetra::memory::Allocator& allocator)
{
    return kinetra::animation::CreateAnimationPosePlayable(allocator);
}

void ClipRuntimeServices::DestroyPlayableWithInputs(Playable* playable, kinetra::memory::Allocator& allocator)
{
    // A playable that is not an animation playable is left as it is, along with its inputs.
    if (AnimationPlayable* animation = ServicesAnimationPlayable(playable))
        animation->DestroyTree(allocator);
}

bool ClipRuntimeServices::Connect(Playable* child, Playable* parent, int32_t childOutputPort, int32_t parentInputPort)
{
    AnimationPlayable* source = ServicesAnimationPlayable(child);
    AnimationPlayable* target = ServicesAnimationPlayable(parent);
    // Both ends must be animation playables; otherwise nothing is connected and the caller gets
    // false.
    if (source == nullptr || target == nullptr)
        return false;
    return kinetra::animation::ConnectAnimationPlayables(source, target, childOutputPort, parentInputPort);
}

void ClipRuntimeServices::DisconnectInput(Playable* parent, int32_t port)
{
    kinetra::animation::DisconnectAnimationInput(ServicesAnimationPlayable(parent), port);
}

int32_t ClipRuntimeServices::GetInputCount(const Playable* playable)
{
    return playable != nullptr ? playable->GetInputCount() : 0;
}

Playable* ClipRuntimeServices::GetInput(const Playable* playable, int32_t port)
{
    return playable != nullptr ? playable->GetInput(port) : nullptr;
}

void ClipRuntimeServices::SetInputWeight(Playable* playable, int32_t port, float weight)
{
    if (playable != nullptr)
        playable->SetInputWeight(port, weight);
}

float ClipRuntimeServices::GetInputWeight(const Playable* playable, int32_t port)
{
    // The answer for a missing playable is negative, so it differs from an input whose weight is
    // 0.
    return playable != nullptr ? playable->GetInputWeight(port) : -1.0f;
}

void ClipRuntimeServices::SetPlayState(Playable* playable, int32_t state)
{
    if (playable != nullptr)
        playable->SetPlayState(state);
}

kinetra::animation::ClipPlayableState* ClipRuntimeServices::GetClipPlayableState(Playable* playable)
{
    auto* clip = ServicesClipPlayable(playable);
    // Points at the state the playable refers to rather than a copy, so the caller's changes reach
    // it and the pointer must not outlive the playable.
    return clip != nullptr ? &clip->GetState() : nullptr;
}

Object* ClipRuntimeServices::GetPlayableClip(Playable* playable)
{
    auto* clip = ServicesClipPlayable(playable);
    return clip != nullptr ? clip->GetClip() : nullptr;
}

void ClipRuntimeServices::SetPoseCapturePending(Playable* playable)
{
    // A dynamic_cast of a null pointer gives null, so a missing playable and one of another kind
    // are both ignored by this one test.
    if (auto* pose = dynamic_cast<kinetra::animation::AnimationPosePlayable*>(playable))
        pose->RequestCapture();
}

void InstallClipRuntimeServices()
{
    // Built on the first call and kept until the program ends, so the registered pointer stays
    // valid. Further calls find services installed and change nothing.
    static ClipRuntimeServices services;
    if (kinetra::animation::GetAnimationRuntimeServices() == nullptr)
        kinetra::animation::SetAnimationRuntimeServices(&services);
}
