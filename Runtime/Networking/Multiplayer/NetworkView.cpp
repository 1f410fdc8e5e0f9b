/*
 * Ties a view to its manager: loading puts it in the list of all views, while AddToManager and
 * RemoveFromManager move it in and out of the synchronised or other list. Two pointers remember
 * which manager holds it in which list, so removal goes to that manager even if the current one
 * has changed. The view ID is set up before the game plays or assigned through SetViewID, which
 * also derives the owner. InitializeClass fills the tables of operations on views, and
 * CleanupClass empties them.
 */
#include "Runtime/Networking/Multiplayer/NetworkView.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkRemoteCalls.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// An unknown owner: zero address and port, which no peer has.
const SystemAddress kNoOwnerAddress(0u, 0);
constexpr uint32_t kViewIDMetaFlags = 0x10;

void InstallNetworkViewOperations()
{
    NetworkViewOperations& views = GetNetworkViewOperations();
    views.getViewID = [](const NetworkView& view) { return view.GetViewID(); };
    views.getGroup = [](const NetworkView& view) { return view.GetGroup(); };
    views.getOwnerAddress = [](const NetworkView& view) { return view.GetOwnerAddress(); };
    views.getInstanceID = [](const NetworkView& view) { return view.GetInstanceID(); };
    views.clearInitStateAndOwner = [](NetworkView& view) { view.ClearInitStateAndOwner(); };
    views.unpack = [](NetworkView& view, BitStream& stream, const NetworkMessageInfo& info, int identifier) {
        view.Unpack(stream, info, identifier);
    };
    views.setInitState = [](NetworkView& view, int32_t slot, bool sent) { view.SetInitState(slot, sent); };
    views.setScope = [](NetworkView& view, int32_t slot, bool inScope) { view.SetScope(slot, inScope); };
    views.sendToAllButOwner = [](NetworkView& view) { view.SendToAllButOwner(); };
    views.sendState = [](NetworkView& view, const SystemAddress& target, bool broadcast) { view.SendState(target, broadcast); };
    views.destroyGameObject = [](NetworkView& view) {
        if (GameObject* gameObject = view.GetGameObject())
            DestroyObjectImmediate(gameObject, true);
    };
}
}  // namespace

NetworkView::NetworkView(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_OwnerAddress(kNoOwnerAddress)
{
}

// Group, owner, scope and the sent and received states are not transferred, so a newly loaded view
// starts with their defaults.
template <class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID", kViewIDMetaFlags);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(NetworkView)

void NetworkView::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // A view that is already listed is not added again when loading runs once more. Without a
    // manager it stays unlisted, and a later load can still add it.
    if (m_ListedIn == nullptr)
    {
        if (NetworkManager* manager = GetNetworkManagerPtr())
        {
            manager->AddToAllViews(*this);
            m_ListedIn = manager;
        }
    }
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        SetupSceneViewID();
    NetworkManager* manager = GetManager();
    // Must follow the setup above, which can replace the whole ID and with it any prefix set
    // earlier.
    if ((mode & 1) != 0 && m_ViewID.IsSceneID() && manager != nullptr)
        m_ViewID.SetLevelPrefix(manager->GetLevelPrefix());
}

void NetworkView::SetupSceneViewID()
{
    NetworkManager* manager = GetManager();
    if (IsGamePlaying() || manager == nullptr)
        return;
    // The comparison covers all three fields, so a scene ID with number 0 (type 1) does not count
    // as unassigned and goes to validation instead.
    if (m_ViewID == NetworkViewID())
    {
        if (manager->GetDebugLevel() > 0)
            manager->Log(NetworkLogLevel::kInfo, 0, "Allocating scene view ID to new object");
        m_ViewID = manager->AllocateSceneViewID();
    }
    else
        m_ViewID = manager->ValidateSceneViewID(*this, m_ViewID);
}

void NetworkView::Reset()
{
    Super::Reset();
    GameObject* gameObject = GetGameObject();
    if (static_cast<Component*>(m_Observed) == nullptr && gameObject != nullptr)
        m_Observed = gameObject->FindComponentByExactClassID(Transform::kClassID);
}

// The lists refer to the view itself, so it has to leave both before it is gone. A second call
// finds both pointers null and leaves the lists alone.
void NetworkView::CleanupBeforeDestroy()
{
    RemoveFromManager();
    if (m_ListedIn != nullptr)
    {
        m_ListedIn->RemoveFromAllViews(*this);
        m_ListedIn = nullptr;
    }
    Super::CleanupBeforeDestroy();
}

void NetworkView::AddToManager()
{
    // Leaving first keeps the view from being registered twice. It also lets a repeated call move
    // the view to the right list, since SetStateSynchronization only stores the mode and the list
    // is chosen here.
    RemoveFromManager();
    NetworkManager* manager = GetManager();
    if (manager == nullptr)
        return;
    manager->RegisterView(*this, m_StateSynchronization != kSynchronizationOff);
    m_RegisteredIn = manager;
}

void NetworkView::RemoveFromManager()
{
    if (m_RegisteredIn == nullptr)
        return;
    m_RegisteredIn->UnregisterView(*this);
    m_RegisteredIn = nullptr;
}

// Clears the pointers without calling back into the manager; a view held by another manager keeps
// its own.
void NetworkView::ForgetManager(const NetworkManager& manager)
{
    if (m_ListedIn == &manager)
        m_ListedIn = nullptr;
    if (m_RegisteredIn == &manager)
        m_RegisteredIn = nullptr;
}

NetworkManager* NetworkView::GetManager() const
{
    // The manager that lists the view takes precedence; the current global one serves only a view
    // not yet listed, and may be null.
    return m_ListedIn != nullptr ? m_ListedIn : GetNetworkManagerPtr();
}

void NetworkView::ClearInitStateAndOwner()
{
    // With no entries left, WasInitialStateSent answers false for every slot.
    m_InitialStateSent.clear();
    m_OwnerAddress = kNoOwnerAddress;
}

void NetworkView::SetViewID(const NetworkViewID& id)
{
    NetworkManager* manager = GetManager();
    if (manager != nullptr)
    {
        manager->Log(NetworkLogLevel::kDetail, 0, "Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                     m_ViewID.ToString().c_str(), id.ToString().c_str());
        // An ID this peer allocated makes it the owner. Otherwise a server looks up the player
        // holding the ID's batch, and a client, which cannot tell, records the owner as unknown.
        if (manager->WasViewIdAllocatedByMe(id))
            m_OwnerAddress = manager->GetOwnAddress();
        else if (manager->IsServer())
            m_OwnerAddress = manager->GetPlayerAddress(manager->GetOwnerOfViewID(id));
        else
            m_OwnerAddress = kNoOwnerAddress;
        // Only added slots start in scope; existing ones keep their value. With {false, true} and
        // four used slots the result is {false, true, true, true}.
        m_Scope.resize(manager->GetUsedPlayerSlotCount(), true);
    }
    // Assigned even without a manager, in which case owner and scope stay as they were.
    m_ViewID = id;
}

void NetworkView::InitializeClass()
{
    InstallNetworkViewOperations();
    InstallNetworkRemoteCallOperations();
    SetRPCNameCallback(&NetworkManager::RegisterScriptRPCName);
}

void NetworkView::CleanupClass()
{
    SetRPCNameCallback(nullptr);
    GetNetworkViewOperations() = {};
    GetNetworkRemoteCallOperations() = {};
}
