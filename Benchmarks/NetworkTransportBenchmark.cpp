// The multiplayer transport on 127.0.0.1: 100,000 reliable ordered 64-byte messages from a
// client peer to a server peer through the stand-in, beside ENet called directly with the same
// channel and flags (target: within 1.2x wall time and 1.3x CPU); and 10,000 transform states
// packed as a delta pass against the previous pass, half of the values unchanged, and read
// back, beside a plain memcpy of the same floats into a byte buffer and back (target: 4x).
#include <benchmark/benchmark.h>

#include <enet/enet.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"

namespace
{
constexpr int kMessageCount = 100000;
constexpr int kMessageSize = 64;
constexpr int kTransformCount = 10000;
// Bounds one iteration's receive loop, not the whole benchmark: a lost message ends the run with
// an error after a minute instead of hanging it.
constexpr auto kDeadline = std::chrono::seconds(60);

// Drains the peer's queue until a packet starts with the identifier, sleeping a millisecond
// whenever the queue is empty, and gives up after five seconds. Packets that don't match are freed
// and lost to the caller, so this belongs before the measured messages, never among them.
bool WaitForIdentifier(RakPeerInterface& peer, uint8_t identifier)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until)
    {
        while (Packet* packet = peer.Receive())
        {
            // The answer is taken before the packet goes back to the peer, because its data must
            // not be read after that.
            const bool found = packet->length > 0 && packet->data[0] == identifier;
            peer.DeallocatePacket(packet);
            if (found)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void PeerReliableOrdered(benchmark::State& state)
{
    RakPeerInterface server, client;
    // Port 0 leaves the choice to the system, so both peers can start from this one descriptor on
    // the same address. The server's real port is read back below for the client to connect to.
    SocketDescriptor socket(0, "127.0.0.1");
    if (!server.Startup(4, 0, &socket, 1) || !client.Startup(4, 0, &socket, 1))
        return state.SkipWithError("the peers did not start");
    server.SetMaximumIncomingConnections(4);
    const SystemAddress serverAddress = server.GetInternalID();
    // Both ends have to report the connection before timing starts. The waits also take the 14 and
    // the 17 out of the queues, so the measured loop doesn't meet them.
    if (!client.Connect("127.0.0.1", serverAddress.port, nullptr, 0) || !WaitForIdentifier(client, 14) ||
        !WaitForIdentifier(server, 17))
        return state.SkipWithError("the peers did not connect");
    char message[kMessageSize];
    std::memset(message, 'm', sizeof(message));
    // The receive loop counts a packet only if it starts with this byte and has the full length,
    // which tells the benchmark's messages from the peers' own notices.
    message[0] = char(200);
    for (auto _ : state)
    {
        // The whole batch is handed to the client before the server is read for the first time, so
        // the iteration's time covers both sending and delivery.
        for (int i = 0; i < kMessageCount; ++i)
            client.Send(message, kMessageSize, HIGH_PRIORITY, RELIABLE_ORDERED, 0, serverAddress, false);
        int received = 0;
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        while (received < kMessageCount && std::chrono::steady_clock::now() < until)
        {
            Packet* packet = server.Receive();
            if (packet == nullptr)
            {
                // Yielding gives other threads the processor without adding a fixed sleep to the
                // measured time.
                std::this_thread::yield();
                continue;
            }
            // The comparison adds 0 or 1. A packet with another length or first byte is freed but
            // not counted, so the total then falls short and the run ends in the error below.
            received += packet->length == kMessageSize && packet->data[0] == 200;
            server.DeallocatePacket(packet);
        }
        if (received != kMessageCount)
            return state.SkipWithError("not every message arrived");
    }
    state.SetItemsProcessed(state.iterations() * kMessageCount);
}
// Wall time is the measure because waiting for delivery does not all show up as CPU time of this
// thread. The count is fixed at three iterations, 300,000 messages in all.
BENCHMARK(PeerReliableOrdered)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Runs both hosts on this one thread. ENet does its sending, receiving and acknowledging inside
// enet_host_service, so each loop has to service client and server in turn or nothing moves.
void ENetReliableOrdered(benchmark::State& state)
{
    enet_initialize();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = 0;
    ENetHost* server = enet_host_create(&address, 4, 2, 0, 0);
    ENetAddress clientAddress = address;
    ENetHost* client = enet_host_create(&clientAddress, 4, 2, 0, 0);
    if (server == nullptr || client == nullptr)
        return state.SkipWithError("the hosts did not start");
    ENetAddress bound{};
    // The address passed to enet_host_create still says port 0; the port the system picked is
    // known only to the bound socket.
    enet_socket_get_address(server->socket, &bound);
    ENetPeer* peer = enet_host_connect(client, &bound, 2, 0);
    bool connected = false;
    ENetEvent event;
    const auto connectUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!connected && std::chrono::steady_clock::now() < connectUntil)
    {
        // The handshake needs answers from both sides, so each host gets up to a millisecond per
        // turn. Only the client's connect event ends the loop; whatever the server reports here is
        // overwritten by the next call.
        enet_host_service(server, &event, 1);
        if (enet_host_service(client, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
            connected = true;
    }
    if (!connected)
        return state.SkipWithError("the hosts did not connect");
    uint8_t message[kMessageSize + 1];   // the stand-in adds one frame byte; so does this
    std::memset(message, 'm', sizeof(message));
    for (auto _ : state)
    {
        // enet_peer_send only queues. The packet holds its own copy of the message and belongs to
        // ENet once queued, so the one buffer serves all sends.
        for (int i = 0; i < kMessageCount; ++i)
            enet_peer_send(peer, 0, enet_packet_create(message, sizeof(message), ENET_PACKET_FLAG_RELIABLE));
        int received = 0;
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        while (received < kMessageCount && std::chrono::steady_clock::now() < until)
        {
            // The client expects no data, so its events are dropped, but servicing it is what
            // sends the queued packets and takes in the acknowledgements. A timeout of 0 keeps
            // either host from blocking the other.
            while (enet_host_service(client, &event, 0) > 0)
            {
            }
            while (enet_host_service(server, &event, 0) > 0)
            {
                // Other events, such as a connect event the server reports late, are passed over.
                // A received packet belongs to the receiver, which must destroy it.
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    received += event.packet->dataLength == sizeof(message);
                    enet_packet_destroy(event.packet);
                }
            }
        }
        if (received != kMessageCount)
            return state.SkipWithError("not every message arrived");
    }
    state.SetItemsProcessed(state.iterations() * kMessageCount);
    enet_host_destroy(client);
    enet_host_destroy(server);
}
BENCHMARK(ENetReliableOrdered)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

struct TransformState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};
// Without padding, a transform can be compared with memcmp and walked as ten floats starting at
// position.x, as the code below does.
static_assert(sizeof(TransformState) == 40, "ten floats");

// Every second float moves each pass; the others stay.
void Move(std::vector<TransformState>& states, int pass)
{
    // Writes floats 0, 2, 4, 6 and 8 of each transform. Transform 3 in pass 2 gets 3 + 1 + 4 = 8
    // in float 4, and 8.5 in pass 3: each moved float grows by 0.5 per pass, so it always differs
    // from the state recorded before.
    for (size_t i = 0; i < states.size(); ++i)
    {
        float* values = &states[i].position.x;
        for (int f = 0; f < 10; f += 2)
            values[f] = float(i) + float(pass) * 0.5f + float(f);
    }
}

std::vector<TransformState> InitialStates()
{
    std::vector<TransformState> states(kTransformCount);
    for (size_t i = 0; i < states.size(); ++i)
    {
        float* values = &states[i].position.x;
        for (int f = 0; f < 10; ++f)
            values[f] = float(i) * 0.25f + float(f);
    }
    return states;
}

// One writing and one reading delta pass over every transform; each side keeps the state its
// pass recorded, moved in as a view keeps it. `pack` serialises one transform.
template <class Pack>
void RunDeltaPasses(benchmark::State& state, Pack&& pack)
{
    // The receiver starts without the sent values and the recorded states start empty, so the
    // first pass has to deliver even the floats that Move leaves alone. Later passes build on what
    // the previous one recorded.
    std::vector<TransformState> sent = InitialStates();
    std::vector<TransformState> received(kTransformCount);
    dynamic_array<uint8_t> senderState, receiverState;
    int pass = 0;
    for (auto _ : state)
    {
        Move(sent, ++pass);
        BitStream stream;
        dynamic_array<uint8_t> nextSender, nextReceiver;
        // Reserving the last pass's size, 400,000 bytes, keeps buffer growth out of the timing
        // from the second pass on; in the first pass it reserves nothing.
        nextSender.reserve(senderState.size());
        nextReceiver.reserve(receiverState.size());
        NetValuePacker writer(stream, &nextSender, senderState.data(), int32_t(senderState.size()), false);
        for (TransformState& transform : sent)
            pack(writer, transform);
        // Reads from the stream the writer has just filled. Since `pack` serves both directions,
        // fields come out in the order they went in.
        NetValuePacker reader(stream, &nextReceiver, receiverState.data(), int32_t(receiverState.size()), true);
        for (TransformState& transform : received)
            pack(reader, transform);
        // Each side must record all 10,000 * 40 bytes, unchanged values included, or the next pass
        // would lack something to compare with. The check runs inside the timed loop and counts
        // towards the result.
        if (!writer.HasChanged() || !reader.IsOk() ||
            std::memcmp(received.data(), sent.data(), sent.size() * sizeof(TransformState)) != 0 ||
            nextSender.size() != sent.size() * sizeof(TransformState) || nextReceiver.size() != nextSender.size())
            return state.SkipWithError("the read pass did not give back what was written");
        // The packers were given pointers into the old states, so these are replaced only once
        // both passes are done.
        senderState = std::move(nextSender);
        receiverState = std::move(nextReceiver);
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}

// A view's path: the ten floats of a transform as one run.
void PackTransformsAsDelta(benchmark::State& state)
{
    // One allowance per float, all zero, to match the 0.0f of the value-by-value benchmark. Being
    // static, the array needs no capture in the lambda.
    static constexpr float kAllowances[10] = {};
    RunDeltaPasses(state, [](NetValuePacker& packer, TransformState& transform) {
        packer.Serialize(&transform.position.x, kAllowances, 10);
    });
}
BENCHMARK(PackTransformsAsDelta)->Unit(benchmark::kMicrosecond);

// The same passes a value at a time, as a script's stream packs them.
void PackTransformsAsDeltaValueByValue(benchmark::State& state)
{
    RunDeltaPasses(state, [](NetValuePacker& packer, TransformState& transform) {
        packer.Serialize(transform.position, 0.0f);
        packer.Serialize(transform.rotation, 0.0f);
        packer.Serialize(transform.scale, 0.0f);
    });
}
BENCHMARK(PackTransformsAsDeltaValueByValue)->Unit(benchmark::kMicrosecond);

// Moves the values and compares the result inside the timed loop just as the delta passes do, so
// the two differ in the packing alone. The buffer is allocated in the first iteration and reused
// afterwards.
void CopyTransformsWithMemcpy(benchmark::State& state)
{
    std::vector<TransformState> sent = InitialStates();
    std::vector<TransformState> received(kTransformCount);
    std::vector<uint8_t> buffer;
    int pass = 0;
    for (auto _ : state)
    {
        Move(sent, ++pass);
        buffer.resize(sent.size() * sizeof(TransformState));
        for (size_t i = 0; i < sent.size(); ++i)
            std::memcpy(buffer.data() + i * sizeof(TransformState), &sent[i], sizeof(TransformState));
        for (size_t i = 0; i < received.size(); ++i)
            std::memcpy(&received[i], buffer.data() + i * sizeof(TransformState), sizeof(TransformState));
        benchmark::DoNotOptimize(received.data());
        if (std::memcmp(received.data(), sent.data(), sent.size() * sizeof(TransformState)) != 0)
            return state.SkipWithError("the copy did not give back what was written");
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(CopyTransformsWithMemcpy)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
