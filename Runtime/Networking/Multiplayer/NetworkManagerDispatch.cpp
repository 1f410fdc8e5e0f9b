// The receive loop's dispatch by identifier and the connection-level events.
#include <cstring>

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/Networking/Multiplayer/MasterServerInterface.h"
#include "Runtime/Networking/Multiplayer/ConnectionTester.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkMessages.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"

using enum NetworkLogLevel;

namespace
{
// Longest piece of the facilitator's address text that goes into the punch-through log line. The
// address handed to OpenNAT is not cut.
constexpr size_t kFacilitatorTextLimit = 31;
// Upper bound in milliseconds on how long the tester peer's Shutdown may wait for its remaining
// messages. The wait happens inside packet dispatch, so a larger value holds up the receive loop
// for longer.
constexpr unsigned kTesterShutdownBlockMs = 200;
}  // namespace

// Logs the text and reports the code to scripts. The callers in DispatchPacket pass the message
// identifier itself as the code, so scripts can tell the causes apart. The text goes through "%s"
// so that a percent sign in it is not read as a format.
void NetworkManager::PostConnectionFailure(const char* message, int32_t code)
{
    Log(kAlwaysError, 0, "%s", message);
    SendNetworkMessageWithInt(kOnFailedToConnect, code);
}

// Ends the client's session after the server, or the proxy leading to it, is gone. The
// notification is sent before the role and the player list are reset, so both still hold the
// session's values at the time of that call.
void NetworkManager::LoseServer(int32_t code)
{
    SendNetworkMessageWithInt(kOnDisconnectedFromServer, code);
    m_PeerType = kDisconnected;
    m_Players.clear();
}

// Routes the packet in m_CurrentPacket by its identifier. The member must be set before the call,
// otherwise nothing happens. Simple failures are reported right here, while events that depend on
// who sent them go to a handler, which compares the sender with the known facilitator, proxy,
// tester and server addresses.
void NetworkManager::DispatchPacket(uint8_t identifier)
{
    if (m_CurrentPacket == nullptr)
        return;
    Packet& packet = *m_CurrentPacket;
    // A copy, so the reference passed to the handlers does not depend on the packet.
    const SystemAddress sender = packet.systemAddress;
    const std::string senderText = sender.ToString();
    switch (identifier)
    {
        case ID_INTERNAL_PING:
            return;
        case ID_RPC:
            // A non-null result is the error text; null means that the call was handled.
            if (const char* error = m_Peer->HandleRPCPacket(packet.data, int(packet.length), sender))
                Log(kError, 0, "%s", error);
            return;
        case ID_CONNECTION_REQUEST_ACCEPTED:
            return HandleConnectionAccepted(sender);
        case ID_CONNECTION_ATTEMPT_FAILED:
            Log(kAlwaysError, 0, "The connection request to %s failed. Are you sure the server can be connected to?",
                senderText.c_str());
            SendNetworkMessageWithInt(kOnFailedToConnect, ID_CONNECTION_ATTEMPT_FAILED);
            return;
        case ID_ALREADY_CONNECTED:
            Log(kError, 0,
                "Failed to connect to %s because this system is already connected. This can occur when the network "
                "connection is disconnected too quickly for the remote system to receive the disconnect notification, "
                "for example when using Network.Disconnect(0).",
                senderText.c_str());
            SendNetworkMessageWithInt(kOnFailedToConnect, ID_ALREADY_CONNECTED);
            return;
        case ID_NEW_INCOMING_CONNECTION:
            return HandleNewIncomingConnection(sender);
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            return PostConnectionFailure("The system we attempted to connect to is not accepting new connections.",
                                         ID_NO_FREE_INCOMING_CONNECTIONS);
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST:
            return HandleDisconnection(identifier, sender);
        case ID_RSA_PUBLIC_KEY_MISMATCH:
            return PostConnectionFailure(
                "We preset an RSA public key which does not match what the system we connected to is using.",
                ID_RSA_PUBLIC_KEY_MISMATCH);
        case ID_CONNECTION_BANNED:
            return PostConnectionFailure("We are banned from the system we attempted to connect to.", ID_CONNECTION_BANNED);
        case ID_INVALID_PASSWORD:
            // Proxy and game server refuse a password with the same identifier, so the sender's
            // address decides which text is logged. Scripts receive the same code in both cases.
            if (sender == m_ProxyAddress)
                return PostConnectionFailure("The proxy server is using a password and has refused our connection "
                                             "because we did not set it correctly.",
                                             ID_INVALID_PASSWORD);
            return PostConnectionFailure("The remote system is using a password and has refused our connection because "
                                         "we did not set the correct password.",
                                         ID_INVALID_PASSWORD);
        case ID_MODIFIED_PACKET:
            Log(kAlwaysError, 0, "A packet has been tampered with in transit.");
            return;
        case ID_PONG:
            return HandlePong(sender);
        case ID_NAT_TARGET_NOT_CONNECTED:
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
        case ID_NAT_PUNCHTHROUGH_FAILED:
        case ID_NAT_PUNCHTHROUGH_SUCCEEDED:
            return HandleNatMessage(identifier, packet);
        case NET_STATE_DELTA:
        case NET_STATE_FULL:
        {
            BitStream stream(packet.data, packet.length);
            return HandleStateUpdate(stream, sender);
        }
        case NET_CLIENT_SETUP:
        {
            BitStream stream(packet.data, packet.length);
            return HandleClientSetup(stream, sender);
        }
        case NET_DROP_BUFFERED_RPCS:
        {
            BitStream stream(packet.data, packet.length);
            return HandleDropBufferedRPCs(stream, sender);
        }
        case NET_JOIN_REQUEST:
        {
            BitStream stream(packet.data, packet.length);
            // HandleJoin expects a stream already past the one-byte identifier.
            // HandleDropBufferedRPCs skips that byte itself, so its stream is passed on from the
            // start; skipping in both places would lose the first byte of the player ID.
            stream.IgnoreBits(8);
            // The unassigned address marks a join that came directly from its sender, with no
            // forwarded address.
            return HandleJoin(stream, sender, UNASSIGNED_SYSTEM_ADDRESS);
        }
        case NET_PROXY_FORWARDED:
            return HandleForwarded(packet);
        case NET_PROXY_SERVER_SETUP:
        {
            BitStream stream(packet.data, packet.length);
            return HandleProxyServerSetup(stream);
        }
        default:
            Log(kError, 0, "Unhandled message %d from %s", int(identifier), senderText.c_str());
            return;
    }
}

// Decides by address what an accepted connection request was for. A NAT client at the facilitator
// starts the punch-through, a server at the facilitator has nothing more to send, and a server at
// the proxy asks for its relay setup. What remains is a client that has reached its server or the
// proxy, and it sends the join request.
void NetworkManager::HandleConnectionAccepted(const SystemAddress& sender)
{
    const std::string senderText = sender.ToString();
    if (m_NatEnabled && sender == m_FacilitatorAddress && !IsServer())
    {
        Log(kInfo, 0, "Connected to facilitator at %s\n", senderText.c_str());
        const std::string facilitatorText = m_FacilitatorAddress.ToString().substr(0, kFacilitatorTextLimit);
        Log(kInfo, 0, "Doing NAT punch through to %s using %s\n", m_NatTargetGUID.ToString().c_str(),
            facilitatorText.c_str());
        // The outcome arrives later as a NAT packet in HandleNatMessage. On success that handler
        // connects to the server, whose acceptance comes back to this function and, having another
        // address, reaches the join part below.
        m_NatClient.OpenNAT(m_NatTargetGUID, m_FacilitatorAddress);
        return;
    }
    if (sender == m_FacilitatorAddress && IsServer())
    {
        Log(kInfo, 0, "Connected to facilitator at %s\n", senderText.c_str());
        return;
    }
    if (sender == m_ProxyAddress && IsServer())
    {
        if (!m_UseProxy)
        {
            Log(kAlwaysError, 0, "Connected to proxy server but proxy support not enabled.");
            return;
        }
        // The scratch stream is a shared member, so it must be emptied first or bits of an earlier
        // message would precede this request.
        m_ScratchStream.Reset();
        WriteProxyServerSetupRequest(m_ScratchStream);
        if (!SendToSystem(m_ScratchStream, m_ProxyAddress))
            Log(kAlwaysError, 0, "Failed to send server init to proxy server.");
        else
            Log(kInfo, 0, "Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str());
        return;
    }
    m_ScratchStream.Reset();
    SystemAddress target = sender;
    // Through the proxy, the sender is not the game server. m_ServerAddress must therefore already
    // name the server, because it is written into the request and must not be overwritten with the
    // sender. On a direct connection the sender is the server and is recorded as such.
    if (m_UseProxy)
    {
        WriteProxyJoinRequest(m_ScratchStream, m_ServerAddress, m_ServerPassword, m_NatEnabled);
        Log(kInfo, 0, "Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
        target = m_ProxyAddress;
    }
    else
    {
        m_ServerAddress = sender;
        WriteJoinRequest(m_ScratchStream);
    }
    if (!SendToSystem(m_ScratchStream, target))
        Log(kAlwaysError, 0, "Failed to send client init to server.");
    Log(kInfo, 0, "Connected to %s\n", senderText.c_str());
}

void NetworkManager::HandleNewIncomingConnection(const SystemAddress& sender)
{
    // Tested before the role, because a connection test can run on a peer that is not a server,
    // and the code below would close the tester's connection as unexpected.
    if (sender == m_TesterAddress)
    {
        if (m_Tester != nullptr)
        {
            m_TesterStatus = 2;
            m_Tester->SetStatus(2);
            m_Tester->StopRunning();
            m_Tester->GetPeer()->Shutdown(kTesterShutdownBlockMs);
        }
        return;
    }
    // No player record is made here. The client still has to send its join request, which arrives
    // as a packet of its own.
    if (IsServer())
    {
        Log(kInfo, 0, "New connection established (%s)", sender.ToString().c_str());
        return;
    }
    // The true argument makes the peer notify the remote system that it is being disconnected, so
    // it need not wait for a timeout.
    m_Peer->CloseConnection(sender, true, 0, LOW_PRIORITY);
    Log(kError, 0, "New incoming connection but not a server.");
}

// Sorts out the auxiliary connections before treating the loss as the end of a player or of the
// session. The order matters: an address that passes all the tests is taken for a player on a
// server and for the server itself otherwise.
void NetworkManager::HandleDisconnection(uint8_t identifier, const SystemAddress& sender)
{
    const std::string senderText = sender.ToString();
    if (IsServer() && (sender == m_MasterServerAddress || sender == m_PreviousFacilitatorAddress))
        return;
    // Holds for every role. Without this test a client would take the tester's departure for the
    // loss of its server.
    if (sender == m_TesterAddress)
        return;
    if (sender == m_FacilitatorAddress && IsServer())
    {
        // A true result means only that the attempt has started; acceptance or failure arrives
        // later as a packet. The address text is made without the port, which is passed
        // separately.
        if (m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0))
            Log(kAlwaysLog, 0, "Connection lost to NAT facilitator, reconnecting.\n");
        else
            Log(kAlwaysError, 0, "Failed to reconnect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
        return;
    }
    if (sender == m_ProxyAddress)
    {
        Log(kDetail, 0, "Lost connection to proxy server at %s", senderText.c_str());
        // A client reaches its server through the proxy, so its session ends here. A server keeps
        // its role and its players.
        if (IsClient())
            LoseServer(identifier);
        return;
    }
    if (IsServer())
    {
        Log(kInfo, 0, "A client has disconnected from this server. Player ID %d, IP %s", FindPlayerID(sender),
            senderText.c_str());
        ClientDisconnected(sender);
        return;
    }
    Log(kAlwaysLog, 0, "The server has disconnected from the client. Most likely the server has shut down.");
    // Passing the identifier on lets scripts tell an orderly disconnection from a lost connection.
    LoseServer(identifier);
}

void NetworkManager::HandlePong(const SystemAddress& sender)
{
    const std::string senderText = sender.ToString();
    Log(kAlwaysLog, 0, "Received pong from %s", senderText.c_str());
    if (!m_NatConnectPending)
        return;
    // Only the NAT target may end the wait: anyone can answer a ping.
    bool fromTarget = false;
    // With targets A and B, a pong from B leaves the flag false after A and sets it at B. An empty
    // list leaves it false, so the wait goes on.
    for (const SystemAddress& target : m_NatTargetAddresses)
        fromTarget = fromTarget || target == sender;
    if (!fromTarget)
    {
        Log(kAlwaysLog, 0, "Ignoring pong from %s, which is not the NAT target", senderText.c_str());
        return;
    }
    // Cleared before connecting, so a later pong from another target returns at the check above
    // and the first one to answer wins.
    m_NatConnectPending = false;
    ConnectToServer(sender.ToString(false), sender.port, m_ServerPassword);
}

// Handles the four punch-through results that DispatchPacket routes here. The failures end in a
// log line and, where this side wanted the connection, a message to scripts; a success on the
// initiating side goes on to the real connect.
void NetworkManager::HandleNatMessage(uint8_t identifier, const Packet& packet)
{
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    const std::string senderText = packet.systemAddress.ToString();
    switch (identifier)
    {
        case ID_NAT_TARGET_NOT_CONNECTED:
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
        {
            RakNetGUID target;
            // The result of the read is not checked, so the zero gives the log line a defined
            // value when the packet is too short.
            target.g = 0;
            stream.Read(target.g);
            if (identifier == ID_NAT_TARGET_NOT_CONNECTED)
                Log(kAlwaysError, 0, "NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                    senderText.c_str());
            else
                Log(kAlwaysError, 0, "Connection to target %s lost\n", target.ToString().c_str());
            SendNetworkMessageWithInt(kOnFailedToConnect, identifier);
            return;
        }
        case ID_NAT_PUNCHTHROUGH_FAILED:
        {
            bool initiated = false;
            stream.Read(initiated);
            // Only the side that started the attempt is waiting for a connection, so only there do
            // scripts hear of the failure.
            if (initiated)
            {
                Log(kAlwaysError, 0, "Initiating NAT punchthrough attempt to target %s failed\n",
                    packet.guid.ToString().c_str());
                SendNetworkMessageWithInt(kOnFailedToConnect, ID_NAT_PUNCHTHROUGH_FAILED);
            }
            else
                Log(kAlwaysError, 0, "Receiving NAT punchthrough attempt from target %s failed\n",
                    packet.guid.ToString().c_str());
            return;
        }
        // Stands for ID_NAT_PUNCHTHROUGH_SUCCEEDED, the one routed identifier without a case. Any
        // further identifier routed here needs its own case, or it would be treated as a success.
        default:
        {
            // The length is tested first because the second byte may not exist. A one-byte packet
            // counts as the accepting side, while two bytes with a second byte of 1 count as the
            // initiating side.
            const bool initiated = packet.length >= 2 && packet.data[1] != 0;
            if (!initiated)
            {
                Log(kInfo, 0, "Successfully accepted NAT punchthrough connection from %s\n", senderText.c_str());
                return;
            }
            Log(kInfo, 0, "Successfully performed NAT punchthrough to %s\n", senderText.c_str());
            // The punched address replaces the earlier one, since it is the one that can be
            // reached. The password goes with its explicit length, so it needs no terminator.
            m_ServerAddress = packet.systemAddress;
            if (!m_Peer->Connect(m_ServerAddress.ToString(false).c_str(), m_ServerAddress.port, m_ServerPassword.data(),
                                 int(m_ServerPassword.size())))
                Log(kAlwaysError, 0,
                    "Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
                    "connections.");
            return;
        }
    }
}

void NetworkManager::HandleDropBufferedRPCs(BitStream& stream, const SystemAddress& sender)
{
    stream.IgnoreBits(8);
    int32_t player = 0;
    NetworkViewID viewID;
    int32_t groupMask = 0;
    // All three values must be present before anything is checked or removed; a truncated request
    // is dropped without a log line.
    if (!stream.Read(player) || !viewID.Read(stream) || !stream.Read(groupMask))
        return;
    // A client may drop only its own buffered calls.
    const int32_t senderID = FindPlayerID(sender);
    // Player 3 asking for player 3 passes, and asking for player 4 is refused. The test for -1 is
    // needed separately: a sender without a player record has that ID, and a request naming player
    // -1 would otherwise match it.
    if (!IsServer() || senderID == -1 || player != senderID)
    {
        Log(kError, 0, "Refused to remove buffered RPCs of player %d at the request of %s", player, sender.ToString().c_str());
        return;
    }
    // The operation is an optional hook; when none is set, the accepted request has no effect.
    if (auto removeRPCs = GetNetworkRemoteCallOperations().removeRPCs)
        removeRPCs(*this, player, viewID, groupMask);
}
