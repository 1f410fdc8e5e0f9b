/*
 * Keeps a component's registration for updates in step with its enabled flag and its game object's
 * activity. SetEnabled and AfterLoad both end in UpdateEnabledState, which compares the wanted
 * state with m_IsAdded and calls the subclass only when they differ. Deactivate bypasses that rule
 * and just removes.
 */
#include "Runtime/ObjectModel/Behaviour.h"

#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr uint32_t kBehaviourEnabledMetaFlags = 0x101;
}

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kBehaviourEnabledMetaFlags);
    // The flag is a single byte, so the stream is realigned before a subclass transfers its own
    // fields.
    transfer.Align();
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Behaviour)

bool Behaviour::IsGameObjectActiveInHierarchy() const
{
    GameObject* gameObject = GetGameObject();
    // A behaviour without a game object counts as inactive and is therefore not registered.
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsGameObjectActiveInHierarchy());
}

void Behaviour::UpdateEnabledState(bool active)
{
    bool shouldBeAdded = active && GetEnabled();
    if (shouldBeAdded == IsAddedToManager())
        return;
    if (shouldBeAdded)
    {
        // Set before the call, so that an UpdateEnabledState made from inside AddToManager sees
        // the new state and does not register twice.
        m_IsAdded = 1;
        AddToManager();
    }
    else
    {
        m_IsAdded = 0;
        RemoveFromManager();
    }
}

void Behaviour::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Comes after the load because m_Enabled may just have been read from the stream.
    UpdateEnabledState(IsGameObjectActiveInHierarchy());
}

void Behaviour::Deactivate(int mode)
{
    Super::Deactivate(mode);
    if (!IsAddedToManager())
        return;
    // m_Enabled is left alone, so a later UpdateEnabledState(true) can register the behaviour
    // again.
    m_IsAdded = 0;
    RemoveFromManager();
}

void Behaviour::InitializeClass()
{
    CreateBehaviourManagers();
}

void Behaviour::CleanupClass()
{
    DestroyBehaviourManagers();
}
