#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

class Object;
class TwoWayLinkList;

namespace kinetra
{
namespace animation
{
struct ControllerConstant;
struct ClipMuscleConstant;
struct StateMachineMemory;

// A node of the playable graph, owned by the clip and playable layer.
struct Playable;

// The fields of a clip playable that the state machine writes each frame.
struct ClipPlayableState
{
    double m_Time = 0.0;
    double m_PreviousTime = 0.0;
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    bool m_WriteDefaultValues = true;
    uint32_t m_MessageMask = 128;
    StateMachineMemory* m_StateMachineMemory = nullptr;
    uint32_t m_StateNameHash = 0;
    uint32_t m_StatePathHash = 0;
    uint32_t m_StateFullPathHash = 0;
    uint32_t m_StateTagHash = 0;
    float m_NormalizedTime = 0.0f;
    float m_StateDuration = 0.0f;
    float m_StateSpeed = 1.0f;
    float m_SpeedMultiplier = 1.0f;
    bool m_Loop = false;
};

// What the state-machine runtime asks of the clip and playable layer above it. The animation
// module fills it at start-up; tests install recording doubles. Without it controllers build
// no bindings and clips have no users.
class AnimationRuntimeServices
{
public:
    // Animation-set bindings of a controller, built inside the allocator; clips[i] is null where
    // the reference did not resolve.
    virtual void* CreateAnimationSetBindings(const ControllerConstant& constant, Object* const* clips, uint32_t clipCount,
                                             memory::Allocator& allocator) = 0;
    // The user list of an animation clip object (class 74), or null.
    virtual TwoWayLinkList* GetClipUserList(Object& clip) = 0;
    // The clip's built muscle constant, or null.
    virtual const ClipMuscleConstant* GetClipMuscleConstant(Object& clip) = 0;
    // Stop time minus start time of the clip's muscle constant; 0 without one.
    virtual float GetClipLength(Object& clip) = 0;

    // Playables, made from and destroyed through the controller playable's allocator.
    virtual Playable* CreateMixerPlayable(memory::Allocator& allocator) = 0;
    virtual Playable* CreateClipPlayable(Object* clip, memory::Allocator& allocator) = 0;
    virtual Playable* CreatePosePlayable(memory::Allocator& allocator) = 0;
    virtual void DestroyPlayableWithInputs(Playable* playable, memory::Allocator& allocator) = 0;
    // Port -1 appends a new input.
    virtual bool Connect(Playable* child, Playable* parent, int32_t childOutputPort, int32_t parentInputPort) = 0;
    virtual void DisconnectInput(Playable* parent, int32_t port) = 0;
    virtual int32_t GetInputCount(const Playable* playable) = 0;
    virtual Playable* GetInput(const Playable* playable, int32_t port) = 0;
    virtual void SetInputWeight(Playable* playable, int32_t port, float weight) = 0;
    virtual float GetInputWeight(const Playable* playable, int32_t port) = 0;
    virtual void SetPlayState(Playable* playable, int32_t state) = 0;
    // The clip playable's fields, or null for a playable of another kind.
    virtual ClipPlayableState* GetClipPlayableState(Playable* playable) = 0;
    // The motion object a clip playable plays, or null.
    virtual Object* GetPlayableClip(Playable* playable) = 0;
    // A pose playable copies the next pose flowing through it and holds it afterwards.
    virtual void SetPoseCapturePending(Playable* playable) = 0;

protected:
    ~AnimationRuntimeServices() = default;
};

AnimationRuntimeServices* GetAnimationRuntimeServices();
void SetAnimationRuntimeServices(AnimationRuntimeServices* services);

inline constexpr int kAnimationClipClassID = 74;
// The object when it is a live animation clip, else null.
Object* AsAnimationClip(Object* object);
}  // namespace animation
}  // namespace kinetra
