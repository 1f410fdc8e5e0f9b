/*
 * Registers a running server with the master server and fetches the list of hosts for a game type.
 * Registration travels over the network manager's peer with m_HostClient as plugin, queries over
 * the separate m_QueryPeer with m_QueryClient. Connecting is asynchronous: a call without a
 * connection stores its arguments, sets m_RegistrationPending or m_QueryPending and returns, and
 * HandleMasterServerPacket repeats it when the connection is accepted. Both paths share
 * m_MasterServerAddress and m_GameType. Update resends changed host data and reads the query
 * peer's packets.
 */
#include "Runtime/Networking/Multiplayer/MasterServerInterface.h"

#include <cstdarg>
#include <cstring>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Networking/Multiplayer/LocalAddress.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkMessages.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Runtime/Networking/Multiplayer/NetworkServiceSettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"

using enum NetworkLogLevel;

namespace
{
constexpr uint16_t kMasterServerDefaultPort = 23466;
constexpr unsigned kQueryShutdownBlockMs = 200;
constexpr unsigned kIdleShutdownBlockMs = 50;
constexpr unsigned kQuitShutdownBlockMs = 100;
// The order is fixed: an index here is also the index in kCellTypes and in BuildHostCells, and
// plus 4 it is the HostColumn. "IP address" is 5, is filled by cells[5] and comes back as column
// 9.
constexpr const char* kCellNames[MasterServerInterface::kHostCellCount] = {
    "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment",
};
constexpr DataTable::ColumnType kCellTypes[MasterServerInterface::kHostCellCount] = {
    DataTable::NUMERIC, DataTable::STRING, DataTable::NUMERIC, DataTable::NUMERIC,
    DataTable::NUMERIC, DataTable::BINARY, DataTable::NUMERIC, DataTable::STRING,
};
const char kResolveMessage[] =
    "Cannot resolve master server address, you must be connected to the internet before using it or set the address "
    "to something accessible to you.";

// Host list columns: 0 to 3 the master server's own, then the eight cells, then its text.
enum HostColumn
{
    kColumnNat = 4,
    kColumnGameName = 5,
    kColumnConnectedPlayers = 6,
    kColumnPlayerLimit = 7,
    kColumnPasswordProtected = 8,
    kColumnIP = 9,
    kColumnPort = 10,
    kColumnComment = 11,
    kColumnGuid = 12,
    kHostColumnCount = 13,
};
// Has to equal kInterfaceAddressSlotSize, the slot width with which BuildHostCells packs the
// addresses.
constexpr size_t kIPSlotSize = 16;

// The bounds test comes first, so a table with too few columns gives false and is not indexed.
bool ColumnIs(const DataTable& table, int column, DataTable::ColumnType type)
{
    return size_t(column) < table.columns.size() && table.columns[size_t(column)].type == type;
}
}  // namespace

ORVEX_IMPLEMENT_OBJECT_CLASS(MasterServerInterface)

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return static_cast<MasterServerInterface*>(FindManagerInContext(kMasterServerInterface));
}

// Column names and types are set once here; BuildHostCells later replaces only the values. The
// address starts without an IP, with just the default port.
MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      m_QueryPeer(RakNetworkFactory::GetRakPeerInterface()),
      m_HostClient(NewLabeled<LightweightDatabaseClient>(kMemNetwork)),
      m_MasterServerAddress(0u, kMasterServerDefaultPort),
      m_LastQueryActivity(GetNetworkCalendarTime())
{
    for (int i = 0; i < kHostCellCount; ++i)
    {
        std::snprintf(m_HostCells[i].columnName, sizeof(m_HostCells[i].columnName), "%s", kCellNames[i]);
        m_HostCells[i].columnType = kCellTypes[i];
    }
}

MasterServerInterface::~MasterServerInterface()
{
    ReleasePeers();
}

void MasterServerInterface::CleanupBeforeDestroy()
{
    ReleasePeers();
    Super::CleanupBeforeDestroy();
}

// Runs from CleanupBeforeDestroy and again from the destructor; the pointers are cleared so that
// the second run finds nothing left to destroy.
void MasterServerInterface::ReleasePeers()
{
    // The network manager's peer is not owned here and may live on, so it must let go of the
    // plugin before the plugin is deleted.
    if (NetworkManager* network = GetNetworkManagerPtr(); network != nullptr && network->GetPeer() != nullptr)
        network->GetPeer()->DetachPlugin(m_HostClient);
    DeleteLabeled(m_HostClient, kMemNetwork);
    m_HostClient = nullptr;
    if (m_QueryPeer != nullptr)
    {
        m_QueryPeer->DetachPlugin(&m_QueryClient);
        RakNetworkFactory::DestroyRakPeerInterface(m_QueryPeer);
        m_QueryPeer = nullptr;
    }
}

void MasterServerInterface::Log(NetworkLogLevel level, const char* format, ...) const
{
    const NetworkManager* network = GetNetworkManagerPtr();
    const int debugLevel = network != nullptr ? network->GetDebugLevel() : 0;
    // Tested before formatting, so a message that is filtered out costs no string work.
    if (!NetworkLogPasses(level, debugLevel))
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatStringV(format, arguments);
    va_end(arguments);
    // The finished text is passed as an argument of "%s": a percent sign in a game name or a
    // server's notice must not be read as a format again.
    NetworkLog(level, debugLevel, 0, "%s", message.c_str());
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    const time_t now = GetNetworkCalendarTime();
    // Calls during a pending connection or too soon after the last update are dropped without an
    // event.
    if (m_RegistrationPending || now - m_LastUpdateTime < kRegistrationInterval)
        return;
    NetworkManager* network = GetNetworkManagerPtr();
    if (gameType.empty())
    {
        Log(kAlwaysError, "Empty game type given during host registration, aborting");
        SendNetworkMessageWithInt(kOnMasterServerEvent, kMasterServerRegistrationFailedGameType);
        return;
    }
    if (gameName.empty())
    {
        Log(kAlwaysError, "Empty game name given during host registration, aborting");
        SendNetworkMessageWithInt(kOnMasterServerEvent, kMasterServerRegistrationFailedGameName);
        return;
    }
    // The listen port is part of the registered row, so a server without one is turned away like
    // no server at all.
    if (network == nullptr || !network->IsServer() || network->GetListenPort() == 0)
    {
        Log(kAlwaysError, "It's not possible to register a host until it is running.");
        SendNetworkMessageWithInt(kOnMasterServerEvent, kMasterServerRegistrationFailedNoServer);
        return;
    }
    // Stored before the connection is checked, because the accepted connection repeats this call
    // from these members.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    // Attached before anything is sent, so that the plugin is in place for the master server's
    // replies.
    network->GetPeer()->AttachPlugin(m_HostClient);
    if (!EnsureRegistrationConnection())
        return;
    // The result is ignored on purpose of the call: a registration is sent even when no cell
    // changed, unlike SendHostUpdate.
    BuildHostCells();
    // Set only when a row is really sent. A call that merely started the connection leaves the
    // time alone, so its repetition is not held back by the interval.
    m_LastUpdateTime = now;
    m_HostClient->UpdateRow(m_GameType.c_str(), m_ProtocolVersion, RUM_UPDATE_EXISTING_ROW, false, 0, m_HostCells,
                            kHostCellCount, m_MasterServerAddress);
    const bool nat = m_HostCells[0].cellValue.i != 0;
    Log(kDetail, "%s \"%s\", %d, %d, %s, \"%s\"",
        FormatString("Sent host registration to master server, registering a %sNAT assisted game as\n",
                     nat ? "" : "non-")
            .c_str(),
        m_GameName.c_str(), int(m_HostCells[2].cellValue.i), int(m_HostCells[3].cellValue.i),
        m_HostCells[4].cellValue.i != 0 ? "password protected" : "not password protected", m_Comment.c_str());
    m_Registered = true;
}

// True only when the connection already stands. False means either a failure or a connection
// attempt just started; the latter sets m_RegistrationPending, and the caller has to send nothing
// for now. The manager's peer must exist.
bool MasterServerInterface::EnsureRegistrationConnection()
{
    if (!ResolveServiceAddress(m_MasterServerAddress, GetNetworkServiceSettings().masterServerHost, kResolveMessage))
        return false;   // nothing is sent to an address that was never set
    NetworkManager* network = GetNetworkManagerPtr();
    if (network == nullptr)
        return false;
    RakPeerInterface* peer = network->GetPeer();
    if (peer->IsActive() && peer->IsConnected(m_MasterServerAddress))
        return true;
    if (!peer->Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, nullptr, 0, 0, 12, 500))
    {
        Log(kAlwaysError, "Internal error while attempting to connect to master server\n");
        SendNetworkMessageWithInt(kOnFailedToConnectToMasterServer, kConnectionErrorInternalDirectConnectFailed);
        return false;
    }
    Log(kInfo, "Attempting to connect to master server at %s:%d", m_MasterServerAddress.ToString(false).c_str(),
        int(m_MasterServerAddress.port));
    m_RegistrationPending = true;
    return false;
}

// Fills the row from the manager's present state and returns whether a cell differs from the last
// one kept. False also means that there is no manager.
bool MasterServerInterface::BuildHostCells()
{
    NetworkManager* network = GetNetworkManagerPtr();
    if (network == nullptr)
        return false;
    char addresses[kInterfaceAddressSlots][kInterfaceAddressSlotSize];
    const int addressCount = GetInterfaceAddresses(addresses);
    if (addressCount == 0)
        Log(kAlwaysError, "Could not retrieve internal IP address. Host registration failed.");
    // A server that is not dedicated counts its own player: 3 connected players and a limit of 8
    // are listed as 4 and 9.
    const int extra = m_DedicatedServer ? 0 : 1;
    DataTable::Cell cells[kHostCellCount];
    cells[0].SetNumeric(network->IsNatEnabled() ? 1 : 0);
    cells[1].SetString(m_GameName);
    cells[2].SetNumeric(network->GetPlayerCount() + extra);
    cells[3].SetNumeric(network->GetMaxConnections() + extra);
    cells[4].SetNumeric(network->HasIncomingPassword() ? 1 : 0);
    // Only the filled slots are sent, each at its full 16 bytes: two addresses make 32 bytes,
    // which HandleHostList splits again by the same width.
    cells[5].SetBinary(&addresses[0][0], size_t(addressCount) * kInterfaceAddressSlotSize);
    cells[6].SetNumeric(network->GetListenPort());
    cells[7].SetString(m_Comment);
    bool changed = false;
    // Compared before anything is copied, so the kept values stay those of the last build that
    // found a change.
    for (int i = 0; i < kHostCellCount; ++i)
        changed = changed || !(cells[i] == m_HostCells[i].cellValue);
    if (!changed)
        return false;
    for (int i = 0; i < kHostCellCount; ++i)
        m_HostCells[i].cellValue = cells[i];
    return true;
}

void MasterServerInterface::SendHostUpdate()
{
    // An unchanged row ends here without touching m_LastUpdateTime, so Update compares again on
    // its next run and a later change goes out without another wait.
    if (!EnsureRegistrationConnection() || !BuildHostCells())
        return;
    m_LastUpdateTime = GetNetworkCalendarTime();
    // -1 stands for no row yet. Until MASTER_ROW_ID brings the number, the update is sent without
    // one.
    const bool hasRowID = m_RowID != -1;
    m_HostClient->UpdateRow(m_GameType.c_str(), m_ProtocolVersion, RUM_UPDATE_EXISTING_ROW, hasRowID, m_RowID,
                            m_HostCells, kHostCellCount, m_MasterServerAddress);
    if (hasRowID)
        Log(kInfo, "Sent host update to master server with identifier %d", m_RowID);
    else
        Log(kInfo, "Sent new host update to master server");
    m_Registered = true;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Noted even when the call returns early below: each request for the list postpones the idle
    // shutdown in Update.
    m_LastQueryActivity = GetNetworkCalendarTime();
    // A query is already waiting for its connection and will be sent once that is accepted; this
    // call's game type is not stored.
    if (m_QueryPending)
        return;
    if (gameType.empty())
    {
        Log(kAlwaysError, "Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    // Kept for the repeated call after connecting, and HandleHostList writes it into each host, as
    // it does not take the game type from the reply.
    m_GameType = gameType;
    if (!ResolveServiceAddress(m_MasterServerAddress, GetNetworkServiceSettings().masterServerHost, kResolveMessage))
        return;
    if (m_QueryPeer->IsActive() && m_QueryPeer->IsConnected(m_MasterServerAddress))
    {
        m_QueryClient.QueryTable(m_GameType.c_str(), m_ProtocolVersion, m_MasterServerAddress);
        return;
    }
    StartQueryConnection();
    m_QueryPending = true;
}

void MasterServerInterface::StartQueryConnection()
{
    // Any free local port will do, and one connection suffices for the master server.
    SocketDescriptor socket(0, nullptr);
    if (!m_QueryPeer->Startup(1, 30, &socket, 1))
        SendNetworkMessageWithInt(kOnFailedToConnectToMasterServer, kConnectionErrorProxyFailed);
    m_QueryPeer->AttachPlugin(&m_QueryClient);
    if (m_QueryPeer->Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, nullptr, 0, 0,
                             12, 500))
        return;
    // A full peer is only logged; any other refusal also raises the failure message.
    if (m_QueryPeer->NumberOfConnections() >= m_QueryPeer->GetMaximumNumberOfPeers())
        Log(kAlwaysError, "Internal error while connecting to master server. Too many connected peers.");
    else
    {
        Log(kAlwaysError, "Internal error while attempting to connect to master server.");
        SendNetworkMessageWithInt(kOnFailedToConnectToMasterServer, kConnectionErrorConnectRefused);
    }
}

// Withdraws the row and forgets the registration, and closes the query peer as well, so a later
// query has to connect anew.
void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* network = GetNetworkManagerPtr(); network != nullptr && network->GetPeer() != nullptr)
    {
        RakPeerInterface* peer = network->GetPeer();
        // Must come before the members are cleared below, since the removal needs the game type
        // and the row ID. Without a connection no removal is sent.
        if (m_HostClient != nullptr && peer->IsConnected(m_MasterServerAddress))
            m_HostClient->RemoveRow(m_GameType.c_str(), m_RowID, m_MasterServerAddress);
        if (network->IsServer())
            peer->DetachPlugin(m_HostClient);
    }
    m_RowID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
    if (m_QueryPeer != nullptr)
    {
        m_QueryPeer->Shutdown(kQueryShutdownBlockMs);
        m_QueryPeer->DetachPlugin(&m_QueryClient);
    }
}

void MasterServerInterface::Update()
{
    if (m_QueryPeer == nullptr)
        return;
    const time_t now = GetNetworkCalendarTime();
    // A rate below 1 turns the periodic update off. A pending registration is left to finish
    // first, and a name of a single character is not updated from here.
    if (m_UpdateRate >= 1 && m_Registered && now - m_LastUpdateTime > m_UpdateRate && m_GameName.size() >= 2 &&
        !m_RegistrationPending)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    // The query connection is kept open between queries and closed only after a time without a new
    // one, and not while a host is registered or being registered.
    if (!m_Registered && !m_RegistrationPending && now - m_LastQueryActivity > kQueryIdleSeconds)
        m_QueryPeer->Shutdown(kIdleShutdownBlockMs);
    while (Packet* packet = m_QueryPeer->Receive())
    {
        HandleMasterServerPacket(*packet);
        // Handling a packet may end in ReleasePeers, which destroys the peer; then there is
        // nothing left to give the packet back to.
        if (m_QueryPeer == nullptr)
            return;
        m_QueryPeer->DeallocatePacket(packet);
    }
}

// Connection events drive the pending flags, while database replies and the master server's own
// messages go to their handlers. The packet stays the caller's and is not freed here.
void MasterServerInterface::HandleMasterServerPacket(Packet& packet)
{
    const std::string sender = packet.systemAddress.ToString();
    const uint8_t identifier = GetPacketIdentifier(packet.data, packet.length);
    NetworkManager* network = GetNetworkManagerPtr();
    switch (identifier)
    {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            Log(kInfo, "Connected to master server at %s", sender.c_str());
            if (m_RegistrationPending)
            {
                // Cleared before the call, because RegisterHost returns at once while the flag is
                // set.
                m_RegistrationPending = false;
                // Passed as copies: RegisterHost takes references and assigns to these same
                // members.
                RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
            }
            if (m_QueryPending)
            {
                // As above, QueryHostList would return at once with the flag still set. The peer
                // is connected now, so the query goes out directly.
                m_QueryPending = false;
                QueryHostList(std::string(m_GameType));
            }
            return;
        case ID_CONNECTION_ATTEMPT_FAILED:
            Log(kAlwaysError, "Failed to connect to master server at %s", sender.c_str());
            SendNetworkMessageWithInt(kOnFailedToConnectToMasterServer, ID_CONNECTION_ATTEMPT_FAILED);
            m_RegistrationPending = false;
            return;
        case ID_ALREADY_CONNECTED:
            Log(kError, "Already connected to the master server, the server probably hasn't cleaned up because of an "
                        "abrupt disconnection.");
            SendNetworkMessageWithInt(kOnFailedToConnectToMasterServer, ID_ALREADY_CONNECTED);
            m_QueryPending = false;
            return;
        case ID_DISCONNECTION_NOTIFICATION:
            Log(kInfo, "Disconnected from master server");
            SendNetworkMessageWithInt(kOnDisconnectedFromMasterServer, ID_DISCONNECTION_NOTIFICATION);
            m_QueryPending = false;
            return;
        case ID_CONNECTION_LOST:
            // A server tries to get its row back by itself: SendHostUpdate finds no connection,
            // starts one and sets the pending flag again, and the accepted connection then leads
            // to RegisterHost. Others are only told of the loss.
            if (network != nullptr && network->IsServer())
            {
                Log(kInfo, "Lost connection to master server, reconnecting and resending host info");
                m_RegistrationPending = false;
                SendHostUpdate();
                return;
            }
            Log(kAlwaysError, "Connection with master server lost");
            SendNetworkMessageWithInt(kOnDisconnectedFromMasterServer, ID_CONNECTION_LOST);
            m_QueryPending = false;
            return;
        case ID_CONNECTION_BANNED:
            Log(kAlwaysError, "Temporarily banned from the master server");
            SendNetworkMessageWithInt(kOnFailedToConnectToMasterServer, ID_CONNECTION_BANNED);
            return;
        case ID_DATABASE_QUERY_REPLY:
            return HandleHostList(packet);
        case ID_DATABASE_UNKNOWN_TABLE:
            Log(kAlwaysError, "Unkown game type");
            return;
        case ID_DATABASE_INCORRECT_PASSWORD:
            Log(kAlwaysError, "Incorrect master server password");
            return;
        case MASTER_ROW_ID:
        {
            BitStream stream(packet.data, packet.length);
            // Skips the identifier byte; the row ID follows it.
            stream.IgnoreBits(8);
            uint32_t rowID = 0;
            stream.Read(rowID);
            Log(kInfo, "Received identifier %u from master server", rowID);
            SendNetworkMessageWithInt(kOnMasterServerEvent, kMasterServerRegistrationSucceeded);
            // From now on SendHostUpdate and UnregisterHost name this row.
            m_RowID = int32_t(rowID);
            return;
        }
        case MASTER_REDIRECT:
            return HandleRedirect(packet);
        case MASTER_NOTICE:
            return HandleNotice(packet);
        default:
            Log(kError, "Unknown message from master server (%s) %d", sender.c_str(), int(identifier));
            return;
    }
}

void MasterServerInterface::HandleHostList(Packet& packet)
{
    Log(kInfo, "Incoming host list query response from master server.");
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    DataTable table;
    // Cleared before the reply is checked, so an unreadable reply leaves an empty list and not the
    // previous one.
    m_HostList.clear();
    // The column count covers the fixed indices used below, and the type checks cover the columns
    // read as text or bytes. If one fails, the loop does not run at all.
    const bool readable = table.Deserialize(stream) && table.columns.size() >= kHostColumnCount &&
                          ColumnIs(table, kColumnGameName, DataTable::STRING) &&
                          ColumnIs(table, kColumnIP, DataTable::BINARY) &&
                          ColumnIs(table, kColumnComment, DataTable::STRING) &&
                          ColumnIs(table, kColumnGuid, DataTable::STRING);
    for (size_t r = 0; readable && r < table.rows.size(); ++r)
    {
        const std::vector<DataTable::Cell>& cells = table.rows[r].cells;
        const DataTable::Cell& ip = cells[kColumnIP];
        // A host without name, address, port or guid cannot be listed; only its row is skipped and
        // the others are kept.
        if (cells[kColumnGameName].isEmpty || ip.isEmpty || ip.binary.empty() || cells[kColumnPort].isEmpty ||
            cells[kColumnPort].i == 0 || cells[kColumnGuid].isEmpty)
        {
            Log(kAlwaysError, "Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNat = int32_t(cells[kColumnNat].i);
        host.gameType = m_GameType;
        host.gameName = cells[kColumnGameName].c;
        host.connectedPlayers = int32_t(cells[kColumnConnectedPlayers].i);
        host.playerLimit = int32_t(cells[kColumnPlayerLimit].i);
        host.passwordProtected = cells[kColumnPasswordProtected].i != 0;
        host.port = int32_t(cells[kColumnPort].i);
        host.comment = cells[kColumnComment].c;
        host.guid = cells[kColumnGuid].c;
        // 32 bytes hold two addresses. A size such as 20 fits no whole number of slots: the host
        // is then still listed, but with no address.
        if (ip.binary.size() % kIPSlotSize != 0)
            Log(kAlwaysError, "Malformed data inside IP information packet. Size was %f", double(ip.binary.size()));
        else
        {
            for (size_t at = 0; at < ip.binary.size(); at += kIPSlotSize)
            {
                // A slot need not end with a terminator: never read past its 16 bytes.
                const char* slot = ip.binary.data() + at;
                const size_t length = strnlen(slot, kIPSlotSize);
                // The first empty slot ends the list; slots behind it are not read.
                if (length == 0)
                    break;
                host.ip.emplace_back(slot, length);
            }
        }
        m_HostList.push_back(std::move(host));
    }
    // Sent for an empty or unreadable reply too, so whoever waits for the list gets an answer.
    SendNetworkMessageWithInt(kOnMasterServerEvent, kMasterServerHostListReceived);
}

void MasterServerInterface::HandleRedirect(Packet& packet)
{
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    SystemAddress masterServer, facilitator;
    NetworkManager* network = GetNetworkManagerPtr();
    // Both addresses are read before anything changes, so a message that is cut short leaves the
    // present servers in use.
    if (!ReadNetAddressField(stream, masterServer) || !ReadNetAddressField(stream, facilitator) || network == nullptr)
    {
        Log(kError, "Unknown message from master server (%s) %d", packet.systemAddress.ToString().c_str(),
            int(MASTER_REDIRECT));
        return;
    }
    network->ChangeFacilitator(facilitator);
    // The old address is still needed after the switch: the manager receives it, and a server
    // closes its connection to it.
    const SystemAddress previous = m_MasterServerAddress;
    network->SetMasterServerAddress(previous);
    m_MasterServerAddress = masterServer;
    m_RegistrationPending = false;
    if (network->IsServer())
    {
        network->GetPeer()->CloseConnection(previous, true, 0, LOW_PRIORITY);
        Log(kInfo, "Redirecting master server host updates to %s", masterServer.ToString().c_str());
        Log(kInfo, "Changing facilitator location to %s", facilitator.ToString().c_str());
        // The new address has no connection yet, so this normally only starts one; the row follows
        // when it is accepted.
        SendHostUpdate();
        return;
    }
    Log(kInfo, "Redirecting master server host list queries to %s", masterServer.ToString().c_str());
    Log(kInfo, "Changing facilitator location to %s", facilitator.ToString().c_str());
    // The peer has room for one connection, so the old one must go before the new server can be
    // reached.
    m_QueryPeer->Shutdown(kQueryShutdownBlockMs);
    m_QueryPeer->DetachPlugin(&m_QueryClient);
    // A query still waiting for the old server would make QueryHostList return at once.
    m_QueryPending = false;
    QueryHostList(std::string(m_GameType));
}

void MasterServerInterface::HandleNotice(Packet& packet)
{
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    int32_t length = 0;
    // The length is signed, so zero and negative values are turned away before the conversion to
    // unsigned.
    if (!stream.Read(length) || length < 1)
        return;
    // The text's length comes from outside: never past the message's end.
    const uint32_t available = stream.GetNumberOfUnreadBits() / 8;
    // A stated length of 500 with 20 bytes left gives a text of 20.
    std::string text(std::min<uint32_t>(uint32_t(length), available), '\0');
    stream.Read(text.data(), uint32_t(text.size()));
    // Cuts the text at its first zero byte, or keeps it whole when there is none.
    text.resize(strnlen(text.c_str(), text.size()));
    Log(kAlwaysLog, "Message from master server: %s", text.c_str());
}

// Brings the state back to that of an unregistered object with no known master server. The peers
// are shut down or left alone but not destroyed; ReleasePeers does that.
void MasterServerInterface::NetworkShutdownOnQuit()
{
    if (m_QueryPeer != nullptr)
        m_QueryPeer->Shutdown(kQuitShutdownBlockMs);
    m_HostList.clear();
    m_MasterServerAddress = SystemAddress(0u, kMasterServerDefaultPort);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RegistrationPending = false;
    m_QueryPending = false;
    m_RowID = -1;
    m_Registered = false;
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}
