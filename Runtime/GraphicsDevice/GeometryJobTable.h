#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"

class GfxDevice;

// What one geometry-job fence index has outstanding: mapped buffers with the bytes to report,
// or the counts written into the table's dynamic-VBO chunk.
struct GeometryJobSlot
{
    GfxBuffer* vertexBuffer;
    GfxBuffer* indexBuffer;
    int32_t vertexBytes;
    int32_t indexBytes;
    JobWaitHandle fence;
    int32_t chunkVertexCount;
    int32_t chunkIndexCount;
};

// The device's bookkeeping of geometry generated on job workers: it maps the memory the jobs
// write, schedules them, and on ending a job waits for it before the writes end or the chunk
// is released, so nothing is drawn half-written. Used on the thread that owns the device.
class GeometryJobTable
{
public:
    GeometryJobTable();

    void ScheduleJobs(GfxDevice& device, GeometryJobFunction function, const GeometryJobDesc* jobs, int32_t count);
    void ScheduleDynamicVBOJobs(GfxDevice& device, GeometryJobFunction function, const GeometryJobDesc* jobs,
                                int32_t count, int32_t topology, DynamicVBOChunkHandle& chunk);
    void EndJob(GfxDevice& device, uint32_t slotIndex);
    void EndAllJobs(GfxDevice& device);

    uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_Slots.size()); }
    const GeometryJobSlot& GetSlot(uint32_t index) const { return m_Slots[index]; }
    const DynamicVBOChunkHandle& GetCurrentChunk() const { return m_Chunk; }

private:
    GeometryJobSlot& SlotForFence(uint32_t fence);
    void ReserveSlots();

    dynamic_array<GeometryJobSlot> m_Slots;
    DynamicVBOChunkHandle m_Chunk;
};

// The chunk stride that every job stride divides; 0 when any stride is 0 or none is given.
uint32_t GeometryJobChunkStride(const GeometryJobDesc* jobs, int32_t count);

// The one chunk that jobs of a dynamic-VBO schedule write into: the chunk stride, and the
// vertices (in chunk strides) and indices all of them need.
struct GeometryJobChunkSize
{
    uint32_t stride;
    uint32_t vertexCount;
    uint32_t indexCount;
};
GeometryJobChunkSize MeasureGeometryJobChunk(const GeometryJobDesc* jobs, int32_t count);
