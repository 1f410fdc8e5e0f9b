/*
 * Creates the Metal device object, gives it its starting state and runs its frame cycle through
 * the hook table from GetMetalShellFunctions, testing each hook for null first. StartFrame raises
 * the frame number, secures a command buffer and makes the back buffer the target. BeginFrame
 * fetches the display surfaces, PresentFrame closes the pass and calls the shell, and FinishFrame
 * gives the command buffer away. The frame number and the completed number tie these steps to the
 * GPU's progress. Free functions reach the device through gCurrentDevice.
 */
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"

#include <new>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalCapsDetection.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
GfxDeviceMetal* gCurrentDevice = nullptr;

const char* const kMetalClassNames[] = {
    "MTLDepthStencilDescriptor", "MTLStencilDescriptor", "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor", "MTLRenderPassDescriptor", "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor", "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor", "MTLSamplerDescriptor", "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor", "MTLVertexBufferLayoutDescriptor", "MTLTextureDescriptor"};

// The assignment wipes whatever an earlier surface left in the record, so only the fields set
// after it can differ from their defaults.
void ResetBackBufferRecord(RenderSurfaceMetal& record, bool color)
{
    record = RenderSurfaceMetal{};
    record.samples = 1;
    record.dimension = 2;
    record.colorSurface = color;
    record.backBuffer = true;
}
}  // namespace

GfxDeviceMetal* GetCurrentGfxDeviceMetal() { return gCurrentDevice; }

GfxDevice* CreateGfxDeviceMetal()
{
    // A missing class is only logged; start-up goes on.
    for (const char* name : kMetalClassNames)
        if (!MetalClassNamed(name))
            PrintConsoleError("Metal: class %s not found\n", name);

    const MetalShellFunctions& shell = GetMetalShellFunctions();
    if (shell.initRenderingMainDisplay != nullptr)
        shell.initRenderingMainDisplay();
    // Both stay 0 without a size hook and serve only the log line.
    uint32_t width = 0, height = 0;
    if (shell.getScreenSize != nullptr)
        shell.getScreenSize(&width, &height);
    PrintConsole("Init: screen size %ux%u\n", width, height);

    MTLDevice* metalDevice = shell.getMetalDevice != nullptr ? shell.getMetalDevice() : nullptr;
    if (metalDevice == nullptr)
        return nullptr;
    // The caps are filled before the constructor runs, and only once a Metal device is known to
    // exist.
    FillMetalGraphicsCaps(*metalDevice);

    // Raw 16-byte aligned memory for the placement new below. A failed allocation returns null,
    // just as a missing Metal device does.
    void* memory = ORVEX_MALLOC_ALIGNED(kMemGfxDevice, sizeof(GfxDeviceMetal), 16);
    if (memory == nullptr)
        return nullptr;
    return new (memory) GfxDeviceMetal();
}

void RegisterGfxDeviceMetalFactory() { SetMetalDeviceFactory(&CreateGfxDeviceMetal); }

// m_CompletedFrame is a reference into the shared counter. Members are initialised in declaration
// order, so the class must keep m_CompletedFrameShared declared before it.
GfxDeviceMetal::GfxDeviceMetal()
    : m_CompletedFrameShared(std::make_shared<std::atomic<int32_t>>(0)), m_CompletedFrame(*m_CompletedFrameShared)
{
    const MetalShellFunctions& shell = GetMetalShellFunctions();
    m_Device = shell.getMetalDevice != nullptr ? shell.getMetalDevice() : nullptr;
    if (!HasTextureIDMap())
        CreateTextureIDMap();
    ResetBackBufferRecord(m_BackBufferColorRecord, true);
    ResetBackBufferRecord(m_BackBufferDepthRecord, false);
    m_BackBufferColor = &m_BackBufferColorRecord;
    m_BackBufferDepth = &m_BackBufferDepthRecord;
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_DeviceProjection.SetIdentity();
    m_ViewProjection.SetIdentity();
    m_WorldView.SetIdentity();
    for (auto& stage : m_BoundTextures)
        for (int32_t& textureID : stage)
            textureID = -1;
    for (int stage = 0; stage < kGpuProgramStageCount; ++stage)
        m_InstanceMatrixBindings[stage] = m_EmptyInstanceMatrixBindings;
    if (m_Device != nullptr)
    {
        const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        m_DefaultVertexBuffer = m_Device->NewBufferWithBytes(ones, sizeof(ones));
    }
    m_Ring.SetDevice(m_Device);
    m_Ring.StartFrame(m_FrameNumber.load(), m_CompletedFrame.load());
    InvalidateState();
    ResetFrameStats();
    m_GlobalDepthBias = 0.0f;
    m_GlobalSlopeDepthBias = 0.0f;
    m_Renderer = kGfxRendererMetal;
    m_InvertCulling = false;
    m_DeviceValue = -1;
    m_BackendValue = 2;
    // Set before the program constructor is installed, because CreateGpuProgramMetal returns null
    // while there is no current device.
    gCurrentDevice = this;
    SetMetalProgramConstructor(&CreateGpuProgramMetal);
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    // The back-buffer records are members; the base must not free them.
    m_BackBufferColor = nullptr;
    m_BackBufferDepth = nullptr;
    // Its buffers go back through this device's buffer deletion, gone once the base runs.
    ReleaseDynamicVBO();
    // FreeTextureRecord has to take the record out of m_TextureRecords, or this loop would not
    // end.
    while (!m_TextureRecords.empty())
        FreeTextureRecord(m_TextureRecords.back());
    // A device constructed later has taken over the pointer and the program constructor;
    // destroying this one must then leave both alone.
    if (gCurrentDevice == this)
    {
        gCurrentDevice = nullptr;
        SetMetalProgramConstructor(nullptr);
    }
}


// Installed as a plain function pointer, so it has no device argument and takes the Metal device
// from gCurrentDevice. Returns null without a current device or for a type other than the two
// Metal ones.
GpuProgram* CreateGpuProgramMetal(int32_t type, const uint8_t* source, size_t size, GpuProgramOutputs& outputs)
{
    (void)outputs;
    if (gCurrentDevice == nullptr || (type != kGpuProgramMetalVertex && type != kGpuProgramMetalFragment))
        return nullptr;
    // The base destroys programs with delete.
    return new GpuProgramMetal(static_cast<MTLDevice*>(gCurrentDevice->GetNativeDevicePointer()), type,
                                        source, size);
}

void GfxDeviceMetal::InvalidateState()
{
    ForgetEncoderState();
    // ForgetEncoderState leaves the stencil reference as it is; a full invalidation drops it too.
    m_StencilRef = -1;
}

void GfxDeviceMetal::ForgetEncoderState()
{
    m_RasterDirty = m_DepthStencilDirty = true;
    m_CurrentPipeline = nullptr;
    // BindVertexStreams skips a stream whose buffer and offset both match. An offset of -1 cannot
    // come from a base vertex of zero or more, so even a null buffer at offset 0 is sent again.
    for (int stream = 0; stream < 4; ++stream)
    {
        m_BoundStreams[stream] = nullptr;
        m_BoundStreamOffsets[stream] = -1;
    }
    m_TexturesDirty = true;
}

// Keeps a buffer that already exists, so StartFrame and BeginFrame can both call this in one
// frame. Without a queue m_CommandBuffer stays null, and FinishFrame then returns null.
void GfxDeviceMetal::EnsureCommandBuffer()
{
    if (m_CommandBuffer != nullptr)
        return;
    const MetalShellFunctions& shell = GetMetalShellFunctions();
    if (shell.getMainCommandQueue != nullptr)
        m_Queue = shell.getMainCommandQueue();
    if (m_Queue != nullptr)
        m_CommandBuffer = m_Queue->CommandBuffer();
}

void GfxDeviceMetal::StartFrame(RenderSurface* color, RenderSurface* depth)
{
    // Raised first, so that the ring below and the next BeginFrame work with the new number.
    m_FrameNumber.fetch_add(1, std::memory_order_seq_cst);
    EnsureCommandBuffer();
    SetShellBackBufferSurfaces(color, depth);
    m_BackBufferColorRecord.loadAction = 1;
    m_BackBufferDepthRecord.loadAction = 1;
    MakeBackBufferActive();
    // The ring gets both ends of the work in flight: with frame 7 starting and 5 completed, the
    // GPU may still be reading what frame 6 wrote.
    m_Ring.StartFrame(m_FrameNumber.load(), m_CompletedFrame.load());
}

void GfxDeviceMetal::SetShellBackBufferSurfaces(RenderSurface* color, RenderSurface* depth)
{
    SetBackBufferColorDepthSurface(color, depth);
}

void GfxDeviceMetal::MakeBackBufferActive()
{
    RenderTargetSetup setup;
    setup.color[0] = m_BackBufferColor;
    setup.colorCount = 1;
    setup.depth = m_BackBufferDepth;
    SetRenderTargets(setup);
}

void GfxDeviceMetal::RefreshBackBufferFromShell()
{
    const MetalShellFunctions& shell = GetMetalShellFunctions();
    if (shell.startFrameRendering != nullptr)
        shell.startFrameRendering();
    RenderSurface* color = nullptr;
    RenderSurface* depth = nullptr;
    if (shell.getMainDisplaySurfaces != nullptr)
        shell.getMainDisplaySurfaces(&color, &depth);
    // Same as a StartFrame hand-over: the records stay display surfaces.
    SetBackBufferColorDepthSurface(color, depth);
}

void GfxDeviceMetal::BeginFrame()
{
    const int32_t frame = m_FrameNumber.load();
    // Several BeginFrame calls may share one frame number. After StartFrame moves it to 5, the
    // first call refreshes and stores 5, and a second call at 5 skips the shell. The initial -1
    // lets frame 0 refresh as well.
    if (frame != m_LastRefreshFrame)
    {
        RefreshBackBufferFromShell();
        m_LastRefreshFrame = frame;
    }
    m_InsideFrame = true;
    EnsureCommandBuffer();
}

void GfxDeviceMetal::PresentFrame()
{
    // Metal does not accept the commit of a command buffer whose encoder is still open, so the
    // pass ends before the shell is called.
    EndRenderPass();
    const MetalShellFunctions& shell = GetMetalShellFunctions();
    if (shell.presentFrame != nullptr)
    {
        const OrvexFrameStats stats = MakeOrvexFrameStats(GetFrameStats());
        shell.presentFrame(stats);
    }
    InvalidateState();
}

std::shared_ptr<MTLCommandBuffer> GfxDeviceMetal::FinishFrame()
{
    // Moving the buffer out leaves the member empty, so the next EnsureCommandBuffer makes a new
    // one.
    std::shared_ptr<MTLCommandBuffer> buffer = std::move(m_CommandBuffer);
    m_CommandBuffer.reset();
    if (buffer == nullptr)
        return nullptr;
    const int32_t frame = m_FrameNumber.load();
    // The handler holds its own share of the counter and a copy of the frame number. It can
    // therefore run after the device is gone, and a buffer of frame 7 that completes during frame
    // 8 still records 7. Metal takes completion handlers only before the commit, so it is added
    // here.
    std::shared_ptr<std::atomic<int32_t>> completed = m_CompletedFrameShared;
    buffer->AddCompletedHandler([completed, frame](MTLCommandBuffer*) { completed->store(frame); });
    return buffer;
}

// One record type serves colour and depth, so the flag does not change the size.
size_t GfxDeviceMetal::GetRenderSurfaceRecordSize(bool color) const
{
    (void)color;
    return sizeof(RenderSurfaceMetal);
}

