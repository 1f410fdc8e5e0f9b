#pragma once

#include "Runtime/AnimationStateMachines/Human/Human.h"
#include "Runtime/AnimationStateMachines/Human/HumanPose.h"

namespace kinetra
{
namespace animation
{
// The three whole-body passes of the humanoid evaluation.

// Writes a human pose into the local skeleton pose under the avatar transform: out is the pose
// in avatar space (root and goals scaled by the human scale and composed with avatarX; the foot
// goals moved back to the ankle), the local pose the reference pose with the muscles applied,
// the hips relative to the centre of mass and node 0 the body root. The optional second pose
// supplies the goals and, after the hips are placed, the muscle values. globalPose is work
// space and holds the globals of the muscled pose.
void RetargetHumanPoseToSkeleton(const Human& human, const HumanPose& in, const HumanPose* second,
                                 const math::xform& avatarX, HumanPose& out, SkeletonPose& localPose,
                                 SkeletonPose& globalPose);
// Moves a pose whose globals are current towards the look-at target and the four goals (weights
// clamped to [0, 1]; weight 0 leaves the pose as it is). The globals stay current.
void HumanSolveIK(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose,
                  SkeletonPose& workPose);
// Spreads the twist of the limbs along arms and legs by the human's twist shares.
void HumanTwistPass(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose);
}  // namespace animation
}  // namespace kinetra
