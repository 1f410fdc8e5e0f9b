#pragma once

#include <cstdint>
#include <string>

// Addresses, identities and send parameters of the UDP peer.

using RakNetTime = uint64_t;   // milliseconds
using BitSize_t = uint32_t;

enum PacketPriority : int
{
    SYSTEM_PRIORITY = 0,
    HIGH_PRIORITY = 1,
    MEDIUM_PRIORITY = 2,
    LOW_PRIORITY = 3,
};

enum PacketReliability : int
{
    UNRELIABLE = 0,
    UNRELIABLE_SEQUENCED = 1,
    RELIABLE = 2,
    RELIABLE_ORDERED = 3,
    RELIABLE_SEQUENCED = 4,
};

// An IPv4 address with its port. `binaryAddress` holds the four address bytes as they are
// stored in a socket address (network order); `port` is in host order. Two addresses are equal
// when address and port are; the index is only a hint.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = 0xFFFF;

    SystemAddress() = default;
    SystemAddress(uint32_t binary, uint16_t portNumber) : binaryAddress(binary), port(portNumber) {}
    // Dotted text or "localhost"; an unreadable text leaves the address unassigned.
    SystemAddress(const char* text, uint16_t portNumber);

    // "a.b.c.d:port" with the port, "a.b.c.d" without.
    std::string ToString(bool writePort = true) const;
    // Takes a dotted IPv4 text; false (address unchanged) for anything else.
    bool SetBinaryAddress(const char* text);
    // The first address byte in memory order is the first dotted number.
    uint8_t AddressByte(int index) const { return uint8_t(binaryAddress >> (8 * index)); }

    bool operator==(const SystemAddress& other) const
    {
        return binaryAddress == other.binaryAddress && port == other.port;
    }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
};

extern const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;

// The random 64-bit identity a peer picks when it is created.
struct RakNetGUID
{
    uint64_t g = UINT64_MAX;

    // Decimal digits.
    std::string ToString() const;
    bool operator==(const RakNetGUID& other) const { return g == other.g; }
    bool operator!=(const RakNetGUID& other) const { return g != other.g; }
};

extern const RakNetGUID UNASSIGNED_RAKNET_GUID;

// Where a peer listens: port 0 lets the system choose; an empty host binds every interface.
struct SocketDescriptor
{
    uint16_t port = 0;
    char hostAddress[32] = {};

    SocketDescriptor() = default;
    SocketDescriptor(uint16_t portNumber, const char* host);
};

// One received message: the sender, its identity and the bytes (identifier first).
struct Packet
{
    SystemAddress systemAddress;
    RakNetGUID guid;
    uint32_t length = 0;
    BitSize_t bitSize = 0;
    uint8_t* data = nullptr;
};

class RakPeerInterface;

// What a remote procedure receives: its argument bits, who called it and when (in the
// receiver's clock; 0 without a timestamp).
struct RPCParameters
{
    const uint8_t* input = nullptr;
    BitSize_t numberOfBitsOfData = 0;
    SystemAddress sender;
    RakNetTime remoteTimestamp = 0;
    const char* functionName = nullptr;
    RakPeerInterface* recipient = nullptr;
};

using RPCFunction = void (*)(RPCParameters* parameters);
