/*
 * Creates and destroys the client's buffer records and swaps them for their back-end buffers in
 * geometry jobs.
 */
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"

GfxBuffer* CreateThreadedBuffer(GfxBufferKind kind)
{
    if (kind == kGfxBufferIndex)
        return NewLabeled<ThreadedIndexBuffer>(kMemGfxThread);
    return NewLabeled<ThreadedVertexBuffer>(kMemGfxThread);
}

void DestroyThreadedBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // The kind selects the exact type to delete, and the memory label must match the one used at
    // creation. The back-end buffer is not destroyed here.
    if (buffer->GetKind() == kGfxBufferIndex)
        DeleteLabeled(static_cast<ThreadedIndexBuffer*>(static_cast<IndexBuffer*>(buffer)), kMemGfxThread);
    else
        DeleteLabeled(static_cast<ThreadedVertexBuffer*>(static_cast<VertexBuffer*>(buffer)), kMemGfxThread);
}

void ReplaceJobBuffersWithBackend(GeometryJobDesc* jobs, int32_t count)
{
    // Overwrites the jobs in place, so run it once per job: a second pass would treat back-end
    // buffers as client records.
    for (int32_t i = 0; i < count; ++i)
    {
        jobs[i].vertexBuffer = BackendBufferOf(jobs[i].vertexBuffer);
        jobs[i].indexBuffer = BackendBufferOf(jobs[i].indexBuffer);
    }
}
