// The engine's own messages: joins (direct and through the relay), the client's set-up, the
// relay's forwarded messages and set-up reply, state reception and the engine procedures.
#include <climits>

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkMessages.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"

using enum NetworkLogLevel;

namespace
{
// Binary 110: PerformRPCRelay takes the low two bits, 2, as a send to every player but the sender,
// and the bit worth 4 as an order to buffer the call for players who join later.
constexpr int kRelayModeInstantiate = 6;

// The range test comes first because a shift by a negative count or by 32 and more is undefined. A
// mask of 5 holds groups 0 and 2, so group 1 fails; a mask of -1 admits groups 0 to 31, and a
// group of 32 is refused whatever the mask.
bool HasGroup(int32_t groupMask, int32_t group)
{
    return group >= 0 && group < 32 && (groupMask & int32_t(1u << group)) != 0;
}

// Rounds the bit count up to whole bytes: 33 bits become 5 bytes. Up to 7 padding bits then look
// readable, so a handler that needs an exact length must test numberOfBitsOfData itself.
BitStream BodyOf(const RPCParameters& call)
{
    return BitStream(call.input, (size_t(call.numberOfBitsOfData) + 7) / 8);
}
}  // namespace

// Turns a join request into a player record, then answers with the set-up message, the buffered
// calls and the notification, in that order. The stream must already stand behind the message
// identifier. A proxied client has two addresses here: the record is kept under the client's own,
// while the reply goes to the relay that is the sender.
void NetworkManager::HandleJoin(BitStream& stream, const SystemAddress& sender, const SystemAddress& forwardedAddress)
{
    const bool forwarded = forwardedAddress != UNASSIGNED_SYSTEM_ADDRESS;
    const SystemAddress playerAddress = forwarded ? forwardedAddress : sender;
    if (!IsServer())
    {
        Log(kError, 0, "Unhandled message %d from %s", int(NET_JOIN_REQUEST), sender.ToString().c_str());
        return;
    }
    // A second join from a known player would give one address two player IDs.
    if (FindPlayerID(playerAddress) != -1)
    {
        Log(kError, 0, "Ignored a repeated join request from %s", playerAddress.ToString().c_str());
        return;
    }
    const int32_t newID = ++m_LastPlayerID;
    int32_t version = 0;
    stream.Read(version);
    Log(kDetail, 0, "Network protocol version %d connected", version);

    ConnectedPlayer player;
    player.playerID = newID;
    player.slot = AllocatePlayerSlot();
    player.guid = m_CurrentPacket != nullptr ? m_CurrentPacket->guid.ToString() : std::string();
    player.address = playerAddress;
    player.proxied = forwarded;
    // The scratch stream is shared with other senders such as RemoveRPCs, so it is emptied first,
    // and nothing may write to it for another message before SendToSystem below.
    m_ScratchStream.Reset();
    if (forwarded)
    {
        Log(kInfo, 0, "Registering new proxied client %s", forwardedAddress.ToString().c_str());
        // For a proxied client the set-up travels inside a forward message: this identifier and
        // the client's address come first, and the ordinary set-up follows them unchanged.
        m_ScratchStream.Write(uint8_t(NET_PROXY_FORWARD));
        WriteNetAddressField(m_ScratchStream, forwardedAddress);
    }
    // The record must be in the list before the buffered calls go out, since their sender looks
    // the player up there by ID.
    m_Players.push_back(player);

    const int32_t batchSize = m_ViewIDAllocator.GetBatchSize();
    const int32_t batchCount = ClientSetupBatchCount(m_MinimumAllocatableViewIDs, batchSize);
    m_ScratchStream.Write(uint8_t(NET_CLIENT_SETUP));
    // HandleClientSetup reads this field and drops it, but it has to stay: the fields behind it
    // are found by position alone.
    m_ScratchStream.Write(int32_t(1));
    m_ScratchStream.Write(m_PlayerID);
    m_ScratchStream.Write(newID);
    m_ScratchStream.Write(uint32_t(batchSize));
    m_ScratchStream.Write(uint32_t(batchCount));
    // Exactly batchCount numbers must follow the count, because the client refuses a message with
    // fewer bits than the count calls for.
    for (int32_t i = 0; i < batchCount; ++i)
        m_ScratchStream.Write(uint32_t(m_ViewIDAllocator.AllocateBatch(newID)));
    Log(kDetail, 0, "Allocated %d batches of size %d for player %d", batchCount, batchSize, newID);

    if (SendToSystem(m_ScratchStream, sender))
        Log(kInfo, 0, "Sent initalization to player %d", newID);
    else
        Log(kAlwaysError, 0, "Failed to send initialization message to new client");
    // The replay comes after the set-up because a client accepts script calls only from addresses
    // in its player list, and the set-up is what puts the server there.
    if (auto sendBuffered = GetNetworkRemoteCallOperations().sendBufferedRPCs)
        sendBuffered(*this, newID);
    SendNetworkMessageWithInt(kOnPlayerConnected, newID);
}

// Makes this peer a client from the server's answer to its join: its player ID, its first view ID
// batches and a record for the server. The message is checked in full before any member changes,
// so a damaged one leaves the manager as it was.
void NetworkManager::HandleClientSetup(BitStream& stream, const SystemAddress& sender)
{
    if (IsServer())
    {
        Log(kError, 0, "Unhandled message %d from %s", int(NET_CLIENT_SETUP), sender.ToString().c_str());
        return;
    }
    // Unlike the stream given to HandleJoin, this one still starts with the identifier byte.
    stream.IgnoreBits(8);
    int32_t ignored = 0, serverPlayerID = 0, playerID = 0;
    uint32_t batchSize = 0, batchCount = 0;
    // The count is tested in 64 bits, as 134217728 batches times 32 would wrap to 0 in 32 bits and
    // pass. With 3 batches at least 96 unread bits must remain. The batch size must fit the signed
    // type it is cast to below.
    const bool complete = stream.Read(ignored) && stream.Read(serverPlayerID) && stream.Read(playerID) &&
                          stream.Read(batchSize) && stream.Read(batchCount);
    // Every batch number is 32 bits: a count the message cannot hold is a damaged message.
    if (!complete || batchSize > uint32_t(INT_MAX) || uint64_t(batchCount) * 32 > stream.GetNumberOfUnreadBits())
    {
        Log(kError, 0, "Malformed client set-up message from %s", sender.ToString().c_str());
        return;
    }
    m_PlayerID = playerID;
    // The allocator gets its batch size and both player IDs before the first batch is fed to it.
    m_ViewIDAllocator.Clear(int32_t(batchSize), m_MinimumAllocatableViewIDs, serverPlayerID, playerID);
    for (uint32_t i = 0; i < batchCount; ++i)
    {
        uint32_t batch = 0;
        // The result needs no test: the check above made sure that 32 bits remain for each batch.
        stream.Read(batch);
        m_ViewIDAllocator.FeedAvailableBatch(int32_t(batch));
    }
    // Without this record FindPlayer would not know the server's address, and its state updates
    // and calls would be dropped as coming from a stranger.
    ConnectedPlayer server;
    server.playerID = serverPlayerID;
    server.slot = 0;
    server.address = sender;
    m_Players.push_back(server);
    m_PeerType = kClient;
    // All 32 bits set, so every group from 0 to 31 is open at the start.
    m_GroupMask = -1;
    // Through a relay the server is reached at the relay's address, so later sends to
    // m_ServerAddress and comparisons with it, as in RPCReceiveViewIDBatch, work the same in both
    // cases.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    // Sent last, so that a script reacting to it finds the player ID, the server's record and the
    // client role in place.
    SendNetworkMessage(kOnConnectedToServer);
    Log(kInfo, 0, "Set player ID to %d\n", m_PlayerID);
}

// Unwraps a client's message from the relay and handles it as if the client had sent it directly.
// Byte 0 is the outer identifier, bytes 1 to 6 are the client's address and the inner message
// starts at byte 7. The handlers get the client's address, so player lookups and ownership checks
// apply to the client and not to the relay.
void NetworkManager::HandleForwarded(const Packet& packet)
{
    const SystemAddress sender = packet.systemAddress;
    // Only the relay this server uses may speak for its clients.
    if (!IsServer() || sender != m_ProxyAddress)
    {
        Log(kError, 0, "Unhandled message %d from %s", int(NET_PROXY_FORWARDED), sender.ToString().c_str());
        return;
    }
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    SystemAddress client;
    // Taken from the raw bytes, so the stream stays right behind the address. A timestamped inner
    // message gives the identifier behind its timestamp; 0 means that the packet is too short.
    const uint8_t inner = GetForwardedIdentifier(packet.data, packet.length);
    if (!ReadNetAddressField(stream, client) || inner == 0)
    {
        Log(kError, 0, "Unhandled relayed message %d from %s", int(inner), sender.ToString().c_str());
        return;
    }
    m_ProxyAddress = sender;
    const std::string clientText = client.ToString();
    switch (inner)
    {
        case ID_RPC:
            // The peer gets the inner message alone, 13 bytes of a 20-byte packet, with the client
            // as its sender. It returns an error text, or null on success.
            if (const char* error = m_Peer->HandleRPCPacket(packet.data + kForwardedHeaderSize,
                                                            int(packet.length - kForwardedHeaderSize), client))
                Log(kError, 0, "Error receiving proxy RPC: %s", error);
            return;
        case ID_DISCONNECTION_NOTIFICATION:
            Log(kInfo, 0, "A proxied client has disconnected from this server. Player ID %d, IP %s", FindPlayerID(client),
                clientText.c_str());
            ClientDisconnected(client);
            return;
        case NET_STATE_DELTA:
        case NET_STATE_FULL:
        {
            Log(kDetail, 0, "State update from client %s, through proxy", clientText.c_str());
            // HandleStateUpdate expects the first byte of a message, either the timestamp marker
            // or the identifier, so its stream starts behind the 7-byte header.
            BitStream state(packet.data + kForwardedHeaderSize, packet.length - kForwardedHeaderSize);
            return HandleStateUpdate(state, client);
        }
        case NET_JOIN_REQUEST:
        {
            // Skips the inner identifier. Two version numbers follow: the first is read here, the
            // second is left for HandleJoin.
            stream.IgnoreBits(8);
            int32_t proxyVersion = 0;
            stream.Read(proxyVersion);
            Log(kDetail, 0, "Proxy version %d", proxyVersion);
            return HandleJoin(stream, sender, client);
        }
        default:
            Log(kError, 0, "Unhandled relayed message %d from %s", int(inner), sender.ToString().c_str());
            return;
    }
}

// Takes the relay's answer to a server that asked to be reached through it. Either outcome is
// reported to scripts as a server initialization, told apart by the code it carries. The sender is
// taken from m_CurrentPacket, which must therefore be set during the call.
void NetworkManager::HandleProxyServerSetup(BitStream& stream)
{
    const SystemAddress sender = m_CurrentPacket->systemAddress;
    if (!IsServer() || sender != m_ProxyAddress)
    {
        Log(kError, 0, "Unhandled message %d from %s", int(NET_PROXY_SERVER_SETUP), sender.ToString().c_str());
        return;
    }
    stream.IgnoreBits(8);
    int32_t version = 0;
    uint16_t port = 0;
    stream.Read(version);
    stream.Read(port);
    Log(kDetail, 0, "Proxy version %d", version);
    // Port 0 is the relay's way of saying that it has none to give; m_RelayPort then keeps its
    // value.
    if (port == 0)
    {
        Log(kDetail, 0, "Failed to initialize relay service from proxy server. No available ports reported.");
        SendNetworkMessageWithInt(kOnServerInitialized, kServerProxyInitializationFailed);
        return;
    }
    m_RelayPort = port;
    Log(kDetail, 0, "Successfully initialized relay service from proxy server. Using port %u.", unsigned(port));
    SendNetworkMessageWithInt(kOnServerInitialized, kServerInitializedThroughProxy);
}

// Reads the header of a state message, finds its view and passes the rest to the view's unpack
// hook. Each test that fails drops the whole message, so a view never sees part of a refused
// update. The stream must start at the first byte, since the optional timestamp comes before the
// real identifier.
void NetworkManager::HandleStateUpdate(BitStream& stream, const SystemAddress& sender)
{
    uint8_t identifier = 0;
    stream.Read(identifier);
    double timestamp = -1.0;
    if (identifier == ID_TIMESTAMP)
    {
        uint64_t time = 0;
        stream.Read(time);
        // The time arrives in milliseconds and is kept in seconds: 2500 becomes 2.5. Without a
        // timestamp the value stays -1.
        timestamp = double(time) / 1000.0;
        stream.Read(identifier);
    }
    NetworkMessageInfo info;
    info.timestamp = timestamp;
    info.sender = FindPlayerID(sender);
    info.viewID.Read(stream);
    NetworkView* view = ViewIDFind(info.viewID);
    if (view == nullptr)
    {
        Log(kError, 0, "Received state update for view id' %s' but the NetworkView doesn't exist",
            info.viewID.ToString().c_str());
        return;
    }
    const NetworkViewOperations& views = GetNetworkViewOperations();
    // Without the hooks a view counts as being in group 0 and is logged with instance ID 0.
    const int32_t group = views.getGroup != nullptr ? views.getGroup(*view) : 0;
    const int instanceID = views.getInstanceID != nullptr ? views.getInstanceID(*view) : 0;
    const ConnectedPlayer* player = FindPlayer(sender);
    // Covers two cases: a sender that is no known player, and a player whose mask has the view's
    // group switched off.
    if (player == nullptr || !HasGroup(player->groupMask, group))
    {
        Log(kInfo, instanceID, "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
            info.viewID.ToString().c_str(), group);
        return;
    }
    // A client takes state only for views with a zero owner address, and only from its server, or
    // from the relay when one is in use.
    if (IsClient())
    {
        if (views.getOwnerAddress != nullptr && views.getOwnerAddress(*view).binaryAddress != 0)
        {
            Log(kError, instanceID, "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        const SystemAddress& server = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (sender != server)
        {
            Log(kError, instanceID, "State update was received from someone else than the server. Packet was ignored. "
                                    "Sender was %s",
                sender.ToString().c_str());
            return;
        }
    }
    // Only the owner's state counts: a client may not move another player's objects.
    if (IsServer() && views.getOwnerAddress != nullptr && views.getOwnerAddress(*view) != sender)
    {
        Log(kError, instanceID, "Ignored a state update for view '%s' from %s, which does not own it",
            info.viewID.ToString().c_str(), sender.ToString().c_str());
        return;
    }
    // The stream now stands right behind the view ID, and the identifier tells the hook whether a
    // delta or a full state follows.
    if (views.unpack != nullptr)
        views.unpack(*view, stream, info, identifier);
}

// Runs when a peer receives a network instantiation: checks the group, creates the objects here
// through the hook and then relays the call. The group is the first 32 bits of the body; it is
// read ahead and the stream rewound, because the hook parses the body from its start.
void NetworkManager::RPCNetworkInstantiate(RPCParameters* call)
{
    NetworkManager* manager = FindByPeer(call->recipient);
    if (manager == nullptr)
        return;
    BitStream body = BodyOf(*call);
    int32_t group = 0;
    body.Read(group);
    const ConnectedPlayer* player = manager->FindPlayer(call->sender);
    if (player == nullptr || !HasGroup(player->groupMask, group))
    {
        manager->Log(kInfo, 0, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    const NetworkRemoteCallOperations& calls = GetNetworkRemoteCallOperations();
    body.ResetReadPointer();
    // A false result ends the call before the relay; with no hook installed the call is still
    // passed on.
    if (calls.instantiate != nullptr && !calls.instantiate(*manager, body, call->sender, call->remoteTimestamp))
        return;
    body.ResetReadPointer();
    if (calls.performRPCRelay != nullptr)
        calls.performRPCRelay(*manager, *call, kRelayModeInstantiate, group, call->remoteTimestamp, call->sender);
}

// Server side of a client's request for more view IDs. The batch is booked to the asking player
// and its number sent back by a second remote call, which RPCReceiveViewIDBatch handles on the
// client.
void NetworkManager::RPCRequestViewIDBatch(RPCParameters* call)
{
    NetworkManager* manager = FindByPeer(call->recipient);
    if (manager == nullptr || !manager->IsServer())
        return;
    const int32_t player = manager->FindPlayerID(call->sender);
    if (player == -1)
    {
        manager->Log(kError, 0, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    // Batches are never returned: without a cap one client could grow the owner table at will.
    const int32_t held = manager->m_ViewIDAllocator.CountBatchesOf(player);
    // With a maximum of 3, a player holding 2 still gets a third batch, and one holding 3 is
    // refused.
    if (held >= manager->m_MaximumBatchesPerPlayer)
    {
        manager->Log(kError, 0, "Refused a view ID batch to player %d, who already holds %d batches", player, held);
        return;
    }
    const int32_t batch = manager->m_ViewIDAllocator.AllocateBatch(player);
    BitStream reply;
    reply.Write(uint32_t(batch));
    if (manager->m_Peer->RPC("__RPCReceiveViewIDBatch", &reply, HIGH_PRIORITY, RELIABLE_ORDERED, 0, call->sender, false,
                             nullptr))
        manager->Log(kDetail, 0, "Sent batch %d of size %d to %d\n", batch, manager->m_ViewIDAllocator.GetBatchSize(),
                     player);
    else
        manager->Log(kError, 0, "Failed to send RPC batch to client!");
}

void NetworkManager::RPCReceiveViewIDBatch(RPCParameters* call)
{
    NetworkManager* manager = FindByPeer(call->recipient);
    if (manager == nullptr)
        return;
    BitStream body = BodyOf(*call);
    uint32_t batch = 0;
    // The bit count is tested as well as the read, because BodyOf rounds up: a 25-bit body becomes
    // 4 bytes and would read as a full number. The sender must be the server, or the relay
    // standing in for it.
    if (call->numberOfBitsOfData < 32 || !body.Read(batch) || call->sender != manager->m_ServerAddress)
    {
        manager->Log(kError, 0, "Failed receiving RPC batch index");
        return;
    }
    manager->m_ViewIDAllocator.FeedAvailableBatch(int32_t(batch));
    manager->m_ViewIDAllocator.AnswerOutstandingRequest();
}

// Destroys a view's object on this peer and, on the server, passes the order on to the other
// players. The right to destroy is settled before the view is looked up.
void NetworkManager::RPCNetworkDestroy(RPCParameters* call)
{
    NetworkManager* manager = FindByPeer(call->recipient);
    if (manager == nullptr)
        return;
    BitStream body = BodyOf(*call);
    NetworkViewID viewID;
    viewID.Read(body);
    const std::string viewText = viewID.ToString();
    manager->Log(kDetail, 0, "Network destroying view ID '%s'", viewText.c_str());
    // Only the view's owner may destroy it; a client hears of destruction from its server alone.
    const bool fromServer =
        manager->IsClient() && call->sender == (manager->m_UseProxy ? manager->m_ProxyAddress : manager->m_ServerAddress);
    // The test for -1 keeps out a sender who is no player: its ID of -1 would otherwise match an
    // owner lookup that also gave -1.
    const bool fromOwner = manager->IsServer() && manager->FindPlayerID(call->sender) != -1 &&
                           manager->GetOwnerOfViewID(viewID) == manager->FindPlayerID(call->sender);
    if (!fromServer && !fromOwner)
    {
        manager->Log(kError, 0, "Refused Network.Destroy of view '%s' from %s, which does not own it", viewText.c_str(),
                     call->sender.ToString().c_str());
        return;
    }
    int32_t group = 0;
    const NetworkViewOperations& views = GetNetworkViewOperations();
    if (NetworkView* view = manager->ViewIDFind(viewID))
    {
        // The group is read before the object is destroyed, since the view cannot be asked
        // afterwards and the broadcast below needs it. If the view is not found, the group stays 0
        // and the server still broadcasts.
        group = views.getGroup != nullptr ? views.getGroup(*view) : 0;
        if (views.destroyGameObject != nullptr)
            views.destroyGameObject(*view);
    }
    else
        manager->Log(kError, 0,
                     "Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                     viewText.c_str());
    body.ResetReadPointer();
    if (manager->IsServer())
    {
        // The sender is left out because the order came from there.
        if (auto broadcast = GetNetworkRemoteCallOperations().broadcastRPC)
            broadcast(*manager, call->functionName, body, call->sender, group);
    }
}
