#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <thread>
#include <vector>

#include "Platform/RakNet/RakPeerInterface.h"

// Unthreaded loopback peers pumped together: every packet each peer receives is kept in its
// inbox until a test takes it.
struct ReceivedMessage
{
    SystemAddress from;
    RakNetGUID guid;
    std::vector<uint8_t> bytes;
    uint8_t Identifier() const { return bytes.empty() ? 0 : bytes[0]; }
};

class PeerHarness
{
public:
    ~PeerHarness()
    {
        for (RakPeerInterface* peer : m_Owned)
            RakNetworkFactory::DestroyRakPeerInterface(peer);
    }

    // A started, unthreaded peer on 127.0.0.1 with a port the system picks.
    RakPeerInterface* StartPeer(unsigned short maxConnections = 4, unsigned short maxIncoming = 4, bool runRPCs = false)
    {
        RakPeerInterface* peer = RakNetworkFactory::GetRakPeerInterface();
        peer->SetServiceThreadEnabled(false);
        SocketDescriptor socket(0, "127.0.0.1");
        if (!peer->Startup(maxConnections, 0, &socket, 1))
            return nullptr;
        peer->SetMaximumIncomingConnections(maxIncoming);
        m_Owned.push_back(peer);
        m_RunRPCs[peer] = runRPCs;
        return peer;
    }

    void PumpAll()
    {
        for (RakPeerInterface* peer : m_Owned)
        {
            if (!peer->IsActive())
                continue;
            while (Packet* packet = m_RunRPCs[peer] ? peer->Receive() : peer->ReceiveIgnoreRPC())
            {
                m_Inbox[peer].push_back({packet->systemAddress, packet->guid,
                                         std::vector<uint8_t>(packet->data, packet->data + packet->length)});
                peer->DeallocatePacket(packet);
            }
        }
    }

    // Pumps until `peer` holds a message of the identifier, which is taken out; false after
    // the deadline. Earlier messages of other identifiers stay.
    bool WaitFor(RakPeerInterface* peer, uint8_t identifier, ReceivedMessage* out = nullptr, int timeoutMs = 5000)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true)
        {
            PumpAll();
            auto& inbox = m_Inbox[peer];
            for (auto it = inbox.begin(); it != inbox.end(); ++it)
            {
                if (it->Identifier() == identifier)
                {
                    if (out != nullptr)
                        *out = *it;
                    inbox.erase(it);
                    return true;
                }
            }
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Pumps for a while and returns everything `peer` received meanwhile.
    std::deque<ReceivedMessage> Drain(RakPeerInterface* peer, int forMs = 200)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(forMs);
        while (std::chrono::steady_clock::now() < until)
        {
            PumpAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::deque<ReceivedMessage> taken;
        taken.swap(m_Inbox[peer]);
        return taken;
    }

    static SystemAddress AddressOf(RakPeerInterface* peer) { return peer->GetInternalID(); }

    // Connects `client` to `server` and waits for both sides' events.
    bool Connect(RakPeerInterface* client, RakPeerInterface* server, const char* password = nullptr)
    {
        const SystemAddress address = AddressOf(server);
        if (!client->Connect("127.0.0.1", address.port, password, password ? int(strlen(password)) : 0, 0, 10, 200))
            return false;
        return WaitFor(client, 14) && WaitFor(server, 17);
    }

private:
    std::vector<RakPeerInterface*> m_Owned;
    std::map<RakPeerInterface*, bool> m_RunRPCs;
    std::map<RakPeerInterface*, std::deque<ReceivedMessage>> m_Inbox;
};
