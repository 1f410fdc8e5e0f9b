/*
 * Runs the whole device skinning path on a real GLES device and checks the picture it leaves. A
 * quad bound to one bone is skinned by UpdateAllSkinnedMeshes, the skinned output replaces the
 * mesh's stream 0, and the draw is read back pixel by pixel. Skinning has to come before the draw,
 * since the draw reads the buffer that skinning fills. The fixture records the objects it makes
 * and destroys them before the base fixture is torn down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Runtime/MeshesRenderers/SkinnedMeshRenderer.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/SkinningTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/VertexColorGLESFixture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// A red quad on the left half of the view, every vertex fully on one bone; the bone stands one
// unit to the right of where the bind pose put it, so skinning moves the quad into the right half.
Mesh* NewSkinnedQuad()
{
    Mesh* mesh = NewTestMesh();
    const BoneInfluence weights[4] = {{{1, 0, 0, 0}, {0, 0, 0, 0}},
                                      {{1, 0, 0, 0}, {0, 0, 0, 0}},
                                      {{1, 0, 0, 0}, {0, 0, 0, 0}},
                                      {{1, 0, 0, 0}, {0, 0, 0, 0}}};
    mesh->SetSkinWeights(weights, 4);
    const Vector3f positions[4] = {{-0.9f, -0.5f, 0}, {-0.9f, 0.5f, 0}, {-0.1f, 0.5f, 0}, {-0.1f, -0.5f, 0}};
    const ColorRGBA32 colors[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255),
                                   ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255)};
    mesh->SetVertices(positions, 4);
    mesh->SetColors32(colors, 4);
    // Clockwise: this back end's front face.
    const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles);
    // An identity bind pose leaves the bone's own transform as the whole skinning matrix, so x
    // -0.9 becomes 0.1 and x -0.1 becomes 0.9.
    Matrix4x4f bindPose;
    mesh->SetBindPoses(&bindPose, 1);
    const uint32_t hash = 1;
    mesh->SetBoneNameHashes(&hash, 1, 0);
    return mesh;
}

class DeviceSkinningGLES : public VertexColorGLESTest
{
protected:
    void TearDown() override
    {
        // Objects are kept by instance ID, so one that is already gone resolves to null and is
        // skipped. The mesh goes after the renderer that uses it.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object, true);
        if (m_Mesh != nullptr)
            DestroyTestObject(m_Mesh);
        VertexColorGLESTest::TearDown();
    }
    GameObject* NewObject(const char* name, const Vector3f& position)
    {
        GameObject* object = CreateGameObjectWithHideFlags(name, true, 0, {"Transform"});
        m_Objects.push_back(object->GetInstanceID());
        GetTransformOf(*object)->SetPositionAndRotation(position, Quaternionf(0, 0, 0, 1));
        return object;
    }

    Mesh* m_Mesh = nullptr;
    std::vector<int> m_Objects;
};
}  // namespace

TEST_F(DeviceSkinningGLES, ABoneMovesTheQuadOnTheDeviceAndTheDrawShowsItThere)
{
    if (!Api().Caps().hasGPUSkinning)
        GTEST_SKIP() << "no transform feedback";
    DeviceSkinningSwitch on(true, true);
    m_Mesh = NewSkinnedQuad();
    GameObject* body = NewObject("Body", Vector3f(0, 0, 0));
    auto* renderer = static_cast<SkinnedMeshRenderer*>(ProduceComponent(*body, SkinnedRendererStandIn::kClassID, nullptr));
    ASSERT_NE(renderer, nullptr);
    renderer->SetMesh(m_Mesh);
    // The list position is the bone index: entry 0 pairs with bind pose 0 and with index 0 in the
    // weights.
    renderer->SetBones({GetTransformOf(*NewObject("Bone", Vector3f(1.0f, 0, 0)))});
    renderer->SetQuality(1);
    renderer->AddToSkinnedRegistry();

    GfxDevice& device = Device();
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    device.BeginFrame();
    // Cleared right before the pass, so the counters checked below hold this pass alone.
    device.ResetFrameStats();
    UpdateAllSkinnedMeshes(true, nullptr);
    renderer->RemoveFromSkinnedRegistry();
    ASSERT_NE(renderer->GetDeviceSkinPose(), nullptr) << "skinned on the device";
    EXPECT_EQ(renderer->GetGeometryJobFence(), 0u) << "not by a CPU job";
    EXPECT_EQ(device.GetFrameStats().Backend().skinnedMeshes, 1);
    EXPECT_EQ(device.GetFrameStats().Backend().skinnedVertices, 4);

    device.SetViewport({0, 0, width, height});
    // With three identity matrices the skinned positions are already clip coordinates: x 0.1 lands
    // at (0.1 + 1) * 32 = 35.2 in a view 64 pixels wide.
    device.SetWorldMatrix(Matrix4x4f());
    device.SetViewMatrix(Matrix4x4f());
    device.SetProjectionMatrix(Matrix4x4f());
    // Blue shares no channel with the red quad, so a pixel tells at once whether the quad covers
    // it.
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
    // The mesh's own streams with the skinned output in place of its stream 0.
    PreparedMeshBuffers buffers;
    bool tooManyStreams = false;
    ASSERT_TRUE(PrepareRenderingDataBuffers(device, *m_Mesh->GetRenderingData(), nullptr, renderer->GetDeviceOutput(),
                                            m_Outputs.inputBindings->usedChannels, 0, buffers, tooManyStreams));
    DrawPreparedMeshSubset(buffers, m_Mesh->GetDrawableMesh(), *m_Outputs.inputBindings, 0);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    // Written before the pixel checks, so a failing run still leaves its picture.
    WritePNG("SkinnedQuadGLES.png", pixels, width, height);
    device.EndFrame();

    // The quad spans x in [0.1, 0.9] after skinning: pixels 35-60 of 64; its bind-pose place is clear.
    EXPECT_EQ(PixelAt(pixels, width, 48, 32), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 38, 24), 0xFF0000FFu);
    // Pixel 16 is about x -0.48, the middle of the unskinned quad: red here would mean that the
    // draw read the mesh's own positions.
    EXPECT_EQ(PixelAt(pixels, width, 16, 32), 0x0000FFFFu);
    // Columns 32 and 62 lie just outside the two edges, at about x 0.02 and 0.95, and so bound the
    // shift from both sides.
    EXPECT_EQ(PixelAt(pixels, width, 32, 32), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, 62, 32), 0x0000FFFFu);
}
