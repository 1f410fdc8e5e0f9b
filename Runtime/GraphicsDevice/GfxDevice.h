#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/ComputeProgramTypes.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GPUSkinning.h"
#include "Runtime/GraphicsDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/GfxDeviceStats.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"

class GeometryJobTable;
class HandlePool;
class ImmediateModeData;
struct TextureUploadRequest;
struct DrawBuffersRange;
struct VertexChannelLayout;
struct VertexStreamSource;
struct VertexTransformSource;
class GpuProgram;
class GpuProgramParameterSet;
class ShaderPropertySheet;
namespace Tessarine
{
class SubProgram;
}
using ShaderSubProgram = Tessarine::SubProgram;
class VertexDeclaration;
struct GpuProgramOutputs;
struct IndexValueRange;
struct ImageReference;

constexpr int kGpuProgramStageCount = 6;

// The one interface through which rendering talks to the graphics hardware. Operations
// declared pure are what every concrete device supplies; the others have a base behaviour a
// device may keep or replace. The base also owns what every device shares: the built-in shader
// values, the frame statistics, fixed-function state kept here, the back-buffer surfaces, the
// dynamic vertex buffer, the buffer lists and the default vertex streams.
class GfxDevice
{
public:
    GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;
    virtual ~GfxDevice();

    // State.
    virtual void InvalidateState();
    virtual void BeforePluginEvent() { InvalidateState(); }
    virtual void AfterPluginEvent() { InvalidateState(); }
    virtual int32_t GetDeviceLevel() const { return 0; }
    virtual void SetDeviceValue(int32_t value) { m_DeviceValue = value; }
    virtual void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool invert);
    virtual void BlendBarrier() {}
    virtual const DeviceBlendState* CreateBlendState(const BlendStateDescription& description) = 0;
    virtual const DeviceDepthState* CreateDepthState(const DepthStateDescription& description) = 0;
    virtual const DeviceStencilState* CreateStencilState(const StencilStateDescription& description) = 0;
    virtual const DeviceRasterState* CreateRasterState(const RasterStateDescription& description) = 0;
    virtual void SetBlendState(const DeviceBlendState* state) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) = 0;
    virtual void SetDisabledStencilRef(int32_t stencilRef) { m_DisabledStencilRef = stencilRef; }
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetInvertCulling(bool invert) = 0;
    virtual void SetForcedCullMode(int32_t cullMode) = 0;
    virtual void SetWireframe(bool wireframe) = 0;
    virtual bool GetWireframe() const = 0;

    // Matrices.
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual Matrix4x4f GetWorldViewMatrix() = 0;
    virtual Matrix4x4f GetWorldMatrix() const = 0;
    virtual Matrix4x4f GetViewMatrix() const = 0;
    virtual Matrix4x4f GetProjectionMatrix() const = 0;
    virtual Matrix4x4f GetDeviceProjectionMatrix() const = 0;
    virtual void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesGLClipSpace, bool invertY) const;
    virtual void SetLODFade(float fade);
    virtual void SetMirroredWorld(bool mirrored) = 0;
    virtual void SetViewport(const GfxRect& rect) = 0;
    virtual GfxRect GetViewport() const = 0;
    virtual void SetScissorRect(const GfxRect& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual GfxRect GetScissorRect() const = 0;

    // Textures and shaders.
    virtual void SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures) = 0;
    virtual void SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params) = 0;
    virtual void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) = 0;
    virtual void SetShaderPropertiesShared(const ShaderPropertySheet& properties)
    {
        SetShaderPropertiesCopied(properties);
    }
    virtual GpuProgram* CreateGpuProgram(int32_t programType, const uint8_t* source, size_t size,
                                         GpuProgramOutputs& outputs);
    virtual void SetShadersMainThread(GpuProgram* const programs[kGpuProgramStageCount],
                                      GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                      const ShaderPropertySheet* properties) = 0;
    virtual bool IsShaderActive(int32_t programType) const = 0;
    virtual void DestroySubProgram(ShaderSubProgram* subProgram) = 0;
    virtual void DestroyGpuProgram(GpuProgram* program);
    virtual void RegisterConstantBuffer(int32_t nameID, int32_t size) { (void)nameID, (void)size; }

    // Buffers.
    virtual IndexBuffer* CreateIndexBuffer() { return nullptr; }
    virtual VertexBuffer* CreateVertexBuffer() { return nullptr; }
    virtual void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size,
                              const void* data, uint32_t flags);
    virtual void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size);
    virtual void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) { (void)buffer, (void)bytesWritten; }
    virtual void DeleteBuffer(GfxBuffer* buffer) { (void)buffer; }

    // Geometry: vertex declarations, buffer draws, geometry jobs, immediate mode and
    // asynchronous texture uploads.
    virtual VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) { return (void)layout, nullptr; }
    virtual void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                             const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                             const VertexInputBindings& bindings)
    {
        (void)indexBuffer, (void)streams, (void)streamCount, (void)ranges, (void)rangeCount, (void)declaration,
            (void)bindings;
    }
    virtual void ScheduleGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs, int32_t count);
    virtual void ScheduleDynamicVBOGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs,
                                                int32_t count, int32_t topology, DynamicVBOChunkHandle& chunk);
    virtual void EndGeometryJob(uint32_t fence);
    virtual void EndAllGeometryJobs();
    virtual void ReleaseSharedVertexData(ThreadSharedObject* data);
    // Device skinning. A pose buffer per skinned renderer holds its bone matrices; SkinOnGPU
    // deforms `source` (packed float positions, then normals and tangents as `channelMask` says)
    // by the bone data in `skinBuffer` (GPUSkinBoneDataSize bytes a vertex) into `output`, and
    // counts the mesh in the frame statistics. A device may queue the work until the call that
    // marks the frame's `last` skinned mesh. Devices without it make no pose buffers, and
    // callers then skin on the CPU.
    virtual GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() { return nullptr; }
    virtual void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) { (void)pose; }
    virtual void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int32_t boneCount)
    {
        (void)pose, (void)matrices, (void)boneCount;
    }
    virtual void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                           VertexBuffer* output, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                           bool last)
    {
        (void)source, (void)skinBuffer, (void)pose, (void)output, (void)vertexCount, (void)bonesPerVertex,
            (void)channelMask, (void)last;
    }
    // Whether draws issued now read their vertex data later, on another thread: only then must a
    // caller keep that data alive (through ReleaseSharedVertexData) past the call.
    virtual bool DrawsOnAnotherThread() const { return false; }
    virtual void ImmediateShape(int32_t shape, float x, float y, float z, float size);
    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float x, float y, float z);
    virtual void ImmediateTexCoord(int32_t unit, float x, float y, float z);
    virtual void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings);
    virtual void ImmediateEnd();
    virtual void ProcessAsyncUploads(int32_t timeSliceMilliseconds, int32_t bufferSizeMegabytes);
    virtual bool WaitForAsyncUpload(int32_t textureID, TextureUploadRequest* request, int32_t counter,
                                    int32_t bufferSizeMegabytes);
    // A fence for one geometry job (or one group of dynamic-VBO jobs); EndGeometryJob frees it.
    uint32_t AllocateGeometryJobFence();
    GeometryJobTable& GetGeometryJobTable() { return *m_GeometryJobs; }
    // The dynamic vertex buffer if one exists; never creates it (safe while destroying).
    DynamicVBO* PeekDynamicVBO() const { return m_DynamicVBO; }
    ImmediateModeData* GetImmediateModeData() { return m_Immediate; }

    // Statistics of batched draws.
    virtual void AddBatchedDrawStats(int32_t primitives, int32_t vertices, int32_t objects);
    // A dynamic batch: `channelValue` is the channels the batched meshes' vertices hold (packed,
    // in channel order), `stride` the size of a written vertex, which adds the default channels
    // of the meshes' channel flags (the vertex transform's fill-in bits; 0x10 for normals through
    // the inverse transpose).
    virtual void BeginDynamicBatching(const VertexInputBindings& bindings, uint32_t channelValue, uint32_t stride,
                                      VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                                      int32_t topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const uint8_t* vertexSource, uint32_t firstVertex,
                                  uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                  uint32_t channelFlags);
    virtual void EndDynamicBatching(int32_t transformType);
    virtual void AddDynamicBatchStats(int32_t primitives, int32_t vertices, int32_t objects);
    virtual void AddSetPassCall() { m_Stats.AddSetPassCall(); }

    // Render surfaces.
    virtual void SetRenderTargets(const RenderTargetSetup& setup) = 0;
    virtual RenderSurface* CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height, int32_t samples,
                                                    int32_t depth, int32_t dimension, int32_t colorFormat,
                                                    uint32_t creationFlags);
    virtual RenderSurface* CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height, int32_t samples,
                                                    int32_t dimension, int32_t depthFormat, uint32_t creationFlags);
    virtual void DestroyRenderSurface(RenderSurface*& surface);
    virtual void ResolveColorSurface(RenderSurface* source, RenderSurface* destination) = 0;
    virtual void ResolveDepthIntoTexture(RenderSurface* color, RenderSurface* depth) { (void)color, (void)depth; }
    virtual void DiscardContents(RenderSurface*& surface) = 0;
    virtual RenderSurface* GetActiveRenderColorSurface(int32_t index) const = 0;
    virtual RenderSurface* GetActiveRenderDepthSurface() const = 0;
    virtual int32_t GetActiveRenderTargetCount() const = 0;
    virtual int32_t GetActiveRenderTargetWidth() const;
    virtual int32_t GetActiveRenderTargetHeight() const;
    virtual RenderSurface* GetBackBufferColorSurface() const { return m_BackBufferColor; }
    virtual RenderSurface* GetBackBufferDepthSurface() const { return m_BackBufferDepth; }
    virtual void SetBackBufferColorDepthSurface(RenderSurface* color, RenderSurface* depth);
    virtual size_t GetRenderSurfaceRecordSize(bool color) const = 0;
    virtual RenderSurface* AllocRenderSurface(bool color);
    virtual void FreeRenderSurface(RenderSurface* surface);
    virtual bool CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat) = 0;
    virtual bool CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat) = 0;
    virtual void DestroyRenderSurfacePlatform(RenderSurface* surface) = 0;
    virtual void CopyRenderSurfaceDesc(RenderSurface* destination, const RenderSurface* source);
    virtual bool IsRenderTargetConfigSupported(int32_t width, int32_t height, int32_t colorFormat,
                                               int32_t depthFormat) const;
    virtual void SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second) = 0;

    // Texture IDs and uploads.
    virtual int32_t CreateTextureID();
    virtual void FreeTextureID(int32_t textureID) { (void)textureID; }
    virtual void RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension);
    virtual void UnregisterNativeTexture(int32_t textureID);
    virtual void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                 int32_t width, int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                 int32_t usageMode, int32_t colorSpace) = 0;
    virtual void UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                        int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                        int32_t colorSpace) = 0;
    virtual void UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize, size_t faceDataSize,
                                   int32_t faceWidth, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                   int32_t colorSpace) = 0;
    virtual void UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                 int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                 uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(int32_t textureID) = 0;

    // Frames.
    virtual int32_t GetFrameStatsResetMode() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameRequest(const void* frame)
    {
        (void)frame;
        PresentFrame();
    }
    virtual void EndDynamicVBOFrame(uint16_t frameIndex);
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    virtual void ForwardToBackend() {}
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(uint32_t fence) { (void)fence; }
    virtual void AcquireThreadOwnership() {}
    virtual void ReleaseThreadOwnership() {}
    virtual bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) = 0;
    virtual bool ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                               int32_t destinationX, int32_t destinationY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                       int32_t width, int32_t height) = 0;
    virtual void BeforeDrawCall() = 0;
    virtual void SetActiveContext(void* context) { (void)context; }
    virtual void IssuePluginEventCallback(void (*callback)(int32_t eventID), int32_t eventID);
    // Every loaded native plug-in's render-event entry, each between BeforePluginEvent and
    // AfterPluginEvent of this device; nothing without a current device.
    virtual void IssuePluginEvent(int32_t eventID);
    virtual void ReservedDrawHook() {}
    // Waits for `job` when it is set, then runs function(argument) on the calling thread. The
    // threaded client keeps this: the function's device calls travel as ordinary commands.
    virtual void ExecuteAsync(GfxDeviceAsyncCommand::Function function, GfxDeviceAsyncCommand::Arg* argument,
                              const JobWaitHandle& job);
    // Drops the caller's reference of a job record allocated under kMemTempJobAlloc; a threaded
    // device drops it only after the render thread has run what was queued before.
    virtual void ReleaseAsyncCommandArg(GfxDeviceAsyncCommand::Arg* argument);
    // Drops one reference of a texture's shared pixel data (allocated under kMemTexture); a
    // threaded device drops it only after the commands before it have read the data.
    virtual void ReleaseSharedTextureData(ThreadSharedObject* data);

    // Statistics.
    virtual void ResetFrameStats() { m_Stats.ClearCounters(); }
    virtual void BeginFrameStatsTimer() { m_Stats.BeginTimer(); }
    virtual void EndFrameStatsTimer() { m_Stats.EndTimer(); }
    virtual void SaveStats() { m_SavedStats = m_Stats; }
    virtual void RestoreStats() { m_Stats = m_SavedStats; }
    virtual void SynchronizeStats() {}
    virtual void SetGlobalDepthBias(float bias, float slopeBias);

    virtual void RecreateAfterContextLoss() = 0;
    virtual void SubmitCommands() {}
    // A back end's own drawing mode that engine drawing routines save, zero and restore around
    // their draws; devices that have none read 0.
    virtual int32_t GetPassMode() const { return 0; }
    virtual void SetPassMode(int32_t mode) { (void)mode; }
    virtual int32_t GetDefaultRenderTextureFormat() const { return 0; }
    virtual int32_t GetDefaultHDRRenderTextureFormat() const { return 2; }
    virtual void* GetNativeDevicePointer() { return nullptr; }
    virtual void* GetNativeTexturePointer(int32_t textureID) { return (void)textureID, nullptr; }
    virtual void SetTextureName(int32_t textureID, const char* name) { (void)textureID, (void)name; }
    virtual void SetRenderSurfaceName(RenderSurface* surface, const char* name) { (void)surface, (void)name; }
    // Sets the bits of `set` and clears those of `clearMask` among a surface's device options;
    // the GL and Metal back ends have none.
    virtual void SetRenderSurfaceFlags(RenderSurface* surface, uint32_t set, uint32_t clearMask)
    {
        (void)surface, (void)set, (void)clearMask;
    }
    virtual void SetBufferName(GfxBuffer* buffer, const char* name) { (void)buffer, (void)name; }
    virtual void SetGpuProgramName(GpuProgram* program, const char* name) { (void)program, (void)name; }
    virtual void SkipResolveOnActiveSurfaces() {}
    virtual void SkipResolveOnSurface(RenderSurface* surface) { (void)surface; }
    // Sparse textures are not tiled here: a tile is one texel.
    virtual GfxRect CreateSparseTexture(int32_t textureID, int32_t width, int32_t height, int32_t format,
                                        int32_t mipCount, int32_t colorSpace)
    {
        (void)textureID, (void)width, (void)height, (void)format, (void)mipCount, (void)colorSpace;
        return GfxRect{0, 0, 1, 1};
    }
    virtual void UploadSparseTextureTile(int32_t textureID, int32_t tileX, int32_t tileY, int32_t mipLevel,
                                         const uint8_t* data, size_t dataSize, int32_t pitch)
    {
        (void)textureID, (void)tileX, (void)tileY, (void)mipLevel, (void)data, (void)dataSize, (void)pitch;
    }

    // Compute resources; devices without compute keep these.
    virtual int32_t CreateComputeBufferID();
    virtual void FreeComputeBufferID(int32_t bufferID) { (void)bufferID; }
    virtual void SetComputeBufferData(int32_t bufferID, const void* data, size_t size)
    {
        (void)bufferID, (void)data, (void)size;
    }
    virtual void GetComputeBufferData(int32_t bufferID, void* destination, size_t size)
    {
        (void)bufferID, (void)destination, (void)size;
    }
    virtual void CopyComputeBufferCount(int32_t sourceID, int32_t destinationID, uint32_t byteOffset)
    {
        (void)sourceID, (void)destinationID, (void)byteOffset;
    }
    virtual void CreateComputeBuffer(int32_t bufferID, uint32_t count, uint32_t stride, uint32_t flags)
    {
        (void)bufferID, (void)count, (void)stride, (void)flags;
    }
    virtual void DestroyComputeBuffer(int32_t bufferID) { (void)bufferID; }
    virtual void SetRandomWriteTargetTexture(int32_t index, int32_t textureID) { (void)index, (void)textureID; }
    virtual void SetRandomWriteTargetBuffer(int32_t index, int32_t bufferID) { (void)index, (void)bufferID; }
    virtual void ClearRandomWriteTargets() {}
    virtual bool HasActiveRandomWriteTarget() const { return false; }
    // Compute programs, their constant buffers and the resources a dispatch binds. Constant
    // buffers are named by handles (0: none); the dirty mask's bit i asks entry i to be written
    // from data + offsets[i], which lies within dataSize.
    virtual ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t codeSize)
    {
        return (void)code, (void)codeSize, nullptr;
    }
    virtual void DestroyComputeProgram(ComputeProgram*& program) { (void)program; }
    virtual void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeConstantBufferHandle* handles)
    {
        (void)count, (void)sizes, (void)handles;
    }
    virtual void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles) { (void)count, (void)handles; }
    virtual void SetComputeUniform(ComputeProgram* program, const ComputeUniform& uniform, size_t size,
                                   const void* data)
    {
        (void)program, (void)uniform, (void)size, (void)data;
    }
    virtual void UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles, uint32_t dirtyMask,
                                              size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                              const uint32_t* offsets, const int32_t* bindingPoints)
    {
        (void)count, (void)handles, (void)dirtyMask, (void)dataSize, (void)data, (void)sizes, (void)offsets,
            (void)bindingPoints;
    }
    virtual void UpdateComputeResources(const ComputeResources& resources) { (void)resources; }
    virtual void PrepareComputeProgram(ComputeProgram*& program) { (void)program; }
    // Reflects the program into the kernel's lists, the constant-buffer layouts (appending those
    // not yet known) and the uniform list; with `update` the kernel's existing entries are
    // rebound instead of the lists being refilled.
    virtual void ResolveComputeProgramResources(ComputeProgram*& program, ComputeKernelResources& kernel,
                                                std::vector<ComputeConstantBufferLayout>& layouts,
                                                std::vector<ComputeNamedUniform>& uniforms, bool update)
    {
        (void)program, (void)kernel, (void)layouts, (void)uniforms, (void)update;
    }
    virtual void DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z)
    {
        (void)program, (void)x, (void)y, (void)z;
    }
    virtual void DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount)
    {
        (void)topology, (void)vertexCount, (void)instanceCount;
    }
    virtual void DrawNullGeometryIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset)
    {
        (void)topology, (void)bufferID, (void)argumentOffset;
    }
    virtual void SetStereoTarget(int32_t eye) { (void)eye; }
    // No VR module exists here: the forwards have nothing to reach.
    virtual void VRForwardFirst(int32_t value) { (void)value; }
    virtual void VRForwardSecond(int32_t value) { (void)value; }
    virtual void VRForwardThird(int32_t value) { (void)value; }
    virtual bool QueryFeatureEnabled() const { return true; }
    virtual uint64_t GetFrameKey() const { return 0; }
    virtual int32_t QueryFeatureValue() const { return 0; }
    virtual bool SelectDisplay(int32_t display) { return (void)display, false; }
    virtual void CopyBuiltinParamsFrom(const GfxDevice& other) { m_BuiltinParams = other.m_BuiltinParams; }
    virtual DynamicVBO* CreateDynamicVBO() = 0;

    // Non-virtual members.
    // Created through CreateDynamicVBO on first use; null when the device cannot make one.
    DynamicVBO* GetDynamicVBO();
    void ReleaseDynamicVBO();
    void ReleaseBaseResources();
    void LinkBuffer(GfxBuffer& buffer);
    static void UnlinkBuffer(GfxBuffer& buffer);
    const GfxBufferLink& GetBufferList(GfxBufferKind kind) const { return m_BufferLists[kind]; }
    // A stream for channels a shader reads and a mesh lacks: kind 1 for normals and tangents,
    // 0 for the others; 8 bytes per vertex.
    VertexBuffer* GetDefaultVertexStream(int32_t kind, uint32_t vertexCount, uint32_t& stride);
    static constexpr int32_t GetBatchIndexLimit() { return 49152; }

    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParams; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParams; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsThreadable() const { return m_Threadable; }
    bool GetInvertProjectionMatrix() const { return m_InvertProjection; }
    bool GetInvertCulling() const { return m_InvertCulling; }
    int32_t GetForcedCullMode() const { return m_ForcedCullMode; }
    float GetGlobalDepthBias() const { return m_GlobalDepthBias; }
    float GetGlobalSlopeDepthBias() const { return m_GlobalSlopeDepthBias; }
    int32_t GetDisabledStencilRef() const { return m_DisabledStencilRef; }
    int32_t GetRenderer() const { return m_Renderer; }
    int32_t GetDeviceValue() const { return m_DeviceValue; }
    int32_t GetBackendValue() const { return m_BackendValue; }
    bool IsDynamicBatchInProgress() const { return m_Batch.inProgress; }
    // Bytes the render textures account for themselves, and the grabs into render textures.
    void AddRenderTextureBytes(int64_t bytes) { m_RenderTextureBytes += bytes; }
    int64_t GetRenderTextureBytes() const { return m_RenderTextureBytes; }
    void CountRenderTextureGrab() { ++m_RenderTextureGrabs; }
    int32_t GetRenderTextureGrabCount() const { return m_RenderTextureGrabs; }

protected:
    BuiltinShaderParamValues m_BuiltinParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_Recording = false;
    bool m_Threadable = false;
    int32_t m_ReservedWord = -1;
    const BuiltinMatrixBinding* m_InstanceMatrixBindings[kGpuProgramStageCount];
    BuiltinMatrixBinding m_EmptyInstanceMatrixBindings[kBuiltinInstanceMatrixParamCount];
    // Frees a fence of this device's geometry-job pool; false when it names no outstanding job.
    bool ReleaseGeometryJobFence(uint32_t fence);
    void ReleaseAllGeometryJobFences();

    float m_GlobalDepthBias = 0.0f;
    float m_GlobalSlopeDepthBias = 0.0f;
    int32_t m_DisabledStencilRef = 0;
    bool m_InvertProjection = false;
    bool m_InvertCulling = false;
    int32_t m_ForcedCullMode = -1;
    int32_t m_Renderer = 0;
    int32_t m_DeviceValue = 0;
    int32_t m_BackendValue = 0;
    RenderSurface* m_BackBufferColor = nullptr;
    RenderSurface* m_BackBufferDepth = nullptr;
    int64_t m_RenderTextureBytes = 0;
    int32_t m_RenderTextureGrabs = 0;

private:
    struct DynamicBatch
    {
        bool inProgress = false;
        uint64_t startTicks = 0;
        VertexInputBindings bindings;
        uint32_t channelValue = 0;
        uint32_t stride = 0;
        uint32_t expectedIndexCount = 0;
        uint32_t vertexCapacity = 0;
        uint32_t vertexTotal = 0;
        uint32_t indexTotal = 0;
        uint32_t meshCount = 0;
        int32_t topology = 0;
        DynamicVBOChunkHandle chunk;
        uint8_t* vertexWrite = nullptr;
        uint16_t* indexWrite = nullptr;
        VertexDeclaration* declaration = nullptr;
        // The vertex transform for the stride and the channel flags it was chosen for: the
        // meshes of one batch share both, so it is chosen once, by the first mesh. The source
        // vertices hold the batch's mesh channels packed; the written ones add the defaults.
        uint32_t transformFlags = 0;
        bool transformChosen = false;
        bool transformUsable = false;
        // Null: the general steps, for filled-in channels, the inverse-transpose normals and
        // layouts no kernel covers.
        TransformVerticesKernel transform = nullptr;
        uint32_t sourceStride = 0;
        int32_t normalOffset = -1;
        int32_t tangentOffset = -1;
        uint32_t copyOffset = 0;
        uint32_t copySize = 0;
    };

    // Writes the mesh's indices at the batch's write position without advancing it; `range` gets
    // the lowest and highest source index.
    uint32_t WriteBatchIndices(const uint16_t* indices, uint32_t indexCount, int32_t vertexOffset,
                               IndexValueRange& range);
    bool WriteBatchVertices(const Matrix4x4f& matrix, const uint8_t* vertexSource, uint32_t firstVertex,
                            uint32_t vertexCount, uint32_t channelFlags);
    void ChooseBatchTransform(uint32_t channelFlags);
    // The batch's source layout over `vertices` (null: the layout alone).
    VertexTransformSource BatchTransformSource(const uint8_t* vertices) const;

    GfxBufferLink m_BufferLists[2];
    GeometryJobTable* m_GeometryJobs = nullptr;
    HandlePool* m_GeometryJobFences = nullptr;
    ImmediateModeData* m_Immediate = nullptr;
    DynamicVBO* m_DynamicVBO = nullptr;
    VertexBuffer* m_DefaultStreams[2] = {};
    DynamicBatch m_Batch;
};

// Walks the loaded native plug-ins' render-event entries in load order, calling `visit` with
// each; the player installs it, since the plug-in list lives above the device.
using PluginRenderEntryVisitor = void (*)(void* context, void (*renderEvent)(int32_t eventID));
using PluginRenderEntryWalker = void (*)(PluginRenderEntryVisitor visit, void* context);
void SetPluginRenderEntryWalker(PluginRenderEntryWalker walker);

// What ReloadGraphicsResources does for its bits; the render-texture and texture layers above
// install their parts.
enum GraphicsResourceReloadFlags : uint32_t
{
    kReloadRenderTextures = 1,
    kReloadShaders = 2,
    kReloadTextures = 4,
};
using GraphicsResourceReloadFunction = void (*)();
void SetRenderTextureReloadFunction(GraphicsResourceReloadFunction function);
void SetTextureReloadFunction(GraphicsResourceReloadFunction function);
// Textures first, then shaders (which this platform cannot reload), then render textures.
void ReloadGraphicsResources(uint32_t flags);

// How many primitives `indexCount` indices of a topology draw.
uint32_t CountPrimitives(int32_t topology, uint32_t indexCount);
// Converts between bottom-left and top-left origins inside a target of the given height.
GfxRect FlipRectY(const GfxRect& rect, int32_t targetHeight);
