/*
 * Puts a device in front of the real one, so callers can issue graphics work without knowing which
 * thread carries it out. A typical operation tests m_Serializing: when set, it calls BeginCommand
 * and writes its arguments to m_Stream in a fixed order; when clear, it calls m_Backend if there
 * is one. An operation whose answer has to come from the render thread, such as
 * CreateSparseTexture, also submits its command and waits for the worker before it returns. State
 * that callers ask for, such as the viewport, wireframe flag and active targets, is kept in fields
 * here. BeginRecording and EndRecording send the commands issued between them to another stream,
 * which becomes a display list.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GraphicsDevice/Threaded/ClientRecordingContext.h"

// Only pointers and references to these types appear below, so forward declarations are enough. A
// source file that creates, deletes or calls into one of them must include its full definition.
class GfxDeviceWorker;
class StreamRingBuffer;
class ThreadedDisplayList;
class ThreadedVertexDeclarationCache;

// The device that stands in front of a back end. Serializing, it writes each operation as a
// command into its stream for the render thread's worker; forwarding (not threaded, or while
// the calling thread owns the back end), it calls the back end at once. Either way it keeps
// what callers read back, so no getter waits for the render thread.
class GfxDeviceClient final : public GfxDevice
{
public:
    // The product is 8,388,608. The unsigned factors keep the multiplication in uint32_t, the type
    // of the constant.
    static constexpr uint32_t kMainRingSize = 8u * 1024u * 1024u;
    // These three counts set the lengths of the m_Premade arrays below. Changing one changes the
    // size of the device object, and the code that fills the matching table has to agree with it.
    static constexpr int32_t kBlendStateCount = 16;
    static constexpr int32_t kDepthStateCount = 18;
    static constexpr int32_t kRasterStateCount = 3;

    // No back end is passed in: m_Backend starts as null, and AttachBackendDevice can link one
    // later. Operations therefore have to cope with a device that has nothing to forward to.
    GfxDeviceClient(bool threaded, uint32_t creationFlags);
    ~GfxDeviceClient() override;

    // Null until a worker has been set, since the field starts that way; the same goes for the
    // back end returned below.
    GfxDeviceWorker* GetWorker() const { return m_Worker; }
    GfxDevice* GetBackend() const { return m_Backend; }
    // Returns the main ring even during a recording, whereas GetCurrentStream follows m_Stream to
    // wherever commands go at that moment. It dereferences the pointer, so the ring must exist
    // before this is called.
    StreamRingBuffer& GetMainRing() const { return *m_MainRing; }
    bool IsThreaded() const { return m_Threaded; }
    // Differs from IsThreaded while the calling thread owns the back end: the device is then still
    // threaded but forwards its calls. Code choosing between writing a command and calling the
    // back end must test this one.
    bool IsSerializing() const { return m_Serializing; }
    // Links a back end (or none) after construction and builds the pre-made state tables on it.
    void AttachBackendDevice(GfxDevice* backend);

    void InvalidateState() override;
    // Both plugin hooks are empty: calling them on this device writes no command and does not
    // reach the back end.
    void BeforePluginEvent() override {}
    void AfterPluginEvent() override {}
    int32_t GetDeviceLevel() const override;
    void SetDeviceValue(int32_t value) override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    void SetInvertProjectionMatrix(bool invert) override;
    void BlendBarrier() override;
    // The states returned here are what the setters below take back. They are handed out as
    // pointers to const, because one record can serve several callers that ask for the same
    // description.
    const DeviceBlendState* CreateBlendState(const BlendStateDescription& description) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDescription& description) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDescription& description) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDescription& description) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override;
    // Kept for the display list being recorded; no command.
    void SetDisabledStencilRef(int32_t stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    // Answers from the client's own flag, which starts false, so it tells what was last kept here
    // and not how far the render thread has got.
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetInvertCulling(bool invert) override;
    void SetForcedCullMode(int32_t cullMode) override;
    void SetWireframe(bool wireframe) override;
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Not const, unlike the other matrix getters, so it cannot be called through a const reference
    // to the device.
    Matrix4x4f GetWorldViewMatrix() override;
    Matrix4x4f GetWorldMatrix() const override { return m_World; }
    Matrix4x4f GetViewMatrix() const override;
    Matrix4x4f GetProjectionMatrix() const override { return m_Projection; }
    Matrix4x4f GetDeviceProjectionMatrix() const override;
    void SetLODFade(float fade) override;
    void SetMirroredWorld(bool mirrored) override;
    void SetViewport(const GfxRect& rect) override;
    GfxRect GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const GfxRect& rect) override;
    void DisableScissor() override;
    // Only the value 1 counts as enabled. The field starts at -1, so a new device reports the
    // scissor as off, just as it would for 0.
    bool IsScissorEnabled() const override { return m_ScissorState == 1; }
    // Returns the kept rectangle whether or not the scissor is on. Ask IsScissorEnabled before
    // treating it as a limit on drawing.
    GfxRect GetScissorRect() const override { return m_Scissor; }

    void SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures) override;
    void SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    // The sheet must be a heap sheet allocated under its own memory label: the render thread
    // drops the reference taken here with that label.
    void SetShaderPropertiesShared(const ShaderPropertySheet& properties) override;
    GpuProgram* CreateGpuProgram(int32_t programType, const uint8_t* source, size_t size,
                                 GpuProgramOutputs& outputs) override;
    // As parameters, both arrays are plain pointers, so the compiler does not check their length.
    // The caller must supply kGpuProgramStageCount entries in each of them.
    void SetShadersMainThread(GpuProgram* const programs[kGpuProgramStageCount],
                              GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                              const ShaderPropertySheet* properties) override;
    bool IsShaderActive(int32_t programType) const override;
    void DestroySubProgram(ShaderSubProgram* subProgram) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    void RegisterConstantBuffer(int32_t nameID, int32_t size) override;

    IndexBuffer* CreateIndexBuffer() override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size, const void* data,
                      uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;

    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputBindings& bindings) override;
    void ScheduleGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs, int32_t count) override;
    void ScheduleDynamicVBOGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs, int32_t count,
                                        int32_t topology, DynamicVBOChunkHandle& chunk) override;
    void EndGeometryJob(uint32_t fence) override;
    void EndAllGeometryJobs() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings) override;
    void ImmediateEnd() override;
    void ProcessAsyncUploads(int32_t timeSliceMilliseconds, int32_t bufferSizeMegabytes) override;
    bool WaitForAsyncUpload(int32_t textureID, TextureUploadRequest* request, int32_t counter,
                            int32_t bufferSizeMegabytes) override;

    void AddBatchedDrawStats(int32_t primitives, int32_t vertices, int32_t objects) override;
    void BeginDynamicBatching(const VertexInputBindings& bindings, uint32_t channelValue, uint32_t stride,
                              VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                              int32_t topology) override;
    void DynamicBatchMesh(const Matrix4x4f& matrix, const uint8_t* vertexSource, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                          uint32_t channelFlags) override;
    void EndDynamicBatching(int32_t transformType) override;
    void AddDynamicBatchStats(int32_t primitives, int32_t vertices, int32_t objects) override;
    void AddSetPassCall() override;
    void ReleaseSharedVertexData(ThreadSharedObject* data) override;
    // Tests m_Threaded and not m_Serializing, so the answer stays the same when a thread takes
    // ownership of the back end and calls are forwarded for a while.
    bool DrawsOnAnotherThread() const override { return m_Threaded; }
    // Serializing, a pose buffer is handed out at once (when the capabilities say the back end
    // skins) and its back-end record is made on the render thread.
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int32_t boneCount) override;
    void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                   VertexBuffer* output, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                   bool last) override;

    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurface* source, RenderSurface* destination) override;
    void ResolveDepthIntoTexture(RenderSurface* color, RenderSurface* depth) override;
    // Takes the caller's pointer by reference, so the call is able to change that pointer as well
    // as the surface. Pass the variable that really holds the surface, not a temporary copy.
    void DiscardContents(RenderSurface*& surface) override;
    RenderSurface* GetActiveRenderColorSurface(int32_t index) const override;
    // Null until a depth surface has been made active, so callers have to allow for that.
    RenderSurface* GetActiveRenderDepthSurface() const override { return m_ActiveDepth; }
    // Starts at 1 although the entries of m_ActiveColor start as null. A count of 1 on a new
    // device therefore does not mean that there is a surface to fetch at index 0.
    int32_t GetActiveRenderTargetCount() const override { return m_ActiveColorCount; }
    int32_t GetActiveRenderTargetWidth() const override;
    int32_t GetActiveRenderTargetHeight() const override;
    void SetBackBufferColorDepthSurface(RenderSurface* color, RenderSurface* depth) override;
    size_t GetRenderSurfaceRecordSize(bool color) const override;
    RenderSurface* AllocRenderSurface(bool color) override;
    void FreeRenderSurface(RenderSurface* surface) override;
    bool CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat) override;
    bool CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurface* surface) override;
    void CopyRenderSurfaceDesc(RenderSurface* destination, const RenderSurface* source) override;
    bool IsRenderTargetConfigSupported(int32_t width, int32_t height, int32_t colorFormat,
                                       int32_t depthFormat) const override;
    void SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second) override;

    void RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension) override;
    void UnregisterNativeTexture(int32_t textureID) override;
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

    int32_t GetFrameStatsResetMode() const override;
    void BeginFrame() override;
    void EndFrame() override;
    // Presents without a frame request by passing null, so PresentFrameRequest is the one place
    // that holds the work of presenting, and it must accept null.
    void PresentFrame() override { PresentFrameRequest(nullptr); }
    void PresentFrameRequest(const void* frame) override;
    void EndDynamicVBOFrame(uint16_t frameIndex) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void ForwardToBackend() override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    // Between taking and giving back ownership, the calling thread uses the back end directly and
    // operations are forwarded. The two calls belong together: without the release, the device
    // would not go back to writing commands.
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    void BeforeDrawCall() override;
    void SkipResolveOnActiveSurfaces() override;
    void SkipResolveOnSurface(RenderSurface* surface) override;
    void SetActiveContext(void* context) override;
    // The callback is a plain function pointer and receives just the event ID. It can carry no
    // captured state, so other data it needs must be reachable by some other route, for instance
    // looked up by that ID.
    void IssuePluginEventCallback(void (*callback)(int32_t eventID), int32_t eventID) override;
    void IssuePluginEvent(int32_t eventID) override;
    void VRForwardFirst(int32_t value) override;
    void VRForwardSecond(int32_t value) override;
    void VRForwardThird(int32_t value) override;
    void ReleaseAsyncCommandArg(GfxDeviceAsyncCommand::Arg* argument) override;
    void ReleaseSharedTextureData(ThreadSharedObject* data) override;

    void ResetFrameStats() override;
    void BeginFrameStatsTimer() override;
    void EndFrameStatsTimer() override;
    void SaveStats() override;
    void RestoreStats() override;
    void SynchronizeStats() override;
    void SetGlobalDepthBias(float bias, float slopeBias) override;

    // Empty: after a lost context this device rebuilds nothing through this call.
    void RecreateAfterContextLoss() override {}
    void SubmitCommands() override;
    int32_t GetDefaultRenderTextureFormat() const override;
    int32_t GetDefaultHDRRenderTextureFormat() const override;
    void* GetNativeDevicePointer() override;
    void* GetNativeTexturePointer(int32_t textureID) override;
    void SetTextureName(int32_t textureID, const char* name) override;
    void SetRenderSurfaceName(RenderSurface* surface, const char* name) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    void SetStereoTarget(int32_t eye) override;
    bool QueryFeatureEnabled() const override;
    // Read straight from the client's field, so asking for it costs no wait for the render thread.
    uint64_t GetFrameKey() const override { return m_FrameKey; }
    bool SelectDisplay(int32_t display) override;
    void CopyBuiltinParamsFrom(const GfxDevice& other) override;
    // Returns the tile size in the last two members of the rectangle, with the first two at 0:
    // tiles of 128 by 128 come back as 0, 0, 128, 128. While serializing, the call blocks until
    // the worker has caught up, so it is costly in the middle of a frame.
    GfxRect CreateSparseTexture(int32_t textureID, int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                int32_t colorSpace) override;
    void UploadSparseTextureTile(int32_t textureID, int32_t tileX, int32_t tileY, int32_t mipLevel,
                                 const uint8_t* data, size_t dataSize, int32_t pitch) override;
    void SetComputeBufferData(int32_t bufferID, const void* data, size_t size) override;
    // Blocks while serializing, because the render thread fills destination directly. The memory
    // must have room for size bytes and stay valid until the call returns.
    void GetComputeBufferData(int32_t bufferID, void* destination, size_t size) override;
    void CopyComputeBufferCount(int32_t sourceID, int32_t destinationID, uint32_t byteOffset) override;
    void CreateComputeBuffer(int32_t bufferID, uint32_t count, uint32_t stride, uint32_t flags) override;
    // An ID of 0 is ignored, so a buffer that was never created can be passed here without writing
    // a command.
    void DestroyComputeBuffer(int32_t bufferID) override;
    // Setting any target raises one flag shared by all indices. The client does not remember which
    // index holds what, so the flag goes down only when all targets are cleared together.
    void SetRandomWriteTargetTexture(int32_t index, int32_t textureID) override;
    void SetRandomWriteTargetBuffer(int32_t index, int32_t bufferID) override;
    void ClearRandomWriteTargets() override;
    // Needs both the flag and a device with compute shaders. Without that capability the answer is
    // false even after a target has been set.
    bool HasActiveRandomWriteTarget() const override;
    void DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount) override;
    void DrawNullGeometryIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset) override;
    // Programs and constant buffers are cells of the client's own; counts above
    // kMaxComputeGroupEntries are refused with an error and nothing is written.
    ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                      ComputeConstantBufferHandle* handles) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles) override;
    void UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles, uint32_t dirtyMask,
                                      size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                      const uint32_t* offsets, const int32_t* bindingPoints) override;
    void UpdateComputeResources(const ComputeResources& resources) override;
    void PrepareComputeProgram(ComputeProgram*& program) override;
    void ResolveComputeProgramResources(ComputeProgram*& program, ComputeKernelResources& kernel,
                                        std::vector<ComputeConstantBufferLayout>& layouts,
                                        std::vector<ComputeNamedUniform>& uniforms, bool update) override;
    void DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z) override;
    // The buffer object is made on the calling thread in both modes, with no command and no wait.
    // It keeps to this device, whose current stream it writes into, so it must not outlive the
    // device.
    DynamicVBO* CreateDynamicVBO() override;

    // Display lists: between the two, every command goes to a recording stream (recordings do
    // not nest). EndRecording plays what was recorded once, then hands out the list, or null
    // with false when the recording did something a replay could not repeat.
    bool BeginRecording();
    bool EndRecording(ThreadedDisplayList** output, const ShaderPropertySheet* sheet);
    // Also consulted while commands are written: UploadSparseTextureTile passes the answer along
    // with its data block.
    bool IsRecording() const { return m_RecordingDepth != 0; }
    // The shader stages a replayed list left bound.
    void RestoreActiveStages(const bool stages[kGpuProgramStageCount]);
    // A list called into the recording: its reference passes to the recorded list.
    void HoldCalledList(ThreadedDisplayList& list) { m_Context->calledLists.push_back(&list); }

    // For the client's dynamic vertex buffer, which writes into the same stream.
    StreamRingBuffer& GetCurrentStream() const { return *m_Stream; }
    // Starts a command in the current stream; a stopped render thread gets nothing more.
    void BeginCommand(uint32_t command);
    // Has to come before WaitForWorker when a result is needed, as in CreateSparseTexture and
    // GetComputeBufferData. Commands without a result are written without it.
    void Submit();

private:
    // Used after Submit by calls that hand the worker an address to write to. Returning before
    // this wait is over could leave the worker writing into memory that the caller has already
    // released.
    void WaitForWorker();
    // A command of one int32 while serializing, else the back end's operation.
    void WriteOrForward(uint32_t command, int32_t value, void (GfxDevice::*operation)(int32_t));
    // Takes the same arguments as SetShadersMainThread, so both arrays again need
    // kGpuProgramStageCount entries.
    void ForwardShaders(GpuProgram* const programs[kGpuProgramStageCount],
                        GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                        const ShaderPropertySheet* properties);
    void MarkActiveSurfaces(int32_t state);
    void MarkSurfacesLeft(const RenderTargetSetup& setup, int32_t colorCount);
    void MarkBackBufferUnused();
    // Three int32 values of a command.
    void WriteTriple(uint32_t command, int32_t first, int32_t second, int32_t third);
    // The object is passed as an untyped pointer so that textures' neighbours here, such as
    // surfaces, buffers and programs, can share one writer. The command code is then what tells
    // the reader which type the pointer has.
    void WriteName(uint32_t command, const void* object, const char* name);
    void WriteImmediateVector(uint32_t command, float x, float y, float z);
    // A schedule command's start: the command, the job function, the count and the jobs.
    void WriteGeometryJobsCommand(uint32_t command, GeometryJobFunction function, const GeometryJobDesc* jobs,
                                  int32_t count);
    void CreateBackBufferRecords();
    void BuildPremadeStates();
    void ResetMatrices();
    void ForgetActiveTargets();
    // The record of a description that is not pre-made: found, or made with its creation
    // command (serializing) or its back-end state (forwarding).
    template <typename Record, typename Description, typename BackendState>
    const Record* FindOrCreateState(std::map<std::string, Record*>& map, const Description& description,
                                    uint32_t command, BackendState (GfxDevice::*create)(const Description&));

    // The pre-made records lie inside the device object itself. Their addresses stay fixed for as
    // long as the device lives, and pointers to them become invalid when it is destroyed.
    ClientDeviceBlendState m_PremadeBlend[kBlendStateCount];
    ClientDeviceDepthState m_PremadeDepth[kDepthStateCount];
    ClientDeviceRasterState m_PremadeRaster[kRasterStateCount];
    // This field, m_Threaded and m_Serializing have no default value, so the constructor must set
    // them before an operation reads them.
    uint32_t m_CreationFlags;
    GfxDeviceWorker* m_Worker = nullptr;
    // May stay null. The forwarding branches check it first and then do nothing, or fall back to
    // the base class where a value has to be returned.
    GfxDevice* m_Backend = nullptr;
    bool m_Threaded;
    bool m_Serializing;
    // The stream in use now: the main ring in normal running, the recording stream during a
    // recording, or the discard stream after the render thread has stopped. Since starting a
    // command can redirect it, use m_Stream afresh after BeginCommand and do not hold a reference
    // taken earlier.
    StreamRingBuffer* m_Stream = nullptr;
    StreamRingBuffer* m_MainRing = nullptr;
    // Where commands go once the render thread has stopped on a corrupt stream.
    StreamRingBuffer* m_DiscardStream = nullptr;
    // A map keeps one record per key, so equal keys lead to the same record. The values are raw
    // pointers, which means that clearing a map frees no record. With FindOrCreateState, this map
    // goes with BlendStateDescription and GfxDevice::CreateBlendState; the other three follow the
    // same pattern with their own types.
    std::map<std::string, ClientDeviceBlendState*> m_BlendStates;
    std::map<std::string, ClientDeviceDepthState*> m_DepthStates;
    std::map<std::string, ClientDeviceStencilState*> m_StencilStates;
    std::map<std::string, ClientDeviceRasterState*> m_RasterStates;
    // World, projection and world-view matrices are stored, while the view matrix has no field in
    // this class. Code that changes one of them must keep m_MatrixDirty in step.
    Matrix4x4f m_World;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldView;
    // Starts at 7, which is 1 + 2 + 4, so the three lowest bits are set on a new device and the
    // first test of any of them finds it marked.
    uint32_t m_MatrixDirty = 7;
    GfxRect m_Viewport;
    GfxRect m_Scissor;
    // Starts at -1, which equals neither 0 nor 1, so a comparison with either value sees a
    // difference the first time.
    int32_t m_ScissorState = -1;
    // The empty braces set every entry to null, so an index that was never filled can be told
    // apart from one holding a surface.
    RenderSurface* m_ActiveColor[RenderTargetSetup::kMaxColorSurfaces] = {};
    RenderSurface* m_ActiveDepth = nullptr;
    int32_t m_ActiveColorCount = 1;
    int32_t m_OwnershipDepth = 0;
    // Unsigned, so after 4,294,967,295 it wraps round to 0 without undefined behaviour.
    uint32_t m_IssuedFences = 0;
    uint64_t m_FrameKey = 0;
    uint32_t m_PresentCounter = 0;
    bool m_PresentPending = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    // Kept by the client so that HasActiveRandomWriteTarget can answer at once, before the render
    // thread has carried out the command that set the target.
    bool m_RandomWriteTarget = false;
    // Context 0 goes with the main ring, context 1 with the recording stream.
    ClientRecordingContext m_Contexts[2];
    // Points into this same object, at the context that goes with the current stream. It has to be
    // switched together with m_Stream, or what a command needs to keep would be noted in the wrong
    // context.
    ClientRecordingContext* m_Context = &m_Contexts[0];
    int32_t m_RecordingDepth = 0;
    StreamRingBuffer* m_RecordingStream = nullptr;
    // The braces are required, as a default member initializer cannot use parentheses. They pass
    // the memory label that the array allocates under.
    dynamic_array<uint8_t> m_ParameterScratch{kMemGfxThread};
    ThreadedVertexDeclarationCache* m_Declarations = nullptr;
    double m_WriterWaitAtTimerStart = 0;
};
