#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/Layer.h"

// Pixel formats and texture types by the platform's numbers.
enum MTLPixelFormat : uint32_t
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
};
enum MTLTextureType : uint32_t
{
    MTLTextureType2D = 2,
    MTLTextureType2DMultisample = 4,
    MTLTextureTypeCube = 5,
    MTLTextureType3D = 7,
};

struct MTLTextureDescriptor
{
    uint32_t textureType = MTLTextureType2D;
    uint32_t pixelFormat = MTLPixelFormatBGRA8Unorm;
    uint32_t width = 1, height = 1, depth = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;
    uint32_t arrayLength = 1;

    static MTLTextureDescriptor Texture2DDescriptor(uint32_t pixelFormat, uint32_t width, uint32_t height, bool mipmapped);
};

// One replaceRegion: call as the texture received it, with a copy of the bytes it read (one
// image: bytesPerImage, or bytesPerRow x height when that is 0, or all of `size` when both are).
struct MTLRegionWrite
{
    uint32_t x, y, z, width, height, depth;
    uint32_t level, slice;
    uint32_t bytesPerRow, bytesPerImage;
    std::vector<uint8_t> bytes;
};

class MTLTexture
{
public:
    explicit MTLTexture(const MTLTextureDescriptor& descriptor) : descriptor(descriptor) {}
    // `size` is how many bytes the caller vouches for at `bytes`; the stand-in copies no more.
    void ReplaceRegion(uint32_t x, uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t level,
                       uint32_t slice, const void* bytes, size_t size, uint32_t bytesPerRow, uint32_t bytesPerImage);
    // Level 0, slice 0 as rows of bytesPerRow from the top; what Clear loads fill and
    // GetBytes reads. Empty until first filled; 4 bytes a pixel.
    void Fill(const double color[4]);
    bool GetBytes(void* destination, uint32_t bytesPerRow, uint32_t x, uint32_t y, uint32_t width,
                  uint32_t height) const;
    MTLTextureDescriptor descriptor;
    std::string label;
    std::vector<MTLRegionWrite> writes;
    std::vector<uint8_t> contents;
};
using MTLTextureRef = std::shared_ptr<MTLTexture>;

// Host memory standing in for a shared-storage buffer.
class MTLBuffer
{
public:
    explicit MTLBuffer(size_t length) : bytes(length, 0) {}
    void* Contents() { return bytes.data(); }
    size_t Length() const { return bytes.size(); }
    std::vector<uint8_t> bytes;
    std::string label;
};
using MTLBufferRef = std::shared_ptr<MTLBuffer>;

struct NSError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};

class MTLFunction
{
public:
    explicit MTLFunction(std::string name) : name(std::move(name)) {}
    std::string name;
};
using MTLFunctionRef = std::shared_ptr<MTLFunction>;

// Compiled source: a function is found when the source names it followed by "(".
class MTLLibrary
{
public:
    explicit MTLLibrary(std::string source) : source(std::move(source)) {}
    MTLFunctionRef NewFunctionWithName(const std::string& name) const;
    std::string source;
};
using MTLLibraryRef = std::shared_ptr<MTLLibrary>;

enum MTLSamplerMinMagFilter : uint32_t
{
    MTLSamplerMinMagFilterNearest = 0,
    MTLSamplerMinMagFilterLinear = 1,
};
enum MTLSamplerMipFilter : uint32_t
{
    MTLSamplerMipFilterNotMipmapped = 0,
    MTLSamplerMipFilterNearest = 1,
    MTLSamplerMipFilterLinear = 2,
};
enum MTLSamplerAddressMode : uint32_t
{
    MTLSamplerAddressModeClampToEdge = 0,
    MTLSamplerAddressModeRepeat = 2,
};

struct MTLSamplerDescriptor
{
    uint32_t minFilter = MTLSamplerMinMagFilterNearest;
    uint32_t magFilter = MTLSamplerMinMagFilterNearest;
    uint32_t mipFilter = MTLSamplerMipFilterNotMipmapped;
    uint32_t maxAnisotropy = 1;
    uint32_t sAddressMode = MTLSamplerAddressModeClampToEdge;
    uint32_t tAddressMode = MTLSamplerAddressModeClampToEdge;
    uint32_t rAddressMode = MTLSamplerAddressModeClampToEdge;
    std::string label;
};

class MTLSamplerState
{
public:
    explicit MTLSamplerState(const MTLSamplerDescriptor& descriptor) : descriptor(descriptor) {}
    MTLSamplerDescriptor descriptor;
};
using MTLSamplerStateRef = std::shared_ptr<MTLSamplerState>;

class CAMetalDrawable
{
public:
    MTLTextureRef texture;
};
using CAMetalDrawableRef = std::shared_ptr<CAMetalDrawable>;

// Completion handlers run on a thread of the buffer's own after Commit, as the GPU would call
// them; WaitUntilCompleted (and the destructor) wait for that thread.
enum MTLLoadAction : uint32_t
{
    MTLLoadActionDontCare = 0,
    MTLLoadActionLoad = 1,
    MTLLoadActionClear = 2,
};
enum MTLStoreAction : uint32_t
{
    MTLStoreActionDontCare = 0,
    MTLStoreActionStore = 1,
    MTLStoreActionMultisampleResolve = 2,
};

struct MTLRenderPassAttachmentDescriptor
{
    MTLTexture* texture = nullptr;
    MTLTexture* resolveTexture = nullptr;
    uint32_t level = 0, slice = 0;
    uint32_t loadAction = MTLLoadActionDontCare;
    uint32_t storeAction = MTLStoreActionDontCare;
    double clearColor[4] = {0, 0, 0, 1};
    double clearDepth = 1.0;
    uint32_t clearStencil = 0;
};

struct MTLRenderPassDescriptor
{
    static constexpr int kColorAttachments = 8;
    MTLRenderPassAttachmentDescriptor colorAttachments[kColorAttachments];
    MTLRenderPassAttachmentDescriptor depthAttachment;
    MTLRenderPassAttachmentDescriptor stencilAttachment;
};

struct MTLViewport
{
    double originX, originY, width, height, znear, zfar;
};
struct MTLScissorRect
{
    uint32_t x, y, width, height;
};

// Vertex layouts of a pipeline: attribute i reads `format` at `offset` of buffer `bufferIndex`;
// layout b says how buffer b steps (0 constant, 1 per vertex). Format 0 leaves the attribute out.
struct MTLVertexAttributeDescriptor
{
    uint32_t format = 0;
    uint32_t offset = 0;
    uint32_t bufferIndex = 0;
};
struct MTLVertexBufferLayoutDescriptor
{
    uint32_t stride = 0;
    uint32_t stepFunction = 1;
    uint32_t stepRate = 1;
};
struct MTLVertexDescriptor
{
    static constexpr int kSlots = 31;
    MTLVertexAttributeDescriptor attributes[kSlots];
    MTLVertexBufferLayoutDescriptor layouts[kSlots];
};

struct MTLRenderPipelineColorAttachmentDescriptor
{
    uint32_t pixelFormat = MTLPixelFormatInvalid;
    bool blendingEnabled = false;
    uint32_t rgbBlendOperation = 0, alphaBlendOperation = 0;
    uint32_t sourceRGBBlendFactor = 1, sourceAlphaBlendFactor = 1;
    uint32_t destinationRGBBlendFactor = 0, destinationAlphaBlendFactor = 0;
    uint32_t writeMask = 15;
};

struct MTLRenderPipelineDescriptor
{
    static constexpr int kColorAttachments = 8;
    MTLRenderPipelineColorAttachmentDescriptor colorAttachments[kColorAttachments];
    uint32_t depthAttachmentPixelFormat = MTLPixelFormatInvalid;
    uint32_t stencilAttachmentPixelFormat = MTLPixelFormatInvalid;
    uint32_t sampleCount = 1;
    MTLFunctionRef vertexFunction;
    MTLFunctionRef fragmentFunction;
    MTLVertexDescriptor vertexDescriptor;
    std::string label;
};

class MTLRenderPipelineState
{
public:
    explicit MTLRenderPipelineState(const MTLRenderPipelineDescriptor& descriptor) : descriptor(descriptor) {}
    MTLRenderPipelineDescriptor descriptor;
};
using MTLRenderPipelineStateRef = std::shared_ptr<MTLRenderPipelineState>;

struct MTLStencilDescriptor
{
    uint32_t stencilCompareFunction = 7;
    uint32_t stencilFailureOperation = 0, depthFailureOperation = 0, depthStencilPassOperation = 0;
    uint32_t readMask = 0xFF, writeMask = 0xFF;
};

struct MTLDepthStencilDescriptor
{
    uint32_t depthCompareFunction = 7;
    bool depthWriteEnabled = false;
    // Absent faces do no stencil test.
    std::shared_ptr<MTLStencilDescriptor> frontFaceStencil;
    std::shared_ptr<MTLStencilDescriptor> backFaceStencil;
    std::string label;
};

class MTLDepthStencilState
{
public:
    explicit MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor) : descriptor(descriptor) {}
    MTLDepthStencilDescriptor descriptor;
};
using MTLDepthStencilStateRef = std::shared_ptr<MTLDepthStencilState>;

// One draw as the encoder accepted it, with the state it would have drawn with.
struct MTLDrawRecord
{
    uint32_t primitiveType;
    bool indexed;
    uint32_t vertexStart, vertexCount;
    uint32_t indexCount, indexType;
    MTLBuffer* indexBuffer;
    uint32_t indexBufferOffset;
    MTLRenderPipelineState* pipeline;
};

// Records every call in `calls`; EndEncoding performs the pass's Clear loads (filling the
// attachment) and its resolves (copying into the resolve texture).
class MTLRenderCommandEncoder
{
public:
    explicit MTLRenderCommandEncoder(const MTLRenderPassDescriptor& pass) : pass(pass) {}
    static constexpr int kBufferSlots = 31;
    static constexpr int kTextureSlots = 32;
    void SetViewport(const MTLViewport& value);
    void SetScissorRect(const MTLScissorRect& value);
    void SetRenderPipelineState(MTLRenderPipelineState* state);
    void SetDepthStencilState(MTLDepthStencilState* state);
    void SetStencilReferenceValue(uint32_t value);
    void SetCullMode(uint32_t mode);
    void SetFrontFacingWinding(uint32_t winding);
    void SetDepthBias(float bias, float slopeScale, float clamp);
    void SetTriangleFillMode(uint32_t mode);
    void SetVertexBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index);
    void SetFragmentBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index);
    void SetFragmentTexture(MTLTexture* texture, uint32_t index);
    void SetFragmentSamplerState(MTLSamplerState* sampler, uint32_t index);
    // Draws are validated: a pipeline must be set, every buffer its vertex descriptor reads must
    // be bound, and indices must lie inside the index buffer. A refused draw is appended to
    // `errors` instead of `draws`.
    void DrawPrimitives(uint32_t primitiveType, uint32_t vertexStart, uint32_t vertexCount);
    void DrawIndexedPrimitives(uint32_t primitiveType, uint32_t indexCount, uint32_t indexType, MTLBuffer* indexBuffer,
                               uint32_t indexBufferOffset);
    void EndEncoding();

    MTLRenderPassDescriptor pass;
    MTLViewport viewport{};
    MTLScissorRect scissor{};
    MTLRenderPipelineState* pipeline = nullptr;
    MTLDepthStencilState* depthStencil = nullptr;
    uint32_t stencilReference = 0;
    uint32_t cullMode = 0, winding = 0, fillMode = 0;
    float depthBias = 0, depthSlopeScale = 0, depthClamp = 0;
    struct BufferBinding
    {
        MTLBuffer* buffer = nullptr;
        uint32_t offset = 0;
    };
    BufferBinding vertexBuffers[kBufferSlots];
    BufferBinding fragmentBuffers[kBufferSlots];
    MTLTexture* fragmentTextures[kTextureSlots] = {};
    MTLSamplerState* fragmentSamplers[kTextureSlots] = {};
    std::vector<MTLDrawRecord> draws;
    std::vector<std::string> errors;
    bool ended = false;
    // Off, the encoder keeps its state and draws but appends nothing to `calls`.
    bool recording = true;
    std::vector<std::string> calls;

private:
    void Record(const char* call);
    bool Validate(const char* call);
};

class MTLBlitCommandEncoder
{
public:
    void GenerateMipmapsForTexture(MTLTexture* texture);
    // Copies level-0 slice-0 contents (4 bytes a pixel), as the stand-in keeps them.
    void CopyFromTexture(MTLTexture* source, uint32_t sourceX, uint32_t sourceY, uint32_t width, uint32_t height,
                         MTLTexture* destination);
    void EndEncoding() { calls.push_back("endEncoding"); }
    std::vector<std::string> calls;
};
using MTLBlitCommandEncoderRef = std::shared_ptr<MTLBlitCommandEncoder>;
using MTLRenderCommandEncoderRef = std::shared_ptr<MTLRenderCommandEncoder>;

class MTLCommandBuffer
{
public:
    ~MTLCommandBuffer();
    void PresentDrawable(const CAMetalDrawableRef& drawable) { presented.push_back(drawable); }
    void AddCompletedHandler(std::function<void(MTLCommandBuffer*)> handler);
    MTLRenderCommandEncoderRef RenderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& pass);
    MTLBlitCommandEncoderRef BlitCommandEncoder();
    void Commit();
    void WaitUntilCompleted();
    bool IsCompleted() const { return completed.load(); }

    std::vector<CAMetalDrawableRef> presented;
    std::vector<MTLRenderCommandEncoderRef> encoders;
    std::vector<MTLBlitCommandEncoderRef> blitEncoders;
    // Whether the render encoders it makes record their calls.
    bool recording = true;
    bool committed = false;
    // What a test sets to hold completion back until it is released.
    std::atomic<bool> holdCompletion{false};

private:
    std::vector<std::function<void(MTLCommandBuffer*)>> m_Handlers;
    std::thread m_CompletionThread;
    std::atomic<bool> completed{false};
};
using MTLCommandBufferRef = std::shared_ptr<MTLCommandBuffer>;

class MTLCommandQueue
{
public:
    MTLCommandBufferRef CommandBuffer();
    std::vector<MTLCommandBufferRef> buffers;
    // Off, buffers are neither kept here nor record their encoders' calls.
    bool recording = true;
};
using MTLCommandQueueRef = std::shared_ptr<MTLCommandQueue>;

class MTLDevice
{
public:
    // Whether textures of this many samples can be made; a device that does not answer the
    // question (respondsToSampleCountQuery false) is never asked.
    bool SupportsTextureSampleCount(uint32_t count) const { return (supportedSampleCounts & count) != 0; }

    // A texture of the descriptor, kept in madeTextures too.
    MTLTextureRef NewTextureWithDescriptor(const MTLTextureDescriptor& descriptor);
    MTLCommandQueueRef NewCommandQueue();
    MTLSamplerStateRef NewSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor);
    MTLBufferRef NewBufferWithLength(size_t length);
    MTLBufferRef NewBufferWithBytes(const void* bytes, size_t length);
    // Refused with an error when a function is missing or an attribute reads a buffer without
    // a stride; made otherwise.
    MTLRenderPipelineStateRef NewRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& descriptor,
                                                                   std::shared_ptr<NSError>* error);
    MTLDepthStencilStateRef NewDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor& descriptor);
    // A source line "#error text" fails with that text as the failure reason; "#warning text"
    // compiles and still reports the text.
    MTLLibraryRef NewLibraryWithSource(const std::string& source, std::shared_ptr<NSError>* error);
    // What a test sets to model a device that refuses to make textures.
    bool refuseTextures = false;

    std::vector<std::string> calls;
    std::vector<MTLTextureRef> madeTextures;
    std::string name = "Stand-in GPU";
    bool respondsToSampleCountQuery = true;
    uint32_t supportedSampleCounts = 1 | 2 | 4;
};

// The framework's class lookup: true for the descriptor classes the stand-in models.
bool MetalClassNamed(const char* name);

class CAMetalLayer : public HostLayer
{
public:
    void SetPresentsWithTransaction(bool value);
    void SetDrawsAsynchronously(bool value);
    void SetBackgroundColor(float red, float green, float blue, float alpha);
    void SetDevice(MTLDevice* value);
    void SetPixelFormat(uint32_t value);
    void SetFramebufferOnly(bool value);
    void SetDrawableSize(double width, double height);
    // A drawable of the drawable size and pixel format; null while withheld.
    CAMetalDrawableRef NextDrawable();

    bool presentsWithTransaction = false;
    bool drawsAsynchronously = false;
    float backgroundColor[4] = {};
    MTLDevice* device = nullptr;
    uint32_t pixelFormat = MTLPixelFormatBGRA8Unorm;
    bool framebufferOnly = true;
    double drawableWidth = 0, drawableHeight = 0;
    // What a test sets to model an exhausted drawable pool or a drawable without texture.
    bool withholdDrawables = false;
    bool drawablesWithoutTexture = false;
    std::vector<std::string> calls;
};
