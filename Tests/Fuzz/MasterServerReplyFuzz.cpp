// Links: Networking SceneGraph ObjectModel RakNet
// Any bytes as a master server's reply: the host-list table (78), the row ID (200), a redirect
// (201, its addresses kept on loopback so nothing leaves the machine) and a notice (202),
// handed to the master-server client; and the same bytes as a table on their own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/Networking/Multiplayer/MasterServerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
constexpr uint8_t kReplies[] = {78, 200, 201, 202};

MasterServerInterface* StartMasterServerClient()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterNetworkingClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    auto* network = static_cast<NetworkManager*>(
        Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* client = static_cast<MasterServerInterface*>(
        Object::Produce(MasterServerInterface::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kNetworkManager, network);
    SetManagerInContext(kMasterServerInterface, client);
    return client;
}

// The two address fields of a redirect point at 127.0.0.1 whatever the input says.
void KeepRedirectOnLoopback(std::vector<uint8_t>& message)
{
    const uint32_t loopback = ~uint32_t(0x0100007F);   // 127.0.0.1 as stored, complemented
    for (size_t at : {size_t(1), size_t(7)})
    {
        if (message.size() >= at + 4)
            std::memcpy(&message[at], &loopback, 4);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MasterServerInterface* client = StartMasterServerClient();
    if (size < 1)
        return 0;
    std::vector<uint8_t> message(data, data + size);
    message[0] = kReplies[data[0] % 4];
    if (message[0] == 201)
        KeepRedirectOnLoopback(message);
    Packet packet;
    packet.systemAddress = client->GetMasterServerAddress();
    packet.data = message.data();
    packet.length = uint32_t(message.size());
    packet.bitSize = packet.length * 8;
    client->HandleMasterServerPacket(packet);

    BitStream table(data, size);
    DataTable decoded;
    decoded.Deserialize(table);
    return 0;
}
