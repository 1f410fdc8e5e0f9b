#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakPeerInterface.h"

// A service of the multiplayer layer's outside world, on its own 127.0.0.1 port, written on
// the peer stand-in: a thread takes every packet and hands it to the service. Tests run one
// in-process; the network-service program runs one until it is stopped.
class LoopbackService
{
public:
    virtual ~LoopbackService();

    // Port 0 lets the system choose. False when the port cannot be bound.
    bool Start(uint16_t port = 0, unsigned short maxConnections = 16);
    void Stop();
    uint16_t GetPort() const { return m_Port; }
    SystemAddress GetAddress() const { return SystemAddress("127.0.0.1", m_Port); }
    RakPeerInterface& GetPeer() { return *m_Peer; }

    // Runs on the service's thread, between packets.
    void RunOnServiceThread(std::function<void()> task);
    bool Send(const BitStream& message, const SystemAddress& to);
    bool SendBytes(const std::vector<uint8_t>& bytes, const SystemAddress& to);

protected:
    virtual void HandlePacket(const Packet& packet) = 0;
    std::mutex& Lock() { return m_Mutex; }

private:
    void Run();

    RakPeerInterface* m_Peer = nullptr;
    uint16_t m_Port = 0;
    std::thread m_Thread;
    std::atomic<bool> m_Running{false};
    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Tasks;
};
