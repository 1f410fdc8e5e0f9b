#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"

class GfxBuffer;

// Where a geometry job writes: filled by the device before the job runs. The counts are
// bytes when the device mapped buffers, the job's own vertex and index counts when it
// writes into a dynamic-VBO chunk.
struct GeometryJobOutput
{
    void* vertices;
    uint16_t* indices;
    int32_t vertexBytesOrCount;
    int32_t indexBytesOrCount;
};

// One geometry job, filled by its caller. The fence comes from the device
// (AllocateGeometryJobFence); its low 24 bits select the job's slot.
struct GeometryJobDesc
{
    uint32_t fence;
    GeometryJobOutput* output;
    JobWaitHandle dependency;
    int32_t vertexStride;
    int32_t vertexCount;
    int32_t indexCount;
    GfxBuffer* vertexBuffer;
    int32_t vertexWriteOffset;
    int32_t vertexWriteSize;
    GfxBuffer* indexBuffer;
    int32_t indexWriteOffset;
    int32_t indexWriteSize;
};

// Called on a job worker with the job's GeometryJobOutput.
using GeometryJobFunction = JobFunction;
