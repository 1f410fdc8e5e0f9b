// Sprites drawn through a camera's forward path on llvmpipe frame after frame, bracketed as the
// player loop brackets a frame: runs of sprites reach the sprite batch, and each frame's dynamic
// geometry lands in buffers the device keeps from frame to frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/StoredGLES3Shader.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
// The 64 x 64 frame as a 16 x 16 grid of 4-pixel cells. A sprite is 2 x 2 pixels centred in its
// cell, so a cell's corner pixel is never covered and its pixel (2, 2) is covered exactly when a
// sprite lies in it.
constexpr int kCellSize = 4;
constexpr int kCells = 16;
constexpr float kHalfSprite = 1.0f;
constexpr float kClearGrey = 0.2f;
constexpr uint32_t kClearPixel = 0x333333FFu;

const char kSpriteShaderText[] =
    "Shader \"Test/Sprite\" {\n"
    " SubShader { Tags { \"Queue\" = \"Transparent\" } Pass {\n"
    "  Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    " Fallback Off\n"
    "}\n";

// Sprite i's colour, different for every sprite, so a sprite drawn in another's cell shows.
ColorRGBA32 SpriteColor(int i)
{
    return ColorRGBA32(uint8_t(2 * i), uint8_t(255 - i), 128, 255);
}

uint32_t PixelOf(const ColorRGBA32& color)
{
    return (uint32_t(color.r) << 24) | (uint32_t(color.g) << 16) | (uint32_t(color.b) << 8) | color.a;
}

// Where sprite i lies in a frame, computed from the frame number alone: every other cell of its
// row at the start, one cell further right each frame, wrapping at the right edge.
struct Cell
{
    int column;
    int row;
};

Cell CellOf(int sprite, int frame)
{
    const int row = (sprite / (kCells / 2)) % kCells;
    const int startColumn = 2 * (sprite % (kCells / 2)) + (row & 1);
    return Cell{(startColumn + frame) % kCells, row};
}

class SpriteSceneGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        // The declarations the formats cache belong to this test's device.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        SetTestScreenSize(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());

        m_Shader = NewStoredGLES3Shader("Test/Sprite", kSpriteShaderText, kVertexColorProgram);
        ASSERT_TRUE(m_Shader->IsSupported());
        m_Material = Material::CreateMaterial(m_Shader, 0);
        m_Sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Sprite->SetName("square");
        SharedSpriteRenderData& data = m_Sprite->EditSharedRenderData();
        const float h = kHalfSprite;
        const SpriteVertex corners[4] = {{Vector3f(-h, -h, 0), Vector2f(0, 0)}, {Vector3f(-h, h, 0), Vector2f(0, 1)},
                                         {Vector3f(h, h, 0), Vector2f(1, 1)}, {Vector3f(h, -h, 0), Vector2f(1, 0)}};
        data.vertices.append(corners, corners + 4);
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        data.indices.append(indices, indices + 6);

        const float width = float(GLESDeviceTestShell::Width());
        const float height = float(GLESDeviceTestShell::Height());
        Camera* camera = NewCamera("Camera");
        CameraTransformOf(*camera).SetPosition(Vector3f(0.5f * width, 0.5f * height, -10.0f));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(0.5f * height);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBA(kClearGrey, kClearGrey, kClearGrey, 1.0f));
        camera->SetRenderingPath(kRenderPathForward);
        camera->SetNear(0.3f);
        camera->SetFar(100.0f);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            for (GameObject* object : m_Sprites)
                DestroyObjectImmediate(object, true);
            DestroyTestObjects();
            for (Object* object : {static_cast<Object*>(m_Sprite), static_cast<Object*>(m_Material),
                                   static_cast<Object*>(m_Shader)})
                if (object != nullptr)
                    DestroyObjectImmediate(object, true);
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            DestroyGlobalJobScheduler();
            DestroyMeshVertexFormatManager();
            CreateMeshVertexFormatManager();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
            SetTestScreenSize(200, 100);
        }
        GfxDeviceGLESTest::TearDown();
    }

    void AddSprites(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            GameObject* object = CreateGameObjectWithTransform("Sprite");
            m_Sprites.push_back(object);
            auto* renderer = static_cast<SpriteRenderer*>(ProduceComponent(*object, SpriteRenderer::kClassID, nullptr));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(m_Material->GetInstanceID(), 0);
            renderer->SetSprite(m_Sprite->GetInstanceID());
            const ColorRGBA32 color = SpriteColor(i);
            renderer->SetColor(ColorRGBA(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f));
        }
    }
    void PlaceSprites(int frame)
    {
        for (size_t i = 0; i < m_Sprites.size(); ++i)
        {
            const Cell cell = CellOf(int(i), frame);
            auto* transform = static_cast<Transform*>(m_Sprites[i]->GetTransform());
            transform->SetPosition(Vector3f(float(cell.column * kCellSize + kCellSize / 2),
                                            float(cell.row * kCellSize + kCellSize / 2), 0.0f));
        }
    }

    // One frame as the player loop brackets it; `readBack` receives the frame before it ends.
    void DrawFrame(std::vector<uint8_t>* readBack = nullptr)
    {
        GfxDeviceGLES& device = Device();
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        // The camera clears a target whose size the device does not know with the built-in
        // clear shader, which this test's data lacks: the frame starts cleared here instead.
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{kClearGrey, kClearGrey, kClearGrey, 1.0f}, 1.0f, 0);
        device.ResetFrameStats();
        UpdateAllRenderers();
        GetRenderManager().RenderCameras(0);
        m_FrameDrawCalls = device.GetFrameStats().Backend().drawCalls;
        if (readBack != nullptr)
        {
            const int width = GLESDeviceTestShell::Width();
            const int height = GLESDeviceTestShell::Height();
            readBack->assign(size_t(width) * size_t(height) * 4, 0x5A);
            EXPECT_TRUE(device.CaptureScreenshot(0, 0, width, height, readBack->data()));
        }
        device.EndFrame();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
    }

    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    Sprite* m_Sprite = nullptr;
    std::vector<GameObject*> m_Sprites;
    int m_FrameDrawCalls = 0;
};
}  // namespace

TEST_F(SpriteSceneGLES, SeventyThousandSpriteDrawsLandWhereTheirLastFramePutsThemWithoutNewBuffersInSteadyState)
{
    constexpr int kSpriteCount = kCells * kCells / 2;
    constexpr int kDraws = 70000;
    constexpr int kFrames = (kDraws + kSpriteCount - 1) / kSpriteCount;
    AddSprites(kSpriteCount);

    // The first frame's chunk takes the dynamic buffer's first device buffer, every later frame's
    // its second; the third frame finds the second frame's storage still read by the GPU and
    // takes a spare, which from then on alternates with it. Nothing is made after that.
    constexpr int kSteadyFrame = 2;
    int64_t steadyBuffers = -1;
    std::vector<int> framesWithOtherBufferCounts;
    std::vector<uint8_t> pixels;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        PlaceSprites(frame);
        DrawFrame(frame == kFrames - 1 ? &pixels : nullptr);
        const int64_t live = Api().GetLiveBufferCount();
        if (frame == kSteadyFrame)
            steadyBuffers = live;
        else if (frame > kSteadyFrame && live != steadyBuffers && framesWithOtherBufferCounts.size() < 8)
            framesWithOtherBufferCounts.push_back(frame);
    }
    WritePNG("SpriteSceneLastFrame.png", pixels, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());

    EXPECT_TRUE(framesWithOtherBufferCounts.empty())
        << "the live GL buffer count left " << steadyBuffers << " first in frame "
        << framesWithOtherBufferCounts.front() << ", now " << Api().GetLiveBufferCount();
    // One material, one sprite and one sorting key: one batch, one draw.
    EXPECT_EQ(m_FrameDrawCalls, 1);

    std::vector<int> spriteInCell(kCells * kCells, -1);
    for (int i = 0; i < kSpriteCount; ++i)
    {
        const Cell cell = CellOf(i, kFrames - 1);
        spriteInCell[size_t(cell.row * kCells + cell.column)] = i;
    }
    const int width = GLESDeviceTestShell::Width();
    int misplaced = 0;
    for (int row = 0; row < kCells; ++row)
    {
        for (int column = 0; column < kCells; ++column)
        {
            const int sprite = spriteInCell[size_t(row * kCells + column)];
            const uint32_t expected = sprite >= 0 ? PixelOf(SpriteColor(sprite)) : kClearPixel;
            const int x = column * kCellSize;
            const int y = row * kCellSize;
            const uint32_t inside = PixelAt(pixels, width, x + kCellSize / 2, y + kCellSize / 2);
            const uint32_t corner = PixelAt(pixels, width, x, y);
            if (inside != expected || corner != kClearPixel)
            {
                if (++misplaced <= 4)
                    ADD_FAILURE() << "cell (" << column << ", " << row << ") shows " << std::hex << inside
                                  << " with corner " << corner << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(misplaced, 0);
}

TEST_F(SpriteSceneGLES, TenThousandSpritesOfOneMaterialDrawInAsManyCallsAsTheBatchVertexLimitNeeds)
{
    constexpr int kSpriteCount = 10000;
    AddSprites(kSpriteCount);
    PlaceSprites(0);
    DrawFrame();
    // A group holds at most 32767 vertices and 128 jobs of 64 sprites: 8191 quads.
    constexpr int kQuadsPerGroup = int(kSpriteBatchMaxVertices / 4) < int(kSpriteBatchMaxJobs * kSpriteBatchSpritesPerJob)
                                       ? int(kSpriteBatchMaxVertices / 4)
                                       : int(kSpriteBatchMaxJobs * kSpriteBatchSpritesPerJob);
    EXPECT_EQ(m_FrameDrawCalls, (kSpriteCount + kQuadsPerGroup - 1) / kQuadsPerGroup);
}
