#include "Tests/Support/NetworkServices/LoopbackService.h"

#include <chrono>

LoopbackService::~LoopbackService()
{
    Stop();
}

bool LoopbackService::Start(uint16_t port, unsigned short maxConnections)
{
    m_Peer = RakNetworkFactory::GetRakPeerInterface();
    SocketDescriptor socket(port, "127.0.0.1");
    if (!m_Peer->Startup(maxConnections, 1, &socket, 1))
    {
        RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
        m_Peer = nullptr;
        return false;
    }
    m_Peer->SetMaximumIncomingConnections(maxConnections);
    m_Port = m_Peer->GetInternalID().port;
    m_Running = true;
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void LoopbackService::Stop()
{
    m_Running = false;
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_Peer != nullptr)
    {
        RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
        m_Peer = nullptr;
    }
}

void LoopbackService::RunOnServiceThread(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tasks.push_back(std::move(task));
}

bool LoopbackService::Send(const BitStream& message, const SystemAddress& to)
{
    return m_Peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
}

bool LoopbackService::SendBytes(const std::vector<uint8_t>& bytes, const SystemAddress& to)
{
    return m_Peer->Send(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), HIGH_PRIORITY,
                        RELIABLE_ORDERED, 0, to, false);
}

void LoopbackService::Run()
{
    while (m_Running)
    {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            tasks.swap(m_Tasks);
        }
        for (auto& task : tasks)
            task();
        while (Packet* packet = m_Peer->ReceiveIgnoreRPC())
        {
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                HandlePacket(*packet);
            }
            m_Peer->DeallocatePacket(packet);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
