#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"

class SubstancePackageData;

// Graph "Blend" of package 77: inputs "tint" (three floats, UID 101), "mix" (102),
// "$outputsize" (two integers, 103; 4, 4) and "$randomseed" (104); outputs 201 (a blend of the
// tint and a black-to-white gradient along u) and 202 (noise).
std::vector<uint8_t> BlendTestPackage();
// A package block holding `bytes`, with one reference for the caller.
SubstancePackageData* NewTestPackageData(const std::vector<uint8_t>& bytes);
// A material's block for graph "Blend" of `package`, outputs 201 and 202 as RGBA32 (output
// texture format 4), inputs with their package identifiers and the given instance ID.
ProceduralMaterialData BlendTestBlock(SubstancePackageData* package, int32_t instanceID);
