/*
 * Implements the shared base of animator controllers, which keeps two linked lists: the users to
 * inform when the controller changes, and the clips the controller depends on. Rebuilding the
 * dependencies resolves each clip reference to a live object and joins that clip's user list.
 * Cleanup tells the users first and only then unlinks everything.
 */
#include "Runtime/AnimationStateMachines/Controller/RuntimeAnimatorController.h"

#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

Object* AnimationClipReference::Resolve() const
{
    // Zero means no reference, so no lookup is made.
    if (m_InstanceID == 0)
        return nullptr;
    return kinetra::animation::AsAnimationClip(PPtrDereference(m_InstanceID));
}

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode)
{
    m_Users.SetOwner(this);
    m_ClipDependencies.SetOwner(this);
}

template <class TransferFunction>
void RuntimeAnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(RuntimeAnimatorController)

void RuntimeAnimatorController::NotifyUsers()
{
    MessageData data;
    m_Users.SendMessage(kOnDidModifyAnimatorController, data);
}

void RuntimeAnimatorController::CleanupBeforeDestroy()
{
    // Must come before m_Users is cleared, or the message would reach nobody. The base class
    // cleanup runs last, after both lists are unlinked.
    NotifyUsers();
    m_ClipDependencies.Clear();
    m_Users.Clear();
    Super::CleanupBeforeDestroy();
}

void RuntimeAnimatorController::RebuildClipDependencies()
{
    const dynamic_array<AnimationClipReference> clips = GetAnimationClips();
    m_ClipDependencies.Clear();
    // An upper bound: clips that do not resolve or have no user list are skipped below.
    m_ClipDependencies.Reserve(clips.size());
    kinetra::animation::AnimationRuntimeServices* services = kinetra::animation::GetAnimationRuntimeServices();
    // The old links are already dropped here, so without the services the controller ends up with
    // no clip dependencies instead of outdated ones.
    if (services == nullptr)
        return;
    for (const AnimationClipReference& reference : clips)
    {
        Object* clip = reference.Resolve();
        if (clip == nullptr)
            continue;
        if (TwoWayLinkList* users = services->GetClipUserList(*clip))
            users->AddList(m_ClipDependencies);
    }
}
