#pragma once

#include <cstdint>
#include <cstring>

// The vertex channels in their fixed order.
enum VertexChannel : int32_t
{
    kVertexChannelPosition = 0,
    kVertexChannelNormal = 1,
    kVertexChannelColor = 2,
    kVertexChannelTexCoord0 = 3,
    kVertexChannelTexCoord1 = 4,
    kVertexChannelTexCoord2 = 5,
    kVertexChannelTexCoord3 = 6,
    kVertexChannelTangent = 7,
    kVertexChannelCount = 8,
};

// Component formats of a channel. A colour channel is four unsigned normalised bytes whatever
// its dimension says; the four-byte integer format has no conversion and is read by shaders as
// integers.
enum VertexChannelFormat : uint8_t
{
    kVertexFormatFloat = 0,
    kVertexFormatFloat16 = 1,
    kVertexFormatColor = 2,
    kVertexFormatByte = 3,
    kVertexFormatInteger = 4,
    kVertexFormatCount = 5,
};

// Where one channel lives: its stream, byte offset in a vertex of that stream, component
// format and number of components (0 = the channel is absent).
struct VertexChannelDescriptor
{
    uint8_t stream;
    uint8_t offset;
    uint8_t format;
    uint8_t dimension;
};

// A whole vertex layout; also the key under which a device caches its declaration, compared
// as 32 raw bytes.
struct VertexChannelLayout
{
    VertexChannelDescriptor channels[kVertexChannelCount];

    bool operator==(const VertexChannelLayout& other) const
    {
        return std::memcmp(channels, other.channels, sizeof(channels)) == 0;
    }
};
static_assert(sizeof(VertexChannelLayout) == 32, "layouts are keys of 32 bytes");

struct VertexChannelLayoutLess
{
    bool operator()(const VertexChannelLayout& a, const VertexChannelLayout& b) const
    {
        return std::memcmp(a.channels, b.channels, sizeof(a.channels)) < 0;
    }
};

// Bytes of one component of a format; 0 for a format this layer does not know.
inline uint32_t VertexFormatComponentSize(uint8_t format)
{
    switch (format)
    {
        case kVertexFormatFloat:
            return 4;
        case kVertexFormatFloat16:
            return 2;
        case kVertexFormatColor:
        case kVertexFormatByte:
            return 1;
        case kVertexFormatInteger:
            return 4;
        default:
            return 0;
    }
}

inline uint32_t VertexChannelSize(const VertexChannelDescriptor& channel)
{
    return VertexFormatComponentSize(channel.format) * channel.dimension;
}

// Bit i for every channel i that has components.
inline uint32_t VertexLayoutChannelMask(const VertexChannelLayout& layout)
{
    uint32_t mask = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if (layout.channels[channel].dimension != 0)
            mask |= 1u << channel;
    }
    return mask;
}
