#pragma once

#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"

namespace kinetra
{
namespace animation
{
// The human steps of the avatar evaluation, in the order the Animator runs them for a humanoid
// avatar: FeetPivotStep (with AvatarTransformStep), RetargetStep with StabiliseFoot, then IKStep
// and SkeletonWriteStep while the skeleton is written. Each does nothing for an avatar without
// a human or an output without the records it needs.

enum class HumanFoot
{
    kLeft,
    kRight
};

// Foot speeds, the pivot between the feet and the drift correction of the root motion; the
// workspace takes the avatar transform after this frame's step.
void FeetPivotStep(const AvatarConstant& constant, const AvatarInput& input, AvatarMemory& memory,
                   AvatarWorkspace& workspace, const AvatarOutput& output);
// The evaluated human pose onto the human skeleton under the avatar transform.
void RetargetStep(const AvatarConstant& constant, const AvatarInput& input, const AvatarOutput& output,
                  AvatarMemory& memory, AvatarWorkspace& workspace, bool singleLayer);
// Plants a foot goal: it follows the stored foot no faster than the body moves.
void StabiliseFoot(HumanFoot foot, const AvatarConstant& constant, const AvatarInput& input, AvatarMemory& memory,
                   const AvatarWorkspace& workspace, const AvatarOutput& output);
void IKStep(const AvatarConstant& constant, const AvatarInput& input, const AvatarOutput& output,
            AvatarMemory& memory, AvatarWorkspace& workspace, bool hintsFromPose);
// The solved human skeleton into the avatar skeleton pose (or its affine global pose).
void SkeletonWriteStep(const AvatarConstant& constant, const AvatarInput& input, const AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace);
}  // namespace animation
}  // namespace kinetra
