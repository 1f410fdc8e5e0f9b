#pragma once

#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"

// The clip layer's answers to the state-machine runtime: a controller's set bindings, a clip's
// user list, baked clip and length, and the animation playables its state machines are built of.
class ClipRuntimeServices : public kinetra::animation::AnimationRuntimeServices
{
public:
    void* CreateAnimationSetBindings(const kinetra::animation::ControllerConstant& constant, Object* const* clips,
                                     uint32_t clipCount, kinetra::memory::Allocator& allocator) override;
    TwoWayLinkList* GetClipUserList(Object& clip) override;
    const kinetra::animation::ClipMuscleConstant* GetClipMuscleConstant(Object& clip) override;
    float GetClipLength(Object& clip) override;

    // The animation playables; null where the allocator had no memory.
    using Playable = kinetra::animation::Playable;
    Playable* CreateMixerPlayable(kinetra::memory::Allocator& allocator) override;
    Playable* CreateClipPlayable(Object* clip, kinetra::memory::Allocator& allocator) override;
    Playable* CreatePosePlayable(kinetra::memory::Allocator& allocator) override;
    void DestroyPlayableWithInputs(Playable* playable, kinetra::memory::Allocator& allocator) override;
    bool Connect(Playable* child, Playable* parent, int32_t childOutputPort, int32_t parentInputPort) override;
    void DisconnectInput(Playable* parent, int32_t port) override;
    int32_t GetInputCount(const Playable* playable) override;
    Playable* GetInput(const Playable* playable, int32_t port) override;
    void SetInputWeight(Playable* playable, int32_t port, float weight) override;
    float GetInputWeight(const Playable* playable, int32_t port) override;
    void SetPlayState(Playable* playable, int32_t state) override;
    kinetra::animation::ClipPlayableState* GetClipPlayableState(Playable* playable) override;
    Object* GetPlayableClip(Playable* playable) override;
    void SetPoseCapturePending(Playable* playable) override;
};

// Installs the clip layer's services unless other services are installed already.
void InstallClipRuntimeServices();
