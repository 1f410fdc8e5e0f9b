#pragma once

#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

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

// The shared surface fields, then the back end's own surface record.
struct ClientDeviceRenderSurface : RenderSurface
{
    RenderSurface* backend;
};

inline RenderSurface* BackendSurfaceOf(const RenderSurface* surface)
{
    return surface != nullptr ? static_cast<const ClientDeviceRenderSurface*>(surface)->backend : nullptr;
}

// The back-end buffer behind a buffer the client created.
struct ThreadedBufferBackend
{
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
