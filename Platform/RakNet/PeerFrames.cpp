/*
 * Builds and reads the frames peers exchange, as plain byte vectors with no state between calls.
 * Multi-byte numbers are written by shifting, high byte first, and read back from the same fixed
 * offsets, so an encoder and its decoder must change together. A decoder checks length, kind and,
 * for hello and accept, the magic before it reads the fields.
 */
#include "Platform/RakNet/PeerFrames.h"

#include "Platform/RakNet/MessageIdentifiers.h"

namespace
{
void Append32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void Append64(std::vector<uint8_t>& out, uint64_t value)
{
    uint8_t bytes[8];
    WriteBigEndian64(bytes, value);
    out.insert(out.end(), bytes, bytes + 8);
}

uint32_t Read32(const uint8_t* bytes)
{
    // The casts matter: a plain uint8_t would be promoted to int, and a high byte of 0x80 or more
    // shifted by 24 would reach its sign bit.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

constexpr size_t kHelloFixedSize = 1 + 4 + 8 + 8 + 2;   // kind, magic, guid, time, password length
constexpr size_t kAcceptSize = 1 + 4 + 8 + 8 + 4 + 2;   // kind, magic, guid, time, address, port
}  // namespace

uint64_t ReadBigEndian64(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | bytes[i];
    return value;
}

void WriteBigEndian64(uint8_t* bytes, uint64_t value)
{
    for (int i = 7; i >= 0; --i, value >>= 8)
        bytes[i] = uint8_t(value);
}

std::vector<uint8_t> EncodeHello(const HelloFrame& hello)
{
    std::vector<uint8_t> out{uint8_t(PeerFrameKind::kHello)};
    Append32(out, kPeerFrameMagic);
    Append64(out, hello.guid.g);
    Append64(out, hello.time);
    // Longer passwords are cut to 256 bytes, because DecodeHello rejects a hello that claims more.
    const size_t length = hello.password.size() < kMaximumPasswordLength ? hello.password.size() : kMaximumPasswordLength;
    out.push_back(uint8_t(length >> 8));
    out.push_back(uint8_t(length));
    out.insert(out.end(), hello.password.begin(), hello.password.begin() + long(length));
    return out;
}

std::vector<uint8_t> EncodeAccept(const AcceptFrame& accept)
{
    std::vector<uint8_t> out{uint8_t(PeerFrameKind::kAccept)};
    Append32(out, kPeerFrameMagic);
    Append64(out, accept.guid.g);
    Append64(out, accept.time);
    const uint32_t address = accept.seenAs.binaryAddress;
    // The address is already in network order in memory, so its bytes are copied as they lie;
    // shifting it like the port would reverse them on a little-endian machine.
    out.insert(out.end(), reinterpret_cast<const uint8_t*>(&address), reinterpret_cast<const uint8_t*>(&address) + 4);
    out.push_back(uint8_t(accept.seenAs.port >> 8));
    out.push_back(uint8_t(accept.seenAs.port));
    return out;
}

std::vector<uint8_t> EncodeReject(uint8_t reason)
{
    return {uint8_t(PeerFrameKind::kReject), reason};
}

bool PeekFrameKind(const uint8_t* data, size_t length, PeerFrameKind& kind)
{
    // kReject must stay the highest kind, as it is the bound here: 4 passes and 5 fails.
    if (length < 1 || data[0] > uint8_t(PeerFrameKind::kReject))
        return false;
    kind = PeerFrameKind(data[0]);
    return true;
}

bool DecodeHello(const uint8_t* data, size_t length, HelloFrame& hello)
{
    if (length < kHelloFixedSize || data[0] != uint8_t(PeerFrameKind::kHello) || Read32(data + 1) != kPeerFrameMagic)
        return false;
    const size_t passwordLength = size_t(data[21]) << 8 | data[22];
    // The password must fill the rest exactly: a 28-byte frame has 28 - 23 = 5 bytes left, so the
    // length must say 5. The size check above keeps the subtraction from wrapping.
    if (passwordLength > kMaximumPasswordLength || passwordLength != length - kHelloFixedSize)
        return false;
    hello.guid.g = ReadBigEndian64(data + 5);
    hello.time = ReadBigEndian64(data + 13);
    hello.password.assign(reinterpret_cast<const char*>(data + kHelloFixedSize), passwordLength);
    return true;
}

bool DecodeAccept(const uint8_t* data, size_t length, AcceptFrame& accept)
{
    if (length != kAcceptSize || data[0] != uint8_t(PeerFrameKind::kAccept) || Read32(data + 1) != kPeerFrameMagic)
        return false;
    accept.guid.g = ReadBigEndian64(data + 5);
    accept.time = ReadBigEndian64(data + 13);
    uint32_t address = 0;
    for (int i = 0; i < 4; ++i)
        reinterpret_cast<uint8_t*>(&address)[i] = data[21 + i];
    accept.seenAs = SystemAddress(address, uint16_t(data[25] << 8 | data[26]));
    return true;
}

bool DecodeReject(const uint8_t* data, size_t length, uint8_t& reason)
{
    if (length != 2 || data[0] != uint8_t(PeerFrameKind::kReject))
        return false;
    reason = data[1];
    // The peer queues this byte as an event identifier, so other values are turned down.
    return reason == ID_NO_FREE_INCOMING_CONNECTIONS || reason == ID_CONNECTION_BANNED || reason == ID_INVALID_PASSWORD;
}

bool DecodeSequenced(const uint8_t* data, size_t length, uint32_t& sequence, size_t& payloadOffset)
{
    if (length < 6 || data[0] != uint8_t(PeerFrameKind::kSequenced))   // a message has at least its identifier
        return false;
    sequence = Read32(data + 1);
    payloadOffset = 5;
    return true;
}

void RewriteTimestampHeader(uint8_t* message, size_t length, int64_t remoteMinusLocal)
{
    if (length < 9 || message[0] != ID_TIMESTAMP)
        return;
    // The subtraction is modulo 2^64, so a negative offset adds: time 5100 with an offset of -2000
    // becomes 7100.
    WriteBigEndian64(message + 1, ReadBigEndian64(message + 1) - uint64_t(remoteMinusLocal));
}
