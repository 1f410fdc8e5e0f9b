#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"

namespace kinetra
{
namespace animation
{
// The algebra of humanoid poses. Every operation touches only the animated parts: the body root
// and the four goal transforms ("the five xforms"), the muscle values, both hands' finger values
// and the translation values. Look-at, goal weights and hints and the hands' grab values are
// left as they are.

// The neutral pose: every field, weights and hints included.
void HumanPoseInit(HumanPose& pose);
// Identity grab transform, every value 0.
void HandPoseInit(HandPose& pose);
// The twenty finger values only.
void HandPoseCopyDoF(const HandPose& source, HandPose& destination);

// The five xforms to identity, every value to 0.
void HumanPoseClear(HumanPose& pose);
// The start of an accumulation: the five xforms to t 0, q (0, 0, 0, 0), s 1; values 0.
void HumanPoseZero(HumanPose& pose);
// The values; with flags bit 0 clear also the five xforms.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, uint32_t flags);
// Selected parts copied, the others reset.
void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
// Parts whose bit is clear are reset.
void HumanPoseResetMasked(HumanPose& pose, const HumanPoseMask& mask);
// xforms a * b, values a + b; result may be a.
void HumanPoseAdd(HumanPose& result, const HumanPose& a, const HumanPose& b);
// a relative to b: xforms by the inverse of b's rotation, values a - b.
void HumanPoseSub(HumanPose& result, const HumanPose& a, const HumanPose& b);
// The fraction w of a: translations and values scaled, rotations by their angle, scales 1.
void HumanPoseWeight(HumanPose& result, const HumanPose& a, float weight);
// Mirrors across the body's sagittal plane, in place.
void HumanPoseMirror(HumanPose& pose);
// accumulator += w a (rotations hemisphere-aligned to the accumulator); scales untouched.
void HumanPoseAccumulate(HumanPose& accumulator, const HumanPose& a, float weight);
// Completes the five rotations with identity for a weight sum below 1, then normalises them.
void HumanPoseAccumulateFinish(HumanPose& accumulator, float weightSum);
// Selected parts blended linearly towards b by w (nothing for w <= 0 or NaN, b itself at w >= 1).
void HumanPoseBlendMasked(HumanPose& pose, const HumanPose& b, const HumanPoseMask& mask, float weight);
// Selected parts receive b weighted by w on top (nothing for w <= 0 or NaN).
void HumanPoseAddMasked(HumanPose& pose, const HumanPose& b, const HumanPoseMask& mask, float weight);
}  // namespace animation
}  // namespace kinetra
