#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "Platform/RakNet/LightweightDatabaseClient.h"
#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkLog.h"
#include "Runtime/ObjectModel/GameManager.h"

class RakPeerInterface;
struct Packet;

// One host of a query result.
struct HostData
{
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> ip;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

// Advertises a running game server on the master server and keeps the advertisement current
// (over the network manager's peer, so the master server sees the server's real address), and
// fetches the hosts of one game type (over a peer of its own). Main thread only.
class MasterServerInterface : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(MasterServerInterface, GlobalGameManager, 155)
public:
    static constexpr int kHostCellCount = 8;
    static constexpr time_t kRegistrationInterval = 2;
    static constexpr time_t kQueryIdleSeconds = 20;

    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    void CleanupBeforeDestroy() override;
    void NetworkUpdate() override { Update(); }
    void NetworkOnApplicationQuit() override { NetworkShutdownOnQuit(); }

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void QueryHostList(const std::string& gameType);
    void UnregisterHost();
    void SendHostUpdate();
    void Update();
    void HandleMasterServerPacket(Packet& packet);
    void NetworkShutdownOnQuit();

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    int32_t GetRowID() const { return m_RowID; }
    bool IsRegistered() const { return m_Registered; }
    bool IsRegistrationPending() const { return m_RegistrationPending; }
    bool IsQueryPending() const { return m_QueryPending; }
    const SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    void SetMasterServerAddress(const SystemAddress& address) { m_MasterServerAddress = address; }
    void SetUpdateRate(int32_t seconds) { m_UpdateRate = seconds; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    RakPeerInterface* GetQueryPeer() const { return m_QueryPeer; }
    const DatabaseCellUpdate* GetHostCells() const { return m_HostCells; }

private:
    void Log(NetworkLogLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void ReleasePeers();
    bool EnsureRegistrationConnection();
    void StartQueryConnection();
    bool BuildHostCells();
    void SendRowUpdate();
    void HandleHostList(Packet& packet);
    void HandleRedirect(Packet& packet);
    void HandleNotice(Packet& packet);

    RakPeerInterface* m_QueryPeer = nullptr;
    LightweightDatabaseClient m_QueryClient;
    LightweightDatabaseClient* m_HostClient = nullptr;
    bool m_RegistrationPending = false;
    bool m_QueryPending = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowID = -1;
    bool m_Registered = false;
    time_t m_LastUpdateTime = 0;
    SystemAddress m_MasterServerAddress;
    uint8_t m_ProtocolVersion[3] = {2, 0, 0};
    int32_t m_UpdateRate = 10;
    DatabaseCellUpdate m_HostCells[kHostCellCount];
    bool m_DedicatedServer = false;
    time_t m_LastQueryActivity = 0;
};

MasterServerInterface* GetMasterServerInterfacePtr();
