#pragma once

#include "Runtime/AnimationStateMachines/Skinning/AnimatorSkinMatrices.h"

// The world-space skeleton pose of an Animator, as its generic evaluation leaves it: only once
// the evaluation has written the pose, so that skinning never reads a pose nobody filled.
// Readers run behind the Animator's fence, so handing the pose back needs no work.
class AnimatorSkeletonPoseSource : public kinetra::animation::AnimatorPoseSource
{
public:
    const kinetra::animation::SkeletonPoseAffine* AcquirePose(Object& animator) override;
    void ReleasePose(Object& animator, const kinetra::animation::SkeletonPoseAffine* pose) override;
};
