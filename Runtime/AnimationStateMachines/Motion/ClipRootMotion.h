#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"

namespace kinetra
{
namespace animation
{
// What a clip node passes to the clip evaluations each step.
struct ClipMuscleInput
{
    float m_Time = 0.0f;  // current time, normalised (clip seconds / clip length), unwrapped
    float m_PreviousTime = 0.0f;  // previous time, normalised
    int32_t m_TargetIndex = 0;  // match target, 0..5
    float m_TargetTime = 0.0f;
    float m_Speed = 1.0f;  // playback direction and rate
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;  // added to the clip's own
};

struct ClipTime
{
    float time = 0.0f;  // seconds on the clip
    float length = 0.0f;  // stop minus start time
    float effective = 0.0f;  // the normalised time used, in [0, 1]
    float cycles = 0.0f;  // whole part of the looped normalised time
};

// The one mapping from a node's normalised time to the clip's time: a looping clip wraps the
// time plus cycle offset into [0, 1) (negative times count their cycles down from zero), any
// other clip clamps the time; a negative direction plays the clip backwards.
ClipTime ClipTimeFromNormalized(const ClipMuscleConstant& constant, bool loop, float normalizedTime, float cycleOffset,
                                float direction);

// The curve a built-in row is animated by, -1 when none or when the clip has no such curve.
int32_t GetClipCurveForRow(const ClipMuscleConstant& constant, uint32_t row);
bool HasMotionCurves(const ClipMuscleConstant& constant);
bool HasRootCurves(const ClipMuscleConstant& constant);

math::xform SampleMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
math::xform SampleRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
math::xform SampleGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, uint32_t goal, float clipTime);
math::xform StartMotionX(const ClipMuscleConstant& constant);
math::xform StopMotionX(const ClipMuscleConstant& constant);
math::xform StartRootX(const ClipMuscleConstant& constant);
math::xform StopRootX(const ClipMuscleConstant& constant);

// The inverse of a transform; a zero scale lane counts as 1.
math::xform XformInverse(const math::xform& x);
// x composed with itself n times (scale taken only from the first factor); identity for n < 1.
math::xform PowerX(const math::xform& x, int64_t n);
// The motion from previous to current across n wraps of a looping clip: the partial motions to
// the stop and from the start, with the n - 1 whole cycles between them.
math::xform CycleDeltaX(const math::xform& current, const math::xform& previous, const math::xform& start,
                        const math::xform& stop, int64_t n);

// Fills the output's current, start and stop transforms, time step and velocities from the
// clip's motion or root curves.
void EvaluateClipRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& output,
                            ClipMemory& memory);
// The previous motion, root and foot goal transforms of a human clip, at the previous time.
void StorePreviousHumanX(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& output,
                         ClipMemory& memory);
}  // namespace animation
}  // namespace kinetra
