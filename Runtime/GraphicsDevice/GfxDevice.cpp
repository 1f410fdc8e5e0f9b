/*
 * Implements the behaviour graphics devices share: render surface records, the GPU buffer lists,
 * the default vertex streams, built-in shader values, plug-in events and resource IDs. Public
 * calls do the common bookkeeping and pass hardware work to virtual hooks, so a surface is
 * allocated and described here before the platform hook gives it storage. A concrete device should
 * call ReleaseBaseResources while it is still whole, because DeleteBuffer called from the base
 * destructor would reach the empty base version. Resource IDs, the reload functions and the
 * plug-in walker are process-wide; the remaining state belongs to one device.
 */
#include "Runtime/GraphicsDevice/GfxDevice.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/HandlePool.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GeometryJobTable.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/ImmediateModeData.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// IDs are handed out from process-wide counters so any thread may create them; texture IDs
// start above the few the engine reserves.
std::atomic<int32_t> gTextureIDCounter{10};
std::atomic<int32_t> gComputeBufferIDCounter{0};
// Both stay null until a layer above installs its function; until then the matching reload bit
// does nothing.
GraphicsResourceReloadFunction gReloadRenderTextures = nullptr;
GraphicsResourceReloadFunction gReloadTextures = nullptr;

// Callers keep the result in a function-local static, so the lookup by name runs once per process,
// on first use, and later calls go straight to the row.
int BuiltinVectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}
int BuiltinMatrixRow(const char* name)
{
    int row = -1;
    IsBuiltinMatrixParam(name, &row);
    return row;
}

// Fills in the description shared by colour and depth surfaces. It leaves colorSurface as
// AllocRenderSurface set it, and overwrites flags, so status bits such as kFlagNoStorage have to
// be added afterwards.
void DescribeSurface(RenderSurface& surface, int32_t textureID, int32_t width, int32_t height, int32_t depth,
                     int32_t samples, uint32_t flags, int32_t dimension)
{
    surface.textureID = textureID;
    surface.width = width;
    surface.height = height;
    surface.depth = depth;
    surface.samples = samples;
    surface.flags = flags;
    surface.dimension = dimension;
    surface.backBuffer = false;
}

// An empty list is a sentinel that points at itself. With that, linking and unlinking need no
// special case for an empty list or for its ends. The links hold addresses inside the device, so a
// sentinel must not move while buffers are linked.
void SelfLink(GfxBufferLink& sentinel)
{
    sentinel.next = &sentinel;
    sentinel.previousNext = &sentinel.next;
}
}  // namespace

GfxDevice::GfxDevice()
{
    m_Stats.ClearCounters();
    m_SavedStats.ClearCounters();
    // Until a device sets real bindings, the stages share one empty table, so these pointers can
    // be followed without a null check.
    for (const BuiltinMatrixBinding*& bindings : m_InstanceMatrixBindings)
        bindings = m_EmptyInstanceMatrixBindings;
    for (GfxBufferLink& list : m_BufferLists)
        SelfLink(list);
    m_GeometryJobs = NewLabeled<GeometryJobTable>(kMemGfxDevice);
    m_GeometryJobFences = NewLabeled<HandlePool>(kMemGfxDevice, kMemDynamicArray);
    // Made last, since it receives this device and the members above are then ready.
    m_Immediate = NewLabeled<ImmediateModeData>(kMemGfxDevice, *this);
}

GfxDevice::~GfxDevice()
{
    // Jobs have to end before the job table, the fence pool and the vertex buffer they use go
    // away.
    EndAllGeometryJobs();
    DeleteLabeled(m_Immediate, kMemGfxDevice);
    // This may end geometry jobs again, so it must come before the job table and the fences are
    // deleted.
    ReleaseDynamicVBO();
    ORVEX_FREE(kMemGfxDevice, m_BackBufferColor);
    ORVEX_FREE(kMemGfxDevice, m_BackBufferDepth);
    DeleteLabeled(m_GeometryJobs, kMemGfxDevice);
    DeleteLabeled(m_GeometryJobFences, kMemGfxDevice);
    for (GfxBufferLink& list : m_BufferLists)
    {
        // Buffers the device did not delete stay allocated but must not point into a dead device.
        while (list.next != &list)
            UnlinkBuffer(*static_cast<GfxBuffer*>(list.next));
        // A null next makes IsLinked false for the sentinel as well.
        list.next = nullptr;
        list.previousNext = nullptr;
    }
}

// Forgets cached state that outside code may have changed; by default it runs both before and
// after a plug-in event. A forced cull mode of -1 is the value a new device starts with.
void GfxDevice::InvalidateState()
{
    m_InvertCulling = false;
    m_ForcedCullMode = -1;
    // ReleaseBaseResources leaves this null, and state may still be invalidated after that.
    if (m_Immediate != nullptr)
        m_Immediate->ResetCurrentVertex();
}

void GfxDevice::SetInvertProjectionMatrix(bool invert)
{
    // The flip below negates the stored matrix in place, so repeating it for the same value would
    // undo it: an entry of 2 becomes -2, and a second pass would make it 2 again.
    if (invert == m_InvertProjection)
        return;
    m_InvertProjection = invert;
    static const int projectionParamsRow = BuiltinVectorRow("_ProjectionParams");
    static const int projectionRow = BuiltinMatrixRow("glstate_matrix_projection");
    Vector4f params = m_BuiltinParams.GetVector(projectionParamsRow);
    // Shaders read the flip from the sign of x; the other components keep their values.
    params.x = invert ? -1.0f : 1.0f;
    m_BuiltinParams.SetVector(projectionParamsRow, params);
    Matrix4x4f projection = m_BuiltinParams.GetMatrix(projectionRow);
    projection.Get(1, 1) = -projection.Get(1, 1);
    projection.Get(1, 3) = -projection.Get(1, 3);
    m_BuiltinParams.SetMatrix(projectionRow, projection);
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType)
{
    SetWorldMatrix(matrix);
    // The transform type is a set of bits, and this one marks a world matrix that mirrors.
    // Mirroring reverses triangle winding, so the device has to be told along with the matrix.
    constexpr int32_t kOddNegativeScale = 4;
    SetMirroredWorld((transformType & kOddNegativeScale) != 0);
}

// Converts a GL-style projection in place to the device's clip space. With GL clip space the
// matrix stays as it is, even when invertY is set.
void GfxDevice::CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesGLClipSpace, bool invertY) const
{
    if (usesGLClipSpace)
        return;
    if (invertY)
    {
        // Negating the whole row flips clip y for any projection, including off-centre ones. The
        // depth step below reads rows 2 and 3 only, so the order of the two steps does not matter.
        for (int column = 0; column < 4; ++column)
            matrix.Get(1, column) = -matrix.Get(1, column);
    }
    // Clip depth from -1..1 to 0..1.
    for (int column = 0; column < 4; ++column)
        matrix.Get(2, column) = 0.5f * matrix.Get(2, column) + 0.5f * matrix.Get(3, column);
}

// Stores the fade in x and the fade rounded down to sixteenths in y. A fade of 0.3 gives
// floor(4.8) = 4, so y is 0.25.
void GfxDevice::SetLODFade(float fade)
{
    static const int lodFadeRow = BuiltinVectorRow("orvex_LODFade");
    float quantized = std::floor(fade * 16.0f);
    // A fade of 1 would give step 16; the cap keeps it at 15, so y ends at 0.9375. Negative fades
    // are not clamped.
    if (quantized > 15.0f)
        quantized = 15.0f;
    m_BuiltinParams.SetVector(lodFadeRow, Vector4f(fade, quantized / 16.0f, 0.0f, 0.0f));
}

GpuProgram* GfxDevice::CreateGpuProgram(int32_t programType, const uint8_t* source, size_t size,
                                        GpuProgramOutputs& outputs)
{
    return CreateGpuProgramForType(programType, source, size, outputs);
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    delete program;
}

void GfxDevice::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size,
                             const void* data, uint32_t flags)
{
    (void)buffer, (void)usage, (void)strideOrFormat, (void)size, (void)data, (void)flags;
}

void* GfxDevice::BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size)
{
    (void)buffer, (void)offset, (void)size;
    // Null tells the caller that there is no memory to write to, so the result must be checked
    // before use.
    return nullptr;
}

void GfxDevice::AddBatchedDrawStats(int32_t primitives, int32_t vertices, int32_t objects)
{
    m_Stats.AddBatchedDraw(primitives, vertices, objects);
}

void GfxDevice::AddDynamicBatchStats(int32_t primitives, int32_t vertices, int32_t objects)
{
    m_Stats.AddDynamicBatch(primitives, vertices, objects);
}

// Returns null only when the record cannot be allocated. If the platform cannot create the
// storage, the surface is still returned, marked kFlagNoStorage, and the caller still has to
// destroy it.
RenderSurface* GfxDevice::CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height, int32_t samples,
                                                   int32_t depth, int32_t dimension, int32_t colorFormat,
                                                   uint32_t creationFlags)
{
    RenderSurface* surface = AllocRenderSurface(true);
    if (surface == nullptr)
        return nullptr;
    DescribeSurface(*surface, textureID, width, height, depth, samples, creationFlags, dimension);
    if (!CreateColorSurfacePlatform(surface, colorFormat))
        surface->flags |= RenderSurface::kFlagNoStorage;
    return surface;
}

RenderSurface* GfxDevice::CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height, int32_t samples,
                                                   int32_t dimension, int32_t depthFormat, uint32_t creationFlags)
{
    RenderSurface* surface = AllocRenderSurface(false);
    if (surface == nullptr)
        return nullptr;
    DescribeSurface(*surface, textureID, width, height, 1, samples, creationFlags, dimension);
    if (!CreateDepthSurfacePlatform(surface, depthFormat))
        surface->flags |= RenderSurface::kFlagNoStorage;
    return surface;
}

// Back-buffer surfaces belong to the device, so they are skipped and the caller's pointer is kept.
// For others the pointer is cleared, which makes a second call through the same variable harmless.
void GfxDevice::DestroyRenderSurface(RenderSurface*& surface)
{
    if (surface == nullptr || surface->backBuffer)
        return;
    // The platform part goes first because it still needs the record that is freed next.
    DestroyRenderSurfacePlatform(surface);
    FreeRenderSurface(surface);
    surface = nullptr;
}

int32_t GfxDevice::GetActiveRenderTargetWidth() const
{
    // Colour slot 0 stands for the whole target; without a surface there the size reads as 0.
    const RenderSurface* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->width : 0;
}

int32_t GfxDevice::GetActiveRenderTargetHeight() const
{
    const RenderSurface* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->height : 0;
}

// Copies the given descriptions into records the device owns. These are allocated once and reused,
// so pointers from the getters stay the same across calls. A null argument leaves that surface as
// it was.
void GfxDevice::SetBackBufferColorDepthSurface(RenderSurface* color, RenderSurface* depth)
{
    if (color != nullptr && m_BackBufferColor == nullptr)
        m_BackBufferColor = AllocRenderSurface(true);
    if (depth != nullptr && m_BackBufferDepth == nullptr)
        m_BackBufferDepth = AllocRenderSurface(false);
    if (color != nullptr && m_BackBufferColor != nullptr)
    {
        CopyRenderSurfaceDesc(m_BackBufferColor, color);
        // The copy overwrote this mark with the source's value, so it is set again each time;
        // without it DestroyRenderSurface would free the device's own record.
        m_BackBufferColor->backBuffer = true;
    }
    if (depth != nullptr && m_BackBufferDepth != nullptr)
    {
        CopyRenderSurfaceDesc(m_BackBufferDepth, depth);
        m_BackBufferDepth->backBuffer = true;
    }
}

// Allocates a record of the size the concrete device asks for, which may extend RenderSurface with
// its own fields. A size too small for the base part is refused.
RenderSurface* GfxDevice::AllocRenderSurface(bool color)
{
    const size_t size = GetRenderSurfaceRecordSize(color);
    if (size < sizeof(RenderSurface))
        return nullptr;
    void* memory = ORVEX_MALLOC_ALIGNED(kMemGfxDevice, size, 16);
    if (memory == nullptr)
        return nullptr;
    // Zeroing also covers the device's own fields, which this code cannot name; the non-zero
    // defaults follow.
    std::memset(memory, 0, size);
    RenderSurface* surface = static_cast<RenderSurface*>(memory);
    surface->samples = 1;
    surface->colorSurface = color;
    return surface;
}

void GfxDevice::FreeRenderSurface(RenderSurface* surface)
{
    ORVEX_FREE(kMemGfxDevice, surface);
}

void GfxDevice::CopyRenderSurfaceDesc(RenderSurface* destination, const RenderSurface* source)
{
    if (destination == nullptr || source == nullptr || destination == source)
        return;
    // Copies the device's extra fields too. The size follows the source's kind, so the destination
    // must have been allocated for the same kind.
    std::memcpy(static_cast<void*>(destination), source, GetRenderSurfaceRecordSize(source->colorSurface));
}

bool GfxDevice::IsRenderTargetConfigSupported(int32_t width, int32_t height, int32_t colorFormat,
                                              int32_t depthFormat) const
{
    (void)colorFormat, (void)depthFormat;
    // The base test looks at size alone and the limit itself is allowed; a device with format
    // restrictions has to override this.
    const int32_t limit = GetGraphicsCaps().maxRenderTextureSize;
    return width <= limit && height <= limit;
}

int32_t GfxDevice::CreateTextureID()
{
    // fetch_add returns the value before the addition, so the first ID is 11, and concurrent
    // callers get different ones.
    return gTextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

int32_t GfxDevice::CreateComputeBufferID()
{
    // The first ID is 1, so 0 is not handed out until the counter wraps.
    return gComputeBufferIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension)
{
    (void)dimension;
    RegisterTextureInIDMap(textureID, nativeTexture);
}

void GfxDevice::UnregisterNativeTexture(int32_t textureID)
{
    UnregisterTextureFromIDMap(textureID);
}

void GfxDevice::EndDynamicVBOFrame(uint16_t frameIndex)
{
    // GetDynamicVBO creates the buffer when there is none, so ending a frame can be its first use.
    if (DynamicVBO* vbo = GetDynamicVBO())
        vbo->NewFrame(frameIndex);
}

void GfxDevice::IssuePluginEventCallback(void (*callback)(int32_t eventID), int32_t eventID)
{
    // The state is invalidated on both sides even when the callback is null.
    BeforePluginEvent();
    if (callback != nullptr)
        callback(eventID);
    AfterPluginEvent();
}

namespace
{
std::atomic<PluginRenderEntryWalker> gPluginRenderEntryWalker{nullptr};

// Carries the device and event through the walker's untyped context. It lives on the stack of
// IssuePluginEvent, so a walker must finish its visits before it returns.
struct PluginRenderEventCall
{
    GfxDevice* device;
    int32_t eventID;
};

void CallPluginRenderEntry(void* context, void (*renderEvent)(int32_t eventID))
{
    if (renderEvent == nullptr)
        return;
    const PluginRenderEventCall& call = *static_cast<const PluginRenderEventCall*>(context);
    call.device->BeforePluginEvent();
    renderEvent(call.eventID);
    call.device->AfterPluginEvent();
}
}  // namespace

void SetPluginRenderEntryWalker(PluginRenderEntryWalker walker) { gPluginRenderEntryWalker.store(walker); }

void GfxDevice::IssuePluginEvent(int32_t eventID)
{
    // Loaded once, so that the null test and the call use the same function even if another thread
    // installs a new one in between.
    const PluginRenderEntryWalker walker = gPluginRenderEntryWalker.load();
    if (walker == nullptr || !HasGfxDevice())
        return;
    PluginRenderEventCall call{this, eventID};
    walker(CallPluginRenderEntry, &call);
}

void GfxDevice::ExecuteAsync(GfxDeviceAsyncCommand::Function function, GfxDeviceAsyncCommand::Arg* argument,
                             const JobWaitHandle& job)
{
    JobWaitHandle wait = job;
    // The wait works on a local copy because the caller's handle is const. It happens even when
    // there is no function to run.
    WaitForJobWaitHandle(wait);
    if (function != nullptr)
        function(argument);
}

void GfxDevice::ReleaseAsyncCommandArg(GfxDeviceAsyncCommand::Arg* argument)
{
    if (argument != nullptr)
        argument->Release(kMemTempJobAlloc);
}

void GfxDevice::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemTexture);
}

void GfxDevice::SetGlobalDepthBias(float bias, float slopeBias)
{
    m_GlobalDepthBias = bias;
    m_GlobalSlopeDepthBias = slopeBias;
}

DynamicVBO* GfxDevice::GetDynamicVBO()
{
    // After a failed creation the pointer stays null, so the next call tries again.
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = CreateDynamicVBO();
    return m_DynamicVBO;
}

void GfxDevice::ReleaseDynamicVBO()
{
    // Geometry jobs may still be writing into the buffer's chunks.
    if (m_DynamicVBO != nullptr)
        EndAllGeometryJobs();
    DeleteLabeled(m_DynamicVBO, kMemGfxDevice);
    m_DynamicVBO = nullptr;
}

// Needs the concrete device to be alive, since DeleteBuffer is virtual. Pointers are cleared, so a
// second call finds no streams to delete, and GetDefaultVertexStream can build them anew.
void GfxDevice::ReleaseBaseResources()
{
    DeleteLabeled(m_Immediate, kMemGfxDevice);
    m_Immediate = nullptr;
    for (VertexBuffer*& stream : m_DefaultStreams)
    {
        if (stream != nullptr)
            DeleteBuffer(stream);
        stream = nullptr;
    }
}

// Puts the buffer at the head of the list for its kind. A buffer already at the head is left
// alone, and one further down moves to the front.
void GfxDevice::LinkBuffer(GfxBuffer& buffer)
{
    GfxBufferLink& list = m_BufferLists[buffer.GetKind() == kGfxBufferIndex ? 1 : 0];
    if (list.next == &buffer)
        return;
    UnlinkBuffer(buffer);
    buffer.next = list.next;
    buffer.previousNext = &list.next;
    // In an empty list this next element is the sentinel itself, so its back link is set by the
    // same line. It must run before list.next is replaced, or the old head would be lost.
    list.next->previousNext = &buffer.next;
    list.next = &buffer;
}

// Needs no device or list, because the back link is the address of whichever next pointer leads
// here, in a buffer or in the sentinel. Clearing both links makes a repeated call do nothing.
void GfxDevice::UnlinkBuffer(GfxBuffer& buffer)
{
    if (!buffer.IsLinked())
        return;
    *buffer.previousNext = buffer.next;
    buffer.next->previousNext = buffer.previousNext;
    buffer.next = nullptr;
    buffer.previousNext = nullptr;
}

// Returns a shared stream that repeats one constant entry and grows on demand. Null means the
// device cannot create vertex buffers; stride is set even then.
VertexBuffer* GfxDevice::GetDefaultVertexStream(int32_t kind, uint32_t vertexCount, uint32_t& stride)
{
    constexpr uint32_t kEntryBytes = 8;
    stride = kEntryBytes;
    const int slot = kind == 1 ? 1 : 0;
    VertexBuffer*& buffer = m_DefaultStreams[slot];
    if (buffer == nullptr)
        buffer = CreateVertexBuffer();
    if (buffer == nullptr)
        return nullptr;

    // The largest power of two whose byte size still fits the buffer's 32-bit size.
    constexpr uint32_t kMaxEntries = 1u << 28;
    uint32_t count = vertexCount > 0 ? vertexCount : 1;
    // Clamping also guarantees that the doubling loop below ends and that the byte count, at most
    // 2^31, does not overflow.
    if (count > kMaxEntries)
        count = kMaxEntries;
    // A stream already large enough is reused; this test relies on the device recording the size
    // when it updates the buffer.
    if (buffer->GetSize() >= count * kEntryBytes)
        return buffer;
    // Rounding up to a power of two keeps slowly growing meshes from refilling the stream each
    // time: 100 vertices give 128 entries, or 1024 bytes, which then serve up to 128 vertices.
    uint32_t rounded = 1;
    while (rounded < count)
        rounded <<= 1;
    count = rounded;

    const uint32_t first = slot == 1 ? 0x00FF0000u : 0xFFFFFFFFu;
    const uint32_t second = slot == 1 ? 0x000000FFu : 0u;
    uint32_t* entries = static_cast<uint32_t*>(ORVEX_MALLOC(kMemTempAlloc, count * kEntryBytes));
    if (entries == nullptr)
        return buffer;
    for (uint32_t i = 0; i < count; ++i)
    {
        entries[i * 2] = first;
        entries[i * 2 + 1] = second;
    }
    UpdateBuffer(buffer, 0, 1, count * kEntryBytes, entries, 0);
    ORVEX_FREE(kMemTempAlloc, entries);
    return buffer;
}

void SetRenderTextureReloadFunction(GraphicsResourceReloadFunction function)
{
    gReloadRenderTextures = function;
}

void SetTextureReloadFunction(GraphicsResourceReloadFunction function)
{
    gReloadTextures = function;
}

void ReloadGraphicsResources(uint32_t flags)
{
    if ((flags & kReloadTextures) != 0 && gReloadTextures != nullptr)
        gReloadTextures();
    if ((flags & kReloadShaders) != 0)
        ErrorString("Cannot reload shaders on this platform");
    if ((flags & kReloadRenderTextures) != 0 && gReloadRenderTextures != nullptr)
        gReloadRenderTextures();
}

// Leftover indices that do not complete a primitive are dropped, and an unknown topology counts as
// 0.
uint32_t CountPrimitives(int32_t topology, uint32_t indexCount)
{
    switch (topology)
    {
        case kPrimitiveTriangles:
            return indexCount / 3;
        case kPrimitiveTriangleStrip:
            // Each index after the first two adds a triangle, so 5 indices give 3. The test keeps
            // the unsigned subtraction from wrapping for 0 or 1.
            return indexCount >= 2 ? indexCount - 2 : 0;
        case kPrimitiveQuads:
            // A quad counts as two triangles; dividing first drops a partial quad, so 7 indices
            // give 2 and not 3.
            return indexCount / 4 * 2;
        case kPrimitiveLines:
            return indexCount / 2;
        case kPrimitiveLineStrip:
            return indexCount >= 1 ? indexCount - 1 : 0;
        case kPrimitivePoints:
            return indexCount;
        default:
            return 0;
    }
}

// For a target 100 high, y 10 and height 20 give y 70 and height 20.
GfxRect FlipRectY(const GfxRect& rect, int32_t targetHeight)
{
    GfxRect flipped = rect;
    const int32_t newY = targetHeight - rect.y - rect.height;
    flipped.y = newY > 0 ? newY : 0;
    if (rect.height >= 0)
    {
        // Measures from the unclamped top edge, so a rectangle cut off at 0 loses the part
        // outside: with height 100, y 90 and height 30 give y 0 and height 10. A negative input
        // height skips this and is passed on unchanged.
        const int32_t newHeight = (targetHeight - rect.y) - flipped.y;
        flipped.height = newHeight > 0 ? newHeight : 0;
    }
    return flipped;
}
