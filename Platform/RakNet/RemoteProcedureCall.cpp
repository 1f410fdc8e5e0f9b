/*
 * Turns a remote procedure call into bytes and back, and shifts the time inside an encoded call.
 * The encoder writes the fields in the order in which the decoder walks them, and the decoder
 * checks the length before it reads on. The rewrite works in place and relies on the time sitting
 * at offset 2, straight after the identifier and the flags.
 */
#include "Platform/RakNet/RemoteProcedureCall.h"

#include <cstring>

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/PeerFrames.h"

std::vector<uint8_t> EncodeRemoteProcedureCall(const char* name, const uint8_t* arguments, BitSize_t bitCount,
                                               const RakNetTime* timestamp)
{
    std::vector<uint8_t> out{uint8_t(ID_RPC), uint8_t(timestamp != nullptr ? 1 : 0)};
    if (timestamp != nullptr)
    {
        uint8_t bytes[8];
        WriteBigEndian64(bytes, *timestamp);
        out.insert(out.end(), bytes, bytes + 8);
    }
    size_t nameLength = std::strlen(name);
    // A longer name is cut, since its length has to fit the single byte pushed next.
    if (nameLength > kMaximumRPCNameLength)
        nameLength = kMaximumRPCNameLength;
    out.push_back(uint8_t(nameLength));
    out.insert(out.end(), name, name + nameLength);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(bitCount >> shift));
    const size_t byteCount = (size_t(bitCount) + 7) / 8;
    if (byteCount > 0)
        out.insert(out.end(), arguments, arguments + byteCount);
    return out;
}

bool DecodeRemoteProcedureCall(const uint8_t* data, size_t length, RemoteProcedureCall& call)
{
    // Three bytes cover the identifier, the flags and the name length; a set flag bit other than
    // bit 0 fails the call.
    if (length < 3 || data[0] != ID_RPC || (data[1] & ~1u) != 0)
        return false;
    size_t at = 2;
    call.hasTimestamp = (data[1] & 1) != 0;
    if (call.hasTimestamp)
    {
        if (length < at + 8)
            return false;
        call.timestamp = ReadBigEndian64(data + at);
        at += 8;
    }
    else
        call.timestamp = 0;
    if (length < at + 1)
        return false;
    const size_t nameLength = data[at++];
    // The 4 is the bit count behind the name: "Hear" without a time needs 3 + 4 + 4 = 11 bytes
    // before its arguments.
    if (nameLength == 0 || length < at + nameLength + 4)
        return false;
    // A name is text: one holding a NUL would be looked up and sent on under a shorter name.
    if (std::memchr(data + at, 0, nameLength) != nullptr)
        return false;
    call.name.assign(reinterpret_cast<const char*>(data + at), nameLength);
    at += nameLength;
    call.bitCount = BitSize_t(data[at]) << 24 | BitSize_t(data[at + 1]) << 16 | BitSize_t(data[at + 2]) << 8 | data[at + 3];
    at += 4;
    if ((size_t(call.bitCount) + 7) / 8 > length - at)
        return false;
    call.arguments = data + at;
    return true;
}

void RewriteRemoteProcedureCallTime(uint8_t* data, size_t length, int64_t remoteMinusLocal)
{
    if (length < 10 || data[0] != ID_RPC || (data[1] & 1) == 0)
        return;
    // Unsigned wrap-around lets a negative difference add: 5000 with +4000 becomes 1000, with
    // -4000 it becomes 9000.
    WriteBigEndian64(data + 2, ReadBigEndian64(data + 2) - uint64_t(remoteMinusLocal));
}
