#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GLES/TextureFormatsGLES.h"

struct GraphicsCaps;

// The marker in a translation table for a value this context has no GL enum for.
constexpr uint32_t kGLInvalidEnum = 0xBEEFBEEF;

// Buffer-target indexes into EnumTablesGLES::bufferTargets; 0 to 9 are also the generic
// binding slots of the state cache.
enum BufferTargetGLES : int
{
    kBufferTargetElementArray = 0,
    kBufferTargetArray = 1,
    kBufferTargetCopyWrite = 2,
    kBufferTargetCopyRead = 3,
    kBufferTargetPixelPack = 4,
    kBufferTargetPixelUnpack = 5,
    kBufferTargetDispatchIndirect = 6,
    kBufferTargetDrawIndirect = 7,
    kBufferTargetParameter = 8,
    kBufferTargetQuery = 9,
};

// The engine's texture codes as the device receives them.
namespace TextureCodeGLES
{
// A dimension is also the index of its texture target in framebufferAndTextureTargets.
constexpr int32_t kDimension2D = 2;
constexpr int32_t kDimension3D = 3;
constexpr int32_t kDimensionCube = 4;
constexpr int32_t kFilterPoint = 0;
constexpr int32_t kFilterBilinear = 1;
constexpr int32_t kFilterTrilinear = 2;
constexpr int32_t kWrapRepeat = 0;
constexpr int32_t kWrapClamp = 1;
// Built-in sampler slots are 0 to 3; this one binds none.
constexpr int32_t kNoBuiltinSampler = 4;
}

// GL values that depend on the context's capabilities and level, built once per API layer.
struct EnumTablesGLES
{
    // [0] draw, [1] read; [2], [3], [4] texture targets of the 2D, 3D and cube dimensions.
    uint32_t framebufferAndTextureTargets[5];
    uint32_t vertexComponentTypes[5];
    uint32_t bufferTargets[14];
    uint32_t objectLabelKinds[11];
    TextureFormatTableGLES textureFormats;

    uint32_t DrawFramebufferTarget() const { return framebufferAndTextureTargets[0]; }
    uint32_t ReadFramebufferTarget() const { return framebufferAndTextureTargets[1]; }
    // dimension 2 (2D), 3 (3D) or 4 (cube).
    uint32_t TextureTarget(int dimension) const { return framebufferAndTextureTargets[dimension]; }
};

void BuildEnumTablesGLES(EnumTablesGLES& tables, const GraphicsCaps& caps, int32_t level);

// Constant translations shared by every device.
namespace TranslateGLES
{
extern const uint32_t kCompareFunctions[9];
extern const uint32_t kStencilOperations[8];
extern const uint32_t kCapabilities[27];
extern const uint32_t kShaderStages[6];
extern const char* const kShaderStageNames[6];
extern const uint32_t kPrimitiveTopologies[6];
extern const uint32_t kWrapModes[2];
// [0] without mip maps, [1] with, by filter mode (0 point, 1 bilinear, 2 trilinear).
extern const uint32_t kMinFilters[2][3];
extern const uint32_t kMagFilters[3];
// 0 colour, 1 depth, 2 stencil, 3 colour and depth.
extern const uint32_t kBlitMasks[4];
// 0 none, 1 invalid, 2 back, 3 to 10 colour attachments 0 to 7.
extern const uint32_t kReadDrawBuffers[11];
// The stage index of a GL shader stage, kGLInvalidEnum when it is none of them.
uint32_t ShaderStageIndex(uint32_t glStage);
}
