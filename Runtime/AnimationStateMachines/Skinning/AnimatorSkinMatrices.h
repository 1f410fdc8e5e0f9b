#pragma once

#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"

class Object;

namespace kinetra
{
namespace animation
{
// Where the skin matrices find an Animator's evaluated skeleton pose in world space: the
// animation module over its Animators, a double in tests.
class AnimatorPoseSource
{
public:
    virtual ~AnimatorPoseSource() = default;
    // Null when the Animator has no pose.
    virtual const SkeletonPoseAffine* AcquirePose(Object& animator) = 0;
    virtual void ReleasePose(Object& animator, const SkeletonPoseAffine* pose) = 0;
};

// The rigid inverse of a root matrix with its scale removed; unit axes for a degenerate root.
AffineX InverseRigidRoot(const AffineX& root);

// Fills task.outMatrices (boneCount of them) from the Animator's pose: the inverse root times
// each bone's pose matrix times its bind pose, or the pose matrices as they are when raw. A bone
// whose node is outside the pose gets the identity; without a pose every matrix is the identity
// and an error is posted. The pose is always handed back. False when nothing came from a pose.
bool ComputeSkinMatricesFromAnimator(const SkinMatricesTask& task, AnimatorPoseSource& source);
}  // namespace animation
}  // namespace kinetra
