/*
 * Loads, stores and tears down a controller whose state machines form one blob in m_Allocator.
 * Transfer handles the stored size first, because TransferControllerBlob uses it to reserve memory
 * before it builds the constant. AfterLoad then resolves the clip references and has the runtime
 * services build bindings in the same allocator, so a loaded constant and its bindings share one
 * lifetime, which CleanupBeforeDestroy ends. InitializeClass sets up what loading relies on and
 * routes motion change and delete messages to NotifyUsers.
 */
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"

#include <vector>

#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

using kinetra::animation::ControllerConstant;

namespace
{
// A stored blob size beyond this many times the bytes left cannot be real (a record's memory
// form is at most a few times its stored form); such a size reserves nothing and the blob is
// read into ordinary blocks.
constexpr uint64_t kMaximumBlobExpansion = 16;

// The unchecked cast holds because InitializeClass registers this handler for AnimatorController's
// class ID alone.
void HandleMotionChanged(Object* receiver, int, MessageData&)
{
    static_cast<AnimatorController*>(receiver)->NotifyUsers();
}
}  // namespace

AnimatorController::AnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode)
{
}

template <class TransferFunction>
size_t AnimatorController::StoredBytesLeft(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
    {
        const size_t end = transfer.GetStream().GetMaximumPosition();
        const size_t position = transfer.GetCurrentPosition();
        // A position at or past the end gives 0 instead of a wrapped, huge size_t that would let
        // any blob size pass.
        return end > position ? end - position : 0;
    }
    else
    {
        return transfer.GetStream().BytesLeft();
    }
}

template <class TransferFunction>
void AnimatorController::TransferControllerBlob(TransferFunction& transfer)
{
    // A remapping pass gets nothing from the blob, so object references it has to visit belong in
    // the fields outside it, such as m_AnimationClips.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        return;
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // Describing the layout needs a record but no loaded data, so a default one on the stack
        // serves and m_Controller stays null.
        ControllerConstant prototype;
        kinetra::TransferBlobRecord(transfer, m_Controller != nullptr ? *m_Controller : prototype, "m_Controller",
                                    m_Allocator);
    }
    else
    {
        if (m_Controller == nullptr)
        {
            if constexpr (TransferFunction::IsReading())
            {
                // With 100 bytes left, a size of 1600 is reserved and 1601 is not.
                if (m_ControllerSize <= kMaximumBlobExpansion * StoredBytesLeft(transfer))
                    m_Allocator.Reserve(m_ControllerSize);
            }
            m_Controller = kinetra::NewBlobRecord<ControllerConstant>(m_Allocator);
            if (m_Controller == nullptr)
                return;
        }
        kinetra::TransferBlobRecord(transfer, *m_Controller, "m_Controller", m_Allocator);
    }
}

template <class TransferFunction>
void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    // Plain stream transfers handle the fields in the order of these calls, so moving one changes
    // the stored layout. The size also has to be known before the blob is read.
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    TransferControllerBlob(transfer);
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Transfer(m_StateMachineBehaviourVectorDescription, "m_StateMachineBehaviourVectorDescription");
    transfer.Transfer(m_StateMachineBehaviours, "m_StateMachineBehaviours");
    transfer.Align();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AnimatorController)

void AnimatorController::InitializeClass()
{
    // Fields that older stored controllers hold under their former names.
    RegisterRenamedField("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterRenamedField("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    RegisterRenamedField("StateConstant", "m_ID", "m_PathID");
    RegisterRenamedField("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterRenamedField("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
    // Clips are bound against the built-in binding names: they must exist before any clip loads.
    kinetra::animation::BuildBuiltInBindingNames();
    RegisterMessageCallback(kClassID, kOnDidModifyMotion, &HandleMotionChanged, kOnDidModifyMotion.parameterClassID);
    RegisterMessageCallback(kClassID, kOnDidDeleteMotion, &HandleMotionChanged, kOnDidDeleteMotion.parameterClassID);
}

// Takes the pointer as it is, neither copying the constant nor freeing the former one. Cleanup
// only drops the pointer and resets m_Allocator, so the constant should come from GetBlobAllocator
// or be released by whoever made it.
void AnimatorController::SetControllerConstant(ControllerConstant* constant, uint32_t size)
{
    m_Controller = constant;
    m_ControllerSize = size;
}

std::string AnimatorController::StringFromID(uint32_t id) const
{
    auto found = m_TOS.find(id);
    return found == m_TOS.end() ? std::string() : found->second;
}

// Existing bindings make a repeat call return at once. Without services they stay null, and a
// later call tries again.
void AnimatorController::AfterLoad(int)
{
    if (m_AnimationSetBindings != nullptr || m_Controller == nullptr)
        return;
    RebuildClipDependencies();
    std::vector<Object*> clips;
    clips.reserve(m_AnimationClips.size());
    // Unresolved references stay in as null, so position i here matches position i of
    // m_AnimationClips.
    for (const AnimationClipReference& reference : m_AnimationClips)
        clips.push_back(reference.Resolve());
    if (kinetra::animation::AnimationRuntimeServices* services = kinetra::animation::GetAnimationRuntimeServices())
        m_AnimationSetBindings =
            services->CreateAnimationSetBindings(*m_Controller, clips.data(), uint32_t(clips.size()), m_Allocator);
}

void AnimatorController::CleanupBeforeDestroy()
{
    // A loaded constant and its bindings live in m_Allocator, so both pointers are dropped before
    // Reset. With m_Controller null, a later AfterLoad does nothing.
    m_AnimationSetBindings = nullptr;
    m_Controller = nullptr;
    m_TOS.clear();
    m_Allocator.Reset();
    m_AnimationClips = dynamic_array<AnimationClipReference>(kMemDynamicArray);
    m_StateMachineBehaviours = dynamic_array<PPtr<MonoBehaviour>>(kMemDynamicArray);
    m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourRanges.clear();
    m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourIndices = dynamic_array<uint32_t>(kMemDynamicArray);
    Super::CleanupBeforeDestroy();
}

void RegisterAnimatorControllerClasses()
{
    RegisterNativeClass<RuntimeAnimatorController>(nullptr, nullptr, nullptr);
    // InitializeClass goes in as the start-up callback, so the renamed fields and built-in binding
    // names depend on this registration.
    RegisterNativeClass<AnimatorController>(&AnimatorController::InitializeClass, nullptr, []() {});
}
