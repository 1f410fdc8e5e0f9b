/*
 * Sends a facilitator the request for a path to a peer, then rewrites the facilitator's later
 * answer in place inside OnReceive, so that the caller sees a result coming from the peer itself.
 */
#include "Platform/RakNet/NatPunchthroughClient.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"

namespace
{
// The old buffer is freed before the copy, so the new bytes must not lie inside it; new[] pairs
// with the delete[] in DeallocatePacket.
void ReplaceData(Packet* packet, const uint8_t* bytes, uint32_t length)
{
    delete[] packet->data;
    packet->data = new uint8_t[length];
    std::copy(bytes, bytes + length, packet->data);
    packet->length = length;
    packet->bitSize = length * 8;
}
}  // namespace

bool NatPunchthroughClient::OpenNAT(const RakNetGUID& destination, const SystemAddress& facilitator)
{
    if (m_Peer == nullptr || !m_Peer->IsConnected(facilitator))
        return false;
    BitStream out;
    out.Write(uint8_t(ID_NAT_PUNCHTHROUGH_REQUEST));
    out.Write(destination.g);
    return m_Peer->Send(&out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, facilitator, false);
}

PluginReceiveResult NatPunchthroughClient::OnReceive(Packet* packet)
{
    if (packet->length < 1 || packet->data[0] != ID_NAT_CONNECT_AT_TIME)
        return RR_CONTINUE_PROCESSING;
    BitStream in(packet->data, packet->length);
    in.IgnoreBits(8);
    uint64_t guid = 0;
    SystemAddress other;
    bool asked = false;
    if (!in.Read(guid) || !in.Read(other) || !in.Read(asked))
    {
        BitStream failed;
        failed.Write(uint8_t(ID_NAT_PUNCHTHROUGH_FAILED));
        failed.Write1();
        ReplaceData(packet, failed.GetData(), failed.GetNumberOfBytesUsed());
        return RR_CONTINUE_PROCESSING;
    }
    const uint8_t succeeded[2] = {ID_NAT_PUNCHTHROUGH_SUCCEEDED, uint8_t(asked ? 1 : 0)};
    ReplaceData(packet, succeeded, 2);
    // From here on the packet names the other peer as its sender, so the caller finds the address
    // to connect to in it.
    packet->systemAddress = other;
    packet->guid.g = guid;
    return RR_CONTINUE_PROCESSING;
}
