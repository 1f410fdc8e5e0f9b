/*
 * Plain records hold a procedural material in memory, first as a parsed package and then as a
 * linked block. Outputs and nodes refer to nodes and inputs by index within their graph, so
 * reordering a vector breaks those references. Packages are read, the linker copies graphs into a
 * block, and the block is written and read back as bytes.
 */
#pragma once

#include "Platform/Substance/SubstanceFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Substance
{
struct GraphInput
{
    uint32_t uid = 0;
    std::string name;
    uint32_t type = 0;
    // Raw bits: a float or an int32 according to `type`, so copy them with memcpy.
    uint32_t value[4] = {};
    bool fixed = false;
};

struct GraphNode
{
    uint32_t kind = kNodeSolid;
    float parameters[4] = {};
    uint32_t references[3] = {kNoReference, kNoReference, kNoReference};
};

struct GraphOutput
{
    uint32_t uid = 0;
    uint32_t node = 0;
};

struct Graph
{
    std::string prototypeName;
    std::vector<GraphInput> inputs;
    std::vector<GraphNode> nodes;
    std::vector<GraphOutput> outputs;
};

struct Package
{
    uint32_t uid = 0;
    std::vector<Graph> graphs;
};

struct LinkedChannel
{
    uint32_t node = 0;
    uint32_t channel = 0;
    float levelLow = 0.0f;
    float levelHigh = 1.0f;
};

struct LinkedOutput
{
    uint32_t uid = 0;
    uint32_t graph = 0;
    uint32_t pixelFormat = 0;
    uint32_t mipLevels = 0;
    bool levelsUsed = false;
    LinkedChannel channels[4];
};

struct LinkedBlock
{
    std::vector<Graph> graphs;
    std::vector<LinkedOutput> outputs;
};

// The checked readers refuse any count, index, reference or length that does not fit.
bool ReadPackage(const uint8_t* bytes, size_t size, Package& package);
bool ReadLinkedBlock(const uint8_t* bytes, size_t size, LinkedBlock& block);
std::vector<uint8_t> WriteLinkedBlock(const LinkedBlock& block);

bool IsPixelFormatMade(uint32_t pixelFormat);
bool IsIntegerInputType(uint32_t type);
}  // namespace Substance
