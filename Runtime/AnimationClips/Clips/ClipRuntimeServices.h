#pragma once

#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"

// The clip layer's answers to the state-machine runtime: a controller's set bindings, a clip's
// user list, baked clip and length. Playables come with the animation module, which takes the
// services over at start-up; until then they are absent (null, nothing connected).
class ClipRuntimeServices : public kinetra::animation::AnimationRuntimeServices
{
public:
    void* CreateAnimationSetBindings(const kinetra::animation::ControllerConstant& constant, Object* const* clips,
                                     uint32_t clipCount, kinetra::memory::Allocator& allocator) override;
    TwoWayLinkList* GetClipUserList(Object& clip) override;
    const kinetra::animation::ClipMuscleConstant* GetClipMuscleConstant(Object& clip) override;
    float GetClipLength(Object& clip) override;

    using Playable = kinetra::animation::Playable;
    Playable* CreateMixerPlayable(kinetra::memory::Allocator&) override { return nullptr; }
    Playable* CreateClipPlayable(Object*, kinetra::memory::Allocator&) override { return nullptr; }
    Playable* CreatePosePlayable(kinetra::memory::Allocator&) override { return nullptr; }
    void DestroyPlayableWithInputs(Playable*, kinetra::memory::Allocator&) override {}
    bool Connect(Playable*, Playable*, int32_t, int32_t) override { return false; }
    void DisconnectInput(Playable*, int32_t) override {}
    int32_t GetInputCount(const Playable*) override { return 0; }
    Playable* GetInput(const Playable*, int32_t) override { return nullptr; }
    void SetInputWeight(Playable*, int32_t, float) override {}
    float GetInputWeight(const Playable*, int32_t) override { return -1.0f; }
    void SetPlayState(Playable*, int32_t) override {}
    kinetra::animation::ClipPlayableState* GetClipPlayableState(Playable*) override { return nullptr; }
    Object* GetPlayableClip(Playable*) override { return nullptr; }
    void SetPoseCapturePending(Playable*) override {}
};

// Installs the clip layer's services unless other services are installed already.
void InstallClipRuntimeServices();
