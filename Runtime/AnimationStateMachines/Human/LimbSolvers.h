#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Math/Skeleton.h"

namespace kinetra
{
namespace animation
{
// The limb operations of the humanoid solvers, on a top, middle and end node whose globals are
// current in the global pose. Weights are clamped to [0, 1]; a limb with a zero-length segment
// is left as it is, so no solver makes a non-finite value from finite input.

// Lengthens the limb (the middle and end local translations) towards a goal beyond
// 1 - stretch of its length, by at most 1 + stretch. True when it lengthened the limb, so that
// the caller refreshes the globals only then.
bool StretchLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const math::float4& goalPosition,
                 float stretch, SkeletonPose& localPose, const SkeletonPose& globalPose);
// Bends the middle node and aims the top node so that the end reaches the goal position at
// weight 1; the top bone follows the weight with the ease-out 1 - (1 - w)^4. Globals below the
// top are left to the caller. A straight limb has no bend axis and is left as it is.
void SolveTwoBone(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const math::xform& goal,
                  SkeletonPose& localPose, SkeletonPose& globalPose, float weight);
// Turns the top node about the limb axis so that the middle joint points towards the hint;
// nothing for a limb bent less than thresholdFactor of its length.
void ApplyLimbHint(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const math::float4& hint,
                   SkeletonPose& localPose, SkeletonPose& globalPose, float weight, float thresholdFactor);
// The fraction weight.x of the turn about origin that brings the eye's look axis onto target.
math::float4 LookAtRotation(const math::float4& origin, const math::float4& eyePosition,
                            const math::float4& eyeRotation, const math::float4& lookAxis,
                            const math::float4& target, const math::float4& weight);
}  // namespace animation
}  // namespace kinetra
