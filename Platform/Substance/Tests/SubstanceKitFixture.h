#pragma once

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceLinker.h"
#include "Tools/DataBuilder/SubstancePackageWriter.h"

#include <cstdint>
#include <map>
#include <vector>

// Packages, a linker and an engine context for the kit's tests. The finished outputs are kept
// by UID with a copy of their bytes.
struct CapturedOutput
{
    SubstanceTextureOutput output;
    std::vector<uint8_t> bytes;
};

struct SubstanceKitFixture
{
    SubstanceKitFixture();
    ~SubstanceKitFixture();

    // Pushes the package, declares one shuffled output per entry and links what was declared.
    bool Link(const std::vector<uint8_t>& package);
    uint32_t Declare(uint32_t sourceUID, uint32_t pixelFormat = 0, uint32_t mipLevels = 0);
    uint32_t Declare(const SubstanceShuffleDesc& shuffle, uint32_t pixelFormat, uint32_t mipLevels);
    bool LinkSelected(const std::vector<uint32_t>& uids);
    // Sets an input by UID through its description index.
    bool SetInput(uint32_t uid, uint32_t type, const void* value);
    const CapturedOutput& Compute(uint32_t uid);

    SubstanceLinkerContext* linkerContext = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    SubstanceContext* context = nullptr;
    SubstanceHandle* engine = nullptr;
    static std::map<uint32_t, CapturedOutput> outputs;
    static std::vector<uint32_t> collisions;  // kind, old, new for each call
};

// Graph "Blend": inputs "tint" (float3, UID 101), "mix" (float, 102), "$outputsize" (int2, 103;
// 6, 6), "$randomseed" (int, 104); nodes solid(tint), gradient black to white along u,
// blend(solid, gradient, mix), noise(scale 4); outputs 201 (blend) and 202 (noise).
SubstancePackageSource BlendPackageSource(float tint = 0.25f, float mix = 0.5f);
SubstanceShuffleDesc IdentityShuffleOf(uint32_t uid);
float Perlin01(float u, float v, float scale, int seed);
