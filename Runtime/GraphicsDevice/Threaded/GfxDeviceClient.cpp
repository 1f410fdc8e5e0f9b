/*
 * Stands in front of the back-end device: it keeps its own copy of much of the state and either
 * writes an operation into a command stream or calls the back end directly. m_Serializing picks
 * the path, and without a back end the direct path does nothing or gives a default answer. On the
 * stream path BeginCommand picks the stream and writes the command number, the payload units
 * follow in the order the reader expects, Submit publishes them, and WaitForWorker blocks where an
 * answer is needed. AcquireThreadOwnership and ReleaseThreadOwnership move a threaded client from
 * one path to the other and back.
 */
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"

#include <atomic>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclarationCache.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Either flag alone is enough to keep the constructor from making a worker.
constexpr uint32_t kNoWorkerFlags = kGfxCreateClientWithoutBackend | kGfxCreateDontMakeCurrent;

int BuiltinMatrixRow(const char* name)
{
    int row = 0;
    IsBuiltinMatrixParam(name, &row);
    return row;
}
int ViewRow()
{
    // A local static, so the name is looked up on the first call and not while the program's
    // globals are still being set up. Later calls reuse the row.
    static const int row = BuiltinMatrixRow("orvex_MatrixV");
    return row;
}
int ProjectionRow()
{
    static const int row = BuiltinMatrixRow("glstate_matrix_projection");
    return row;
}
int ViewProjectionRow()
{
    static const int row = BuiltinMatrixRow("orvex_MatrixVP");
    return row;
}

// Commands that do not publish on their own would stay invisible to the render thread while
// the writer sleeps for the space only the render thread can free: publish before sleeping.
void PublishBeforeWriterWait(void* ring, int beginWait, double newTotal, double oldTotal)
{
    (void)newTotal, (void)oldTotal;
    // Small setters such as SetWorldMatrix write without a Submit, so a full ring can hold
    // commands the reader has not been shown. Without this step writer and reader would each wait
    // for the other.
    if (beginWait == 1)
        static_cast<StreamRingBuffer*>(ring)->SubmitWritten();
}

// Copies the 64 bytes by value, so the caller may change its matrix as soon as the setter returns.
GfxMatrixPayload ToPayload(const Matrix4x4f& matrix)
{
    GfxMatrixPayload payload;
    std::memcpy(payload.values, matrix.m_Data, sizeof(payload.values));
    return payload;
}

// Commands whose effect a display list could not repeat on replay: uploads, namings and
// destructions.
bool IsReplayBreakingCommand(uint32_t command)
{
    // BeginCommand marks the current context invalid for the commands listed here. The default is
    // false, so a new command with a one-time effect has to be added by hand, or a recording that
    // holds it would count as replayable.
    switch (command)
    {
        case kGfxCmd_DestroySubProgram:
        case kGfxCmd_UploadTexture2D:
        case kGfxCmd_UploadTextureSubData2D:
        case kGfxCmd_UploadTextureCube:
        case kGfxCmd_UploadTexture3D:
        case kGfxCmd_CreateSparseTexture:
        case kGfxCmd_UploadSparseTextureTile:
        case kGfxCmd_SetComputeBufferData:
        case kGfxCmd_CreateComputeProgram:
        case kGfxCmd_SetTextureName:
        case kGfxCmd_SetRenderSurfaceName:
        case kGfxCmd_SetBufferName:
        case kGfxCmd_SetGpuProgramName:
        case kGfxCmd_CreateGPUSkinPoseBuffer:
        case kGfxCmd_DeleteGPUSkinPoseBuffer:
        // Drops a reference: a replay would drop it again.
        case kGfxCmd_ReleaseAsyncCommandArg:
        case kGfxCmd_ReleaseSharedTextureData: return true;
        default: return false;
    }
}

// The order of the operands matters: callers pass projection before view, and view before world.
Matrix4x4f Product(const Matrix4x4f& left, const Matrix4x4f& right)
{
    Matrix4x4f product = left;
    product *= right;
    return product;
}
}  // namespace

// A threaded client starts on the stream path, any other on the direct path. The main ring object
// exists in both cases, because m_Stream and the first context point to it, but it gets its mode
// and size just when threaded. The streams come before the worker, which is handed the main ring.
GfxDeviceClient::GfxDeviceClient(bool threaded, uint32_t creationFlags)
    : m_CreationFlags(creationFlags), m_Threaded(threaded), m_Serializing(threaded)
{
    // Until a back end builds them, every pre-made record holds the same starting description.
    for (ClientDeviceBlendState& state : m_PremadeBlend)
        state.description = BlendStateDescription();
    // Write flag 1 with compare function 2, the description that BuildPremadeStates gives to
    // record 11 (1 * 9 + 2).
    for (ClientDeviceDepthState& state : m_PremadeDepth)
        state.description = DepthStateDescription{1, 2};
    for (ClientDeviceRasterState& state : m_PremadeRaster)
        state.description = RasterStateDescription();

    m_MainRing = NewLabeled<StreamRingBuffer>(kMemGfxThread);
    m_DiscardStream = NewLabeled<StreamRingBuffer>(kMemGfxThread);
    if (threaded)
    {
        m_MainRing->Create(StreamRingBuffer::kModeThreaded, kMainRingSize);
        // The ring is passed as its own callback argument, since PublishBeforeWriterWait casts
        // that pointer back to the stream.
        m_MainRing->SetWriterWaitCallback(&PublishBeforeWriterWait, m_MainRing);
    }
    // Takes what is written once the worker has stopped. BeginCommand rewinds it for each command,
    // so it does not grow with their number.
    m_DiscardStream->Create(StreamRingBuffer::kModeGrowable, 0);
    m_Stream = m_MainRing;
    m_Declarations = NewLabeled<ThreadedVertexDeclarationCache>(kMemGfxThread);
    m_RecordingStream = NewLabeled<StreamRingBuffer>(kMemGfxThread);
    m_RecordingStream->Create(StreamRingBuffer::kModeGrowable, 0);
    m_Contexts[0].stream = m_MainRing;
    m_Contexts[1].stream = m_RecordingStream;
    ResetMatrices();
    if ((creationFlags & kNoWorkerFlags) == 0)
        m_Worker = CreateGfxDeviceWorker(4, m_MainRing);
    CreateBackBufferRecords();
}

// The order of the steps is what keeps this correct: base resources go while the streams and the
// back end still exist, then the render thread is told to quit, then the worker goes, and last of
// all the memory that the render thread was reading.
GfxDeviceClient::~GfxDeviceClient()
{
    ReleaseBaseResources();
    if (m_Threaded && m_Backend != nullptr)
    {
        // Travels through the ring like any other command, so the render thread meets it after
        // everything written earlier.
        BeginCommand(kGfxCmd_Quit);
        Submit();
        if ((m_CreationFlags & kGfxCreateDontMakeCurrent) == 0)
            WaitForWorker();
    }
    // The worker joins the render thread and destroys the back end with it.
    delete m_Worker;
    m_Worker = nullptr;
    // Only now has the render thread stopped using the declarations.
    DeleteLabeled(m_Declarations, kMemGfxThread);
    m_Declarations = nullptr;
    // std::ref makes the loop run over the two members themselves, so setting surface to null
    // clears the member and not a copy.
    for (RenderSurface*& surface : {std::ref(m_BackBufferColor), std::ref(m_BackBufferDepth)})
    {
        ORVEX_FREE(kMemGfxDevice, surface);
        surface = nullptr;
    }
    // The maps hold raw pointers, so clear() alone would leak the records. The lambda is generic
    // because the four maps hold different record types.
    auto freeRecords = [](auto& map) {
        for (auto& entry : map)
            DeleteLabeled(entry.second, kMemGfxThread);
        map.clear();
    };
    freeRecords(m_BlendStates);
    freeRecords(m_DepthStates);
    freeRecords(m_StencilStates);
    freeRecords(m_RasterStates);
    DeleteLabeled(m_MainRing, kMemGfxThread);
    DeleteLabeled(m_DiscardStream, kMemGfxThread);
    DeleteLabeled(m_RecordingStream, kMemGfxThread);
    // m_Stream owns nothing and points to one of the streams deleted above.
    m_Stream = nullptr;
}

void GfxDeviceClient::AttachBackendDevice(GfxDevice* backend)
{
    m_Backend = backend;
    // Without a back end the client runs on these fixed values, and the pre-made records keep the
    // descriptions they already have.
    if (backend == nullptr)
    {
        m_Renderer = 0;
        m_DeviceValue = 1;
        m_FrameKey = 0;
        return;
    }
    m_Renderer = backend->GetRenderer();
    m_DeviceValue = backend->GetDeviceValue();
    m_BackendValue = backend->GetBackendValue();
    m_FrameKey = backend->GetFrameKey();
    // The client's back-buffer records stay its own; the backend field ties each of them to the
    // back end's surface.
    static_cast<ClientDeviceRenderSurface*>(m_BackBufferColor)->backend = backend->GetBackBufferColorSurface();
    static_cast<ClientDeviceRenderSurface*>(m_BackBufferDepth)->backend = backend->GetBackBufferDepthSurface();
    // BuildPremadeStates calls the back end from this thread, so the render thread has to hand the
    // device over first and gets it back afterwards.
    AcquireThreadOwnership();
    BuildPremadeStates();
    ReleaseThreadOwnership();
}

// Each record is described by its place in its table: cull mode; write flag and compare
// function; colour write mask.
void GfxDeviceClient::BuildPremadeStates()
{
    for (int32_t cull = 0; cull < kRasterStateCount; ++cull)
    {
        m_PremadeRaster[cull].description = RasterStateDescription();
        m_PremadeRaster[cull].description.cullMode = cull;
        m_PremadeRaster[cull].backend = m_Backend->CreateRasterState(m_PremadeRaster[cull].description);
    }
    for (int32_t i = 0; i < kDepthStateCount; ++i)
    {
        // Nine compare functions for each write flag: record 8 is flag 0 with function 8, record 9
        // is flag 1 with function 0. A lookup therefore has to use writeFlag * 9 + function.
        m_PremadeDepth[i].description = DepthStateDescription{uint8_t(i / 9), int8_t(i % 9)};
        m_PremadeDepth[i].backend = m_Backend->CreateDepthState(m_PremadeDepth[i].description);
    }
    for (int32_t mask = 0; mask < kBlendStateCount; ++mask)
    {
        m_PremadeBlend[mask].description = BlendStateDescription();
        // The index is the mask itself, so the record for mask 5 is entry 5 and needs no search.
        m_PremadeBlend[mask].description.colorWriteMask = uint8_t(mask);
        m_PremadeBlend[mask].backend = m_Backend->CreateBlendState(m_PremadeBlend[mask].description);
    }
}

void GfxDeviceClient::CreateBackBufferRecords()
{
    // Made in the constructor, before a back end is attached; AttachBackendDevice fills in the
    // links to the real surfaces.
    m_BackBufferColor = GfxDevice::AllocRenderSurface(true);
    m_BackBufferDepth = GfxDevice::AllocRenderSurface(false);
    m_BackBufferColor->backBuffer = true;
    m_BackBufferDepth->backBuffer = true;
    m_BackBufferColor->dimension = 2;
    m_BackBufferDepth->dimension = 2;
}

void GfxDeviceClient::ResetMatrices()
{
    m_World.SetIdentity();
    m_WorldView.SetIdentity();
    m_Projection.SetIdentity();
    Matrix4x4f identity;
    m_BuiltinParams.SetMatrix(ViewRow(), identity);
    m_BuiltinParams.SetMatrix(ProjectionRow(), identity);
    m_BuiltinParams.SetMatrix(ViewProjectionRow(), identity);
    // Sets all three dirty bits: 1 for the world matrix, 2 for the view and 4 for the projection.
    // The next GetWorldViewMatrix therefore computes its product afresh.
    m_MatrixDirty = 7;
}

// ---- Writing commands ----

void GfxDeviceClient::BeginCommand(uint32_t command)
{
    if (IsReplayBreakingCommand(command))
        m_Context->invalid = true;
    // Nobody empties the main ring once the worker has stopped, and a full ring would block the
    // writer for good. From here on commands go to the discard stream.
    if (m_Stream == m_MainRing && m_Worker != nullptr && m_Worker->HasStopped())
        m_Stream = m_DiscardStream;
    // Starts over at the beginning, so the discard stream holds no more than the latest command.
    if (m_Stream == m_DiscardStream)
        m_DiscardStream->ResetPositions();
    WriteGfxUnit(*m_Stream, command);
}

// Publishes everything written so far, including earlier commands that did not submit on their
// own.
void GfxDeviceClient::Submit()
{
    m_Stream->SubmitWritten();
}

// Blocks until the worker signals, so the command that brings the signal must have been submitted
// before. It returns at once without a worker, with kGfxCreateDontMakeCurrent, or when the current
// stream is not the main ring. Callers therefore give their reply a value that is valid as an
// answer before they wait.
void GfxDeviceClient::WaitForWorker()
{
    // A command going into a recording is not read until the list is called: waiting for its
    // answer now would never end.
    if (m_Worker == nullptr || m_Stream != m_MainRing || (m_CreationFlags & kGfxCreateDontMakeCurrent) != 0)
        return;
    m_Worker->WaitForSignal();
}

void GfxDeviceClient::SubmitCommands()
{
    m_Stream->WakeReader();
}

// ---- State ----

void GfxDeviceClient::InvalidateState()
{
    GfxDevice::InvalidateState();
    ResetMatrices();
    if (m_Serializing)
        BeginCommand(kGfxCmd_InvalidateState);
    else if (m_Backend != nullptr)
        m_Backend->InvalidateState();
}

int32_t GfxDeviceClient::GetDeviceLevel() const
{
    return m_Backend != nullptr ? m_Backend->GetDeviceLevel() : 0;
}

void GfxDeviceClient::SetDeviceValue(int32_t value)
{
    m_DeviceValue = value;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetDeviceValue);
        WriteGfxUnit(*m_Stream, value);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetDeviceValue(value);
    }
}

void GfxDeviceClient::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil)
{
    // Surface contents are tracked while the statistics timer runs. A colour clear marks each
    // active colour surface; a depth or a stencil clear, either one, marks the single depth
    // surface.
    if (m_Stats.IsTimerRunning())
    {
        if ((clearFlags & kGfxClearColor) != 0)
            for (int32_t i = 0; i < m_ActiveColorCount; ++i)
                SetSurfaceContentState(m_ActiveColor[i], kSurfaceContentCleared);
        if ((clearFlags & (kGfxClearDepth | kGfxClearStencil)) != 0)
            SetSurfaceContentState(m_ActiveDepth, kSurfaceContentCleared);
    }
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_Clear);
        WriteGfxUnit(*m_Stream, GfxClearPayload{clearFlags, color, depth, stencil});
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->Clear(clearFlags, color, depth, stencil);
    }
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool invert)
{
    // An unchanged value writes no command, unlike in SetInvertCulling or SetSRGBWrite, which pass
    // on each call.
    if (invert == m_InvertProjection)
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetInvertProjectionMatrix);
        // Flags travel as 32-bit values, so the reader must take a uint32_t here; reading a bool
        // would take one byte of it.
        WriteGfxUnit(*m_Stream, uint32_t(invert));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetInvertProjectionMatrix(invert);
    }
}

void GfxDeviceClient::BlendBarrier()
{
    if (m_Serializing)
        BeginCommand(kGfxCmd_BlendBarrier);
    else if (m_Backend != nullptr)
        m_Backend->BlendBarrier();
}

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetSRGBWrite);
        WriteGfxUnit(*m_Stream, uint32_t(enable));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetSRGBWrite(enable);
    }
}

void GfxDeviceClient::SetInvertCulling(bool invert)
{
    m_InvertCulling = invert;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetInvertCulling);
        WriteGfxUnit(*m_Stream, uint32_t(invert));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetInvertCulling(invert);
    }
}

void GfxDeviceClient::SetForcedCullMode(int32_t cullMode)
{
    m_ForcedCullMode = cullMode;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetForcedCullMode);
        WriteGfxUnit(*m_Stream, cullMode);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetForcedCullMode(cullMode);
    }
}

void GfxDeviceClient::SetWireframe(bool wireframe)
{
    m_Wireframe = wireframe;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetWireframe);
        WriteGfxUnit(*m_Stream, uint32_t(wireframe));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetWireframe(wireframe);
    }
}

void GfxDeviceClient::SetGlobalDepthBias(float bias, float slopeBias)
{
    m_GlobalDepthBias = bias;
    m_GlobalSlopeDepthBias = slopeBias;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetGlobalDepthBias);
        // Two separate units, not one record: the reader has to take the bias first and the slope
        // bias second.
        WriteGfxUnit(*m_Stream, bias);
        WriteGfxUnit(*m_Stream, slopeBias);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetGlobalDepthBias(bias, slopeBias);
    }
}

void GfxDeviceClient::SetStereoTarget(int32_t eye)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetStereoTarget);
        WriteGfxUnit(*m_Stream, eye);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetStereoTarget(eye);
    }
}

void GfxDeviceClient::IssuePluginEventCallback(void (*callback)(int32_t eventID), int32_t eventID)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_IssuePluginEventCallback);
        // The address is an 8-aligned unit, so bytes may be skipped before it: with the 4-byte
        // command number at offset 0, the address starts at 8 and the event ID at 16. The function
        // must stay loaded until the render thread has called it.
        WriteGfxPointer(*m_Stream, reinterpret_cast<const void*>(callback));
        WriteGfxUnit(*m_Stream, eventID);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->IssuePluginEventCallback(callback, eventID);
    }
}

void GfxDeviceClient::IssuePluginEvent(int32_t eventID)
{
    WriteOrForward(kGfxCmd_IssuePluginEvent, eventID, &GfxDevice::IssuePluginEvent);
}

void GfxDeviceClient::VRForwardFirst(int32_t value)
{
    WriteOrForward(kGfxCmd_VRForwardFirst, value, &GfxDevice::VRForwardFirst);
}

void GfxDeviceClient::VRForwardSecond(int32_t value)
{
    WriteOrForward(kGfxCmd_VRForwardSecond, value, &GfxDevice::VRForwardSecond);
}

void GfxDeviceClient::VRForwardThird(int32_t value)
{
    WriteOrForward(kGfxCmd_VRForwardThird, value, &GfxDevice::VRForwardThird);
}

// Shared body of the operations that take one 32-bit value. The member pointer names the call for
// the direct path, and the command number must stand for the same operation. It submits at once,
// which setters such as SetStereoTarget do not.
void GfxDeviceClient::WriteOrForward(uint32_t command, int32_t value, void (GfxDevice::*operation)(int32_t))
{
    if (m_Serializing)
    {
        BeginCommand(command);
        WriteGfxUnit(*m_Stream, value);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        (m_Backend->*operation)(value);
    }
}

// ---- Matrices ----

void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    m_MatrixDirty |= 1;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetWorldMatrix);
        WriteGfxUnit(*m_Stream, ToPayload(matrix));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetWorldMatrix(matrix);
    }
}

void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix)
{
    // Sets the world bit as well as the view bit, because the world matrix is reset below.
    m_MatrixDirty |= 3;
    m_BuiltinParams.SetMatrix(ViewRow(), matrix);
    // Uses the device projection stored by the last SetProjectionMatrix. That method does not
    // refresh this product, so the projection has to be set before the view for the two to match.
    m_BuiltinParams.SetMatrix(ViewProjectionRow(), Product(m_BuiltinParams.GetMatrix(ProjectionRow()), matrix));
    // A new view starts with an identity world matrix, so a world matrix has to be set after the
    // view; one set before is lost.
    m_World.SetIdentity();
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetViewMatrix);
        WriteGfxUnit(*m_Stream, ToPayload(matrix));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetViewMatrix(matrix);
    }
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_MatrixDirty |= 4;
    m_Projection = matrix;
    // The adjusted matrix goes to the built-in parameters, while m_Projection and the command keep
    // the caller's. The adjustment reads m_InvertProjection as it stands, so that flag has to be
    // set first. Without a back end the two matrices are equal.
    Matrix4x4f device = matrix;
    if (m_Backend != nullptr)
        m_Backend->CalculateDeviceProjectionMatrix(device, GetGraphicsCaps().usesOpenGLConventions, m_InvertProjection);
    m_BuiltinParams.SetMatrix(ProjectionRow(), device);
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetProjectionMatrix);
        WriteGfxUnit(*m_Stream, ToPayload(matrix));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetProjectionMatrix(matrix);
    }
}

Matrix4x4f GfxDeviceClient::GetWorldViewMatrix()
{
    // Mask 3 covers the world and view bits, since either change makes the stored product stale.
    // Several changes in a row cost one multiplication, at the next read.
    if ((m_MatrixDirty & 3) != 0)
    {
        m_WorldView = Product(m_BuiltinParams.GetMatrix(ViewRow()), m_World);
        // Leaves the projection bit alone: a value of 7 becomes 4.
        m_MatrixDirty &= ~3u;
    }
    return m_WorldView;
}

Matrix4x4f GfxDeviceClient::GetViewMatrix() const
{
    return m_BuiltinParams.GetMatrix(ViewRow());
}

Matrix4x4f GfxDeviceClient::GetDeviceProjectionMatrix() const
{
    return m_BuiltinParams.GetMatrix(ProjectionRow());
}

void GfxDeviceClient::SetLODFade(float fade)
{
    GfxDevice::SetLODFade(fade);
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetLODFade);
        WriteGfxUnit(*m_Stream, fade);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetLODFade(fade);
    }
}

void GfxDeviceClient::SetMirroredWorld(bool mirrored)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetMirroredWorld);
        WriteGfxUnit(*m_Stream, uint32_t(mirrored ? 1 : 0));
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetMirroredWorld(mirrored);
    }
}

void GfxDeviceClient::SetViewport(const GfxRect& rect)
{
    m_Viewport = rect;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetViewport);
        WriteGfxUnit(*m_Stream, rect);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetViewport(rect);
    }
}

void GfxDeviceClient::SetScissorRect(const GfxRect& rect)
{
    m_Scissor = rect;
    m_ScissorState = 1;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetScissorRect);
        WriteGfxUnit(*m_Stream, rect);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetScissorRect(rect);
    }
}

void GfxDeviceClient::DisableScissor()
{
    // Turns the test off but keeps the last rectangle in m_Scissor.
    m_ScissorState = 0;
    if (m_Serializing)
        BeginCommand(kGfxCmd_DisableScissor);
    else if (m_Backend != nullptr)
        m_Backend->DisableScissor();
}

// ---- Frames, fences and ownership ----

int32_t GfxDeviceClient::GetFrameStatsResetMode() const
{
    // A threaded client answers by itself and does not ask the back end.
    if (m_Threaded)
        return 1;
    return m_Backend != nullptr ? m_Backend->GetFrameStatsResetMode() : 1;
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (m_Serializing)
    {
        // Waits for the signal that an earlier PresentFrameRequest asked for, which keeps this
        // thread from running frames ahead of the render thread without limit.
        if (m_PresentPending && m_Worker != nullptr)
        {
            // A stopped worker would never signal. The pending mark is cleared below in either
            // case, so the next present asks for a signal again.
            if (m_Stream != m_DiscardStream && !m_Worker->HasStopped())
                m_Worker->WaitForPresent();
            m_PresentPending = false;
        }
        BeginCommand(kGfxCmd_BeginFrame);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->BeginFrame();
    }
    m_FrameKey = m_Backend != nullptr ? m_Backend->GetFrameKey() : 0;
}

void GfxDeviceClient::EndFrame()
{
    // Does nothing outside a frame, so a second call in a row writes no second command.
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (m_Serializing)
        BeginCommand(kGfxCmd_EndFrame);
    else if (m_Backend != nullptr)
        m_Backend->EndFrame();
}

void GfxDeviceClient::MarkBackBufferUnused()
{
    SetSurfaceContentState(m_BackBufferColor, kSurfaceContentNone);
    SetSurfaceContentState(m_BackBufferDepth, kSurfaceContentNone);
}

void GfxDeviceClient::PresentFrameRequest(const void* frame)
{
    MarkBackBufferUnused();
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->PresentFrameRequest(frame);
        return;
    }
    GfxPresentPayload present{};
    // One signal for each wait: the first present after BeginFrame finds nothing pending and sends
    // 1, and a second one before the next BeginFrame sends 0. Two signals for a single wait would
    // let a later BeginFrame pass too early.
    present.signal = m_PresentPending ? 0 : 1;
    present.hasFrameRecord = frame != nullptr ? 1 : 0;
    m_PresentPending = true;
    // Counted up before it is stored, so the first present that goes through the stream carries
    // m_PresentCounter's starting value plus one.
    present.presentCount = ++m_PresentCounter;
    BeginCommand(kGfxCmd_PresentFrameRequest);
    WriteGfxUnit(*m_Stream, present);
    // The record is copied into the stream, so the caller need not keep it. It is written exactly
    // when hasFrameRecord is 1.
    if (frame != nullptr)
        m_Stream->WriteBytes(frame, kGfxFrameRecordSize, 4);
    Submit();
}

void GfxDeviceClient::EndDynamicVBOFrame(uint16_t frameIndex)
{
    if (m_Threaded)
    {
        BeginCommand(kGfxCmd_EndDynamicVBOFrame);
        WriteGfxUnit(*m_Stream, uint32_t(frameIndex));
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->EndDynamicVBOFrame(frameIndex);
    }
}

bool GfxDeviceClient::IsValidState()
{
    return m_Backend != nullptr ? m_Backend->IsValidState() : true;
}

// True when the device is usable, at once or after the back end has dealt with the problem. An
// open frame is closed before the device is taken over and opened again just when that worked;
// after a failure the client is left outside a frame.
bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    ReloadGraphicsResources(kReloadRenderTextures);
    bool wasInsideFrame = m_InsideFrame;
    if (wasInsideFrame)
        EndFrame();
    // The back end is called from this thread here, so the render thread has to have let go of the
    // device.
    AcquireThreadOwnership();
    bool handled = m_Backend != nullptr && m_Backend->HandleInvalidState();
    ReleaseThreadOwnership();
    if (wasInsideFrame && handled)
    {
        BeginFrame();
        return true;
    }
    return handled;
}

void GfxDeviceClient::ForwardToBackend()
{
    GetBackendGfxDevice()->ForwardToBackend();
}

void GfxDeviceClient::FinishRendering()
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_FinishRendering);
        Submit();
        // Returns once the render thread has reached this command, and with it the ones written
        // before.
        WaitForWorker();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->FinishRendering();
    }
}

uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    BeginCommand(kGfxCmd_InsertCPUFence);
    Submit();
    // The command carries no number: a fence is known by its place in the order of insertion, so
    // the count must go up exactly once for each command. An unthreaded client has no fences and
    // gives 0.
    return ++m_IssuedFences;
}

uint32_t GfxDeviceClient::GetNextCPUFence()
{
    // The number that the next InsertCPUFence will return. It cannot be waited on until that call
    // has been made.
    return m_Threaded ? m_IssuedFences + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded || m_Worker == nullptr)
        return;
    // The signed difference still works after the counter wraps. With 2 issued last, fence
    // 0xFFFFFFFF gives -3 and is waited for; with 0xFFFFFFFF issued last, fence 2 gives 3 and is
    // refused as not yet issued.
    if (int32_t(fence - m_IssuedFences) >= 1)
    {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    m_Worker->WaitOnCPUFence(int32_t(fence));
}

// Hands the device from the render thread to this one, so that calls go straight to the back end.
// Calls may nest: the outermost one does the work, the others just count, and each needs its own
// ReleaseThreadOwnership.
void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded)
        return;
    if (m_OwnershipDepth++ > 0)
        return;
    BeginCommand(kGfxCmd_AcquireThreadOwnership);
    Submit();
    // The render thread must have given the device up before this thread takes it on the next
    // lines, or both would hold it at once.
    WaitForWorker();
    if (m_Backend != nullptr)
        m_Backend->AcquireThreadOwnership();
    SetBackendGfxDeviceThread();
    // From here on the methods that test m_Serializing call the back end instead of writing
    // commands.
    m_Serializing = false;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded)
        return;
    // The old depth is compared: going from 2 to 1 returns here, going from 1 to 0 carries on and
    // gives the device back.
    if (m_OwnershipDepth-- > 1)
        return;
    // Mirror image of the acquiring side: this thread lets go first, and then the render thread is
    // told to take over.
    if (m_Backend != nullptr)
        m_Backend->ReleaseThreadOwnership();
    m_Serializing = true;
    BeginCommand(kGfxCmd_ReleaseThreadOwnership);
    Submit();
    // Makes sure the render thread has dealt with the command before this thread goes on.
    WaitForWorker();
}

bool GfxDeviceClient::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba)
{
    if (!m_Serializing)
        return m_Backend != nullptr && m_Backend->CaptureScreenshot(x, y, width, height, rgba);
    // Starts as 0, so the result is false unless the render thread stores something else.
    uint8_t reply = 0;
    BeginCommand(kGfxCmd_CaptureScreenshot);
    WriteGfxUnit(*m_Stream, GfxCaptureScreenshotPayload{x, y, width, height, reinterpret_cast<uintptr_t>(rgba),
                                                         reinterpret_cast<uintptr_t>(&reply)});
    Submit();
    // The render thread writes through rgba and the address of reply, both of them the caller's
    // memory, so the answer is read after this wait.
    WaitForWorker();
    return reply != 0;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width,
                                    int32_t height, int32_t destinationX, int32_t destinationY)
{
    if (!m_Serializing)
        return m_Backend != nullptr &&
               m_Backend->ReadbackImage(image, left, bottom, width, height, destinationX, destinationY);
    uint8_t reply = 0;
    BeginCommand(kGfxCmd_ReadbackImage);
    // Sends the addresses of image and reply, so both must outlive the command; the wait below is
    // there for that and for the answer.
    WriteGfxUnit(*m_Stream, GfxReadbackImagePayload{reinterpret_cast<uintptr_t>(&image), left, bottom, width, height,
                                                     destinationX, destinationY, reinterpret_cast<uintptr_t>(&reply)});
    Submit();
    WaitForWorker();
    return reply != 0;
}

void GfxDeviceClient::SetActiveContext(void* context)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetActiveContext);
        WriteGfxUnit(*m_Stream, uint64_t(reinterpret_cast<uintptr_t>(context)));
        Submit();
        // When this returns, the render thread has dealt with the change, so the caller need not
        // time its next use of the context itself.
        WaitForWorker();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetActiveContext(context);
    }
}

// ---- Statistics ----

void GfxDeviceClient::ResetFrameStats()
{
    m_Stats.ClearRecorderCounters();
    if (m_Serializing)
        BeginCommand(kGfxCmd_ResetFrameStats);
    else if (m_Backend != nullptr)
        m_Backend->ResetFrameStats();
}

void GfxDeviceClient::BeginFrameStatsTimer()
{
    MarkBackBufferUnused();
    m_Stats.BeginTimer();
    if (m_Serializing)
    {
        // The stream's waiting time adds up over its whole life, so EndFrameStatsTimer needs this
        // starting value to find the share of this frame.
        m_WriterWaitAtTimerStart = m_Stream->GetWriterWaitSeconds();
        BeginCommand(kGfxCmd_BeginFrameStatsTimer);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->BeginFrameStatsTimer();
    }
}

void GfxDeviceClient::EndFrameStatsTimer()
{
    m_Stats.EndTimer();
    if (m_Serializing)
    {
        // Time spent waiting for ring space is not time spent preparing the frame.
        double waited = m_Stream->GetWriterWaitSeconds() - m_WriterWaitAtTimerStart;
        // Must follow EndTimer, which completes the duration. A timed 0.016 with the waiting time
        // up from 2.000 to 2.004 leaves 0.012.
        m_Stats.Recorder().timedDuration = float(double(m_Stats.Recorder().timedDuration) - waited);
        BeginCommand(kGfxCmd_EndFrameStatsTimer);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->EndFrameStatsTimer();
    }
}

void GfxDeviceClient::SaveStats()
{
    // There is one saved set, so a second save replaces the first. The back end is told as well,
    // since it has counters of its own.
    m_SavedStats.CopyRecorderCounters(m_Stats);
    if (m_Serializing)
        BeginCommand(kGfxCmd_SaveStats);
    else if (m_Backend != nullptr)
        m_Backend->SaveStats();
}

void GfxDeviceClient::RestoreStats()
{
    m_Stats.CopyRecorderCounters(m_SavedStats);
    if (m_Serializing)
        BeginCommand(kGfxCmd_RestoreStats);
    else if (m_Backend != nullptr)
        m_Backend->RestoreStats();
}

void GfxDeviceClient::SynchronizeStats()
{
    if (!m_Threaded)
    {
        if (m_Backend != nullptr)
            m_Stats.CopyBackendCounters(m_Backend->GetFrameStats());
        return;
    }
    // Picks up what the worker has ready and then asks for the next synchronization. Nothing waits
    // here, so the numbers come from an earlier request and not from the commands just written.
    if (m_Worker != nullptr)
        m_Worker->GetLastFrameStats(m_Stats);
    BeginCommand(kGfxCmd_SynchronizeStats);
}

// ---- Answered here or by the back end directly ----

int32_t GfxDeviceClient::GetDefaultRenderTextureFormat() const
{
    return m_Backend != nullptr ? m_Backend->GetDefaultRenderTextureFormat()
                                : GfxDevice::GetDefaultRenderTextureFormat();
}

int32_t GfxDeviceClient::GetDefaultHDRRenderTextureFormat() const
{
    return m_Backend != nullptr ? m_Backend->GetDefaultHDRRenderTextureFormat()
                                : GfxDevice::GetDefaultHDRRenderTextureFormat();
}

bool GfxDeviceClient::QueryFeatureEnabled() const
{
    return m_Backend != nullptr ? m_Backend->QueryFeatureEnabled() : GfxDevice::QueryFeatureEnabled();
}

bool GfxDeviceClient::IsRenderTargetConfigSupported(int32_t width, int32_t height, int32_t colorFormat,
                                                    int32_t depthFormat) const
{
    return m_Backend != nullptr ? m_Backend->IsRenderTargetConfigSupported(width, height, colorFormat, depthFormat)
                                : GfxDevice::IsRenderTargetConfigSupported(width, height, colorFormat, depthFormat);
}

void* GfxDeviceClient::GetNativeDevicePointer()
{
    // The pointer is fetched from the back end on this thread, so the device is taken over for the
    // call. When threaded and not already the owner, that costs a wait on taking it and another on
    // giving it back.
    AcquireThreadOwnership();
    void* pointer = m_Backend != nullptr ? m_Backend->GetNativeDevicePointer() : nullptr;
    ReleaseThreadOwnership();
    return pointer;
}

void* GfxDeviceClient::GetNativeTexturePointer(int32_t textureID)
{
    AcquireThreadOwnership();
    void* pointer = m_Backend != nullptr ? m_Backend->GetNativeTexturePointer(textureID) : nullptr;
    ReleaseThreadOwnership();
    return pointer;
}

bool GfxDeviceClient::SelectDisplay(int32_t display)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SelectDisplay);
        WriteGfxUnit(*m_Stream, display);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SelectDisplay(display);
    }
    // The command is not waited for, so this says that the request was passed on, not what came of
    // it.
    return true;
}

void GfxDeviceClient::CopyBuiltinParamsFrom(const GfxDevice& other)
{
    // Copying from itself would change no parameter, but it would still forget the active targets
    // below.
    if (&other == this)
        return;
    GfxDevice::CopyBuiltinParamsFrom(other);
    ForgetActiveTargets();
}

// Empties every slot, not just the first m_ActiveColorCount. With the count at 0, Clear marks no
// colour surface until new targets are recorded.
void GfxDeviceClient::ForgetActiveTargets()
{
    for (RenderSurface*& surface : m_ActiveColor)
        surface = nullptr;
    m_ActiveDepth = nullptr;
    m_ActiveColorCount = 0;
}
