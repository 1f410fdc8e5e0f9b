#pragma once

#include <cstdint>

// Records that cross the device interface. The device only passes the state descriptions on;
// the back ends turn them into their own state objects.

struct ColorRGBAf
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct GfxRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

enum GfxClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
};

enum GfxPrimitiveType : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// One texture for a program stage: the unit, the sampler or dimension word the back end
// passes on, and the texture.
struct GfxTextureBinding
{
    int32_t unit;
    int32_t sampler;
    int32_t textureID;
};
static_assert(sizeof(GfxTextureBinding) == 12, "texture bindings are read straight from parameter streams");

struct BlendStateDescription
{
    uint8_t colorWriteMask = 15;
    uint8_t blendEnabled = 0;
    uint8_t sourceColor = 1;
    uint8_t destinationColor = 0;
    uint8_t sourceAlpha = 1;
    uint8_t destinationAlpha = 0;
    uint8_t colorOperation = 0;
    uint8_t alphaOperation = 0;
    uint8_t alphaToMask = 0;
};

struct DepthStateDescription
{
    uint8_t write = 1;
    int8_t compareFunction = 4;  // 0 to 8
};

struct StencilStateDescription
{
    uint8_t enabled = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    uint8_t frontCompare = 8;
    uint8_t frontPass = 0;
    uint8_t frontFail = 0;
    uint8_t frontDepthFail = 0;
    uint8_t backCompare = 8;
    uint8_t backPass = 0;
    uint8_t backFail = 0;
    uint8_t backDepthFail = 0;
};

struct RasterStateDescription
{
    int32_t cullMode = 2;  // 0 off, 1 front, 2 back
    int32_t depthBias = 0;
    float slopeDepthBias = 0.0f;
};

// Immutable state objects owned by the device; equal descriptions give the same object.
struct DeviceBlendState
{
    BlendStateDescription description;
};
struct DeviceDepthState
{
    DepthStateDescription description;
};
struct DeviceStencilState
{
    StencilStateDescription description;
};
struct DeviceRasterState
{
    RasterStateDescription description;
};

// One colour or depth surface. A back end's record continues past these fields; its size is
// what the device's GetRenderSurfaceRecordSize answers.
struct RenderSurface
{
    static constexpr uint32_t kFlagNoStorage = 0x40;

    int32_t textureID;
    int32_t width;
    int32_t height;
    int32_t depth;  // slices; 1 for depth surfaces
    int32_t samples;
    uint32_t flags;
    int32_t dimension;
    // Pending actions for the next binding, which takes them into its setup (2: contents not
    // needed, set by a discard).
    uint8_t loadAction;
    uint8_t storeAction;
    bool colorSurface;
    bool backBuffer;
};

struct RenderTargetSetup
{
    static constexpr int kMaxColorSurfaces = 8;

    RenderSurface* color[kMaxColorSurfaces] = {};
    RenderSurface* depth = nullptr;
    int32_t colorCount = 0;
    // The surfaces' pending actions at the time they were bound.
    uint8_t colorLoadAction[kMaxColorSurfaces] = {};
    uint8_t colorStoreAction[kMaxColorSurfaces] = {};
    uint8_t depthLoadAction = 0;
    uint8_t depthStoreAction = 0;
    int32_t mipLevel = 0;
    int32_t cubeFace = -1;
    uint32_t flags = 0;
};

// Sampling values of one texture.
struct GfxTextureParams
{
    int32_t filterMode = 1;
    int32_t wrapMode = 0;
    int32_t anisotropy = 1;
    float mipBias = 0.0f;
    bool hasMipMaps = false;
    int32_t colorSpace = 0;
    // 0 compare (less-or-equal), 1 sample raw values, 2 leave the comparison state alone.
    int32_t shadowSamplingMode = 2;
    bool nonPowerOfTwo = false;
};
