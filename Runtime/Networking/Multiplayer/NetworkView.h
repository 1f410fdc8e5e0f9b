#pragma once

#include <cstdint>

#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"

class NetworkManager;

// Makes its game object a networked object: every peer knows it by its view ID, and remote
// calls name it as their target. It is in its manager's list of all views from its after-load
// until it is destroyed, and in the synchronised or the other list while it is registered.
class NetworkView : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(NetworkView, Behaviour, 148)
public:
    enum StateSynchronization : int32_t
    {
        kSynchronizationOff = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2,
    };

    NetworkView(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // The owner becomes this peer when it allocated the ID, the ID's holder on the server.
    void SetViewID(const NetworkViewID& id);
    int32_t GetGroup() const { return m_Group; }
    void SetGroup(int32_t group) { m_Group = group; }
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    void ClearOwner() { m_OwnerAddress = SystemAddress(); }
    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int32_t mode) { m_StateSynchronization = mode; }

    // The manager is going away: the view is in none of its lists any more.
    void ForgetManager(const NetworkManager& manager);

    static void InitializeClass();
    static void CleanupClass();

private:
    NetworkManager* m_ListedIn = nullptr;       // the manager whose all-views list holds the view
    NetworkManager* m_RegisteredIn = nullptr;   // the manager whose synchronised or other list holds it
    NetworkViewID m_ViewID;
    PPtr<Component> m_Observed;
    SystemAddress m_OwnerAddress;
    int32_t m_Group = 0;
    int32_t m_StateSynchronization = kReliableDeltaCompressed;
};
