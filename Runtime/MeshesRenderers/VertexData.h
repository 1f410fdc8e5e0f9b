#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/MeshesRenderers/StrideIterator.h"
#include "Runtime/MeshesRenderers/VertexChannelFormats.h"

// One stream of interleaved vertices: the channels it holds, where it starts in the data block
// and the bytes per vertex.
struct StreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t stride = 0;
};

// The per-vertex attributes of a mesh, interleaved in up to four streams inside one block.
//
// Layout rules, kept by every operation: inside a stream the present channels follow one another
// in channel order without padding; stream 0 starts at 0 and each later stream with channels at
// the end of the previous one rounded up to 16; streams without channels are all zero; the data
// size is the end of the last stream. Offsets and strides are bytes, so a stride is at most 255.
//
// The block is allocated under kMemVertexData with alignment 32, always 16 bytes longer than
// the data size and zero-filled when allocated. Plain data: it knows nothing of the device.
class VertexData
{
public:
    VertexData() = default;
    // The source's streams and formats restricted to `channels`, with its vertex count and values.
    VertexData(const VertexData& source, uint32_t channels);
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Computes channels, streams, vertex size and data size; touches no data. Channels of
    // `addMask` take `formats`, others keep what they had. Returns the data size the layout
    // needs, counted wide so that a caller can tell a size that does not fit 32 bits.
    uint64_t BuildLayout(uint32_t vertexCount, uint32_t addMask, uint32_t removeMask,
                         const uint32_t* streamMasks, const ChannelFormat* formats);
    // Changes count and layout, keeping the values of channels present before and after
    // (converted where their format changed); new channels and vertices read zero.
    void Resize(uint32_t vertexCount, uint32_t addMask, uint32_t removeMask, const uint32_t* streamMasks,
                const ChannelFormat* formats);
    // Frees the block; the layout stays described.
    void Deallocate();
    void Swap(VertexData& other);
    // Back to the state of a new VertexData.
    void Clear();

    void GetChannelFormats(ChannelFormat* formats) const;
    void GetStreamMasks(uint32_t* streamMasks) const;

    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    bool HasChannel(int channel) const { return (m_CurrentChannels & (1u << channel)) != 0; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels.channels[channel]; }
    const VertexChannelLayout& GetChannelLayout() const { return m_Channels; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    uint32_t GetDataSize() const { return m_DataSize; }
    size_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() { return m_Data; }
    const uint8_t* GetDataPtr() const { return m_Data; }

    // (pointer, stride) of the channel at `firstVertex`; (null, 1) when the channel is absent,
    // outside 0-7, or there is no data. The format is not looked at.
    StrideIterator<uint8_t> GetChannelIterator(int channel, uint32_t firstVertex) const;
    StrideIterator<Vector2f> GetVector2ChannelIterator(int channel, uint32_t firstVertex) const;
    StrideIterator<Vector3f> GetVector3ChannelIterator(int channel, uint32_t firstVertex) const;
    StrideIterator<Vector4f> GetVector4ChannelIterator(int channel, uint32_t firstVertex) const;
    StrideIterator<ColorRGBA32> GetColorChannelIterator(int channel, uint32_t firstVertex) const;
    StrideIterator<ColorRGBAf> GetFloatColorChannelIterator(int channel, uint32_t firstVertex) const;

    // Reverses the bytes of every float and half component (byte formats stay).
    void SwapEndianness();

    static const char* GetTypeString() { return "VertexData"; }
    // The stored form: channel mask, vertex count, the eight channels and the data bytes. Stored
    // data is checked: channel entries out of range, a stride over 255 or data bytes that do not
    // cover the vertex count leave the vertex data empty, with an error.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    friend class VertexDataBlockBytes;

    // Replaces the block by a zeroed one of `dataSize` bytes (null for 0); sets the data size.
    void ReplaceBlock(uint32_t dataSize);
    template <class TransferFunction>
    void ReadStoredLayout(TransferFunction& transfer);

    VertexChannelLayout m_Channels = {};
    StreamInfo m_Streams[kMaxVertexDataStreams];
    size_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

// Copies, converting formats, `channelMask`'s channels of `vertexCount` vertices between two
// layouts. Pairs without a conversion log "Unsupported conversion of vertex formats" once per
// channel and leave that channel's destination bytes as they were.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* sourceChannels,
                  const StreamInfo* sourceStreams, const uint8_t* sourceData, const StreamInfo* destinationStreams,
                  const ChannelInfo* destinationChannels, uint8_t* destinationData);

// Fills the channels of `channelMask` of vertices [firstVertex, firstVertex + count) with zero
// bytes, the colour channel with 0xFF bytes whatever its format.
void InitChannelsToDefault(VertexData& data, uint32_t firstVertex, uint32_t count, uint32_t channelMask);
