/*
 * Lends skinning a pointer to the Animator's own global pose without copying it, or null when
 * there is none to read.
 */
#include "Runtime/AnimationClips/Module/AnimatorSkeletonPoseSource.h"

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"

const kinetra::animation::SkeletonPoseAffine* AnimatorSkeletonPoseSource::AcquirePose(Object& object)
{
    const Animator* animator = dynamic_cast<const Animator*>(&object);
    if (animator == nullptr || animator->GetAvatarOutput() == nullptr || animator->GetAvatarMemory() == nullptr)
        return nullptr;
    // The output buffer can exist before it is filled; this flag, kept in the avatar memory
    // checked above, tells the two apart.
    if (!animator->GetAvatarMemory()->m_SkeletonPoseOutputReady)
        return nullptr;
    return animator->GetAvatarOutput()->m_GlobalPose;
}

void AnimatorSkeletonPoseSource::ReleasePose(Object& animator, const kinetra::animation::SkeletonPoseAffine* pose)
{
    (void)animator;
    (void)pose;
}
