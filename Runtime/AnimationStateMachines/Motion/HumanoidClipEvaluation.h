#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Human/HumanPose.h"
#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"
#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"

namespace kinetra
{
namespace animation
{
// The human pose and root motion of one playback step of a humanoid clip, from the values the
// clip's curves were sampled into. Values are read only through index slots inside the sampled
// array (a slot beyond it counts as no curve); rotations read from the constant are normalised
// first, so finite input gives finite output.

// Fills the pose's body, goals, muscles, fingers and translation values from values[count]; a
// missing slot gives 0 (1 for rotation w). Goal scales, look-at, weights and grab transforms
// are left as they are; the body scale becomes 1.
void GetHumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, uint32_t count, HumanPose& pose);
// The same from the clip's start values.
void GetHumanPoseFromDeltaStart(const ClipMuscleConstant& constant, HumanPose& pose);

// The normalised clip time a step uses, and its whole cycles.
struct NormalizedClipTime
{
    float value = 0.0f;
    float cycles = 0.0f;
};
// Looping clips wrap time + cycle offset (a negative reference time shifts it up one cycle);
// other clips clamp the time to [0, 1]; a negative speed plays backwards.
NormalizedClipTime NormalizeClipTime(bool loop, float time, float cycleOffset, bool negativeReference, float speed);

// Reads the previous motion, body and feet from output (the caller stored them for the
// previous time) and writes the motion of this step, the match target and the foot speeds.
void EvaluateClipMuscle(const ClipMuscleConstant& constant, const ClipMuscleInput& input, const float* values,
                        uint32_t valueCount, MotionOutput& output, HumanPose& pose, ClipMemory& memory);
}  // namespace animation
}  // namespace kinetra
