#pragma once

#include <cstdint>

// The byte layouts of our procedural-material kit, all integers and floats little-endian.
//
// Package ("OSBP", version 1), written by Tools/DataBuilder/SubstancePackageWriter:
//   uint32 magic, uint32 version, uint32 package UID, uint32 graph count, then the graphs.
// Graph:
//   string prototype name (uint32 length, bytes)
//   uint32 input count; per input: uint32 UID, string name, uint32 kit input type (0 to 10),
//       four 32-bit default values (floats for types 0 to 3, int32 for the integer types)
//   uint32 node count; per node: uint32 kind, four float parameters, three uint32 references
//   uint32 output count; per output: uint32 UID, uint32 node index
// Linked block ("OSBL", version 1), written by the linker:
//   uint32 magic, uint32 version, uint32 graph count, the graphs as above with one extra uint32
//   per input after its values (1 when the value is fixed), then uint32 output count and per
//   output: uint32 UID, uint32 graph index, uint32 pixel format, uint32 mip levels, uint32
//   levels-used flag, and four channels of {uint32 node, uint32 channel, float low, float high}.
namespace Substance
{
constexpr uint32_t kPackageMagic = 0x5042534Fu;      // "OSBP"
constexpr uint32_t kLinkedBlockMagic = 0x4C42534Fu;  // "OSBL"
constexpr uint32_t kFormatVersion = 1;

// A node reference: kNoReference, an input index with kInputReferenceBit, or an earlier node.
constexpr uint32_t kNoReference = 0xFFFFFFFFu;
constexpr uint32_t kInputReferenceBit = 0x80000000u;

enum NodeKind : uint32_t
{
    kNodeSolid = 0,     // parameters are the colour, or reference 0 names an input
    kNodeGradient = 1,  // reference 0 to reference 1 (black to white when absent); parameter 0: 0 along u, 1 along v
    kNodeNoise = 2,     // parameter 0 is the scale
    kNodeBlend = 3,     // references A, B and t; t is parameter 0 when reference 2 is absent
    kNodeImage = 4,     // reference 0 names an image input
};
constexpr uint32_t kNodeKindCount = 5;

constexpr uint32_t kMaxGraphs = 64;
constexpr uint32_t kMaxInputsPerGraph = 256;
constexpr uint32_t kMaxNodesPerGraph = 256;
constexpr uint32_t kMaxOutputsPerGraph = 64;
constexpr uint32_t kMaxNameLength = 1024;
constexpr uint32_t kMaxSizeLog2 = 11;  // 2048 texels a side
}  // namespace Substance
