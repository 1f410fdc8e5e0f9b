/*
 * Builds the connection-level requests and finds message identifiers in raw bytes, so that a
 * packet can be dispatched before a stream reads it. The writers append to the caller's stream
 * without resetting it, and the order of their writes is the wire layout.
 */
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"

uint8_t GetPacketIdentifier(const uint8_t* data, size_t length)
{
    if (data == nullptr || length == 0)
        return 0;
    // The header is 1 byte of marker and 8 of time. A stamped message under 10 bytes yields
    // ID_TIMESTAMP itself.
    if (data[0] == ID_TIMESTAMP && length >= 10)
        return data[9];
    return data[0];
}

uint8_t GetForwardedIdentifier(const uint8_t* data, size_t length)
{
    if (data == nullptr || length <= kForwardedHeaderSize)
        return 0;
    const uint8_t inner = data[kForwardedHeaderSize];
    if (inner == ID_TIMESTAMP)
        return length > kForwardedHeaderSize + 9 ? data[kForwardedHeaderSize + 9] : 0;
    return inner;
}

void WriteNetAddressField(BitStream& stream, const SystemAddress& address)
{
    stream.Write(address);
}

bool ReadNetAddressField(BitStream& stream, SystemAddress& address)
{
    return stream.Read(address);
}

int32_t ClientSetupBatchCount(int32_t minimumAllocatableViewIDs, int32_t batchSize)
{
    if (batchSize <= 0)
        return 1;
    // Rounds up: a minimum of 100 with batches of 50 gives 99 / 50 + 1 = 2, and 101 gives 3.
    return (minimumAllocatableViewIDs - 1) / batchSize + 1;
}

void WriteJoinRequest(BitStream& stream)
{
    stream.Write(uint8_t(NET_JOIN_REQUEST));
    stream.Write(kNetworkProtocolVersion);
}

void WriteProxyJoinRequest(BitStream& stream, const SystemAddress& server, const std::string& password, bool usesNAT)
{
    stream.Write(uint8_t(NET_PROXY_JOIN_REQUEST));
    stream.Write(kNetworkProtocolVersion);
    WriteNetAddressField(stream, server);
    // This one bit tells the reader whether a length and password bytes follow.
    stream.Write(!password.empty());
    if (!password.empty())
    {
        stream.Write(uint64_t(password.size()));
        stream.Write(password.data(), uint32_t(password.size()));
    }
    stream.Write(usesNAT);
    stream.Write(int32_t(1));
}

void WriteProxyServerSetupRequest(BitStream& stream)
{
    stream.Write(uint8_t(NET_PROXY_SERVER_SETUP));
    stream.Write(int32_t(1));
}

void WriteTesterRequest(BitStream& stream, int32_t port)
{
    stream.Write(uint8_t(TESTER_REQUEST));
    stream.Write(port);
}
