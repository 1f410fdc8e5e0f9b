// Remote procedure calls of scripts: the receive handler, the server's relay between clients
// (directly or through the relay proxy), the buffer of calls for later players, its removal
// and its replay to a joining player.
#include "Runtime/Networking/Multiplayer/NetworkRemoteCalls.h"

#include <string>
#include <vector>

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Multiplayer/ScriptRPCInvocation.h"
#include "Runtime/ObjectModel/GameObject.h"

using enum NetworkLogLevel;

namespace
{
// A call's mode takes three bits: the lower two name the target and the third, worth 4, asks for
// buffering. 6 therefore means everyone, buffered.
constexpr int kRPCModeBits = 3;
constexpr int kRPCModeToServer = 0;
constexpr int kRPCModeToOthers = 1;
constexpr int kRPCModeToAll = 2;
constexpr int kRPCModeToPlayer = 3;
constexpr int kRPCModeBuffered = 4;

// The list belongs to no manager, so names registered before a peer exists are kept until
// RegisterKnownScriptRPCNames gives them to it.
std::vector<std::string>& ScriptRPCNames()
{
    static std::vector<std::string> names;
    return names;
}

// Taking the group modulo 32 keeps the shift defined, so group 33 tests bit 1.
bool GroupBitSet(int32_t groupMask, int32_t group)
{
    return (uint32_t(groupMask) & (1u << (uint32_t(group) & 31u))) != 0;
}

BitStream WholeBytesOf(const RPCParameters& call)
{
    return BitStream(call.input, (size_t(call.numberOfBitsOfData) + 7) / 8);
}

// A call for the named player: the header again with the relay flag cleared, then the rest of
// the received payload bit for bit.
BitStream SpecificTargetPayload(const NetworkViewID& viewID, uint8_t mode, BitStream& rest)
{
    BitStream forwarded;
    viewID.Write(forwarded);
    forwarded.WriteBits(&mode, kRPCModeBits, true);
    // The cleared flag makes the receiver run the call instead of relaying it again. The target's
    // player ID is left out, so the rest must already be read past it.
    forwarded.Write0();
    forwarded.WriteRemainingOf(rest);
    return forwarded;
}
}  // namespace

// Makes a script function callable from the network on each live manager that has a peer. Null and
// names already known are ignored, so repeated registration does no harm.
void NetworkManager::RegisterScriptRPCName(const char* name)
{
    if (name == nullptr)
        return;
    std::vector<std::string>& names = ScriptRPCNames();
    for (const std::string& known : names)
        if (known == name)
            return;
    names.emplace_back(name);
    for (NetworkManager* manager : GetLiveManagers())
        if (manager->m_Peer != nullptr)
            manager->m_Peer->RegisterAsRemoteProcedureCall(name, &ReceiveScriptRPC);
}

// Gives a peer the names registered so far; m_Peer must be set.
void NetworkManager::RegisterKnownScriptRPCNames()
{
    for (const std::string& name : ScriptRPCNames())
        m_Peer->RegisterAsRemoteProcedureCall(name.c_str(), &ReceiveScriptRPC);
}

// Entry point that the peer calls for each script call. It has no object of its own, so the
// manager is found by the receiving peer, and the call is dropped if there is none.
void NetworkManager::ReceiveScriptRPC(RPCParameters* call)
{
    NetworkManager* manager = FindByPeer(call->recipient);
    if (manager == nullptr)
        return;
    manager->ReceiveScriptRPC(*call);
}

// Parses a call's header, relays the call if this is the server, then runs it on the view's game
// object. The payload holds the view ID, three mode bits, in mode 3 a relay flag with perhaps a
// target ID, and then the arguments.
void NetworkManager::ReceiveScriptRPC(const RPCParameters& call)
{
    BitStream payload = WholeBytesOf(call);
    NetworkViewID viewID;
    viewID.Read(payload);
    uint8_t mode = 0;
    payload.ReadBits(&mode, kRPCModeBits, true);
    const std::string senderText = call.sender.ToString();
    Log(kDetail, 0, "Received RPC '%s'- mode %d - sender %s", call.functionName, mode & 3, senderText.c_str());
    // The flag bit exists only in calls to a named player. The order of the conditions matters: in
    // other modes ReadBit must not run, or it would swallow the first bit of the arguments.
    if ((mode & 3) == kRPCModeToPlayer && payload.GetNumberOfUnreadBits() > 0 && payload.ReadBit())
    {
        int32_t target = 0;
        payload.Read(target);
        Log(kDetail, 0, "Relay RPC to specifc target - player ID %s", std::to_string(target).c_str());
        // This path ends before the view lookup, so a call can be passed to its target even if the
        // view is not present here.
        PerformRPCSpecificTarget(call.functionName, SpecificTargetPayload(viewID, mode, payload), target);
        return;
    }
    NetworkView* view = ViewIDFind(viewID);
    if (view == nullptr)
    {
        Log(kError, 0, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", call.functionName,
            viewID.ToString().c_str());
        return;
    }
    // A call refused here is neither relayed nor buffered nor run.
    if (!MayReceiveFromPlayer(call.sender, view->GetGroup()))
    {
        Log(kInfo, 0, "RPC %s is ignored since the group of the network view is disabled.", call.functionName);
        return;
    }
    // The relay must get the whole payload with its header, while the script needs only the
    // arguments. The position behind the header is therefore saved, the stream rewound for the
    // relay and the position restored afterwards.
    const BitSize_t argumentsStart = payload.GetReadOffset();
    payload.ResetReadPointer();
    // Comes before the game object is looked up, so the other players get the call even when there
    // is nothing here to run it on.
    PerformRPCRelay(call.functionName, mode, viewID, view->GetGroup(), call.remoteTimestamp, call.sender, payload);
    payload.SetReadOffset(argumentsStart);
    GameObject* gameObject = view->GetGameObject();
    if (gameObject == nullptr)
        return;
    ScriptRPCContext context;
    context.senderPlayerID = FindPlayerID(call.sender);
    // Points at a local variable, so the context must not be kept beyond InvokeScriptRPC.
    context.viewID = &viewID;
    context.timestamp = call.remoteTimestamp;
    context.contextInstanceID = view->GetInstanceID();
    InvokeScriptRPC(*gameObject, call.functionName, payload, context);
}

ConnectedPlayer* NetworkManager::GetPlayerRecord(const SystemAddress& address)
{
    return FindPlayer(address);
}

// An address outside the player list may send nothing. On a client the list holds the server's
// record from the set-up, which is what lets the server's calls through.
bool NetworkManager::MayReceiveFromPlayer(const SystemAddress& address, int32_t group) const
{
    for (const ConnectedPlayer& player : m_Players)
        if (player.address == address)
            return GroupBitSet(player.groupMask, group);
    return false;
}

bool NetworkManager::MaySendToPlayer(const SystemAddress& address, int32_t group) const
{
    for (const ConnectedPlayer& player : m_Players)
        if (player.address == address)
            return GroupBitSet(player.groupMask, group);
    Log(kInfo, 0, "NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str());
    return false;
}

// Sends one call by the player's own route: directly, or to the relay with the player's address as
// the final target. A null timestamp sends the call without one. The result is false when the peer
// did not take the call, and reporting that is left to the caller.
bool NetworkManager::SendRPCTo(const ConnectedPlayer& player, const char* name, const BitStream& payload, const RakNetTime* timestamp)
{
    if (player.proxied)
        return m_Peer->RPCThroughProxy(name, &payload, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ProxyAddress, player.address, timestamp);
    return m_Peer->RPC(name, &payload, HIGH_PRIORITY, RELIABLE_ORDERED, 0, player.address, false, timestamp);
}

void NetworkManager::BroadcastRPC(const char* name, const BitStream& payload, const SystemAddress& except,
                                  const RakNetTime* timestamp, int32_t group)
{
    // A copy: a failed send may log, and nothing here should see the list change under it.
    const std::vector<ConnectedPlayer> players = m_Players;
    for (const ConnectedPlayer& player : players)
    {
        // Leaves out the excepted address, players whose mask has the group switched off and
        // players who are already disconnecting.
        if (player.address == except || !MaySendToPlayer(player.address, group) || player.disconnecting)
            continue;
        if (!SendRPCTo(player, name, payload, timestamp))
            Log(kError, 0, player.proxied ? "Couldn't send RPC function '%s' through proxy\n" : "Couldn't send RPC function '%s'\n",
                name);
    }
}

// Passes a received call on and stores it if asked; on a client it does nothing beyond the log
// line. Mode 6 is both broadcast and buffered, while mode 4, to the server and buffered, is only
// stored for later players.
void NetworkManager::PerformRPCRelay(const char* name, int mode, const NetworkViewID& viewID, int32_t group, RakNetTime timestamp,
                                     const SystemAddress& sender, const BitStream& payload)
{
    Log(kDetail, 0, "Relay RPC - name: %s - mode %d - sender %s", name, mode & 3, sender.ToString().c_str());
    if (!IsServer())
        return;
    // Others and everyone come to the same thing here, because the sender is left out of the
    // broadcast in both cases.
    if ((mode & 3) == kRPCModeToOthers || (mode & 3) == kRPCModeToAll)
        BroadcastRPC(name, payload, sender, &timestamp, group);
    if ((mode & kRPCModeBuffered) != 0)
        AddRPCToBuffer(name, FindPlayerID(sender), viewID, group, payload);
}

// Appends without looking for duplicates: the same call made twice is replayed twice. The sender's
// player ID, view and group are kept so that RemoveRPCs can pick the record out later.
void NetworkManager::AddRPCToBuffer(const char* name, int32_t sender, const NetworkViewID& viewID, int32_t group,
                                    const BitStream& payload)
{
    BufferedRPC record;
    record.name = name;
    record.viewID = viewID;
    record.sender = sender;
    record.group = group;
    // Built from the written bytes, header included, whatever the payload's read position is.
    record.payload = BitStream(payload.GetData(), payload.GetNumberOfBytesUsed());
    m_BufferedRPCs.push_back(std::move(record));
    Log(kInfo, 0, "Added RPC '%s' to buffer.", name);
}

// Sends a call to the one player whose ID is the target; an unknown ID is logged and the call
// dropped.
void NetworkManager::PerformRPCSpecificTarget(const char* name, const BitStream& payload, int32_t target)
{
    const ConnectedPlayer* player = nullptr;
    for (const ConnectedPlayer& record : m_Players)
    {
        if (record.playerID == target)
        {
            player = &record;
            break;
        }
    }
    if (player == nullptr)
    {
        Log(kError, 0, "Couldn't relay RPC call '%s' because the player %d is not connected", name, target);
        return;
    }
    if (player->proxied)
        Log(kDetail, 0, "Server sending proxied relay specific target RPC '%s' to %s", name, player->address.ToString().c_str());
    // The target sees the time of the relay, not that of the original call.
    const RakNetTime now = RakNet::GetTime();
    if (!SendRPCTo(*player, name, payload, &now))
        Log(kError, 0, "Couldn't relay RPC call '%s'", name);
}

// Removes buffered calls that match all three filters. Only the server side filters its own
// buffer; a client sends the filters to the server and returns.
void NetworkManager::RemoveRPCs(int32_t playerID, const NetworkViewID& viewID, int32_t groupMask)
{
    if (IsClient())
    {
        m_ScratchStream.Reset();
        m_ScratchStream.Write(uint8_t(NET_DROP_BUFFERED_RPCS));
        m_ScratchStream.Write(playerID);
        viewID.Write(m_ScratchStream);
        m_ScratchStream.Write(groupMask);
        if (SendToSystem(m_ScratchStream, m_ServerAddress))
            Log(kInfo, 0, "Sent remove RPCs player command to server");
        else
            Log(kError, 0, "Failed to send remove RPCs command to network");
        return;
    }
    const NetworkViewID anyView;
    int removed = 0;
    for (auto record = m_BufferedRPCs.begin(); record != m_BufferedRPCs.end();)
    {
        // A player ID of -1 and a default view ID match anything, while the group mask applies in
        // every case. Player 3 with a default view ID and a mask of -1 removes all of that
        // player's calls.
        const bool matches = GroupBitSet(groupMask, record->group) && (viewID == anyView || viewID == record->viewID) &&
                             (playerID == -1 || playerID == record->sender);
        if (!matches)
        {
            ++record;
            continue;
        }
        Log(kInfo, 0, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", record->name.c_str(),
            record->viewID.ToString().c_str(), record->sender, record->group);
        // Erasing invalidates the iterator and returns the next record, so this branch must not
        // advance it again.
        record = m_BufferedRPCs.erase(record);
        ++removed;
    }
    Log(kInfo, 0, "%d RPC function were removed with RemoveRPC", removed);
}

// Replays the buffer in the order in which the calls were stored, stamped with the current time.
// The buffer itself stays unchanged for the next player.
void NetworkManager::SendBufferedRPCs(const ConnectedPlayer& player)
{
    const RakNetTime now = RakNet::GetTime();
    for (const BufferedRPC& record : m_BufferedRPCs)
    {
        if (!SendRPCTo(player, record.name.c_str(), record.payload, &now))
            Log(kAlwaysError, 0, player.proxied ? "Couldn't send buffered RPCs to proxied client" : "Couldn't send buffered RPCs to client");
    }
}

// Fills the hooks through which the connection code reaches this layer. Until it has run, a
// joining player gets no buffered calls, and instantiations and destructions are not passed on.
void InstallNetworkRemoteCallOperations()
{
    NetworkRemoteCallOperations& calls = GetNetworkRemoteCallOperations();
    calls.sendBufferedRPCs = [](NetworkManager& manager, int32_t playerID) {
        for (const ConnectedPlayer& player : manager.GetPlayers())
        {
            // HandleJoin stores the record before it calls this hook; an ID that is not in the
            // list sends nothing.
            if (player.playerID == playerID)
            {
                manager.SendBufferedRPCs(player);
                return;
            }
        }
    };
    calls.removeRPCs = [](NetworkManager& manager, int32_t playerID, const NetworkViewID& viewID, int32_t groupMask) {
        manager.RemoveRPCs(playerID, viewID, groupMask);
    };
    calls.clearBufferedRPCs = [](NetworkManager& manager) { manager.ClearBufferedRPCs(); };
    calls.instantiate = [](NetworkManager& manager, BitStream& body, const SystemAddress& sender, RakNetTime timestamp) {
        bool refused = false;
        manager.NetworkInstantiateImpl(body, sender, timestamp, &refused);
        // The implementation reports a refusal, while the hook's result means permission, so the
        // value is turned round.
        return !refused;
    };
    calls.performRPCRelay = [](NetworkManager& manager, RPCParameters& call, int mode, int32_t group, RakNetTime timestamp,
                               const SystemAddress& sender) {
        // The record is buffered under a default view ID, so RemoveRPCs reaches it by player and
        // group but not by a particular view.
        manager.PerformRPCRelay(call.functionName, mode, NetworkViewID(), group, timestamp, sender, WholeBytesOf(call));
    };
    calls.broadcastRPC = [](NetworkManager& manager, const char* name, const BitStream& body, const SystemAddress& except,
                            int32_t group) { manager.BroadcastRPC(name, body, except, nullptr, group); };
}
