/*
 * Prepares memory for geometry jobs, starts them, and later waits for them and closes their
 * writes. ScheduleJobs maps device buffers for each job separately, while ScheduleDynamicVBOJobs
 * measures a group, takes one chunk for it and gives each job its own part. Both leave what is
 * outstanding in the slot chosen by the fence's index bits, and EndJob reads that slot to decide
 * between ending buffer writes and releasing the chunk. A slot has to be ended before its index is
 * scheduled again, since scheduling overwrites the buffers or counts it holds.
 */
#include "Runtime/GraphicsDevice/GeometryJobTable.h"

#include <numeric>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/HandlePool.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

namespace
{
constexpr size_t kReservedSlots = 128;
constexpr size_t kStackJobListBytes = 1999;
constexpr int32_t kMaxStackJobs = 124;

uint32_t RoundUpToMultiple(uint32_t value, uint32_t multiple)
{
    // A stride of 0 has no vertex region to align.
    if (multiple == 0)
        return value;
    return (value + multiple - 1) / multiple * multiple;
}

// Without a scheduler the job runs here, before the call returns, and `fence` is left as it was.
// The output must therefore be filled in before this is called.
void RunOrSchedule(JobWaitHandle& fence, GeometryJobFunction function, GeometryJobOutput* output,
                   const JobWaitHandle& dependency)
{
    if (!HasGlobalJobScheduler())
    {
        function(output);
        return;
    }
    ScheduleJobAfter(fence, function, output, dependency);
}

// Maps one buffer of a job. The job always learns the size; the slot records the buffer only
// when the mapping worked, so ending the job ends only real writes.
void* MapJobBuffer(GfxDevice& device, GfxBuffer* buffer, int32_t offset, int32_t size, GfxBuffer*& slotBuffer,
                   int32_t& slotBytes, int32_t& outputBytes)
{
    if (buffer == nullptr)
        return nullptr;
    void* mapped = device.BeginBufferWrite(buffer, static_cast<size_t>(offset), static_cast<size_t>(size));
    // On failure the slot keeps its previous buffer pointer, so this relies on EndJob having set
    // it to null.
    if (mapped != nullptr)
    {
        slotBuffer = buffer;
        slotBytes = size;
    }
    outputBytes = size;
    return mapped;
}

void WaitForSlotFence(JobWaitHandle& fence)
{
    if (!fence.IsEmpty() && HasGlobalJobScheduler())
        WaitForJobWaitHandle(fence);
    // Emptied even when there was nothing to wait for, so ending the same slot again does not wait
    // on an old fence.
    fence = JobWaitHandle();
}

// The pairs {function, output} of one dynamic-VBO job group, on the stack for typical counts.
class JobListStorage
{
public:
    // Larger groups use one heap block of 16 bytes per job, with all the functions first and the
    // outputs after them. If that allocation fails `functions` is null, which the caller must
    // check before storing anything.
    explicit JobListStorage(int32_t count)
    {
        if (count <= kMaxStackJobs)
        {
            functions = m_StackFunctions;
            outputs = m_StackOutputs;
            return;
        }
        m_Heap = ORVEX_MALLOC_ALIGNED(kMemTempAlloc, static_cast<size_t>(count) * 16, 16);
        functions = static_cast<GeometryJobFunction*>(m_Heap);
        outputs = m_Heap != nullptr ? reinterpret_cast<void**>(functions + count) : nullptr;
    }
    ~JobListStorage() { ORVEX_FREE(kMemTempAlloc, m_Heap); }
    JobListStorage(const JobListStorage&) = delete;
    JobListStorage& operator=(const JobListStorage&) = delete;

    GeometryJobFunction* functions = nullptr;
    void** outputs = nullptr;

private:
    static_assert(kMaxStackJobs * 16 + 15 <= kStackJobListBytes, "stack job lists stay small");
    GeometryJobFunction m_StackFunctions[kMaxStackJobs];
    void* m_StackOutputs[kMaxStackJobs];
    void* m_Heap = nullptr;
};
}  // namespace

uint32_t GeometryJobChunkStride(const GeometryJobDesc* jobs, int32_t count)
{
    uint32_t stride = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (jobs[i].vertexStride <= 0)
            return 0;
        const uint32_t jobStride = static_cast<uint32_t>(jobs[i].vertexStride);
        // With the least common multiple, a chunk aligned to its own stride is aligned for each
        // job as well: strides 12 and 16 give 48.
        stride = stride == 0 ? jobStride : std::lcm(stride, jobStride);
    }
    return stride;
}

// Lays the jobs out as ScheduleDynamicVBOJobs later does, so the two loops must change together.
// Five vertices of stride 12 end at byte 60; three of stride 16 then start at 64 and end at 112.
// The chunk stride is 48, so the chunk needs (112 + 47) / 48 = 3 vertices, or 144 bytes.
GeometryJobChunkSize MeasureGeometryJobChunk(const GeometryJobDesc* jobs, int32_t count)
{
    GeometryJobChunkSize size{GeometryJobChunkStride(jobs, count), 0, 0};
    uint32_t byteEnd = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const uint32_t stride = jobs[i].vertexStride > 0 ? static_cast<uint32_t>(jobs[i].vertexStride) : 0;
        byteEnd = RoundUpToMultiple(byteEnd, stride) + static_cast<uint32_t>(jobs[i].vertexCount) * stride;
        size.indexCount += static_cast<uint32_t>(jobs[i].indexCount);
    }
    // A chunk stride of 0, from a job without a positive stride, requests no vertices; indices are
    // still counted.
    size.vertexCount = size.stride != 0 ? (byteEnd + size.stride - 1) / size.stride : 0;
    return size;
}

GeometryJobTable::GeometryJobTable() : m_Slots(kMemGfxDevice) {}

void GeometryJobTable::ReserveSlots()
{
    // Done when jobs are scheduled, as the constructor only sets the memory label. It lets the
    // first 128 indices be used without moving the slots.
    if (m_Slots.capacity() < kReservedSlots)
        m_Slots.reserve(kReservedSlots);
}

// Grows the table to cover the fence's index, doubling the capacity: index 300 takes 128 to 512.
// Growth can move the slots, so a reference from an earlier call must not be kept. Callers compare
// the index with the table size before touching the slot, in case the memory was not available.
GeometryJobSlot& GeometryJobTable::SlotForFence(uint32_t fence)
{
    const size_t index = fence & HandlePool::kIndexMask;
    if (index >= m_Slots.size())
    {
        size_t capacity = m_Slots.capacity() > 0 ? m_Slots.capacity() : kReservedSlots;
        while (capacity < index + 1)
            capacity *= 2;
        m_Slots.reserve(capacity);
        m_Slots.resize(index + 1);
    }
    return m_Slots[index];
}

void GeometryJobTable::ScheduleJobs(GfxDevice& device, GeometryJobFunction function, const GeometryJobDesc* jobs,
                                    int32_t count)
{
    ReserveSlots();
    for (int32_t i = 0; i < count; ++i)
    {
        const GeometryJobDesc& job = jobs[i];
        GeometryJobSlot& slot = SlotForFence(job.fence);
        if ((job.fence & HandlePool::kIndexMask) >= m_Slots.size())
        {
            ErrorString("Geometry job: no memory for its slot; job skipped");
            continue;
        }
        GeometryJobOutput& output = *job.output;
        // Cleared first because MapJobBuffer returns early for a job without that buffer and would
        // leave an old count in place.
        output.vertexBytesOrCount = 0;
        output.indexBytesOrCount = 0;
        // Both buffers are mapped before the job starts, since it may read its output as soon as
        // it is scheduled. If mapping fails the job still runs, with a null pointer and the full
        // byte size, so the function has to test the pointer.
        output.vertices = MapJobBuffer(device, job.vertexBuffer, job.vertexWriteOffset, job.vertexWriteSize,
                                       slot.vertexBuffer, slot.vertexBytes, output.vertexBytesOrCount);
        output.indices = static_cast<uint16_t*>(MapJobBuffer(device, job.indexBuffer, job.indexWriteOffset,
                                                             job.indexWriteSize, slot.indexBuffer, slot.indexBytes,
                                                             output.indexBytesOrCount));
        RunOrSchedule(slot.fence, function, job.output, job.dependency);
    }
}

void GeometryJobTable::ScheduleDynamicVBOJobs(GfxDevice& device, GeometryJobFunction function,
                                              const GeometryJobDesc* jobs, int32_t count, int32_t topology,
                                              DynamicVBOChunkHandle& chunk)
{
    // The caller's handle is reset first, so the early returns leave it holding no chunk.
    chunk = DynamicVBOChunkHandle();
    if (count <= 0)
        return;
    JobListStorage list(count);
    if (list.functions == nullptr)
    {
        ErrorString("Geometry job: no memory for the job list; jobs skipped");
        return;
    }
    ReserveSlots();

    const GeometryJobChunkSize size = MeasureGeometryJobChunk(jobs, count);
    const uint32_t chunkStride = size.stride;
    const uint32_t vertexCount = size.vertexCount;
    const uint32_t indexTotal = size.indexCount;

    if (vertexCount != 0 || indexTotal != 0)
    {
        DynamicVBO* vbo = device.GetDynamicVBO();
        if (vbo == nullptr || !vbo->GetChunk(chunkStride, vertexCount, indexTotal, topology, chunk))
            chunk = DynamicVBOChunkHandle();
    }
    // The table remembers a single chunk, so a group has to be ended before the next one is
    // scheduled; otherwise EndJob would no longer have the earlier handle to release.
    m_Chunk = chunk;

    // The first job's slot stands for the whole group: it holds the fence and the total counts,
    // and ending it releases the chunk.
    GeometryJobSlot& slot = SlotForFence(jobs[0].fence);
    if ((jobs[0].fence & HandlePool::kIndexMask) >= m_Slots.size())
    {
        ErrorString("Geometry job: no memory for its slot; jobs skipped");
        return;
    }
    // Counts are stored only when memory was obtained, since EndJob takes nonzero counts as a sign
    // that there is a chunk to release.
    const bool granted = chunk.vertexData != nullptr || chunk.indexData != nullptr;
    if (granted)
    {
        slot.chunkVertexCount = static_cast<int32_t>(vertexCount);
        slot.chunkIndexCount = static_cast<int32_t>(indexTotal);
    }

    uint32_t position = 0;
    uint32_t indicesBefore = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const GeometryJobDesc& job = jobs[i];
        const uint32_t stride = job.vertexStride > 0 ? static_cast<uint32_t>(job.vertexStride) : 0;
        // The same rounding as in MeasureGeometryJobChunk, which keeps each job inside the
        // measured size. In the example there, the second job writes from byte 64.
        if (granted)
            position = RoundUpToMultiple(position, stride);
        GeometryJobOutput& output = *job.output;
        // A job with no vertices, or a group without a chunk, gets a null pointer. The function is
        // called all the same and sees its own counts.
        output.vertices = job.vertexCount != 0 && chunk.vertexData != nullptr
                              ? static_cast<uint8_t*>(chunk.vertexData) + position
                              : nullptr;
        output.indices = job.indexCount != 0 && chunk.indexData != nullptr ? chunk.indexData + indicesBefore : nullptr;
        output.vertexBytesOrCount = job.vertexCount;
        output.indexBytesOrCount = job.indexCount;
        list.functions[i] = function;
        list.outputs[i] = job.output;
        position += static_cast<uint32_t>(job.vertexCount) * stride;
        indicesBefore += static_cast<uint32_t>(job.indexCount);
    }

    if (!HasGlobalJobScheduler())
    {
        for (int32_t i = 0; i < count; ++i)
            function(list.outputs[i]);
        return;
    }
    // The list starts after the first job's dependency, the only one read for a group, and one
    // fence covers all its jobs.
    ScheduleJobList(slot.fence, list.functions, list.outputs, static_cast<uint32_t>(count), jobs[0].dependency);
}

// The slot's contents select the path: mapped buffers first, then a plain wait when no counts are
// stored, otherwise the chunk. An index the table never reached is ignored.
void GeometryJobTable::EndJob(GfxDevice& device, uint32_t slotIndex)
{
    if (slotIndex >= m_Slots.size())
        return;
    GeometryJobSlot& slot = m_Slots[slotIndex];
    if (slot.vertexBuffer != nullptr || slot.indexBuffer != nullptr)
    {
        // The wait comes before the writes end, because a worker may still be writing through the
        // mapped pointers.
        WaitForSlotFence(slot.fence);
        if (slot.vertexBuffer != nullptr)
            device.EndBufferWrite(slot.vertexBuffer, static_cast<size_t>(slot.vertexBytes));
        if (slot.indexBuffer != nullptr)
            device.EndBufferWrite(slot.indexBuffer, static_cast<size_t>(slot.indexBytes));
        // Null pointers mark the slot as ended, so a second call does not end the same writes
        // again.
        slot.vertexBuffer = nullptr;
        slot.indexBuffer = nullptr;
        return;
    }
    if (slot.chunkVertexCount == 0 && slot.chunkIndexCount == 0)
    {
        WaitForSlotFence(slot.fence);
        return;
    }
    WaitForSlotFence(slot.fence);
    // The chunk came from an existing buffer; a device being destroyed may have let it go.
    DynamicVBO* vbo = device.PeekDynamicVBO();
    if (vbo != nullptr && m_Chunk.chunkID != -1)
    {
        // The totals go back with the chunk, and the handle is then reset so that it cannot be
        // released twice.
        vbo->ReleaseChunk(m_Chunk, static_cast<uint32_t>(slot.chunkVertexCount),
                          static_cast<uint32_t>(slot.chunkIndexCount));
        m_Chunk = DynamicVBOChunkHandle();
    }
    slot.chunkVertexCount = 0;
    slot.chunkIndexCount = 0;
}

void GeometryJobTable::EndAllJobs(GfxDevice& device)
{
    // Slots that were already ended have no buffers, counts or fence left, so passing over them
    // does nothing.
    for (uint32_t index = 0; index < m_Slots.size(); ++index)
        EndJob(device, index);
}
