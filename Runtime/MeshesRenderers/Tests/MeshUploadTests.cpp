#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Tests/MeshUploadTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Indices = std::vector<uint16_t>;

DrawBuffersRange Range(int32_t topology, uint32_t firstByte, uint32_t indexCount)
{
    return DrawBuffersRange{topology, firstByte, indexCount, 0, 0, 0, 0};
}

void ExpectRange(const DrawBuffersRange& actual, const DrawBuffersRange& expected)
{
    EXPECT_EQ(actual.topology, expected.topology);
    EXPECT_EQ(actual.firstByte, expected.firstByte);
    EXPECT_EQ(actual.indexCount, expected.indexCount);
}
}  // namespace

using MeshUpload = MeshOnRecordingDevice;

TEST_F(MeshUpload, StripsAndQuadsAreUploadedWithTheirTriangleLists)
{
    Mesh& mesh = *NewMesh(5);
    mesh.SetSubMeshCount(4, false);
    SetIndices(mesh, 0, 0, {0, 1, 2});
    SetIndices(mesh, 1, 1, {0, 1, 2, 3, 4});
    SetIndices(mesh, 2, 1, {0, 0, 1, 2});
    SetIndices(mesh, 3, 2, {0, 1, 2, 3});
    device.ClearCalls();
    mesh.UploadMeshData();

    // The mesh's 16 indices, then the strips' triangles (odd positions swapped, the degenerate
    // one at position 0 of the second strip left out), then the quad's two triangles.
    const Indices expected = {0, 1, 2, 0, 1, 2, 3, 4, 0, 0, 1, 2, 0, 1, 2, 3,
                              0, 1, 2, 2, 1, 3, 2, 3, 4, 1, 0, 2, 0, 1, 2, 0, 2, 3};
    EXPECT_EQ(UploadedIndices(mesh), expected);
    // A temporary list: copied by the device (flag 0), not read in place.
    EXPECT_EQ(device.CallsStartingWith("UpdateBuffer").back(), "UpdateBuffer(0,0,68,0)");

    struct Case
    {
        int32_t subMesh;
        bool replaceStrips;
        DrawBuffersRange expected;
    };
    const Case cases[] = {
        {1, true, Range(0, 32, 9)},   {1, false, Range(1, 6, 5)},  {2, true, Range(0, 50, 3)},
        {3, false, Range(0, 56, 6)},  {3, true, Range(2, 24, 4)},  {0, true, Range(0, 0, 3)},
        {9, false, Range(0, 56, 6)},  // past the end: the last submesh
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subMesh);
        ExpectRange(mesh.GetSubMeshForDrawing(c.subMesh, c.replaceStrips), c.expected);
    }
    // What the device's own draw routine sees: quads come from the triangle list.
    ExpectRange(BuildSubMeshDrawRange(mesh.GetDrawableMesh().GetSubMesh(3), false), Range(0, 56, 6));
}

TEST_F(MeshUpload, TrianglesAloneAreUploadedInPlaceAndEachStripAddsItsTriangles)
{
    Mesh& mesh = *NewMesh(6);
    mesh.SetSubMeshCount(2, false);
    SetIndices(mesh, 0, 0, {0, 1, 2, 3, 4, 5});
    SetIndices(mesh, 1, 0, {5, 4, 3});
    mesh.UploadMeshData();
    EXPECT_EQ(UploadedIndices(mesh), (Indices{0, 1, 2, 3, 4, 5, 5, 4, 3}));
    // The mesh's own indices, read in place while the device holds the shared data.
    EXPECT_EQ(device.CallsStartingWith("UpdateBuffer").back(), "UpdateBuffer(0,0,18,1)");

    // A strip of 6 with one repeated index: 4 positions, 2 of them degenerate.
    SetIndices(mesh, 1, 1, {0, 1, 2, 2, 3, 4});
    mesh.UploadMeshData();
    EXPECT_EQ(UploadedIndices(mesh).size(), 6u + 6u + 2u * 3u);
}

TEST_F(MeshUpload, TheUploadNeverWritesIntoSharedDataItDoesNotOwnAlone)
{
    Mesh& mesh = *NewMesh(4);
    SetIndices(mesh, 0, 2, {0, 1, 2, 3});
    SharedMeshData* reader = mesh.AcquireSharedMeshData();
    mesh.UploadMeshData();
    EXPECT_EQ(reader->m_SubMeshes[0].triangleListIndexCount, 0u);
    EXPECT_EQ(reader->m_SubMeshes[0].triangleListFirstByte, 0u);
    EXPECT_EQ(mesh.GetDrawableMesh().GetSubMesh(0).triangleListIndexCount, 6u);
    reader->Release(kMemVertexData);
}

TEST_F(MeshUpload, ARenderNodeKeepsDrawingTheRecordItHoldsAfterTheMeshChanged)
{
    Mesh& mesh = *NewMesh(4);
    SetIndices(mesh, 0, 0, {0, 1, 2});
    mesh.UploadMeshData();
    SharedMeshRenderingData* node = mesh.AcquireSharedRenderingData();
    VertexBuffer* oldVertices = node->m_Streams[0].buffer;
    IndexBuffer* oldIndices = node->m_IndexBuffer;
    const std::vector<uint8_t> oldVertexBytes = device.BufferContents(oldVertices);

    std::vector<Vector3f> moved(4, Vector3f(7.0f, 7.0f, 7.0f));
    mesh.SetVertices(moved.data(), 4);
    SetIndices(mesh, 0, 0, {3, 2, 1, 0, 1, 2});
    device.ClearCalls();
    PreparedMeshBuffers buffers;
    ASSERT_TRUE(mesh.GetMeshBuffers(buffers, 1, nullptr, 0));

    // The mesh went on with buffers of its own; the node's are untouched and still alive.
    EXPECT_NE(mesh.GetRenderingData(), node);
    EXPECT_NE(buffers.streams[0].buffer, oldVertices);
    EXPECT_NE(buffers.indexBuffer, oldIndices);
    EXPECT_EQ(CountCalls("DeleteBuffer"), 0u);
    EXPECT_EQ(device.BufferContents(oldVertices), oldVertexBytes);
    ASSERT_EQ(node->m_SubMeshes.size(), 1u);
    EXPECT_EQ(node->m_SubMeshes[0].indexCount, 3u);
    EXPECT_EQ(mesh.GetDrawableMesh().GetSubMesh(0).indexCount, 6u);

    // The node's release deletes exactly the buffers it was the last to hold.
    device.ClearCalls();
    node->Release(kMemVertexData);
    EXPECT_EQ(CountCalls("DeleteBuffer"), 2u);
    EXPECT_EQ(mesh.GetRenderingData()->m_Streams[0].buffer, buffers.streams[0].buffer);

    // Alone again, the mesh refills its buffers instead of making new ones.
    mesh.SetVertices(moved.data(), 4);
    device.ClearCalls();
    mesh.UploadMeshData();
    EXPECT_EQ(CountCalls("CreateVertexBuffer"), 0u);
    EXPECT_EQ(mesh.GetRenderingData()->m_Streams[0].buffer, buffers.streams[0].buffer);
}

TEST_F(MeshUpload, BuffersOfADeviceThatNoLongerDrawsAreNotDeletedThroughIt)
{
    Mesh& mesh = *NewMesh(3);
    SetIndices(mesh, 0, 0, {0, 1, 2});
    mesh.UploadMeshData();
    SharedMeshRenderingData* node = mesh.AcquireSharedRenderingData();
    GfxBuffer* buffers[2] = {node->m_Streams[0].buffer, node->m_IndexBuffer};
    // The device stops being current (it may be destroyed next): nothing goes through it.
    SetGfxDevice(nullptr);
    device.ClearCalls();
    node->Release(kMemVertexData);
    DestroyTestObject(&mesh);
    m_Meshes.clear();
    EXPECT_EQ(CountCalls("DeleteBuffer"), 0u);
    SetGfxDevice(&device);
    // The device still exists here: its owner gives the buffers back.
    for (GfxBuffer* buffer : buffers)
        device.DeleteBuffer(buffer);
}

TEST_F(MeshUpload, AMissingNormalAndTangentShareOneDefaultStream)
{
    Mesh& mesh = *NewMesh(3);
    SetIndices(mesh, 0, 0, {0, 1, 2});
    PreparedMeshBuffers buffers;
    const uint32_t wanted = (1u << kVertexChannelPosition) | (1u << kVertexChannelNormal) | (1u << kVertexChannelTangent);
    ASSERT_TRUE(mesh.GetMeshBuffers(buffers, wanted, nullptr, 0));
    ASSERT_EQ(buffers.streamCount, 2);
    uint32_t stride = 0;
    EXPECT_EQ(buffers.streams[1].buffer, device.GetDefaultVertexStream(1, 3, stride));
    EXPECT_EQ(buffers.streams[1].stride, 8u);
    ASSERT_NE(buffers.declaration, nullptr);
    const VertexChannelLayout& layout = static_cast<RecordingVertexDeclaration*>(buffers.declaration)->layout;
    const VertexChannelDescriptor normal = layout.channels[kVertexChannelNormal];
    const VertexChannelDescriptor tangent = layout.channels[kVertexChannelTangent];
    EXPECT_EQ((std::vector<int>{normal.stream, normal.offset, normal.format, normal.dimension}),
              (std::vector<int>{1, 0, kVertexFormatColor, 4}));
    EXPECT_EQ((std::vector<int>{tangent.stream, tangent.offset, tangent.format, tangent.dimension}),
              (std::vector<int>{1, 4, kVertexFormatColor, 4}));
    // Bit 0 of the append flags: the mesh's own streams only, and no declaration.
    PreparedMeshBuffers own;
    ASSERT_TRUE(mesh.GetMeshBuffers(own, wanted, nullptr, 1));
    EXPECT_EQ(own.streamCount, 1);
    EXPECT_EQ(own.declaration, nullptr);
}

TEST_F(MeshUpload, StreamsBeyondTheFourOfTheRecordDrawNothingWithOneError)
{
    // Blend shapes split a mesh into two streams: position in one, colour in the other.
    auto splitMesh = [this]() {
        Mesh& mesh = *NewMesh(0);
        mesh.GetBlendShapeData().channels.push_back(MeshBlendShapeChannel{"shape", 1, 0, 0});
        std::vector<Vector3f> positions(3, Vector3f(0.0f, 0.0f, 0.0f));
        std::vector<ColorRGBA32> colors(3, ColorRGBA32(255, 0, 0, 255));
        mesh.SetVertices(positions.data(), 3);
        mesh.SetColors32(colors.data(), 3);
        SetIndices(mesh, 0, 0, {0, 1, 2});
        return &mesh;
    };
    Mesh& mesh = *splitMesh();
    Mesh& extra = *splitMesh();
    extra.UploadMeshData();
    // Position and colour are there: the mesh's two streams and the extra mesh's two fill the record.
    PreparedMeshBuffers fits;
    ASSERT_TRUE(mesh.GetMeshBuffers(fits, (1u << kVertexChannelPosition) | (1u << kVertexChannelColor), &extra, 0));
    ASSERT_EQ(fits.streamCount, 4);

    LogCapture log;
    PreparedMeshBuffers buffers;
    // The normal needs a default stream: a fifth.
    const uint32_t wanted = (1u << kVertexChannelPosition) | (1u << kVertexChannelNormal);
    EXPECT_FALSE(mesh.GetMeshBuffers(buffers, wanted, &extra, 0));
    EXPECT_EQ(buffers.streamCount, 0);
    EXPECT_EQ(buffers.indexBuffer, nullptr);
    EXPECT_EQ(buffers.declaration, nullptr);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("needs more than 4 vertex streams"));
}

TEST_F(MeshUpload, AMeshWithoutVerticesBindsNothing)
{
    Mesh& mesh = *NewMesh(0);
    PreparedMeshBuffers buffers;
    buffers.streamCount = 3;
    EXPECT_FALSE(mesh.GetMeshBuffers(buffers, 1, nullptr, 0));
    EXPECT_EQ(buffers.streamCount, 0);
    EXPECT_EQ(mesh.GetRenderingData()->m_Streams[0].buffer, nullptr);
}

TEST_F(MeshUpload, ANonReadableMeshGivesUpItsCpuCopyAfterLoadingButStaysDrawable)
{
    struct Case
    {
        bool keepVertices;
        bool hasDevice;
        bool dataKept;
    };
    // Without a device nothing was uploaded, so nothing may be given up.
    for (const Case& c : {Case{false, true, false}, Case{true, true, true}, Case{false, false, true}})
    {
        SCOPED_TRACE(c.keepVertices);
        SCOPED_TRACE(c.hasDevice);
        Mesh& mesh = *NewMesh(3);
        SetIndices(mesh, 0, 0, {0, 1, 2});
        mesh.SetIsReadable(false);
        mesh.SetKeepVertices(c.keepVertices);
        SetGfxDevice(c.hasDevice ? &device : nullptr);
        mesh.AfterLoad(3);
        SetGfxDevice(&device);
        EXPECT_EQ(mesh.GetVertexCount(), 3u);
        EXPECT_EQ(mesh.GetVertexData().GetDataPtr() != nullptr, c.dataKept);
        EXPECT_EQ(mesh.GetSharedMeshData().GetIndexCount(), c.hasDevice ? 0u : 3u);
        PreparedMeshBuffers buffers;
        EXPECT_TRUE(mesh.GetMeshBuffers(buffers, 1, nullptr, 0));
        EXPECT_NE(buffers.indexBuffer, nullptr);
    }
}

TEST_F(MeshUpload, HalfFloatNormalsBecomeThreeFloatsOnADeviceWithoutHalfVertices)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool savedHalf = caps.hasHalfVertexFormat;
    caps.hasHalfVertexFormat = false;
    Mesh& mesh = *NewMesh(2);
    mesh.FormatChannel(kVertexChannelNormal, kVertexFormatFloat16, 4);
    ASSERT_EQ(mesh.GetVertexData().GetChannel(kVertexChannelNormal).format, kVertexFormatFloat16);
    // Half-float normals as a file stores them: (0, 0, 1, 0) and (0, -1, 0, 0).
    const uint16_t halves[2][4] = {{0, 0, 0x3C00, 0}, {0, 0xBC00, 0, 0}};
    StrideIterator<uint8_t> stored = mesh.GetVertexData().GetChannelIterator(kVertexChannelNormal, 0);
    ASSERT_NE(stored.GetPointer(), nullptr);
    for (int v = 0; v < 2; ++v)
        std::memcpy(static_cast<uint8_t*>(stored.GetPointer()) + v * stored.GetStride(), halves[v], sizeof(halves[v]));
    mesh.MakeVertexFormatsDeviceCompatible();
    caps.hasHalfVertexFormat = savedHalf;

    const ChannelInfo& normal = mesh.GetVertexData().GetChannel(kVertexChannelNormal);
    EXPECT_EQ(normal.format, kVertexFormatFloat);
    EXPECT_EQ(normal.dimension, 3);
    StrideIterator<Vector3f> read = mesh.GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3);
    ASSERT_NE(read.GetPointer(), nullptr);
    EXPECT_EQ(read[1].y, -1.0f);
    EXPECT_EQ(read[0].z, 1.0f);
}

// A mesh rebuilt every frame (cleared, then given its vertices and triangles again) sends its
// vertices each time, but triangles equal to those its index buffer holds are not sent again;
// a single index changed, or a shorter list, is sent. Strips compare the list built for them.
TEST_F(MeshUpload, TrianglesSetAgainUnchangedAreNotSentAgain)
{
    for (const int32_t topology : {0, 1})
    {
        SCOPED_TRACE(topology);
        Mesh& mesh = *NewMesh(6);
        const std::vector<Vector3f> positions = GridPositions(6);
        auto rebuild = [&](const std::vector<int32_t>& indices) {
            mesh.Clear(true);
            mesh.SetVertices(positions.data(), 6);
            SetIndices(mesh, 0, topology, indices);
            device.ClearCalls();
            mesh.UploadMeshData();
            return device.CallsStartingWith("UpdateBuffer");
        };
        const std::vector<int32_t> strip = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
        const std::vector<std::string> vertices = {"UpdateBuffer(0,0,72,1)"};
        EXPECT_EQ(rebuild(strip).size(), 2u);
        EXPECT_EQ(rebuild(strip).size(), 2u);
        const Indices sent = UploadedIndices(mesh);
        EXPECT_EQ(rebuild(strip), vertices);
        EXPECT_EQ(UploadedIndices(mesh), sent);

        std::vector<int32_t> changed = strip;
        changed[10] = 1;
        EXPECT_EQ(rebuild(changed).size(), 2u);
        if (topology == 0)
            EXPECT_EQ(UploadedIndices(mesh), (Indices{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 1, 5}));
        else
            EXPECT_NE(UploadedIndices(mesh), sent);
        EXPECT_EQ(rebuild(changed), vertices);
        EXPECT_EQ(rebuild({0, 1, 2}).size(), 2u);
        EXPECT_EQ(UploadedIndices(mesh).size(), topology == 0 ? 3u : 6u);
    }
}
