#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/RakNet/RakNetTypes.h"

// What the peers say to each other over the reliable transport, before the bytes a caller
// sent: the first byte is the frame kind. Everything here is decoded from outside bytes, so
// each decoder checks every length and rejects a frame it cannot read completely.
enum class PeerFrameKind : uint8_t
{
    kData = 0,        // the caller's bytes follow
    kSequenced = 1,   // uint32 sequence number, then the caller's bytes; older numbers are dropped
    kHello = 2,       // the connecting side's identity, clock and password
    kAccept = 3,      // the accepting side's identity and clock, and how it sees the connector
    kReject = 4,      // one byte: the refusal's message identifier
};

constexpr uint32_t kPeerFrameMagic = 0x4F52564Bu;
constexpr size_t kMaximumPasswordLength = 256;

struct HelloFrame
{
    RakNetGUID guid;
    RakNetTime time = 0;
    std::string password;
};

struct AcceptFrame
{
    RakNetGUID guid;
    RakNetTime time = 0;
    SystemAddress seenAs;   // the connector's address as the acceptor sees it
};

std::vector<uint8_t> EncodeHello(const HelloFrame& hello);
std::vector<uint8_t> EncodeAccept(const AcceptFrame& accept);
std::vector<uint8_t> EncodeReject(uint8_t reason);
// The frame kind for a frame of at least one byte; false otherwise.
bool PeekFrameKind(const uint8_t* data, size_t length, PeerFrameKind& kind);
bool DecodeHello(const uint8_t* data, size_t length, HelloFrame& hello);
bool DecodeAccept(const uint8_t* data, size_t length, AcceptFrame& accept);
// Only the refusals a peer gives: 18, 22 and 23.
bool DecodeReject(const uint8_t* data, size_t length, uint8_t& reason);
// The sequence number and where the caller's bytes start.
bool DecodeSequenced(const uint8_t* data, size_t length, uint32_t& sequence, size_t& payloadOffset);

// A caller's message that begins with the timestamp identifier and its 64-bit time (network
// order) gets the time moved into the receiver's clock: `remoteMinusLocal` is the sender's
// clock minus the receiver's. Shorter messages are left alone.
void RewriteTimestampHeader(uint8_t* message, size_t length, int64_t remoteMinusLocal);

uint64_t ReadBigEndian64(const uint8_t* bytes);
void WriteBigEndian64(uint8_t* bytes, uint64_t value);
