/*
 * Runs one peer's session: it starts as server or client, connects directly, through NAT
 * punch-through or through a proxy, and tears the session down again. Update drives it, draining
 * received packets through ProcessPacket, polling the tester, starting a queued ping and then
 * sending view states at the send rate. Starting needs m_PeerType to be kDisconnected, and
 * Disconnect goes back to that through ResetConnectionState. The view lists hold plain pointers,
 * so views must be unregistered before they die. m_Peer is null once ReleasePeerAndPings has run,
 * which is why many methods test it.
 */
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"

#include <algorithm>
#include <cstdarg>

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Networking/Multiplayer/ConnectionTester.h"
#include "Runtime/Networking/Multiplayer/MasterServerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkMessages.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Runtime/Networking/Multiplayer/NetworkServiceSettings.h"
#include "Runtime/Networking/Multiplayer/PingTime.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
constexpr uint16_t kFacilitatorDefaultPort = 50005;
constexpr uint16_t kTesterDefaultPort = 10737;
constexpr uint16_t kProxyDefaultPort = 10746;
constexpr int kPeerThreadSleepMs = 1;
// Beside the players: the facilitator, the relay, the master server and the tester.
constexpr int kServiceConnections = 4;
constexpr time_t kNatConnectTimeoutSeconds = 6;

const char kFacilitatorResolveMessage[] =
    "Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a client "
    "with NAT punchthrough enabled, or set the address to something accessible to you.";
const char kProxyResolveMessage[] =
    "Cannot resolve proxy address, make sure you are connected to the internet before connecting through the proxy, "
    "or set the address to something accessible to you.";
const char kTesterResolveMessage[] =
    "Cannot resolve connection tester address, you must be connected to the internet before performing this or set "
    "the address to something accessible to you.";
const char kConnectFailedMessage[] =
    "Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.";

// The static inside the function is built on first use, so it is ready however early the first
// manager is constructed.
std::vector<NetworkManager*>& LiveManagers()
{
    static std::vector<NetworkManager*> managers;
    return managers;
}

MasterServerInterface* FindMasterServerInterface()
{
    return static_cast<MasterServerInterface*>(FindManagerInContext(kMasterServerInterface));
}
}  // namespace

ORVEX_IMPLEMENT_OBJECT_CLASS(NetworkManager)

NetworkManager* GetNetworkManagerPtr()
{
    return static_cast<NetworkManager*>(FindManagerInContext(kNetworkManager));
}

const std::vector<NetworkManager*>& NetworkManager::GetLiveManagers()
{
    return LiveManagers();
}

// A manager that has released its peer holds null, so it no longer matches its old peer.
NetworkManager* NetworkManager::FindByPeer(const RakPeerInterface* peer)
{
    for (NetworkManager* manager : LiveManagers())
    {
        if (manager->m_Peer == peer)
            return manager;
    }
    return nullptr;
}

NetworkManager::NetworkManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(RakNetworkFactory::GetRakPeerInterface())
{
    LiveManagers().push_back(this);
    m_ViewIDAllocator.Clear(50, 100, 0, -1);
    m_Peer->RegisterAsRemoteProcedureCall("__RPCNetworkInstantiate", &RPCNetworkInstantiate);
    m_Peer->RegisterAsRemoteProcedureCall("__RPCReceiveViewIDBatch", &RPCReceiveViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall("__RPCRequestViewIDBatch", &RPCRequestViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall("__RPCNetworkDestroy", &RPCNetworkDestroy);
    RegisterKnownScriptRPCNames();
    m_Peer->SetOccasionalPing(true);
    // Sets the session fields to their disconnected values by the same path as a real teardown. It
    // leaves the service addresses alone, which are set just below.
    Disconnect(0, true);
    m_FacilitatorAddress = SystemAddress(0u, kFacilitatorDefaultPort);
    m_TesterAddress = SystemAddress(0u, kTesterDefaultPort);
    m_ProxyAddress = SystemAddress(0u, kProxyDefaultPort);
}

NetworkManager::~NetworkManager()
{
    auto& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // A view can be in m_AllViews and in one of the other two lists, so it may be told more than
    // once.
    for (NetworkView* view : m_AllViews)
        view->ForgetManager(*this);
    for (NetworkView* view : m_StateSynchronisedViews)
        view->ForgetManager(*this);
    for (NetworkView* view : m_OtherViews)
        view->ForgetManager(*this);
    ReleasePeerAndPings();
    DeleteLabeled(m_Tester, kMemNetwork);
}

// Called by both CleanupBeforeDestroy and the destructor, so it must stand a second run: the peer
// is null by then and the queue empty.
void NetworkManager::ReleasePeerAndPings()
{
    if (m_Peer != nullptr)
    {
        m_Peer->DetachPlugin(&m_NatClient);
        RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
        m_Peer = nullptr;
    }
    // The worker is asked to quit and waited for before the waiting records are dropped. Its own
    // record has already left the queue, so the loop below doesn't release it.
    m_PingThread.Join(Thread::kJoinRequestQuit);
    for (PingTime* queued : m_PingQueue)
        queued->Release();
    m_PingQueue.clear();
}

void NetworkManager::Reset()
{
    Super::Reset();
    m_DebugLevel = 0;
    m_Sendrate = 15.0f;
    m_AssetToPrefab.clear();
}

void NetworkManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // The reverse map is derived data, rebuilt from scratch so that no entry of an earlier load
    // survives. If one prefab is listed under two GUIDs, the one visited last wins.
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset[prefab.GetInstanceID()] = guid;
}

void NetworkManager::CleanupBeforeDestroy()
{
    ReleasePeerAndPings();
    m_StateSynchronisedViews.clear();
    m_OtherViews.clear();
    m_AllViews.clear();
    Super::CleanupBeforeDestroy();
}

void NetworkManager::Log(NetworkLogLevel level, int instanceID, const char* format, ...) const
{
    // Filters before formatting; NetworkLog applies the same test again to the finished text.
    if (!NetworkLogPasses(level, m_DebugLevel))
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatStringV(format, arguments);
    va_end(arguments);
    // The finished text goes in as an argument, so a percent sign in it isn't read as a format
    // again.
    NetworkLog(level, m_DebugLevel, instanceID, "%s", message.c_str());
}

bool NetworkManager::StartPeer(int32_t connections, uint16_t port)
{
    if (m_Peer == nullptr)
        return false;
    // A running peer is kept as it is; the port and connection count given here then have no
    // effect.
    if (m_Peer->IsActive())
        return true;
    SocketDescriptor socket(port, nullptr);
    // The service connections come on top of the players: 32 players make 36 connections. The
    // clamp keeps the sum within 16 bits, so 70000 becomes 65535 instead of wrapping round.
    return m_Peer->Startup(uint16_t(std::clamp(connections + kServiceConnections, 1, 65535)), kPeerThreadSleepMs,
                           &socket, 1);
}

int32_t NetworkManager::InitializeServer(int32_t connections, uint16_t listenPort, bool useNat)
{
    // The tests run from left to right, so the peer is started only when the state and the count
    // allow it. A failure leaves the session fields unchanged.
    if (m_PeerType != kDisconnected || connections < 0 || !StartPeer(connections, listenPort))
    {
        Log(NetworkLogLevel::kAlwaysError, 0, "Failed to initialize network interface. Is the listen port already in use?");
        return kConnectionErrorProxyFailed;
    }
    // Only players count towards this limit. The facilitator and the proxy are connected to from
    // here, so they need no incoming place.
    m_Peer->SetMaximumIncomingConnections(uint16_t(connections));
    m_MaxConnections = connections;
    m_PeerType = kServer;
    // The server is itself player 0.
    m_PlayerID = 0;
    m_LastPlayerID = 0;
    // -1 sets all 32 bits, so SendStates lets every group from 0 to 31 through.
    m_GroupMask = -1;
    m_ViewIDAllocator.Clear(m_ViewIDAllocator.GetBatchSize(), m_MinimumAllocatableViewIDs, 0, 0);
    if (useNat)
    {
        m_NatEnabled = true;
        m_Peer->AttachPlugin(&m_NatClient);
        if (ResolveServiceAddress(m_FacilitatorAddress, GetNetworkServiceSettings().facilitatorHost,
                                  kFacilitatorResolveMessage))
            m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0);
    }
    // With a proxy the method ends inside this block, so the initialised message below is sent
    // only for a server without one.
    if (m_UseProxy)
    {
        if (ResolveServiceAddress(m_ProxyAddress, GetNetworkServiceSettings().proxyHost, kProxyResolveMessage))
            m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port, m_ProxyPassword.data(),
                            int(m_ProxyPassword.size()));
        return kConnectionErrorNone;
    }
    SendNetworkMessageWithInt(kOnServerInitialized, m_PlayerID);
    return kConnectionErrorNone;
}

int32_t NetworkManager::Connect(const std::string& host, uint16_t port, const std::string& password)
{
    // A client needs room for one connection beside the services. Port 0 lets the system choose a
    // free local port.
    if (m_PeerType != kDisconnected || !StartPeer(1, 0))
    {
        Log(NetworkLogLevel::kError, 0, "%s", kConnectFailedMessage);
        return kConnectionErrorConnectRefused;
    }
    return ConnectToServer(host, port, password);
}

// Starts one of two attempts and returns without having connected to the server. Given internal
// addresses, it pings them all and waits for an answer; given none, it connects to the facilitator
// for a punch-through. The target and password are kept in members because they are needed after
// this call has returned.
int32_t NetworkManager::ConnectThroughNAT(const RakNetGUID& server, const std::vector<SystemAddress>& internalAddresses,
                                          const std::string& password)
{
    if (m_PeerType != kDisconnected || !StartPeer(1, 0))
    {
        Log(NetworkLogLevel::kError, 0, "%s", kConnectFailedMessage);
        return kConnectionErrorConnectRefused;
    }
    m_NatTargetGUID = server;
    m_ServerPassword = password;
    if (!internalAddresses.empty())
    {
        m_NatTargetAddresses = internalAddresses;
        for (const SystemAddress& address : internalAddresses)
            m_Peer->Ping(address.ToString(false).c_str(), address.port, false);
        // From here CheckNatConnectTimeout, called by Update, reports a failure if the flag is
        // still set after the time limit.
        m_NatConnectPending = true;
        m_NatConnectPendingSince = GetNetworkCalendarTime();
        return kConnectionErrorNone;
    }
    m_NatEnabled = true;
    m_Peer->AttachPlugin(&m_NatClient);
    // The connection is tried only if the address could be resolved; a failure of either step ends
    // the attempt.
    if (!ResolveServiceAddress(m_FacilitatorAddress, GetNetworkServiceSettings().facilitatorHost,
                               kFacilitatorResolveMessage) ||
        !m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0))
        return kConnectionErrorConnectRefused;
    return kConnectionErrorNone;
}

// The first call starts the tester, and later calls only return the status that Update refreshes.
// The tester stays until NetworkShutdownOnQuit or the destructor deletes it, so a new test can't
// begin before then.
int32_t NetworkManager::TestConnection(bool forceNATTest)
{
    if (m_Tester != nullptr)
        return m_TesterStatus;
    if (!ResolveServiceAddress(m_TesterAddress, GetNetworkServiceSettings().connectionTesterHost,
                               kTesterResolveMessage))
        return m_TesterStatus;
    m_Tester = NewLabeled<ConnectionTester>(kMemNetwork, m_TesterAddress);
    // Only a server that isn't forced to the NAT test is tested by connecting back to it.
    const int mode = forceNATTest || !IsServer() ? ConnectionTester::kNatClassTest : ConnectionTester::kConnectBackTest;
    if (!m_Tester->Start(mode, GetListenPort()))
        m_TesterStatus = -2;
    return m_TesterStatus;
}

// Success means that a connect request is on its way, not that the server has accepted it;
// m_PeerType isn't changed here.
int32_t NetworkManager::ConnectToServer(const std::string& ip, uint16_t port, const std::string& password)
{
    if (m_NatEnabled)
    {
        m_Peer->DetachPlugin(&m_NatClient);
        m_NatEnabled = false;
    }
    if (m_UseProxy)
    {
        ResolveServiceAddress(m_ProxyAddress, GetNetworkServiceSettings().proxyHost, kProxyResolveMessage);
        const std::string proxyText = m_ProxyAddress.ToString();
        if (!m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port, m_ProxyPassword.data(),
                             int(m_ProxyPassword.size())))
        {
            Log(NetworkLogLevel::kError, 0, "Failed to connect to proxy server at %s\n", proxyText.c_str());
            return kConnectionErrorProxyFailed;
        }
        Log(NetworkLogLevel::kInfo, 0, "Sent connect request to proxy at %s\n", proxyText.c_str());
        // The peer itself connects to the proxy, so the real server's address has to be remembered
        // separately.
        m_ServerAddress = SystemAddress(ip.c_str(), port);
        // On this path an empty password keeps the one stored earlier, for example by
        // ConnectThroughNAT.
        if (!password.empty())
            m_ServerPassword = password;
    }
    else if (!m_Peer->Connect(ip.c_str(), port, password.data(), int(password.size())))
    {
        Log(NetworkLogLevel::kError, 0, "%s", kConnectFailedMessage);
        return kConnectionErrorConnectRefused;
    }
    else
        m_ServerPassword = password;   // reused by a later punch-through
    Log(NetworkLogLevel::kInfo, 0, "Running as client. No player ID set yet.");
    return kConnectionErrorNone;
}

// The order matters: the host is unregistered while the peer still runs, the message is sent while
// m_PeerType still tells whether there was a session, and only then are the fields reset.
void NetworkManager::Disconnect(int blockMs, bool resetSecurity)
{
    // The master-server client registers the context's manager only.
    MasterServerInterface* masterServer = FindMasterServerInterface();
    if (masterServer != nullptr && GetNetworkManagerPtr() == this)
        masterServer->UnregisterHost();
    // A negative wait becomes 0; cast directly, -1 would turn into 4294967295 milliseconds.
    if (m_Peer != nullptr)
        m_Peer->Shutdown(unsigned(std::max(blockMs, 0)));
    if (m_PeerType == kServer || m_PeerType == kClient)
        SendNetworkMessageWithInt(kOnDisconnectedFromServer, ID_DISCONNECTION_NOTIFICATION);
    if (resetSecurity && m_Peer != nullptr)
    {
        m_Peer->DisableSecurity();
        SetIncomingPassword(std::string());
    }
    ResetConnectionState();
}

void NetworkManager::ResetConnectionState()
{
    m_Players.clear();
    m_PeerType = kDisconnected;
    m_ReceiveEnabled = true;
    // No group bit is set, so SendStates skips every view until the mask is filled again.
    m_GroupMask = 0;
    m_LevelPrefix = 0;
    if (auto clearBuffered = GetNetworkRemoteCallOperations().clearBufferedRPCs)
        clearBuffered(*this);
    m_ServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_LastPlayerID = 0;
    // Lets the first pass go out without waiting: at 15 passes a second the test is now > -1 +
    // 0.067, true for any time from 0 on.
    m_LastSendTime = -1.0f;
    m_NatConnectPending = false;
    m_NatTargetAddresses.clear();
    m_UsedPlayerSlots.clear();
    // The player slots were just emptied, so the views must also forget what they recorded for
    // them before new players take the same slot numbers.
    if (auto clearView = GetNetworkViewOperations().clearInitStateAndOwner)
    {
        for (NetworkView* view : m_AllViews)
            clearView(*view);
    }
}

void NetworkManager::NetworkShutdownOnQuit()
{
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = 100;
    // Disconnect doesn't touch the NAT client, so it is detached here.
    if (m_NatEnabled && m_Peer != nullptr)
    {
        m_Peer->DetachPlugin(&m_NatClient);
        m_NatEnabled = false;
    }
    m_FacilitatorAddress = SystemAddress(0u, kFacilitatorDefaultPort);
    m_TesterAddress = SystemAddress(0u, kTesterDefaultPort);
    DeleteLabeled(m_Tester, kMemNetwork);
    // Must be null again, as TestConnection takes a non-null pointer for a running test and the
    // destructor deletes it once more.
    m_Tester = nullptr;
    m_TesterStatus = -1;
    m_PingThread.Join(Thread::kJoinRequestQuit);
    m_ProxyAddress = SystemAddress(0u, kProxyDefaultPort);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    if (m_Peer == nullptr)
        return;
    // Null with length 0 clears the password, so connecting then needs none.
    if (password.empty())
        m_Peer->SetIncomingPassword(nullptr, 0);
    else
        m_Peer->SetIncomingPassword(password.data(), int(password.size()));
}

void NetworkManager::ChangeFacilitator(const SystemAddress& address)
{
    if (m_Peer == nullptr)
        return;
    // Read before the connection is closed, since the new facilitator is contacted only if the old
    // one was in use.
    const bool wasConnected = m_Peer->IsConnected(m_FacilitatorAddress);
    m_Peer->CloseConnection(m_FacilitatorAddress, true, 0, LOW_PRIORITY);
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (wasConnected && !m_Peer->Connect(address.ToString(false).c_str(), address.port, nullptr, 0))
        Log(NetworkLogLevel::kAlwaysError, 0, "Internal problem connecting to new facilitator address");
}

void NetworkManager::CheckNatConnectTimeout()
{
    // Whole seconds are compared: a difference of 5 still waits, 6 gives up.
    if (!m_NatConnectPending || GetNetworkCalendarTime() - m_NatConnectPendingSince < kNatConnectTimeoutSeconds)
        return;
    // Cleared before the message goes out, so the failure is reported once and a new attempt
    // started by a receiver isn't cancelled here.
    m_NatConnectPending = false;
    Log(NetworkLogLevel::kError, 0, "Unable to connect internally to NAT target(s), no response.");
    SendNetworkMessageWithInt(kOnFailedToConnect, kConnectionErrorInternalDirectConnectFailed);
}

PingTime* NetworkManager::QueuePing(const std::string& ip)
{
    PingTime* record = PingTime::Create(ip);
    if (record == nullptr)
        return nullptr;
    record->Retain();   // the queue's reference, handed to the worker
    m_PingQueue.push_back(record);
    return record;
}

// Runs one echo at a time. While the worker is busy the other records wait in order, and each
// Update starts at most one.
void NetworkManager::StartQueuedPing()
{
    if (m_PingQueue.empty() || m_PingThread.IsRunning())
        return;
    m_PingThread.Join();   // the previous echo's thread has ended
    PingTime* record = m_PingQueue.front();
    // Taken off the queue before the thread starts, so the queue's reference now belongs to the
    // worker and ReleasePeerAndPings won't release it too.
    m_PingQueue.pop_front();
    m_PingThread.SetName("NetworkPing");
    m_PingThread.Run(&PingWorker, record);
}

// Handlers reach the packet through m_CurrentPacket, which is valid only during this call. Packets
// from the master server's address go to its own interface whatever their identifier is.
void NetworkManager::ProcessPacket(Packet& packet)
{
    m_CurrentPacket = &packet;
    const uint8_t identifier = GetPacketIdentifier(packet.data, packet.length);
    MasterServerInterface* masterServer = FindMasterServerInterface();
    if (masterServer != nullptr && packet.systemAddress == masterServer->GetMasterServerAddress())
        masterServer->HandleMasterServerPacket(packet);
    else
        DispatchPacket(identifier);
    m_CurrentPacket = nullptr;
}

void NetworkManager::Update()
{
    m_CurrentPacket = nullptr;
    if (m_Peer == nullptr)
        return;
    Packet* packet = m_ReceiveEnabled ? m_Peer->ReceiveIgnoreRPC() : nullptr;
    CheckNatConnectTimeout();
    if (m_Tester != nullptr)
        m_TesterStatus = m_Tester->Update(m_DebugLevel);
    StartQueuedPing();
    while (packet != nullptr)
    {
        ProcessPacket(*packet);
        // A handler may have led to the release of the peer; there is then nothing to hand the
        // packet back to and nothing more to receive.
        if (m_Peer == nullptr)
            return;
        m_Peer->DeallocatePacket(packet);
        // The flag is read again for each packet, so a handler that turns receiving off stops the
        // loop at once.
        packet = m_ReceiveEnabled ? m_Peer->ReceiveIgnoreRPC() : nullptr;
    }
    m_CurrentPacket = nullptr;
    if (!m_Peer->IsActive())
        return;
    SendStates();
    RakSleep(0);
}

// Sends one pass of view states if the interval has passed and a player is connected. A server
// sends each view to all but its owner; a client sends only the views it owns, and only to the
// server.
void NetworkManager::SendStates()
{
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr || m_Players.empty())
        return;
    const float now = float(time->GetRealtimeSinceStartup());
    // At a rate of 15 the interval is about 0.067 s: after a pass at 2.00 a call at 2.05 returns
    // and one at 2.07 sends. A rate of 0 makes the interval infinite, so nothing is sent.
    if (!(now > m_LastSendTime + 1.0f / m_Sendrate))
        return;
    const NetworkViewOperations& views = GetNetworkViewOperations();
    if (views.getGroup != nullptr)
    {
        const SystemAddress own = m_Peer->GetInternalID(UNASSIGNED_SYSTEM_ADDRESS);
        for (NetworkView* view : m_StateSynchronisedViews)
        {
            const int32_t group = views.getGroup(*view);
            // The group is a bit number in a 32-bit mask, so the range is checked before the
            // shift. A mask of 5 has bits 0 and 2 set: groups 0 and 2 are sent, group 1 is
            // skipped.
            if (group < 0 || group > 31 || (m_GroupMask & (1 << group)) == 0)
                continue;
            if (IsServer() && views.sendToAllButOwner != nullptr)
                views.sendToAllButOwner(*view);
            else if (IsClient() && views.sendState != nullptr && views.getOwnerAddress(*view) == own)
                views.sendState(*view, m_ServerAddress, false);
        }
        // The pass's states leave now, together, rather than whenever the peer's service thread
        // next wakes: a wake-up in the middle of the pass would send part of it in datagrams of
        // their own, and the rest could wait up to the thread's sleep.
        if (m_Peer != nullptr)
            m_Peer->FlushSends();
    }
    // Counts from this pass, not from when it was due, so a late frame isn't followed by a burst
    // of passes to catch up.
    m_LastSendTime = now;
}

int32_t NetworkManager::FindPlayerID(const SystemAddress& address) const
{
    for (const ConnectedPlayer& player : m_Players)
    {
        if (player.address == address)
            return player.playerID;
    }
    return -1;
}

// The pointer leads into m_Players, so don't keep it across anything that adds or removes players.
ConnectedPlayer* NetworkManager::FindPlayer(const SystemAddress& address)
{
    for (ConnectedPlayer& player : m_Players)
    {
        if (player.address == address)
            return &player;
    }
    return nullptr;
}

SystemAddress NetworkManager::GetPlayerAddress(int32_t playerID) const
{
    for (const ConnectedPlayer& player : m_Players)
    {
        if (player.playerID == playerID)
            return player.address;
    }
    return UNASSIGNED_SYSTEM_ADDRESS;
}

uint16_t NetworkManager::GetListenPort() const
{
    return m_Peer != nullptr && m_Peer->IsActive() ? m_Peer->GetInternalID(UNASSIGNED_SYSTEM_ADDRESS).port : 0;
}

bool NetworkManager::HasIncomingPassword() const
{
    return m_Peer != nullptr && m_Peer->HasIncomingPassword();
}

bool NetworkManager::WasViewIdAllocatedByMe(const NetworkViewID& id) const
{
    return m_ViewIDAllocator.FindOwner(id) == m_PlayerID;
}

int32_t NetworkManager::GetOwnerOfViewID(const NetworkViewID& id) const
{
    return m_ViewIDAllocator.FindOwner(id);
}

// Looks only through the two registered lists; a view that is just in m_AllViews isn't found.
// Callers must expect null.
NetworkView* NetworkManager::ViewIDFind(const NetworkViewID& id) const
{
    for (const std::vector<NetworkView*>* list : {&m_StateSynchronisedViews, &m_OtherViews})
    {
        for (NetworkView* view : *list)
        {
            if (view->GetViewID() == id)
                return view;
        }
    }
    Log(NetworkLogLevel::kAlwaysError, 0, "View ID %s not found during lookup. Strange behaviour may occur", id.ToString().c_str());
    return nullptr;
}

void NetworkManager::RegisterView(NetworkView& view, bool stateSynchronised)
{
    // Removing the view first keeps it in one list, once, and lets the same call move it between
    // the lists when its synchronisation changes.
    UnregisterView(view);
    (stateSynchronised ? m_StateSynchronisedViews : m_OtherViews).push_back(&view);
}

void NetworkManager::UnregisterView(NetworkView& view)
{
    for (std::vector<NetworkView*>* list : {&m_StateSynchronisedViews, &m_OtherViews})
        list->erase(std::remove(list->begin(), list->end(), &view), list->end());
}

void NetworkManager::AddToAllViews(NetworkView& view)
{
    if (std::find(m_AllViews.begin(), m_AllViews.end(), &view) == m_AllViews.end())
        m_AllViews.push_back(&view);
}

void NetworkManager::RemoveFromAllViews(NetworkView& view)
{
    m_AllViews.erase(std::remove(m_AllViews.begin(), m_AllViews.end(), &view), m_AllViews.end());
}

NetworkViewID NetworkManager::AllocateSceneViewID() const
{
    // Starting from 0 makes the first scene ID 1, as ValidateSceneViewID rejects 0. With scene IDs
    // 3 and 7 in use the result is 8; gaps aren't filled.
    uint32_t highest = 0;
    for (const NetworkView* view : m_AllViews)
        if (view->GetViewID().IsSceneID() && view->GetViewID().m_ID > highest)
            highest = view->GetViewID().m_ID;
    NetworkViewID id;
    id.SetSceneID(highest + 1);
    return id;
}

// An ID is kept if it is a non-zero scene ID that no other registered view has; the view itself is
// left out of the comparison. Otherwise a new one is returned, and the caller has to store it,
// since nothing is changed here.
NetworkViewID NetworkManager::ValidateSceneViewID(const NetworkView& view, const NetworkViewID& id) const
{
    bool unique = id.m_ID != 0 && id.IsSceneID();
    for (const std::vector<NetworkView*>* list : {&m_StateSynchronisedViews, &m_OtherViews})
        for (const NetworkView* other : *list)
            unique = unique && (other == &view || other->GetViewID() != id);
    if (unique)
        return id;
    Log(NetworkLogLevel::kAlwaysLog, 0, "Fixing invalid scene view ID %s", id.ToString().c_str());
    return AllocateSceneViewID();
}

SystemAddress NetworkManager::GetOwnAddress() const
{
    return m_Peer != nullptr ? m_Peer->GetInternalID(UNASSIGNED_SYSTEM_ADDRESS) : SystemAddress();
}

// Gives a new player the lowest free slot, or adds one at the end: with slots used, free, used the
// result is 1, with three used it is 3. The views keep per-player state under this number.
int32_t NetworkManager::AllocatePlayerSlot()
{
    const NetworkViewOperations& views = GetNetworkViewOperations();
    auto freeSlot = std::find(m_UsedPlayerSlots.begin(), m_UsedPlayerSlots.end(), false);
    if (freeSlot != m_UsedPlayerSlots.end())
    {
        *freeSlot = true;
        const int32_t slot = int32_t(freeSlot - m_UsedPlayerSlots.begin());
        // The slot had an earlier player, so each view's initial-state mark is taken back as well
        // as its scope set. A slot added at the end has no such past and gets only the scope.
        for (NetworkView* view : m_AllViews)
        {
            if (views.setInitState != nullptr)
                views.setInitState(*view, slot, false);
            if (views.setScope != nullptr)
                views.setScope(*view, slot, true);
        }
        return slot;
    }
    m_UsedPlayerSlots.push_back(true);
    const int32_t slot = int32_t(m_UsedPlayerSlots.size() - 1);
    if (views.setScope != nullptr)
    {
        for (NetworkView* view : m_AllViews)
            views.setScope(*view, slot, true);
    }
    return slot;
}

void NetworkManager::ClientDisconnected(const SystemAddress& address)
{
    auto player = std::find_if(m_Players.begin(), m_Players.end(),
                               [&](const ConnectedPlayer& entry) { return entry.address == address; });
    if (player == m_Players.end())
    {
        Log(NetworkLogLevel::kAlwaysError, 0, "A client which was not in the connected player list disconnected. ???");
        return;
    }
    // Set before the message, so whoever looks at the player list while it is handled can tell
    // that this player is leaving.
    player->disconnecting = true;
    // Copied out because the record may move or vanish while the message is handled.
    const int32_t playerID = player->playerID;
    const int32_t slot = player->slot;
    SendNetworkMessageWithInt(kOnPlayerDisconnected, playerID);
    // A receiver may have changed the list; find the record again.
    player = std::find_if(m_Players.begin(), m_Players.end(),
                          [&](const ConnectedPlayer& entry) { return entry.playerID == playerID; });
    // The slot is marked free rather than removed, so the other players' slot numbers stay valid.
    // The range is checked because a receiver that disconnects the manager empties the list.
    if (slot >= 0 && size_t(slot) < m_UsedPlayerSlots.size())
        m_UsedPlayerSlots[size_t(slot)] = false;
    if (player != m_Players.end())
        m_Players.erase(player);
}

bool NetworkManager::SendToSystem(const BitStream& stream, const SystemAddress& target)
{
    // Everything sent here uses ordering channel 0, so messages to one system arrive in the order
    // they were sent.
    return m_Peer->Send(&stream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, target, false);
}
