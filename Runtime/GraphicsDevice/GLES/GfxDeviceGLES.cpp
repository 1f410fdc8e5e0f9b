/*
 * Implements the OpenGL and OpenGL ES graphics device, from creation through per-frame state to
 * context loss and teardown. State lives in three places that have to agree: the device's own
 * record in m_State, the GL state cache in m_Api, and the framebuffers of the active context in
 * m_Contexts. InvalidateState and SetActiveContext bring them back in step. Init must succeed
 * before the other methods are used, since it creates the context registry that framebuffer access
 * dereferences.
 */
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"

#include <new>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Math/MatrixKernels.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"
#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLESShellContext.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/GLES/TransformFeedbackSkinningGLES.h"
#include "Runtime/GraphicsDevice/GLES/PluginDeviceEvents.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
// Set during Init and cleared only by the destructor of the device it points to, so destroying a
// refused device leaves a working one in place.
GfxDeviceGLES* gCurrentDevice = nullptr;
DeviceStateGLES* gCurrentDeviceState = nullptr;
GLESLevel gCurrentLevel = kGLESLevelNone;

// Level values up to 4 count as ES, the range LevelForRenderer derives from the selected API
// numbers 2 to 5.
bool IsESLevel(GLESLevel level) { return level - 1 < 4 && level >= kGLESLevelES2; }

// Gives -1 if the lookup sets no row. Callers keep the result in a function-local static, so each
// name is searched for once.
int MatrixRow(const char* name)
{
    int row = -1;
    IsBuiltinMatrixParam(name, &row);
    return row;
}

// For ES 3.x the selected API number is shifted down by one, so 3 becomes level 2; a number
// outside 2 to 5 falls back to kGLESLevelES31AEP. An unknown renderer code gives kGLESLevelNone,
// which Init refuses.
GLESLevel LevelForRenderer(int32_t rendererCode)
{
    switch (rendererCode)
    {
        case kGfxRendererOpenGLES20: return kGLESLevelES2;
        case kGfxRendererOpenGLCore: return kGLESLevelGL45;
        case kGfxRendererOpenGLES3x:
        {
            const int32_t api = GetSelectedGLESApi();
            return api >= 2 && api <= 5 ? static_cast<GLESLevel>(api - 1) : kGLESLevelES31AEP;
        }
        default: return kGLESLevelNone;
    }
}
}  // namespace

GfxDeviceGLES* GetCurrentGfxDeviceGLES() { return gCurrentDevice; }
DeviceStateGLES* GetCurrentDeviceStateGLES() { return gCurrentDeviceState; }
GLESLevel GetCurrentGLESLevel() { return gCurrentLevel; }

FramebufferManagerGLES* GetMainFramebufferManager()
{
    return gCurrentDevice != nullptr ? &gCurrentDevice->GetFramebuffers() : nullptr;
}

// The device is built by placement new in aligned, labelled memory, so a failed Init is undone in
// two steps, destructor and then free; a plain delete would not match the allocation. Null is
// returned both for a failed allocation and for a refused level.
GfxDevice* CreateGfxDeviceGLES(int32_t rendererCode)
{
    const GLESLevel level = LevelForRenderer(rendererCode);
    void* memory = ORVEX_MALLOC_ALIGNED(kMemGfxDevice, sizeof(GfxDeviceGLES), 16);
    if (memory == nullptr)
        return nullptr;
    GfxDeviceGLES* device = new (memory) GfxDeviceGLES();
    if (!device->Init(level))
    {
        device->~GfxDeviceGLES();
        ORVEX_FREE(kMemGfxDevice, memory);
        return nullptr;
    }
    return device;
}

void RegisterGfxDeviceGLESFactory() { SetGLESDeviceFactory(&CreateGfxDeviceGLES); }

GfxDeviceGLES::GfxDeviceGLES() = default;

// The order matters: GL deletes act on the current context, so the master context is made current
// first and destroyed last, with every release in between. Plug-ins hear of the shutdown while the
// device is still whole.
GfxDeviceGLES::~GfxDeviceGLES()
{
    // A device whose initialisation was refused never took the context nor told the plug-ins.
    const bool initialised = m_DeviceReady;
    if (initialised)
    {
        MakeMasterGraphicsContextCurrent();
        NotifyPluginsOfDeviceEvent(m_Renderer, kPluginDeviceShutdown);
    }
    ReleaseBaseResources();
    m_ConstantBuffers.Clear();
    ReleaseDynamicVBO();
    m_State.program = nullptr;
    m_State.parameters = nullptr;
    m_VertexDeclarations.Clear();
    ForgetAllTextureRecordsGLES();
    ReleaseComputeBuffers();
    DeleteLabeled(m_Skinning, kMemGfxDevice);
    m_Skinning = nullptr;
    if (initialised)
    {
        DeleteBuiltinSamplers();
        DeleteLabeled(m_Contexts, kMemGfxDevice);
        m_Contexts = nullptr;
    }
    if (gCurrentDevice == this)
    {
        InstallGlslProgramConstructorGLES(nullptr);
        DestroyDataBufferPool();
        gCurrentDevice = nullptr;
        gCurrentDeviceState = nullptr;
    }
    if (initialised)
        DestroyMasterGraphicsContext();
}

bool GfxDeviceGLES::Init(GLESLevel level)
{
    // A renderer code that is no GL level (only a caller's mistake gives one) makes no device
    // rather than one initialised for no API.
    if (level == kGLESLevelNone || level == kGLESLevelUnused || level > kGLESLevelGL45)
        return false;
    gCurrentLevel = level;
    // Stored before capability detection, so it keeps the level that was asked for, while m_Level
    // is written after it.
    m_RequestedLevel = level;
    // Only the ES2 level asks for major version 2; all others, desktop levels included, pass 3.
    CreateMasterGraphicsContext(level == kGLESLevelES2 ? 2 : 3);
    gCurrentDeviceState = &m_State;
    gCurrentDevice = this;
    if (level == kGLESLevelES2)
        m_Renderer = kGfxRendererOpenGLES20;
    else if (level >= kGLESLevelES3 && level <= kGLESLevelES31AEP)
        m_Renderer = kGfxRendererOpenGLES3x;
    else if (level >= kGLESLevelGL32)
        m_Renderer = kGfxRendererOpenGLCore;

    // Capability detection may lower the level to what the context offers.
    m_Contexts = NewLabeled<ContextRegistryGLES>(kMemGfxDevice);
    m_Api.Init(level);
    m_Level = level;
    gCurrentLevel = level;
    m_State.api = &m_Api;
    InstallGlslProgramConstructorGLES(&m_Api);
    // Needs both the context registry and the initialised API layer, so it cannot move above them.
    SetActiveContext(reinterpret_cast<void*>(ContextRegistryGLES::kMasterHandle));

    const GraphicsCaps& caps = GetGraphicsCaps();
    m_Api.InsertDebugMarker("OPENGL LOG: GfxDeviceGLES::Init - CreateMasterGraphicsContext\n");
    PrintConsole("OPENGL LOG: Creating OpenGL%s%d.%d graphics device\n", IsESLevel(m_Level) ? " ES " : " ",
                 caps.glMajorVersion, caps.glMinorVersion);
    // Creates the depth and blend objects the defaults refer to and applies the defaults again,
    // because the pass inside SetActiveContext ran before those objects existed.
    InitDeviceState();
    InvalidateState();
    // Set only once the setup is done. The destructor reads it to decide whether there is a
    // context to release and whether plug-ins need a shutdown event.
    m_DeviceReady = true;
    m_GlobalDepthBias = 0.0f;
    m_GlobalSlopeDepthBias = 0.0f;
    NotifyPluginsOfDeviceEvent(m_Renderer, kPluginDeviceInitialize);
    return true;
}

void GfxDeviceGLES::InitDeviceState()
{
    DepthStateDescription noDepth;
    noDepth.write = 0;
    noDepth.compareFunction = 0;
    m_State.depthWithoutDepthBuffer = m_State.stateObjects.CreateDepthState(noDepth);
    BlendStateDescription noColor;
    noColor.colorWriteMask = 0;
    m_State.blendWithoutColorWrites = m_State.stateObjects.CreateBlendState(noColor);
    // Comes last because the defaults take depthWithoutDepthBuffer as the current depth state.
    SetStateDefaults();
}

// What the GL state cache's reset leaves set: no depth test or write, plain writes of every
// channel, stencil off, back-face culling without bias.
void GfxDeviceGLES::SetStateDefaults()
{
    m_State.depthState = m_State.depthWithoutDepthBuffer;
    m_State.blendState = m_State.stateObjects.CreateBlendState(BlendStateDescription());
    StencilStateDescription stencil;
    stencil.enabled = 0;
    m_State.stencilState = m_State.stateObjects.CreateStencilState(stencil);
    RasterStateDescription raster;
    raster.cullMode = 2;
    m_State.rasterState = m_State.stateObjects.CreateRasterState(raster);
    m_State.scissorEnabled = false;
}

// The result depends on the active context, so a reference should not be kept across
// SetActiveContext.
FramebufferManagerGLES& GfxDeviceGLES::GetFramebuffers() const { return *m_Contexts->GetActiveFramebufferManager(); }

// The device's own record of what it bound: texture units, program and stencil reference.
void GfxDeviceGLES::ResetDeviceBookkeeping()
{
    for (TextureUnitStateGLES& unit : m_State.textureUnits)
        unit = TextureUnitStateGLES();
    m_State.unitsInUse = 0;
    // Minus one stands for "no unit known", as 0 is a real texture unit.
    m_State.activeUnit = -1;
    m_State.program = nullptr;
    m_State.parameters = nullptr;
    m_InstanceMatrixBindings[1] = m_EmptyInstanceMatrixBindings;
    for (bool& present : m_State.stagePresent)
        present = false;
    // No 8-bit stencil reference equals this value, so it marks the reference as unknown.
    m_State.stencilReference = 0xFFFFFFFFu;
    m_State.mirroredWorld = false;
    m_State.sRGBWriteRequested = false;
    m_State.appliedFramebufferSRGB = -1;
    m_State.linearTarget = -1;
    m_Wireframe = false;
}

// The defaults go last, since they describe the state that the cache reset leaves behind.
void GfxDeviceGLES::ResetDeviceState()
{
    ResetDeviceBookkeeping();
    m_Api.ResetState(*m_Contexts);
    SetStateDefaults();
}

void GfxDeviceGLES::InvalidateState()
{
    GfxDevice::InvalidateState();
    // Marks everything stale: bit 1 is the world matrix, bit 2 the view and bit 4 the projection.
    m_State.matrixDirty = 7;
    ResetDeviceState();
    // The reset has just cleared mirroredWorld but not m_InvertCulling, so the winding has to be
    // worked out again from the two.
    ApplyFrontFace();
    Framebuffers().MarkNeedsRebind();
}

void GfxDeviceGLES::BeforePluginEvent() { Framebuffers().Prepare(); }

void GfxDeviceGLES::ApplyFrontFace()
{
    // Mirroring and inverted culling each flip the winding, and two flips cancel. With neither or
    // both set the front face is clockwise; with exactly one it is counter-clockwise.
    m_Api.glFrontFace(m_State.mirroredWorld == m_InvertCulling ? GL_CW : GL_CCW);
}

// Each GL context has its own record with its framebuffers; activation resets the GL state
// cache for it, so the device forgets what it had bound and takes its default state objects.
void GfxDeviceGLES::SetActiveContext(void* context)
{
    ResetDeviceBookkeeping();
    // The pointer is only a carrier for an integer handle, such as kMasterHandle, and is not
    // dereferenced here.
    ContextRecordGLES* record = m_Contexts->SetActive(m_Api, reinterpret_cast<uintptr_t>(context));
    record->framebuffers.SetDevice(this);
    SetStateDefaults();
    RegenerateQueuedMipMaps();
    record->framebuffers.Activate(nullptr, nullptr);
}

void GfxDeviceGLES::BlendBarrier()
{
    // The barrier is needed only where advanced blending exists without the coherent variant,
    // which already orders overlapping draws by itself.
    const GraphicsCaps& caps = m_Api.Caps();
    if (caps.hasBlendAdvanced && !caps.hasBlendAdvancedCoherent && m_Api.glBlendBarrier != nullptr)
        m_Api.glBlendBarrier();
}

void GfxDeviceGLES::SetLineSmoothing(bool on)
{
    // Line smoothing is a desktop GL feature that core ES lacks; the polygon mode capability
    // serves as the test for it.
    if (!m_Api.Caps().gles.hasPolygonMode)
        return;
    if (on)
        m_Api.Enable(kGLCapLineSmooth);
    else
        m_Api.Disable(kGLCapLineSmooth);
}

void GfxDeviceGLES::SetWireframe(bool wireframe)
{
    m_Wireframe = wireframe;
    m_Api.SetWireframe(wireframe);
}

// Matrices. The view-projection and the built-in view rows follow every view or projection
// change so parameter streams read current values.
void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    m_State.matrixDirty |= 1;
}

void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_ViewMatrix = matrix;
    MultiplyMatrices4x4(&m_State.projectionMatrix, &m_ViewMatrix, &m_ViewProjectionMatrix);
    // Setting a view resets the world matrix to identity, so a world matrix must be set after the
    // view, not before. That is why both bits, 1 and 2, are marked below.
    m_State.worldMatrix.SetIdentity();
    m_State.matrixDirty |= 3;
    static const int viewRow = MatrixRow("orvex_MatrixV");
    static const int viewProjectionRow = MatrixRow("orvex_MatrixVP");
    m_BuiltinParams.SetMatrix(viewRow, matrix);
    m_BuiltinParams.SetMatrix(viewProjectionRow, m_ViewProjectionMatrix);
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_State.projectionMatrix = matrix;
    // GetWorldViewMatrix does not test this bit, so a new projection alone does not cause the
    // world-view product to be recomputed.
    m_State.matrixDirty |= 4;
    static const int projectionRow = MatrixRow("glstate_matrix_projection");
    m_BuiltinParams.SetMatrix(projectionRow, matrix);
}

Matrix4x4f GfxDeviceGLES::GetWorldViewMatrix()
{
    // The product is computed on demand, when the world or view bit is set. Only those two bits
    // are cleared: a dirty value of 7 becomes 4, which leaves the projection marked.
    if ((m_State.matrixDirty & 3) != 0)
    {
        MultiplyMatrices4x4(&m_ViewMatrix, &m_State.worldMatrix, &m_State.worldViewMatrix);
        m_State.matrixDirty &= ~3u;
    }
    return m_State.worldViewMatrix;
}

void GfxDeviceGLES::SetViewport(const GfxRect& rect)
{
    m_State.viewport = rect;
    const int32_t viewport[4] = {rect.x, rect.y, rect.width, rect.height};
    // Goes through the active framebuffer manager instead of calling glViewport directly.
    Framebuffers().SetViewport(viewport);
}

void GfxDeviceGLES::SetScissorRect(const GfxRect& rect)
{
    // The flag mirrors the GL switch, so the enable is issued only on the change from off to on,
    // while the rectangle is passed on every call.
    if (!m_State.scissorEnabled)
    {
        m_Api.Enable(kGLCapScissorTest);
        m_State.scissorEnabled = true;
    }
    m_State.scissor = rect;
    const int32_t scissor[4] = {rect.x, rect.y, rect.width, rect.height};
    Framebuffers().SetScissor(scissor);
}

void GfxDeviceGLES::DisableScissor()
{
    if (!m_State.scissorEnabled)
        return;
    m_Api.Disable(kGLCapScissorTest);
    m_State.scissorEnabled = false;
}

// Frames.
void GfxDeviceGLES::BeginFrame()
{
    m_InsideFrame = true;
    // The back buffer's previous contents are not wanted: tiled GPUs then neither load them
    // nor, with a clear or invalidation, keep them.
    FramebufferManagerGLES& framebuffers = Framebuffers();
    framebuffers.BackBufferColor().loadAction = RenderSurfaceGLES::kLoadActionDontCare;
    framebuffers.BackBufferDepth().loadAction = RenderSurfaceGLES::kLoadActionDontCare;
    // The load actions above must be set before this call, which applies them as it binds the back
    // buffer.
    framebuffers.SetRenderTargetsWithLoad(FramebufferManagerGLES::kDefault, true);
}

void GfxDeviceGLES::EndFrame()
{
    Framebuffers().DiscardDefaultFramebuffer();
    GetDataBufferPool().EndFrame();
    m_InsideFrame = false;
}

void GfxDeviceGLES::PresentFrame() { PresentGLESFrame(); }

bool GfxDeviceGLES::IsValidState() { return IsMasterGraphicsContextValid(); }

// False means the context check found nothing to do. Otherwise the state is always reset, and
// after an actual loss the GL objects are recreated first.
bool GfxDeviceGLES::HandleInvalidState()
{
    bool lost = false;
    if (CheckGraphicsContextLost(&lost) == 0)
        return false;
    if (lost)
        RecreateAfterContextLoss();
    InvalidateState();
    return true;
}

void GfxDeviceGLES::RecreateAfterContextLoss()
{
    // Object names from the lost context mean nothing in the new one, which may hand out the same
    // numbers again, so they are dropped without a GL delete.
    GetDataBufferPool().ForgetGLObjects();
    ReleaseDynamicVBO();
    GetDynamicVBO();
    ReloadGraphicsResources(kReloadTextures | kReloadShaders | kReloadRenderTextures);
    // The lost context took every GL object with it: nothing is deleted, only forgotten, and
    // the master context's record is made active again for the state reset.
    m_Contexts->ForgetGLObjects();
    // GL never uses 0 as the name of a sampler object, so zero reads as "not created".
    for (uint32_t& sampler : m_State.builtinSamplers)
        sampler = 0;
    SetActiveContext(reinterpret_cast<void*>(ContextRegistryGLES::kMasterHandle));
    InvalidateState();
}

void GfxDeviceGLES::AcquireThreadOwnership() { MakeMasterGraphicsContextCurrent(); }

void GfxDeviceGLES::ReleaseThreadOwnership()
{
    // Has to come before the context is cleared, because GL calls need a context current on this
    // thread. After this method the thread must call AcquireThreadOwnership before it uses GL
    // again.
    m_Api.Submit(0);
    ClearCurrentGraphicsContext();
}

int32_t GfxDeviceGLES::GetDefaultRenderTextureFormat() const { return m_Api.Caps().gles.defaultRenderTextureFormat; }

int32_t GfxDeviceGLES::GetDefaultHDRRenderTextureFormat() const
{
    const GraphicsCaps& caps = m_Api.Caps();
    // Format 2 is used only if the capabilities list it as supported; otherwise the caller gets
    // the same format as for ordinary targets.
    return caps.supportsRenderTextureFormat[2] ? 2 : caps.gles.defaultRenderTextureFormat;
}

void GfxDeviceGLES::SetStereoTarget(int32_t eye)
{
    // Any nonzero eye selects the second buffer. Where glDrawBuffers was not loaded the call has
    // no effect.
    const GLenum buffer = eye != 0 ? 0x403 : 0x402;
    if (m_Api.glDrawBuffers != nullptr)
        m_Api.glDrawBuffers(1, &buffer);
}
