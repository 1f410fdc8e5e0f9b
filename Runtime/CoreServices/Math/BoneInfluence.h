/*
 * Defines two plain vertex records that pair weights with bone indices, four or two per vertex,
 * with sizes checked at compile time.
 */
#pragma once

#include <cstdint>

// Per-vertex skinning weights and bone-palette indices.
struct BoneInfluence
{
    float weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t boneIndex[4] = {0, 0, 0, 0};

    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Each element is transferred under its own indexed name, so names and order are both
        // visible to the transfer function.
        transfer.Transfer(weight[0], "weight[0]");
        transfer.Transfer(weight[1], "weight[1]");
        transfer.Transfer(weight[2], "weight[2]");
        transfer.Transfer(weight[3], "weight[3]");
        transfer.Transfer(boneIndex[0], "boneIndex[0]");
        transfer.Transfer(boneIndex[1], "boneIndex[1]");
        transfer.Transfer(boneIndex[2], "boneIndex[2]");
        transfer.Transfer(boneIndex[3], "boneIndex[3]");
    }
};

struct BoneInfluence2
{
    float weight[2] = {0.0f, 0.0f};
    int32_t boneIndex[2] = {0, 0};
};

// Four floats and four 32-bit integers make 16 + 16 = 32 bytes; an added member stops the build.
static_assert(sizeof(BoneInfluence) == 32, "stored vertex layout");
static_assert(sizeof(BoneInfluence2) == 16, "stored vertex layout");
