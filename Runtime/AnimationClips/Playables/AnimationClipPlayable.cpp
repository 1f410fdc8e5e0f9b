/*
 * Advances a clip's local time once per update, samples the clip there, and turns the previous and
 * current time into a window for firing events. PrepareFrame or SetTime moves the two times in
 * m_State; Evaluate and CollectEventWindows then map them with MapToClipTime, so pose and events
 * use the same clock. Sampling needs PrepareAnimationMemory to have run first and to have found
 * the clip in the animation set; otherwise Evaluate falls back to an unbound output.
 * ReleaseClipMemory drops that memory and lets it be prepared again.
 */
#include "Runtime/AnimationClips/Playables/AnimationClipPlayable.h"

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include <algorithm>

#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarEvaluationSteps.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
namespace
{
// Matches by pointer and returns the first hit, a pointer into the set's own array, so it is valid
// only as long as the set.
const AnimationSetClip* FindSetClipOf(const AnimationSet* set, const AnimationClip* clip)
{
    if (set == nullptr || set->m_ClipConstArray == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < set->m_ClipCount; ++i)
        if (set->m_ClipConstArray[i].m_Clip == clip)
            return &set->m_ClipConstArray[i];
    return nullptr;
}
}  // namespace

AnimationClipPlayable* CreateAnimationClipPlayable(AnimationClip* clip, memory::Allocator& allocator)
{
    AnimationClipPlayable* playable = NewBlobRecord<AnimationClipPlayable>(allocator);
    if (playable != nullptr)
        playable->SetClip(clip);
    return playable;
}

AnimationClipPlayable::AnimationClipPlayable()
{
    // A new clip playable writes only the values its clip animates.
    m_State.m_WriteDefaultValues = false;
}

AnimationClipPlayable::~AnimationClipPlayable()
{
    // A virtual call made in a destructor does not reach a derived class, so the override in this
    // class is the one that frees the clip memory.
    if (m_MemoryPrepared)
        ReleaseEvaluationMemory();
}

void AnimationClipPlayable::PrepareFrame(FrameData& frameData)
{
    // In state 0 both times and the update id stay as they are, so the step for this update is not
    // used up and can still be taken if playing starts before the next visit.
    if (GetPlayState() == 0)
        return;
    // Several outputs may reach this playable in one walk: it steps once per frame.
    if (m_HasStepped && frameData.m_UpdateId == m_LastUpdateId)
        return;
    m_State.m_PreviousTime = m_State.m_Time;
    // The difference is taken before the cast to float, so the cast rounds the small step and not
    // the clock values. With a multiplier of 2, a frame from 1.0 to 1.25 adds 0.5.
    m_State.m_Time += m_TimeMultiplier * float(frameData.m_Time - frameData.m_PreviousTime);
    m_LastUpdateId = frameData.m_UpdateId;
    m_HasStepped = true;
}

// The old time becomes the previous time, so the next event window spans the jump: at 0.5,
// SetTime(2) gives 0.5 to 2. Setting the same time a second time makes both ends equal and the
// window empty.
void AnimationClipPlayable::SetTime(double time)
{
    m_State.m_PreviousTime = m_State.m_Time;
    m_State.m_Time = float(time);
}

float AnimationClipPlayable::GetClipLength() const { return m_Clip != nullptr ? m_Clip->GetLength() : 0.0f; }

float AnimationClipPlayable::MapToClipTime(double localTime, bool reverse) const
{
    const ClipMuscleConstant* constant = m_Clip != nullptr ? m_Clip->GetMuscleClip() : nullptr;
    if (constant == nullptr)
        return 0.0f;
    const float length = GetClipLength();
    // The local time becomes a count of clip lengths and is not wrapped here: 3 seconds of a 2
    // second clip give 1.5. A zero length gives 0 instead of a division by zero.
    const float normalized = length != 0.0f ? float(localTime) / length : 0.0f;
    const float cycleOffset = constant->m_CycleOffset + m_State.m_CycleOffset;
    // Only the direction is passed on, as 1 or -1; the size of the playback speed plays no part in
    // the mapping.
    return ClipTimeFromNormalized(*constant, constant->m_LoopTime, normalized, cycleOffset, reverse ? -1.0f : 1.0f)
        .time;
}

void AnimationClipPlayable::PrepareAnimationMemory(const AnimationPlayableBindContext& context)
{
    // A second call does nothing until a release clears the flag, so the memory stays tied to the
    // clip and set seen by the first call.
    if (!m_MemoryPrepared)
    {
        const AnimationSetClip* setClip = FindSetClipOf(context.animationSet, m_Clip);
        const ClipMuscleConstant* constant = m_Clip != nullptr ? m_Clip->GetMuscleClip() : nullptr;
        const Clip* clip = constant != nullptr ? constant->m_Clip.Get() : nullptr;
        if (setClip != nullptr && clip != nullptr)
        {
            const uint32_t curveCount =
                context.constantSamplingOptimization ? setClip->m_TotalUsedCurveCount : GetClipCurveCount(*clip);
            // The constant and the bindings are borrowed from the clip and the set, which must
            // outlive this memory; the clip memory is owned and must go back to the same
            // allocator.
            m_Memory.constant = constant;
            m_Memory.bindings = &setClip->m_Bindings;
            m_Memory.clipMemory = CreateClipMemory(*clip, curveCount, GetAllocator());
        }
    }
    // Set even when the clip was not found, so the search is not repeated by later calls.
    m_MemoryPrepared = true;
}

void AnimationClipPlayable::EvaluateUnbound(const AnimationPlayableEvaluationContext& context,
                                            NodeOutput& output) const
{
    // The cleared mask marks every value as not written, which is the whole result unless default
    // values are to be written as well.
    ClearAnimationOutput(context, output);
    if (!m_State.m_WriteDefaultValues || output.m_ValuesMask == nullptr)
        return;
    ValueArrayMaskFill(*output.m_ValuesMask, true);
    if (context.defaultValues != nullptr && output.m_Values != nullptr)
        ValueArrayCopy(*context.defaultValues, *output.m_Values);
}

void AnimationClipPlayable::Evaluate(const AnimationPlayableEvaluationContext& context,
                                     const AnimationPlayableEvaluationConstant& evaluationConstant, NodeOutput& output)
{
    const ClipMuscleConstant* constant = m_Memory.constant;
    const Clip* clip = constant != nullptr ? constant->m_Clip.Get() : nullptr;
    // Missing clip memory is a normal case here: it is null before preparation and when the set
    // has no entry for the clip.
    if (clip == nullptr || m_Memory.clipMemory == nullptr || m_Memory.bindings == nullptr ||
        context.defaultValues == nullptr || context.temporaryAllocator == nullptr || output.m_Values == nullptr ||
        output.m_ValuesMask == nullptr)
    {
        EvaluateUnbound(context, output);
        return;
    }
    const float length = GetClipLength();
    ClipMuscleInput input;
    // Root motion takes times in clip lengths, while EvaluateClip below takes the mapped clip
    // time; the two must not be swapped.
    input.m_Time = length != 0.0f ? float(m_State.m_Time) / length : 0.0f;
    input.m_PreviousTime = length != 0.0f ? float(m_State.m_PreviousTime) / length : 0.0f;
    input.m_TargetIndex = std::clamp(evaluationConstant.targetIndex, 0, 5);
    input.m_Speed = m_State.m_Speed;
    input.m_Mirror = m_State.m_Mirror;
    input.m_CycleOffset = m_State.m_CycleOffset;
    const float clipTime = MapToClipTime(m_State.m_Time, m_State.m_Speed < 0.0f);

    ClipOutput* sampled = CreateClipOutput(*clip, *context.temporaryAllocator);
    if (sampled == nullptr)
    {
        EvaluateUnbound(context, output);
        return;
    }
    EvaluateClip(*clip, clipTime, *m_Memory.clipMemory, *sampled);
    const int32_t stride = context.animationSet != nullptr ? context.animationSet->m_IntegerStride : -1;
    ValuesFromClip(*context.defaultValues, *constant, *sampled, *m_Memory.bindings, stride, *output.m_Values,
                   *output.m_ValuesMask, m_State.m_WriteDefaultValues);
    // The sampled curves have been copied into the output values by now, so the temporary can go
    // before root motion is evaluated, which does not read it.
    DestroyClipOutput(sampled, *context.temporaryAllocator);
    if ((context.rootMotion || context.humanoid) && output.m_MotionOutput != nullptr)
        EvaluateClipRootMotion(*constant, input, *output.m_MotionOutput, *m_Memory.clipMemory);
}

void AnimationClipPlayable::ReleaseEvaluationMemory()
{
    if (m_Memory.clipMemory != nullptr)
        DestroyClipMemory(m_Memory.clipMemory, GetAllocator());
    // Resetting the pointers sends a later Evaluate down the unbound path instead of into freed
    // memory. The prepared flag is left to the callers.
    m_Memory = Memory();
}

void AnimationClipPlayable::ReleaseClipMemory()
{
    if (m_MemoryPrepared)
        ReleaseEvaluationMemory();
    m_MemoryPrepared = false;
    AnimationPlayable::ReleaseClipMemory();
}

void AnimationClipPlayable::CollectClips(AnimationClipList& clips)
{
    // Nothing filters duplicates: two playables of one clip add it twice.
    if (m_Clip != nullptr)
        clips.push_back(m_Clip);
    AnimationPlayable::CollectClips(clips);
}

Object* AnimationClipPlayable::GetAnimationAsset() const { return m_Clip; }

void AnimationClipPlayable::CollectEventWindows(AnimationEventWindowList& windows, float weight)
{
    const bool boundaryAdjustment = (m_State.m_MessageMask & kEventFlagBoundaryAdjustment) != 0;
    const bool continuation = (m_State.m_MessageMask & 2u) != 0;
    // With either flag bit set a window is collected even at zero weight, so a faded-out clip can
    // still take part in the event walk.
    if (m_Clip != nullptr && !m_Clip->GetEvents().empty() && (weight > 0.0f || boundaryAdjustment || continuation))
    {
        // Both ends are mapped as the evaluation samples the clip, so a reversed clip's window
        // runs backwards through the events it played, as the walk (by the window's speed) reads it.
        const bool reverse = m_State.m_Speed < 0.0f;
        AnimationEventWindow window;
        window.clip = m_Clip;
        window.toTime = MapToClipTime(m_State.m_Time, reverse);
        window.fromTime = MapToClipTime(m_State.m_PreviousTime, reverse);
        window.stateInfo = &m_State;
        window.clipInstanceID = m_Clip->GetInstanceID();
        window.weight = weight;
        window.speed = m_State.m_Speed * m_State.m_SpeedMultiplier;
        if (boundaryAdjustment)
        {
            // The comparisons are exact. A window from 0 to 0.1 becomes -0.000001 to 0.1, which
            // puts an event at 0 strictly inside it; toTime is left alone.
            if (window.toTime == 0.0f || window.fromTime == 0.0f)
                window.fromTime = -0.000001f;
            else if (window.toTime == 1.0f || window.fromTime == 1.0f)
                window.fromTime = 1.000001f;
        }
        windows.push_back(window);
    }
    AnimationPlayable::CollectEventWindows(windows, weight);
}
}  // namespace animation
}  // namespace kinetra
