/*
 * Owns the memory block behind a set of vertex attributes and keeps its layout description in step
 * with it. BuildLayout does the arithmetic for channels, streams and sizes without touching the
 * block; the copying constructor and Resize call it first, then allocate and move the values,
 * through CopyChannels where the layout differs. The iterators and SwapEndianness find a channel
 * by adding its stream's offset and its own offset to the block's start. The layout can outlive
 * the block, so code that reads values must allow for a null data pointer.
 */
#include "Runtime/MeshesRenderers/VertexData.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
constexpr size_t kVertexDataAlignment = 32;
// Room past the data for readers that load whole 16-byte vectors at the last vertex.
constexpr size_t kVertexDataPadding = 16;

uint8_t* AllocateZeroedBlock(uint32_t dataSize)
{
    // Widened before the padding is added, so a data size close to the 32-bit limit does not wrap
    // where size_t is 64 bits. The padding is zeroed along with the data.
    const size_t size = size_t(dataSize) + kVertexDataPadding;
    auto* block = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, size, kVertexDataAlignment));
    if (block != nullptr)
        std::memset(block, 0, size);
    return block;
}

bool SameStreams(const StreamInfo* a, const StreamInfo* b)
{
    for (int s = 0; s < kMaxVertexDataStreams; ++s)
    {
        if (a[s].channelMask != b[s].channelMask || a[s].offset != b[s].offset || a[s].stride != b[s].stride)
            return false;
    }
    return true;
}

// Changes only the element type; the stride stays that of the stream, and a null iterator stays
// null. Whether the stored format matches T is for the caller to know.
template <class T>
StrideIterator<T> TypedIterator(const StrideIterator<uint8_t>& untyped)
{
    return StrideIterator<T>(untyped.GetPointer(), untyped.GetStride());
}

// Reverses bytes inside each component and leaves the order of the components alone: a float
// stored as 01 02 03 04 becomes 04 03 02 01.
template <size_t kComponentSize>
void ReverseComponents(uint8_t* element, uint32_t dimension)
{
    for (uint32_t c = 0; c < dimension; ++c)
        std::reverse(element + c * kComponentSize, element + (c + 1) * kComponentSize);
}
}  // namespace

VertexData::VertexData(const VertexData& source, uint32_t channels)
{
    uint32_t streamMasks[kMaxVertexDataStreams];
    ChannelFormat formats[kVertexChannelCount];
    source.GetStreamMasks(streamMasks);
    source.GetChannelFormats(formats);
    // The mask is cut to channels the source has, so asking for an absent one does not add it.
    // This object has no channels yet, hence nothing to remove.
    BuildLayout(source.m_VertexCount, source.m_CurrentChannels & channels, 0, streamMasks, formats);
    if (m_VertexCount == 0)
        return;
    m_Data = AllocateZeroedBlock(m_DataSize);
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    if (m_DataSize == source.m_DataSize)
        std::memcpy(m_Data, source.m_Data, m_DataSize);
    else
        CopyChannels(m_VertexCount, m_CurrentChannels, source.m_Channels.channels, source.m_Streams, source.m_Data,
                     m_Streams, m_Channels.channels, m_Data);
}

VertexData::~VertexData()
{
    Deallocate();
}

uint64_t VertexData::BuildLayout(uint32_t vertexCount, uint32_t addMask, uint32_t removeMask,
                                 const uint32_t* streamMasks, const ChannelFormat* formats)
{
    // Saved because the member is rebuilt from zero below while each stream still needs the
    // previous set.
    const uint32_t oldChannels = m_CurrentChannels;
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint64_t blockOffset = 0;
    for (int s = 0; s < kMaxVertexDataStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo();
        // Adding wins over removing: with old channels 0x3, add 0x4 and remove 0x2 the result is
        // 0x5, and a bit in both masks stays. A channel that no stream mask contains drops out of
        // the layout. The stream masks must not overlap, or a channel would take space in two
        // streams while its descriptor names only the later one.
        stream.channelMask = (addMask | (oldChannels & ~removeMask)) & streamMasks[s];
        if (stream.channelMask == 0)
            continue;
        m_CurrentChannels |= stream.channelMask;
        uint8_t stride = 0;
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
        {
            if ((stream.channelMask & (1u << channel)) == 0)
                continue;
            ChannelInfo& info = m_Channels.channels[channel];
            // Kept channels still hold their earlier format and dimension here, since descriptors
            // are cleared only after the stream loop.
            if ((addMask & (1u << channel)) != 0)
            {
                info.format = formats[channel].format;
                info.dimension = formats[channel].dimension;
            }
            info.stream = uint8_t(s);
            info.offset = stride;
            stride = uint8_t(stride + ChannelByteSize(info.format, info.dimension));
        }
        // Rounding happens before a stream is placed, not after, so the total ends exactly at the
        // last stream. With the split masks, default formats and 3 vertices, stream 0 takes 3 * 40
        // = 120 bytes, stream 1 starts at 128 and takes 3 * 36 = 108, and the size is 236.
        blockOffset = (blockOffset + 15) & ~uint64_t(15);
        stream.offset = uint32_t(blockOffset);
        stream.stride = stride;
        blockOffset += uint64_t(stride) * vertexCount;
        m_VertexSize += stride;
    }
    // Resets channels that are no longer present, because GetChannelIterator recognises an absent
    // channel by its dimension of 0.
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((m_CurrentChannels & (1u << channel)) == 0)
            m_Channels.channels[channel] = ChannelInfo();
    }
    m_DataSize = uint32_t(blockOffset);
    return blockOffset;
}

void VertexData::Resize(uint32_t vertexCount, uint32_t addMask, uint32_t removeMask, const uint32_t* streamMasks,
                        const ChannelFormat* formats)
{
    // BuildLayout overwrites the description, and the old one is still needed to decide whether
    // values move and to read them from the old block.
    const VertexChannelLayout oldChannels = m_Channels;
    StreamInfo oldStreams[kMaxVertexDataStreams];
    std::copy(m_Streams, m_Streams + kMaxVertexDataStreams, oldStreams);
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    const uint32_t oldSize = m_DataSize;
    uint8_t* oldData = m_Data;

    BuildLayout(vertexCount, addMask, removeMask, streamMasks, formats);
    if (vertexCount == 0)
    {
        FreeLabeled(m_Data, kMemVertexData);
        m_Data = nullptr;
        return;
    }
    // A single stream starts at 0 for any vertex count, so changing only the count comes through
    // here. With several streams a new count usually shifts the later ones: at stride 40, going
    // from 3 to 4 vertices moves stream 1 from 128 to 160, and the values must be copied instead.
    if (oldData != nullptr && oldChannels == m_Channels && SameStreams(oldStreams, m_Streams))
    {
        // The values stay where they are: grow or shrink the block in place.
        auto* block = static_cast<uint8_t*>(ReallocateLabeled(oldData, size_t(m_DataSize) + kVertexDataPadding,
                                                              kVertexDataAlignment, kMemVertexData, 0, "", __LINE__));
        if (block == nullptr)
            return;
        m_Data = block;
        // Clearing starts at the end of the old data, not of the old block, because the old
        // padding now becomes vertex data. Growing from 2 to 3 vertices of 76 bytes clears 76 + 16
        // = 92 bytes from offset 152.
        if (m_DataSize > oldSize)
            std::memset(m_Data + oldSize, 0, size_t(m_DataSize - oldSize) + kVertexDataPadding);
        return;
    }
    m_Data = AllocateZeroedBlock(m_DataSize);
    if (oldData == nullptr)
        return;
    // Only vertices and channels that both layouts have are copied; the rest keep the zeros of the
    // fresh block. The old block is freed afterwards since the copy reads from it.
    if (m_Data != nullptr)
        CopyChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldChannels.channels, oldStreams,
                     oldData, m_Streams, m_Channels.channels, m_Data);
    FreeLabeled(oldData, kMemVertexData);
}

void VertexData::Deallocate()
{
    FreeLabeled(m_Data, kMemVertexData);
    // Cleared so that the destructor or a later call does not free the same block twice.
    m_Data = nullptr;
}

// Leaves channels, streams and vertex count alone, so the caller must pass a size that agrees with
// them. The old contents are lost.
void VertexData::ReplaceBlock(uint32_t dataSize)
{
    Deallocate();
    m_DataSize = dataSize;
    if (dataSize != 0)
        m_Data = AllocateZeroedBlock(dataSize);
}

// Exchanges ownership of the blocks without copying vertices. Every data member has to be listed,
// or a block would end up with the other object's description; Clear relies on this as well.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

void VertexData::Clear()
{
    // The temporary takes over the old block and frees it when it goes out of scope.
    VertexData empty;
    Swap(empty);
}

void VertexData::GetChannelFormats(ChannelFormat* formats) const
{
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        formats[channel] = {m_Channels.channels[channel].format, m_Channels.channels[channel].dimension};
}

// Together with GetChannelFormats this yields the arrays that BuildLayout and Resize accept, so a
// layout can be read out and applied to another object.
void VertexData::GetStreamMasks(uint32_t* streamMasks) const
{
    for (int s = 0; s < kMaxVertexDataStreams; ++s)
        streamMasks[s] = m_Streams[s].channelMask;
}

StrideIterator<uint8_t> VertexData::GetChannelIterator(int channel, uint32_t firstVertex) const
{
    // The range test comes first because the channel is used as an index right after it.
    if (channel < 0 || channel >= kVertexChannelCount || m_Data == nullptr ||
        m_Channels.channels[channel].dimension == 0)
        return StrideIterator<uint8_t>(nullptr, 1);
    const ChannelInfo& info = m_Channels.channels[channel];
    const StreamInfo& stream = m_Streams[info.stream];
    // The vertex index is not checked against the count. In the split layout with default formats,
    // tangent of vertex 2 lies at 0 + 24 + 2 * 40 = 104.
    return StrideIterator<uint8_t>(m_Data + stream.offset + info.offset + size_t(firstVertex) * stream.stride,
                                   stream.stride);
}

StrideIterator<Vector2f> VertexData::GetVector2ChannelIterator(int channel, uint32_t firstVertex) const
{
    return TypedIterator<Vector2f>(GetChannelIterator(channel, firstVertex));
}

StrideIterator<Vector3f> VertexData::GetVector3ChannelIterator(int channel, uint32_t firstVertex) const
{
    return TypedIterator<Vector3f>(GetChannelIterator(channel, firstVertex));
}

StrideIterator<Vector4f> VertexData::GetVector4ChannelIterator(int channel, uint32_t firstVertex) const
{
    return TypedIterator<Vector4f>(GetChannelIterator(channel, firstVertex));
}

StrideIterator<ColorRGBA32> VertexData::GetColorChannelIterator(int channel, uint32_t firstVertex) const
{
    return TypedIterator<ColorRGBA32>(GetChannelIterator(channel, firstVertex));
}

StrideIterator<ColorRGBAf> VertexData::GetFloatColorChannelIterator(int channel, uint32_t firstVertex) const
{
    return TypedIterator<ColorRGBAf>(GetChannelIterator(channel, firstVertex));
}

// Works in place and records nothing about the current byte order, so a second call restores the
// first state.
void VertexData::SwapEndianness()
{
    if (m_Data == nullptr)
        return;
    for (int s = 0; s < kMaxVertexDataStreams; ++s)
    {
        const StreamInfo& stream = m_Streams[s];
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
        {
            const ChannelInfo& info = m_Channels.channels[channel];
            if ((stream.channelMask & (1u << channel)) == 0 ||
                (info.format != kVertexFormatFloat && info.format != kVertexFormatFloat16))
                continue;
            uint8_t* element = m_Data + stream.offset + info.offset;
            for (uint32_t v = 0; v < m_VertexCount; ++v, element += stream.stride)
            {
                if (info.format == kVertexFormatFloat)
                    ReverseComponents<4>(element, info.dimension);
                else
                    ReverseComponents<2>(element, info.dimension);
            }
        }
    }
}

void InitChannelsToDefault(VertexData& data, uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    if (firstVertex >= data.GetVertexCount())
        return;
    // Compared with the vertices that remain, not by adding firstVertex and count, which could
    // wrap. With 10 vertices, start 8 and count 5, 2 are filled; the return above keeps the
    // subtraction from going below zero.
    count = std::min(count, data.GetVertexCount() - firstVertex);
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        StrideIterator<uint8_t> element = data.GetChannelIterator(channel, firstVertex);
        if (element.GetPointer() == nullptr)
            continue;
        const ChannelInfo& info = data.GetChannel(channel);
        const uint32_t size = ChannelByteSize(info.format, info.dimension);
        // In the default colour format of four bytes, 0xFF reads back as 1.0 in each component.
        const int value = channel == kVertexChannelColor ? 0xFF : 0x00;
        for (uint32_t v = 0; v < count; ++v, ++element)
            std::memset(element.GetPointer(), value, size);
    }
}
