/*
 * Drives DrawMeshBatch against a device that records its calls, and checks how neighbouring
 * entries are grouped: into static runs of index ranges, into dynamic batches written to a shared
 * chunk, or into separate draws. The fixture makes its recording device the current one, and its
 * helpers build meshes, then renderers pointing at them, then entries pointing at the renderers. A
 * test adds these, calls Draw, and reads back the logged chunk calls, the draws, the frame
 * statistics and the chunk's contents. Logged draws, calls and flags build up over the draws of
 * one test, so later checks must clear or allow for earlier ones. The last tests call the index
 * and sprite copying helpers directly, with no device.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GeometryRecordingDevice.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "TestMesh.h"

namespace
{
using Calls = std::vector<std::string>;

// Keeps what the walk hands the device for a dynamic batch.
class BatchArgumentsDevice : public GeometryRecordingDevice
{
public:
    // Forwarding matters as much as recording: the base class still has to act on the batch,
    // because the tests also read its chunk and call log.
    void BeginDynamicBatching(const VertexInputBindings& bindings, uint32_t channelValue, uint32_t stride,
                              VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                              int32_t topology) override
    {
        batchChannels = channelValue;
        batchStride = stride;
        // The cast relies on the declaration having been made by the recording device, which is
        // the current device for the whole test.
        if (declaration != nullptr)
            batchLayout = static_cast<RecordingVertexDeclaration*>(declaration)->layout;
        GeometryRecordingDevice::BeginDynamicBatching(bindings, channelValue, stride, declaration, vertexCount,
                                                      indexCount, topology);
    }
    void DynamicBatchMesh(const Matrix4x4f& matrix, const uint8_t* vertexSource, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                          uint32_t channelFlags) override
    {
        meshFlags.push_back(channelFlags);
        GeometryRecordingDevice::DynamicBatchMesh(matrix, vertexSource, firstVertex, vertexCount, indices, indexCount,
                                                  channelFlags);
    }

    // These three describe the latest batch begun, so after several batches a test sees the last
    // one. A batch begun without a declaration leaves the previous layout in place.
    uint32_t batchChannels = 0;
    uint32_t batchStride = 0;
    VertexChannelLayout batchLayout = {};
    // One element per mesh handed over, in order, growing across batches. The base class knows
    // nothing of it, so tests that draw repeatedly clear it themselves.
    std::vector<uint32_t> meshFlags;
};

// The channels the device says a draw feeds from defaults, for one test.
class DeviceDefaultChannels
{
public:
    // The capabilities are global, so the old value is kept and put back when the scope ends, even
    // when a failed ASSERT returns early from the test.
    explicit DeviceDefaultChannels(uint32_t channels) : m_Saved(GetGraphicsCaps().defaultStreamChannels)
    {
        GetGraphicsCaps().defaultStreamChannels = channels;
    }
    ~DeviceDefaultChannels() { GetGraphicsCaps().defaultStreamChannels = m_Saved; }

private:
    uint32_t m_Saved;
};

// Each test gets a fresh fixture, so the lists and the device start empty. Renderers hold raw
// pointers to meshes, and entries hold raw pointers to renderers; whoever clears the meshes must
// also clear the entries before the next Draw.
class MeshBatching : public testing::Test
{
protected:
    MeshBatching()
    {
        previous = PeekGfxDevice();
        SetGfxDevice(&device);
    }
    // This body runs before the members are destroyed, so the current device is no longer `device`
    // by the time that goes away.
    ~MeshBatching() override { SetGfxDevice(previous); }

    // A mesh of `vertices` vertices with the given float channels and one sub-mesh.
    TestMesh& AddMesh(std::initializer_list<std::pair<int, int>> channels, uint32_t vertices, uint32_t indices,
                      int32_t topology = kPrimitiveTriangles)
    {
        meshes.push_back(std::make_unique<TestMesh>(channels, vertices));
        meshes.back()->AddSubMesh(topology, indices);
        // The mesh lives on the heap, so the reference stays valid while the vector grows, until
        // the vector is cleared.
        return *meshes.back();
    }
    void AddEntry(TestMesh& mesh, int32_t staticKey = 0, uint32_t flags = 0, int32_t subMesh = 0)
    {
        renderers.push_back(std::make_unique<MeshBatchRenderer>());
        renderers.back()->mesh = &mesh;
        renderers.back()->staticBatchKey = staticKey;
        MeshBatchEntry entry;
        // The translation along x is the entry's position in the list: the first entry stays put,
        // the third moves by 2. Tests use it to tell which entry a written vertex came from.
        entry.worldMatrix.Get(0, 3) = float(entries.size());
        entry.renderer = renderers.back().get();
        entry.subMeshIndex = subMesh;
        entry.flags = flags;
        entries.push_back(entry);
    }
    void Draw(const VertexInputBindings& channels)
    {
        // The list borrows the entry array, and adding entries may move that array, so the list is
        // built anew for each call.
        MeshBatchList list;
        list.entries = entries.data();
        list.count = static_cast<uint32_t>(entries.size());
        list.dynamicBatchingAllowed = true;
        DrawMeshBatch(list, channels, false);
    }
    // Slots follow the order of the arguments, not the channel numbers: the first channel named
    // gets slot 0.
    static VertexInputBindings Bindings(std::initializer_list<int> channels)
    {
        VertexInputBindings bindings;
        int slot = 0;
        for (int channel : channels)
            bindings.Bind(channel, slot++);
        return bindings;
    }

    BatchArgumentsDevice device;
    GfxDevice* previous = nullptr;
    std::vector<std::unique_ptr<TestMesh>> meshes;
    std::vector<std::unique_ptr<MeshBatchRenderer>> renderers;
    std::vector<MeshBatchEntry> entries;
};
}  // namespace

// Three channels at 200 vertices per mesh stay within the limit probed in ClampAndBatchLimits, so
// both entries share one chunk. Its stride is (3 + 3 + 2) floats of 4 bytes, 32 in all, and the
// two meshes add up to 400 vertices and 600 indices.
TEST_F(MeshBatching, SmallMeshesWithFewChannelsBatchDynamically)
{
    const auto channels = {std::pair<int, int>{kVertexChannelPosition, 3}, std::pair<int, int>{kVertexChannelNormal, 3},
                           std::pair<int, int>{kVertexChannelTexCoord0, 2}};
    TestMesh& first = AddMesh(channels, 200, 300);
    TestMesh& second = AddMesh(channels, 200, 300);
    AddEntry(first);
    AddEntry(second);
    Draw(Bindings({kVertexChannelPosition, kVertexChannelNormal, kVertexChannelTexCoord0}));

    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), Calls{"GetChunk(32,400,600,0)"});
    EXPECT_EQ(device.CallsStartingWith("ReleaseChunk"), Calls{"ReleaseChunk(400,600)"});
    EXPECT_EQ(device.GetFrameStats().Backend().dynamicBatchObjects, 2);
    // The second mesh's indices are moved past the first mesh's vertices.
    EXPECT_EQ(device.GetRecordingVBO()->indices[300], 200);
    // A device that draws at once has copied the vertices when the call returns: no mesh data
    // is held for it.
    EXPECT_EQ(first.sharedDataAcquired + second.sharedDataAcquired, 0);
}

// Every batched mesh lands in the chunk exactly as the scalar transform writes it: position
// through the whole matrix, normal through its upper 3x3 (same operation order, so the same
// bits), uv copied; indices moved to where the mesh's vertices went. A sub-mesh that starts past
// vertex 0 and a sub-mesh without indices sit between the others.
TEST_F(MeshBatching, BatchedMeshesAreWrittenTransformedInEntryOrder)
{
    const auto channels = {std::pair<int, int>{kVertexChannelPosition, 3}, std::pair<int, int>{kVertexChannelNormal, 3},
                           std::pair<int, int>{kVertexChannelTexCoord0, 2}};
    constexpr uint32_t kVertices = 5;
    constexpr size_t kFloats = 8;
    auto fill = [](TestMesh& mesh, float seed) {
        for (size_t i = 0; i < mesh.vertices.size() / sizeof(float); ++i)
        {
            // The quadratic term makes the steps between neighbouring floats unequal, so a value
            // written at the wrong offset is unlikely to match by chance.
            const float value = seed + 0.37f * float(i) - 0.011f * float(i * i);
            std::memcpy(mesh.vertices.data() + i * sizeof(float), &value, sizeof(float));
        }
    };
    TestMesh& a = AddMesh(channels, kVertices, 6);
    fill(a, 1.25f);
    TestMesh& b = AddMesh(channels, kVertices, 3);
    fill(b, -4.5f);
    // Sub-mesh 1 of b draws vertices 2..4 only.
    const uint32_t firstByte = static_cast<uint32_t>(b.indices.size() * sizeof(uint16_t));
    // The start offset was taken before these are appended, so it points at the first of them: 3
    // indices of 2 bytes give 6. The values lie in 2..4, matching the first vertex 2 and vertex
    // count 3 given to the sub-mesh below.
    b.indices.insert(b.indices.end(), {4, 2, 3});
    b.subMeshes.push_back({kPrimitiveTriangles, firstByte, 3, 0, 2, 3, 0, 0, 0});
    TestMesh& empty = AddMesh(channels, kVertices, 0);

    // The upper 3x3 is not symmetric (-0.6 against 0.6), so mixing up rows and columns would
    // change the result.
    auto matrix = [](float k) {
        Matrix4x4f m;
        const float values[16] = {0.8f * k, -0.6f, 0.1f, 0, 0.6f, 0.8f, -0.25f * k, 0, 0.05f, 0.3f, 1.5f, 0,
                                  3.0f + k, -2.0f, 7.5f * k, 1};
        std::memcpy(m.m_Data, values, sizeof(values));
        return m;
    };
    AddEntry(a);
    // Replaces the plain translation that AddEntry has set.
    entries.back().worldMatrix = matrix(1.0f);
    AddEntry(b, 0, 0, 1);
    entries.back().worldMatrix = matrix(-2.0f);
    AddEntry(empty);
    AddEntry(a);
    entries.back().worldMatrix = matrix(0.5f);
    Draw(Bindings({kVertexChannelPosition, kVertexChannelNormal, kVertexChannelTexCoord0}));

    // What one entry should contribute: a range of source vertices and, through the entry, the
    // matrix that moves them.
    struct Expected
    {
        const TestMesh* mesh;
        uint32_t firstVertex;
        uint32_t vertexCount;
        const MeshBatchEntry* entry;
    };
    // Entry 2, the mesh without indices, has no element here. The pointers into `entries` are
    // taken after the last AddEntry, since a growing vector would invalidate them.
    const Expected drawn[] = {
        {&a, 0, kVertices, &entries[0]}, {&b, 2, 3, &entries[1]}, {&a, 0, kVertices, &entries[3]}};
    std::vector<float> expectedVertices;
    std::vector<uint16_t> expectedIndices;
    // Vertices written so far. It is 5 when sub-mesh 1 of b is reached, so that sub-mesh's indices
    // 4, 2, 3 become 4 - 2 + 5 = 7, then 5 and 6.
    uint32_t base = 0;
    for (const Expected& e : drawn)
    {
        const Matrix4x4f& m = e.entry->worldMatrix;
        for (uint32_t v = e.firstVertex; v < e.firstVertex + e.vertexCount; ++v)
        {
            float in[kFloats];
            std::memcpy(in, e.mesh->vertices.data() + v * kFloats * sizeof(float), sizeof(in));
            for (int row = 0; row < 3; ++row)
                expectedVertices.push_back(m.Get(row, 0) * in[0] + m.Get(row, 1) * in[1] + m.Get(row, 2) * in[2] +
                                           m.Get(row, 3));
            for (int row = 0; row < 3; ++row)
                expectedVertices.push_back(m.Get(row, 0) * in[3] + m.Get(row, 1) * in[4] + m.Get(row, 2) * in[5]);
            expectedVertices.push_back(in[6]);
            expectedVertices.push_back(in[7]);
        }
        const SubMesh& subMesh = e.mesh == &b ? b.subMeshes[1] : a.subMeshes[0];
        for (uint32_t i = 0; i < subMesh.indexCount; ++i)
            expectedIndices.push_back(
                static_cast<uint16_t>(e.mesh->indices[subMesh.firstByte / sizeof(uint16_t) + i] - e.firstVertex + base));
        base += e.vertexCount;
    }

    // The mesh without indices is counted in the chunk's size but writes nothing.
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), Calls{"GetChunk(32,18,15,0)"});
    const RecordingDynamicVBO& vbo = *device.GetRecordingVBO();
    // More is reserved than released: 5 + 3 + 5 + 5 = 18 vertices are asked for, but 5 + 3 + 5 =
    // 13 are written. The indices come to 6 + 3 + 0 + 6 = 15 either way.
    ASSERT_EQ(vbo.releasedVertices, 13u);
    ASSERT_EQ(vbo.releasedIndices, 15u);
    std::vector<float> writtenVertices(13 * kFloats);
    std::memcpy(writtenVertices.data(), vbo.vertices.data(), writtenVertices.size() * sizeof(float));
    EXPECT_EQ(writtenVertices, expectedVertices);
    EXPECT_EQ(std::vector<uint16_t>(vbo.indices.begin(), vbo.indices.begin() + 15), expectedIndices);
    EXPECT_EQ(device.GetFrameStats().Backend().dynamicBatchObjects, 3);
}

// A sub-mesh whose index range reaches past the mesh's indices (a corrupt mesh) is left out of
// the batch, as a sub-mesh without indices is, instead of copying bytes that follow the indices.
TEST_F(MeshBatching, ASubMeshReachingPastItsIndicesIsLeftOutOfTheBatch)
{
    TestMesh& a = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
    TestMesh& corrupt = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
    // Three indices take 6 bytes, so starting at byte 2 they would end at byte 8, past the 6 bytes
    // the mesh holds.
    corrupt.subMeshes[0].firstByte = 2;
    TestMesh& farOut = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
    // A start near the top of the 32-bit range: the range check has to hold for huge offsets too,
    // not just for a small overshoot.
    farOut.subMeshes[0].firstByte = 0xFFFFFFF0u;
    AddEntry(a);
    AddEntry(corrupt);
    AddEntry(farOut);
    AddEntry(a);
    Draw(Bindings({kVertexChannelPosition}));

    // The size request still counts four entries of 3 vertices and 3 indices. The two left out
    // show up in the smaller released counts, and the second good mesh follows the first directly,
    // with its indices moved by 3 rather than 9.
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), Calls{"GetChunk(12,12,12,0)"});
    const RecordingDynamicVBO& vbo = *device.GetRecordingVBO();
    EXPECT_EQ(vbo.releasedVertices, 6u);
    ASSERT_EQ(vbo.releasedIndices, 6u);
    EXPECT_EQ(std::vector<uint16_t>(vbo.indices.begin(), vbo.indices.begin() + 6),
              (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(device.GetFrameStats().Backend().dynamicBatchObjects, 2);
}

// Runs longer than the walk keeps on the stack: every entry still goes in, in order, whether
// the run is the list's first or follows a break after another long run.
TEST_F(MeshBatching, LongRunsKeepEveryEntry)
{
    constexpr int kRun = 150;
    TestMesh& triangle = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
    for (const bool afterAnotherRun : {false, true})
    {
        SCOPED_TRACE(afterAnotherRun ? "after another run" : "alone");
        entries.clear();
        device.ClearCalls();
        if (afterAnotherRun)
        {
            for (int i = 0; i < kRun; ++i)
                AddEntry(triangle);
            // An entry barred from dynamic batching ends the first run, so the next run starts in
            // the middle of the list.
            AddEntry(triangle, 0, kBatchEntryNoDynamicBatching);
        }
        // Clearing the entries restarted AddEntry's numbering, so this is 0 for the run alone and
        // 151 after the other run and the entry that breaks it.
        const int first = static_cast<int>(entries.size());
        for (int i = 0; i < kRun; ++i)
            AddEntry(triangle);
        Draw(Bindings({kVertexChannelPosition}));

        EXPECT_EQ(device.CallsStartingWith("GetChunk").size(), afterAnotherRun ? 2u : 1u);
        // The last batch holds the last run; each entry is moved by its own translation.
        const RecordingDynamicVBO& vbo = *device.GetRecordingVBO();
        ASSERT_EQ(vbo.releasedVertices, 3u * kRun);
        ASSERT_EQ(vbo.releasedIndices, 3u * kRun);
        for (int i = 0; i < kRun; ++i)
        {
            float x;
            // Mesh i starts after i meshes of 3 vertices, 12 bytes each. The x of its first source
            // vertex is 0, so the value read is the translation alone.
            std::memcpy(&x, vbo.vertices.data() + size_t(i) * 3 * 12, sizeof(x));
            ASSERT_EQ(x, float(first + i)) << "entry " << i;
            // The third index of triangle i, moved past the earlier triangles: for i = 149 it is
            // 449.
            ASSERT_EQ(vbo.indices[size_t(i) * 3 + 2], 3 * i + 2) << "entry " << i;
        }
    }
}

// First the attribute count refuses the batch: five channels at 200 vertices make 1000 per mesh.
// Then meshes small enough to batch are kept apart by the entry flag.
TEST_F(MeshBatching, TooManyAttributesOrFlaggedEntriesDrawOneByOne)
{
    const auto five = {std::pair<int, int>{kVertexChannelPosition, 3}, std::pair<int, int>{kVertexChannelNormal, 3},
                       std::pair<int, int>{kVertexChannelColor, 4}, std::pair<int, int>{kVertexChannelTexCoord0, 2},
                       std::pair<int, int>{kVertexChannelTexCoord0 + 1, 2}};
    AddEntry(AddMesh(five, 200, 300));
    AddEntry(AddMesh(five, 200, 300));
    Draw(Bindings({kVertexChannelPosition, kVertexChannelNormal, kVertexChannelColor, kVertexChannelTexCoord0,
                   kVertexChannelTexCoord0 + 1}));
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(device.CallsStartingWith("GetChunk").empty());

    entries.clear();
    // Draws logged by the first half would otherwise be counted again below.
    device.draws.clear();
    TestMesh& small = AddMesh({{kVertexChannelPosition, 3}}, 4, 6);
    AddEntry(small, 0, kBatchEntryNoDynamicBatching);
    AddEntry(small, 0, kBatchEntryNoDynamicBatching);
    Draw(Bindings({kVertexChannelPosition}));
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(device.CallsStartingWith("GetChunk").empty());
}

TEST_F(MeshBatching, ARunStopsAtADifferentTexCoordFormatAndLoneMeshesDrawAlone)
{
    const auto floatUV = {std::pair<int, int>{kVertexChannelPosition, 3}, std::pair<int, int>{kVertexChannelTexCoord0, 2}};
    AddEntry(AddMesh(floatUV, 4, 6));
    AddEntry(AddMesh(floatUV, 4, 6));
    TestMesh& halfUV = AddMesh(floatUV, 4, 6);
    // Just the declared format changes; vertices, indices and stride stay as they were. That alone
    // must end the run, because a batch has a single vertex layout.
    halfUV.layout.channels[kVertexChannelTexCoord0].format = kVertexFormatFloat16;
    AddEntry(halfUV);
    Draw(Bindings({kVertexChannelPosition, kVertexChannelTexCoord0}));
    // The first two batch; the third is a run of one, drawn with its own buffers.
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), Calls{"GetChunk(20,8,12,0)"});
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].streams[0].buffer, &halfUV.vertexBuffer);
}

TEST_F(MeshBatching, LineStripsAreNeverDynamicallyBatched)
{
    // Four vertices, one channel and no entry flags would otherwise qualify, so the topology alone
    // keeps these two apart.
    TestMesh& lines = AddMesh({{kVertexChannelPosition, 3}}, 4, 4, kPrimitiveLineStrip);
    AddEntry(lines);
    AddEntry(lines);
    Draw(Bindings({kVertexChannelPosition}));
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(device.CallsStartingWith("GetChunk").empty());
}

TEST_F(MeshBatching, StaticRunsSplitAtTheIndexLimit)
{
    TestMesh combined({{kVertexChannelPosition, 3}}, 8);
    combined.AddSubMesh(kPrimitiveTriangles, 30000);
    combined.AddSubMesh(kPrimitiveTriangles, 20000);
    combined.AddSubMesh(kPrimitiveTriangles, 9000);
    // One mesh and a shared non-zero static key let neighbouring entries become index ranges of a
    // single draw, without copying vertices into a chunk.
    AddEntry(combined, 77, 0, 0);
    AddEntry(combined, 77, 0, 1);
    AddEntry(combined, 77, 0, 2);
    Draw(Bindings({kVertexChannelPosition}));
    // 30000 + 20000 exceeds 49152; 20000 + 9000 fits into the second run.
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges.size(), 1u);
    ASSERT_EQ(device.draws[1].ranges.size(), 2u);
    EXPECT_EQ(device.draws[1].ranges[0].indexCount, 20000u);
    EXPECT_EQ(device.draws[1].ranges[1].indexCount, 9000u);
    EXPECT_EQ(device.GetFrameStats().Backend().batchedDraws, 2);
    // Whole triangles over both runs: 30000 / 3 + 29000 / 3 = 10000 + 9666 = 19666, which equals
    // 59000 / 3 rounded down.
    EXPECT_EQ(device.GetFrameStats().Backend().batchedPrimitives, 59000 / 3);
}

TEST_F(MeshBatching, ManyStaticRangesLeaveTheStack)
{
    TestMesh combined({{kVertexChannelPosition, 3}}, 8);
    for (int i = 0; i < 100; ++i)
        combined.AddSubMesh(kPrimitiveTriangles, 3);
    for (int i = 0; i < 100; ++i)
        AddEntry(combined, 5, 0, i);
    Draw(Bindings({kVertexChannelPosition}));
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges.size(), 100u);
    // Range 99 starts after 99 sub-meshes of 3 two-byte indices: 99 * 3 * 2 = 594. The last range
    // shows whether late entries are kept, and kept in order.
    EXPECT_EQ(device.draws[0].ranges[99].firstByte, 594u);
}

// A negative sub-mesh index draws the last sub-mesh, in a static run and in a dynamic batch,
// rather than reading before the mesh's sub-mesh table.
TEST_F(MeshBatching, ANegativeSubMeshIndexIsTheLastSubMesh)
{
    TestMesh combined({{kVertexChannelPosition, 3}}, 8);
    combined.AddSubMesh(kPrimitiveTriangles, 3);
    combined.AddSubMesh(kPrimitiveTriangles, 6);
    // Entry 0 asks for -1 and gets the second sub-mesh with its 6 indices. Ranges keep entry
    // order, so the 3-index sub-mesh comes second.
    AddEntry(combined, 9, 0, -1);
    AddEntry(combined, 9, 0, 0);
    Draw(Bindings({kVertexChannelPosition}));
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].ranges.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[0].indexCount, 6u);
    EXPECT_EQ(device.draws[0].ranges[1].indexCount, 3u);

    // Without this the static entries would be drawn again ahead of the dynamic pair.
    entries.clear();
    TestMesh& small = AddMesh({{kVertexChannelPosition, 3}}, 4, 3);
    small.AddSubMesh(kPrimitiveTriangles, 6);
    AddEntry(small, 0, 0, -1);
    AddEntry(small, 0, 0, -1);
    Draw(Bindings({kVertexChannelPosition}));
    // The 12 indices are twice the last sub-mesh's 6; taking the first sub-mesh would give 6. The
    // log holds this one call because the static run above asked for no chunk.
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), Calls{"GetChunk(12,8,12,0)"});
}

TEST_F(MeshBatching, ClampAndBatchLimits)
{
    TestMesh two({{kVertexChannelPosition, 3}}, 4);
    two.AddSubMesh(kPrimitiveTriangles, 3);
    two.AddSubMesh(kPrimitiveTriangles, 3);
    TestMesh none({{kVertexChannelPosition, 3}}, 4);
    // An index that is too large becomes the last one, and a mesh without sub-meshes gives 0
    // rather than -1. A negative index passes through unchanged, so it still has to be resolved
    // after clamping.
    EXPECT_EQ(ClampSubMeshIndex(two, 5), 1);
    EXPECT_EQ(ClampSubMeshIndex(none, 5), 0);
    EXPECT_EQ(ClampSubMeshIndex(two, -1), -1);

    TestMesh big({{kVertexChannelPosition, 3}}, 301);
    // The limit weighs set channel bits times vertices: 3 * 300 = 900 passes, while 3 * 301 = 903
    // and 5 * 200 = 1000 do not. Mask 0xB has three bits as well, so a gap between channels costs
    // nothing here.
    EXPECT_TRUE(CanDynamicBatchMesh(two, 0x7, 300));
    EXPECT_FALSE(CanDynamicBatchMesh(two, 0x7, 301));
    EXPECT_FALSE(CanDynamicBatchMesh(two, 0x1F, 200));
    EXPECT_TRUE(CanDynamicBatchMesh(two, 0xB, 300));

    // Colour and texture coordinates form one block between their lowest and highest channel.
    EXPECT_EQ(ExpandBatchChannelMask(0x1 | 0x4 | 0x20), 0x1u | 0x3Cu);
    // Bits 0, 1 and 7 lie outside that block, so nothing is filled in between them. In the case
    // above, bits 2 and 5 bring in 3 and 4, which gives 0x3C.
    EXPECT_EQ(ExpandBatchChannelMask(0x83), 0x83u);
}

// Position-only meshes under a pass that reads more: the batch layout gains the pass's channels
// the device would otherwise feed from defaults, in the default formats, and the device is told
// to fill them in.
TEST_F(MeshBatching, MissingPassChannelsAreFilledAsTheDeviceAsks)
{
    constexpr uint32_t kNormalAndColor = (1u << kVertexChannelNormal) | (1u << kVertexChannelColor);
    // `deviceDefaults` has one bit per channel number. `flags` is what each mesh must be handed
    // with: 0x1 fills a normal, 0x2 a colour, 0x4 a texture coordinate and 0x8 a tangent.
    struct Case
    {
        const char* name;
        uint32_t deviceDefaults;
        std::initializer_list<int> pass;
        uint32_t stride;
        uint32_t flags;
        VertexChannelLayout layout;
    };
    const VertexChannelDescriptor position = {0, 0, kVertexFormatFloat, 3};
    // Filled channels follow the position's 12 bytes and widen the stride: a normal by 12, a
    // packed colour by 4, a coordinate by 8, a tangent by 16. Normal and colour thus give 28. The
    // mask 134 is 128 + 4 + 2, the bits of channels 7, 2 and 1: tangent, colour and normal. Where
    // the mask lacks a normal or colour, the batch goes without it even though the pass reads it.
    const Case cases[] = {
        {"normal and colour", 134, {kVertexChannelPosition, kVertexChannelNormal, kVertexChannelColor}, 28, 0x3,
         {{position, {0, 12, kVertexFormatFloat, 3}, {0, 24, kVertexFormatColor, 4}}}},
        {"colour only", 4, {kVertexChannelPosition, kVertexChannelNormal, kVertexChannelColor}, 16, 0x2,
         {{position, {}, {0, 12, kVertexFormatColor, 4}}}},
        {"none", 0, {kVertexChannelPosition, kVertexChannelNormal, kVertexChannelColor}, 12, 0, {{position}}},
        {"texture coordinates whatever the device says", 0, {kVertexChannelPosition, kVertexChannelTexCoord0}, 20, 0x4,
         {{position, {}, {}, {0, 12, kVertexFormatFloat, 2}}}},
        {"tangent", kNormalAndColor | (1u << kVertexChannelTangent),
         {kVertexChannelPosition, kVertexChannelTangent}, 28, 0x8,
         {{position, {}, {}, {}, {}, {}, {}, {0, 12, kVertexFormatFloat, 4}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceDefaultChannels defaults(c.deviceDefaults);
        device.meshFlags.clear();
        device.ClearCalls();
        meshes.clear();
        entries.clear();
        TestMesh& a = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
        TestMesh& b = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
        AddEntry(a);
        AddEntry(b);
        Draw(Bindings(c.pass));

        // The channel mask still names position alone, the one channel the meshes have. What is
        // filled in shows up in the stride, the layout and the flags.
        EXPECT_EQ(device.batchChannels, 1u);
        EXPECT_EQ(device.batchStride, c.stride);
        EXPECT_TRUE(device.batchLayout == c.layout);
        EXPECT_EQ(device.meshFlags, (std::vector<uint32_t>{c.flags, c.flags}));
        EXPECT_EQ(device.CallsStartingWith("GetChunk"),
                  Calls{"GetChunk(" + std::to_string(c.stride) + ",6,6,0)"});
        ASSERT_EQ(device.GetRecordingVBO()->releasedVertices, 6u);
    }

    // The first vertex of the last batch with normal and colour, written as the layout says: the
    // second entry is moved by 1 along x.
    DeviceDefaultChannels defaults(134);
    meshes.clear();
    entries.clear();
    TestMesh& a = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
    AddEntry(a);
    AddEntry(a);
    Draw(Bindings({kVertexChannelPosition, kVertexChannelNormal, kVertexChannelColor}));
    const std::vector<uint8_t>& written = device.GetRecordingVBO()->vertices;
    float vertex[6];
    uint32_t color;
    // Three 28-byte vertices of the first entry come before this one, so it starts at byte 84. The
    // expected floats are the source position 0 moved by 1, then the filled normal (0, 0, 1).
    std::memcpy(vertex, written.data() + 3 * 28, sizeof(vertex));
    std::memcpy(&color, written.data() + 3 * 28 + 24, sizeof(color));
    EXPECT_EQ(std::vector<float>(vertex, vertex + 6), (std::vector<float>{1, 0, 0, 0, 0, 1}));
    // A filled colour is opaque white, packed into the 4 bytes at offset 24.
    EXPECT_EQ(color, 0xFFFFFFFFu);
}

// A mesh with colour but no texture coordinate under a pass that reads both: the default
// coordinate is written before the mesh's own colour, and the layout says so, or the shader
// would read colour bytes as coordinates.
TEST_F(MeshBatching, ADefaultTexCoordIsLaidOutWhereItIsWritten)
{
    const auto channels = {std::pair<int, int>{kVertexChannelPosition, 3}, std::pair<int, int>{kVertexChannelColor, 4}};
    TestMesh& a = AddMesh(channels, 3, 3);
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (uint32_t v = 0; v < 3; ++v)
        std::memcpy(a.vertices.data() + v * a.stride + 12, colour, sizeof(colour));
    AddEntry(a);
    AddEntry(a);
    Draw(Bindings({kVertexChannelPosition, kVertexChannelColor, kVertexChannelTexCoord0}));

    // Position 12, the filled coordinate 8 and the mesh's own colour 16 make 36, against 28 in the
    // mesh itself.
    EXPECT_EQ(device.batchStride, 36u);
    EXPECT_EQ(device.meshFlags, (std::vector<uint32_t>{0x4, 0x4}));
    const VertexChannelDescriptor texCoord = device.batchLayout.channels[kVertexChannelTexCoord0];
    const VertexChannelDescriptor colourChannel = device.batchLayout.channels[kVertexChannelColor];
    // Colour has the lower channel number but lies after the coordinate, at 12 + 8 = 20. It keeps
    // the mesh's four floats, unlike a filled colour, which is packed.
    EXPECT_EQ(texCoord.offset, 12);
    EXPECT_EQ(texCoord.dimension, 2);
    EXPECT_EQ(colourChannel.offset, 20);
    EXPECT_EQ(colourChannel.format, kVertexFormatFloat);
    float written[9];
    // Byte 36 is the second vertex of the first entry. Floats 0 to 2 are its position, 3 and 4 the
    // default coordinate, 5 to 8 the mesh's colour.
    std::memcpy(written, device.GetRecordingVBO()->vertices.data() + 36, sizeof(written));
    EXPECT_EQ(std::vector<float>(written + 3, written + 9), (std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f, 1.0f}));
}

// Normals go through the inverse transpose only for entries that ask for it, and only when the
// pass reads normals: with x scaled by 2 the normal (1, 0, 0) becomes (0.5, 0, 0), else (2, 0, 0).
TEST_F(MeshBatching, InverseTransposeNormalsOnlyWhenEntryAndPassAskForThem)
{
    const auto channels = {std::pair<int, int>{kVertexChannelPosition, 3},
                           std::pair<int, int>{kVertexChannelNormal, 3}};
    TestMesh& a = AddMesh(channels, 3, 3);
    const float normal[3] = {1, 0, 0};
    for (uint32_t v = 0; v < 3; ++v)
        std::memcpy(a.vertices.data() + v * a.stride + 12, normal, sizeof(normal));
    // A pass without normals batches meshes that have none.
    TestMesh& positions = AddMesh({{kVertexChannelPosition, 3}}, 3, 3);
    struct Case
    {
        const char* name;
        TestMesh* mesh;
        std::initializer_list<int> pass;
        std::vector<uint32_t> flags;
    };
    // 0x10 asks for the inverse transpose and is decided per mesh, so flagged and plain entries
    // can sit side by side. In the second case the entries carry the same flags, yet the device
    // gets 0.
    const Case cases[] = {
        {"pass reads normals", &a, {kVertexChannelPosition, kVertexChannelNormal}, {0x10, 0, 0x10}},
        {"pass without normals", &positions, {kVertexChannelPosition}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.meshFlags.clear();
        entries.clear();
        AddEntry(*c.mesh, 0, kBatchEntryTransformNormals);
        AddEntry(*c.mesh, 0, 0);
        AddEntry(*c.mesh, 0, kBatchEntryTransformNormals);
        // The scale joins the translation AddEntry has set; the translation has no effect on
        // normals.
        for (MeshBatchEntry& entry : entries)
            entry.worldMatrix.Get(0, 0) = 2.0f;
        Draw(Bindings(c.pass));
        EXPECT_EQ(device.meshFlags, c.flags);
    }

    // The first batch's vertices: 3 per entry, 24 bytes each.
    device.ClearCalls();
    entries.clear();
    AddEntry(a, 0, kBatchEntryTransformNormals);
    AddEntry(a, 0, 0);
    for (MeshBatchEntry& entry : entries)
        entry.worldMatrix.Get(0, 0) = 2.0f;
    Draw(Bindings({kVertexChannelPosition, kVertexChannelNormal}));
    const std::vector<uint8_t>& written = device.GetRecordingVBO()->vertices;
    float first[3], second[3];
    std::memcpy(first, written.data() + 12, sizeof(first));
    // The first entry's three vertices take 72 bytes and a normal sits 12 bytes into its vertex,
    // so this reads from byte 84.
    std::memcpy(second, written.data() + 3 * 24 + 12, sizeof(second));
    // The normal is not brought back to unit length: the scale of 2 inverts to 0.5 and stays that
    // way.
    EXPECT_EQ(std::vector<float>(first, first + 3), (std::vector<float>{0.5f, 0, 0}));
    EXPECT_EQ(std::vector<float>(second, second + 3), (std::vector<float>{2, 0, 0}));
}

TEST(CopyBatchIndices, StripsAreStitchedAndKeepTheirParity)
{
    // Slot 0 plays the last index of a strip already in the batch. The copy starts one past it and
    // reads it back, so a stitched strip needs an index in front of its destination.
    uint16_t destination[16] = {42};
    const uint16_t strip[3] = {0, 1, 2};
    const uint32_t written = CopyBatchIndices(destination + 1, strip, 0, 3, 0, 10, true);
    EXPECT_EQ(written, 6u);
    // Repeating 42 and 10 joins the strips with triangles of no area. The strip's own 10, 11, 12
    // follow, and its odd length earns one more 12, so an even 6 are written and a strip added
    // next keeps its winding.
    EXPECT_EQ(std::vector<uint16_t>(destination + 1, destination + 7), (std::vector<uint16_t>{42, 10, 10, 11, 12, 12}));

    uint16_t list[8] = {};
    const uint16_t triangles[6] = {9, 9, 5, 6, 7, 5};
    // Byte 6 skips the first three indices. The remaining 6, 7, 5 lose the first vertex 5 and gain
    // the base 0. A list needs no stitching, so just the three are written.
    EXPECT_EQ(CopyBatchIndices(list, triangles, 6, 3, 5, 0, false), 3u);
    EXPECT_EQ(std::vector<uint16_t>(list, list + 3), (std::vector<uint16_t>{1, 2, 0}));
}

TEST(AppendSpriteToBatch, AdvancesByTheStrideOfTheChannels)
{
    const float sprite[2][5] = {{0, 0, 0, 0, 0}, {1, 1, 0, 1, 1}};
    const uint16_t indices[3] = {0, 1, 1};
    struct Case
    {
        uint32_t mask;
        size_t stride;
    };
    // A normal adds 12 bytes and a tangent another 16, but a tangent without a normal adds
    // nothing: mask 0x81 keeps the 24 bytes of 0x1.
    for (const Case& c : {Case{0x1, 24}, Case{0x3, 36}, Case{0x83, 52}, Case{0x81, 24}})
    {
        // Room for two vertices at the widest stride tested, 2 * 52 = 104 bytes.
        std::vector<uint8_t> vertices(104);
        uint16_t out[3] = {};
        // The call moves both cursors past what it wrote, which lets sprites be appended one after
        // another.
        uint8_t* vertexCursor = vertices.data();
        uint16_t* indexCursor = out;
        Matrix4x4f identity;
        AppendSpriteToBatch(vertexCursor, indexCursor, c.mask, identity, reinterpret_cast<const uint8_t*>(sprite), 2,
                            indices, 3, 0xFFFFFFFFu, 4);
        EXPECT_EQ(static_cast<size_t>(vertexCursor - vertices.data()), 2 * c.stride) << c.mask;
        EXPECT_EQ(indexCursor, out + 3);
        // Source index 1 plus the base 4 passed as the last argument.
        EXPECT_EQ(out[1], 5);
    }
}
