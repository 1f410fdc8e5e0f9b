/*
 * Implements a device that does no rendering: operations append a line of text to m_Calls, and
 * some also keep the values that getters and tests read back. The dynamic vertex buffer it creates
 * writes to the same log through a reference, so device calls and geometry calls appear in one
 * sequence. Pipeline states stay cached until the device is destroyed, while buffers and skin
 * poses are freed by their Delete methods. Matrix setters also fill the built-in shader
 * parameters, which makes the order of projection and view calls matter.
 */
#include "RecordingGfxDevice.h"

#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"

namespace
{
// Spelled out because std::to_string would turn a bool into 1 or 0; the log then reads
// "SetWireframe(true)".
std::string Flag(bool value)
{
    return value ? "true" : "false";
}
// Gives x, y, width and height in that order with commas and no spaces; tests that compare whole
// log entries depend on this exact form.
std::string Rect(const GfxRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
           std::to_string(rect.height);
}
// The result of the lookup is not checked and callers pass the row straight to SetMatrix, so the
// names given here have to be built-in matrix names.
int MatrixRow(const char* name)
{
    int row = -1;
    IsBuiltinMatrixParam(name, &row);
    return row;
}
}  // namespace

bool RecordingDynamicVBO::GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                                   DynamicVBOChunkHandle& handle)
{
    // Logged before the refusal test, so a refused request still shows in the log.
    m_Calls.push_back("GetChunk(" + std::to_string(stride) + "," + std::to_string(vertexCount) + "," +
                      std::to_string(indexCount) + "," + std::to_string(primitive) + ")");
    if (refuseChunks)
        return false;
    // The cast makes the multiplication run in size_t instead of 32 bits. A stride of 12 with 4
    // vertices gives 48 bytes, each set to 0xCD, so bytes the caller never writes can be told from
    // zeros it wrote.
    vertices.assign(static_cast<size_t>(stride) * vertexCount, 0xCD);
    indices.assign(indexCount, 0xCDCD);
    // The handle points into the two vectors, and the next successful GetChunk refills and may
    // reallocate them. Only the latest chunk can therefore be written or inspected.
    handle.vertexData = vertices.data();
    handle.indexData = indices.data();
    handle.chunkID = 0;
    // Stamped with the frame as a main-thread chunk is, so a handle stays valid through its frame
    // whatever frames the process has begun before.
    handle.frameStamp = int32_t(GetFrameNumber() & 0x7FFFFFFFu);
    return true;
}

// Just the counts are kept. The chunk's memory stays in the vectors, so a test can still read what
// was written after the release.
void RecordingDynamicVBO::ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten,
                                       uint32_t indicesWritten)
{
    (void)handle;
    releasedVertices = verticesWritten;
    releasedIndices = indicesWritten;
    m_Calls.push_back("ReleaseChunk(" + std::to_string(verticesWritten) + "," + std::to_string(indicesWritten) + ")");
}

void RecordingDynamicVBO::DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                                    uint32_t channelMask, VertexDeclaration* declaration,
                                    const DynamicVBODrawRange* ranges, int32_t rangeCount)
{
    (void)handle, (void)bindings, (void)declaration;
    // Copies the ranges, so they can be read after the caller's array is gone. Each draw replaces
    // those of the draw before, and a count of 0 leaves the list empty.
    drawnRanges.assign(ranges, ranges + rangeCount);
    m_Calls.push_back("DrawChunk(" + std::to_string(channelMask) + "," + std::to_string(rangeCount) + ")");
}

void RecordingDynamicVBO::NewFrame(uint32_t frameIndex)
{
    m_Calls.push_back("NewFrame(" + std::to_string(frameIndex) + ")");
}

// The renderer is a member of the base class, which a derived constructor cannot name in its
// initializer list, so it is assigned in the body.
RecordingGfxDevice::RecordingGfxDevice(int32_t renderer)
{
    m_Renderer = renderer;
}

// Frees the poses nobody deleted, then the base resources and the dynamic vertex buffer. This is
// done in the body because the log and the maps still exist here, and virtual calls made during
// the release still reach the overrides of this class.
RecordingGfxDevice::~RecordingGfxDevice()
{
    for (GPUSkinPoseBuffer* pose : m_SkinPoses)
        DeleteLabeled(static_cast<RecordingSkinPose*>(pose), kMemGfxDevice);
    ReleaseBaseResources();
    ReleaseDynamicVBO();
}

std::vector<std::string> RecordingGfxDevice::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> matching;
    for (const std::string& call : m_Calls)
    {
        // Compares at most the length of the prefix, so an entry shorter than the prefix does not
        // match and an empty prefix matches everything. "SetTexture" finds both "SetTextures(...)"
        // and "SetTextureParams(...)"; add the opening bracket to pick one.
        if (call.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(call);
    }
    return matching;
}

// Gives equal descriptions the same state pointer, so callers can compare states by address. It is
// a linear search, and a state is never removed while the device lives.
template <typename State, typename Description>
const State* RecordingGfxDevice::FindOrCreateState(std::vector<std::unique_ptr<State>>& cache,
                                                   const Description& description)
{
    for (const std::unique_ptr<State>& state : cache)
    {
        // Equality is by bytes, including any padding in the description, so two descriptions
        // share a state only when their whole memory matches.
        if (std::memcmp(&state->description, &description, sizeof(Description)) == 0)
            return state.get();
    }
    // The cache holds pointers, so growing the vector moves the pointers and not the states;
    // addresses handed out earlier stay valid.
    cache.push_back(std::make_unique<State>());
    cache.back()->description = description;
    return cache.back().get();
}

void RecordingGfxDevice::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil)
{
    (void)color, (void)depth;
    Record("Clear(" + std::to_string(clearFlags) + "," + std::to_string(stencil) + ")");
}

// A request answered from the cache is logged as well, so the entries count requests and not
// distinct states. The depth, stencil and raster versions work the same way.
const DeviceBlendState* RecordingGfxDevice::CreateBlendState(const BlendStateDescription& description)
{
    Record("CreateBlendState");
    return FindOrCreateState(m_BlendStates, description);
}

const DeviceDepthState* RecordingGfxDevice::CreateDepthState(const DepthStateDescription& description)
{
    Record("CreateDepthState");
    return FindOrCreateState(m_DepthStates, description);
}

const DeviceStencilState* RecordingGfxDevice::CreateStencilState(const StencilStateDescription& description)
{
    Record("CreateStencilState");
    return FindOrCreateState(m_StencilStates, description);
}

const DeviceRasterState* RecordingGfxDevice::CreateRasterState(const RasterStateDescription& description)
{
    Record("CreateRasterState");
    return FindOrCreateState(m_RasterStates, description);
}

void RecordingGfxDevice::SetBlendState(const DeviceBlendState* state)
{
    (void)state;
    Record("SetBlendState");
}

void RecordingGfxDevice::SetRasterState(const DeviceRasterState* state)
{
    // Remembered so that SetForcedCullMode can apply the same state again.
    m_RasterState = state;
    Record("SetRasterState");
}

void RecordingGfxDevice::SetDepthState(const DeviceDepthState* state)
{
    (void)state;
    Record("SetDepthState");
}

void RecordingGfxDevice::SetStencilState(const DeviceStencilState* state, int32_t stencilRef)
{
    (void)state;
    Record("SetStencilState(" + std::to_string(stencilRef) + ")");
}

void RecordingGfxDevice::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    Record("SetSRGBWrite(" + Flag(enable) + ")");
}

bool RecordingGfxDevice::GetSRGBWrite()
{
    return m_SRGBWrite;
}

void RecordingGfxDevice::SetInvertCulling(bool invert)
{
    m_InvertCulling = invert;
    Record("SetInvertCulling(" + Flag(invert) + ")");
}

void RecordingGfxDevice::SetForcedCullMode(int32_t cullMode)
{
    m_ForcedCullMode = cullMode;
    Record("SetForcedCullMode(" + std::to_string(cullMode) + ")");
    // Sets the current raster state again after the mode has changed. The log then shows
    // "SetForcedCullMode(...)" followed by "SetRasterState", or the first entry alone when no
    // raster state has been set yet.
    if (m_RasterState != nullptr)
        SetRasterState(m_RasterState);
}

void RecordingGfxDevice::SetWireframe(bool wireframe)
{
    m_Wireframe = wireframe;
    Record("SetWireframe(" + Flag(wireframe) + ")");
}

void RecordingGfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    Record("SetWorldMatrix");
}

// Stores the view and refreshes two built-in rows, the view itself and the view-projection
// product. The product uses the projection held at this moment, so set the projection first; a
// later projection reaches that row with the next SetViewMatrix.
void RecordingGfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    // Function-local statics, so each name is looked up once per process, on the first call, and
    // the row is reused by every device after that.
    static const int viewRow = MatrixRow("orvex_MatrixV");
    static const int viewProjectionRow = MatrixRow("orvex_MatrixVP");
    m_BuiltinParams.SetMatrix(viewRow, matrix);
    // Takes the converted device projection, not m_Projection, and multiplies the view into that
    // local copy.
    Matrix4x4f viewProjection = GetDeviceProjectionMatrix();
    viewProjection *= matrix;
    m_BuiltinParams.SetMatrix(viewProjectionRow, viewProjection);
    Record("SetViewMatrix");
}

void RecordingGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    static const int projectionRow = MatrixRow("glstate_matrix_projection");
    // This row receives the matrix as it was passed in, without the conversion
    // GetDeviceProjectionMatrix applies.
    m_BuiltinParams.SetMatrix(projectionRow, matrix);
    Record("SetProjectionMatrix");
}

Matrix4x4f RecordingGfxDevice::GetWorldViewMatrix()
{
    // Works on a copy, so m_View keeps the value that was set. The product is computed on each
    // call and follows either matrix at once.
    Matrix4x4f worldView = m_View;
    worldView *= m_World;
    return worldView;
}

Matrix4x4f RecordingGfxDevice::GetDeviceProjectionMatrix() const
{
    // Converts a copy, so GetProjectionMatrix still returns what the caller set. The inversion
    // flag is read on each call, so a change to it shows in the next result.
    Matrix4x4f device = m_Projection;
    CalculateDeviceProjectionMatrix(device, true, m_InvertProjection);
    return device;
}

void RecordingGfxDevice::SetMirroredWorld(bool mirrored)
{
    m_Mirrored = mirrored;
    Record("SetMirroredWorld(" + Flag(mirrored) + ")");
}

void RecordingGfxDevice::SetViewport(const GfxRect& rect)
{
    m_Viewport = rect;
    Record("SetViewport(" + Rect(rect) + ")");
}

void RecordingGfxDevice::SetScissorRect(const GfxRect& rect)
{
    m_Scissor = rect;
    m_ScissorEnabled = true;
    Record("SetScissorRect(" + Rect(rect) + ")");
}

void RecordingGfxDevice::DisableScissor()
{
    // The rectangle itself is kept, so GetScissorRect still answers with the last one set while
    // IsScissorEnabled is false.
    m_ScissorEnabled = false;
    Record("DisableScissor");
}

void RecordingGfxDevice::SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures)
{
    // One list serves all program types: a call for one stage replaces the bindings recorded for
    // another. The log entry holds the program type and the count, not the bindings.
    lastTextures.assign(textures, textures + count);
    Record("SetTextures(" + std::to_string(programType) + "," + std::to_string(count) + ")");
}

void RecordingGfxDevice::SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params)
{
    // Unlike lastTextures this list grows with each call, and the full parameters are found here
    // because the log entry has just the ID and the dimension.
    textureParamsCalls.push_back({textureID, dimension, params});
    Record("SetTextureParams(" + std::to_string(textureID) + "," + std::to_string(dimension) + ")");
}

void RecordingGfxDevice::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    (void)properties;
    Record("SetShaderPropertiesCopied");
}

void RecordingGfxDevice::SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                                              const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                              const uint8_t* const parameterStreams[kGpuProgramStageCount])
{
    (void)programs, (void)parameters, (void)parameterStreams;
    Record("SetShadersThreadable");
}

bool RecordingGfxDevice::IsShaderActive(int32_t programType) const
{
    (void)programType;
    // No program is ever reported as active, whatever was passed to SetShadersThreadable.
    return false;
}

// The device owns the sub-programs handed to it for destruction, as the back ends do.
void RecordingGfxDevice::DestroySubProgram(ShaderSubProgram* subProgram)
{
    Record("DestroySubProgram");
    delete subProgram;
}

// The new buffer is linked into the device's own bookkeeping, which DeleteBuffer undoes before
// freeing it. The call is logged even when the allocation gave null.
IndexBuffer* RecordingGfxDevice::CreateIndexBuffer()
{
    IndexBuffer* buffer = NewLabeled<IndexBuffer>(kMemGfxDevice);
    if (buffer != nullptr)
        LinkBuffer(*buffer);
    Record("CreateIndexBuffer");
    return buffer;
}

VertexBuffer* RecordingGfxDevice::CreateVertexBuffer()
{
    VertexBuffer* buffer = NewLabeled<VertexBuffer>(kMemGfxDevice);
    if (buffer != nullptr)
        LinkBuffer(*buffer);
    Record("CreateVertexBuffer");
    return buffer;
}

// Replaces the layout and the whole stored content; nothing of an earlier, larger upload survives.
// The buffer itself must not be null.
void RecordingGfxDevice::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size,
                                      const void* data, uint32_t flags)
{
    buffer->SetLayout(usage, strideOrFormat, size);
    std::vector<uint8_t>& contents = m_BufferData[buffer];
    // Zeroed first, so an update without data leaves a buffer of the given size filled with zeros.
    // With data, exactly size bytes are read from it.
    contents.assign(size, 0);
    if (data != nullptr)
        std::memcpy(contents.data(), data, size);
    Record("UpdateBuffer(" + std::to_string(usage) + "," + std::to_string(strideOrFormat) + "," +
           std::to_string(size) + "," + std::to_string(flags) + ")");
}

void RecordingGfxDevice::DeleteBuffer(GfxBuffer* buffer)
{
    // Deleting null does nothing and leaves no entry in the log.
    if (buffer == nullptr)
        return;
    // The contents are keyed by the buffer's address, so they go before the memory does; otherwise
    // a new buffer at the same address would appear to hold the old bytes.
    m_BufferData.erase(buffer);
    UnlinkBuffer(*buffer);
    DeleteLabeled(buffer, kMemGfxDevice);
    Record("DeleteBuffer");
}

void RecordingGfxDevice::SetRenderTargets(const RenderTargetSetup& setup)
{
    // Compared before m_Targets is overwritten. Setting the same targets twice gives two log
    // entries but adds one change to the statistics, and a difference in any byte of the setup
    // counts as a change.
    const bool changed = std::memcmp(&setup, &m_Targets, sizeof(setup)) != 0;
    m_Targets = setup;
    if (changed)
        m_Stats.AddRenderTargetChange();
    Record("SetRenderTargets(" + std::to_string(setup.colorCount) + ")");
}

void RecordingGfxDevice::ResolveColorSurface(RenderSurface* source, RenderSurface* destination)
{
    (void)source, (void)destination;
    Record("ResolveColorSurface");
}

void RecordingGfxDevice::DiscardContents(RenderSurface*& surface)
{
    (void)surface;
    Record("DiscardContents");
}

RenderSurface* RecordingGfxDevice::GetActiveRenderColorSurface(int32_t index) const
{
    // An index outside the array gives null. One inside the array but beyond colorCount gives
    // whatever the last setup holds in that slot.
    if (index < 0 || index >= RenderTargetSetup::kMaxColorSurfaces)
        return nullptr;
    return m_Targets.color[index];
}

size_t RecordingGfxDevice::GetRenderSurfaceRecordSize(bool color) const
{
    (void)color;
    return 44;
}

bool RecordingGfxDevice::CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat)
{
    (void)surface;
    Record("CreateColorSurfacePlatform(" + std::to_string(colorFormat) + ")");
    // The attempt is logged either way; the public switch decides whether the caller sees success
    // or failure, and the depth version follows the same switch.
    return !failSurfaceCreation;
}

bool RecordingGfxDevice::CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat)
{
    (void)surface;
    Record("CreateDepthSurfacePlatform(" + std::to_string(depthFormat) + ")");
    return !failSurfaceCreation;
}

void RecordingGfxDevice::DestroyRenderSurfacePlatform(RenderSurface* surface)
{
    (void)surface;
    Record("DestroyRenderSurfacePlatform");
}

void RecordingGfxDevice::SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second)
{
    (void)surface;
    Record("SetSurfaceHint(" + std::to_string(first) + "," + std::to_string(second) + ")");
}

void RecordingGfxDevice::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                         uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    (void)dimension, (void)data, (void)dataSize, (void)format, (void)mipCount, (void)uploadFlags, (void)usageMode,
        (void)colorSpace;
    // Keeps the ID and the size alone. The pixels are neither read nor stored, so they cannot be
    // checked through this device.
    Record("UploadTexture2D(" + std::to_string(textureID) + "," + std::to_string(width) + "," +
           std::to_string(height) + ")");
}

void RecordingGfxDevice::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize,
                                                int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height,
                                                int32_t format, int32_t colorSpace)
{
    (void)data, (void)dataSize, (void)mipLevel, (void)x, (void)y, (void)width, (void)height, (void)format,
        (void)colorSpace;
    Record("UploadTextureSubData2D(" + std::to_string(textureID) + ")");
}

void RecordingGfxDevice::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize,
                                           size_t faceDataSize, int32_t faceWidth, int32_t format, int32_t mipCount,
                                           uint32_t uploadFlags, int32_t colorSpace)
{
    (void)data, (void)dataSize, (void)faceDataSize, (void)faceWidth, (void)format, (void)mipCount,
        (void)uploadFlags, (void)colorSpace;
    Record("UploadTextureCube(" + std::to_string(textureID) + ")");
}

void RecordingGfxDevice::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                         int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                         uint32_t uploadFlags)
{
    (void)data, (void)dataSize, (void)width, (void)height, (void)depth, (void)format, (void)mipCount,
        (void)uploadFlags;
    Record("UploadTexture3D(" + std::to_string(textureID) + ")");
}

void RecordingGfxDevice::DeleteTexture(int32_t textureID)
{
    Record("DeleteTexture(" + std::to_string(textureID) + ")");
}

void RecordingGfxDevice::BeginFrame()
{
    m_InsideFrame = true;
    Record("BeginFrame");
}

void RecordingGfxDevice::EndFrame()
{
    m_InsideFrame = false;
    Record("EndFrame");
}

void RecordingGfxDevice::PresentFrame()
{
    Record("PresentFrame");
}

bool RecordingGfxDevice::IsValidState()
{
    return true;
}

void RecordingGfxDevice::FinishRendering()
{
    Record("FinishRendering");
}

bool RecordingGfxDevice::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba)
{
    (void)x, (void)y;
    // Writes four zero bytes per pixel, so 2 by 3 pixels clear 24 bytes and the caller's array
    // must hold that many. With a null array or an empty size nothing is written, yet the call
    // still reports success.
    if (rgba != nullptr && width > 0 && height > 0)
        std::memset(rgba, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Record("CaptureScreenshot");
    return true;
}

bool RecordingGfxDevice::ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width,
                                       int32_t height, int32_t destinationX, int32_t destinationY)
{
    (void)image, (void)left, (void)bottom, (void)width, (void)height, (void)destinationX, (void)destinationY;
    Record("ReadbackImage");
    // Reports failure and leaves the image untouched, so callers take their path for a readback
    // that did not work.
    return false;
}

void RecordingGfxDevice::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                               int32_t width, int32_t height)
{
    (void)color, (void)depth, (void)x, (void)y, (void)width, (void)height;
    Record("GrabIntoRenderTexture");
}

void RecordingGfxDevice::BeforeDrawCall()
{
    Record("BeforeDrawCall");
}

void RecordingGfxDevice::ExecuteAsync(GfxDeviceAsyncCommand::Function function, GfxDeviceAsyncCommand::Arg* data,
                                          const JobWaitHandle& job)
{
    // Logged before the base class runs the function, so whatever that function records on this
    // device comes after this entry.
    Record("ExecuteAsync");
    GfxThreadableDevice::ExecuteAsync(function, data, job);
}

void RecordingGfxDevice::ReleaseAsyncCommandArg(GfxDeviceAsyncCommand::Arg* data)
{
    Record("ReleaseAsyncCommandArg");
    GfxThreadableDevice::ReleaseAsyncCommandArg(data);
}

void RecordingGfxDevice::RecreateAfterContextLoss()
{
    Record("RecreateAfterContextLoss");
}

DynamicVBO* RecordingGfxDevice::CreateDynamicVBO()
{
    Record("CreateDynamicVBO");
    // The mode and the minimum sizes are read at this moment, so a test has to set them before the
    // buffer is created. In this branch m_VBO is not assigned, and the generic buffer works
    // through this device.
    if (genericDynamicVBOMode != 0)
        return NewLabeled<GenericDynamicVBO>(kMemGfxDevice, *this, genericDynamicVBOMode, genericMinimumVertexBytes,
                                             genericMinimumIndexBytes);
    // Given a reference to the device's log, so its entries fall in sequence with the device's
    // own. m_VBO is a second pointer to the returned object, kept for GetRecordingVBO.
    m_VBO = NewLabeled<RecordingDynamicVBO>(kMemGfxDevice, m_Calls);
    return m_VBO;
}

GPUSkinPoseBuffer* RecordingGfxDevice::CreateGPUSkinPoseBuffer()
{
    Record("CreateGPUSkinPoseBuffer");
    if (!makesSkinPoses)
        return nullptr;
    RecordingSkinPose* pose = NewLabeled<RecordingSkinPose>(kMemGfxDevice);
    // Being in this set is what makes a pose live: updates and deletion check it before they touch
    // the object.
    m_SkinPoses.insert(pose);
    return pose;
}

void RecordingGfxDevice::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose)
{
    if (pose == nullptr)
        return;
    // A pose this device did not make (or already deleted) is recorded, never freed.
    if (m_SkinPoses.erase(pose) == 0)
    {
        Record("DeleteGPUSkinPoseBuffer(unknown)");
        return;
    }
    // The cast gives back the type the pose was allocated as. It is sound because only poses made
    // by CreateGPUSkinPoseBuffer are in the set.
    DeleteLabeled(static_cast<RecordingSkinPose*>(pose), kMemGfxDevice);
    Record("DeleteGPUSkinPoseBuffer");
}

void RecordingGfxDevice::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int32_t boneCount)
{
    Record("UpdateSkinPoseBuffer(" + std::to_string(boneCount) + ")");
    // The call is logged already, so a rejected update is visible too. The liveness test compares
    // addresses and comes before the cast, so a deleted pose is never dereferenced.
    if (pose == nullptr || !IsLiveSkinPose(pose) || matrices == nullptr || boneCount <= 0)
        return;
    static_cast<RecordingSkinPose*>(pose)->matrices.assign(matrices, matrices + boneCount);
}

void RecordingGfxDevice::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                                   VertexBuffer* output, int32_t vertexCount, int32_t bonesPerVertex,
                                   uint32_t channelMask, bool last)
{
    Record("SkinOnGPU(" + std::to_string(vertexCount) + "," + std::to_string(bonesPerVertex) + "," +
           std::to_string(channelMask) + "," + Flag(last) + ")");
    // The log line has the counts, the mask and the flag; this record adds the source and the
    // buffers, which text cannot show. Nothing is skinned, so the output buffer keeps its
    // contents.
    skinCalls.push_back(SkinCall{source, skinBuffer, pose, output, vertexCount, bonesPerVertex, channelMask, last});
    m_Stats.AddSkinnedMesh(vertexCount);
}
