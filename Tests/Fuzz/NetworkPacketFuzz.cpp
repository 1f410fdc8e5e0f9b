// Links: Networking SceneGraph ObjectModel RakNet
// Any bytes as one packet reaching the receive loop of a server manager or of a client
// manager: from a connected player, from the server, from the relay (the forwarded path), from
// the facilitator and from an unknown address. The first byte picks the case.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// The five senders share one host and differ only in port, so the port is what sets a player, the
// server, the relay, the facilitator and a stranger apart.
const SystemAddress kPlayer("127.0.0.1", 40001);
const SystemAddress kServer("127.0.0.1", 40002);
const SystemAddress kProxy("127.0.0.1", 40003);
const SystemAddress kFacilitator("127.0.0.1", 40004);
const SystemAddress kStranger("127.0.0.1", 40005);

// Both managers live for the whole process, so whatever state one input's packet leaves behind is
// still there when the next input arrives.
struct Session
{
    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;
};

void Deliver(NetworkManager& manager, const SystemAddress& from, const uint8_t* data, size_t size)
{
    // The packet points into this private, writable copy of exactly size bytes. It is freed on
    // return, so packet.data holds good only during ProcessPacket.
    std::vector<uint8_t> bytes(data, data + size);
    Packet packet;
    packet.systemAddress = from;
    // Every sender gets the same guid, which leaves the address as the only sign of who sent the
    // packet.
    packet.guid.g = 7;
    packet.data = bytes.data();
    packet.length = uint32_t(bytes.size());
    packet.bitSize = packet.length * 8;
    manager.ProcessPacket(packet);
}

// A server with one player joined from kPlayer, and a client set up by kServer.
void PrepareSession(Session& session)
{
    // A null server stands for both managers being absent: they are created together, once, with
    // the same relay and facilitator addresses that the fuzz cases send from.
    if (session.server == nullptr)
    {
        session.server = static_cast<NetworkManager*>(
            Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        session.server->SetProxyAddress(kProxy);
        session.server->SetFacilitatorAddress(kFacilitator);
        session.client = static_cast<NetworkManager*>(
            Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        session.client->SetProxyAddress(kProxy);
        session.client->SetFacilitatorAddress(kFacilitator);
    }
    // Tested again on every input, because an earlier packet may have ended the session.
    if (!session.server->IsServer())
        session.server->InitializeServer(4, 0, false);
    // -1 means the server doesn't know kPlayer. The join request takes the same Deliver path as
    // fuzzed packets, and has to follow the server start above.
    if (session.server->FindPlayerID(kPlayer) == -1)
    {
        BitStream join;
        WriteJoinRequest(join);
        Deliver(*session.server, kPlayer, join.GetData(), join.GetNumberOfBytesUsed());
    }
    if (!session.client->IsClient())
    {
        BitStream setup;
        // The casts fix the width of each field written, so their types and order must stay in
        // step with what the client reads for this message.
        setup.Write(uint8_t(NET_CLIENT_SETUP));
        setup.Write(int32_t(1));
        setup.Write(int32_t(0));
        setup.Write(int32_t(1));
        setup.Write(uint32_t(50));
        setup.Write(uint32_t(1));
        setup.Write(uint32_t(0));
        Deliver(*session.client, kServer, setup.GetData(), setup.GetNumberOfBytesUsed());
    }
}

bool StartClasses()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterNetworkingClasses();
    RegisterAllClasses();
    // Classes are registered before this call, and the message handler is created before its
    // tables are built. The returned true only lets a static initializer run the function once.
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartClasses();
    static Session session;
    (void)started;
    // One byte picks the case and at least one more must remain, so a delivered packet is never
    // empty.
    if (size < 2)
        return 0;
    PrepareSession(session);
    // Cases 0 to 3 go to the server and 4 to 6 to the client: a first byte of 9 gives 9 % 7 = 2,
    // the facilitator writing to the server.
    const uint8_t choice = data[0] % 7;
    const uint8_t* packet = data + 1;
    const size_t length = size - 1;
    switch (choice)
    {
        case 0: Deliver(*session.server, kPlayer, packet, length); break;
        case 1: Deliver(*session.server, kProxy, packet, length); break;
        case 2: Deliver(*session.server, kFacilitator, packet, length); break;
        case 3: Deliver(*session.server, kStranger, packet, length); break;
        case 4: Deliver(*session.client, kServer, packet, length); break;
        case 5: Deliver(*session.client, kFacilitator, packet, length); break;
        default: Deliver(*session.client, kStranger, packet, length); break;
    }
    return 0;
}
