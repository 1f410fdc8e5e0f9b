/*
 * Keeps a group's alpha and interaction flags and tells the scene subtree when inherited alpha may
 * differ. Alpha changes, hierarchy messages, loading and joining or leaving the manager all end in
 * NotifyChanged, which sends one message down the subtree. No result is cached here: receivers
 * call GetAlphaProduct, which walks up the parents and reads the groups afresh.
 */
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"

#include <algorithm>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Transform.h"

namespace UI
{
namespace
{
constexpr uint32_t kCanvasGroupMetaFlags = 0x800;
// The notice is skipped only when both bits are set: mode 5 or 7 skips it, while mode 1 or 4 still
// notifies.
constexpr int kAfterLoadSkipNotifyMask = 5;

float ClampGroupAlpha(float alpha)
{
    // NaN lands on 0 rather than staying unordered.
    return alpha >= 1.0f ? 1.0f : (alpha > 0.0f ? alpha : 0.0f);
}

void NotifyCanvasGroupMessage(Object* receiver, int, MessageData&)
{
    static_cast<CanvasGroup*>(receiver)->NotifyChanged();
}
}  // namespace

CanvasGroup::CanvasGroup(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Alpha(1.0f), m_Interactable(true), m_BlocksRaycasts(true), m_IgnoreParentGroups(false)
{
}

template <class TransferFunction>
void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Writers and readers share this one field order, so moving a line changes the stream layout.
    transfer.Transfer(m_Alpha, "m_Alpha", kCanvasGroupMetaFlags);
    transfer.Transfer(m_Interactable, "m_Interactable", kCanvasGroupMetaFlags);
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts", kCanvasGroupMetaFlags);
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups", kCanvasGroupMetaFlags);
    transfer.Align();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(CanvasGroup)

void CanvasGroup::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformParentChanged, &NotifyCanvasGroupMessage, 0);
    RegisterMessageCallback(kClassID, kOnTransformChildrenChanged, &NotifyCanvasGroupMessage, 0);
}

void CanvasGroup::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & kAfterLoadSkipNotifyMask) != kAfterLoadSkipNotifyMask)
        NotifyChanged();
}

void CanvasGroup::CheckConsistency()
{
    Super::CheckConsistency();
    m_Alpha = ClampGroupAlpha(m_Alpha);
}

void CanvasGroup::AddToManager()
{
    NotifyChanged();
}

void CanvasGroup::RemoveFromManager()
{
    NotifyChanged();
}

void CanvasGroup::SetAlpha(float alpha)
{
    // NaN equals nothing, so it passes this test and is stored as 0 by the clamp.
    if (alpha == m_Alpha)
        return;
    m_Alpha = ClampGroupAlpha(alpha);
    NotifyChanged();
}

void CanvasGroup::NotifyChanged()
{
    // Inactive objects send nothing, so a group changed while inactive stays silent until a later
    // call finds it active.
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    auto* transform = static_cast<Transform*>(gameObject->GetTransform());
    if (transform == nullptr)
        return;
    MessageData none;
    transform->SendMessageToSubtree(kOnCanvasGroupChanged, none);
}

float CanvasGroup::GetAlphaProduct(Transform* from, const Transform* stop, float alphaBelow)
{
    float product = 1.0f;
    for (Transform* current = from; current != nullptr && current != stop; current = current->GetParent())
    {
        GameObject* gameObject = current->GetGameObject();
        auto* group = gameObject != nullptr ? static_cast<CanvasGroup*>(gameObject->FindComponentByExactClassID(kClassID))
                                            : nullptr;
        // A disabled group is passed over whole, so its ignore flag does not end the walk either.
        if (group == nullptr || !group->GetEnabled())
            continue;
        // The group's own alpha counts before its ignore flag is tested. With 0.5 on the element,
        // 0.4 on its parent and alphaBelow 1, the result is 0.2; if the element's group ignores
        // parents, it is 0.5.
        product *= group->m_Alpha;
        if (group->m_IgnoreParentGroups)
            return product;
    }
    return product * alphaBelow;
}
}  // namespace UI
