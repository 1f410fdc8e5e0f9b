/*
 * Gives session tests real managers and raw peers that talk over loopback sockets inside one
 * process. A test calls StartServer first, which stores the port that Join uses, and then adds
 * clients or raw peers. Managers make progress only while something calls Update on them, so the
 * waiting helpers pump all of them, server included, until a condition holds or time runs out. The
 * two vectors own what the helpers create, and TearDown destroys it from there.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Tests/MultiplayerTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"

// A server manager, client managers and raw loopback peers that play the other systems, with a
// listener that hears every notification. Everything is destroyed at the end.
class NetworkSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The heard messages and the hook are global, so an earlier test's leftovers are removed
        // before anything new is created.
        HeardNetworkMessages().clear();
        gOnNetworkMessage = nullptr;
        listener = NewListenerObject();
        server = NewNetworkManager();
        managers.push_back(server);
    }

    void TearDown() override
    {
        gOnNetworkMessage = nullptr;
        // The context entries are cleared before the managers are deleted, so they cannot point at
        // destroyed objects.
        SetManagerInContext(kNetworkManager, nullptr);
        SetManagerInContext(kMasterServerInterface, nullptr);
        for (NetworkManager* manager : managers)
            DeleteObject(manager);
        for (RakPeerInterface* peer : rawPeers)
            RakNetworkFactory::DestroyRakPeerInterface(peer);
        DestroyListenerObject(listener);
    }

    NetworkManager* AddClient()
    {
        NetworkManager* client = NewNetworkManager();
        managers.push_back(client);
        return client;
    }

    void StartServer(int connections = 4)
    {
        // Port 0 lets the system pick a free one, read back below. A failed ASSERT leaves only
        // this function, not the calling test.
        ASSERT_EQ(server->InitializeServer(connections, 0, false), 0);
        port = server->GetListenPort();
        ASSERT_NE(port, 0);
    }

    bool Join(NetworkManager* client, const std::string& password = std::string())
    {
        if (client->Connect("127.0.0.1", port, password) != 0)
            return false;
        return PumpManagersUntil([&] { return client->IsClient(); }, managers);
    }

    // A started peer of the test's own on loopback, serviced on its own thread.
    RakPeerInterface* AddRawPeer(unsigned short maxIncoming = 0)
    {
        RakPeerInterface* peer = RakNetworkFactory::GetRakPeerInterface();
        SocketDescriptor socket(0, "127.0.0.1");
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(peer->Startup(4, 1, &socket, 1));
        peer->SetMaximumIncomingConnections(maxIncoming);
        rawPeers.push_back(peer);
        return peer;
    }

    // Pumps the managers until the raw peer receives a message of the identifier.
    bool WaitForRaw(RakPeerInterface* peer, uint8_t identifier, std::vector<uint8_t>* bytes = nullptr,
                    SystemAddress* from = nullptr, int timeoutMs = 5000)
    {
        bool found = false;
        PumpUntil([&] { return found; }, [&] {
            for (NetworkManager* manager : managers)
                manager->Update();
            while (Packet* packet = peer->ReceiveIgnoreRPC())
            {
                if (!found && packet->length > 0 && packet->data[0] == identifier)
                {
                    found = true;
                    if (bytes != nullptr)
                        bytes->assign(packet->data, packet->data + packet->length);
                    if (from != nullptr)
                        *from = packet->systemAddress;
                }
                peer->DeallocatePacket(packet);
            }
        }, timeoutMs);
        return found;
    }

    bool ConnectRaw(RakPeerInterface* peer, uint16_t toPort)
    {
        // Connect only starts the attempt; the wait for a message starting with 14 shows how it
        // ended.
        return peer->Connect("127.0.0.1", toPort, nullptr, 0, 0, 10, 200) && WaitForRaw(peer, 14);
    }

    static void Send(RakPeerInterface* peer, const BitStream& stream, uint16_t toPort)
    {
        peer->Send(&stream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, SystemAddress("127.0.0.1", toPort), false);
    }

    GameObject* listener = nullptr;
    // Also the first entry of managers, which is where it gets deleted.
    NetworkManager* server = nullptr;
    std::vector<NetworkManager*> managers;
    std::vector<RakPeerInterface*> rawPeers;
    uint16_t port = 0;
};
