#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Human/Human.h"
#include "Runtime/AnimationStateMachines/Human/HumanPose.h"

namespace kinetra
{
namespace animation
{
// The connection between a body-independent HumanPose and one human's skeleton: muscle, finger
// and translation values into a local skeleton pose, the body's centre of mass and
// orientation, the goal hints, and the twist fixes of the limb solvers. Absent bones (node -1)
// are skipped; nothing allocates.

// Moves the muscles of an absent neck, chest or shoulder to the neighbouring bone.
void HumanPoseFoldMissingBones(const Human& human, HumanPose& pose);
// Writes the local rotation of bone's node from its muscles.
void HumanSetBoneFromMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose, int32_t bone);
// Bones 1 to 23 (the hips are never rotated here), then the hands the human has.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& localPose);
void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                            SkeletonPose& localPose);
// Moves the seven translation bones by their values, in units of the human scale.
void HumanApplyTDoF(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& workPose);

math::float4 HumanGetSegmentCenter(const Human& human, const SkeletonPose& globalPose, int32_t bone);
math::float4 HumanComputeOrientation(const Human& human, const SkeletonPose& globalPose);
// {mass centre, body orientation, unit scale}; the hips' position when no present bone has mass.
math::xform HumanComputeMassCenter(const Human& human, const SkeletonPose& globalPose);

math::float4 GetGoalAxisRotation(uint32_t goal);
// The knee or elbow hint of a goal's limb: the elbow, or the knee moved along the foot's down
// direction by a quarter of the human scale.
math::float4 HumanGetGoalHintPosition(const Human& human, const SkeletonPose& globalPose, uint32_t goal);

// The top bone keeps factor->x of its twist; its child keeps its global rotation, so it takes
// the rest. workPose holds the chain relative to the top's parent afterwards.
void HumanFixTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& workPose, int32_t topBone,
                   int32_t childBone, const math::float4* factor);
// Moves the end bone's twist onto the middle bone, keeping the end's global rotation, until
// the twist left is below thresholdDegrees or stops shrinking.
void HumanMoveEndTwistToMid(const Human& human, SkeletonPose& localPose, SkeletonPose& workPose, int32_t middleBone,
                            int32_t endBone, int32_t iterationCount, float thresholdDegrees);
// Rotates the goal's end bone to the global rotation goalRotation, then moves its twist.
void HumanSetGoalRotation(const Human& human, const math::float4& goalRotation, uint32_t goal,
                          SkeletonPose& localPose, const SkeletonPose& globalPose, SkeletonPose& workPose);
}  // namespace animation
}  // namespace kinetra
