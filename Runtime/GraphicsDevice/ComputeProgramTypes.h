#pragma once

#include <cstdint>

// A compute program a device made. Each back end derives its own record; callers hold the
// pointer and hand it back by reference so that destruction can clear it.
struct ComputeProgram
{
};

// Names one constant buffer of a compute program (0: none); wide enough for a client's cell.
using ComputeConstantBufferHandle = uintptr_t;

// How a compute program's value uniform is set: type 0 float, 1 int, other unsigned int.
struct ComputeUniform
{
    int32_t type = 0;
    int32_t location = -1;
    int32_t arraySize = 1;
    int32_t rows = 1;
    int32_t columns = 1;
};

// What a compute dispatch or draw binds: sampled textures, storage buffers and random-write
// targets (binding points with bit 31 set are image units of textures).
struct ComputeResources
{
    struct Texture
    {
        int32_t textureID;
        int32_t dimension;
        int32_t unit;
        int32_t samplerSlot;
    };
    struct Buffer
    {
        int32_t bufferID;
        int32_t bindingPoint;
        int64_t counterInfo;
    };
    struct RandomWrite
    {
        int32_t bufferID;
        int32_t textureID;
        int32_t bindingPoint;
        int64_t counterInfo;
    };
    int32_t textureCount = 0;
    const Texture* textures = nullptr;
    int32_t bufferCount = 0;
    const Buffer* buffers = nullptr;
    int32_t randomWriteCount = 0;
    const RandomWrite* randomWrites = nullptr;
};

// The most entries one group of a resource update, or one constant-buffer call, may carry.
constexpr int32_t kMaxComputeGroupEntries = 16;
