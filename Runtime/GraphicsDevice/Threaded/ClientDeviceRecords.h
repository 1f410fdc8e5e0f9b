#pragma once

#include "Runtime/GraphicsDevice/ComputeProgramTypes.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/GraphicsDevice/GPUSkinning.h"

// What the device client hands its callers in place of back-end objects. Each record keeps the
// description the caller reads back and the back-end object the render thread fills in when it
// executes the record's creation command; later commands name the record, never the back end.

struct ClientDeviceBlendState : DeviceBlendState
{
    const DeviceBlendState* backend = nullptr;
};

struct ClientDeviceDepthState : DeviceDepthState
{
    const DeviceDepthState* backend = nullptr;
};

struct ClientDeviceStencilState : DeviceStencilState
{
    const DeviceStencilState* backend = nullptr;
};

struct ClientDeviceRasterState : DeviceRasterState
{
    const DeviceRasterState* backend = nullptr;
};

// What a surface holds for the frame-statistics pass that looks for needless resolves.
enum SurfaceContentState : int32_t
{
    kSurfaceContentNone = 0,
    kSurfaceContentCleared = 1,
    kSurfaceContentDrawn = 2,
    kSurfaceContentLeftWithContents = 3,
};

// The shared surface fields, then the back end's own surface record.
struct ClientDeviceRenderSurface : RenderSurface
{
    RenderSurface* backend;
    int32_t contentState;
};
static_assert(sizeof(ClientDeviceRenderSurface) == 48, "the client's surface record size");

inline void SetSurfaceContentState(RenderSurface* surface, int32_t state)
{
    if (surface != nullptr)
        static_cast<ClientDeviceRenderSurface*>(surface)->contentState = state;
}

inline int32_t GetSurfaceContentState(const RenderSurface* surface)
{
    return surface != nullptr ? static_cast<const ClientDeviceRenderSurface*>(surface)->contentState : 0;
}

inline RenderSurface* BackendSurfaceOf(const RenderSurface* surface)
{
    return surface != nullptr ? static_cast<const ClientDeviceRenderSurface*>(surface)->backend : nullptr;
}

// The back-end buffer behind a buffer the client created, and the client memory a write is
// staged in while the client serializes.
struct ThreadedBufferBackend
{
    void* staging = nullptr;
    uint64_t stagingOffset = 0;
    uint64_t stagingSize = 0;
    GfxBuffer* backend = nullptr;
};

template <typename Base>
class ThreadedBuffer final : public Base, public ThreadedBufferBackend
{
};
using ThreadedVertexBuffer = ThreadedBuffer<VertexBuffer>;
using ThreadedIndexBuffer = ThreadedBuffer<IndexBuffer>;

inline ThreadedBufferBackend* ThreadedBackendOf(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    if (buffer->GetKind() == kGfxBufferIndex)
        return static_cast<ThreadedIndexBuffer*>(static_cast<IndexBuffer*>(buffer));
    return static_cast<ThreadedVertexBuffer*>(static_cast<VertexBuffer*>(buffer));
}

inline GfxBuffer* BackendBufferOf(GfxBuffer* buffer)
{
    ThreadedBufferBackend* threaded = ThreadedBackendOf(buffer);
    return threaded != nullptr ? threaded->backend : nullptr;
}

// Made by the client (memory label GfxThread); destroyed by whoever performs the deletion.
GfxBuffer* CreateThreadedBuffer(GfxBufferKind kind);
void DestroyThreadedBuffer(GfxBuffer* buffer);

// A pose buffer the client hands out (memory label GfxThread); the render thread fills in the
// back end's when it runs the creation command.
class ClientGPUSkinPoseBuffer final : public GPUSkinPoseBuffer
{
public:
    GPUSkinPoseBuffer* backend = nullptr;
};

inline GPUSkinPoseBuffer* BackendPoseOf(GPUSkinPoseBuffer* pose)
{
    return pose != nullptr ? static_cast<ClientGPUSkinPoseBuffer*>(pose)->backend : nullptr;
}

struct GeometryJobDesc;
// Points the jobs' vertex and index buffers at the back end's buffers behind the client's.
void ReplaceJobBuffersWithBackend(GeometryJobDesc* jobs, int32_t count);

// The cells the client answers for compute programs and their constant buffers at once; the
// render thread stores the back end's objects into them when it creates them.
struct alignas(16) ClientComputeProgram : ComputeProgram
{
    ComputeProgram* backend = nullptr;
};

struct alignas(16) ClientComputeConstantBuffer
{
    uint32_t size = 0;
    ComputeConstantBufferHandle backend = 0;
};
