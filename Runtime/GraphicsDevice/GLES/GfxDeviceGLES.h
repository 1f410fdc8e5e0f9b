#pragma once

#include <cstdint>
#include <map>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/MemoryBarriersGLES.h"
#include "Runtime/GraphicsDevice/GLES/RenderStateObjectsGLES.h"
#include "Runtime/GraphicsDevice/GLES/VertexDeclarationCacheGLES.h"
#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"

class ContextRegistryGLES;
class FramebufferManagerGLES;
class GlslGpuProgramGLES;
class VertexDeclarationGLES;
struct ComputeBufferGLES;
class DataBufferGLES;
struct RenderSurfaceGLES;
class TransformFeedbackSkinningGLES;
class TransformFeedbackSkinPoseBuffer;
struct TextureRecordGLES;
struct TextureUploadGLES;

// A sparse texture's tiles: their size, how many levels are sparse and the GL format row.
struct SparseTextureGLES
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t tileWidth = 1;
    int32_t tileHeight = 1;
    int32_t sparseLevels = 0;
    int32_t row = 0;
};

// What the device last bound on one texture unit.
struct TextureUnitStateGLES
{
    int32_t texture = -1;      // GL name; -1 none
    int32_t samplerSlot = 4;   // built-in sampler 0 to 3; 4 none
    int32_t targetIndex = 0;
};

// The GL state the device has set, as it last set it.
struct DeviceStateGLES
{
    // Built-in sampler slots: point or bilinear filtering, clamped or repeated.
    static constexpr int kBuiltinSamplerCount = 4;

    ApiLayerGLES* api = nullptr;
    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    uint32_t matrixDirty = 0;  // 1 world, 2 view, 4 projection

    TextureUnitStateGLES textureUnits[ApiLayerGLES::kMaxTextureUnits];
    uint32_t unitsInUse = 0;
    int32_t activeUnit = -1;
    // 0 until first used.
    uint32_t builtinSamplers[kBuiltinSamplerCount] = {};

    GlslGpuProgramGLES* program = nullptr;
    const GpuProgramParameterSet* parameters = nullptr;
    bool stagePresent[kGpuProgramStageCount] = {};

    const DeviceDepthStateGLES* depthState = nullptr;
    const DeviceStencilStateObjectGLES* stencilState = nullptr;
    const DeviceBlendStateGLES* blendState = nullptr;
    const DeviceRasterStateGLES* rasterState = nullptr;
    RenderStateObjectsGLES stateObjects;
    const DeviceDepthStateGLES* depthWithoutDepthBuffer = nullptr;
    const DeviceBlendStateGLES* blendWithoutColorWrites = nullptr;

    GfxRect viewport;
    GfxRect scissor;
    uint32_t stencilReference = 0xFFFFFFFFu;
    bool mirroredWorld = false;
    bool scissorEnabled = false;
    bool sRGBWriteRequested = false;
    int32_t appliedFramebufferSRGB = -1;
    int32_t linearTarget = -1;
};

// How the shell describes a surface of its own: its framebuffer or a texture it made.
struct ShellSurfaceDescriptionGLES
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t samples = 1;
    bool backBuffer = false;
};

// The OpenGL ES (2.0, 3.0, 3.1) and desktop GL core back end. All GL goes through its
// ApiLayerGLES; every set operation compares with what it set last and calls GL only for
// what changed. Render targets go through the active context's FramebufferManagerGLES, which
// asks the device back for clears, mip maps and texture deletion.
class GfxDeviceGLES : public GfxThreadableDevice, public FramebufferDeviceGLES
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    bool Init(GLESLevel level);
    GLESLevel GetLevel() const { return m_Level; }
    // The level asked for at initialisation, before the context's capabilities may lower it.
    GLESLevel GetRequestedLevel() const { return m_RequestedLevel; }
    ApiLayerGLES& GetApi() { return m_Api; }
    DeviceStateGLES& GetState() { return m_State; }
    ContextRegistryGLES& GetContexts() { return *m_Contexts; }
    // The active context's render targets.
    FramebufferManagerGLES& GetFramebuffers() const;
    // Binds a GL texture on a unit through the device's unit cache; sampler slots 0 to 3 are
    // the built-in samplers, 4 leaves the texture's own sampling.
    void BindTextureToUnit(uint32_t texture, int32_t targetIndex, int32_t unit, int32_t samplerSlot);
    // Draws a texture over the requested target with the active context's blitter;
    // uvOffsetAndScale as TextureBlitterGLES::Blit. The device's state objects are applied
    // again afterwards and no program stays current.
    void BlitTexture(int32_t textureID, const float uvOffsetAndScale[4]);
    // Deletes the blitter's program and buffers; the next blit builds them again.
    void ReleaseBlitResources();
    uint32_t GetBlitProgram();

    // What the framebuffer manager asks of the device.
    void ClearBoundTarget(uint32_t bits, const float color[4], int32_t stencil, float depth) override;
    void RegenerateQueuedMipMaps() override;
    void QueueMipMapRegeneration(RenderSurfaceGLES* surface) override;
    void ForgetMipMapSurface(RenderSurfaceGLES* surface) override;
    void DeleteSurfaceTexture(int32_t textureID) override { DeleteTexture(textureID); }

    // State.
    void InvalidateState() override;
    void BeforePluginEvent() override;
    void AfterPluginEvent() override { InvalidateState(); }
    int32_t GetDeviceLevel() const override { return m_Level; }
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    void BlendBarrier() override;
    const DeviceBlendState* CreateBlendState(const BlendStateDescription& description) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDescription& description) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDescription& description) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDescription& description) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override;
    void SetSRGBWrite(bool enable) override { m_State.sRGBWriteRequested = enable; }
    bool GetSRGBWrite() override;
    void SetInvertCulling(bool invert) override;
    void SetForcedCullMode(int32_t cullMode) override;
    void SetWireframe(bool wireframe) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetMirroredWorld(bool mirrored) override;
    void SetLineSmoothing(bool on);
    // The depth object like `state` (null: the current one) with depth write set to `write`,
    // and the stencil object like `state` with the write mask set; for the clear path.
    const DeviceDepthStateGLES* DepthStateWithWrite(const DeviceDepthStateGLES* state, bool write);
    const DeviceStencilStateObjectGLES* StencilStateWithWriteMask(const DeviceStencilStateObjectGLES* state,
                                                                  uint8_t writeMask);

    // Matrices, viewport, scissor.
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    Matrix4x4f GetWorldViewMatrix() override;
    Matrix4x4f GetWorldMatrix() const override { return m_State.worldMatrix; }
    Matrix4x4f GetViewMatrix() const override { return m_ViewMatrix; }
    Matrix4x4f GetProjectionMatrix() const override { return m_State.projectionMatrix; }
    Matrix4x4f GetDeviceProjectionMatrix() const override { return m_State.projectionMatrix; }
    void SetViewport(const GfxRect& rect) override;
    GfxRect GetViewport() const override { return m_State.viewport; }
    void SetScissorRect(const GfxRect& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled; }
    GfxRect GetScissorRect() const override { return m_State.scissor; }

    // Programs.
    void SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures) override;
    void SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    void SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                              const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                              const uint8_t* const parameterStreams[kGpuProgramStageCount]) override;
    bool IsShaderActive(int32_t stage) const override;
    void DestroySubProgram(ShaderSubProgram* subProgram) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    void RegisterConstantBuffer(int32_t nameID, int32_t size) override;
    ConstantBuffersGLES& GetConstantBuffers() { return m_ConstantBuffers; }

    // Buffers and drawing.
    IndexBuffer* CreateIndexBuffer() override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size, const void* data,
                      uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    void BeforeDrawCall() override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputBindings& bindings) override;
    DynamicVBO* CreateDynamicVBO() override;

    // Render surfaces and textures.
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurface* source, RenderSurface* destination) override;
    void ResolveDepthIntoTexture(RenderSurface* color, RenderSurface* depth) override;
    void DiscardContents(RenderSurface*& surface) override;
    RenderSurface* GetActiveRenderColorSurface(int32_t index) const override;
    RenderSurface* GetActiveRenderDepthSurface() const override;
    int32_t GetActiveRenderTargetCount() const override;
    RenderSurface* GetBackBufferColorSurface() const override;
    RenderSurface* GetBackBufferDepthSurface() const override;
    // Describes the active context's back buffer (size, samples, format) like the given surfaces.
    void SetBackBufferColorDepthSurface(RenderSurface* color, RenderSurface* depth) override;
    size_t GetRenderSurfaceRecordSize(bool color) const override;
    bool CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat) override;
    bool CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurface* surface) override;
    void SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second) override
    {
        (void)surface, (void)first, (void)second;
    }
    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t usageMode,
                         int32_t colorSpace) override;
    void UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel, int32_t x,
                                int32_t y, int32_t width, int32_t height, int32_t format, int32_t colorSpace) override;
    void UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize, size_t faceDataSize,
                           int32_t faceWidth, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override;
    void UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width, int32_t height,
                         int32_t depth, int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(int32_t textureID) override;
    void RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension) override;
    void UnregisterNativeTexture(int32_t textureID) override;
    void* GetNativeTexturePointer(int32_t textureID) override;
    void SetTextureName(int32_t textureID, const char* name) override;
    void SetRenderSurfaceName(RenderSurface* surface, const char* name) override;
    GfxRect CreateSparseTexture(int32_t textureID, int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                int32_t colorSpace) override;
    void UploadSparseTextureTile(int32_t textureID, int32_t tileX, int32_t tileY, int32_t mipLevel,
                                 const uint8_t* data, size_t dataSize, int32_t pitch) override;
    // The shell's own framebuffer (flags 0x40: no storage of its own) or texture as a render
    // surface; `existing` is filled in when given, else a surface is allocated.
    RenderSurfaceGLES* CreateRenderSurfaceForShell(RenderSurfaceGLES* existing, bool color, int32_t dimension,
                                                   int32_t textureID, uint32_t renderbuffer, int32_t renderTextureFormat,
                                                   uint32_t flags, const ShellSurfaceDescriptionGLES& description);
    RenderSurfaceGLES* CreateExternalSurface(bool color, const ShellSurfaceDescriptionGLES& description);
    // The texture ID through which the shell's GL texture is reached (a new ID when the surface
    // has none); 0 when there is neither an ID nor a texture.
    int32_t RegisterShellTexture(RenderSurfaceGLES* surface, GLuint texture);
    // The GL format row a surface holds (the default render-texture format's for the back buffer).
    int32_t GetSurfaceFormat(const RenderSurfaceGLES& surface) const;
    MemoryBarriersGLES& GetBarriers() { return m_Barriers; }
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    int32_t GetDefaultRenderTextureFormat() const override;
    int32_t GetDefaultHDRRenderTextureFormat() const override;
    void SetStereoTarget(int32_t eye) override;

    // Compute. Without compute shaders programs are null and buffers are not made.
    // The code is GLSL of exactly codeSize bytes, with or without a terminating zero.
    ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z) override;
    void ResolveComputeProgramResources(ComputeProgram*& program, ComputeKernelResources& kernel,
                                        std::vector<ComputeConstantBufferLayout>& layouts,
                                        std::vector<ComputeNamedUniform>& uniforms, bool update) override;
    void SetComputeUniform(ComputeProgram* program, const ComputeUniform& uniform, size_t size,
                           const void* data) override;
    void UpdateComputeResources(const ComputeResources& resources) override;
    void CreateComputeBuffer(int32_t bufferID, uint32_t count, uint32_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(int32_t bufferID) override;
    void SetComputeBufferData(int32_t bufferID, const void* data, size_t size) override;
    void GetComputeBufferData(int32_t bufferID, void* destination, size_t size) override;
    void CopyComputeBufferCount(int32_t sourceID, int32_t destinationID, uint32_t byteOffset) override;
    void SetComputeBufferCounterValue(int32_t bufferID, uint32_t value);
    // Uniform blocks of compute programs, by handle; without compute shaders every handle is 0.
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeConstantBufferHandle* handles) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles) override;
    // Uploads the entries whose bit is set in dirtyMask from data + offset, then binds every
    // entry with a binding point.
    // An entry whose bytes lie beyond dataSize is skipped with an error.
    void UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles, uint32_t dirtyMask, size_t dataSize,
                                      const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                      const int32_t* bindingPoints) override;
    // counterInfo: low half the counter binding, high half the byte offset in the shared
    // counter buffer; negative for none. bindingPoint 0x7FFFFFFF binds no storage buffer.
    void BindComputeBuffer(int32_t bufferID, int32_t bindingPoint, int64_t counterInfo, bool resetCounter,
                           bool markUsed, bool written);
    void SetRandomWriteTargetTexture(int32_t index, int32_t textureID) override;
    void SetRandomWriteTargetBuffer(int32_t index, int32_t bufferID) override;
    void ClearRandomWriteTargets() override;
    bool HasActiveRandomWriteTarget() const override { return m_HighestRandomWrite != -1; }
    void DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount) override;
    void DrawNullGeometryIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset) override;

    // Skinning on the GPU by transform feedback; null pose buffers without it. The pose
    // buffers are TransformFeedbackSkinPoseBuffer records.
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int32_t boneCount) override;
    // False (logged) when no bone upload method holds that many bones.
    bool UploadSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* bones, uint32_t count);
    // channelMask: bit 0 position, 1 normal, 7 tangent; jobs run at the first flushing call.
    void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* boneData, GPUSkinPoseBuffer* pose,
                   VertexBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                   bool flush) override;
    void ReleaseSkinningPrograms();
    TransformFeedbackSkinningGLES* GetSkinning() { return m_Skinning; }

    // Frames and ownership.
    int32_t GetFrameStatsResetMode() const override { return 0; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void RecreateAfterContextLoss() override;
    void FinishRendering() override { m_Api.glFinish(); }
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void SetActiveContext(void* context) override;
    bool QueryFeatureEnabled() const override { return true; }

private:
    void InitDeviceState();
    void ResetDeviceBookkeeping();
    void ResetDeviceState();
    void ApplyFrontFace();
    void SetStateDefaults();
    void ApplyBlendState(const DeviceBlendStateGLES* state);
    void ApplyRasterState(const DeviceRasterStateGLES* state);
    FramebufferManagerGLES& Framebuffers() const { return GetFramebuffers(); }
    const RenderTargetSetup& ActiveSetup() const;
    bool IsActiveColorSurfaceDummy() const;
    bool IsActiveDepthSurfaceDummy() const;
    uint32_t BuiltinSampler(int32_t slot);
    void DeleteBuiltinSamplers();
    void ReapplyStateAfterBlit();
    void SendBuiltinMatrices(uint32_t dirty);
    void SendBuiltinMatrix(int entry, const Matrix4x4f& matrix);
    TextureRecordGLES* TextureRecordForWork(int32_t textureID, int32_t dimension);
    size_t UploadTextureData(int32_t textureID, TextureUploadGLES& upload);
    void CreateColorSurfaceStorage(RenderSurfaceGLES& surface, int32_t row);
    void CreateDepthSurfaceStorage(RenderSurfaceGLES& surface, int32_t row);
    void EnsureSurfaceTextureRecord(RenderSurfaceGLES& surface);
    void CreateSurfaceStorage(RenderSurfaceGLES& surface);
    bool NeedsResolve(const RenderSurfaceGLES& current, const RenderSurfaceGLES* destination);
    void ResolveInto(RenderSurfaceGLES& destination, RenderSurfaceGLES& source);
    RenderSurfaceGLES* CreateResolveSurface(RenderSurfaceGLES& source, const RenderSurfaceGLES* destination);
    void FinishGrab(GLuint savedDraw, RenderSurfaceGLES* temporary);
    bool CanCopyBetween(int32_t sourceRow, int32_t destinationRow) const;
    bool CanResolveStraightInto(const RenderSurfaceGLES& source, const RenderSurfaceGLES& destination) const;
    void CopyIntoTexture(RenderSurfaceGLES& source, GLuint sourceFramebuffer, RenderSurfaceGLES& destination,
                         const TextureRecordGLES& record, int32_t x, int32_t y, int32_t width, int32_t height);
    void ReadPixelsInto(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                        int32_t destinationX, int32_t destinationY, int32_t pixelBytes);
    void SetProgramUniform(GLuint program, const ComputeUniform& uniform, const void* data);
    ComputeBufferGLES* FindComputeBuffer(int32_t bufferID) const;
    void BindCounter(ComputeBufferGLES& buffer, int64_t counterInfo, bool resetCounter);
    void BindRandomWriteTexture(int32_t textureID, int32_t unit);
    void BindRandomWriteTargets();
    void BindRandomWriteBuffer(int32_t slot);
    void SetRandomWriteSlot(int32_t index, int32_t textureID, int32_t bufferID);
    void ReleaseComputeBuffers();
    void BindVertexAttributes(const VertexDeclarationGLES& declaration, const VertexInputBindings& bindings,
                              const VertexStreamSource* streams, int32_t streamCount, int32_t baseVertex,
                              uint32_t largestVertexCount);

    ApiLayerGLES m_Api;
    DeviceStateGLES m_State;
    ConstantBuffersGLES m_ConstantBuffers;
    VertexDeclarationCacheGLES m_VertexDeclarations;
    ContextRegistryGLES* m_Contexts = nullptr;
    dynamic_array<RenderSurfaceGLES*> m_PendingMipMapSurfaces{kMemDynamicArray};
    MemoryBarriersGLES m_Barriers;
    TransformFeedbackSkinningGLES* m_Skinning = nullptr;
    static constexpr int32_t kMaxRandomWriteTargets = 8;
    static constexpr int kCounterSlots = 256;
    std::map<int32_t, ComputeBufferGLES*, std::less<int32_t>,
             FixedLabelStlAllocator<std::pair<const int32_t, ComputeBufferGLES*>, kMemGfxDevice>>
        m_ComputeBuffers;
    DataBufferGLES* m_SharedCounters = nullptr;
    std::map<ComputeConstantBufferHandle, DataBufferGLES*, std::less<ComputeConstantBufferHandle>,
             FixedLabelStlAllocator<std::pair<const ComputeConstantBufferHandle, DataBufferGLES*>, kMemGfxDevice>>
        m_ComputeConstantBuffers;
    ComputeBufferGLES* m_CounterSlots[kCounterSlots] = {};
    int32_t m_RandomWriteTextures[kMaxRandomWriteTargets] = {};
    int32_t m_RandomWriteBuffers[kMaxRandomWriteTargets] = {};
    int32_t m_HighestRandomWrite = -1;
    std::map<int32_t, SparseTextureGLES, std::less<int32_t>,
             FixedLabelStlAllocator<std::pair<const int32_t, SparseTextureGLES>, kMemGfxDevice>>
        m_SparseTextures;
    GLESLevel m_Level = kGLESLevelNone;
    GLESLevel m_RequestedLevel = kGLESLevelNone;
    Matrix4x4f m_ViewMatrix;
    Matrix4x4f m_ViewProjectionMatrix;
    uint32_t m_BoundIndexBuffer = 0;
    bool m_Wireframe = false;
    bool m_DeviceReady = false;
};

// Creates and initialises the device for a renderer code (8 ES 2.0, 11 ES 3.x with the level
// from the shell's API choice, 17 desktop GL core); null for any other code.
GfxDevice* CreateGfxDeviceGLES(int32_t rendererCode);
// Lets graphics start-up (InitializeGfxDevice) make this device for the GL renderer codes.
void RegisterGfxDeviceGLESFactory();
// The device initialised last (null once it is destroyed) and its device state.
GfxDeviceGLES* GetCurrentGfxDeviceGLES();
DeviceStateGLES* GetCurrentDeviceStateGLES();
// The level of the GLES device initialised last.
GLESLevel GetCurrentGLESLevel();
// The render targets of the current GLES device's active context, for the shell's surfaces;
// null without a device.
FramebufferManagerGLES* GetMainFramebufferManager();
