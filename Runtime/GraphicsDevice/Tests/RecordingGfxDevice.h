/*
 * Declares a rendering device and a per-frame geometry buffer for tests, neither of which does any
 * GPU work. A test sets the public switches first, runs the code under test against the device,
 * then reads the ordered text log or the typed records beside it. The log suits checks of order
 * and count, while the records keep values that do not fit into text, such as texture bindings and
 * skinning arguments. State set through the device is returned by its getters unchanged.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"

// Per-frame geometry memory kept in plain arrays; records what the device asks of it.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    // Keeps a reference to the caller's log and not a copy, so the log must outlive this object.
    explicit RecordingDynamicVBO(std::vector<std::string>& calls) : m_Calls(calls) {}

    bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                  DynamicVBOChunkHandle& handle) override;
    void ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten) override;
    void DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings, uint32_t channelMask,
                   VertexDeclaration* declaration, const DynamicVBODrawRange* ranges, int32_t rangeCount) override;
    void NewFrame(uint32_t frameIndex) override;

    // While true, GetChunk logs the request and answers false, leaving the handle and both arrays
    // as they were. This lets a test reach the caller's path for a chunk that could not be had.
    bool refuseChunks = false;
    // Memory of the latest chunk, one byte per element. It is resized by GetChunk and not touched
    // by ReleaseChunk.
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    // Counts from the last ReleaseChunk. They show how much of the requested chunk the caller said
    // it had written.
    uint32_t releasedVertices = 0;
    uint32_t releasedIndices = 0;
    // Ranges of the last DrawChunk, not a history of all draws.
    std::vector<DynamicVBODrawRange> drawnRanges;

private:
    // Refers to the device's own m_Calls when the device creates this object.
    std::vector<std::string>& m_Calls;
};

// A back-end device that performs no rendering: it keeps the state a device reports back and records
// every device operation it implements, in call order, as "Name" or "Name(arguments)".
class RecordingGfxDevice : public GfxThreadableDevice
{
public:
    explicit RecordingGfxDevice(int32_t renderer = 8);
    ~RecordingGfxDevice() override;

    // A reference to the live log: it changes with later calls, so copy it to compare two moments.
    const std::vector<std::string>& Calls() const { return m_Calls; }
    // Empties the text log alone. The skinning calls, the texture parameters, the last textures
    // and the buffer contents stay, so a test that counts those must allow for earlier entries.
    void ClearCalls() { m_Calls.clear(); }
    // The calls whose names begin with `prefix`.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    // Bytes from the last UpdateBuffer. Asking for a buffer that was never updated adds an empty
    // entry and returns it, which is why this is not const. The reference holds until that buffer
    // is deleted.
    const std::vector<uint8_t>& BufferContents(const GfxBuffer* buffer) { return m_BufferData[buffer]; }
    // Null until CreateDynamicVBO has run with genericDynamicVBOMode at 0.
    RecordingDynamicVBO* GetRecordingVBO() { return m_VBO; }
    // 0: the recording VBO above; 1 or 2: CreateDynamicVBO makes the back ends' GenericDynamicVBO
    // of that buffer mode (minimum sizes below), so buffer creations, writes and draws show here.
    int32_t genericDynamicVBOMode = 0;
    // Both minimums are passed to the generic buffer when it is created and have no effect in mode
    // 0.
    uint32_t genericMinimumVertexBytes = 0;
    uint32_t genericMinimumIndexBytes = 0;

    // While true, creating a color or a depth surface is logged but reports failure.
    bool failSurfaceCreation = false;
    // Bindings of the last SetTextures call, whichever program type it was for.
    std::vector<GfxTextureBinding> lastTextures;
    // The sampling values of every SetTextureParams call, in call order.
    struct TextureParamsCall
    {
        int32_t textureID;
        int32_t dimension;
        // A copy of the parameters, so it does not follow later changes to the caller's object.
        GfxTextureParams params;
    };
    std::vector<TextureParamsCall> textureParamsCalls;

    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    const DeviceBlendState* CreateBlendState(const BlendStateDescription& description) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDescription& description) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDescription& description) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDescription& description) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override;
    void SetInvertCulling(bool invert) override;
    void SetForcedCullMode(int32_t cullMode) override;
    void SetWireframe(bool wireframe) override;
    // Like the other inline getters here, this reads kept state and leaves no entry in the log.
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    Matrix4x4f GetWorldViewMatrix() override;
    Matrix4x4f GetWorldMatrix() const override { return m_World; }
    Matrix4x4f GetViewMatrix() const override { return m_View; }
    // The projection as the caller set it; GetDeviceProjectionMatrix gives the converted one.
    Matrix4x4f GetProjectionMatrix() const override { return m_Projection; }
    Matrix4x4f GetDeviceProjectionMatrix() const override;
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
    IndexBuffer* CreateIndexBuffer() override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size, const void* data,
                      uint32_t flags) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurface* source, RenderSurface* destination) override;
    void DiscardContents(RenderSurface*& surface) override;
    RenderSurface* GetActiveRenderColorSurface(int32_t index) const override;
    // Read from the last SetRenderTargets call, as are the color surfaces and the count.
    RenderSurface* GetActiveRenderDepthSurface() const override { return m_Targets.depth; }
    int32_t GetActiveRenderTargetCount() const override { return m_Targets.colorCount; }
    // The last binding as the device received it, pending load and store actions included.
    const RenderTargetSetup& BoundTargets() const { return m_Targets; }
    size_t GetRenderSurfaceRecordSize(bool color) const override;
    bool CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat) override;
    bool CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurface* surface) override;
    void SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second) override;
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
    int32_t GetFrameStatsResetMode() const override { return 1; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override;
    void FinishRendering() override;
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    void BeforeDrawCall() override;
    // Recorded, then waited for and run (or released) as the device base does.
    void ExecuteAsync(GfxDeviceAsyncCommand::Function function, GfxDeviceAsyncCommand::Arg* data,
                      const JobWaitHandle& job) override;
    void ReleaseAsyncCommandArg(GfxDeviceAsyncCommand::Arg* data) override;
    void RecreateAfterContextLoss() override;
    DynamicVBO* CreateDynamicVBO() override;

    // Device skinning: pose buffers keep the last matrices set; every skinning is kept as called.
    class RecordingSkinPose final : public GPUSkinPoseBuffer
    {
    public:
        // Empty until the first accepted UpdateSkinPoseBuffer. Each accepted update replaces the
        // whole list, so its size is the bone count of the last one.
        std::vector<Matrix4x4f> matrices;
    };
    struct SkinCall
    {
        // Held by value, while the three pointers after it are kept as passed. A buffer or pose
        // deleted since the call leaves its pointer dangling, so compare such a pointer but do not
        // follow it.
        VertexStreamSource source;
        VertexBuffer* skinBuffer;
        GPUSkinPoseBuffer* pose;
        VertexBuffer* output;
        int32_t vertexCount;
        int32_t bonesPerVertex;
        uint32_t channelMask;
        bool last;
    };
    // False: CreateGPUSkinPoseBuffer answers null, as a device without skinning does.
    bool makesSkinPoses = true;
    // One record per SkinOnGPU call, in call order.
    std::vector<SkinCall> skinCalls;
    // Poses created and not yet deleted. A test can expect 0 here at the end to show that the code
    // under test gave all of them back.
    size_t LiveSkinPoseCount() const { return m_SkinPoses.size(); }
    // Looks the address up without following it, so it can be asked about a pose that is already
    // gone. A new pose may be given the address of a deleted one and would then answer true.
    bool IsLiveSkinPose(GPUSkinPoseBuffer* pose) const { return m_SkinPoses.count(pose) != 0; }
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int32_t boneCount) override;
    void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                   VertexBuffer* output, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                   bool last) override;

protected:
    // Takes the text by value and moves it into the log, so a temporary string is not copied.
    // Derived devices can use it to add entries of their own.
    void Record(std::string call) { m_Calls.push_back(std::move(call)); }

private:
    // The body is in the source file, so it can be instantiated there and not from other files
    // that include this header.
    template <typename State, typename Description>
    const State* FindOrCreateState(std::vector<std::unique_ptr<State>>& cache, const Description& description);

    std::vector<std::string> m_Calls;
    // The four caches own their states. Pointers returned by the Create methods stay valid until
    // the device is destroyed.
    std::vector<std::unique_ptr<DeviceBlendState>> m_BlendStates;
    std::vector<std::unique_ptr<DeviceDepthState>> m_DepthStates;
    std::vector<std::unique_ptr<DeviceStencilState>> m_StencilStates;
    std::vector<std::unique_ptr<DeviceRasterState>> m_RasterStates;
    // Keyed by the buffer's address; an entry is removed when its buffer is deleted.
    std::map<const GfxBuffer*, std::vector<uint8_t>> m_BufferData;
    // Owns the poses: each is removed when it is deleted, and the destructor frees those that
    // remain.
    std::set<GPUSkinPoseBuffer*> m_SkinPoses;
    // The last state passed to SetRasterState, not owned through this pointer. Null means none has
    // been set, and SetForcedCullMode then applies nothing.
    const DeviceRasterState* m_RasterState = nullptr;
    bool m_SRGBWrite = false;
    bool m_Wireframe = false;
    bool m_Mirrored = false;
    bool m_ScissorEnabled = false;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    GfxRect m_Viewport;
    // Outlives DisableScissor; m_ScissorEnabled says whether it is in use.
    GfxRect m_Scissor;
    // Whole copy of the last setup, also used to tell whether the next one is a change.
    RenderTargetSetup m_Targets;
    RecordingDynamicVBO* m_VBO = nullptr;
};
