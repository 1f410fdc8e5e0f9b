#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Calls = std::vector<std::string>;
constexpr uint32_t kPositionStride = 12;

// Four corners of a unit square, positions only.
const float kSquare[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};

class DynamicBatching : public testing::Test
{
protected:
    void Begin(uint32_t vertexCount, uint32_t indexCount, int32_t topology)
    {
        device.BeginDynamicBatching(VertexInputBindings(), 1, kPositionStride, nullptr, vertexCount, indexCount,
                                    topology);
    }
    void AddSquare(const uint16_t* indices, uint32_t indexCount, float offsetX = 0.0f)
    {
        Matrix4x4f matrix;
        matrix.Get(0, 3) = offsetX;
        device.DynamicBatchMesh(matrix, reinterpret_cast<const uint8_t*>(kSquare), 0, 4, indices, indexCount, 0);
    }
    const GfxDeviceStats::BackendCounters& Stats() const { return device.GetFrameStats().Backend(); }
    RecordingDynamicVBO& VBO() { return *device.GetRecordingVBO(); }

    RecordingGfxDevice device;
};
}  // namespace

TEST_F(DynamicBatching, WithoutABatchNothingIsWrittenOrCounted)
{
    const uint16_t indices[] = {0, 1, 2};
    AddSquare(indices, 3);
    device.EndDynamicBatching(0);
    EXPECT_TRUE(device.Calls().empty());
    EXPECT_EQ(Stats().dynamicBatchDraws, 0);

    // A refused chunk leaves no batch in progress either.
    device.GetDynamicVBO();
    VBO().refuseChunks = true;
    Begin(4, 3, kPrimitiveTriangles);
    EXPECT_FALSE(device.IsDynamicBatchInProgress());
    device.ClearCalls();
    AddSquare(indices, 3);
    device.EndDynamicBatching(0);
    EXPECT_TRUE(device.Calls().empty());
    EXPECT_EQ(Stats().dynamicBatchDraws, 0);
}

TEST_F(DynamicBatching, QuadsBecomeTwoTrianglesEachAndCountAsTriangles)
{
    Begin(4, 8, kPrimitiveQuads);
    const uint16_t quads[] = {0, 1, 2, 3, 3, 2, 1, 0};
    AddSquare(quads, 8);
    device.EndDynamicBatching(0);

    EXPECT_EQ(device.Calls(), (Calls{"CreateDynamicVBO", "GetChunk(12,4,12,0)", "ReleaseChunk(4,12)", "SetWorldMatrix",
                                     "SetMirroredWorld(false)", "DrawChunk(1,1)"}));
    const std::vector<uint16_t> expected = {0, 1, 2, 0, 2, 3, 3, 2, 1, 3, 1, 0};
    EXPECT_EQ(VBO().indices, expected);
    EXPECT_EQ(Stats().dynamicBatchDraws, 1);
    EXPECT_EQ(Stats().dynamicBatchPrimitives, 4);
    EXPECT_EQ(Stats().dynamicBatchVertices, 4);
    EXPECT_EQ(Stats().dynamicBatchObjects, 1);
}

TEST_F(DynamicBatching, TheChunkIsReleasedAndCountedWithWhatWasWritten)
{
    // Room for three meshes, but only two arrive.
    Begin(12, 18, kPrimitiveTriangles);
    const uint16_t triangles[] = {0, 1, 2, 0, 2, 3};
    AddSquare(triangles, 6);
    AddSquare(triangles, 6, 5.0f);
    device.EndDynamicBatching(0);

    EXPECT_EQ(VBO().releasedVertices, 8u);
    EXPECT_EQ(VBO().releasedIndices, 12u);
    ASSERT_EQ(VBO().drawnRanges.size(), 1u);
    EXPECT_EQ(VBO().drawnRanges[0].vertexCount, 8u);
    EXPECT_EQ(VBO().drawnRanges[0].indexCount, 12u);
    EXPECT_EQ(Stats().dynamicBatchPrimitives, 4);
    EXPECT_EQ(Stats().dynamicBatchVertices, 8);
    EXPECT_EQ(Stats().dynamicBatchObjects, 2);

    // The second mesh's indices follow the first mesh's vertices; its positions are moved.
    EXPECT_EQ(VBO().indices[6], 4);
    EXPECT_EQ(VBO().indices[11], 7);
    float position[3];
    std::memcpy(position, VBO().vertices.data() + 5 * kPositionStride, sizeof(position));
    EXPECT_FLOAT_EQ(position[0], 6.0f);
    EXPECT_FLOAT_EQ(position[1], 0.0f);
    EXPECT_FALSE(device.IsDynamicBatchInProgress());
}

TEST_F(DynamicBatching, StripsAreJoinedByDegenerateTriangles)
{
    Begin(8, 16, kPrimitiveTriangleStrip);
    const uint16_t strip[] = {0, 1, 3, 2};
    AddSquare(strip, 4);
    AddSquare(strip, 4);
    device.EndDynamicBatching(0);
    const std::vector<uint16_t> written(VBO().indices.begin(), VBO().indices.begin() + VBO().releasedIndices);
    EXPECT_EQ(written, (std::vector<uint16_t>{0, 1, 3, 2, 2, 4, 4, 5, 7, 6}));
    EXPECT_EQ(Stats().dynamicBatchPrimitives, 8);
}

TEST_F(DynamicBatching, MeshesThatDoNotFitOrReachOutsideTheirVerticesAreSkipped)
{
    LogCapture log;
    Begin(4, 6, kPrimitiveTriangles);
    const uint16_t outside[] = {0, 1, 4};
    AddSquare(outside, 3);
    const uint16_t tooMany[] = {0, 1, 2, 0, 2, 3, 0, 1, 2};
    AddSquare(tooMany, 9);
    const uint16_t fits[] = {0, 1, 2};
    AddSquare(fits, 3);
    AddSquare(fits, 3);  // no vertex room left
    device.EndDynamicBatching(0);

    EXPECT_EQ(log.Count(), 3u);
    EXPECT_EQ(VBO().releasedVertices, 4u);
    EXPECT_EQ(VBO().releasedIndices, 3u);
    EXPECT_EQ(Stats().dynamicBatchObjects, 1);
}

// Channel flags that fill channels in take the general transform: the written vertices are
// wider than the source by the filled channels.
TEST_F(DynamicBatching, FilledChannelsWidenTheWrittenVertices)
{
    device.BeginDynamicBatching(VertexInputBindings(), 1, 24, nullptr, 4, 3, kPrimitiveTriangles);
    const uint16_t indices[] = {0, 1, 2};
    Matrix4x4f matrix;
    matrix.Get(1, 3) = 3.0f;
    device.DynamicBatchMesh(matrix, reinterpret_cast<const uint8_t*>(kSquare), 0, 4, indices, 3, 0x2 | 0x4);
    device.EndDynamicBatching(0);

    ASSERT_EQ(VBO().releasedVertices, 4u);
    for (uint32_t v = 0; v < 4; ++v)
    {
        float position[3];
        uint32_t colour;
        float texCoord[2];
        const uint8_t* vertex = VBO().vertices.data() + v * 24;
        std::memcpy(position, vertex, sizeof(position));
        std::memcpy(&colour, vertex + 12, sizeof(colour));
        std::memcpy(texCoord, vertex + 16, sizeof(texCoord));
        EXPECT_EQ(position[0], kSquare[3 * v]);
        EXPECT_EQ(position[1], kSquare[3 * v + 1] + 3.0f);
        EXPECT_EQ(colour, 0xFFFFFFFFu);
        EXPECT_EQ(texCoord[0], 0.0f);
        EXPECT_EQ(texCoord[1], 0.0f);
    }
}

// Flags that do not add up to the batch's stride (here a colour that leaves no room for the
// position) would write vertices of another size than the chunk's: the mesh is skipped.
TEST_F(DynamicBatching, FlagsThatDoNotFitTheStrideSkipTheMesh)
{
    LogCapture log;
    Begin(4, 6, kPrimitiveTriangles);
    const uint16_t indices[] = {0, 1, 2};
    device.DynamicBatchMesh(Matrix4x4f(), reinterpret_cast<const uint8_t*>(kSquare), 0, 4, indices, 3, 0x2);
    device.EndDynamicBatching(0);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(VBO().releasedVertices, 0u);
}

// A tangent without a normal is a direction like any other: it goes through the matrix, its w
// copied, rather than being copied along as plain bytes.
TEST_F(DynamicBatching, ATangentWithoutANormalIsTransformed)
{
    constexpr uint32_t kPositionAndTangent = 1u | (1u << 7);
    device.BeginDynamicBatching(VertexInputBindings(), kPositionAndTangent, 28, nullptr, 1, 3, kPrimitiveTriangles);
    const float vertex[7] = {1, 1, 1, 1, 0, 0, -1};
    const uint16_t indices[] = {0, 0, 0};
    Matrix4x4f matrix;
    matrix.Get(0, 0) = 2.0f;
    device.DynamicBatchMesh(matrix, reinterpret_cast<const uint8_t*>(vertex), 0, 1, indices, 3, 0);
    device.EndDynamicBatching(0);

    ASSERT_EQ(VBO().releasedVertices, 1u);
    float written[7];
    std::memcpy(written, VBO().vertices.data(), sizeof(written));
    EXPECT_EQ(std::vector<float>(written, written + 7), (std::vector<float>{2, 1, 1, 2, 0, 0, -1}));
}

// More copied bytes than any kernel takes (here 32 after the position) are still written, by
// the general transform, instead of the mesh being dropped from the batch.
TEST_F(DynamicBatching, WideVerticesTakeTheGeneralTransform)
{
    LogCapture log;
    device.BeginDynamicBatching(VertexInputBindings(), 1, 44, nullptr, 1, 3, kPrimitiveTriangles);
    const float vertex[11] = {1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17};
    const uint16_t indices[] = {0, 0, 0};
    Matrix4x4f matrix;
    matrix.Get(2, 3) = 5.0f;
    device.DynamicBatchMesh(matrix, reinterpret_cast<const uint8_t*>(vertex), 0, 1, indices, 3, 0);
    device.EndDynamicBatching(0);

    EXPECT_EQ(log.Count(), 0u);
    ASSERT_EQ(VBO().releasedVertices, 1u);
    float written[11];
    std::memcpy(written, VBO().vertices.data(), sizeof(written));
    EXPECT_EQ(std::vector<float>(written, written + 11),
              (std::vector<float>{1, 2, 8, 10, 11, 12, 13, 14, 15, 16, 17}));
}
