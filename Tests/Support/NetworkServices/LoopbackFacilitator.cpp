#include "Tests/Support/NetworkServices/LoopbackFacilitator.h"

#include "Platform/RakNet/MessageIdentifiers.h"

int LoopbackFacilitator::RequestCount()
{
    std::lock_guard<std::mutex> lock(Lock());
    return m_Requests;
}

void LoopbackFacilitator::HandlePacket(const Packet& packet)
{
    if (packet.length < 1 || packet.data[0] != ID_NAT_PUNCHTHROUGH_REQUEST)
        return;
    ++m_Requests;
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(8);
    RakNetGUID target;
    if (!in.Read(target.g))
        return;
    const SystemAddress targetAddress = GetPeer().GetSystemAddressFromGuid(target);
    if (targetAddress == UNASSIGNED_SYSTEM_ADDRESS)
    {
        BitStream notConnected;
        notConnected.Write(uint8_t(ID_NAT_TARGET_NOT_CONNECTED));
        notConnected.Write(target.g);
        Send(notConnected, packet.systemAddress);
        return;
    }
    auto introduce = [&](const SystemAddress& to, const RakNetGUID& otherGuid, const SystemAddress& other, bool asked) {
        BitStream message;
        message.Write(uint8_t(ID_NAT_CONNECT_AT_TIME));
        message.Write(otherGuid.g);
        message.Write(other);
        message.Write(asked);
        Send(message, to);
    };
    introduce(targetAddress, packet.guid, packet.systemAddress, false);
    introduce(packet.systemAddress, target, targetAddress, true);
}
