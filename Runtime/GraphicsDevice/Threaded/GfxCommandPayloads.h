/*
 * Lays out the records that follow a command number in the stream, so that the writing client and
 * the reading render thread agree on every offset. Each record crosses as one unit, copied
 * bytewise, and its alignment decides whether that unit starts at a multiple of 8 or of 4. Data of
 * varying length, such as names, pixels or draw ranges, stays outside: a record holds its size or
 * count, and the data travels behind it. A change to a field changes the format for both ends,
 * which is why many sizes are pinned by asserts.
 */
#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"

// The fixed parts of command payloads, one unit each. Fields holding pointers are 64-bit so the
// layout does not depend on how the compiler pads; records with such fields are 8-aligned units.

// A pointer as a payload field holds it, and back.
inline uint64_t Address(const void* pointer)
{
    // The unsigned step through uintptr_t widens a 32-bit address with zeros, never with copies of
    // its sign bit.
    return reinterpret_cast<uintptr_t>(pointer);
}

// Nothing in the value tells its type: the reader has to name the same T that the writer passed to
// Address.
template <typename T>
T* FromAddress(uint64_t address)
{
    // With 32-bit pointers the narrowing drops the upper half, which Address left zero, so the
    // round trip is exact.
    return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

struct GfxClearPayload
{
    uint32_t clearFlags;
    ColorRGBAf color;
    float depth;
    int32_t stencil;
};
// Three 4-byte fields make 12 bytes, which leaves 16 for the colour's four floats. No field needs
// 8, so the unit starts at a multiple of 4.
static_assert(sizeof(GfxClearPayload) == 28);

struct GfxMatrixPayload
{
    float values[16];
};
// The alignment is checked along with the size because the matrix travels both as a unit of its
// own, after SetWorldMatrix for one, and inside GfxDynamicBatchMeshPayload. A stricter alignment
// would move it in both places.
static_assert(sizeof(GfxMatrixPayload) == 64 && alignof(GfxMatrixPayload) == 4);

struct GfxTexturesHeader
{
    uint32_t programType;
    uint32_t count;
};

struct GfxTextureParamsPayload
{
    uint32_t textureID;
    uint32_t dimension;
    uint32_t filterMode;
    uint32_t wrapMode;
    int32_t anisotropy;
    float mipBias;
    uint8_t hasMipMaps;
    // hasMipMaps sits at offset 24, so three bytes bring colorSpace to offset 28. Naming them
    // keeps the gap part of the layout.
    uint8_t unused[3];
    uint32_t colorSpace;
    uint32_t furtherSampling;
};
static_assert(sizeof(GfxTextureParamsPayload) == 36);

struct alignas(8) GfxCreateGpuProgramPayload
{
    uint32_t programType;
    // The program type ends at offset 4 and a 64-bit field must start at a multiple of 8, so this
    // word fills the gap before source.
    uint32_t unused0;
    uint64_t source;
    uint32_t sourceSize;
    uint32_t unused1;
    uint64_t outputs;
    uint64_t reply;
};
static_assert(sizeof(GfxCreateGpuProgramPayload) == 40);

struct alignas(8) GfxBeginDynamicBatchingPayload
{
    VertexInputBindings bindings;
    uint32_t channelValue;
    uint32_t stride;
    uint32_t unused0;
    uint64_t declaration;
    uint64_t vertexCount;
    uint64_t indexCount;
    int32_t topology;
    uint32_t unused1;
};
static_assert(sizeof(GfxBeginDynamicBatchingPayload) == 80);

// The vertex and index data are the caller's to keep until the batch has been drawn.
struct alignas(8) GfxDynamicBatchMeshPayload
{
    GfxMatrixPayload matrix;
    uint64_t vertexSource;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint64_t indices;
    uint32_t indexCount;
    uint32_t channelFlags;
};
// 64 bytes of matrix, then 8 + 4 + 4 + 8 + 4 + 4 make 96 with no padding. Swapping a 4-byte field
// with an 8-byte one would open gaps.
static_assert(sizeof(GfxDynamicBatchMeshPayload) == 96);

struct GfxStatsPayload
{
    int32_t primitives;
    int32_t vertices;
    int32_t objects;
};

struct alignas(8) GfxSurfacePairPayload
{
    uint64_t first;
    uint64_t second;
};

struct alignas(8) GfxSurfaceHintPayload
{
    uint64_t surface;
    int32_t first;
    int32_t second;
};

struct alignas(8) GfxRegisterNativeTexturePayload
{
    uint32_t textureID;
    uint32_t unused0;
    uint64_t nativeTexture;
    int32_t dimension;
    uint8_t zero;
    uint8_t unused1[3];
};
static_assert(sizeof(GfxRegisterNativeTexturePayload) == 24);

struct GfxUploadTexture2DPayload
{
    int32_t textureID;
    int32_t dimension;
    // Tells the reader how many pixel bytes belong to the upload. Together with the flags and the
    // size of the stream it decides in which form they follow.
    uint32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t usageMode;
    int32_t colorSpace;
};
static_assert(sizeof(GfxUploadTexture2DPayload) == 40);

// Unlike the whole-texture uploads, this record has no flags field, so it cannot say that the data
// was passed by reference.
struct GfxUploadTextureSubData2DPayload
{
    int32_t textureID;
    uint32_t dataSize;
    int32_t mipLevel;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t colorSpace;
};
static_assert(sizeof(GfxUploadTextureSubData2DPayload) == 36);

struct GfxUploadTextureCubePayload
{
    int32_t textureID;
    uint32_t dataSize;
    uint32_t faceDataSize;
    int32_t faceWidth;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};
static_assert(sizeof(GfxUploadTextureCubePayload) == 32);

struct GfxUploadTexture3DPayload
{
    int32_t textureID;
    uint32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
};
static_assert(sizeof(GfxUploadTexture3DPayload) == 32);

struct GfxPresentPayload
{
    // 1 asks the render thread to signal this present; GfxDeviceClient::BeginFrame later waits for
    // that signal.
    uint8_t signal;
    // 1 when a block of kGfxFrameRecordSize bytes follows. The reader must take that block before
    // it looks for the next command.
    uint8_t hasFrameRecord;
    uint8_t zero[2];
    uint32_t presentCount;
};
static_assert(sizeof(GfxPresentPayload) == 8);
// PresentFrameRequest copies this many bytes from its frame pointer, so a non-null pointer must
// have at least 36 readable bytes behind it.
constexpr uint32_t kGfxFrameRecordSize = 36;

struct alignas(8) GfxCaptureScreenshotPayload
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint64_t destination;
    // Address of a byte local to GfxDeviceClient::CaptureScreenshot, which reads it after waiting
    // for the worker. The answer has to be stored before the signal is given.
    uint64_t reply;
};
static_assert(sizeof(GfxCaptureScreenshotPayload) == 32);

struct alignas(8) GfxReadbackImagePayload
{
    // Address of the caller's ImageReference, not a copy of it, so the object has to stay alive
    // until the readback is done.
    uint64_t image;
    int32_t left;
    int32_t bottom;
    int32_t width;
    int32_t height;
    int32_t destinationX;
    int32_t destinationY;
    uint64_t reply;
};
static_assert(sizeof(GfxReadbackImagePayload) == 40);

struct alignas(8) GfxGrabPayload
{
    uint64_t color;
    uint64_t depth;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(GfxGrabPayload) == 32);

struct alignas(8) GfxUpdateBufferPayload
{
    uint64_t buffer;
    int32_t usage;
    int32_t strideOrFormat;
    uint64_t size;
    uint32_t flags;
    uint32_t hasData;
};
static_assert(sizeof(GfxUpdateBufferPayload) == 32);

struct alignas(8) GfxEndBufferWritePayload
{
    uint64_t buffer;
    uint64_t offset;
    uint64_t size;
};
static_assert(sizeof(GfxEndBufferWritePayload) == 24);

struct alignas(8) GfxNamedObjectPayload
{
    uint64_t object;
    // Counts the closing zero: a name of three letters gives 4. The name's bytes are a separate
    // unit behind this record.
    uint32_t lengthWithTerminator;
    uint32_t unused;
};
static_assert(sizeof(GfxNamedObjectPayload) == 16);

struct GfxTextureNamePayload
{
    int32_t textureID;
    uint32_t lengthWithTerminator;
};

struct alignas(8) GfxRenderTargetsPayload
{
    // The array has its full length whatever the number of targets, which keeps the record one
    // fixed unit; colorCount tells how many entries count.
    uint64_t color[RenderTargetSetup::kMaxColorSurfaces];
    uint64_t depth;
    int32_t colorCount;
    int32_t mipLevel;
    int32_t cubeFace;
    uint32_t flags;
};

struct alignas(8) GfxCreateSparseTexturePayload
{
    int32_t textureID;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    int32_t colorSpace;
    uint64_t reply;
};
static_assert(sizeof(GfxCreateSparseTexturePayload) == 32);

struct GfxUploadSparseTilePayload
{
    int32_t textureID;
    int32_t tileX;
    int32_t tileY;
    int32_t mipLevel;
    uint32_t dataSize;
    int32_t pitch;
};
static_assert(sizeof(GfxUploadSparseTilePayload) == 24);

struct alignas(8) GfxReleaseDynamicChunkPayload
{
    uint32_t stride;
    uint32_t vertexCount;
    uint32_t indexCount;
    int32_t topology;
    DynamicVBOChunkHandle chunk;
};
// Four words take 16 bytes, which leaves 24 for the chunk handle. A handle that outgrows them
// stops the build here instead of shifting the stream.
static_assert(sizeof(GfxReleaseDynamicChunkPayload) == 40);

struct alignas(8) GfxDrawDynamicChunkPayload
{
    VertexInputBindings bindings;
    uint32_t channelMask;
    uint64_t declaration;
    DynamicVBOChunkHandle chunk;
    uint32_t rangeCount;
    uint32_t unused;
};
static_assert(sizeof(GfxDrawDynamicChunkPayload) == 80);

// Indexed by program type; null for a type without a program. Each bound program's parameter
// value stream follows, in type order: its length, then its bytes.
struct alignas(8) GfxSetShadersPayload
{
    uint64_t programs[6];
    uint64_t parameters[6];
};
static_assert(sizeof(GfxSetShadersPayload) == 96);

// A buffer draw; the vertex streams (GfxDrawBuffersStream each) and the draw ranges follow.
struct alignas(8) GfxDrawBuffersHeader
{
    uint64_t indexBuffer;
    int32_t streamCount;
    int32_t rangeCount;
    uint64_t declaration;
    VertexInputBindings bindings;
    uint32_t unused;
};
static_assert(sizeof(GfxDrawBuffersHeader) == 64);

struct alignas(8) GfxDrawBuffersStream
{
    uint64_t buffer;
    uint32_t stride;
    uint32_t offset;
};
// A multiple of 8, like the 64-byte header before it, so the streams lie back to back: three of
// them take 48 bytes.
static_assert(sizeof(GfxDrawBuffersStream) == 16);

// A device skinning: the source stream, the bone data, the pose and the output (client records).
struct alignas(8) GfxSkinOnGPUPayload
{
    uint64_t source;
    uint32_t sourceStride;
    uint32_t sourceOffset;
    uint64_t skinBuffer;
    uint64_t pose;
    uint64_t output;
    int32_t vertexCount;
    int32_t bonesPerVertex;
    uint32_t channelMask;
    uint32_t last;
};
static_assert(sizeof(GfxSkinOnGPUPayload) == 56);

struct GfxImmediateVector3Payload
{
    float x;
    float y;
    float z;
};

struct GfxImmediateTexCoordPayload
{
    uint32_t unit;
    float x;
    float y;
    float z;
};

// The bindings follow when hasBindings is 1.
struct GfxImmediateBeginPayload
{
    uint32_t primitiveType;
    uint32_t hasBindings;
};

// The request and the counter value it must pass; the texture ID before it and the staging
// size after it travel as units of their own.
struct alignas(8) GfxAsyncUploadWaitPayload
{
    uint64_t request;
    uint64_t counter;
};
static_assert(sizeof(GfxAsyncUploadWaitPayload) == 16);

struct GfxProcessAsyncUploadsPayload
{
    uint32_t timeSliceMilliseconds;
    uint32_t bufferSizeMegabytes;
};

// What a compute program's reflection fills, all the caller's: the render thread writes them
// before it signals.
struct alignas(8) GfxResolveComputeProgramResourcesPayload
{
    uint64_t program;
    uint64_t kernel;
    uint64_t constantBuffers;
    uint64_t parameters;
    uint8_t flags;
    // Four 64-bit fields and the flags byte end at offset 33; these seven bytes complete the 40
    // that the 8-byte alignment calls for.
    uint8_t unused[7];
};
static_assert(sizeof(GfxResolveComputeProgramResourcesPayload) == 40);
