#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/NatPunchthroughClient.h"
#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/Networking/Multiplayer/BufferedRPC.h"
#include "Runtime/Networking/Multiplayer/ConnectedPlayer.h"
#include "Runtime/Networking/Multiplayer/NetworkAssetGUID.h"
#include "Runtime/Networking/Multiplayer/NetworkLog.h"
#include "Runtime/Networking/Multiplayer/NetworkViewIDAllocator.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

class ConnectionTester;
class GameObject;
class Object;
class Transform;
class NetworkView;
class PingTime;
class RakPeerInterface;
struct Packet;

// The legacy multiplayer layer's connection level: the one peer and its role (disconnected,
// server, client), the connected players, joining and leaving, the NAT facilitator, the relay
// proxy, the connection tester, and the per-frame receive loop that dispatches every packet.
// Main thread only; the peer's own thread fills its packet queue, the ping thread runs echoes.
class NetworkManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(NetworkManager, GlobalGameManager, 149)
public:
    enum PeerType : int32_t
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2,
    };
    static constexpr int32_t kDefaultMaximumBatchesPerPlayer = 64;

    NetworkManager(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkManager() override;

    using AssetToPrefab = std::map<NetworkAssetGUID, PPtr<GameObject>>;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_DebugLevel, "m_DebugLevel");
        transfer.Transfer(m_Sendrate, "m_Sendrate");
        transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab", kAssetToPrefabMetaFlags);
    }

    void Reset() override;
    // Rebuilds the reverse prefab table.
    void AfterLoad(int mode) override;
    AssetToPrefab& GetAssetToPrefab() { return m_AssetToPrefab; }
    // The GUID of a networked prefab by the prefab's instance ID.
    const std::map<int32_t, NetworkAssetGUID>& GetPrefabToAsset() const { return m_PrefabToAsset; }
    void CleanupBeforeDestroy() override;
    void NetworkUpdate() override { Update(); }
    void NetworkOnApplicationQuit() override { NetworkShutdownOnQuit(); }

    // Starting a session (no script entry point starts one; tests and the loopback services do).
    // 0 on success, else a connection error value.
    int32_t InitializeServer(int32_t connections, uint16_t listenPort, bool useNat);
    // Starts the peer, resolves the host and sends the connect request.
    int32_t Connect(const std::string& host, uint16_t port, const std::string& password);
    // Through the facilitator to the server of that identity; with internal addresses, those
    // are pinged first and the first to answer is connected to directly.
    int32_t ConnectThroughNAT(const RakNetGUID& server, const std::vector<SystemAddress>& internalAddresses,
                              const std::string& password);
    // Starts a connection test against the tester; `forceNATTest` asks for the NAT class.
    int32_t TestConnection(bool forceNATTest);

    int32_t ConnectToServer(const std::string& ip, uint16_t port, const std::string& password);
    void Disconnect(int blockMs, bool resetSecurity);
    void NetworkShutdownOnQuit();
    void SetIncomingPassword(const std::string& password);
    void ChangeFacilitator(const SystemAddress& address);

    void Update();
    // One received packet through the receive loop's routing.
    void ProcessPacket(Packet& packet);
    void DispatchPacket(uint8_t identifier);

    // Players and view IDs.
    bool IsServer() const { return m_PeerType == kServer; }
    bool IsClient() const { return m_PeerType == kClient; }
    int32_t GetPeerType() const { return m_PeerType; }
    int32_t GetPlayerID() const { return m_PlayerID; }
    int32_t GetPlayerCount() const { return int32_t(m_Players.size()); }
    const std::vector<ConnectedPlayer>& GetPlayers() const { return m_Players; }
    int32_t FindPlayerID(const SystemAddress& address) const;
    ConnectedPlayer* FindPlayer(const SystemAddress& address);
    SystemAddress GetPlayerAddress(int32_t playerID) const;
    uint16_t GetListenPort() const;
    bool HasIncomingPassword() const;
    bool WasViewIdAllocatedByMe(const NetworkViewID& id) const;
    int32_t GetOwnerOfViewID(const NetworkViewID& id) const;
    // The first registered view with the ID: the synchronised views, then the others.
    NetworkView* ViewIDFind(const NetworkViewID& id) const;
    // The view lists (a view keeps them in step with its registration).
    void RegisterView(NetworkView& view, bool stateSynchronised);
    void UnregisterView(NetworkView& view);
    void AddToAllViews(NetworkView& view);
    void RemoveFromAllViews(NetworkView& view);
    // Scene view IDs: one above the highest in use (1 when none), and the ID a view may keep.
    NetworkViewID AllocateSceneViewID() const;
    NetworkViewID ValidateSceneViewID(const NetworkView& view, const NetworkViewID& id) const;
    // This peer's own address as its peer reports it.
    SystemAddress GetOwnAddress() const;
    int32_t AllocatePlayerSlot();
    size_t GetUsedPlayerSlotCount() const { return m_UsedPlayerSlots.size(); }
    void ClientDisconnected(const SystemAddress& address);
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_ViewIDAllocator; }
    void SetMinimumAllocatableViewIDs(int32_t count) { m_MinimumAllocatableViewIDs = count < 1 ? 1 : count; }
    // A player asking for more view-ID batches than this is refused.
    void SetMaximumBatchesPerPlayer(int32_t count) { m_MaximumBatchesPerPlayer = count; }

    // Settings and state.
    int32_t GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    bool GetReceiveEnabled() const { return m_ReceiveEnabled; }
    void SetReceiveEnabled(bool enabled) { m_ReceiveEnabled = enabled; }
    uint32_t GetLevelPrefix() const { return m_LevelPrefix; }
    RakPeerInterface* GetPeer() const { return m_Peer; }
    const SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    int32_t GetMaxConnections() const { return m_MaxConnections; }
    bool IsNatEnabled() const { return m_NatEnabled; }
    bool IsNatConnectPending() const { return m_NatConnectPending; }
    const SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    void SetFacilitatorAddress(const SystemAddress& address) { m_FacilitatorAddress = address; }
    const SystemAddress& GetConnectionTesterAddress() const { return m_TesterAddress; }
    void SetConnectionTesterAddress(const SystemAddress& address) { m_TesterAddress = address; }
    int32_t GetTesterStatus() const { return m_TesterStatus; }
    ConnectionTester* GetConnectionTester() const { return m_Tester; }
    const SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyAddress(const SystemAddress& address) { m_ProxyAddress = address; }
    void SetUseProxy(bool useProxy) { m_UseProxy = useProxy; }
    bool GetUseProxy() const { return m_UseProxy; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    uint16_t GetRelayPort() const { return m_RelayPort; }
    const SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    void SetMasterServerAddress(const SystemAddress& address) { m_MasterServerAddress = address; }
    int32_t GetGroupMask() const { return m_GroupMask; }

    // Queues an echo to the IP; the returned record is the caller's reference.
    PingTime* QueuePing(const std::string& ip);

    // Posted when the debug level lets the level through (NetworkLog.h).
    void Log(NetworkLogLevel level, int instanceID, const char* format, ...) const __attribute__((format(printf, 4, 5)));

    // Remote procedure calls of scripts, their relay and the buffer (NetworkRemoteCalls.cpp).
    // Every script RPC name is registered with every manager's peer, also later ones.
    static void RegisterScriptRPCName(const char* name);
    static void ReceiveScriptRPC(RPCParameters* call);
    ConnectedPlayer* GetPlayerRecord(const SystemAddress& address);
    bool MayReceiveFromPlayer(const SystemAddress& address, int32_t group) const;
    bool MaySendToPlayer(const SystemAddress& address, int32_t group) const;
    void BroadcastRPC(const char* name, const BitStream& payload, const SystemAddress& except, const RakNetTime* timestamp,
                      int32_t group);
    void PerformRPCRelay(const char* name, int mode, const NetworkViewID& viewID, int32_t group, RakNetTime timestamp,
                         const SystemAddress& sender, const BitStream& payload);
    void AddRPCToBuffer(const char* name, int32_t sender, const NetworkViewID& viewID, int32_t group, const BitStream& payload);
    void PerformRPCSpecificTarget(const char* name, const BitStream& payload, int32_t target);
    // On a client, a request to the server; else the buffered calls that match all three go.
    void RemoveRPCs(int32_t playerID, const NetworkViewID& viewID, int32_t groupMask);
    void SendBufferedRPCs(const ConnectedPlayer& player);
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_BufferedRPCs; }

    // Network instantiation on the receiving side (NetworkInstantiation.cpp): the new game
    // object or cloned component, or null; `refused` tells a sender that may not instantiate
    // with those view IDs.
    Object* NetworkInstantiateImpl(BitStream& payload, const SystemAddress& sender, RakNetTime timestamp, bool* refused = nullptr);
    // Assign mode gives the next ID to each view in hierarchy order (remaining -1 when they ran
    // out); count mode adds the views to `remaining`.
    static void AssignNetworkViewIDs(Transform& root, const NetworkViewID*& cursor, int32_t& remaining, bool assign);
    void CallNetworkInstantiate(Transform& root, RakNetTime timestamp, const SystemAddress& sender);
    void ClearBufferedRPCs() { m_BufferedRPCs.clear(); }

    // The engine's remote procedures (public for the peer's handler table).
    static void RPCNetworkInstantiate(RPCParameters* call);
    static void RPCRequestViewIDBatch(RPCParameters* call);
    static void RPCReceiveViewIDBatch(RPCParameters* call);
    static void RPCNetworkDestroy(RPCParameters* call);

private:
    void ResetConnectionState();
    void ReleasePeerAndPings();
    bool StartPeer(int32_t connections, uint16_t port);
    void PostConnectionFailure(const char* message, int32_t code);
    void LoseServer(int32_t code);
    void StartQueuedPing();
    void SendStates();
    void CheckNatConnectTimeout();
    bool SendToSystem(const BitStream& stream, const SystemAddress& target);

    void HandleConnectionAccepted(const SystemAddress& sender);
    void HandleNewIncomingConnection(const SystemAddress& sender);
    void HandleDisconnection(uint8_t identifier, const SystemAddress& sender);
    void HandlePong(const SystemAddress& sender);
    void HandleNatMessage(uint8_t identifier, const Packet& packet);
    void HandleJoin(BitStream& stream, const SystemAddress& sender, const SystemAddress& forwardedAddress);
    void HandleClientSetup(BitStream& stream, const SystemAddress& sender);
    void HandleForwarded(const Packet& packet);
    void HandleProxyServerSetup(BitStream& stream);
    void HandleStateUpdate(BitStream& stream, const SystemAddress& sender);
    void HandleDropBufferedRPCs(BitStream& stream, const SystemAddress& sender);
    void ReceiveScriptRPC(const RPCParameters& call);
    void RegisterKnownScriptRPCNames();
    static const std::vector<NetworkManager*>& GetLiveManagers();
    bool MayInstantiateWithViewIDs(const std::vector<NetworkViewID>& viewIDs, const SystemAddress& sender);
    bool SendRPCTo(const ConnectedPlayer& player, const char* name, const BitStream& payload, const RakNetTime* timestamp);

    static NetworkManager* FindByPeer(const RakPeerInterface* peer);

    bool m_ReceiveEnabled = true;
    float m_Sendrate = 15.0f;
    float m_LastSendTime = -1.0f;
    int32_t m_PeerType = kDisconnected;
    int32_t m_PlayerID = -1;
    int32_t m_LastPlayerID = 0;
    int32_t m_MinimumAllocatableViewIDs = 100;
    RakPeerInterface* m_Peer = nullptr;
    Packet* m_CurrentPacket = nullptr;
    uint32_t m_LevelPrefix = 0;
    BitStream m_ScratchStream;
    SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    RakNetGUID m_NatTargetGUID;
    std::vector<SystemAddress> m_NatTargetAddresses;
    std::vector<NetworkView*> m_StateSynchronisedViews;
    std::vector<NetworkView*> m_OtherViews;
    std::vector<NetworkView*> m_AllViews;
    std::vector<ConnectedPlayer> m_Players;
    std::vector<BufferedRPC> m_BufferedRPCs;
    int32_t m_DebugLevel = 0;
    AssetToPrefab m_AssetToPrefab;
    std::map<int32_t, NetworkAssetGUID> m_PrefabToAsset;
    static constexpr uint32_t kAssetToPrefabMetaFlags = 0x1;
    NetworkViewIDAllocator m_ViewIDAllocator;
    int32_t m_GroupMask = 0;
    bool m_NatEnabled = false;
    NatPunchthroughClient m_NatClient;
    SystemAddress m_FacilitatorAddress;
    bool m_NatConnectPending = false;
    time_t m_NatConnectPendingSince = 0;
    SystemAddress m_MasterServerAddress;
    SystemAddress m_PreviousFacilitatorAddress;
    std::vector<bool> m_UsedPlayerSlots;
    ConnectionTester* m_Tester = nullptr;
    int32_t m_TesterStatus = -1;
    SystemAddress m_TesterAddress;
    int32_t m_MaxConnections = 0;
    Thread m_PingThread;
    std::deque<PingTime*> m_PingQueue;
    SystemAddress m_ProxyAddress;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    int32_t m_MaximumBatchesPerPlayer = kDefaultMaximumBatchesPerPlayer;
};

// The manager of the context, or null.
NetworkManager* GetNetworkManagerPtr();
