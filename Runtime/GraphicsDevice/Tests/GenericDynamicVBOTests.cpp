/*
 * Drives GenericDynamicVBO through a recording device and checks the buffer calls, written bytes
 * and draws that come out. A chunk goes through GetChunk, a write through the handle's pointers,
 * ReleaseChunk with the counts really written, then DrawChunk; a main-thread handle is good only
 * for the frame it was taken in. Mode 1 gives each chunk its own buffers, while mode 2 packs
 * chunks into shared ones. The frame, the graphics capabilities and the job scheduler are shared
 * by the whole process, so tests start a fresh frame or put back what they change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GeometryRecordingDevice.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// A recording device whose dynamic VBO is the back ends' generic one, at the start of a frame.
struct GenericVBODevice
{
    // The mode and minimum sizes are set before GetDynamicVBO so that the object it returns is the
    // generic one the cast expects. A new frame then makes chunk numbers start at 0, and clearing
    // the log last leaves only the calls a test makes itself.
    explicit GenericVBODevice(int32_t mode, uint32_t minimumVertexBytes = 0, uint32_t minimumIndexBytes = 0)
    {
        device.genericDynamicVBOMode = mode;
        device.genericMinimumVertexBytes = minimumVertexBytes;
        device.genericMinimumIndexBytes = minimumIndexBytes;
        vbo = static_cast<GenericDynamicVBO*>(device.GetDynamicVBO());
        DynamicVBO::BeginMainThreadFrame();
        device.ClearCalls();
    }

    // Takes a chunk, fills its vertices with `fill` and its indices with 0, 1, 2 ..., releases it
    // with everything written.
    DynamicVBOChunkHandle Fill(uint32_t stride, uint32_t vertices, uint32_t indices, int32_t primitive = 0,
                               uint8_t fill = 0x11)
    {
        DynamicVBOChunkHandle handle;
        // EXPECT rather than ASSERT, because ASSERT_TRUE returns without a value and so cannot be
        // used in a function that returns one. The null checks below let a refused chunk fail the
        // test without crashing it.
        EXPECT_TRUE(vbo->GetChunk(stride, vertices, indices, primitive, handle));
        if (handle.vertexData != nullptr)
            std::memset(handle.vertexData, fill, size_t(stride) * vertices);
        for (uint32_t i = 0; i < indices && handle.indexData != nullptr; ++i)
            handle.indexData[i] = uint16_t(i);
        vbo->ReleaseChunk(handle, vertices, indices);
        return handle;
    }

    size_t Count(const std::string& call) const
    {
        const std::vector<std::string>& calls = device.Calls();
        return size_t(std::count(calls.begin(), calls.end(), call));
    }

    GeometryRecordingDevice device;
    GenericDynamicVBO* vbo = nullptr;
};

std::vector<uint16_t> AsIndices(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> indices(bytes.size() / 2);
    std::memcpy(indices.data(), bytes.data(), indices.size() * 2);
    return indices;
}

// Quads are turned into triangles only where the device has no quad primitive.
class NativeQuads
{
public:
    // Saves the process-wide flag so the destructor can restore it; otherwise the value would leak
    // into tests that run later.
    explicit NativeQuads(bool native) : m_Saved(GetGraphicsCaps().hasNativeQuads)
    {
        GetGraphicsCaps().hasNativeQuads = native;
    }
    ~NativeQuads() { GetGraphicsCaps().hasNativeQuads = m_Saved; }

private:
    bool m_Saved;
};
}  // namespace

TEST(GenericDynamicVBO, InModeTwoAChunkThatWouldReachTheBufferEndGoesToTheNextBuffer)
{
    struct Case
    {
        uint32_t secondVertices;
        const char* secondWrite;
        size_t vertexBuffers;
    };
    // 256-byte buffers; the first chunk takes 96 bytes. 128 more end at 224, 160 more exactly at 256.
    for (const Case& c : {Case{4, "BeginBufferWrite(96,128)", 1}, Case{5, "BeginBufferWrite(0,160)", 2}})
    {
        SCOPED_TRACE(c.secondVertices);
        GenericVBODevice d(2, 256, 256);
        d.Fill(32, 3, 0);
        // Neither chunk has indices, so each logged write is a vertex write and the last one is
        // the second chunk's. Ending exactly at 256 does not count as fitting: a chunk placed
        // after another has to end below the buffer size.
        d.Fill(32, c.secondVertices, 0);
        EXPECT_EQ(d.device.CallsStartingWith("BeginBufferWrite").back(), c.secondWrite);
        EXPECT_EQ(d.vbo->GetVertexBufferCount(), c.vertexBuffers);
        EXPECT_EQ(d.Count("CreateVertexBuffer"), c.vertexBuffers);
    }
}

TEST(GenericDynamicVBO, InModeTwoIndicesStartAtAMultipleOfTheVertexStride)
{
    GenericVBODevice d(2, 1024, 1024);
    d.Fill(24, 1, 3);
    d.Fill(24, 1, 3);
    const std::vector<std::string> writes = d.device.CallsStartingWith("BeginBufferWrite");
    // Vertex, index, vertex, index: the second chunk's indices follow the first's 6 bytes at 24.
    ASSERT_EQ(writes.size(), 4u);
    // The second vertex write follows the first chunk's 24 bytes directly. Its indices could start
    // at byte 6, but are moved up to 24, the next multiple of the stride.
    EXPECT_EQ(writes[2], "BeginBufferWrite(24,24)");
    EXPECT_EQ(writes[3], "BeginBufferWrite(24,6)");
}

TEST(GenericDynamicVBO, QuadsBecomeTrianglesWhereTheDeviceHasNoQuads)
{
    NativeQuads quads(false);
    GenericVBODevice d(1);
    struct Case
    {
        uint32_t vertices;
        std::vector<uint16_t> quadIndices;  // empty: an unindexed chunk
        std::vector<uint16_t> triangles;
    };
    // Six unindexed vertices make one whole quad; the last two are left out.
    const Case cases[] = {{6, {}, {0, 1, 2, 0, 2, 3}}, {8, {7, 6, 5, 4, 3, 2, 1, 0}, {7, 6, 5, 7, 5, 4, 3, 2, 1, 3, 1, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vertices);
        d.device.writtenBatches.clear();
        d.device.draws.clear();
        const uint32_t indexCount = uint32_t(c.quadIndices.size());
        DynamicVBOChunkHandle handle;
        ASSERT_TRUE(d.vbo->GetChunk(12, c.vertices, indexCount, kPrimitiveQuads, handle));
        std::memset(handle.vertexData, 0, 12 * c.vertices);
        if (indexCount != 0)
        {
            ASSERT_NE(handle.indexData, nullptr);
            std::memcpy(handle.indexData, c.quadIndices.data(), indexCount * 2);
        }
        // The counts given here are still those of the quads. A quad a b c d turns into a b c and
        // a c d, so 7 6 5 4 becomes 7 6 5 7 5 4, and 8 quad indices become 12.
        d.vbo->ReleaseChunk(handle, c.vertices, indexCount);
        d.vbo->DrawChunk(handle, VertexInputBindings(), 1, nullptr, nullptr, 0);

        ASSERT_EQ(d.device.draws.size(), 1u);
        const RecordedBufferDraw& draw = d.device.draws[0];
        EXPECT_NE(draw.indexBuffer, nullptr);
        ASSERT_EQ(draw.ranges.size(), 1u);
        EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
        EXPECT_EQ(draw.ranges[0].indexCount, c.triangles.size());
        // Vertices first, then the converted indices.
        ASSERT_EQ(d.device.writtenBatches.size(), 2u);
        EXPECT_EQ(AsIndices(d.device.writtenBatches[1]), c.triangles);
    }
}

TEST(GenericDynamicVBO, QuadsStayQuadsWhereTheDeviceDrawsThem)
{
    NativeQuads quads(true);
    GenericVBODevice d(1);
    const DynamicVBOChunkHandle handle = d.Fill(12, 4, 0, kPrimitiveQuads);
    d.vbo->DrawChunk(handle, VertexInputBindings(), 1, nullptr, nullptr, 0);
    ASSERT_EQ(d.device.draws.size(), 1u);
    EXPECT_EQ(d.device.draws[0].indexBuffer, nullptr);
    EXPECT_EQ(d.device.draws[0].ranges[0].topology, kPrimitiveQuads);
    EXPECT_EQ(d.device.draws[0].ranges[0].vertexCount, 4u);
}

TEST(GenericDynamicVBO, AHandleOfTheLastFrameGetsANewChunk)
{
    GenericVBODevice d(1);
    DynamicVBOChunkHandle handle = d.Fill(12, 3, 0);
    EXPECT_TRUE(d.vbo->IsChunkHandleValid(handle));
    // Kept aside because GetChunk below overwrites the handle in place.
    const int32_t stamp = handle.frameStamp;

    DynamicVBO::BeginMainThreadFrame();
    EXPECT_FALSE(d.vbo->IsChunkHandleValid(handle));
    // This frame's chunk 0 belongs to another producer now.
    const DynamicVBOChunkHandle current = d.Fill(12, 6, 0);
    // Numbering restarts with the frame, so the old handle's number now names somebody else's
    // chunk. Only the frame stamp tells the two apart; without that check the old owner would draw
    // the new chunk.
    EXPECT_EQ(current.chunkID, handle.chunkID);
    ASSERT_TRUE(d.vbo->GetChunk(12, 3, 0, kPrimitiveTriangles, handle));
    EXPECT_NE(handle.frameStamp, stamp);
    EXPECT_EQ(handle.chunkID, 1);
    EXPECT_TRUE(d.vbo->IsChunkHandleValid(handle));
    EXPECT_FALSE(d.vbo->IsChunkHandleValid(DynamicVBOChunkHandle()));
}

TEST(GenericDynamicVBO, ChunkByteOffsetsBecomeWholeVerticesOfTheBuffer)
{
    GenericVBODevice d(2, 1024, 1024);
    // 2 vertices of 24 bytes before the chunk: it starts at byte 48.
    d.Fill(24, 2, 3);
    const DynamicVBOChunkHandle indexed = d.Fill(24, 3, 3);
    d.vbo->DrawChunk(indexed, VertexInputBindings(), 1, nullptr, nullptr, 0);
    // A range inside the chunk adds its own offset (one vertex further).
    const DynamicVBODrawRange inside = {24, 24, 2, 2, 1};
    d.vbo->DrawChunk(indexed, VertexInputBindings(), 1, nullptr, &inside, 1);
    const DynamicVBOChunkHandle unindexed = d.Fill(24, 3, 0);
    d.vbo->DrawChunk(unindexed, VertexInputBindings(), 1, nullptr, nullptr, 0);

    ASSERT_EQ(d.device.draws.size(), 3u);
    const DrawBuffersRange& whole = d.device.draws[0].ranges[0];
    EXPECT_EQ(whole.baseVertex, 2);
    EXPECT_EQ(whole.firstByte, 24u);  // after the first chunk's 6 index bytes, at the stride
    EXPECT_EQ(whole.indexCount, 3u);
    // Chunk start plus range start: 48 / 24 + 24 / 24 = vertex 3, and index byte 24 + 2 = 26.
    const DrawBuffersRange& part = d.device.draws[1].ranges[0];
    EXPECT_EQ(part.baseVertex, 3);
    EXPECT_EQ(part.firstByte, 26u);
    EXPECT_EQ(part.indexCount, 1u);
    // The unindexed chunk follows at 120 bytes, vertex 5.
    EXPECT_EQ(d.device.draws[2].indexBuffer, nullptr);
    EXPECT_EQ(d.device.draws[2].ranges[0].firstVertex, 5u);
    EXPECT_EQ(d.device.draws[2].ranges[0].vertexCount, 3u);
}

TEST(GenericDynamicVBO, ARepeatedFramePatternStopsCreatingBuffers)
{
    struct Case
    {
        int32_t mode;
        uint32_t minimumVertexBytes;
        uint32_t minimumIndexBytes;
        std::vector<size_t> createdPerFrame;
    };
    // Mode 2 packs everything into one buffer per kind from the first frame on. Mode 1 gives each
    // chunk a buffer; a new frame starts after buffer 0, so the second frame needs one more.
    const Case cases[] = {{2, 0x1000, 0x400, {2, 0, 0, 0}}, {1, 0, 0, {5, 2, 0, 0}}};
    // In mode 2 the frame's vertices take 96 + 240 + 36 = 372 of 4096 bytes and its indices 18 of
    // 1024, so one buffer of each kind is enough. In mode 1 three vertex chunks and two index
    // chunks need 5 buffers, and the second frame adds one of each kind; from then on the buffers
    // are reused.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        GenericVBODevice d(c.mode, c.minimumVertexBytes, c.minimumIndexBytes);
        std::vector<size_t> created;
        for (uint32_t frame = 1; frame <= 4; ++frame)
        {
            d.device.ClearCalls();
            d.Fill(24, 4, 6);
            d.Fill(24, 10, 0);
            d.Fill(12, 3, 3);
            d.device.EndDynamicVBOFrame(uint16_t(frame));
            DynamicVBO::BeginMainThreadFrame();
            created.push_back(d.Count("CreateVertexBuffer") + d.Count("CreateIndexBuffer"));
        }
        EXPECT_EQ(created, c.createdPerFrame);
    }
}

TEST(GenericDynamicVBO, ModeOneSizesEachBufferToItsChunkAndModeTwoToAPowerOfTwo)
{
    GenericVBODevice one(1);
    one.Fill(24, 5, 0);
    // 5 vertices of 24 bytes are 120 bytes: mode 1 asks for exactly that, mode 2 for 128, the next
    // power of two, which also covers the minimum of 100.
    EXPECT_EQ(one.device.CallsStartingWith("UpdateBuffer"), (std::vector<std::string>{"UpdateBuffer(1,1,120,0)"}));
    GenericVBODevice two(2, 100, 0);
    two.Fill(24, 5, 0);
    EXPECT_EQ(two.device.CallsStartingWith("UpdateBuffer"), (std::vector<std::string>{"UpdateBuffer(2,1,128,0)"}));
}

TEST(GenericDynamicVBO, WhatCannotBeHadOrWasNotWrittenIsNotDrawn)
{
    GenericVBODevice d(1);
    // Makes the device refuse to map its buffers, so the chunk has no memory to write to. GetChunk
    // has to report that and leave both pointers null, and DrawChunk with such a handle has to
    // draw nothing.
    d.device.failMapping = true;
    DynamicVBOChunkHandle refused;
    EXPECT_FALSE(d.vbo->GetChunk(24, 4, 6, kPrimitiveTriangles, refused));
    EXPECT_FALSE(d.vbo->GetLastResult());
    EXPECT_EQ(refused.vertexData, nullptr);
    EXPECT_EQ(refused.indexData, nullptr);
    d.vbo->DrawChunk(refused, VertexInputBindings(), 1, nullptr, nullptr, 0);
    d.device.failMapping = false;

    DynamicVBOChunkHandle noVertices;
    ASSERT_TRUE(d.vbo->GetChunk(24, 4, 0, kPrimitiveTriangles, noVertices));
    d.vbo->ReleaseChunk(noVertices, 0, 0);
    d.vbo->DrawChunk(noVertices, VertexInputBindings(), 1, nullptr, nullptr, 0);
    DynamicVBOChunkHandle noIndices;
    ASSERT_TRUE(d.vbo->GetChunk(24, 4, 6, kPrimitiveTriangles, noIndices));
    // Vertices alone are not enough for a chunk taken with indices: it must not fall back to an
    // unindexed draw of the 4 vertices.
    d.vbo->ReleaseChunk(noIndices, 4, 0);
    d.vbo->DrawChunk(noIndices, VertexInputBindings(), 1, nullptr, nullptr, 0);
    EXPECT_TRUE(d.device.draws.empty());
}

TEST(GenericDynamicVBO, ChannelsTheShaderReadsAndTheChunkLacksComeFromADefaultStream)
{
    GenericVBODevice d(1);
    const DynamicVBOChunkHandle handle = d.Fill(12, 3, 0);
    VertexInputBindings bindings;
    bindings.Bind(kVertexChannelPosition, 0);
    bindings.Bind(kVertexChannelColor, 1);
    // The bindings ask for position and colour, but the channel mask says the chunk holds position
    // only. The missing colour gets a second stream instead of being read from the 12-byte
    // vertices.
    d.vbo->DrawChunk(handle, bindings, 1u << kVertexChannelPosition, nullptr, nullptr, 0);
    ASSERT_EQ(d.device.draws.size(), 1u);
    const std::vector<VertexStreamSource>& streams = d.device.draws[0].streams;
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].stride, 12u);
    uint32_t stride = 0;
    EXPECT_EQ(streams[1].buffer, d.device.GetDefaultVertexStream(0, 3, stride));
    EXPECT_EQ(streams[1].stride, 8u);
}

TEST(GenericDynamicVBO, DestructionDeletesEveryBuffer)
{
    GeometryRecordingDevice device;
    device.genericDynamicVBOMode = 1;
    DynamicVBO* vbo = device.GetDynamicVBO();
    DynamicVBOChunkHandle first;
    DynamicVBOChunkHandle second;
    vbo->GetChunk(12, 3, 3, kPrimitiveTriangles, first);
    vbo->ReleaseChunk(first, 3, 3);
    vbo->GetChunk(12, 3, 0, kPrimitiveTriangles, second);
    vbo->ReleaseChunk(second, 3, 0);
    device.ClearCalls();
    device.ReleaseDynamicVBO();
    // In mode 1 the first chunk owns a vertex and an index buffer and the second only a vertex
    // buffer, which makes three.
    EXPECT_EQ(device.Calls(), (std::vector<std::string>{"DeleteBuffer", "DeleteBuffer", "DeleteBuffer"}));
}

TEST(GenericDynamicVBO, AnObjectOfTheDeviceThreadNumbersItsOwnChunksAndIgnoresFrames)
{
    GeometryRecordingDevice device;
    std::unique_ptr<GenericDynamicVBO> vbo;
    // The object belongs to the thread that constructs it, so it is built on a short-lived one;
    // the join makes sure it exists before the main thread uses it.
    std::thread([&] { vbo = std::make_unique<GenericDynamicVBO>(device, 1, 0, 0); }).join();
    ASSERT_TRUE(vbo->IsOffMainThread());
    DynamicVBOChunkHandle first = vbo->NewChunkHandle();
    const DynamicVBOChunkHandle second = vbo->NewChunkHandle();
    EXPECT_EQ(first.frameStamp, DynamicVBO::kOffMainThreadStamp);
    EXPECT_EQ(second.chunkID, first.chunkID + 1);
    DynamicVBO::BeginMainThreadFrame();
    // A main-thread frame would end an ordinary handle, but the fixed stamp is not tied to that
    // counter. Here numbering restarts through the object's own NewFrame instead.
    EXPECT_TRUE(vbo->IsChunkHandleValid(first));
    vbo->NewFrame(7);
    EXPECT_EQ(vbo->NewChunkHandle().chunkID, 0);
    vbo.reset();
}

namespace
{
constexpr int kHandleJobs = 8;
constexpr int kHandlesPerJob = 300;

struct HandleJob
{
    DynamicVBO* vbo;
    int index;
    std::vector<DynamicVBOChunkHandle> handles;
};

void TakeHandlesAndWriteTheirInfo(void* userData)
{
    HandleJob& job = *static_cast<HandleJob*>(userData);
    for (int i = 0; i < kHandlesPerJob; ++i)
    {
        const DynamicVBOChunkHandle handle = job.vbo->NewChunkHandle();
        DynamicVBOChunkInfo* info = job.vbo->GetChunkInfo(handle, true);
        // A handle without an entry is not stored, so the size check after the wait reports it on
        // the main thread.
        if (info == nullptr)
            continue;
        // Job and step give a value no other entry has, such as 3017 for job 3, step 17, as steps
        // stay below 1000. The chunk number next to it ties the entry to its handle, so a mixed-up
        // or lost entry shows as a mismatch.
        info->stride = uint32_t(job.index * 1000 + i);
        info->vertexCount = uint32_t(handle.chunkID);
        job.handles.push_back(handle);
    }
}
}  // namespace

// Jobs take main-thread handles at the same time; the tables growing under one of them must not
// move or lose the entry another is writing.
TEST(GenericDynamicVBO, ChunkInfoFromSeveralJobsAtOnceKeepsEveryEntry)
{
    CreateGlobalJobSchedulerWithWorkers(7);
    ASSERT_EQ(GetJobWorkerCount(), 7u);
    GenericVBODevice d(1);
    // Sized up front, as data keeps pointers to the elements and growing the vector would leave
    // them dangling.
    std::vector<HandleJob> jobs(kHandleJobs);
    std::vector<JobFunction> functions(kHandleJobs, &TakeHandlesAndWriteTheirInfo);
    std::vector<void*> data;
    for (int j = 0; j < kHandleJobs; ++j)
    {
        jobs[j] = HandleJob{d.vbo, j, {}};
        data.push_back(&jobs[j]);
    }
    JobWaitHandle done;
    ScheduleJobListNoDependency(done, functions.data(), data.data(), uint32_t(kHandleJobs));
    WaitForJobWaitHandle(done);
    DestroyGlobalJobScheduler();

    std::set<int32_t> ids;
    for (const HandleJob& job : jobs)
    {
        ASSERT_EQ(job.handles.size(), size_t(kHandlesPerJob));
        for (int i = 0; i < kHandlesPerJob; ++i)
        {
            const DynamicVBOChunkHandle& handle = job.handles[size_t(i)];
            ids.insert(handle.chunkID);
            const DynamicVBOChunkInfo* info = d.vbo->GetChunkInfo(handle, false);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->stride, uint32_t(job.index * 1000 + i));
            EXPECT_EQ(info->vertexCount, uint32_t(handle.chunkID));
        }
    }
    // No number was given out twice: 8 * 300 = 2400 different ones. With 2399 as the highest, and
    // numbering starting at 0 in the new frame, there is no gap either.
    EXPECT_EQ(ids.size(), size_t(kHandleJobs * kHandlesPerJob));
    EXPECT_EQ(*ids.rbegin(), kHandleJobs * kHandlesPerJob - 1);
}
