#pragma once

#include "Runtime/AnimationStateMachines/Math/xform.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

struct AnimatorGenericBindings;
struct AvatarTransformBindings;

namespace kinetra
{
namespace animation
{
struct AvatarConstant;
struct SkeletonPoseAffine;
struct ValueArray;
}  // namespace animation
}  // namespace kinetra

// The avatar skeleton's pose in world space, from the values an optimised Animator evaluated:
// each node starts from the avatar's default pose and takes the values bound to it, and the root
// node takes the Animator's world root. The work poses come from `scratch` and go back to it.
// False, with `global` untouched, when the avatar has no skeleton or the scratch has no memory.
bool ComputeAnimatorGlobalPose(const kinetra::animation::AvatarConstant& avatar, const AnimatorGenericBindings& bindings,
                               const kinetra::animation::ValueArray& values, const kinetra::math::xform& root,
                               kinetra::animation::SkeletonPoseAffine& global, kinetra::memory::Allocator& scratch);
// The exposed transforms of an optimised Animator take the pose of their nodes relative to the
// Animator's own transform, their scale only where a scale animates the node; announced with the
// transforms' next change notification.
void WriteExposedTransforms(const kinetra::animation::AvatarConstant& avatar, const AnimatorGenericBindings& bindings,
                            const kinetra::animation::ValueArray& values, const AvatarTransformBindings& transforms,
                            kinetra::memory::Allocator& scratch);
