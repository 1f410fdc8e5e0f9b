#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Packages of the procedural-material kit (layout: Platform/Substance/SubstanceFormat.h).
// Self-contained, so the kit's tests can make packages with it too.
struct SubstancePackageInput
{
    uint32_t uid = 0;
    std::string name;
    uint32_t type = 0;               // kit input type 0 to 10
    float defaults[4] = {};          // written as int32 for the integer types
};

struct SubstancePackageNode
{
    uint32_t kind = 0;
    float parameters[4] = {};
    uint32_t references[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};

struct SubstancePackageOutput
{
    uint32_t uid = 0;
    uint32_t node = 0;
};

struct SubstancePackageGraph
{
    std::string prototypeName;
    std::vector<SubstancePackageInput> inputs;
    std::vector<SubstancePackageNode> nodes;
    std::vector<SubstancePackageOutput> outputs;
};

struct SubstancePackageSource
{
    uint32_t uid = 0;
    std::vector<SubstancePackageGraph> graphs;
};

// References for SubstancePackageNode::references.
uint32_t SubstanceInputReference(uint32_t inputIndex);
uint32_t SubstanceNodeReference(uint32_t nodeIndex);

std::vector<uint8_t> WriteSubstancePackage(const SubstancePackageSource& package);
