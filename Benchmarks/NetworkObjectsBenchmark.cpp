// Networked objects on 127.0.0.1.
// - Script remote calls: 10,000 calls with (int, float, Vector3) from a client manager to a
//   server manager, timed until the last script method has run; beside the outside peer
//   godot3-server, two processes with its ENet multiplayer peer sending the same 10,000 rpc_id
//   calls to a remote method, timed by the receiver (Benchmarks/Peers/NetworkRPC; installed
//   only with ORVEX_INSTALL_BENCHMARK_PEERS=1). Target: at most 1.0x of the peer's time.
// - State sending: a server with 8 clients and 200 Transform views that all move every pass;
//   one send pass, ending with the sends on the wire as the manager's pass does, beside ENet
//   called directly to send the same packed bytes to the same peers and flush them. Target:
//   within 2x wall time. As on the ENet side, the clients are serviced between the passes (on
//   their own managers' updates, untimed): as threads on the benchmark's core they would take
//   their share of it in the middle of the server's pass. Each pass waits, untimed, until every
//   client shows every view where the pass moved it.
#include <benchmark/benchmark.h>

#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace NetworkBenchScripts
{
// Grows over the whole process and is not reset; the benchmark takes the value before each
// iteration and counts from there.
int64_t gHits = 0;

// The receiving script. Hit ignores its arguments, so its own cost is one increment and the
// measured time is that of delivering the call. Its parameter list must match, in type and order,
// what HitPayload packs.
struct Target : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Hit(int32_t, float, OrvexEngine::Vector3) { ++gHits; }
};
}  // namespace NetworkBenchScripts

// The assembly, namespace and class strings are looked up again by NetworkedObject, and the
// assembly name is repeated in StartEngine, so a rename has to reach all of them.
XELCOR_DEFINE_CLASS(NetworkBenchScripts::Target, "NetworkBench.dll", "NetworkBenchScripts", "Target", OrvexEngine::MonoBehaviour)
{
    // The method is found by this string, the same one the client passes to peer->RPC, and carries
    // the RPC attribute as a remotely callable method does.
    c.Method<&NetworkBenchScripts::Target::Hit>("Hit").Attribute<OrvexEngine::RPC>();
}

namespace
{
constexpr int kCallCount = 10000;
constexpr int kClientCount = 8;
constexpr int kViewCount = 200;
// Applies to each PumpUntil call separately, not to a benchmark as a whole.
constexpr auto kDeadline = std::chrono::seconds(60);

int QuietConsole(LogType, const char*, va_list)
{
    return 0;
}

// Brings up the object system first, then the scripting runtime, then the script assemblies. The
// script manager comes last because it loads assemblies by name, and both must be registered by
// then. Runs once, from main.
void StartEngine()
{
    RuntimeInitialize();
    SetConsolePrintHook(&QuietConsole);
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterMonoClasses();
    RegisterNetworkingClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    const char* arguments[] = {"NetworkObjectsBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    xelcor::RegisterAssembly("NetworkBench.dll", {&NetworkBenchScripts::Target::Class});
    auto* scripting = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, scripting);
    // The names have to be in the list before AfterLoad, which works from it.
    scripting->GetAssemblyNames() = {"OrvexEngine.dll", "NetworkBench.dll"};
    scripting->AfterLoad(0);
    GetCoreScriptingClasses();
}

NetworkManager* NewManager()
{
    return static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Drives all given managers from the calling thread until the condition holds. The condition is
// tested before the first update, so one that is already true costs no update. Returns false once
// the deadline has passed, and callers turn that into a skipped benchmark.
bool PumpUntil(const std::vector<NetworkManager*>& managers, const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        for (NetworkManager* manager : managers)
            manager->Update();
        std::this_thread::yield();
    }
    return true;
}

// A server and clients joined on loopback.
struct Session
{
    // Made as the Session is constructed, so the engine must already be running. It is declared
    // before `all`, whose initializer reads it; element 0 is therefore the server and the clients
    // follow from index 1.
    NetworkManager* server = NewManager();
    std::vector<NetworkManager*> all{server};
    uint16_t port = 0;

    // With `clientsServicedByUpdate`, a client's peer services its transport only inside the
    // client's own update, not on a thread.
    bool Start(int clients, bool clientsServicedByUpdate = false)
    {
        // Port 0 leaves the choice to the system, so runs do not collide on a fixed port; the
        // chosen one is read back for the clients.
        if (server->InitializeServer(clients + 1, 0, false) != 0)
            return false;
        port = server->GetListenPort();
        // Clients join one after another. Each is stored before it connects, so the destructor
        // deletes it even when joining fails, and so that PumpUntil updates it together with the
        // server, which has to answer for the connection to complete.
        for (int index = 0; index < clients; ++index)
        {
            NetworkManager* client = NewManager();
            all.push_back(client);
            // Switched off before Connect, so no service thread is at work for this client from
            // its first packet on.
            if (clientsServicedByUpdate)
                client->GetPeer()->SetServiceThreadEnabled(false);
            if (client->Connect("127.0.0.1", port, "") != 0 || !PumpUntil(all, [&] { return client->IsClient(); }))
                return false;
        }
        return true;
    }
    // The context pointer is cleared first, so it cannot be left pointing at a deleted manager.
    // Objects with views must be destroyed before this runs.
    ~Session()
    {
        SetManagerInContext(kNetworkManager, nullptr);
        for (NetworkManager* manager : all)
            DeleteObject(manager);
    }
};

// Several managers live in this one process, so the wanted one is put in the context while the
// view is created and taken out again afterwards. Objects made with the same scene ID under
// different managers are the two ends of one networked view: ID 1 on the server matches ID 1 on a
// client.
GameObject* NetworkedObject(NetworkManager* manager, uint32_t sceneID, bool withScript)
{
    SetManagerInContext(kNetworkManager, manager);
    GameObject* gameObject = CreateGameObjectWithTransform("Networked");
    auto* view = static_cast<NetworkView*>(AddComponent(*gameObject, NetworkView::kClassID, nullptr));
    NetworkViewID id;
    id.SetSceneID(sceneID);
    view->SetViewID(id);
    // The Transform is the observed component, so a view's state is its object's position and the
    // rest of the transform.
    view->SetObserved(gameObject->FindComponentByExactClassID(Transform::kClassID));
    if (withScript)
    {
        ScriptingClassPtr target = FindScriptingClass("NetworkBench.dll", "NetworkBenchScripts", "Target");
        AddComponentByManagedType(*gameObject, ScriptingClassGetReflectionType(target));
    }
    SetManagerInContext(kNetworkManager, nullptr);
    return gameObject;
}

// Builds the call's body by hand in the order the receiver reads it: view ID, three bits of mode,
// then the arguments in Hit's parameter order. Scene ID 1 is the one the benchmark gives to its
// objects on both sides.
BitStream HitPayload(int32_t value)
{
    BitStream payload;
    NetworkViewID id;
    id.SetSceneID(1);
    id.Write(payload);
    const uint8_t mode = 0;
    // Right-aligned, so the three bits come from the low end of the byte.
    payload.WriteBits(&mode, 3, true);
    NetValuePacker packer(payload, false);
    float ratio = 0.5f;
    Vector3f position(1, 2, 3);
    packer.Serialize(value);
    packer.Serialize(ratio, 0.0f);
    packer.Serialize(position, 0.0f);
    return payload;
}

void BM_ScriptRPC10000CallsClientToServer(benchmark::State& state)
{
    Session session;
    if (!session.Start(1))
        return state.SkipWithError("the session did not start");
    // Both ends need an object with view 1, but the call is addressed to the server, so it is the
    // server's script that counts.
    GameObject* onServer = NetworkedObject(session.server, 1, true);
    GameObject* onClient = NetworkedObject(session.all[1], 1, true);
    const SystemAddress server("127.0.0.1", session.port);
    RakPeerInterface* peer = session.all[1]->GetPeer();
    for (auto _ : state)
    {
        // Taken per iteration, since earlier iterations have already added to the counter.
        const int64_t before = NetworkBenchScripts::gHits;
        // Packing each payload is part of the timed work. The managers are not updated until all
        // 10,000 calls have been handed to the peer.
        for (int32_t call = 0; call < kCallCount; ++call)
        {
            const BitStream payload = HitPayload(call);
            const RakNetTime now = RakNet::GetTime();
            // Reliable and ordered on channel 0, so lost packets are sent again and calls arrive
            // in sequence. Broadcast is false, which sends the call to the server address alone.
            peer->RPC("Hit", &payload, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false, &now);
        }
        // The pump ends at 10,000 hits or more; the second test then demands exactly 10,000, so a
        // call that ran twice is reported as well as one that never ran.
        if (!PumpUntil(session.all, [&] { return NetworkBenchScripts::gHits - before >= kCallCount; }) ||
            NetworkBenchScripts::gHits - before != kCallCount)
            return state.SkipWithError("not every call ran");
    }
    state.SetItemsProcessed(state.iterations() * kCallCount);
    // The objects go before the Session's destructor deletes the managers their views belong to.
    DestroyObjectImmediate(onServer, true);
    DestroyObjectImmediate(onClient, true);
}
BENCHMARK(BM_ScriptRPC10000CallsClientToServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

std::string NetworkRPCPeerFolder()
{
    return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/NetworkRPC";
}

// The receiving process's own figure: from the first call's arrival to the last's.
void BM_PeerGodot3RPC10000Calls(benchmark::State& state)
{
    // Without the outside program the benchmark is reported as skipped, and the others still run.
    if (!BenchmarkPeerInstalled("godot3-server"))
        return state.SkipWithError("godot3-server is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install it "
                                   "(scripts/install-benchmark-peers)");
    for (auto _ : state)
    {
        const std::string run = "timeout 120 godot3-server --path '" + NetworkRPCPeerFolder() + "' --script res://rpc_bench.gd";
        // The server starts in the background and gets two seconds to open its port before the
        // client starts. Only the server's output is kept, so the values read below are the
        // receiver's. The final wait holds the shell until the server has finished, and the
        // timeout ends either process after 120 seconds.
        const std::string command = "ORVEX_PEER_ROLE=server " + run + " 2>&1 & sleep 2; ORVEX_PEER_ROLE=client " + run +
                                    " >/dev/null 2>&1; wait";
        const std::optional<std::string> transcript = RunBenchmarkPeer(command);
        if (!transcript)
            return state.SkipWithError("the peer did not start");
        // The fallbacks, -1 and 0, are values the test below rejects, so a missing line in the
        // transcript cannot pass for a result.
        const long long nanoseconds = ReadBenchmarkPeerValue(*transcript, "PEER_RPC_NS", -1);
        const long long received = ReadBenchmarkPeerValue(*transcript, "PEER_RPC_CALLS", 0);
        if (nanoseconds < 0 || received != kCallCount)
            return state.SkipWithError("the peer did not report every call");
        // Reports the receiver's own figure in seconds, as UseManualTime expects; starting the
        // processes and the two-second sleep do not count.
        state.SetIterationTime(double(nanoseconds) * 1e-9);
    }
    state.SetItemsProcessed(state.iterations() * kCallCount);
}
BENCHMARK(BM_PeerGodot3RPC10000Calls)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The pass goes into x and the view's index into y, so every pass changes every view and no two
// views share a position: pass 3 puts view 7 at (3, 7, 0). Small whole numbers are exact as
// floats, which is why the receivers can be compared with ==.
Vector3f PositionAt(int pass, size_t index)
{
    return Vector3f(float(pass), float(index), 0.0f);
}

void MoveAll(std::vector<GameObject*>& objects, int pass)
{
    for (size_t index = 0; index < objects.size(); ++index)
        static_cast<Transform*>(objects[index]->GetTransform())->SetLocalPosition(PositionAt(pass, index));
}

// Server-owned views: every pass moves all of them and sends each to the 8 clients.
void BM_StateSendPass8Clients200Views(benchmark::State& state)
{
    Session session;
    if (!session.Start(kClientCount, true))
        return state.SkipWithError("the session did not start");
    std::vector<GameObject*> objects;
    std::vector<NetworkView*> views;
    for (uint32_t index = 0; index < kViewCount; ++index)
    {
        objects.push_back(NetworkedObject(session.server, index + 1, false));
        views.push_back(static_cast<NetworkView*>(objects.back()->FindComponentByExactClassID(NetworkView::kClassID)));
    }
    // Each client's copies of the views, which its updates move.
    const std::vector<NetworkManager*> clients(session.all.begin() + 1, session.all.end());
    // Holds 8 * 200 = 1,600 objects, client by client, so an index modulo 200 gives the view. Copy
    // 450 is view index 50 of client index 2, with scene ID 51.
    std::vector<GameObject*> copies;
    for (NetworkManager* client : clients)
        for (uint32_t index = 0; index < kViewCount; ++index)
            copies.push_back(NetworkedObject(client, index + 1, false));
    // True only when every copy on every client has reached the given pass; it stops at the first
    // one that has not.
    auto allCopiesAt = [&](int pass) {
        for (size_t index = 0; index < copies.size(); ++index)
            if (!(static_cast<Transform*>(copies[index]->GetTransform())->GetLocalPosition() == PositionAt(pass, index % kViewCount)))
                return false;
        return true;
    };
    const SystemAddress none(0u, 0);
    RakPeerInterface* peer = session.server->GetPeer();
    int pass = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The move is untimed. Passes count from 1, so the x of a pass differs from that of every
        // earlier one.
        MoveAll(objects, ++pass);
        state.ResumeTiming();
        for (NetworkView* view : views)
            view->SendState(none, true);
        // Inside the timed part, so the cost of putting the packets on the wire is counted, as
        // enet_host_flush is on the ENet side.
        peer->FlushSends();
        state.PauseTiming();
        // Updates only the clients, which have no service thread of their own here. Waiting for
        // all copies also keeps one pass's traffic from piling up behind the next.
        if (!PumpUntil(clients, [&] { return allCopiesAt(pass); }))
            return state.SkipWithError("a client did not get a pass's states");
        state.ResumeTiming();
    }
    // Every view reached every client's slot.
    for (NetworkView* view : views)
        for (const ConnectedPlayer& player : session.server->GetPlayers())
            if (!view->WasInitialStateSent(player.slot))
                return state.SkipWithError("a client never got a view's state");
    // One item is one view sent to one client, 1,600 per pass, the same unit as in the ENet
    // benchmark.
    state.SetItemsProcessed(state.iterations() * kViewCount * kClientCount);
    for (GameObject* gameObject : copies)
        DestroyObjectImmediate(gameObject, true);
    for (GameObject* gameObject : objects)
        DestroyObjectImmediate(gameObject, true);
}
BENCHMARK(BM_StateSendPass8Clients200Views)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The same bytes (each view's packed update) sent with ENet to 8 connected peers.
void BM_ENetSendSameBytes8Peers200Views(benchmark::State& state)
{
    enet_initialize();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Room for 8 peers with two channels each; the zeros mean no bandwidth limit. The address has
    // port 0, so the system picks a port and the socket is asked for it below.
    ENetHost* server = enet_host_create(&address, kClientCount, 2, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(server->socket, &bound);
    std::vector<ENetHost*> clients;
    std::vector<ENetPeer*> peers;
    for (int index = 0; index < kClientCount; ++index)
    {
        ENetAddress clientAddress = address;
        clientAddress.port = 0;
        clients.push_back(enet_host_create(&clientAddress, 1, 2, 0, 0));
        enet_host_connect(clients.back(), &bound, 2, 0);
    }
    ENetEvent event;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // ENet has no thread of its own, so a handshake advances only while both sides are serviced in
    // turn. The peers collected are the server's ends of the connections, which the sends below
    // need; they belong to the server host and last as long as it does.
    while (int(peers.size()) < kClientCount && std::chrono::steady_clock::now() < until)
    {
        for (ENetHost* client : clients)
            enet_host_service(client, &event, 0);
        while (enet_host_service(server, &event, 1) > 0)
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                peers.push_back(event.peer);
    }
    if (int(peers.size()) != kClientCount)
        return state.SkipWithError("the hosts did not connect");

    // The bytes of 200 update packets as the views pack them.
    std::vector<std::vector<uint8_t>> packets;
    {
        // This manager starts no session and serves only to create a view that can pack. One
        // object is moved through 200 positions to produce the 200 packets, whose y values are
        // those of the views in the other benchmark.
        NetworkManager* idle = NewManager();
        GameObject* object = NetworkedObject(idle, 1, false);
        auto* view = static_cast<NetworkView*>(object->FindComponentByExactClassID(NetworkView::kClassID));
        for (int index = 0; index < kViewCount; ++index)
        {
            static_cast<Transform*>(object->GetTransform())->SetLocalPosition(Vector3f(1.0f, float(index), 0.0f));
            BitStream packet;
            // Stream and record are new for each index, so nothing recorded for one packet carries
            // over to the next.
            dynamic_array<uint8_t> recorded(kMemTempAlloc);
            view->Pack(packet, &recorded, nullptr, 0, 127);
            packets.emplace_back(packet.GetData(), packet.GetData() + packet.GetNumberOfBytesUsed());
        }
        // The view's object goes before its manager.
        DestroyObjectImmediate(object, true);
        DeleteObject(idle);
    }
    int64_t sent = 0;
    for (auto _ : state)
    {
        for (const std::vector<uint8_t>& packet : packets)
            for (ENetPeer* peer : peers)
            {
                // Without a no-allocate flag ENet copies the bytes, so `packets` can be reused
                // every pass. Each peer gets its own packet, which ENet frees after a successful
                // send.
                enet_peer_send(peer, 0, enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE));
                ++sent;
            }
        // Sends what is queued without handling incoming events, which are left for the untimed
        // part.
        enet_host_flush(server);
        state.PauseTiming();
        // A receive event hands its packet to the caller, so each one has to be destroyed here or
        // it would leak. Servicing the clients also sends their acknowledgements.
        for (ENetHost* client : clients)
            while (enet_host_service(client, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
        // The body is empty because the events do not matter: servicing the server takes in the
        // acknowledgements that let it release its reliable packets.
        while (enet_host_service(server, &event, 0) > 0)
        {
        }
        state.ResumeTiming();
    }
    if (sent != int64_t(state.iterations()) * kViewCount * kClientCount)
        state.SkipWithError("not every packet was sent");
    state.SetItemsProcessed(state.iterations() * kViewCount * kClientCount);
    for (ENetHost* client : clients)
        enet_host_destroy(client);
    enet_host_destroy(server);
}
// The same fixed 200 iterations as the view benchmark, so both sides make the same number of
// passes.
BENCHMARK(BM_ENetSendSameBytes8Peers200Views)->Unit(benchmark::kMicrosecond)->Iterations(200);
}  // namespace

// The engine starts before any benchmark runs, because each Session creates its managers in its
// constructor and the script benchmark needs the registered assemblies.
int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "NetworkObjectsBenchmark");
    StartEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
