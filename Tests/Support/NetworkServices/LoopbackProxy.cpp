#include "Tests/Support/NetworkServices/LoopbackProxy.h"

#include "Platform/RakNet/MessageIdentifiers.h"

namespace
{
constexpr uint8_t kProxyJoinRequest = 132;
constexpr uint8_t kProxyState = 133;
constexpr uint8_t kProxyForward = 134;
constexpr uint8_t kProxyForwarded = 135;
constexpr uint8_t kProxyServerSetup = 136;
constexpr uint8_t kJoinRequest = 131;

uint64_t KeyOf(const SystemAddress& address)
{
    return uint64_t(address.binaryAddress) << 16 | address.port;
}
}  // namespace

bool ReadProxyJoinRequest(const uint8_t* data, size_t length, LoopbackProxy::JoinRequest& request)
{
    BitStream in(data, length);
    uint8_t identifier = 0;
    if (!in.Read(identifier) || identifier != kProxyJoinRequest || !in.Read(request.version) ||
        !in.Read(request.server) || !in.Read(request.hasPassword))
        return false;
    if (request.hasPassword)
    {
        uint64_t passwordLength = 0;
        if (!in.Read(passwordLength) || passwordLength > in.GetNumberOfUnreadBits() / 8)
            return false;
        request.password.resize(size_t(passwordLength));
        in.Read(request.password.data(), uint32_t(passwordLength));
    }
    return in.Read(request.usesNAT) && in.Read(request.trailer);
}

void LoopbackProxy::SetRelayPort(uint16_t port)
{
    std::lock_guard<std::mutex> lock(Lock());
    m_RelayPort = port;
}

std::vector<LoopbackProxy::JoinRequest> LoopbackProxy::JoinRequests()
{
    std::lock_guard<std::mutex> lock(Lock());
    return m_JoinRequests;
}

void LoopbackProxy::ForwardToServer(const SystemAddress& client, const uint8_t* message, size_t length)
{
    auto server = m_ServerOfClient.find(KeyOf(client));
    if (server == m_ServerOfClient.end())
        return;
    BitStream forwarded;
    forwarded.Write(kProxyForwarded);
    forwarded.Write(client);
    forwarded.Write(reinterpret_cast<const char*>(message), uint32_t(length));
    Send(forwarded, server->second);
}

void LoopbackProxy::HandlePacket(const Packet& packet)
{
    if (packet.length < 1)
        return;
    const SystemAddress sender = packet.systemAddress;
    switch (packet.data[0])
    {
        case kProxyJoinRequest:
        {
            JoinRequest request;
            if (!ReadProxyJoinRequest(packet.data, packet.length, request))
                return;
            m_JoinRequests.push_back(request);
            if (!GetPeer().IsConnected(request.server))
                return;
            m_ServerOfClient[KeyOf(sender)] = request.server;
            BitStream join;
            join.Write(kJoinRequest);
            join.Write(kRelayVersion);
            join.Write(request.version);
            ForwardToServer(sender, join.GetData(), join.GetNumberOfBytesUsed());
            return;
        }
        case kProxyForward:
        {
            BitStream in(packet.data, packet.length);
            in.IgnoreBits(8);
            SystemAddress client;
            if (!in.Read(client) || packet.length <= 7)
                return;
            GetPeer().Send(reinterpret_cast<const char*>(packet.data + 7), int(packet.length - 7), HIGH_PRIORITY,
                           RELIABLE_ORDERED, 0, client, false);
            return;
        }
        case kProxyServerSetup:
        {
            BitStream reply;
            reply.Write(kProxyServerSetup);
            reply.Write(kRelayVersion);
            reply.Write(m_RelayPort);
            Send(reply, sender);
            return;
        }
        case kProxyState:
            if (packet.length > 1)
                ForwardToServer(sender, packet.data + 1, packet.length - 1);
            return;
        case ID_RPC:
            ForwardToServer(sender, packet.data, packet.length);
            return;
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST:
        {
            const uint8_t leaving = ID_DISCONNECTION_NOTIFICATION;
            ForwardToServer(sender, &leaving, 1);
            m_ServerOfClient.erase(KeyOf(sender));
            return;
        }
        default:
            return;
    }
}
