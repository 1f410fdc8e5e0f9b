#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GeometryRecordingDevice.h"
#include "Runtime/GraphicsDevice/ImmediateModeData.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Calls = std::vector<std::string>;

ImmediateModeVertex VertexAt(const std::vector<uint8_t>& batch, size_t index)
{
    ImmediateModeVertex vertex;
    std::memcpy(&vertex, batch.data() + index * sizeof(ImmediateModeVertex), sizeof(vertex));
    return vertex;
}

// Immediate mode through the device's own vertex buffer (the default) or the dynamic VBO.
class ImmediateMode : public testing::Test
{
protected:
    void TearDown() override
    {
        GetGraphicsCaps().usesDynamicImmediateGeometry = false;
        GetGraphicsCaps().hasNativeQuads = false;
    }
    void EmitVertices(GfxDevice& device, int32_t type, int count)
    {
        device.ImmediateBegin(type, nullptr);
        for (int i = 0; i < count; ++i)
            device.ImmediateVertex(float(i), 0.0f, 0.0f);
        device.ImmediateEnd();
    }
};
}  // namespace

TEST_F(ImmediateMode, TrianglesBeyondOneBatchSplitAtSevenHundredSixtyEight)
{
    GeometryRecordingDevice device;
    EmitVertices(device, kPrimitiveTriangles, 1000);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 768u);
    EXPECT_EQ(device.draws[1].ranges[0].vertexCount, 232u);
    EXPECT_EQ(device.draws[1].ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(device.draws[0].indexBuffer, nullptr);
    EXPECT_EQ(device.draws[0].streams[0].stride, 88u);
    EXPECT_EQ(device.CallsStartingWith("EndBufferWrite"),
              (Calls{"EndBufferWrite(67584)", "EndBufferWrite(20416)"}));
    // The second batch starts with vertex 768.
    EXPECT_EQ(VertexAt(device.writtenBatches[1], 0).position[0], 768.0f);
    // The own buffer is made once with room for a whole batch.
    EXPECT_EQ(device.CallsStartingWith("UpdateBuffer"), Calls{"UpdateBuffer(1,1,67584,0)"});
}

TEST_F(ImmediateMode, StripContinuesWithItsLastTwoVertices)
{
    GeometryRecordingDevice device;
    EmitVertices(device, kPrimitiveTriangleStrip, 800);
    ASSERT_EQ(device.writtenBatches.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 768u);
    // 800 - 768 new vertices after the two repeated ones.
    EXPECT_EQ(device.draws[1].ranges[0].vertexCount, 34u);
    const std::vector<uint8_t>& second = device.writtenBatches[1];
    EXPECT_EQ(VertexAt(second, 0).position[0], 766.0f);
    EXPECT_EQ(VertexAt(second, 1).position[0], 767.0f);
    EXPECT_EQ(VertexAt(second, 2).position[0], 768.0f);
}

TEST_F(ImmediateMode, IncompletePrimitivesDrawNothingButCloseTheBatch)
{
    GeometryRecordingDevice device;
    EmitVertices(device, kPrimitiveTriangles, 2);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CallsStartingWith("EndBufferWrite"), Calls{"EndBufferWrite(176)"});
    EXPECT_FALSE(device.GetImmediateModeData()->IsOpen());
    device.ClearCalls();
    device.ImmediateVertex(1, 2, 3);
    device.ImmediateEnd();
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(ImmediateMode, SecondBeginKeepsTheFirstPrimitive)
{
    GeometryRecordingDevice device;
    VertexInputBindings positionsOnly;
    positionsOnly.Bind(kVertexChannelPosition, 0);
    device.ImmediateBegin(kPrimitiveLines, &positionsOnly);
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveLines);
    EXPECT_EQ(device.draws[0].usedChannels, 1u);
    // The declaration describes the position channel only.
    const auto* declaration = static_cast<RecordingVertexDeclaration*>(device.draws[0].declaration);
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->layout, ImmediateVertexLayout(1));
}

TEST_F(ImmediateMode, AttributesGoIntoEachVertexAndBeginResetsThem)
{
    GeometryRecordingDevice device;
    device.ImmediateColor(0.5f, 0.5f, 0.5f, 0.5f);
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateNormal(0, 1, 0);
    device.ImmediateTexCoordAll(7, 8, 9);
    device.ImmediateTexCoord(1, 1, 2, 3);
    device.ImmediateTexCoord(4, 5, 5, 5);
    device.ImmediateVertex(1, 2, 3);
    device.ImmediateEnd();
    const ImmediateModeVertex vertex = VertexAt(device.writtenBatches[0], 0);
    EXPECT_EQ(vertex.color[0], 1.0f);
    EXPECT_EQ(vertex.normal[1], 1.0f);
    EXPECT_EQ(vertex.texCoords[0][0], 7.0f);
    EXPECT_EQ(vertex.texCoords[1][2], 3.0f);
    EXPECT_EQ(vertex.texCoords[3][0], 7.0f);
    EXPECT_EQ(vertex.position[2], 3.0f);
}

TEST_F(ImmediateMode, QuadsWithoutNativeSupportUseTheSharedQuadIndices)
{
    GeometryRecordingDevice device;
    EmitVertices(device, kPrimitiveQuads, 8);
    EmitVertices(device, kPrimitiveQuads, 4);
    ASSERT_EQ(device.draws.size(), 2u);
    ASSERT_NE(device.draws[0].indexBuffer, nullptr);
    EXPECT_EQ(device.draws[1].indexBuffer, device.draws[0].indexBuffer);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(device.draws[0].ranges[0].indexCount, 12u);
    EXPECT_EQ(device.CallsStartingWith("CreateIndexBuffer").size(), 1u);
    const std::vector<uint8_t>& bytes = device.BufferContents(device.draws[0].indexBuffer);
    ASSERT_EQ(bytes.size(), 2304u);
    uint16_t secondQuad[6];
    std::memcpy(secondQuad, bytes.data() + 12, sizeof(secondQuad));
    EXPECT_EQ(std::vector<uint16_t>(secondQuad, secondQuad + 6), (std::vector<uint16_t>{5, 6, 4, 6, 7, 4}));
}

TEST_F(ImmediateMode, DynamicPathDrawsChunksAndStopsWhenRefused)
{
    GetGraphicsCaps().usesDynamicImmediateGeometry = true;
    GeometryRecordingDevice device;
    ASSERT_TRUE(device.GetImmediateModeData()->UsesDynamicPath());
    EmitVertices(device, kPrimitiveTriangles, 6);
    EXPECT_EQ(device.CallsStartingWith("GetChunk"), Calls{"GetChunk(88,768,0,0)"});
    EXPECT_EQ(device.CallsStartingWith("ReleaseChunk"), Calls{"ReleaseChunk(6,0)"});
    EXPECT_EQ(device.CallsStartingWith("DrawChunk"), Calls{"DrawChunk(127,1)"});
    EXPECT_TRUE(device.CallsStartingWith("CreateVertexBuffer").empty());

    device.ClearCalls();
    device.GetRecordingVBO()->refuseChunks = true;
    EmitVertices(device, kPrimitiveTriangles, 3);
    EXPECT_EQ(device.Calls(), Calls{"GetChunk(88,768,0,0)"});
}

TEST_F(ImmediateMode, CubeEmitsTheCornersFaceByFace)
{
    GeometryRecordingDevice device;
    device.ImmediateShape(0, 0, 0, 0, 1);
    ASSERT_EQ(device.writtenBatches.size(), 1u);
    ASSERT_EQ(device.writtenBatches[0].size(), 24u * 88u);
    const float expected[24][3] = {{1, -1, -1},  {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},  {-1, -1, 1}, {1, -1, 1},
                                   {1, 1, 1},    {-1, 1, 1},   {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},
                                   {1, -1, -1},  {1, 1, -1},   {1, 1, 1},   {1, -1, 1},  {-1, -1, -1}, {1, -1, -1},
                                   {1, -1, 1},   {-1, -1, 1},  {1, 1, -1},  {-1, 1, -1}, {-1, 1, 1},  {1, 1, 1}};
    for (size_t i = 0; i < 24; ++i)
    {
        const ImmediateModeVertex vertex = VertexAt(device.writtenBatches[0], i);
        EXPECT_EQ(vertex.position[0], expected[i][0]) << i;
        EXPECT_EQ(vertex.position[1], expected[i][1]) << i;
        EXPECT_EQ(vertex.position[2], expected[i][2]) << i;
    }
}

TEST_F(ImmediateMode, SphereIsADodecahedronAroundTheCentreAndUnknownShapesLog)
{
    GeometryRecordingDevice device;
    device.ImmediateShape(1, 1, 2, 3, 2);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 108u);
    const ImmediateModeVertex first = VertexAt(device.writtenBatches[0], 0);
    EXPECT_NEAR(first.position[0], 1 + 0.607f * 2 * 1.258408f, 1e-4f);
    EXPECT_NEAR(first.position[2], 3 + 0.795f * 2 * 1.258408f, 1e-4f);
    // Every vertex lies on the circumscribed sphere.
    for (size_t i = 0; i < 108; ++i)
    {
        const ImmediateModeVertex vertex = VertexAt(device.writtenBatches[0], i);
        const float dx = vertex.position[0] - 1, dy = vertex.position[1] - 2, dz = vertex.position[2] - 3;
        EXPECT_NEAR(dx * dx + dy * dy + dz * dz, 4 * 1.258408f * 1.258408f, 2e-2f) << i;
    }

    LogCapture log;
    device.ClearCalls();
    device.ImmediateShape(2, 0, 0, 0, 1);
    EXPECT_EQ(log.CountOf("Unknown ImmediateShape"), 1u);
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(ImmediateMode, InvalidateStateResetsOnlyTheCurrentVertex)
{
    GeometryRecordingDevice device;
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateColor(0, 0, 0, 0);
    device.InvalidateState();
    EXPECT_EQ(device.GetImmediateModeData()->GetCurrentVertex().color[0], 1.0f);
    EXPECT_TRUE(device.GetImmediateModeData()->IsOpen());
    device.ImmediateEnd();
}
