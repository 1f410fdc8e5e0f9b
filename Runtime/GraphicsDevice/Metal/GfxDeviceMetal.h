#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"
#include "Runtime/GraphicsDevice/Metal/BufferMetal.h"
#include "Runtime/GraphicsDevice/Metal/ConstantBufferRingMetal.h"
#include "Runtime/GraphicsDevice/Metal/FinalBlitMetal.h"
#include "Runtime/GraphicsDevice/Metal/PipelineKeyMetal.h"
#include "Runtime/GraphicsDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/GraphicsDevice/Metal/StateSetMetal.h"
#include "Runtime/GraphicsDevice/Metal/TextureRecordMetal.h"
#include "Runtime/GraphicsDevice/Metal/VertexDeclarationMetal.h"

class MTLDevice;
class MTLCommandBuffer;
class MTLCommandQueue;
class MTLSamplerState;
class MTLRenderCommandEncoder;
class MTLRenderPipelineState;
class MTLDepthStencilState;
class MTLBuffer;
class GpuProgramMetal;

// The graphics device on Metal. The shell owns the Metal device, the queue, the layer and the
// drawables (reached through MetalShellFunctions); this device owns the command buffer of each
// frame and everything it creates. The device is a singleton.
class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    GfxDeviceMetal();
    ~GfxDeviceMetal() override;

    // The shell's frame hooks, on the main thread.
    void StartFrame(RenderSurface* color, RenderSurface* depth);
    // The frame's command buffer with a completion handler that records the frame as
    // completed; the device keeps none. Null when there was none.
    std::shared_ptr<MTLCommandBuffer> FinishFrame();
    MTLCommandBuffer* GetCurrentCommandBuffer() const { return m_CommandBuffer.get(); }
    void SetShellBackBufferSurfaces(RenderSurface* color, RenderSurface* depth);
    int32_t GetFrameNumber() const { return m_FrameNumber.load(); }
    // The frame number of the last command buffer Metal reported completed; written on
    // Metal's completion thread.
    int32_t GetCompletedFrameNumber() const { return m_CompletedFrame.load(); }
    ConstantBufferRingMetal& GetConstantRing() { return m_Ring; }

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    const DeviceBlendState* CreateBlendState(const BlendStateDescription& description) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDescription& description) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDescription& description) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDescription& description) override;
    void SetBlendState(const DeviceBlendState* state) override { m_Blend = state; }
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override;
    void SetInvertProjectionMatrix(bool invert) override;
    void SetGlobalDepthBias(float bias, float slopeBias) override;
    void SetSRGBWrite(bool enable) override { m_SRGBWrite = enable; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetInvertCulling(bool invert) override;
    void SetForcedCullMode(int32_t cullMode) override;
    void SetWireframe(bool wireframe) override;
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    Matrix4x4f GetWorldViewMatrix() override;
    Matrix4x4f GetWorldMatrix() const override { return m_World; }
    Matrix4x4f GetViewMatrix() const override { return m_View; }
    Matrix4x4f GetProjectionMatrix() const override { return m_Projection; }
    Matrix4x4f GetDeviceProjectionMatrix() const override { return m_DeviceProjection; }
    void SetMirroredWorld(bool mirrored) override;
    void SetViewport(const GfxRect& rect) override;
    GfxRect GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const GfxRect& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    GfxRect GetScissorRect() const override { return m_Scissor; }

    void SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures) override;
    void SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    void SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                              const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                              const uint8_t* const parameterStreams[kGpuProgramStageCount]) override;
    bool IsShaderActive(int32_t programType) const override;
    void DestroySubProgram(ShaderSubProgram* subProgram) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;

    IndexBuffer* CreateIndexBuffer() override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size, const void* data,
                      uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    // Replaces the buffer's current copy by a zero-filled Metal buffer of its size.
    void RecreateBuffer(GfxBuffer* buffer);
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputBindings& bindings) override;
    // Render states and the pipeline of a draw; false when its pipeline could not be made, and
    // the draw is skipped.
    bool ApplyRenderState(const VertexDeclarationMetal& declaration, const VertexStreamSource* streams,
                          int32_t streamCount, const VertexInputBindings& bindings);
    size_t GetPipelineCacheSize() const { return m_PipelineCache.size(); }
    size_t GetDepthStencilCacheSize() const { return m_DepthStencilCache.size(); }

    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurface* source, RenderSurface* destination) override;
    void DiscardContents(RenderSurface*& surface) override;
    RenderSurface* GetActiveRenderColorSurface(int32_t index) const override;
    RenderSurface* GetActiveRenderDepthSurface() const override { return m_ActiveTargets.depth; }
    int32_t GetActiveRenderTargetCount() const override { return m_ActiveTargets.colorCount; }
    size_t GetRenderSurfaceRecordSize(bool color) const override;
    bool CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat) override;
    bool CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurface* surface) override;
    void SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second) override;
    void SetRenderSurfaceName(RenderSurface* surface, const char* name) override;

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
    void UnregisterNativeTexture(int32_t textureID) override { DeleteTexture(textureID); }
    void* GetNativeTexturePointer(int32_t textureID) override;
    void SetTextureName(int32_t textureID, const char* name) override;
    // Render passes: 0 targets set and no pass yet, 1 a pass open, 2 the last pass ended.
    int32_t GetPassState() const { return m_PassState; }
    MTLRenderCommandEncoder* GetCurrentEncoder() const { return m_Encoder.get(); }
    void BeginRenderPass(uint32_t clearFlags, const ColorRGBAf& color, int32_t stencil, float depth);
    void EnsureRenderPass();
    void EndRenderPass();
    // Level-0 pixels of a region of the surface (x, y from the bottom), top row first, as
    // texture format 4, 14, 17 or 20. Commits and waits for the frame's work, then starts a new
    // command buffer. False for a region outside the surface.
    bool ReadSurfaceRegion(RenderSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                           dynamic_array<uint8_t>& pixels, int32_t& format);
    // The shell's blit of the back buffer into a target of another size: prepared for the
    // target (false without the blit program), then drawn from the texture of an ID in a pass
    // of its own, after the open pass ends.
    bool PrepareFinalBlit(RenderSurface* target);
    void DrawFinalBlit(int32_t sourceTextureID);
    const FinalBlitMetal& GetFinalBlit() const { return m_FinalBlit; }
    // The ID's record, or null.
    TextureRecordMetal* FindTextureRecord(int32_t textureID) const;
    // One sampler state per distinct key, made on first use.
    MTLSamplerState* GetSamplerState(const SamplerKeyMetal& key);

    int32_t GetFrameStatsResetMode() const override { return 1; }
    void BeginFrame() override;
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    // The built-in matrices of each stage, the stages' constant blocks bound, an open pass.
    void BeforeDrawCall() override;
    void RecreateAfterContextLoss() override {}
    void* GetNativeDevicePointer() override { return m_Device; }
    DynamicVBO* CreateDynamicVBO() override;

private:
    // Kind 2 two-dimensional, 3 volume, 4 cube.
    struct UploadDesc
    {
        int32_t textureID, kind, format, width, height, depth, mipCount, colorSpace;
        const uint8_t* data;
        size_t dataSize, faceSize;
    };
    void UploadTexture(const UploadDesc& upload);
    void RegisterTexture(int32_t textureID, std::shared_ptr<MTLTexture> texture);
    void FreeTextureRecord(TextureRecordMetal* record);
    void EnsureCommandBuffer();
    void RefreshBackBufferFromShell();
    void MakeBackBufferActive();
    GfxRect FlipForDisplay(const GfxRect& rect) const;
    void SendViewportAndScissor();
    // A new encoder starts without state: everything is sent again at the next draw.
    void ForgetEncoderState();
    // A texture of the surface's description made its texture (and registered under its ID).
    bool CreateSurfaceTexture(RenderSurface* surface, uint32_t pixelFormat);
    MTLRenderPipelineState* GetPipelineState(const PipelineKeyMetal& key);
    MTLRenderPipelineState* FindOrCreatePipelineState(const PipelineKeyMetal& key);
    MTLDepthStencilState* GetDepthStencilState(const DepthStencilKeyMetal& key);
    void FillPipelineKey(PipelineKeyMetal& key, const VertexDeclarationMetal& declaration,
                         const VertexStreamSource* streams, int32_t streamCount, const VertexInputBindings& bindings,
                         bool hasDepth, bool hasStencil) const;
    void ApplyRasterState();
    void BindDirtyTextures();
    void BindVertexStreams(const VertexStreamSource* streams, int32_t streamCount, int32_t baseVertex);
    void WriteBuiltinMatrices(int32_t stage);
    void BindStageConstants(int32_t stage);

    MTLDevice* m_Device = nullptr;
    std::shared_ptr<MTLCommandQueue> m_Queue;
    std::shared_ptr<MTLCommandBuffer> m_CommandBuffer;
    // Shared with the completion handlers, which may run after a frame has moved on.
    std::atomic<int32_t> m_FrameNumber{0};
    std::shared_ptr<std::atomic<int32_t>> m_CompletedFrameShared;
    std::atomic<int32_t>& m_CompletedFrame;
    int32_t m_LastRefreshFrame = -1;
    ConstantBufferRingMetal m_Ring;

    std::map<uint32_t, std::shared_ptr<MTLSamplerState>> m_Samplers;
    // The textures behind the surfaces this device gave storage, which the records only point at.
    struct SurfaceStorageMetal
    {
        std::shared_ptr<MTLTexture> texture;
        std::shared_ptr<MTLTexture> second;
    };
    std::map<const RenderSurface*, SurfaceStorageMetal> m_SurfaceStorage;
    // Every record the device made, so that its destruction frees them.
    dynamic_array<TextureRecordMetal*> m_TextureRecords{kMemGfxDevice};
    RenderSurfaceMetal m_BackBufferColorRecord{};
    RenderSurfaceMetal m_BackBufferDepthRecord{};
    RenderTargetSetup m_ActiveTargets;

    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    GfxRect m_Viewport{};
    GfxRect m_Scissor{};
    // What reaches the encoder: flipped on display surfaces, whose origin is at the top.
    GfxRect m_ActiveViewport{};
    GfxRect m_ActiveScissor{};
    int32_t m_PassState = 0;
    std::shared_ptr<MTLRenderCommandEncoder> m_Encoder;
    bool m_ScissorEnabled = false;
    StateSetMetal<DeviceBlendState, BlendStateDescription> m_BlendSet;
    StateSetMetal<DeviceDepthState, DepthStateDescription> m_DepthSet;
    StateSetMetal<DeviceStencilState, StencilStateDescription> m_StencilSet;
    StateSetMetal<DeviceRasterState, RasterStateDescription> m_RasterSet;
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    int32_t m_StencilRef = -1;
    bool m_MirroredWorld = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    MTLRenderPipelineState* m_CurrentPipeline = nullptr;
    std::map<PipelineKeyMetal, std::shared_ptr<MTLRenderPipelineState>, BytewiseLess<PipelineKeyMetal>>
        m_PipelineCache;
    // Most draws repeat the previous draw's pipeline: one key comparison instead of a tree walk.
    PipelineKeyMetal m_LastPipelineKey;
    MTLRenderPipelineState* m_LastPipeline = nullptr;
    bool m_HasLastPipeline = false;
    std::map<DepthStencilKeyMetal, std::shared_ptr<MTLDepthStencilState>, BytewiseLess<DepthStencilKeyMetal>>
        m_DepthStencilCache;

    GpuProgram* m_Programs[kGpuProgramStageCount] = {};
    const GpuProgramParameterSet* m_Parameters[kGpuProgramStageCount] = {};
    Matrix4x4f m_DeviceProjection;
    Matrix4x4f m_ViewProjection;
    Matrix4x4f m_WorldView;
    // Bit 0: the world changed, bit 1: the view changed, since world-view was last formed.
    uint32_t m_WorldViewStale = 3;

    VertexDeclarationCacheMetal m_VertexDeclarations;
    // Vertex buffers bound at encoder indices 1 to 4 (the streams); -1 offsets when unknown.
    MTLBuffer* m_BoundStreams[4] = {};
    int64_t m_BoundStreamOffsets[4] = {-1, -1, -1, -1};
    // Four floats 1.0 for inputs the declaration lacks, read with a constant step.
    std::shared_ptr<MTLBuffer> m_DefaultVertexBuffer;
    int32_t m_BoundTextures[kGpuProgramStageCount][32];
    bool m_TexturesDirty = false;
    bool m_DrawNeedsDefaultChannel = false;
    FinalBlitMetal m_FinalBlit;
};

// Draws the clear shader's pass for the clear flags into the open pass; installed by the
// material layer. Unset, clears after the first draw of a pass do nothing.
using ClearWithShaderFunction = void (*)(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil);
void SetMetalClearWithShader(ClearWithShaderFunction function);

// The device for renderer code 16, or null when the shell has no Metal device.
GfxDevice* CreateGfxDeviceMetal();
// Installs CreateGfxDeviceMetal for graphics start-up.
void RegisterGfxDeviceMetalFactory();
GfxDeviceMetal* GetCurrentGfxDeviceMetal();
