/*
 * Answers the engine's animation interface for skinned meshes: it maps bone hashes to avatar
 * skeleton nodes, hands out an Animator's job fence and forwards skin matrix work to an installed
 * job function. Objects arrive as plain Object references, and one that is not an Animator gets
 * false or null instead of an error. The job function is shared by the whole process, while the
 * pose source belongs to each instance.
 */
#include "Runtime/AnimationClips/Module/KinetraAnimation.h"

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
// Null until a hook is set, and CalculateSkinMatrices returns false meanwhile.
SkinMatrixJobFunction gSkinnedMeshAnimatorJobHook = nullptr;

// Null when the Animator has no avatar constant or the constant holds no skeleton.
const kinetra::animation::Skeleton* FindAvatarSkeleton(const Animator& animator)
{
    const kinetra::animation::AvatarConstant* constant = animator.GetAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return nullptr;
    return constant->m_AvatarSkeleton.Get();
}

void ReportBonesNotInSkeleton(const Animator& animator)
{
    ErrorStringObject(FormatString("The input bones do not match the skeleton of the Avatar(%s).\n"
                                   "Please check if the Avatar is generated in optimized mode, or if the Avatar "
                                   "is valid for the attached SkinnedMeshRenderer.",
                                   animator.GetAvatarName()),
                      animator.GetAvatarInstanceID());
}
}  // namespace

// A null source selects the built-in Animator one; a source passed in is kept as a bare pointer
// and must outlive this object.
KinetraAnimation::KinetraAnimation(kinetra::animation::AnimatorPoseSource* poseSource)
    : m_PoseSource(poseSource != nullptr ? poseSource : &m_AnimatorPoses)
{
}

bool KinetraAnimation::GetBoneIndicesFromHashes(Object& object, const uint32_t* hashes, int32_t count,
                                                int16_t* outIndices)
{
    Animator* animator = dynamic_cast<Animator*>(&object);
    // With a transform hierarchy the bones are real transforms, found by the renderer itself.
    if (animator == nullptr || animator->HasTransformHierarchy())
        return false;
    const kinetra::animation::Skeleton* skeleton = FindAvatarSkeleton(*animator);
    if (skeleton == nullptr)
        return false;
    // No bones to match counts as success, and neither array is touched.
    if (count <= 0)
        return true;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t node = kinetra::animation::SkeletonFindNode(*skeleton, hashes[i]);
        outIndices[i] = int16_t(node);
        // The first unknown hash ends the search. If the second of three is unknown, outIndices[0]
        // is valid, [1] is negative and [2] is unwritten, so callers must discard the array on
        // false.
        if (node < 0)
        {
            ReportBonesNotInSkeleton(*animator);
            return false;
        }
    }
    return true;
}

void KinetraAnimation::RegisterCustomBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding)
{
    // Without a binding cache the registration is dropped silently, so the cache has to exist
    // first.
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
        cache->RegisterCustomBinding(classID, bindingType, binding);
}

JobWaitHandle* KinetraAnimation::GetAnimatorFence(Object& object)
{
    Animator* animator = dynamic_cast<Animator*>(&object);
    return animator != nullptr ? animator->GetJobFence() : nullptr;
}

bool KinetraAnimation::CalculateSkinMatrices(const SkinMatricesTask& task)
{
    // The null test short-circuits, so false means either no hook or a job function that declined
    // the task.
    return gSkinnedMeshAnimatorJobHook != nullptr && gSkinnedMeshAnimatorJobHook(task, *m_PoseSource);
}

void SetSkinnedMeshAnimatorJobHook(SkinMatrixJobFunction job) { gSkinnedMeshAnimatorJobHook = job; }

SkinMatrixJobFunction GetSkinnedMeshAnimatorJobHook() { return gSkinnedMeshAnimatorJobHook; }
