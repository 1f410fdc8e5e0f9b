#pragma once

#include <cstdint>

// Per-vertex skinning weights and bone-palette indices.
struct BoneInfluence
{
    float weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t boneIndex[4] = {0, 0, 0, 0};
};

struct BoneInfluence2
{
    float weight[2] = {0.0f, 0.0f};
    int32_t boneIndex[2] = {0, 0};
};

static_assert(sizeof(BoneInfluence) == 32, "stored vertex layout");
static_assert(sizeof(BoneInfluence2) == 16, "stored vertex layout");
