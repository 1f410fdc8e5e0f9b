// Links: Networking RakNet
// Any bytes as what a peer hears: bit-stream reads of every kind, coded texts, the peer's
// handshake frames, remote procedure calls, database tables and compact view IDs. Each
// decoder either refuses or yields something that encodes back to what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/PeerFrames.h"
#include "Platform/RakNet/RemoteProcedureCall.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"

namespace
{
// Writes to a volatile cannot be dropped by the optimizer, so the decoded values that go into it
// have to be really computed.
volatile uint64_t gSink = 0;

// The single-bit read at the start of each round moves the wider reads off byte boundaries. Their
// results are ignored, and the locals are zeroed each round so the sum is defined even after a
// refused read.
void ReadEveryKind(const uint8_t* data, size_t size)
{
    BitStream stream(data, size);
    while (stream.GetNumberOfUnreadBits() > 0)
    {
        const BitSize_t before = stream.GetReadOffset();
        bool bit = false;
        uint8_t byte = 0;
        int16_t s = 0;
        uint32_t u = 0;
        uint64_t l = 0;
        double d = 0;
        SystemAddress address;
        uint8_t bits[4] = {};
        stream.Read(bit);
        stream.Read(byte);
        stream.Read(s);
        stream.Read(u);
        stream.Read(l);
        stream.Read(d);
        stream.Read(address);
        // 27 bits are three full bytes and three bits more, which just fits the four-byte buffer.
        stream.ReadBits(bits, 27);
        stream.ReadAlignedBytes(bits, 3);
        // The comparison d == d is false only for NaN; it adds 0 or 1 and avoids converting a
        // double that may not fit an integer.
        gSink = gSink + byte + uint64_t(s) + u + l + bits[0] + address.port + (bit ? 1 : 0) + uint64_t(d == d);
        // If no read moved the offset, one bit is skipped; otherwise the loop would never end.
        if (stream.GetReadOffset() == before)
            stream.IgnoreBits(1);
    }
}

void DecodeTexts(const uint8_t* data, size_t size)
{
    for (int limit : {1, 32, 64, 4096, 65535})
    {
        BitStream stream(data, size);
        std::string text;
        // The limit counts the terminator: limit 1 admits only the empty text, and limit 32 at
        // most 31 characters.
        if (StringCompressor::Instance().DecodeString(text, limit, stream) && int(text.size()) >= limit)
            abort();
        char small[32];
        BitStream again(data, size);
        StringCompressor::Instance().DecodeString(small, 32, again);
        // The decoder's result is not looked at, so the buffer must be terminated even after a
        // failure.
        if (std::string(small).size() > 31)
            abort();
    }
}

void DecodeFrames(const uint8_t* data, size_t size)
{
    HelloFrame hello;
    // The whole input is compared, so an accepted frame may have no spare bytes behind it.
    if (DecodeHello(data, size, hello) && EncodeHello(hello) != std::vector<uint8_t>(data, data + size))
        abort();
    AcceptFrame accept;
    if (DecodeAccept(data, size, accept) && EncodeAccept(accept) != std::vector<uint8_t>(data, data + size))
        abort();
    uint8_t reason = 0;
    DecodeReject(data, size, reason);
    uint32_t sequence = 0;
    size_t payload = 0;
    // An accepted frame must leave at least one byte of payload, so the offset stays below the
    // size.
    if (DecodeSequenced(data, size, sequence, payload) && payload >= size)
        abort();
    // Both rewriters work in place, and the input itself must not change; the second one gets what
    // the first left.
    std::vector<uint8_t> copy(data, data + size);
    RewriteTimestampHeader(copy.data(), copy.size(), 12345);
    RewriteRemoteProcedureCallTime(copy.data(), copy.size(), -12345);

    RemoteProcedureCall call;
    if (DecodeRemoteProcedureCall(data, size, call))
    {
        const std::vector<uint8_t> again = EncodeRemoteProcedureCall(call.name.c_str(), call.arguments, call.bitCount,
                                                                     call.hasTimestamp ? &call.timestamp : nullptr);
        // Only a prefix has to match, as bytes may follow the call. The size is tested first
        // because the range from data would otherwise run past the input.
        if (again.size() > size || std::vector<uint8_t>(data, data + again.size()) != again)
            abort();
    }
}

void DecodeTable(const uint8_t* data, size_t size)
{
    BitStream stream(data, size);
    DataTable table;
    if (!table.Deserialize(stream))
    {
        // A refused table must be left empty, with no rows or columns from the part already read.
        if (!table.rows.empty() || !table.columns.empty())
            abort();
        return;
    }
    BitStream written;
    table.Serialize(written);
    DataTable back;
    // The round trip compares the numbers of rows and columns, not the cells.
    if (!back.Deserialize(written) || back.rows.size() != table.rows.size() || back.columns.size() != table.columns.size())
        abort();
}

void ReadViewIDs(const uint8_t* data, size_t size)
{
    BitStream stream(data, size);
    NetworkViewID id;
    while (id.Read(stream))
    {
        BitStream written;
        id.Write(written);
        NetworkViewID back;
        // The wide form is only read, never written; everything else reads back as it was.
        if (!back.Read(written) || (back != id && id.m_ID != 0))
            abort();
        gSink = gSink + id.m_ID;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadEveryKind(data, size);
    DecodeTexts(data, size);
    DecodeFrames(data, size);
    DecodeTable(data, size);
    ReadViewIDs(data, size);
    return 0;
}
