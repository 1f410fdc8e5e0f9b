#pragma once

#include <cstdint>
#include <vector>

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

// A value uniform of a compute program under its property name ID.
struct ComputeNamedUniform
{
    int32_t nameID = 0;
    ComputeUniform uniform;
};

// The layout of one constant buffer a compute kernel reads: its size and members.
struct ComputeConstantBufferLayout
{
    int32_t nameID = 0;
    int32_t size = 0;
    std::vector<ComputeNamedUniform> members;
};

// What a compute kernel binds, as the device reflects it from the program: constant buffers,
// storage buffers (with a parallel list of 64-bit extras), sampled textures and images. The
// second field of each entry is -1 as reflected; an update of an existing kernel matches
// buffers by it.
struct ComputeKernelResources
{
    struct Binding
    {
        int32_t nameID;
        int32_t secondary;
        int32_t binding;
    };
    struct Texture
    {
        int32_t nameID;
        int32_t secondary;
        int32_t unit;
        int32_t sampler;
        int32_t dimension;
    };
    std::vector<Binding> constantBuffers;
    std::vector<Binding> buffers;
    std::vector<int64_t> bufferExtras;
    std::vector<Texture> textures;
    std::vector<Binding> images;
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
