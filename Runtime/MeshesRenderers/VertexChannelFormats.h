#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

// The vertex channel vocabulary shared by meshes, sprites and the device: channel numbers are
// VertexChannel, formats VertexChannelFormat, and a channel's place in a vertex is the device's
// descriptor (stream, offset, format, dimension), called ChannelInfo where vertex data is kept.
using ChannelInfo = VertexChannelDescriptor;

constexpr int kMaxVertexDataStreams = 4;
constexpr uint32_t kAllVertexChannelsMask = 0xFFu;

// How one channel is stored: component format and number of components (0 = absent). Eight of
// them, one per channel, describe a layout's formats; as a 16-bit word the format is the low byte.
struct ChannelFormat
{
    uint8_t format;
    uint8_t dimension;
};

// Position, normal and tangent as floats (3, 3, 4), colour as four bytes, texture coordinates
// as two floats.
extern const ChannelFormat kDefaultChannelFormats[kVertexChannelCount];
// Every channel in stream 0.
extern const uint32_t kDefaultStreamMasks[kMaxVertexDataStreams];
// Skinned and blend-shape meshes: position, normal and tangent in stream 0, the rest in stream 1,
// so the deformed stream holds only what deformation writes.
extern const uint32_t kSplitStreamMasks[kMaxVertexDataStreams];

inline uint32_t ChannelByteSize(uint8_t format, uint8_t dimension)
{
    return VertexFormatComponentSize(format) * dimension;
}

// The stride of one packed stream of the channels of `mask`; writes each channel's running
// offset into `offsets` (eight entries) when given.
uint32_t CalculateStrideAndOffsets(uint32_t mask, const ChannelFormat* formats, uint8_t* offsets);
// Writes stream 0, the running offset, format and dimension for each channel of `mask` (others
// untouched) and returns the stride; 0 for an empty mask.
uint32_t BuildPackedChannelLayout(uint32_t mask, const ChannelFormat* formats, ChannelInfo* channels);
// As BuildPackedChannelLayout over both masks, a channel of mask A taking its format from A.
uint32_t BuildMergedChannelLayout(uint32_t maskA, const ChannelFormat* formatsA, uint32_t maskB,
                                  const ChannelFormat* formatsB, ChannelInfo* channels);
