/*
 * Flattens a package description into one byte vector: a header of four words, then each graph in
 * turn. Every list is preceded by its count and every string by its length, with no padding or
 * offsets, so a reader has to walk the data in exactly this order. Indices and types are written
 * as given, without checks.
 */
#include "Tools/DataBuilder/SubstancePackageWriter.h"

#include "Platform/Substance/SubstanceFormat.h"

#include <cmath>
#include <cstring>

namespace
{
// Shifting fixes the order as little-endian whatever the host: 0x01020304 becomes 04 03 02 01.
void PutPackageWord(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies the bit pattern rather than converting the number, so 1.0f is written as 00 00 80 3F.
void PutPackageFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutPackageWord(out, bits);
}

// The length counts bytes and no terminator follows: "abc" gives 03 00 00 00 61 62 63.
void PutPackageString(std::vector<uint8_t>& out, const std::string& value)
{
    PutPackageWord(out, static_cast<uint32_t>(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}

bool IsIntegerKitType(uint32_t type)
{
    return type == 4 || (type >= 8 && type <= 10);
}

void PutPackageInput(std::vector<uint8_t>& out, const SubstancePackageInput& input)
{
    PutPackageWord(out, input.uid);
    PutPackageString(out, input.name);
    PutPackageWord(out, input.type);
    // All four defaults are written whatever the type, which keeps the part after the name at a
    // fixed 20 bytes.
    for (float value : input.defaults)
    {
        // Halves round away from zero, so 2.5 is stored as 3 and -1.5 as -2, in two's complement.
        if (IsIntegerKitType(input.type))
            PutPackageWord(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(value))));
        else
            PutPackageFloat(out, value);
    }
}

void PutPackageGraph(std::vector<uint8_t>& out, const SubstancePackageGraph& graph)
{
    PutPackageString(out, graph.prototypeName);
    PutPackageWord(out, static_cast<uint32_t>(graph.inputs.size()));
    for (const SubstancePackageInput& input : graph.inputs)
        PutPackageInput(out, input);
    PutPackageWord(out, static_cast<uint32_t>(graph.nodes.size()));
    for (const SubstancePackageNode& node : graph.nodes)
    {
        PutPackageWord(out, node.kind);
        for (float parameter : node.parameters)
            PutPackageFloat(out, parameter);
        for (uint32_t reference : node.references)
            PutPackageWord(out, reference);
    }
    PutPackageWord(out, static_cast<uint32_t>(graph.outputs.size()));
    for (const SubstancePackageOutput& output : graph.outputs)
    {
        PutPackageWord(out, output.uid);
        PutPackageWord(out, output.node);
    }
}
}  // namespace

// The index must leave the marker bit clear, since a node reference is the bare index and only
// that bit tells the two apart.
uint32_t SubstanceInputReference(uint32_t inputIndex)
{
    return Substance::kInputReferenceBit | inputIndex;
}

uint32_t SubstanceNodeReference(uint32_t nodeIndex)
{
    return nodeIndex;
}

std::vector<uint8_t> WriteSubstancePackage(const SubstancePackageSource& package)
{
    std::vector<uint8_t> out;
    PutPackageWord(out, Substance::kPackageMagic);
    PutPackageWord(out, Substance::kFormatVersion);
    PutPackageWord(out, package.uid);
    PutPackageWord(out, static_cast<uint32_t>(package.graphs.size()));
    for (const SubstancePackageGraph& graph : package.graphs)
        PutPackageGraph(out, graph);
    return out;
}
