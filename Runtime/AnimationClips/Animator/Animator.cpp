/*
 * Connects the animator to stored data, object messages, the manager and the director's update
 * stages. Loading rebinds and sets up culling, joining the manager plays the controller playable,
 * and deactivation, destruction and asset changes go through ClearObject. The update mode decides
 * both the stages in which the batches run and the clock they follow. Triggers travel from the
 * active playable to the first controller playable found under it, and come back as a status code
 * that can be turned into a warning.
 */
#include "Runtime/AnimationClips/Animator/Animator.h"

#include <type_traits>

#include "Runtime/AnimationClips/Animator/AnimatorHumanNames.h"
#include "Runtime/AnimationClips/Animator/AnimatorUpdate.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"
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
constexpr int32_t kRendererClassID = 25;
constexpr int32_t kAnimatorNothingToPlay = 64;
}  // namespace

// The same sequence serves each transfer type, so the order of these calls is the stored layout.
// Moving, adding or removing a field changes that layout and has to go together with kVersion and
// a conversion for older data.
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
    // Pads after the two bools above, as the later call does after the next pair, so reading and
    // writing stay in step for whatever follows.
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
            // Replaces whatever m_UpdateMode held after the transfer above: version 2 data with
            // the switch on ends as kAnimatorUpdateAnimatePhysics, with it off or absent as
            // kAnimatorUpdateNormal.
            m_UpdateMode = animatePhysics ? kAnimatorUpdateAnimatePhysics : kAnimatorUpdateNormal;
        }
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Animator)

namespace
{
// The cast relies on InitializeClass registering these handlers under the Animator's own class ID;
// the message data carries the mask of changed transform parts.
void HandleAnimatorTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->OnTransformChanged(data.Get<int32_t>());
}

void HandleAnimatorAssetChanged(Object* receiver, int, MessageData&) { static_cast<Animator*>(receiver)->ClearObject(); }

void HandleAnimatorComponentAdded(Object* receiver, int, MessageData& data)
{
    Object* component = data.Get<Object*>();
    // Only a renderer can affect the visibility that culling depends on, so other added components
    // leave the setup alone.
    if (component != nullptr && component->IsDerivedFrom(kRendererClassID))
        static_cast<Animator*>(receiver)->SetupCulling();
}
}  // namespace

void Animator::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleAnimatorTransformChanged,
                            kOnTransformChanged.parameterClassID);
    // One handler serves all four messages because the response is the same whichever asset
    // changed or went away.
    for (const MessageIdentifier* message :
         {&kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidDeleteMotion, &kOnDidModifyAvatar})
        RegisterMessageCallback(kClassID, *message, &HandleAnimatorAssetChanged, message->parameterClassID);
    RegisterMessageCallback(kClassID, kOnDidAddComponent, &HandleAnimatorComponentAdded,
                            kOnDidAddComponent.parameterClassID);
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
    // The cast keeps the bit pattern, and SetTrigger and ResetTrigger cast back before the lookup:
    // a hash of 0x80000000 is handed out as -2147483648 and returns as 0x80000000.
    return int32_t(kinetra::animation::ComputeCRC32(name));
}

void Animator::CleanupBeforeDestroy()
{
    // The links go first so that they deliver no asset change message to an animator that is being
    // torn down. The base class comes last, since the steps before it still work on a whole
    // animator.
    m_AssetLinks.Clear();
    ClearWatchedRenderers();
    ClearObject();
    DestroyControllerPlayable();
    Super::CleanupBeforeDestroy();
}

void Animator::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Cleared before Rebind, so binding does not start from a playable left from before the load.
    m_ActivePlayable = nullptr;
    Rebind();
    SetupCulling();
}

// Unlike CleanupBeforeDestroy, this neither clears the asset links nor calls
// DestroyControllerPlayable; AddToManager plays whatever m_ControllerPlayable still holds when the
// animator is enabled again.
void Animator::Deactivate(int mode)
{
    Super::Deactivate(mode);
    ReleaseAnimatedMaterialProperties();
    ClearObject();
    ClearWatchedRenderers();
}

void Animator::AddToManager()
{
    // Enabled again, the avatar starts over: a first evaluation, and no pose until one is written.
    if (m_AvatarMemory != nullptr)
    {
        // Jobs of other subsystems may still be reading the animator's results, so they have to
        // finish before the avatar memory is changed below.
        if (!m_JobFence.IsEmpty())
            WaitForJobWaitHandle(m_JobFence);
        m_AvatarMemory->m_FirstEval = true;
        m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    }
    if (!IsAddedToManager() || m_ControllerPlayable == nullptr)
        return;
    Play(m_ControllerPlayable, nullptr);
    // Comes after Play because it walks the tree from m_ActivePlayable.
    kinetra::animation::PrepareAnimationMemoryTree(m_ActivePlayable, m_BindContext);
}

void Animator::RemoveFromManager()
{
    if (!IsAddedToManager())
        Stop();
}

// Evaluation is always registered one stage ahead of its write: 0 then 1 at physics rate, 3 then 4
// otherwise. UpdatePrepareStage repeats the first number of each pair, so the two methods must
// change together.
void Animator::AddStageCallbacks(dynamic_array<StageCallback>& callbacks)
{
    const bool physics = m_UpdateMode == kAnimatorUpdateAnimatePhysics;
    callbacks.push_back(StageCallback{&EvaluateAnimatorBatch, physics ? 0 : 3});
    callbacks.push_back(StageCallback{&WriteAnimatorBatch, physics ? 1 : 4});
}

int32_t Animator::GetTimeUpdateMode() const
{
    // Physics-rate updating changes the stage but not the clock: it follows game time just as the
    // normal mode does.
    return m_UpdateMode == kAnimatorUpdateUnscaledTime ? kDirectorTimeUnscaled : kDirectorTimeGame;
}

void Animator::OnEngineCleanup()
{
    ClearObject();
    m_ActivePlayable = nullptr;
}

void Animator::UpdatePrepareStage()
{
    // SetUpdateMode only stores the mode, so an existing record keeps its old stage until this
    // runs. Without a record there is nothing to adjust.
    if (DirectorPlayerRecord* record = GetRecord())
        record->prepareStage = m_UpdateMode == kAnimatorUpdateAnimatePhysics ? 0 : 3;
}

void Animator::OnTransformChanged(int32_t mask)
{
    Transform* transform = GetOwnTransform();
    if (!m_Initialized || transform == nullptr)
        return;
    // Each bit refreshes its own part of the cached root: a mask with only the rotation bit leaves
    // position and scale as they were. Changes that arrive before initialization are dropped by
    // the check above.
    if ((mask & kTransformPositionChanged) != 0)
        m_Root.position = transform->GetPosition();
    if ((mask & kTransformRotationChanged) != 0)
        m_Root.rotation = transform->GetRotation();
    if ((mask & kTransformScaleChanged) != 0)
        m_Root.scale = transform->GetWorldScale();
}

int32_t Animator::SetTrigger(int32_t id)
{
    if (m_ActivePlayable == nullptr)
        return kAnimatorNothingToPlay;
    // The list is collected on first need and then reused, so it has to be emptied whenever the
    // playables under the active one change. Only its first controller receives the trigger.
    if (m_ControllerPlayables.empty())
        m_ActivePlayable->CollectControllerPlayables(m_ControllerPlayables);
    if (m_ControllerPlayables.empty())
        return kAnimatorNothingToPlay;
    auto* controller = static_cast<kinetra::animation::AnimatorControllerPlayable*>(m_ControllerPlayables[0]);
    return controller->SetTrigger(uint32_t(id));
}

int32_t Animator::ResetTrigger(int32_t id)
{
    if (m_ActivePlayable == nullptr)
        return kAnimatorNothingToPlay;
    // Shares the list with SetTrigger; whichever of the two runs first fills it.
    if (m_ControllerPlayables.empty())
        m_ActivePlayable->CollectControllerPlayables(m_ControllerPlayables);
    if (m_ControllerPlayables.empty())
        return kAnimatorNothingToPlay;
    auto* controller = static_cast<kinetra::animation::AnimatorControllerPlayable*>(m_ControllerPlayables[0]);
    return controller->ResetTrigger(uint32_t(id));
}

void Animator::ReportParameterError(int32_t status, const char* name)
{
    // A null name must not reach the %s below, so it is shown as empty text.
    const char* shown = name != nullptr ? name : "";
    switch (status)
    {
    case kinetra::animation::kParameterTypeMismatch:
        WarningString(FormatString("Parameter type '%s' does not match.", shown));
        break;
    case kinetra::animation::kParameterNotFound:
        WarningString(FormatString("Parameter '%s' does not exist.", shown));
        break;
    case kinetra::animation::kParameterDrivenByCurve:
        WarningString(FormatString("Parameter '%s' is controlled by a curve.", shown));
        break;
    // Success and the remaining codes stay silent, among them the 64 that SetTrigger returns when
    // nothing is playing.
    default:
        break;
    }
}
