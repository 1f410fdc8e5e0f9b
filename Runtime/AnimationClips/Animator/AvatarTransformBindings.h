#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

class Transform;

namespace kinetra
{
namespace animation
{
struct AvatarConstant;
struct SkeletonPose;
}  // namespace animation
}  // namespace kinetra

// A direct child of an optimised Animator's transform that stays a real transform: it follows
// the pose of poseIndex (its own node, or its skinned mesh's root bone).
struct ExposedTransform
{
    Transform* transform = nullptr;
    int32_t skeletonIndex = -1;
    int32_t poseIndex = -1;
};

// The skeleton nodes of an Animator's avatar tied to the transforms below the Animator. Only the
// nodes the human needs (with their ancestors) are bound; a node whose transform is destroyed
// is nulled and skipped from then on. Built and destroyed on the main thread.
struct AvatarTransformBindings
{
    uint32_t nodeCount = 0;
    Transform** nodes = nullptr;  // per skeleton node, the bound transform or null
    uint32_t channelFlag = 0;     // 3 when any node is bound
    kinetra::animation::SkeletonPose* pose = nullptr;  // the bound transforms' local values; null without nodes
    uint32_t exposedCount = 0;  // the optimised case only
    ExposedTransform* exposed = nullptr;
};

// The position of the path among the avatar's skeleton names, -1 when absent.
int32_t SkeletonNameIndex(const kinetra::animation::AvatarConstant& avatar, uint32_t pathHash);

// The hierarchy case: null when the avatar has no skeleton or the allocator has no memory.
AvatarTransformBindings* BindAvatarTransforms(Transform& animatorTransform,
                                              const kinetra::animation::AvatarConstant& avatar,
                                              kinetra::memory::Allocator& allocator);
// The optimised case: the direct children whose path is among the avatar's skeleton names.
AvatarTransformBindings* BindExposedTransforms(Transform& animatorTransform,
                                               const kinetra::animation::AvatarConstant& avatar,
                                               kinetra::memory::Allocator& allocator);
void DestroyAvatarTransformBindings(AvatarTransformBindings* bindings, kinetra::memory::Allocator& allocator);

// Local position and normalised rotation of every bound node from firstNode on, announced with
// the transforms' next change notification.
void WriteSkeletonPoseToTransforms(const AvatarTransformBindings& bindings, const kinetra::animation::SkeletonPose& pose,
                                   uint32_t firstNode);
