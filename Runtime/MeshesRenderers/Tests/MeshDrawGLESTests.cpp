/*
 * Draws a mesh of two submeshes on a GLES device and checks the pixels, first by direct submesh
 * draws and then through a render node. Both tests share a mesh with a red rectangle on the left
 * and a green one on the right, so a wrong submesh or index range shows up as a wrong colour. The
 * second test lets a mesh renderer add itself to a node queue and calls the callback found in the
 * node. Pixels are captured before the frame ends, and the draw call count confirms one draw for
 * each submesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/VertexColorGLESFixture.h"

namespace
{
// A mesh drawn by its own draw preparation on the llvmpipe device, with a vertex-colour program.
class MeshDrawGLES : public VertexColorGLESTest
{
protected:
    void TearDown() override
    {
        // The mesh is destroyed before the base fixture takes down its own state.
        if (m_Mesh != nullptr)
            DestroyTestObject(m_Mesh);
        VertexColorGLESTest::TearDown();
    }

    Mesh* m_Mesh = nullptr;
};
}  // namespace

namespace
{
// Two rectangles, clockwise (this back end's front face): red triangles on the left, a green
// quad on the right, which the device draws from its uploaded triangle list.
Mesh* NewTwoColourMesh()
{
    // Each rectangle is listed bottom left, top left, top right, bottom right, and the index lists
    // keep that order. Reversed, they would be back faces.
    const std::vector<Vector3f> positions = {
        Vector3f(-0.9f, -0.5f, 0.0f), Vector3f(-0.9f, 0.5f, 0.0f), Vector3f(-0.1f, 0.5f, 0.0f),
        Vector3f(-0.1f, -0.5f, 0.0f), Vector3f(0.1f, -0.5f, 0.0f),  Vector3f(0.1f, 0.5f, 0.0f),
        Vector3f(0.9f, 0.5f, 0.0f),   Vector3f(0.9f, -0.5f, 0.0f)};
    std::vector<ColorRGBA32> colors(4, ColorRGBA32(255, 0, 0, 255));
    // Growing the vector fills only the new elements, so vertices 0 to 3 stay red and 4 to 7
    // become green.
    colors.resize(8, ColorRGBA32(0, 255, 0, 255));
    Mesh* mesh = NewTestMesh();
    mesh->SetVertices(positions.data(), 8);
    mesh->SetColors32(colors.data(), 8);
    // Submesh 1 has to exist before indices are set for it below.
    mesh->SetSubMeshCount(2, false);
    const int32_t left[] = {0, 1, 2, 0, 2, 3};
    const int32_t right[] = {4, 5, 6, 7};
    // EXPECT is used because an ASSERT returns without a value, which does not compile in a
    // function that returns a mesh.
    EXPECT_TRUE(mesh->SetIndices(left, 6, 0, kPrimitiveTriangles, 0));
    EXPECT_TRUE(mesh->SetIndices(right, 4, 1, kPrimitiveQuads, 0));
    return mesh;
}
}  // namespace

TEST_F(MeshDrawGLES, EachSubmeshOfATwoSubmeshMeshDrawsItsOwnColour)
{
    m_Mesh = NewTwoColourMesh();

    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GfxDevice& device = Device();
    device.BeginFrame();
    device.SetViewport({0, 0, width, height});
    device.SetWorldMatrix(Matrix4x4f());
    device.SetViewMatrix(Matrix4x4f());
    device.SetProjectionMatrix(Matrix4x4f());
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
    for (int32_t subMesh = 0; subMesh < 2; ++subMesh)
        DrawMeshSubsetImmediate(*m_Outputs.inputBindings, m_Mesh->GetDrawableMesh(), subMesh, nullptr);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    WritePNG("MeshTwoSubmeshesGLES.png", pixels, width, height);
    device.EndFrame();

    // Colours are packed as r, g, b, a from the highest byte down. The fixed coordinates fit a 64
    // x 64 image: column 16 is at about x = -0.48, inside the red rectangle, and column 48 at
    // about 0.52, inside the green one.
    EXPECT_EQ(PixelAt(pixels, width, 16, 32), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 32), 0x00FF00FFu);
    // Between the rectangles and outside them: the clear colour.
    EXPECT_EQ(PixelAt(pixels, width, 32, 32), 0x0000FFFFu);
    // Row 60 is about 0.89 away from the middle in clip space, past the rectangles' half height of
    // 0.5.
    EXPECT_EQ(PixelAt(pixels, width, 48, 60), 0x0000FFFFu);
    EXPECT_EQ(device.GetFrameStats().Backend().drawCalls, 2);
}

TEST_F(MeshDrawGLES, AMeshRenderersNodesDrawEachSubmeshInItsColour)
{
    m_Mesh = NewTwoColourMesh();
    auto* renderer =
        static_cast<MeshRenderer*>(Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(renderer, nullptr);
    // The renderer refers to the mesh by instance ID, while the fixture goes on owning the mesh
    // and destroys it in TearDown.
    renderer->SetSharedMesh(m_Mesh->GetInstanceID());

    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GfxDevice& device = Device();
    device.BeginFrame();
    device.SetViewport({0, 0, width, height});
    device.SetViewMatrix(Matrix4x4f());
    device.SetProjectionMatrix(Matrix4x4f());
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
    // One node per material slot pass, each drawn through the callback the renderer installed;
    // the node's world matrix (the renderer has no transform: identity) is loaded by the draw.
    RenderNodeQueue queue;
    // The queue is empty before this call, so the renderer's node must get index 0.
    const int32_t node = renderer->AddAsRenderNode(queue, -1, -1, 0);
    ASSERT_EQ(node, 0);
    ASSERT_NE(queue.GetNode(0).renderCallback, nullptr);
    // Both submeshes come from the same node; only the last argument changes between the two
    // draws.
    for (int32_t subMesh = 0; subMesh < 2; ++subMesh)
        queue.GetNode(0).renderCallback(queue, 0, *m_Outputs.inputBindings, subMesh);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    WritePNG("MeshRendererNodesGLES.png", pixels, width, height);
    device.EndFrame();
    // The queue is emptied while the renderer that filled its node still exists.
    queue.Cleanup();
    DeleteObject(renderer);

    EXPECT_EQ(PixelAt(pixels, width, 16, 32), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 32), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(pixels, width, 32, 32), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 60), 0x0000FFFFu);
    EXPECT_EQ(device.GetFrameStats().Backend().drawCalls, 2);
}
