#include "Runtime/AnimationClips/Animator/Animator.h"

#include <type_traits>

#include "Runtime/AnimationClips/Animator/AnimatorHumanNames.h"
#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Controller/RuntimeAnimatorController.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// Marks the Animator's four switches as toggles in the type tree.
constexpr uint32_t kAnimatorToggleMetaFlag = 0x800000;
constexpr int kLastVersionWithAnimatePhysics = 2;
}  // namespace

template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kAnimatorToggleMetaFlag);
    transfer.Transfer(m_LinearVelocityBlending, "m_LinearVelocityBlending", kAnimatorToggleMetaFlag);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kAnimatorToggleMetaFlag);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization",
                      kAnimatorToggleMetaFlag);
    transfer.Align();
    if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
    {
        // Older data kept one switch for physics-rate updates instead of the update mode.
        if (transfer.IsVersionSmallerOrEqual(kLastVersionWithAnimatePhysics))
        {
            bool animatePhysics = false;
            transfer.Transfer(animatePhysics, "m_AnimatePhysics");
            m_UpdateMode = animatePhysics ? kAnimatorUpdateAnimatePhysics : kAnimatorUpdateNormal;
        }
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Animator)

void Animator::InitializeClass()
{
    BuildAnimatorHumanNames();
    kinetra::animation::RegisterStateMachineBehaviourMessages();
}

void Animator::CleanupClass() { ReleaseAnimatorHumanNames(); }

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kAnimatorCullAlwaysAnimate;
    m_UpdateMode = kAnimatorUpdateNormal;
    m_ApplyRootMotion = false;
    m_HasTransformHierarchy = true;
}

int32_t Animator::StringToHash(const char* name)
{
    return int32_t(kinetra::animation::ComputeCRC32(name));
}
