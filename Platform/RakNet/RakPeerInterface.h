#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/RakNet/RakNetTypes.h"

class BitStream;
class PluginInterface;
struct RakPeerState;

// One UDP peer: it listens on one port, connects to other peers and exchanges messages with
// them, reliable and ordered, unreliable and sequenced, or reliable on a second channel.
// A started peer services its transport on a thread of its own, sleeping `threadSleepMs`
// between services; sends and received packets pass through locked queues. A peer told
// `SetServiceThreadEnabled(false)` before `Startup` services only when `Receive` is called,
// so a test decides the order of events exactly.
class RakPeerInterface
{
public:
    RakPeerInterface();
    ~RakPeerInterface();
    RakPeerInterface(const RakPeerInterface&) = delete;
    RakPeerInterface& operator=(const RakPeerInterface&) = delete;

    bool Startup(unsigned short maxConnections, int threadSleepMs, const SocketDescriptor* socketDescriptors,
                 unsigned socketDescriptorCount);
    // Tells every connected system, services for up to `blockMs` so the notice leaves, then
    // closes the socket. Queued packets are dropped.
    void Shutdown(unsigned blockMs, unsigned char orderingChannel = 0, PacketPriority priority = LOW_PRIORITY);
    bool IsActive() const;

    // Starts a connection; the outcome arrives as a packet: 14 accepted, 15 no answer after
    // the attempts, 16 already connected, 18 full, 22 banned, 23 wrong password. False when
    // the peer is not started, the host cannot be resolved or no slot is free.
    bool Connect(const char* host, unsigned short remotePort, const char* passwordData, int passwordDataLength,
                 unsigned connectionSocketIndex = 0, unsigned sendConnectionAttemptCount = 12,
                 unsigned timeBetweenSendConnectionAttemptsMS = 500, RakNetTime timeoutTime = 0);
    void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification,
                         unsigned char orderingChannel = 0, PacketPriority priority = LOW_PRIORITY);
    bool IsConnected(const SystemAddress& address, bool includeInProgress = false,
                     bool includeDisconnecting = false) const;
    unsigned short NumberOfConnections() const;
    unsigned short GetMaximumNumberOfPeers() const;
    void SetMaximumIncomingConnections(unsigned short count);
    unsigned short GetMaximumIncomingConnections() const;

    // With `broadcast`, to every connected system except `target`.
    bool Send(const char* data, int length, PacketPriority priority, PacketReliability reliability,
              char orderingChannel, const SystemAddress& target, bool broadcast);
    bool Send(const BitStream* stream, PacketPriority priority, PacketReliability reliability, char orderingChannel,
              const SystemAddress& target, bool broadcast);
    // The same bytes to each of `count` targets in turn, as that many sends to one target each,
    // under one lock and sharing one transport packet where the frames are the same; how many
    // of the sends failed.
    size_t SendToEach(const BitStream* stream, PacketPriority priority, PacketReliability reliability,
                      char orderingChannel, const SystemAddress* targets, size_t count);

    // Hands what the sends queued to the socket now, rather than at the service thread's next
    // wake-up: a pass of sends ends with its data on the wire, in as few datagrams as it fills.
    void FlushSends();

    // The next packet, or null. Plug-ins see it first; remote procedure calls are run and not
    // returned. `ReceiveIgnoreRPC` returns them as packets of identifier 11 instead.
    Packet* Receive();
    Packet* ReceiveIgnoreRPC();
    void DeallocatePacket(Packet* packet);

    // Remote procedures by name.
    void RegisterAsRemoteProcedureCall(const char* uniqueID, RPCFunction function);
    void UnregisterAsRemoteProcedureCall(const char* uniqueID);
    bool RPC(const char* uniqueID, const char* data, BitSize_t bitLength, PacketPriority priority,
             PacketReliability reliability, char orderingChannel, const SystemAddress& target, bool broadcast,
             const RakNetTime* includedTimestamp);
    bool RPC(const char* uniqueID, const BitStream* arguments, PacketPriority priority, PacketReliability reliability,
             char orderingChannel, const SystemAddress& target, bool broadcast, const RakNetTime* includedTimestamp);
    // The call wrapped for a relay: 134, the final receiver's address, then the call, sent to
    // the relay.
    bool RPCThroughProxy(const char* uniqueID, const BitStream* arguments, PacketPriority priority,
                         PacketReliability reliability, char orderingChannel, const SystemAddress& proxy,
                         const SystemAddress& finalDestination, const RakNetTime* includedTimestamp);
    // Runs the call held in the bytes of an identifier-11 message as if `sender` had sent it;
    // the error's text, or null when it ran.
    const char* HandleRPCPacket(const uint8_t* data, int length, const SystemAddress& sender);

    void SetIncomingPassword(const char* passwordData, int passwordDataLength);
    bool HasIncomingPassword() const;
    void DisableSecurity() {}
    void AddToBanList(const char* ip);
    void SetOccasionalPing(bool doPing);
    // Raw unconnected ping; a peer that listens answers with a 28 (pong) packet.
    void Ping(const char* host, unsigned short remotePort, bool onlyReplyOnAcceptingConnections);
    // How long a silent connection lives before it is reported lost (20).
    void SetTimeoutTime(RakNetTime timeMS, const SystemAddress& target);

    // Own address for the unassigned address (the bound one; 127.0.0.1 for an unbound host).
    SystemAddress GetInternalID(const SystemAddress& systemAddress = UNASSIGNED_SYSTEM_ADDRESS) const;
    // How `target` sees this peer, once connected to it.
    SystemAddress GetExternalID(const SystemAddress& target) const;
    // Own identity for the unassigned address.
    RakNetGUID GetGuidFromSystemAddress(const SystemAddress& address) const;
    SystemAddress GetSystemAddressFromGuid(const RakNetGUID& guid) const;

    void AttachPlugin(PluginInterface* plugin);
    void DetachPlugin(PluginInterface* plugin);

    // This peer's clock in milliseconds; `SetTimeSource` replaces it (tests offset or step it).
    RakNetTime GetTime() const;
    void SetTimeSource(std::function<RakNetTime()> source);

    // Before Startup: service only inside Receive.
    void SetServiceThreadEnabled(bool enabled);
    // Holds the next unreliable sequenced message back until one more has been sent after it.
    void HoldBackNextSequencedMessageForTesting();
    // Stops servicing the transport (the peer falls silent) until called with false.
    void SetServicePausedForTesting(bool paused);

private:
    std::unique_ptr<RakPeerState> m_State;
};

namespace RakNetworkFactory
{
RakPeerInterface* GetRakPeerInterface();
void DestroyRakPeerInterface(RakPeerInterface* peer);
}
