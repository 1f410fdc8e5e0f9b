#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/OffsetPtr.h"
#include "Runtime/AnimationStateMachines/Human/Human.h"
#include "Runtime/AnimationStateMachines/Math/Skeleton.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

namespace kinetra
{
namespace animation
{
// What an Animator animates: the avatar's skeleton and poses, its human (null for a generic
// avatar) and its root motion bone, with the node maps between the skeletons.
struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    // For each human-skeleton node, the avatar-skeleton node with its ID.
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray;
    // For each avatar-skeleton node, the human-skeleton node mapped to it.
    uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    math::xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    // For each root-motion-skeleton node, the avatar-skeleton node with its ID.
    uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_RootMotionSkeletonIndexArray;
};

// Links the given records (null for none) and builds the node maps: the human's against the
// avatar skeleton, or without a human the root motion skeleton's. Nothing given is copied.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const math::xform& rootMotionBoneX, memory::Allocator& allocator);
// Frees the node maps and the record, not the records it links.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
