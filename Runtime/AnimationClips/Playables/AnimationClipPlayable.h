#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Playables/AnimationPlayable.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"

class AnimationClip;

namespace kinetra
{
namespace animation
{
struct ClipMemory;
struct ClipMuscleConstant;
struct ClipBindings;

// Event flag bit 0: a window touching the exact start or end of the clip is widened past it,
// so an event placed there fires.
inline constexpr uint32_t kEventFlagBoundaryAdjustment = 1u << 0;

// Plays one clip: a local time stepped by the frame, mapped onto the clip, and the windows of
// clip time the event walk fires. Its fields are the record the state machine writes each frame.
class AnimationClipPlayable : public AnimationPlayable
{
public:
    AnimationClipPlayable* AsClipPlayable() override { return this; }
    struct Memory
    {
        const ClipMuscleConstant* constant = nullptr;
        const ClipBindings* bindings = nullptr;
        ClipMemory* clipMemory = nullptr;
    };

    AnimationClipPlayable();
    ~AnimationClipPlayable() override;

    void SetClip(AnimationClip* clip) { m_Clip = clip; }
    AnimationClip* GetClip() const { return m_Clip; }
    ClipPlayableState& GetState() { return m_State; }
    const ClipPlayableState& GetState() const { return m_State; }
    const Memory& GetMemory() const { return m_Memory; }
    void SetTimeMultiplier(float multiplier) { m_TimeMultiplier = multiplier; }

    void PrepareFrame(FrameData& frameData) override;
    void SetTime(double time) override;
    double GetTime() const override { return m_State.m_Time; }

    void PrepareAnimationMemory(const AnimationPlayableBindContext& context) override;
    void Evaluate(const AnimationPlayableEvaluationContext& context, const AnimationPlayableEvaluationConstant& constant,
                  NodeOutput& output) override;
    void CollectClips(AnimationClipList& clips) override;
    void CollectEventWindows(AnimationEventWindowList& windows, float weight) override;
    void ReleaseClipMemory() override;
    Object* GetAnimationAsset() const override;
    void SetEventFlags(int32_t flags) override { m_State.m_MessageMask = uint32_t(flags); }

    // The clip seconds a local time maps to; reverse plays the clip backwards. The clip's start
    // time when there is no baked clip.
    float MapToClipTime(double localTime, bool reverse) const;

protected:
    void ReleaseEvaluationMemory() override;

private:
    float GetClipLength() const;
    void EvaluateUnbound(const AnimationPlayableEvaluationContext& context, NodeOutput& output) const;

    Memory m_Memory;
    ClipPlayableState m_State;
    AnimationClip* m_Clip = nullptr;
    float m_TimeMultiplier = 1.0f;
    uint32_t m_LastUpdateId = 0;
    bool m_HasStepped = false;
};

// A clip playable from the allocator, its time at 0; null when the allocator has no memory.
AnimationClipPlayable* CreateAnimationClipPlayable(AnimationClip* clip, memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
