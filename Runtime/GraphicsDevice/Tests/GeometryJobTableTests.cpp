/*
 * Checks geometry jobs, which fill vertex and index memory on worker threads and are collected
 * under a fence. Scheduling takes the memory first, either one dynamic VBO chunk shared by the
 * jobs or a mapped range of a device buffer, and writes each job's pointers and sizes into its
 * GeometryJobOutput. Ending the fence waits for the jobs and only then commits the memory, so the
 * tests look at the bytes after EndGeometryJob. The fixture starts a real scheduler for each test
 * and ends outstanding jobs before taking it down.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <cstring>
#include <vector>

#include "GeometryRecordingDevice.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/GeometryJobTable.h"

namespace
{
// Writes as many bytes of value 0xAB as its job has vertices, and indices counting up.
void FillJob(void* userData)
{
    GeometryJobOutput& output = *static_cast<GeometryJobOutput*>(userData);
    // Jobs without vertices get a null pointer. In a shared chunk the number is a vertex count, so
    // only that many bytes are set and the rest of the region keeps its old content, which the
    // region test relies on.
    if (output.vertices != nullptr)
        std::memset(output.vertices, 0xAB, static_cast<size_t>(output.vertexBytesOrCount));
    if (output.indices != nullptr)
    {
        for (int32_t i = 0; i < output.indexBytesOrCount; ++i)
            output.indices[i] = static_cast<uint16_t>(i);
    }
}

// A job still running when its device goes away.
void SlowFillJob(void* userData)
{
    // Long enough that the job is very likely unfinished when the device is destroyed right after
    // scheduling.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    FillJob(userData);
}

// Fills mapped buffers: the counts are bytes.
void FillMappedJob(void* userData)
{
    GeometryJobOutput& output = *static_cast<GeometryJobOutput*>(userData);
    // When the buffer could not be mapped the size is still filled in, so the pointer has to be
    // tested, not the size.
    if (output.vertices != nullptr)
        std::memset(output.vertices, 0x5A, static_cast<size_t>(output.vertexBytesOrCount));
}

class GeometryJobs : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateGlobalJobSchedulerWithWorkers(3);
        ASSERT_EQ(GetJobWorkerCount(), 3u);
    }
    void TearDown() override
    {
        // The device member is destroyed only after TearDown, so jobs a failed test left running
        // have to be ended here, while the scheduler still exists.
        device.EndAllGeometryJobs();
        DestroyGlobalJobScheduler();
    }

    GeometryJobDesc ChunkJob(uint32_t fence, GeometryJobOutput& output, int32_t stride, int32_t vertices,
                             int32_t indices)
    {
        // Zeroing the description leaves its buffer fields null, as the job writes into the shared
        // chunk. It keeps the address of output, which has to outlive the job.
        GeometryJobDesc job = {};
        job.fence = fence;
        job.output = &output;
        job.vertexStride = stride;
        job.vertexCount = vertices;
        job.indexCount = indices;
        return job;
    }

    GeometryRecordingDevice device;
};
}  // namespace

TEST_F(GeometryJobs, DynamicChunkRegionsFollowEachJobsStride)
{
    const uint32_t fence = device.AllocateGeometryJobFence();
    GeometryJobOutput outputs[2];
    // The first region takes 10 * 12 = 120 bytes; the second starts at 128, the next multiple of
    // its stride 16. The 208 bytes in all need 5 vertices of 48, and the indices add up to 6 + 3 =
    // 9.
    const GeometryJobDesc jobs[2] = {ChunkJob(fence, outputs[0], 12, 10, 6), ChunkJob(fence, outputs[1], 16, 5, 3)};
    DynamicVBOChunkHandle chunk;
    device.ScheduleDynamicVBOGeometryJobs(FillJob, jobs, 2, kPrimitiveTriangles, chunk);

    // lcm(12, 16) = 48; the second region starts at 128 and ends at 208, so 5 vertices of 48.
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), std::vector<std::string>{"GetChunk(48,5,9,0)"});
    ASSERT_NE(chunk.vertexData, nullptr);
    uint8_t* base = static_cast<uint8_t*>(chunk.vertexData);
    EXPECT_EQ(outputs[0].vertices, base);
    EXPECT_EQ(outputs[1].vertices, base + 128);
    EXPECT_EQ(outputs[0].indices, chunk.indexData);
    EXPECT_EQ(outputs[1].indices, chunk.indexData + 6);
    EXPECT_EQ(outputs[1].vertexBytesOrCount, 5);
    EXPECT_EQ(outputs[1].indexBytesOrCount, 3);

    device.EndGeometryJob(fence);
    // The chunk goes back only after the jobs wrote it, with the whole chunk's counts.
    EXPECT_EQ(device.CallsStartingWith("ReleaseChunk"), std::vector<std::string>{"ReleaseChunk(5,9)"});
    EXPECT_EQ(base[0], 0xAB);
    EXPECT_EQ(base[128 + 4], 0xAB);
    EXPECT_EQ(base[128 + 5], 0xCD);
    EXPECT_EQ(chunk.indexData[6 + 2], 2);
    EXPECT_EQ(device.GetGeometryJobTable().GetCurrentChunk().chunkID, -1);

    // Ending the same fence again does nothing.
    device.ClearCalls();
    device.EndGeometryJob(fence);
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(GeometryJobs, ZeroVertexJobsAndZeroStrideGetNoVertexRegion)
{
    const uint32_t fence = device.AllocateGeometryJobFence();
    GeometryJobOutput outputs[2];
    // A stride of 0 makes the chunk stride 0 and must not divide by it.
    const GeometryJobDesc zeroStride[2] = {ChunkJob(fence, outputs[0], 0, 4, 3), ChunkJob(fence, outputs[1], 12, 0, 3)};
    DynamicVBOChunkHandle chunk;
    device.ScheduleDynamicVBOGeometryJobs(FillJob, zeroStride, 2, kPrimitiveTriangles, chunk);
    // With a chunk stride of 0 the vertex count is 0 too, but the 3 + 3 indices are still asked
    // for, so the second job goes without a vertex pointer only.
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), std::vector<std::string>{"GetChunk(0,0,6,0)"});
    EXPECT_EQ(outputs[1].vertices, nullptr);
    EXPECT_NE(outputs[1].indices, nullptr);
    device.EndGeometryJob(fence);
    EXPECT_EQ(device.CallsStartingWith("ReleaseChunk"), std::vector<std::string>{"ReleaseChunk(0,6)"});
}

TEST_F(GeometryJobs, MappedBuffersEndAfterTheJobWithTheirWriteSizes)
{
    VertexBuffer* vertices = device.CreateVertexBuffer();
    device.UpdateBuffer(vertices, 1, 1, 256, nullptr, 0);
    const uint32_t fence = device.AllocateGeometryJobFence();
    GeometryJobOutput output;
    GeometryJobDesc job = {};
    job.fence = fence;
    job.output = &output;
    job.vertexBuffer = vertices;
    job.vertexWriteOffset = 32;
    job.vertexWriteSize = 64;
    device.ScheduleGeometryJobs(FillMappedJob, &job, 1);
    EXPECT_EQ(device.CallsStartingWith("BeginBufferWrite"), std::vector<std::string>{"BeginBufferWrite(32,64)"});
    // For mapped buffers the number is the byte size, unlike the vertex count a chunk job gets.
    EXPECT_EQ(output.vertexBytesOrCount, 64);

    device.EndGeometryJob(fence);
    EXPECT_EQ(device.CallsStartingWith("EndBufferWrite"), std::vector<std::string>{"EndBufferWrite(64)"});
    ASSERT_EQ(device.writtenBatches.size(), 1u);
    EXPECT_EQ(device.writtenBatches[0], std::vector<uint8_t>(64, 0x5A));
    device.DeleteBuffer(vertices);
}

TEST_F(GeometryJobs, AnUnmappableBufferGetsItsSizeButNoEndWrite)
{
    VertexBuffer* vertices = device.CreateVertexBuffer();
    device.failMapping = true;
    const uint32_t fence = device.AllocateGeometryJobFence();
    GeometryJobOutput output;
    GeometryJobDesc job = {};
    job.fence = fence;
    job.output = &output;
    job.vertexBuffer = vertices;
    job.vertexWriteSize = 48;
    device.ScheduleGeometryJobs(FillMappedJob, &job, 1);
    EXPECT_EQ(output.vertices, nullptr);
    EXPECT_EQ(output.vertexBytesOrCount, 48);
    // The low 24 bits of the fence pick its slot. The slot keeps no buffer that failed to map, and
    // that is why ending the fence makes no EndBufferWrite call.
    EXPECT_EQ(device.GetGeometryJobTable().GetSlot(fence & 0xFFFFFF).vertexBuffer, nullptr);
    device.EndGeometryJob(fence);
    EXPECT_TRUE(device.CallsStartingWith("EndBufferWrite").empty());
    device.DeleteBuffer(vertices);
}

TEST_F(GeometryJobs, EndingWithNothingOutstandingDoesNothing)
{
    GeometryJobTable table;
    table.EndAllJobs(device);
    table.EndJob(device, 5);
    EXPECT_EQ(table.GetSlotCount(), 0u);

    // A slot that exists but recorded nothing, and a fence the pool never handed out.
    const uint32_t fence = device.AllocateGeometryJobFence();
    GeometryJobOutput output;
    GeometryJobDesc job = {};
    job.fence = fence;
    job.output = &output;
    device.ScheduleGeometryJobs(FillMappedJob, &job, 1);
    // The low 24 bits lie far above the slots in use, so the lookup must not take them as an index
    // unchecked.
    device.EndGeometryJob(0x00FFFFFE);
    device.EndAllGeometryJobs();
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(GeometryJobs, ManyJobsShareOneChunkAcrossWorkers)
{
    constexpr int kJobs = 200;
    const uint32_t fence = device.AllocateGeometryJobFence();
    std::vector<GeometryJobOutput> outputs(kJobs);
    std::vector<GeometryJobDesc> jobs;
    // Strides alternate between 8 and 12, so regions of 24 and 36 bytes share the chunk. outputs
    // has its full size before the loop because the descriptions point into it.
    for (int i = 0; i < kJobs; ++i)
        jobs.push_back(ChunkJob(fence, outputs[static_cast<size_t>(i)], i % 2 == 0 ? 8 : 12, 3, 3));
    DynamicVBOChunkHandle chunk;
    device.ScheduleDynamicVBOGeometryJobs(FillJob, jobs.data(), kJobs, kPrimitiveTriangles, chunk);
    device.EndGeometryJob(fence);
    const RecordingDynamicVBO& vbo = *device.GetRecordingVBO();
    // Every job ran before the end and every region lies inside the chunk.
    for (int i = 0; i < kJobs; ++i)
    {
        const uint8_t* region = static_cast<const uint8_t*>(outputs[static_cast<size_t>(i)].vertices);
        const size_t bytes = static_cast<size_t>(jobs[static_cast<size_t>(i)].vertexStride) * 3;
        ASSERT_NE(region, nullptr);
        // FillJob sets one byte per vertex, so with 3 vertices byte 2 is the last one written.
        EXPECT_EQ(region[2], 0xAB) << i;
        EXPECT_LE(region + bytes, vbo.vertices.data() + vbo.vertices.size());
    }
}

TEST_F(GeometryJobs, ADeviceDestroyedWithAChunkJobOutstandingWaitsForIt)
{
    // A device of its own, since the fixture's is destroyed only after TearDown. output is a local
    // that outlives the reset, so the job can still read it while the destructor waits.
    auto doomed = std::make_unique<RecordingGfxDevice>();
    const uint32_t fence = doomed->AllocateGeometryJobFence();
    GeometryJobOutput output;
    const GeometryJobDesc job = ChunkJob(fence, output, 12, 4, 6);
    DynamicVBOChunkHandle chunk;
    doomed->ScheduleDynamicVBOGeometryJobs(SlowFillJob, &job, 1, kPrimitiveTriangles, chunk);
    // The recording device lets its dynamic buffer go before the base ends the jobs.
    doomed.reset();
    // There is nothing to compare: a job writing into memory already given back would show as a
    // crash or in a memory checker.
    SUCCEED();
}

// The back ends' generic buffer: jobs write into its device buffers, ending the fence commits the
// chunk there and the chunk draws the counts of all the jobs.
TEST_F(GeometryJobs, JobsFillAGenericDynamicVBOChunkThatDrawsOnceEnded)
{
    device.genericDynamicVBOMode = 1;
    const uint32_t fence = device.AllocateGeometryJobFence();
    GeometryJobOutput outputs[2];
    const GeometryJobDesc jobs[2] = {ChunkJob(fence, outputs[0], 12, 4, 6), ChunkJob(fence, outputs[1], 12, 2, 3)};
    DynamicVBOChunkHandle chunk;
    device.ScheduleDynamicVBOGeometryJobs(FillJob, jobs, 2, kPrimitiveTriangles, chunk);
    ASSERT_NE(chunk.vertexData, nullptr);
    device.EndGeometryJob(fence);
    device.GetDynamicVBO()->DrawChunk(chunk, VertexInputBindings(), 1, nullptr, nullptr, 0);

    // Vertices then indices were ended with what the jobs wrote: 6 vertices of 12, 9 indices.
    ASSERT_EQ(device.writtenBatches.size(), 2u);
    EXPECT_EQ(device.writtenBatches[0].size(), 72u);
    // The first job has 4 vertices and sets 4 bytes, so byte 3 is its last. Index bytes 12 and 13
    // hold index 6, the first after that job's own 6, and each job counts from 0.
    EXPECT_EQ(device.writtenBatches[0][3], 0xAB);
    EXPECT_EQ(device.writtenBatches[1].size(), 18u);
    EXPECT_EQ(device.writtenBatches[1][12], 0);  // the second job's first index
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].ranges.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].indexCount, 9u);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 6u);
}
