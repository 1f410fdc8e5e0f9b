#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"

namespace kinetra
{
namespace animation
{
// Sampled curves into values through a clip's bindings. A value whose curves are missing or lie
// outside the sampled output takes its default, with the mask flag set to markDefaults; an
// integer curve selects its table entry at (sample) * integerStride bytes, or the default when
// the sample names no entry.
void ValuesFromClip(const ValueArray& defaults, const ClipMuscleConstant& constant, const ClipOutput& sampled,
                    const ClipBindings& bindings, int32_t integerStride, ValueArray& values, ValueArrayMask& mask,
                    bool markDefaults);
// The clip's stored start, stop and reference values of every animated position, rotation,
// scale and float the mask selects (the reference values are the start values when the clip
// stores none).
void ClipBoundaryValues(const ClipMuscleConstant& constant, const ClipBindings& bindings, const ValueArrayMask& mask,
                        ValueArray& start, ValueArray& stop, ValueArray& reference);

// Where each avatar-skeleton node's transform lives among the values, -1 for none.
struct SkeletonNodeBinding
{
    int32_t m_PositionIndex = -1;
    int32_t m_QuaternionIndex = -1;
    int32_t m_ScaleIndex = -1;
};
// One binding per avatar-skeleton node.
struct SkeletonNodeBindings
{
    uint32_t m_Count = 0;
    const SkeletonNodeBinding* m_Nodes = nullptr;
};

// The local transforms of node and its ancestors up to (not including) stopNode, from the
// values the avatar nodes (nodeToAvatar; null when the skeleton is the avatar's) are bound to,
// else from the avatar's default pose.
void SkeletonChainFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                             const SkeletonNodeBindings& bindings, const int32_t* nodeToAvatar, SkeletonPose& pose,
                             int32_t node, int32_t stopNode);
// The same chain written back into the bound values.
void ValuesFromSkeletonChain(const Skeleton& skeleton, const SkeletonPose& defaultPose, ValueArray& values,
                             const SkeletonNodeBindings& bindings, const int32_t* nodeToAvatar,
                             const SkeletonPose& pose, int32_t node, int32_t stopNode);
// Every node of the pose written into its bound values.
void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonNodeBindings& bindings,
                            ValueArray& values);

// Moves the avatar transform by the evaluated root motion.
void AvatarTransformStep(const AvatarConstant& constant, const AvatarInput& input, const AvatarOutput& output,
                         AvatarMemory& memory);
// The avatar transform followed by a root-motion step (translation scaled by the avatar's scale).
math::xform AvatarXFollowedByStep(const math::xform& avatar, const math::xform& step);
}  // namespace animation
}  // namespace kinetra
