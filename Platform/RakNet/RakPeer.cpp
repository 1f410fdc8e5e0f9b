// The peer over ENet: ENet carries connections, reliability and ordering; the frames of
// PeerFrames.h carry the identity, clock and password handshake, sequence numbers and the
// caller's bytes.
#include <arpa/inet.h>
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/PeerFrames.h"
#include "Platform/RakNet/PluginInterface.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RemoteProcedureCall.h"

namespace
{
// The split keeps RELIABLE messages from waiting behind lost RELIABLE_ORDERED ones: ENet orders
// reliable packets within a channel, not between channels. Handshake frames travel on the ordered
// channel too.
constexpr size_t kChannelCount = 2;
constexpr enet_uint8 kOrderedChannel = 0;
constexpr enet_uint8 kUnorderedChannel = 1;
// ENet disconnect data: an orderly close is reported as 19, anything else as 20.
constexpr enet_uint32 kOrderlyDisconnect = 0x4F52;
constexpr enet_uint32 kRefusedDisconnect = 0x5245;
constexpr RakNetTime kDefaultTimeoutMs = 10000;
// Spare transport slots, so that a full peer can still answer a newcomer with a refusal.
constexpr size_t kSpareSlots = 2;
// A ping or pong is 16 bytes: these 8, then the pinger's clock as 8 big-endian bytes, which the
// pong returns unchanged.
constexpr uint8_t kPingMagic[8] = {0xFF, 'O', 'R', 'V', 'P', 'I', 'N', 'G'};
constexpr uint8_t kPongMagic[8] = {0xFF, 'O', 'R', 'V', 'P', 'O', 'N', 'G'};
constexpr size_t kPingDatagramSize = 16;

void InitializeENetOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

// Deadlines and waits use this clock rather than RakPeerState::Now, whose source the caller can
// replace: a stopped or jumping time source must not keep Connect attempts open or stretch
// Shutdown.
RakNetTime SteadyMilliseconds()
{
    return RakNet::GetTime();
}

SystemAddress ToSystemAddress(const ENetAddress& address)
{
    return SystemAddress(address.host, address.port);
}

uint64_t RandomGuid()
{
    std::random_device device;
    std::mt19937_64 generator((uint64_t(device()) << 32) ^ device() ^ uint64_t(SteadyMilliseconds()));
    uint64_t value = generator();
    // UINT64_MAX is the value of UNASSIGNED_RAKNET_GUID, so drawing it would make this peer look
    // unidentified; 1 takes its place.
    return value == UINT64_MAX ? 1 : value;
}

// Where a remote system stands in the handshake. An outgoing one goes kConnecting,
// kAwaitingAccept, kConnected; an incoming one starts at kAwaitingHello and goes straight to
// kConnected. The caller's bytes are sent and delivered only in kConnected.
enum class RemoteState
{
    kConnecting,      // outgoing: the transport is connecting
    kAwaitingAccept,  // outgoing: hello sent
    kAwaitingHello,   // incoming: the transport connected, no hello yet
    kConnected,
};

// A data frame made but not yet given to ENet.
struct WaitingFrame
{
    ENetPacket* packet;
    enet_uint8 channel;
};

// ENet walks every command queued for a peer on each service, even those past its send window,
// so a long burst of sends made every service slower than the last. A remote system keeps at most
// this many commands queued in ENet and holds later data frames back, in order, until ENet has
// sent the earlier ones.
constexpr size_t kQueuedInENetLimit = 512;

// Counts by walking ENet's list and stops at the limit: with 2000 commands queued it returns 512
// after 512 steps, which already means full. A null peer counts as empty.
size_t QueuedInENet(ENetPeer* peer)
{
    size_t count = 0;
    if (peer == nullptr)
        return count;
    for (ENetListIterator at = enet_list_begin(&peer->outgoingCommands);
         at != enet_list_end(&peer->outgoingCommands) && count < kQueuedInENetLimit; at = enet_list_next(at))
        ++count;
    return count;
}

// Takes over the packet whatever the result: enet_peer_send leaves a refused packet to its caller,
// so it is destroyed here. Not for a packet shared between peers, because the others may still
// hold it.
bool HandToENet(ENetPeer* peer, ENetPacket* packet, enet_uint8 channel)
{
    if (enet_peer_send(peer, channel, packet) < 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

// The buffers of outgoing data frames, by powers of two from 64 bytes. ENet's packets point into
// them (ENET_PACKET_FLAG_NO_ALLOCATE) and hand them back when ENet is done with them, so a peer
// sending every pass reuses the same few buffers instead of allocating two blocks per frame.
// Every use is under the peer's lock, like every ENet call that may end a packet.
class FrameBufferPool
{
public:
    // Class n holds buffers of 64 << n bytes, so class 9 holds 32768. The bound of 1 MiB per class
    // lets class 0 keep 16384 spare buffers and class 9 keep 32.
    static constexpr size_t kSmallest = 64;
    static constexpr size_t kClasses = 10;   // up to 32 KB; larger frames are ENet's own
    static constexpr size_t kKeptBytesPerClass = size_t(1) << 20;

    FrameBufferPool() = default;
    FrameBufferPool(const FrameBufferPool&) = delete;
    FrameBufferPool& operator=(const FrameBufferPool&) = delete;
    ~FrameBufferPool()
    {
        for (std::vector<uint8_t*>& spare : m_Spare)
            for (uint8_t* buffer : spare)
                delete[] buffer;
    }

    // A packet of `length` bytes for the caller to fill, or null.
    ENetPacket* Make(size_t length, enet_uint32 flags)
    {
        const size_t index = ClassOf(length);
        if (index >= kClasses)
            return enet_packet_create(nullptr, length, flags);
        std::vector<uint8_t*>& spare = m_Spare[index];
        uint8_t* buffer = nullptr;
        if (!spare.empty())
        {
            buffer = spare.back();
            spare.pop_back();
        }
        else
            buffer = new uint8_t[kSmallest << index];
        // With NO_ALLOCATE ENet stores the pointer instead of copying, so the pool must not give
        // the buffer out again until PacketEnded gets it back.
        ENetPacket* packet = enet_packet_create(buffer, length, flags | ENET_PACKET_FLAG_NO_ALLOCATE);
        if (packet == nullptr)
        {
            Keep(buffer, index);
            return nullptr;
        }
        packet->userData = this;
        packet->freeCallback = &FrameBufferPool::PacketEnded;
        return packet;
    }

private:
    // The smallest class that fits: 64 bytes gives 0, 65 gives 1 (128 bytes), 32769 gives 10,
    // which equals kClasses and means no class.
    static size_t ClassOf(size_t length)
    {
        size_t index = 0;
        while (index < kClasses && (kSmallest << index) < length)
            ++index;
        return index;
    }
    // ENet calls this when it destroys a packet. The class is worked out again from dataLength, so
    // a pooled packet must not be resized after Make, or its buffer would land among those of
    // another size.
    static void ENET_CALLBACK PacketEnded(ENetPacket* packet)
    {
        auto* pool = static_cast<FrameBufferPool*>(packet->userData);
        pool->Keep(packet->data, ClassOf(packet->dataLength));
        packet->data = nullptr;
    }
    // A burst's buffers beyond a bound go back to the heap.
    void Keep(uint8_t* buffer, size_t index)
    {
        if (m_Spare[index].size() * (kSmallest << index) < kKeptBytesPerClass)
            m_Spare[index].push_back(buffer);
        else
            delete[] buffer;
    }

    std::vector<uint8_t*> m_Spare[kClasses];
};

// One connection or attempt, owned by RakPeerState::systems. ENet owns enetPeer, whose data field
// points back here; Remove clears that pointer before this object goes. The frames in waiting
// belong to this object until HandToENet takes them, hence no copying.
struct RemoteSystem
{
    RemoteSystem() = default;
    RemoteSystem(const RemoteSystem&) = delete;
    RemoteSystem& operator=(const RemoteSystem&) = delete;
    ~RemoteSystem()
    {
        // Destroying a pooled packet hands its buffer to the FrameBufferPool, so the pool must
        // still exist here.
        for (const WaitingFrame& frame : waiting)
            enet_packet_destroy(frame.packet);
    }

    // The held-back frames in order, while ENet's queue has room.
    void HandOverWaiting()
    {
        if (waiting.empty())
            return;
        queuedInENet = QueuedInENet(enetPeer);
        while (!waiting.empty() && queuedInENet < kQueuedInENetLimit)
        {
            // The frame leaves the queue before it is handed over: HandToENet may destroy the
            // packet, and one left in waiting would be destroyed again by the destructor.
            const WaitingFrame next = waiting.front();
            waiting.pop_front();
            HandToENet(enetPeer, next.packet, next.channel);
            ++queuedInENet;
        }
    }

    // Every held-back frame, whatever ENet holds already: a closing connection sends them first.
    void HandOverAllWaiting()
    {
        for (const WaitingFrame& frame : waiting)
            HandToENet(enetPeer, frame.packet, frame.channel);
        waiting.clear();
    }

    ENetPeer* enetPeer = nullptr;
    SystemAddress address;
    RakNetGUID guid;
    RemoteState state = RemoteState::kConnecting;
    bool incoming = false;
    // The other side's clock minus ours, measured once in the handshake. With a hello time of 9000
    // and a local time of 4000 it is 5000, and a later remote time of 9250 reads as 4250 here.
    int64_t remoteMinusLocal = 0;
    std::string password;       // outgoing: what the hello carries
    RakNetTime deadline = 0;    // outgoing: when the attempts are used up
    // Numbering starts at 1 and lastSequenceReceived at 0, so the first sequenced frame counts as
    // newer.
    uint32_t nextSequence = 1;
    uint32_t lastSequenceReceived = 0;
    // Filled only from an accept, so it stays unassigned for incoming systems.
    SystemAddress externalID;
    std::vector<uint8_t> heldBack;   // a sequenced frame the test hook delays
    std::deque<WaitingFrame> waiting;
    size_t queuedInENet = 0;          // counted at the last service, then counted up per frame
};
}  // namespace

// The state behind RakPeerInterface. The service thread, or Receive when there is none, takes in
// network events through Pump and appends packets to received, which callers then empty. The
// member functions expect the mutex to be held, apart from Receive and StopServiceThread, which
// are entered without it.
struct RakPeerState
{
    RakPeerInterface* owner = nullptr;
    // ENet does not lock, so calls on the host and its peers are made under this mutex. It is
    // mutable because const queries lock it too.
    mutable std::recursive_mutex mutex;
    ENetHost* host = nullptr;
    FrameBufferPool frameBuffers;   // before the systems: their held-back frames end into it
    std::vector<std::unique_ptr<RemoteSystem>> systems;
    std::deque<Packet*> received;
    std::map<std::string, RPCFunction> procedures;
    // Not owned: a plug-in must outlive its attachment, as nothing here deletes or detaches it.
    std::vector<PluginInterface*> plugins;
    std::string incomingPassword;
    std::set<uint32_t> banned;
    unsigned short maxConnections = 0;
    unsigned short maxIncoming = 0;
    int threadSleepMs = 0;
    // Can change only while host is null. When false, Pump runs inside Receive and sends are
    // flushed at once.
    bool threaded = true;
    std::atomic<bool> paused{false};
    std::atomic<bool> running{false};
    std::thread serviceThread;
    RakNetGUID guid;
    std::function<RakNetTime()> timeSource;
    RakNetTime timeoutMs = kDefaultTimeoutMs;
    bool holdBackNextSequenced = false;
    SystemAddress boundAddress;

    RakNetTime Now() const { return timeSource ? timeSource() : RakNet::GetTime(); }

    RemoteSystem* Find(const SystemAddress& address) const
    {
        for (const auto& system : systems)
        {
            if (system->address == address)
                return system.get();
        }
        return nullptr;
    }

    void Remove(RemoteSystem* system)
    {
        // ENet reuses peer slots and may still report events for this one. With the pointer
        // cleared, HandleReceive and HandleDisconnect ignore such events, and HandleConnect does
        // not take a newcomer in the slot for one of our own attempts.
        if (system->enetPeer != nullptr)
            system->enetPeer->data = nullptr;
        systems.erase(std::remove_if(systems.begin(), systems.end(),
                                     [system](const auto& entry) { return entry.get() == system; }),
                      systems.end());
    }

    int CountConnected(bool incomingOnly) const
    {
        int count = 0;
        for (const auto& system : systems)
        {
            if (system->state == RemoteState::kConnected && (!incomingOnly || system->incoming))
                ++count;
        }
        return count;
    }

    Packet* Queue(const SystemAddress& from, const RakNetGUID& fromGuid, const uint8_t* bytes, size_t length)
    {
        Packet* packet = new Packet;
        packet->systemAddress = from;
        packet->guid = fromGuid;
        packet->length = uint32_t(length);
        packet->bitSize = BitSize_t(length * 8);
        packet->data = new uint8_t[length > 0 ? length : 1];
        if (length > 0)
            std::memcpy(packet->data, bytes, length);
        received.push_back(packet);
        return packet;
    }

    // An event is a packet holding just its identifier. Address and GUID are copied, so the system
    // may be removed right after.
    void QueueEvent(const RemoteSystem& system, uint8_t identifier)
    {
        Queue(system.address, system.guid, &identifier, 1);
    }

    void QueueEvent(const SystemAddress& address, uint8_t identifier)
    {
        Queue(address, UNASSIGNED_RAKNET_GUID, &identifier, 1);
    }

    bool SendFrame(ENetPeer* peer, const std::vector<uint8_t>& frame, enet_uint32 flags, enet_uint8 channel)
    {
        ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), flags);
        if (packet == nullptr)
            return false;
        if (enet_peer_send(peer, channel, packet) < 0)
        {
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    // A data frame written straight into a pooled packet: its kind byte, then the caller's bytes.
    ENetPacket* MakeDataFrame(const uint8_t* data, size_t length, enet_uint32 flags)
    {
        ENetPacket* packet = frameBuffers.Make(length + 1, flags);
        if (packet == nullptr)
            return nullptr;
        packet->data[0] = uint8_t(PeerFrameKind::kData);
        std::memcpy(packet->data + 1, data, length);
        return packet;
    }

    // Whether a frame for the system goes to ENet now rather than behind its held-back ones.
    static bool TakesFrameNow(const RemoteSystem& system)
    {
        // Both tests are needed: with room in ENet but frames still waiting, a direct send would
        // overtake them.
        return system.waiting.empty() && system.queuedInENet < kQueuedInENetLimit;
    }

    // True means ENet or the waiting queue has taken the frame, not that it has left. The count
    // goes up even if ENet refuses the frame; the next service counts again.
    bool SendDataFrame(RemoteSystem& system, const uint8_t* data, size_t length, enet_uint32 flags, enet_uint8 channel)
    {
        ENetPacket* packet = MakeDataFrame(data, length, flags);
        if (packet == nullptr)
            return false;
        if (TakesFrameNow(system))
        {
            ++system.queuedInENet;
            return HandToENet(system.enetPeer, packet, channel);
        }
        system.waiting.push_back(WaitingFrame{packet, channel});
        return true;
    }

    // Without a service thread the data would stay queued until the next Receive or FlushSends, so
    // it goes out now. With one, the thread's next pass sends it.
    void FlushWhenUnthreaded()
    {
        if (!threaded && host != nullptr)
            enet_host_flush(host);
    }

    void Pump();
    void HandleConnect(ENetPeer* peer);
    void HandleReceive(ENetPeer* peer, const uint8_t* data, size_t length);
    void HandleHello(RemoteSystem& system, const uint8_t* data, size_t length);
    void HandleDisconnect(ENetPeer* peer, enet_uint32 data);
    void DeliverUserBytes(RemoteSystem& system, const uint8_t* data, size_t length);
    void Refuse(RemoteSystem& system, uint8_t reason);
    void ExpireAttempts();
    bool SendTo(RemoteSystem& system, const uint8_t* data, size_t length, PacketReliability reliability);
    size_t SendToEach(const uint8_t* data, size_t length, PacketReliability reliability, const SystemAddress* targets,
                      size_t count);
    void StopServiceThread();
    Packet* Receive(bool runProcedures);
};

namespace
{
// The intercept callback gets only the ENet host, so Pump leaves the peer here. It is per thread
// because several peers can be serviced at the same time on threads of their own.
thread_local RakPeerState* tServicingPeer = nullptr;

// Unconnected pings travel as raw datagrams beside the transport's own.
int ENET_CALLBACK InterceptUnconnectedPing(ENetHost* host, ENetEvent*)
{
    RakPeerState* state = tServicingPeer;
    if (state == nullptr || host->receivedDataLength != kPingDatagramSize)
        return 0;
    const uint8_t* data = host->receivedData;
    if (std::memcmp(data, kPingMagic, 8) == 0)
    {
        uint8_t reply[kPingDatagramSize];
        std::memcpy(reply, kPongMagic, 8);
        std::memcpy(reply + 8, data + 8, 8);
        ENetBuffer buffer{reply, sizeof(reply)};
        enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
        // A return of 1 tells ENet the datagram is dealt with; 0 lets it parse the bytes as its
        // own protocol.
        return 1;
    }
    if (std::memcmp(data, kPongMagic, 8) == 0)
    {
        uint8_t pong[9] = {ID_PONG};
        std::memcpy(pong + 1, data + 8, 8);
        state->Queue(ToSystemAddress(host->receivedAddress), UNASSIGNED_RAKNET_GUID, pong, sizeof(pong));
        return 1;
    }
    return 0;
}
}  // namespace

// One service pass, with the mutex held: take in the pending ENet events, end attempts that ran
// out, then move held-back frames into the room ENet gained. The order matters, as
// acknowledgements taken in by the service help to free that room.
void RakPeerState::Pump()
{
    if (host == nullptr || paused.load())
        return;
    RakPeerState* previous = tServicingPeer;
    tServicingPeer = this;
    ENetEvent event;
    while (host != nullptr && enet_host_service(host, &event, 0) > 0)
    {
        switch (event.type)
        {
            case ENET_EVENT_TYPE_CONNECT:
                HandleConnect(event.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                HandleReceive(event.peer, event.packet->data, event.packet->dataLength);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                HandleDisconnect(event.peer, event.data);
                break;
            default:
                break;
        }
    }
    ExpireAttempts();
    // The services sent what they could and took in acknowledgements: the frames held back get
    // ENet's freed room, and go out now rather than at the next wake-up.
    bool handedOver = false;
    for (const auto& system : systems)
    {
        handedOver = handedOver || !system->waiting.empty();
        system->HandOverWaiting();
        // Without a new count the number would only grow, and after 512 frames every send would go
        // to the waiting queue.
        if (system->waiting.empty())
            system->queuedInENet = QueuedInENet(system->enetPeer);
    }
    if (host != nullptr && handedOver)
        enet_host_flush(host);
    tServicingPeer = previous;
}

void RakPeerState::HandleConnect(ENetPeer* peer)
{
    // A limit of 0 selects ENet's default; equal minimum and maximum make timeoutMs the bound on
    // unacknowledged reliable data.
    enet_peer_timeout(peer, 0, enet_uint32(timeoutMs), enet_uint32(timeoutMs));
    // Connect stored its system in peer->data, so a set pointer means our own attempt and the
    // hello is due. A null one is a newcomer, which gets a system now and must send its hello
    // first.
    if (auto* system = static_cast<RemoteSystem*>(peer->data))
    {
        system->state = RemoteState::kAwaitingAccept;
        SendFrame(peer, EncodeHello({guid, Now(), system->password}), ENET_PACKET_FLAG_RELIABLE, kOrderedChannel);
        return;
    }
    auto system = std::make_unique<RemoteSystem>();
    system->enetPeer = peer;
    system->address = ToSystemAddress(peer->address);
    system->address.systemIndex = uint16_t(peer - host->peers);
    system->incoming = true;
    system->state = RemoteState::kAwaitingHello;
    peer->data = system.get();
    systems.push_back(std::move(system));
}

// The disconnect is the delayed kind, so the reject frame is delivered before the connection ends.
// The system is destroyed here: the caller must not use its reference afterwards, and a refused
// newcomer produces no local event.
void RakPeerState::Refuse(RemoteSystem& system, uint8_t reason)
{
    ENetPeer* peer = system.enetPeer;
    SendFrame(peer, EncodeReject(reason), ENET_PACKET_FLAG_RELIABLE, kOrderedChannel);
    enet_peer_disconnect_later(peer, kRefusedDisconnect);
    Remove(&system);
}

void RakPeerState::HandleHello(RemoteSystem& system, const uint8_t* data, size_t length)
{
    HelloFrame hello;
    if (!DecodeHello(data, length, hello))
    {
        enet_peer_reset(system.enetPeer);
        Remove(&system);
        return;
    }
    // The first match decides the reason: a banned host with a wrong password hears
    // ID_CONNECTION_BANNED. This system is not counted yet, so with maxIncoming 8 the eighth is
    // let in at a count of 7 and the ninth refused at 8.
    if (banned.count(system.address.binaryAddress) != 0)
        return Refuse(system, ID_CONNECTION_BANNED);
    if (hello.password != incomingPassword)
        return Refuse(system, ID_INVALID_PASSWORD);
    if (CountConnected(true) >= maxIncoming || CountConnected(false) >= maxConnections)
        return Refuse(system, ID_NO_FREE_INCOMING_CONNECTIONS);
    system.guid = hello.guid;
    // Unsigned subtraction wraps, and the cast gives the signed difference. The hello's travel
    // time is part of it, as Now is read on arrival.
    system.remoteMinusLocal = int64_t(hello.time - Now());
    system.state = RemoteState::kConnected;
    SendFrame(system.enetPeer, EncodeAccept({guid, Now(), system.address}), ENET_PACKET_FLAG_RELIABLE, kOrderedChannel);
    QueueEvent(system, ID_NEW_INCOMING_CONNECTION);
}

// Sorts a frame by the state of its system first and its kind second. HandleHello and the reject
// branch may destroy the system, so each path returns without touching it again.
void RakPeerState::HandleReceive(ENetPeer* peer, const uint8_t* data, size_t length)
{
    auto* system = static_cast<RemoteSystem*>(peer->data);
    PeerFrameKind kind;
    if (system == nullptr || !PeekFrameKind(data, length, kind))
        return;
    if (system->state == RemoteState::kAwaitingHello)
    {
        if (kind == PeerFrameKind::kHello)
            HandleHello(*system, data, length);
        return;
    }
    if (system->state == RemoteState::kAwaitingAccept)
    {
        AcceptFrame accept;
        uint8_t reason = 0;
        if (kind == PeerFrameKind::kAccept && DecodeAccept(data, length, accept))
        {
            system->guid = accept.guid;
            system->remoteMinusLocal = int64_t(accept.time - Now());
            system->externalID = accept.seenAs;
            system->state = RemoteState::kConnected;
            QueueEvent(*system, ID_CONNECTION_REQUEST_ACCEPTED);
        }
        else if (kind == PeerFrameKind::kReject && DecodeReject(data, length, reason))
        {
            QueueEvent(*system, reason);
            enet_peer_disconnect(peer, kRefusedDisconnect);
            Remove(system);
        }
        return;
    }
    if (system->state != RemoteState::kConnected)
        return;
    if (kind == PeerFrameKind::kData && length > 1)
        DeliverUserBytes(*system, data + 1, length - 1);
    uint32_t sequence = 0;
    size_t payload = 0;
    if (kind == PeerFrameKind::kSequenced && DecodeSequenced(data, length, sequence, payload))
    {
        // The signed difference survives wrap-around: after 0xFFFFFFFF, number 1 gives 2 and
        // passes, while 5 after 7 gives -2 and is dropped, as is a duplicate with 0.
        if (int32_t(sequence - system->lastSequenceReceived) <= 0)
            return;   // older than one already delivered
        system->lastSequenceReceived = sequence;
        DeliverUserBytes(*system, data + payload, length - payload);
    }
}

void RakPeerState::DeliverUserBytes(RemoteSystem& system, const uint8_t* data, size_t length)
{
    Packet* packet = Queue(system.address, system.guid, data, length);
    RewriteTimestampHeader(packet->data, packet->length, system.remoteMinusLocal);
    RewriteRemoteProcedureCallTime(packet->data, packet->length, system.remoteMinusLocal);
}

// ENet reports here both a close by the other side and a timeout; only the orderly value counts as
// a notification. An incoming system that never finished its hello goes without an event, since
// the caller was never told about it.
void RakPeerState::HandleDisconnect(ENetPeer* peer, enet_uint32 data)
{
    auto* system = static_cast<RemoteSystem*>(peer->data);
    if (system == nullptr)
        return;
    if (system->state == RemoteState::kConnected)
        QueueEvent(*system, data == kOrderlyDisconnect ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST);
    else if (!system->incoming)
        QueueEvent(*system, ID_CONNECTION_ATTEMPT_FAILED);
    Remove(system);
}

void RakPeerState::ExpireAttempts()
{
    const RakNetTime now = SteadyMilliseconds();
    // Collected first, because Remove erases from the vector being walked.
    std::vector<RemoteSystem*> expired;
    for (const auto& system : systems)
    {
        if (!system->incoming && system->state != RemoteState::kConnected && now >= system->deadline)
            expired.push_back(system.get());
    }
    for (RemoteSystem* system : expired)
    {
        QueueEvent(*system, ID_CONNECTION_ATTEMPT_FAILED);
        enet_peer_reset(system->enetPeer);
        Remove(system);
    }
}

bool RakPeerState::SendTo(RemoteSystem& system, const uint8_t* data, size_t length, PacketReliability reliability)
{
    if (system.state != RemoteState::kConnected)
        return false;
    if (reliability == UNRELIABLE_SEQUENCED)
    {
        const uint32_t sequence = system.nextSequence++;
        std::vector<uint8_t> frame = {uint8_t(PeerFrameKind::kSequenced), uint8_t(sequence >> 24), uint8_t(sequence >> 16),
                 uint8_t(sequence >> 8), uint8_t(sequence)};
        frame.insert(frame.end(), data, data + length);
        if (holdBackNextSequenced)
        {
            holdBackNextSequenced = false;
            system.heldBack = std::move(frame);
            return true;
        }
        bool sent = SendFrame(system.enetPeer, frame, ENET_PACKET_FLAG_UNSEQUENCED, kOrderedChannel);
        // The frame held back goes out behind a newer one, so it arrives with an older number and
        // exercises the receiver's check.
        if (!system.heldBack.empty())
        {
            SendFrame(system.enetPeer, system.heldBack, ENET_PACKET_FLAG_UNSEQUENCED, kOrderedChannel);
            system.heldBack.clear();
        }
        return sent;
    }
    switch (reliability)
    {
        case UNRELIABLE:
            return SendDataFrame(system, data, length, ENET_PACKET_FLAG_UNSEQUENCED, kOrderedChannel);
        case RELIABLE:
            return SendDataFrame(system, data, length, ENET_PACKET_FLAG_RELIABLE, kUnorderedChannel);
        // RELIABLE_SEQUENCED is treated like RELIABLE_ORDERED: older messages are not dropped.
        default:
            return SendDataFrame(system, data, length, ENET_PACKET_FLAG_RELIABLE, kOrderedChannel);
    }
}

// One ENet packet carries the frame to every system that takes it now (ENet counts its users);
// a system holding frames back gets its own, queued behind them.
size_t RakPeerState::SendToEach(const uint8_t* data, size_t length, PacketReliability reliability,
                                const SystemAddress* targets, size_t count)
{
    // A sequenced frame contains the number of its own system, so it cannot be shared.
    const bool shareable = reliability != UNRELIABLE_SEQUENCED;
    const enet_uint32 flags = reliability == UNRELIABLE ? ENET_PACKET_FLAG_UNSEQUENCED : ENET_PACKET_FLAG_RELIABLE;
    const enet_uint8 channel = reliability == RELIABLE ? kUnorderedChannel : kOrderedChannel;
    ENetPacket* shared = nullptr;
    bool sharedTaken = false;
    size_t failed = 0;
    // Say A is connected and idle, B is unknown and C has frames waiting: A gets the shared
    // packet, B counts as failed, C gets a copy through SendTo, and the result is 1.
    for (size_t index = 0; index < count; ++index)
    {
        RemoteSystem* system = Find(targets[index]);
        if (system == nullptr)
        {
            ++failed;
            continue;
        }
        if (!shareable || system->state != RemoteState::kConnected || !TakesFrameNow(*system))
        {
            failed += SendTo(*system, data, length, reliability) ? 0 : 1;
            continue;
        }
        if (shared == nullptr && (shared = MakeDataFrame(data, length, flags)) == nullptr)
        {
            ++failed;
            continue;
        }
        ++system->queuedInENet;
        // HandToENet would destroy the packet on a refusal, though an earlier system may already
        // be using it.
        if (enet_peer_send(system->enetPeer, channel, shared) < 0)
            ++failed;
        else
            sharedTaken = true;
    }
    // Once a peer has taken the packet, ENet frees it after the last user. If none did, it is
    // still ours to free.
    if (shared != nullptr && !sharedTaken)
        enet_packet_destroy(shared);
    return failed;
}

// Must be called without the mutex: the thread takes it on each pass, so joining while holding it
// could wait forever. With no thread running it returns at once.
void RakPeerState::StopServiceThread()
{
    running.store(false);
    if (serviceThread.joinable())
        serviceThread.join();
}

// Gives the caller the oldest packet that nothing consumed, or null when the queue is empty.
// Plug-ins and remote procedures run with the mutex released, so they can take their time and use
// the peer while the service thread goes on.
Packet* RakPeerState::Receive(bool runProcedures)
{
    std::vector<PluginInterface*> attached;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        if (!threaded)
            Pump();
        // A copy, so attaching or detaching meanwhile does not disturb the loops; the change takes
        // effect at the next call.
        attached = plugins;
    }
    for (PluginInterface* plugin : attached)
        plugin->Update();
    while (true)
    {
        Packet* packet = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            if (received.empty())
                return nullptr;
            packet = received.front();
            received.pop_front();
        }
        bool consumed = false;
        for (PluginInterface* plugin : attached)
        {
            if (plugin->OnReceive(packet) == RR_STOP_PROCESSING_AND_DEALLOCATE)
            {
                consumed = true;
                break;
            }
        }
        // A call counts as consumed even if HandleRPCPacket finds it malformed or unregistered, so
        // the caller does not get it.
        if (!consumed && runProcedures && packet->length > 0 && packet->data[0] == ID_RPC)
        {
            owner->HandleRPCPacket(packet->data, int(packet->length), packet->systemAddress);
            consumed = true;
        }
        if (!consumed)
            return packet;
        owner->DeallocatePacket(packet);
    }
}

RakPeerInterface::RakPeerInterface() : m_State(std::make_unique<RakPeerState>())
{
    InitializeENetOnce();
    m_State->owner = this;
    m_State->guid.g = RandomGuid();
}

RakPeerInterface::~RakPeerInterface()
{
    Shutdown(0);
}

bool RakPeerInterface::Startup(unsigned short maxConnections, int threadSleepMs,
                               const SocketDescriptor* socketDescriptors, unsigned socketDescriptorCount)
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.host != nullptr)
        return true;
    if (maxConnections == 0)
        return false;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = 0;
    // Only the first descriptor is used. A host text that is not a plain IP address fails the
    // start, as names are not looked up.
    if (socketDescriptors != nullptr && socketDescriptorCount > 0)
    {
        address.port = socketDescriptors[0].port;
        if (socketDescriptors[0].hostAddress[0] != '\0' &&
            enet_address_set_host_ip(&address, socketDescriptors[0].hostAddress) != 0)
            return false;
    }
    state.host = enet_host_create(&address, size_t(maxConnections) + kSpareSlots, kChannelCount, 0, 0);
    if (state.host == nullptr)
        return false;
    state.host->intercept = &InterceptUnconnectedPing;
    ENetAddress bound{};
    enet_socket_get_address(state.host->socket, &bound);
    // A socket bound to every interface has no single address, so loopback stands for it; htonl
    // keeps it in network order. The port is the one the system chose if 0 was asked for.
    state.boundAddress = SystemAddress(bound.host != ENET_HOST_ANY ? bound.host : htonl(INADDR_LOOPBACK), bound.port);
    state.maxConnections = maxConnections;
    state.threadSleepMs = threadSleepMs < 0 ? 0 : threadSleepMs;
    if (state.threaded)
    {
        state.running.store(true);
        state.serviceThread = std::thread([&state] {
            // Read once: the host is destroyed only after StopServiceThread has joined this
            // thread, so the socket stays valid for the wait outside the lock.
            const ENetSocket socket = state.host->socket;
            while (state.running.load())
            {
                {
                    std::lock_guard<std::recursive_mutex> serviceLock(state.mutex);
                    state.Pump();
                }
                enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
                // Waits without the mutex, so other threads can send. Arriving data ends the wait
                // early; a sleep of 0 is raised to 1 ms so that an idle loop does not spin.
                enet_socket_wait(socket, &condition, enet_uint32(std::max(state.threadSleepMs, 1)));
            }
        });
    }
    return true;
}

void RakPeerInterface::Shutdown(unsigned blockMs, unsigned char, PacketPriority)
{
    RakPeerState& state = *m_State;
    state.StopServiceThread();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.host == nullptr)
        return;
    for (const auto& system : state.systems)
    {
        // A connected system is told, an unfinished one is dropped silently. enet_peer_disconnect
        // throws away what is still queued, unlike the delayed form in CloseConnection.
        if (system->state == RemoteState::kConnected)
            enet_peer_disconnect(system->enetPeer, kOrderlyDisconnect);
        else
            enet_peer_reset(system->enetPeer);
        system->enetPeer->data = nullptr;
    }
    state.systems.clear();
    enet_host_flush(state.host);
    // With blockMs 0 the loop is skipped and the flush alone carries the notices. Otherwise it
    // runs until no peer is connected or the time is up, and discards data that still comes in.
    const RakNetTime until = SteadyMilliseconds() + blockMs;
    ENetEvent event;
    while (SteadyMilliseconds() < until && state.host->connectedPeers > 0)
    {
        while (enet_host_service(state.host, &event, 1) > 0)
        {
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
    }
    enet_host_destroy(state.host);
    state.host = nullptr;
    for (Packet* packet : state.received)
        DeallocatePacket(packet);
    state.received.clear();
    state.paused.store(false);
}

bool RakPeerInterface::IsActive() const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    return m_State->host != nullptr;
}

// Only starts an attempt; true means the outcome comes later as a packet: accepted, refused,
// failed or already connected. ENet does the retrying, so attempts and interval serve only for the
// deadline.
bool RakPeerInterface::Connect(const char* host, unsigned short remotePort, const char* passwordData,
                               int passwordDataLength, unsigned, unsigned attempts, unsigned intervalMs, RakNetTime)
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.host == nullptr || host == nullptr || host[0] == '\0')
        return false;
    ENetAddress address{};
    if (enet_address_set_host(&address, host) != 0)
        return false;
    address.port = remotePort;
    const SystemAddress target = ToSystemAddress(address);
    if (state.Find(target) != nullptr)
    {
        state.QueueEvent(target, ID_ALREADY_CONNECTED);
        return true;
    }
    if (state.systems.size() >= state.maxConnections)
        return false;
    ENetPeer* peer = enet_host_connect(state.host, &address, kChannelCount, 0);
    if (peer == nullptr)
        return false;
    auto system = std::make_unique<RemoteSystem>();
    system->enetPeer = peer;
    system->address = target;
    system->address.systemIndex = uint16_t(peer - state.host->peers);
    if (passwordData != nullptr && passwordDataLength > 0)
        system->password.assign(passwordData, size_t(std::min<int>(passwordDataLength, int(kMaximumPasswordLength))));
    // 12 attempts 500 ms apart give 6 seconds; 0 counts as 1. The cast makes the product 64-bit,
    // so large values do not overflow.
    system->deadline = SteadyMilliseconds() + RakNetTime(std::max(attempts, 1u)) * std::max(intervalMs, 1u);
    // HandleConnect knows our own attempts by this pointer, so it must be set before the mutex is
    // released.
    peer->data = system.get();
    state.systems.push_back(std::move(system));
    state.FlushWhenUnthreaded();
    return true;
}

// Ends a connection or an attempt without a local event. With notification, queued frames go out
// before the close and the other side gets ID_DISCONNECTION_NOTIFICATION; without, it hears
// nothing and times out into ID_CONNECTION_LOST.
void RakPeerInterface::CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification, unsigned char,
                                       PacketPriority)
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    RemoteSystem* system = state.host != nullptr ? state.Find(target) : nullptr;
    if (system == nullptr)
        return;
    if (sendDisconnectionNotification && system->state == RemoteState::kConnected)
    {
        // Held-back frames first: ENet accepts no more for a peer once it is disconnecting.
        system->HandOverAllWaiting();
        enet_peer_disconnect_later(system->enetPeer, kOrderlyDisconnect);
    }
    else
        enet_peer_reset(system->enetPeer);
    state.Remove(system);
    state.FlushWhenUnthreaded();
}

bool RakPeerInterface::IsConnected(const SystemAddress& address, bool includeInProgress, bool) const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    const RemoteSystem* system = m_State->Find(address);
    return system != nullptr && (system->state == RemoteState::kConnected || includeInProgress);
}

unsigned short RakPeerInterface::NumberOfConnections() const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    return uint16_t(m_State->CountConnected(false));
}

unsigned short RakPeerInterface::GetMaximumNumberOfPeers() const
{
    return m_State->maxConnections;
}

// Checked only when a hello arrives, so a lower limit closes no existing connection. The initial 0
// refuses every newcomer until this is called.
void RakPeerInterface::SetMaximumIncomingConnections(unsigned short count)
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    m_State->maxIncoming = count;
}

unsigned short RakPeerInterface::GetMaximumIncomingConnections() const
{
    return m_State->maxIncoming;
}

// In a broadcast, target is the one system left out, and the result is true whatever happens to
// the single sends. Otherwise false means the target is unknown, not connected or the send failed.
// Priority and ordering channel have no effect.
bool RakPeerInterface::Send(const char* data, int length, PacketPriority, PacketReliability reliability, char,
                            const SystemAddress& target, bool broadcast)
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.host == nullptr || data == nullptr || length <= 0)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    bool sent = false;
    if (broadcast)
    {
        sent = true;
        for (const auto& system : state.systems)
        {
            if (system->address != target && system->state == RemoteState::kConnected)
                state.SendTo(*system, bytes, size_t(length), reliability);
        }
    }
    else if (RemoteSystem* system = state.Find(target))
        sent = state.SendTo(*system, bytes, size_t(length), reliability);
    state.FlushWhenUnthreaded();
    return sent;
}

size_t RakPeerInterface::SendToEach(const BitStream* stream, PacketPriority, PacketReliability reliability, char,
                                    const SystemAddress* targets, size_t count)
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.host == nullptr || stream == nullptr || stream->GetNumberOfBytesUsed() == 0 || targets == nullptr)
        return count;
    const size_t failed = state.SendToEach(stream->GetData(), stream->GetNumberOfBytesUsed(), reliability, targets, count);
    state.FlushWhenUnthreaded();
    return failed;
}

bool RakPeerInterface::Send(const BitStream* stream, PacketPriority priority, PacketReliability reliability,
                            char orderingChannel, const SystemAddress& target, bool broadcast)
{
    if (stream == nullptr)
        return false;
    return Send(reinterpret_cast<const char*>(stream->GetData()), int(stream->GetNumberOfBytesUsed()), priority,
                reliability, orderingChannel, target, broadcast);
}

// Sends at once what would otherwise wait for the next service pass, but takes nothing in: events
// and acknowledgements stay for Pump.
void RakPeerInterface::FlushSends()
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.host == nullptr || state.paused.load())
        return;
    enet_host_flush(state.host);
    // The flush moved sent commands out of ENet's queues: frames held back behind them get that
    // room and leave too.
    bool handedOver = false;
    for (const auto& system : state.systems)
    {
        handedOver = handedOver || !system->waiting.empty();
        system->HandOverWaiting();
    }
    if (handedOver)
        enet_host_flush(state.host);
}

Packet* RakPeerInterface::Receive()
{
    return m_State->Receive(true);
}

Packet* RakPeerInterface::ReceiveIgnoreRPC()
{
    return m_State->Receive(false);
}

void RakPeerInterface::DeallocatePacket(Packet* packet)
{
    if (packet == nullptr)
        return;
    delete[] packet->data;
    delete packet;
}

void RakPeerInterface::RegisterAsRemoteProcedureCall(const char* uniqueID, RPCFunction function)
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    if (uniqueID != nullptr && function != nullptr)
        m_State->procedures[uniqueID] = function;
}

void RakPeerInterface::UnregisterAsRemoteProcedureCall(const char* uniqueID)
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    if (uniqueID != nullptr)
        m_State->procedures.erase(uniqueID);
}

bool RakPeerInterface::RPC(const char* uniqueID, const char* data, BitSize_t bitLength, PacketPriority priority,
                           PacketReliability reliability, char orderingChannel, const SystemAddress& target,
                           bool broadcast, const RakNetTime* includedTimestamp)
{
    if (uniqueID == nullptr || uniqueID[0] == '\0')
        return false;
    const std::vector<uint8_t> call = EncodeRemoteProcedureCall(uniqueID, reinterpret_cast<const uint8_t*>(data),
                                                                bitLength, includedTimestamp);
    return Send(reinterpret_cast<const char*>(call.data()), int(call.size()), priority, reliability, orderingChannel,
                target, broadcast);
}

bool RakPeerInterface::RPC(const char* uniqueID, const BitStream* arguments, PacketPriority priority,
                           PacketReliability reliability, char orderingChannel, const SystemAddress& target,
                           bool broadcast, const RakNetTime* includedTimestamp)
{
    const char* data = arguments != nullptr ? reinterpret_cast<const char*>(arguments->GetData()) : nullptr;
    const BitSize_t bits = arguments != nullptr ? arguments->GetNumberOfBitsUsed() : 0;
    return RPC(uniqueID, data, bits, priority, reliability, orderingChannel, target, broadcast, includedTimestamp);
}

bool RakPeerInterface::RPCThroughProxy(const char* uniqueID, const BitStream* arguments, PacketPriority priority,
                                       PacketReliability reliability, char orderingChannel, const SystemAddress& proxy,
                                       const SystemAddress& finalDestination, const RakNetTime* includedTimestamp)
{
    if (uniqueID == nullptr || uniqueID[0] == '\0')
        return false;
    const uint8_t* data = arguments != nullptr ? arguments->GetData() : nullptr;
    const BitSize_t bits = arguments != nullptr ? arguments->GetNumberOfBitsUsed() : 0;
    const std::vector<uint8_t> call = EncodeRemoteProcedureCall(uniqueID, data, bits, includedTimestamp);
    BitStream wrapped;
    // The encoded call is put whole behind this byte and the final address; the message itself
    // goes to the proxy only.
    wrapped.Write(uint8_t(134));
    wrapped.Write(finalDestination);
    wrapped.Write(reinterpret_cast<const char*>(call.data()), uint32_t(call.size()));
    return Send(&wrapped, priority, reliability, orderingChannel, proxy, false);
}

// Returns null when the function ran, otherwise a text telling why not. The function is looked up
// under the mutex but called after it is released, so a long-running procedure does not stop the
// service thread.
const char* RakPeerInterface::HandleRPCPacket(const uint8_t* data, int length, const SystemAddress& sender)
{
    RemoteProcedureCall call;
    if (data == nullptr || length <= 0 || !DecodeRemoteProcedureCall(data, size_t(length), call))
        return "Malformed remote procedure call";
    RPCFunction function = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
        auto found = m_State->procedures.find(call.name);
        if (found != m_State->procedures.end())
            function = found->second;
    }
    if (function == nullptr)
        return "Remote procedure call to an unregistered function";
    RPCParameters parameters;
    parameters.input = call.arguments;
    parameters.numberOfBitsOfData = call.bitCount;
    parameters.sender = sender;
    parameters.remoteTimestamp = call.timestamp;
    // Points into the local call, so a procedure must copy the name if it needs it later.
    parameters.functionName = call.name.c_str();
    parameters.recipient = this;
    function(&parameters);
    return nullptr;
}

// With no password set, a hello that carries one is refused, as the two must be equal. The cut to
// 256 bytes equals that in EncodeHello, so a longer password still matches on both sides.
void RakPeerInterface::SetIncomingPassword(const char* passwordData, int passwordDataLength)
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    if (passwordData == nullptr || passwordDataLength <= 0)
        m_State->incomingPassword.clear();
    else
        m_State->incomingPassword.assign(passwordData,
                                         size_t(std::min<int>(passwordDataLength, int(kMaximumPasswordLength))));
}

bool RakPeerInterface::HasIncomingPassword() const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    return !m_State->incomingPassword.empty();
}

void RakPeerInterface::AddToBanList(const char* ip)
{
    // Port 0 tells a parsed address from a failed one, whose port is reset to 0xFFFF. The ban
    // itself ignores ports and is checked at the next hello, so a host already connected stays.
    SystemAddress address(ip, 0);
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    if (address != UNASSIGNED_SYSTEM_ADDRESS || (ip != nullptr && std::strcmp(ip, "255.255.255.255") == 0))
        m_State->banned.insert(address.binaryAddress);
}

void RakPeerInterface::SetOccasionalPing(bool) {}

void RakPeerInterface::Ping(const char* host, unsigned short remotePort, bool)
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    ENetAddress address{};
    if (state.host == nullptr || host == nullptr || enet_address_set_host(&address, host) != 0)
        return;
    address.port = remotePort;
    uint8_t datagram[kPingDatagramSize];
    std::memcpy(datagram, kPingMagic, 8);
    WriteBigEndian64(datagram + 8, state.Now());
    ENetBuffer buffer{datagram, sizeof(datagram)};
    // Sent through ENet's own socket, so the pong comes back to where InterceptUnconnectedPing
    // sees it and queues ID_PONG. No connection is needed.
    enet_socket_send(state.host->socket, &address, &buffer, 1);
}

void RakPeerInterface::SetTimeoutTime(RakNetTime timeMS, const SystemAddress& target)
{
    RakPeerState& state = *m_State;
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    // The unassigned address means everyone: the default for later connections and all present
    // ones. A single target is changed alone, and HandleConnect sets the default again when its
    // transport connects, so set it after that.
    if (target == UNASSIGNED_SYSTEM_ADDRESS)
        state.timeoutMs = timeMS;
    for (const auto& system : state.systems)
    {
        if (target == UNASSIGNED_SYSTEM_ADDRESS || system->address == target)
            enet_peer_timeout(system->enetPeer, 0, enet_uint32(timeMS), enet_uint32(timeMS));
    }
}

SystemAddress RakPeerInterface::GetInternalID(const SystemAddress&) const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    return m_State->host != nullptr ? m_State->boundAddress : UNASSIGNED_SYSTEM_ADDRESS;
}

SystemAddress RakPeerInterface::GetExternalID(const SystemAddress& target) const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    const RemoteSystem* system = m_State->Find(target);
    return system != nullptr ? system->externalID : UNASSIGNED_SYSTEM_ADDRESS;
}

RakNetGUID RakPeerInterface::GetGuidFromSystemAddress(const SystemAddress& address) const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    if (address == UNASSIGNED_SYSTEM_ADDRESS)
        return m_State->guid;
    const RemoteSystem* system = m_State->Find(address);
    return system != nullptr ? system->guid : UNASSIGNED_RAKNET_GUID;
}

SystemAddress RakPeerInterface::GetSystemAddressFromGuid(const RakNetGUID& guid) const
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    for (const auto& system : m_State->systems)
    {
        // Unfinished systems still have the unassigned GUID, so without the state check a search
        // for that value would find one.
        if (system->guid == guid && system->state == RemoteState::kConnected)
            return system->address;
    }
    return UNASSIGNED_SYSTEM_ADDRESS;
}

void RakPeerInterface::AttachPlugin(PluginInterface* plugin)
{
    if (plugin == nullptr)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
        if (std::find(m_State->plugins.begin(), m_State->plugins.end(), plugin) != m_State->plugins.end())
            return;
        m_State->plugins.push_back(plugin);
    }
    // Called with the mutex released, so the plug-in may use the peer from OnAttach. Attaching the
    // same one twice has no further effect.
    plugin->OnAttach(this);
}

void RakPeerInterface::DetachPlugin(PluginInterface* plugin)
{
    bool found = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
        auto at = std::find(m_State->plugins.begin(), m_State->plugins.end(), plugin);
        if (at != m_State->plugins.end())
        {
            m_State->plugins.erase(at);
            found = true;
        }
    }
    if (found)
        plugin->OnDetach();
}

RakNetTime RakPeerInterface::GetTime() const
{
    return m_State->Now();
}

// An empty function brings back the default clock. Clock offsets are measured once per handshake,
// so changing the source while connected leaves them tied to the old one.
void RakPeerInterface::SetTimeSource(std::function<RakNetTime()> source)
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    m_State->timeSource = std::move(source);
}

void RakPeerInterface::SetServiceThreadEnabled(bool enabled)
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    // Ignored while running, as Startup has already decided whether a thread exists.
    if (m_State->host == nullptr)
        m_State->threaded = enabled;
}

void RakPeerInterface::HoldBackNextSequencedMessageForTesting()
{
    std::lock_guard<std::recursive_mutex> lock(m_State->mutex);
    // One flag for the whole peer: the next sequenced send to any connected system uses it up.
    m_State->holdBackNextSequenced = true;
}

void RakPeerInterface::SetServicePausedForTesting(bool paused)
{
    m_State->paused.store(paused);
}

RakPeerInterface* RakNetworkFactory::GetRakPeerInterface()
{
    return new RakPeerInterface;
}

void RakNetworkFactory::DestroyRakPeerInterface(RakPeerInterface* peer)
{
    delete peer;
}
