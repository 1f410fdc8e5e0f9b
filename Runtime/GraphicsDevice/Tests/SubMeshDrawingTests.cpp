/*
 * Checks how the sub-mesh and procedural draw functions turn a mesh, the device state and the
 * graphics capabilities into recorded draws. The fixture makes a recording device current, so the
 * free functions reach it without being handed it, and the tests read back its draws, call strings
 * and frame statistics. These records add up within a test unless it clears them, so several
 * expected numbers depend on the calls made before them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GeometryRecordingDevice.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "TestMesh.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Calls = std::vector<std::string>;

class SubMeshDrawing : public testing::Test
{
protected:
    SubMeshDrawing() : mesh({{kVertexChannelPosition, 3}}, 4)
    {
        // The earlier device is remembered here and put back in the destructor body, which runs
        // before the device member is destroyed, so the current device never points at a dead
        // object.
        previous = PeekGfxDevice();
        SetGfxDevice(&device);
        channels.Bind(kVertexChannelPosition, 0);
    }
    ~SubMeshDrawing() override
    {
        SetGfxDevice(previous);
        // The capabilities are shared state that outlives the fixture. A test that turns them on
        // would otherwise change what the next test is allowed to draw.
        GetGraphicsCaps().hasInstancing = false;
        GetGraphicsCaps().hasComputeShaders = false;
    }

    GeometryRecordingDevice device;
    GfxDevice* previous = nullptr;
    TestMesh mesh;
    VertexInputBindings channels;
};
}  // namespace

TEST_F(SubMeshDrawing, AnIndexPastTheEndDrawsTheLastSubMesh)
{
    mesh.AddSubMesh(kPrimitiveTriangles, 3);
    mesh.AddSubMesh(kPrimitiveTriangles, 6);
    mesh.AddSubMesh(kPrimitiveTriangles, 9);
    // 7 is past the end, -1 is negative and 2 is the real last sub-mesh; all three must give the 9
    // indices that only the last sub-mesh has.
    for (int32_t index : {7, -1, 2})
    {
        device.draws.clear();
        DrawMeshSubsetImmediate(channels, mesh, index, nullptr);
        ASSERT_EQ(device.draws.size(), 1u) << index;
        EXPECT_EQ(device.draws[0].ranges[0].indexCount, 9u) << index;
        EXPECT_EQ(device.draws[0].indexBuffer, &mesh.indexBuffer);
    }
    EXPECT_EQ(SelectSubMeshIndex(mesh, 1), 1);
}

TEST_F(SubMeshDrawing, MeshesWithoutSubMeshesGpuDataOrVerticesDrawNothing)
{
    // Index 0 comes back even though there is no sub-mesh 0, so a caller must still check that the
    // mesh has one before using the index.
    EXPECT_EQ(SelectSubMeshIndex(mesh, 3), 0);
    DrawMeshSubsetImmediate(channels, mesh, 0, nullptr);

    mesh.AddSubMesh(kPrimitiveTriangles, 3);
    mesh.hasGpuData = false;
    DrawMeshSubsetImmediate(channels, mesh, 0, nullptr);

    // GPU data is switched back on so that the zero vertex count is the only reason left to skip
    // the draw. The draws are never cleared here, so the one check at the end covers all three
    // attempts.
    mesh.hasGpuData = true;
    mesh.subMeshes[0].vertexCount = 0;
    DrawMeshSubsetImmediate(channels, mesh, 0, nullptr);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(SubMeshDrawing, QuadsAndStripsFollowTheTessellationRule)
{
    // Both sub-meshes have 4 indices of their own and 6 as a triangle list: one quad, or a strip
    // of four, makes two triangles. The index count therefore tells which form was drawn.
    mesh.AddSubMesh(kPrimitiveQuads, 4, 6);
    mesh.AddSubMesh(kPrimitiveTriangleStrip, 4, 6);
    struct Case
    {
        bool tessellation;
        int32_t subMesh;
        int32_t topology;
        uint32_t indexCount;
    };
    // Without tessellation quads become the triangle list and strips stay as they are; with it
    // quads stay as they are and strips become the list.
    const Case cases[] = {{false, 0, kPrimitiveTriangles, 6},
                          {false, 1, kPrimitiveTriangleStrip, 4},
                          {true, 0, kPrimitiveQuads, 4},
                          {true, 1, kPrimitiveTriangles, 6}};
    for (const Case& c : cases)
    {
        device.draws.clear();
        device.tessellationActive = c.tessellation;
        DrawMeshSubsetImmediate(channels, mesh, c.subMesh, nullptr);
        ASSERT_EQ(device.draws.size(), 1u);
        EXPECT_EQ(device.draws[0].ranges[0].topology, c.topology) << c.tessellation << c.subMesh;
        EXPECT_EQ(device.draws[0].ranges[0].indexCount, c.indexCount) << c.tessellation << c.subMesh;
        if (c.topology == kPrimitiveTriangles)
        {
            // The converted triangles lie elsewhere in the index buffer, so the draw must start at
            // the list's own offset as well as use its count.
            EXPECT_EQ(device.draws[0].ranges[0].firstByte, mesh.subMeshes[size_t(c.subMesh)].triangleListFirstByte);
        }
    }
}

TEST_F(SubMeshDrawing, DrawWithMatrixRestoresViewAndWorld)
{
    mesh.AddSubMesh(kPrimitiveTriangles, 3);
    mesh.AddSubMesh(kPrimitiveTriangles, 6);
    Matrix4x4f view;
    view.Get(0, 3) = 5.0f;
    Matrix4x4f world;
    world.Get(1, 3) = 6.0f;
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    Matrix4x4f camera;
    camera.Get(2, 3) = 7.0f;
    Matrix4x4f object;
    object.Get(0, 0) = 2.0f;
    // Sub-mesh -1 draws both sub-meshes here, which gives the two draws expected below.
    DrawMeshWithMatrixDefault(channels, mesh, object, -1, &camera);
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.GetViewMatrix().Get(0, 3), 5.0f);
    EXPECT_EQ(device.GetWorldMatrix().Get(1, 3), 6.0f);
    // The object matrix had 2 in this cell, so reading 1 shows that the device's own world matrix
    // is back.
    EXPECT_EQ(device.GetWorldMatrix().Get(0, 0), 1.0f);
}

TEST_F(SubMeshDrawing, ProceduralDrawsCheckTheCapabilities)
{
    LogCapture log;
    DrawProcedural(kPrimitiveTriangles, 6, 1);
    DrawProcedural(kPrimitiveTriangles, 6, 2);
    EXPECT_EQ(log.CountOf("Can't do instanced Graphics.DrawProcedural"), 1u);
    EXPECT_EQ(device.CallsStartingWith("DrawNullGeometry"), Calls{"DrawNullGeometry(0,6,1)"});
    // The refused two-instance draw must leave the statistics alone: 6 vertices and one draw call
    // come from the first draw.
    EXPECT_EQ(device.GetFrameStats().Backend().vertices, 6);
    EXPECT_EQ(device.GetFrameStats().Backend().drawCalls, 1);

    GetGraphicsCaps().hasInstancing = true;
    DrawProcedural(kPrimitiveTriangles, 6, 3);
    // Three instances of 6 vertices add 18 to the earlier 6.
    EXPECT_EQ(device.GetFrameStats().Backend().vertices, 24);
    EXPECT_EQ(device.GetFrameStats().Backend().primitives, 24);

    DrawProceduralIndirect(kPrimitiveTriangles, 4, 16);
    EXPECT_EQ(log.CountOf("Can't do indirect Graphics.DrawProcedural"), 1u);
    GetGraphicsCaps().hasComputeShaders = true;
    DrawProceduralIndirect(kPrimitiveTriangles, 0, 16);
    EXPECT_EQ(log.CountOf("Graphics.DrawProcedural with invalid buffer"), 1u);
    // Neither refused indirect draw is counted, the one without compute shaders nor the one with
    // buffer 0, so the count stays at the two direct draws.
    EXPECT_EQ(device.GetFrameStats().Backend().drawCalls, 2);
    DrawProceduralIndirect(kPrimitiveTriangles, 4, 16);
    EXPECT_EQ(device.CallsStartingWith("DrawNullGeometryIndirect"), Calls{"DrawNullGeometryIndirect(0,4,16)"});
    EXPECT_EQ(device.GetFrameStats().Backend().drawCalls, 3);
    // An indirect draw adds 1 to the vertex statistic, from 24 to 25, not the number of vertices
    // it will draw.
    EXPECT_EQ(device.GetFrameStats().Backend().vertices, 25);
}

TEST_F(SubMeshDrawing, DynamicFallbackCopiesTheMeshOnlyWhereNeeded)
{
    mesh.AddSubMesh(kPrimitiveTriangles, 6);
    // Renderer 8 draws from the mesh's own buffers.
    DrawMeshDynamicFallback(channels, mesh, 1);
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_TRUE(device.CallsStartingWith("GetChunk").empty());

    // With renderer code 0 the fallback copies the mesh into the dynamic vertex buffer instead.
    GeometryRecordingDevice copying(0);
    SetGfxDevice(&copying);
    DrawMeshDynamicFallback(channels, mesh, 1);
    // The chunk has a stride of 12 bytes, three floats for a position, with room for 4 vertices
    // and 6 indices.
    EXPECT_EQ(copying.CallsStartingWith("GetChunk"), Calls{"GetChunk(12,4,6,0)"});
    EXPECT_EQ(copying.CallsStartingWith("ReleaseChunk"), Calls{"ReleaseChunk(4,6)"});
    EXPECT_EQ(copying.CallsStartingWith("DrawChunk"), Calls{"DrawChunk(1,1)"});
    const RecordingDynamicVBO& vbo = *copying.GetRecordingVBO();
    EXPECT_EQ(std::vector<uint8_t>(vbo.vertices.begin(), vbo.vertices.end()), mesh.vertices);
    EXPECT_EQ(vbo.indices, mesh.indices);

    // A mask the mesh's stream does not hold exactly would copy the wrong bytes: nothing drawn.
    copying.ClearCalls();
    // Mask 1 matched the position-only mesh above, but here it leaves out the normals that the
    // vertices also hold. Mask 0 below asks for no channel at all.
    TestMesh withNormals({{kVertexChannelPosition, 3}, {kVertexChannelNormal, 3}}, 4);
    withNormals.AddSubMesh(kPrimitiveTriangles, 6);
    DrawMeshDynamicFallback(channels, withNormals, 0x1);
    DrawMeshDynamicFallback(channels, mesh, 0x0);
    EXPECT_TRUE(copying.CallsStartingWith("DrawChunk").empty());
    // The copying device is destroyed when this body ends, so it must stop being the current
    // device first.
    SetGfxDevice(&device);
}
