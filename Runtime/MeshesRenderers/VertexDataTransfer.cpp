/*
 * Moves vertex data between memory and its stored form: a channel mask, a vertex count, channel
 * entries and a byte blob, in that order. Writing saves the members as they are. Reading gathers
 * the first three fields in locals, brings older channel lists to today's order, checks their
 * ranges, lets BuildLayout work out the size needed, and then reads the blob. An object whose
 * channels are out of range or whose blob is too short ends up cleared.
 */
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/MeshesRenderers/VertexData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

// The data block seen as the byte blob of the stored form: a read replaces it by a zeroed block
// of the stored size.
class VertexDataBlockBytes
{
public:
    explicit VertexDataBlockBytes(VertexData& owner) : m_Owner(owner) {}
    size_t size() const { return m_Owner.m_Data != nullptr ? m_Owner.m_DataSize : 0; }
    uint8_t* data() { return m_Owner.m_Data; }
    void resize(size_t size) { m_Owner.ReplaceBlock(uint32_t(size)); }

private:
    VertexData& m_Owner;
};

namespace
{
// One stored channel entry; its offset is not trusted and the layout is rebuilt on reading.
struct StoredChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Names and order belong to the stored form; writing and reading share this method, so the
        // two cannot drift apart.
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

constexpr uint32_t kLegacyChannelCount = 6;
constexpr uint8_t kMaxStoredStream = 3;
constexpr uint8_t kMaxStoredFormat = kVertexFormatInteger;
constexpr uint8_t kMaxStoredDimension = 4;
constexpr uint32_t kMaxStreamStride = 255;

ChannelInfo ToChannelInfo(const StoredChannelInfo& stored)
{
    return {stored.stream, stored.offset, stored.format, stored.dimension};
}

// The stored entries as the eight channels of today's order; false for a count no layout has.
bool InterpretStoredChannels(const std::vector<StoredChannelInfo>& stored, uint32_t& channelMask,
                             VertexChannelLayout& layout)
{
    layout = {};
    if (stored.size() == kVertexChannelCount)
    {
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
            layout.channels[channel] = ToChannelInfo(stored[size_t(channel)]);
        return true;
    }
    if (stored.size() == kLegacyChannelCount)
    {
        // The old order: position, normal, colour, uv, uv2, tangent.
        for (int channel = 0; channel <= kVertexChannelTexCoord1; ++channel)
            layout.channels[channel] = ToChannelInfo(stored[size_t(channel)]);
        layout.channels[kVertexChannelTangent] = ToChannelInfo(stored[5]);
        ChannelInfo& color = layout.channels[kVertexChannelColor];
        // In the six-entry form a colour in this format counts as four components, whatever
        // dimension was stored.
        if (color.format == kVertexFormatColor)
            color.dimension = 4;
        return true;
    }
    // With no entries the layout stays empty and the mask alone tells the channels. Bits 0 to 4
    // keep their place and bit 5 moves to bit 7: 0x23 becomes 0x03 | 0x80 = 0x83.
    if (stored.empty())
    {
        // Only a mask was stored: its bit 5 was the tangent.
        channelMask = (channelMask & 0x1Fu) | ((channelMask & 0x20u) << 2);
        return true;
    }
    return false;
}

// Stream, format and dimension in range, and no stream wider than a byte can describe.
bool StoredChannelsInRange(const VertexChannelLayout& layout)
{
    uint32_t strides[kMaxVertexDataStreams] = {};
    for (const ChannelInfo& info : layout.channels)
    {
        if (info.dimension == 0)
            continue;
        // Must come before the sum below: the stream is an index into strides, and ChannelByteSize
        // is to get only formats and dimensions in range.
        if (info.stream > kMaxStoredStream || info.format > kMaxStoredFormat || info.dimension > kMaxStoredDimension)
            return false;
        strides[info.stream] += ChannelByteSize(info.format, info.dimension);
    }
    for (uint32_t stride : strides)
    {
        if (stride > kMaxStreamStride)
            return false;
    }
    return true;
}
}  // namespace

template <class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsReading())
    {
        ReadStoredLayout(transfer);
    }
    else
    {
        transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
        transfer.Transfer(m_VertexCount, "m_VertexCount");
        // Absent channels are written too, with dimension 0, so the list has the full count and a
        // later read takes its entries over in the same order.
        std::vector<StoredChannelInfo> channels(kVertexChannelCount);
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
        {
            const ChannelInfo& info = m_Channels.channels[channel];
            channels[size_t(channel)] = {info.stream, info.offset, info.format, info.dimension};
        }
        transfer.Transfer(channels, "m_Channels");
        VertexDataBlockBytes bytes(*this);
        transfer.TransferTypelessData(bytes, "m_DataSize");
    }
}

template <class TransferFunction>
void VertexData::ReadStoredLayout(TransferFunction& transfer)
{
    // The stored values go to locals first, so channels that fail the range check never reach
    // m_Channels.
    uint32_t channelMask = m_CurrentChannels;
    uint32_t vertexCount = m_VertexCount;
    std::vector<StoredChannelInfo> stored;
    transfer.Transfer(channelMask, "m_CurrentChannels");
    transfer.Transfer(vertexCount, "m_VertexCount");
    transfer.Transfer(stored, "m_Channels");

    VertexChannelLayout layout;
    bool valid = true;
    if (!InterpretStoredChannels(stored, channelMask, layout))
    {
        // This alone does not refuse the object: valid stays true and the layout is built from an
        // empty mask.
        ErrorString("Unknown shader channel count");
        channelMask = 0;
        layout = {};
    }
    else
    {
        valid = StoredChannelsInRange(layout);
    }

    // Held in 64 bits because vertex count times stride can pass 32 bits: 400,000,000 vertices of
    // 12 bytes need 4,800,000,000.
    uint64_t neededSize = 0;
    if (valid)
    {
        m_Channels = layout;
        m_CurrentChannels = channelMask;
        // Position and normal in stream 0 with uv in stream 1 give stream masks 0x3 and 0x8, and
        // storedChannels 0xB.
        uint32_t streamMasks[kMaxVertexDataStreams] = {};
        ChannelFormat formats[kVertexChannelCount];
        uint32_t storedChannels = 0;
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
        {
            const ChannelInfo& info = layout.channels[channel];
            formats[channel] = {info.format, info.dimension};
            if (info.dimension == 0)
                continue;
            storedChannels |= 1u << channel;
            streamMasks[info.stream] |= 1u << channel;
        }
        // Entries with a dimension outrank the stored mask. The mask counts only when there are
        // none, and its channels then get the default streams and formats.
        if (storedChannels != 0)
            neededSize = BuildLayout(vertexCount, storedChannels, ~storedChannels, streamMasks, formats);
        else
            neededSize = BuildLayout(vertexCount, channelMask, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    }

    // Read even when refused, so that the fields after it are read from their own place.
    ReplaceBlock(0);
    VertexDataBlockBytes bytes(*this);
    transfer.TransferTypelessData(bytes, "m_DataSize");

    // A blob longer than needed is accepted, a shorter one is not: a layout that needs 2400 bytes
    // refuses 2399.
    if (!valid || neededSize > m_DataSize)
    {
        // Later reads walk the data through the layout: it must describe the stored bytes.
        ErrorString("Corrupt vertex data: its channels or data size do not match its vertex count");
        Clear();
    }
}

// The template bodies live in this source file, so a transfer type used from another one must be
// listed here or linking fails.
template void VertexData::Transfer(StreamWriteTransfer& transfer);
template void VertexData::Transfer(StreamReadTransfer& transfer);
template void VertexData::Transfer(RemapTransfer& transfer);
template void VertexData::Transfer(TypeTreeTransfer& transfer);
template void VertexData::Transfer(SwappedStreamReadTransfer& transfer);
template void VertexData::Transfer(CheckedReadTransfer& transfer);
