/*
 * Draws three tinted sprites as one batch through the GLES device and checks the result by reading
 * pixels back. The fixture adds a job scheduler to the device fixture it extends, because the
 * batch is written by jobs, and keeps the sprite and game objects for TearDown. The test queues
 * one render node per renderer, sets identity view and projection so that world positions are clip
 * positions, draws, and captures the frame before ending it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/SpriteTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/VertexColorGLESFixture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Sprites batched by geometry jobs on the job workers into the GLES device's dynamic buffer,
// drawn on llvmpipe with a vertex-colour program.
class SpriteDrawGLES : public VertexColorGLESTest
{
protected:
    void SetUp() override
    {
        VertexColorGLESTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here as well, or setup would carry on without a usable device.
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateDefaultJobScheduler();
    }
    void TearDown() override
    {
        // Game objects go first, while the sprite their renderers refer to still exists, and the
        // base fixture is torn down last.
        for (GameObject* object : m_GameObjects)
            DestroyObjectImmediate(object, true);
        if (m_Sprite != nullptr)
            DestroyTestObject(m_Sprite);
        DestroyGlobalJobScheduler();
        VertexColorGLESTest::TearDown();
    }
    // m_Sprite must be set before the first call, since it is dereferenced here. The new object is
    // listed in m_GameObjects, which TearDown destroys.
    SpriteRenderer* NewRenderer(const Vector3f& position, const ColorRGBA& color)
    {
        GameObject* object = CreateGameObjectWithHideFlags("Sprite", true, 0, {"Transform"});
        m_GameObjects.push_back(object);
        auto* renderer = static_cast<SpriteRenderer*>(ProduceComponent(*object, SpriteRenderer::kClassID, nullptr));
        renderer->SetSprite(m_Sprite->GetInstanceID());
        renderer->SetColor(color);
        static_cast<Transform*>(object->GetTransform())->SetPosition(position);
        renderer->MarkTransformChanged();
        return renderer;
    }

    Sprite* m_Sprite = nullptr;
    std::vector<GameObject*> m_GameObjects;
};
}  // namespace

TEST_F(SpriteDrawGLES, ABatchOfSpritesDrawsEachInItsColourWhereItLies)
{
    // One quad sprite 0.6 wide, placed three times across clip space: red left, green right
    // (mirrored, which must not change where it lies), blue-green at the top centre.
    m_Sprite = NewTestSprite();
    // The size is half an edge: the left sprite, centred at (-0.5, -0.3), covers x -0.8 to -0.2
    // and y -0.6 to 0.
    SetQuadMesh(*m_Sprite, 0.3f);
    RenderNodeQueue queue(kMemTempAlloc);
    std::vector<uint32_t> nodes;
    nodes.push_back(uint32_t(NewRenderer(Vector3f(-0.5f, -0.3f, 0), ColorRGBA(1, 0, 0, 1))->AddAsRenderNode(queue, 0, 0, -1)));
    SpriteRenderer* mirrored = NewRenderer(Vector3f(0.5f, -0.3f, 0), ColorRGBA(0, 1, 0, 1));
    mirrored->SetFlipX(true);
    nodes.push_back(uint32_t(mirrored->AddAsRenderNode(queue, 0, 0, -1)));
    nodes.push_back(uint32_t(NewRenderer(Vector3f(0, 0.6f, 0), ColorRGBA(0, 1, 1, 1))->AddAsRenderNode(queue, 0, 0, -1)));

    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GfxDevice& device = Device();
    device.BeginFrame();
    device.SetViewport({0, 0, width, height});
    device.SetViewMatrix(Matrix4x4f());
    device.SetProjectionMatrix(Matrix4x4f());
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
    // Sprite passes draw both faces: a flip mirrors the triangles' winding.
    RasterStateDescription bothFaces;
    bothFaces.cullMode = 0;
    device.SetRasterState(device.CreateRasterState(bothFaces));
    // Counting restarts after the clear, so the draw call count checked at the end covers the
    // batch alone: three sprites, one call.
    device.ResetFrameStats();
    SpriteRenderer::DrawBatch(queue, nodes.data(), uint32_t(nodes.size()), *m_Outputs.inputBindings);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    WritePNG("SpriteBatchGLES.png", pixels, width, height);
    device.EndFrame();
    queue.Cleanup();

    // Clip x -0.5 is pixel width/4, y -0.3 about 35% up the frame.
    const int leftX = width / 4, rightX = width * 3 / 4, lowY = int(height * 0.35f), topY = int(height * 0.8f);
    // Pixel values read red, green, blue, alpha from the top byte down, so 0xFF0000FF is opaque
    // red and the clear colour is 0x0000FFFF.
    EXPECT_EQ(PixelAt(pixels, width, leftX, lowY), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, rightX, lowY), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(pixels, width, width / 2, topY), 0x00FFFFFFu);
    // Between and around the sprites: the clear colour.
    EXPECT_EQ(PixelAt(pixels, width, width / 2, lowY), 0x0000FFFFu);
    // The top sprite spans x -0.3 to 0.3 and the red one ends at y 0, so clip (-0.5, 0.6) touches
    // neither.
    EXPECT_EQ(PixelAt(pixels, width, leftX, topY), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, 2, 2), 0x0000FFFFu);
    EXPECT_EQ(device.GetFrameStats().Backend().drawCalls, 1);
}
