#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Utilities/InlineDynamicArray.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"

class BitStream;
class NetValuePacker;
struct ConnectedPlayer;
class NetworkManager;
struct NetworkMessageInfo;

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
    // A view observes its game object's Transform unless told otherwise.
    void Reset() override;
    void CleanupBeforeDestroy() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // The owner becomes this peer when it allocated the ID, the ID's holder on the server.
    void SetViewID(const NetworkViewID& id);
    // Before the game plays: an all-zero ID gets a new scene ID, any other one is validated.
    void SetupSceneViewID();
    int32_t GetGroup() const { return m_Group; }
    void SetGroup(int32_t group) { m_Group = group; }
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    void ClearInitStateAndOwner();
    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int32_t mode) { m_StateSynchronization = mode; }

    Component* GetObserved() const { return m_Observed; }
    void SetObserved(Component* observed) { m_Observed = observed; }

    // State synchronisation (NetworkViewStateSync.cpp). Without broadcast the state goes to the
    // player at `target`; with it, to every player but that one.
    void SendState(const SystemAddress& target, bool broadcast);
    void SendToAllButOwner() { SendState(m_OwnerAddress, true); }
    // The packet header and the observed component's values; whether anything changed.
    bool Pack(BitStream& stream, dynamic_array<uint8_t>* recorded, const uint8_t* reference, int32_t referenceSize,
              uint8_t messageID);
    // The stream is positioned after the view ID.
    void Unpack(BitStream& stream, const NetworkMessageInfo& info, int messageID);
    void SetScope(int32_t slot, bool inScope);
    bool CheckScope(int32_t slot);
    void SetInitState(int32_t slot, bool sent);
    bool WasInitialStateSent(int32_t slot) const
    {
        return slot >= 0 && size_t(slot) < m_InitialStateSent.size() && m_InitialStateSent[size_t(slot)];
    }

    // The manager is going away: the view is in none of its lists any more.
    void ForgetManager(const NetworkManager& manager);

    static void InitializeClass();
    static void CleanupClass();

private:
    NetworkManager* GetManager() const;
    // Where a state packet goes: what the send needs of a connected player, taken before any
    // script runs (a script packing the state may change the player list).
    struct StateRecipient
    {
        SystemAddress address;
        bool proxied;
    };
    // A server's players fit inline: a send pass allocates no list per view.
    using StateRecipients = InlineDynamicArray<StateRecipient, 16>;
    // Packs and sends one state packet to each recipient; `initial` packets are always reliable.
    void SendStateTo(const StateRecipients& recipients, bool initial);
    bool SerializeObserved(Component& observed, NetValuePacker& packer, bool reading, const NetworkMessageInfo& info);
    NetworkManager* m_ListedIn = nullptr;       // the manager whose all-views list holds the view
    NetworkManager* m_RegisteredIn = nullptr;   // the manager whose synchronised or other list holds it
    NetworkViewID m_ViewID;
    PPtr<Component> m_Observed;
    SystemAddress m_OwnerAddress;
    int32_t m_Group = 0;
    int32_t m_StateSynchronization = kReliableDeltaCompressed;
    dynamic_array<uint8_t> m_LastSentState{kMemNetwork};
    dynamic_array<uint8_t> m_SpareSentState{kMemNetwork};   // the state before it, reused for the next
    dynamic_array<uint8_t> m_LastReceivedState{kMemNetwork};
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_InitialStateReceived = false;
};
