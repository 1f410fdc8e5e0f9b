#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/RakNet/RakNetTypes.h"

class BitStream;

// Identifiers and layouts of the connection-level messages. Bodies are bit-packed, integers
// in network order.

// Byte 0, or byte 9 behind a timestamp header of a message of at least 10 bytes.
uint8_t GetPacketIdentifier(const uint8_t* data, size_t length);
// The inner identifier of a forwarded message: byte 7, or byte 16 behind a timestamp header;
// 0 when the message is too short to hold it.
uint8_t GetForwardedIdentifier(const uint8_t* data, size_t length);
constexpr size_t kForwardedHeaderSize = 7;   // identifier and address field

// The address field: 32 bits of the complemented address bytes, then the port.
void WriteNetAddressField(BitStream& stream, const SystemAddress& address);
bool ReadNetAddressField(BitStream& stream, SystemAddress& address);

// Batches a new client gets: (minimum - 1) / batch size + 1, 1 for a batch size of 0.
int32_t ClientSetupBatchCount(int32_t minimumAllocatableViewIDs, int32_t batchSize);

void WriteJoinRequest(BitStream& stream);
// The password's bytes go out raw, behind their uint64 length.
void WriteProxyJoinRequest(BitStream& stream, const SystemAddress& server, const std::string& password, bool usesNAT);
void WriteProxyServerSetupRequest(BitStream& stream);
void WriteTesterRequest(BitStream& stream, int32_t port);
