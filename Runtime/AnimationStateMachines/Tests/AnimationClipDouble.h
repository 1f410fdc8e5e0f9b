#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"

// Stands in for the animation clip (the "AnimationClip" row): a user list, a length, and a
// count of the controller notifications it received as a user.
class TestAnimationClip : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(TestAnimationClip, NamedObject, 74)
public:
    TestAnimationClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) { users.SetOwner(this); }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    static void InitializeClass();

    TwoWayLinkList users;
    float length = 1.0f;
    int controllerNotifications = 0;
};

namespace kinetra
{
namespace animation
{
// The recording graph's node: its inputs with their weights and what a clip or pose playable holds.
struct Playable
{
    enum Kind
    {
        kMixer,
        kClip,
        kPose,
    };
    Kind kind = kMixer;
    std::vector<std::pair<Playable*, float>> inputs;
    ClipPlayableState clipState;
    Object* clip = nullptr;
    bool capturePending = false;
    int32_t playState = 1;
    bool destroyed = false;
};
}  // namespace animation
}  // namespace kinetra

// The clip and playable layer as the controller and the state machines see it: records every
// bindings build and keeps a small playable graph.
class RecordingAnimationServices : public kinetra::animation::AnimationRuntimeServices
{
public:
    using Playable = kinetra::animation::Playable;

    struct BindingsBuild
    {
        const kinetra::animation::ControllerConstant* constant;
        std::vector<Object*> clips;
    };

    void* CreateAnimationSetBindings(const kinetra::animation::ControllerConstant& constant, Object* const* clips,
                                     uint32_t clipCount, kinetra::memory::Allocator& allocator) override;
    TwoWayLinkList* GetClipUserList(Object& clip) override;
    const kinetra::animation::ClipMuscleConstant* GetClipMuscleConstant(Object&) override { return nullptr; }
    float GetClipLength(Object& clip) override;

    Playable* CreateMixerPlayable(kinetra::memory::Allocator&) override { return Make(Playable::kMixer, nullptr); }
    Playable* CreateClipPlayable(Object* clip, kinetra::memory::Allocator&) override { return Make(Playable::kClip, clip); }
    Playable* CreatePosePlayable(kinetra::memory::Allocator&) override { return Make(Playable::kPose, nullptr); }
    void DestroyPlayableWithInputs(Playable* playable, kinetra::memory::Allocator& allocator) override;
    bool Connect(Playable* child, Playable* parent, int32_t childOutputPort, int32_t parentInputPort) override;
    void DisconnectInput(Playable* parent, int32_t port) override;
    int32_t GetInputCount(const Playable* playable) override { return int32_t(playable->inputs.size()); }
    Playable* GetInput(const Playable* playable, int32_t port) override;
    void SetInputWeight(Playable* playable, int32_t port, float weight) override;
    float GetInputWeight(const Playable* playable, int32_t port) override;
    void SetPlayState(Playable* playable, int32_t state) override { playable->playState = state; }
    kinetra::animation::ClipPlayableState* GetClipPlayableState(Playable* playable) override
    {
        return playable != nullptr && playable->kind == Playable::kClip ? &playable->clipState : nullptr;
    }
    Object* GetPlayableClip(Playable* playable) override { return playable != nullptr ? playable->clip : nullptr; }
    void SetPoseCapturePending(Playable* playable) override { playable->capturePending = true; }

    size_t LivePlayables(Playable::Kind kind) const;

    std::vector<BindingsBuild> builds;
    std::vector<std::unique_ptr<Playable>> playables;
    int destroyed = 0;

private:
    Playable* Make(Playable::Kind kind, Object* clip);
};

// Installs the recording services for the scope of a test.
struct ScopedRecordingServices
{
    ScopedRecordingServices() { kinetra::animation::SetAnimationRuntimeServices(&services); }
    ~ScopedRecordingServices() { kinetra::animation::SetAnimationRuntimeServices(nullptr); }
    RecordingAnimationServices services;
};
