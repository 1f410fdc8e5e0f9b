#pragma once

#include <cstdint>

struct VertexChannelLayout;

// Channels a dynamic batch fills with fixed values when its meshes lack them, coded as the
// vertex transform's fill-in bits: 0x1 normal, 0x2 colour, 0x4 first texture coordinate,
// 0x8 tangent. Other channels have no default and are never coded.
constexpr uint32_t kDefaultChannelCodeBits = 0xFu;

// The code of the defaultable channels of a channel mask.
uint32_t DefaultChannelCode(uint32_t channelMask);
// The channels of a code.
uint32_t DefaultChannelMask(uint32_t code);
// Bytes one vertex's default channels take, in the formats of the default table: normal
// 3 floats, colour 4 bytes, texture coordinate 2 floats, tangent 4 floats.
uint32_t DefaultChannelBytes(uint32_t code);

// Packs the mesh's channels of `meshChannels` (with the mesh's formats) and the default
// channels of `defaultCode` (with the table's) into stream 0 and returns the stride. The order
// is the one the vertex transform writes: position, normal, default colour and texture
// coordinate, the mesh's colour and texture coordinates, tangent; this is plain channel order
// except where a default texture coordinate meets a mesh colour, and then the layout must
// follow what is written.
uint32_t PackBatchVertexLayout(const VertexChannelLayout& meshLayout, uint32_t meshChannels, uint32_t defaultCode,
                               VertexChannelLayout& packed);
