#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/RakNet/RakNetTypes.h"

// The bytes of one remote procedure call, behind the identifier 11:
//   uint8 11, uint8 flags (bit 0: a timestamp follows), uint64 time when flagged,
//   uint8 name length (1..255), the name, uint32 argument bit count, the argument bytes.
// Multi-byte numbers are in network order. The header is byte-aligned, so a receiver can move
// the time into its own clock in place.
struct RemoteProcedureCall
{
    std::string name;
    bool hasTimestamp = false;
    RakNetTime timestamp = 0;
    BitSize_t bitCount = 0;
    const uint8_t* arguments = nullptr;   // points into the decoded bytes
};

constexpr size_t kMaximumRPCNameLength = 255;

std::vector<uint8_t> EncodeRemoteProcedureCall(const char* name, const uint8_t* arguments, BitSize_t bitCount,
                                               const RakNetTime* timestamp);
// False for anything that is not one complete call: a wrong identifier, a name of no or too
// many bytes, or fewer argument bytes than the bit count needs.
bool DecodeRemoteProcedureCall(const uint8_t* data, size_t length, RemoteProcedureCall& call);
// Moves a call's time into the receiver's clock; calls without one are left alone.
void RewriteRemoteProcedureCallTime(uint8_t* data, size_t length, int64_t remoteMinusLocal);
