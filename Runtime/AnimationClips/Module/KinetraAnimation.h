#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Module/AnimatorSkeletonPoseSource.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"

// The animation module as the core sees it: bone lookups on animators without transforms, the
// animator's fence, custom property bindings and the skin-matrix job, which reads the animators'
// poses through a pose source (the animators' own unless one is given). One instance lives
// between the module's create and destroy callbacks.
class KinetraAnimation : public IAnimation
{
public:
    explicit KinetraAnimation(kinetra::animation::AnimatorPoseSource* poseSource = nullptr);
    bool GetBoneIndicesFromHashes(Object& animator, const uint32_t* hashes, int32_t count,
                                  int16_t* outIndices) override;
    void RegisterCustomBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) override;
    JobWaitHandle* GetAnimatorFence(Object& animator) override;
    ~KinetraAnimation() override = default;
    bool CalculateSkinMatrices(const SkinMatricesTask& task) override;

private:
    AnimatorSkeletonPoseSource m_AnimatorPoses;
    kinetra::animation::AnimatorPoseSource* m_PoseSource;
};

// The job skinned renderers run for animators without transforms; null when none is installed.
using SkinMatrixJobFunction = bool (*)(const SkinMatricesTask& task, kinetra::animation::AnimatorPoseSource& poses);
void SetSkinnedMeshAnimatorJobHook(SkinMatrixJobFunction job);
SkinMatrixJobFunction GetSkinnedMeshAnimatorJobHook();
