#pragma once

#include "Runtime/AnimationStateMachines/Math/xform.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

struct AnimatorGenericBindings;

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
