/*
 * Lookup keys for render pipeline and depth-stencil states, with an ordering that lets them serve
 * in sorted containers. The constructors clear the whole object, and callers then fill in the
 * fields.
 */
#pragma once

#include <cstdint>
#include <cstring>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"

class GpuProgramMetal;
class VertexDeclarationMetal;

// Everything a render pipeline state is made from. Zero-filled first and compared as raw bytes,
// so padding never makes two equal keys differ.
struct PipelineKeyMetal
{
    PipelineKeyMetal() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

    const GpuProgramMetal* vertexProgram;
    const GpuProgramMetal* fragmentProgram;
    const VertexDeclarationMetal* declaration;
    // Compared by address, so two equal descriptions match only if they are the same object, which
    // StateSetMetal ensures for the states it hands out.
    const DeviceBlendState* blend;
    VertexInputBindings inputs;
    uint8_t streamStrides[4];
    uint64_t colorFormats[8];
    uint64_t depthFormat;
    uint64_t stencilFormat;
    int32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
    uint8_t needsDefaultChannel;
};

struct DepthStencilKeyMetal
{
    DepthStencilKeyMetal() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

    const DeviceDepthState* depth;
    const DeviceStencilState* stencil;
    uint8_t invertProjection;
    uint8_t hasDepth;
    uint8_t hasStencil;
};

// The order means nothing beyond being consistent; it suits only keys whose every byte is set.
template <typename Key>
struct BytewiseLess
{
    bool operator()(const Key& a, const Key& b) const { return std::memcmp(&a, &b, sizeof(Key)) < 0; }
};
