/*
 * Plays a clip on a two-bone skinned bar, draws the result and checks single pixels. BuildScene
 * sets up the bones, animator and renderer; the frame loop then moves the bones, SkinnedBarMesh
 * skins the bar on the CPU and copies the result into a plain mesh, and Draw renders that mesh and
 * reads the pixels back. The frames must run before the skinning, which takes the bones as they
 * stand at that moment. Red stands for the bar and blue for the background, so each check asks
 * whether a point is covered.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"
#include "Runtime/MeshesRenderers/Tests/VertexColorGLESFixture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Packed as red, green, blue, alpha from the top byte down, to compare directly with what PixelAt
// returns. Red is the bar's vertex colour, blue the clear colour in Draw.
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kBlue = 0x0000FFFFu;
// In view units: the bar is 0.2 wide and each of its two segments 0.5 long, so it stays inside the
// [-1, 1] square when the upper part turns.
constexpr float kHalfWidth = 0.1f;
constexpr float kSegment = 0.5f;

// Takes a produced mesh through Reset and AfterLoad before it is filled. The caller has to see to
// its destruction; the fixture does so through m_Assets.
Mesh* NewMesh()
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(4);
    return mesh;
}

// Two red quads in the view's plane, clockwise (the back end's front face): the lower one from
// y -0.5 to 0 on bone 0, the upper one from 0 to 0.5 on bone 1.
void FillBar(Mesh& mesh, const std::vector<Vector3f>& positions)
{
    // The vertex count is fixed at eight, so positions must hold at least that many.
    const std::vector<ColorRGBA32> colors(8, ColorRGBA32(255, 0, 0, 255));
    mesh.SetVertices(positions.data(), 8);
    mesh.SetColors32(colors.data(), 8);
    // Each quad is split along the diagonal from its first to its third corner. The quads share no
    // vertices, even where they meet at y 0, so each can follow its own bone rigidly.
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    mesh.SetTriangles(triangles, 12, 0, kPrimitiveTriangles);
}

// Corners run bottom left, top left, top right, bottom right, the order FillBar's indices rely on.
// The first quad is (-0.1, -0.5), (-0.1, 0), (0.1, 0), (0.1, -0.5).
std::vector<Vector3f> BindPoseBar()
{
    std::vector<Vector3f> positions;
    for (float bottom : {-kSegment, 0.0f})
    {
        positions.push_back(Vector3f(-kHalfWidth, bottom, 0.0f));
        positions.push_back(Vector3f(-kHalfWidth, bottom + kSegment, 0.0f));
        positions.push_back(Vector3f(kHalfWidth, bottom + kSegment, 0.0f));
        positions.push_back(Vector3f(kHalfWidth, bottom, 0.0f));
    }
    return positions;
}

Mesh* NewSkinnedBar()
{
    Mesh* mesh = NewMesh();
    FillBar(*mesh, BindPoseBar());
    // Each vertex has its full weight on one bone: vertices 0 to 3 on bone 0, 4 to 7 on bone 1.
    std::vector<BoneInfluence> weights(8);
    for (size_t v = 0; v < 8; ++v)
        weights[v] = BoneInfluence{{1.0f, 0.0f, 0.0f, 0.0f}, {v < 4 ? 0 : 1, 0, 0, 0}};
    mesh->SetSkinWeights(weights.data(), 8);
    // Bone 0 stands at (0, -0.5), bone 1 at the origin: the bind poses are their inverses.
    Matrix4x4f bindPoses[2];
    // Moves the lower quad into its bone's space: a vertex at y -0.5 lands at 0. The second matrix
    // keeps its default, the identity, as that bone stands at the origin.
    bindPoses[0].SetTranslate(Vector3f(0.0f, kSegment, 0.0f));
    mesh->SetBindPoses(bindPoses, 2);
    return mesh;
}

// The upper bone turned about z: 0 degrees at 0 s, 90 at 0.5 s and after; dense frames of the
// quaternion at 2 frames a second.
AnimationClip* NewTurningClip()
{
    // The path is relative to the animator's object "Bar" and must match the names given in
    // BuildScene.
    const GenericBinding rotation = RotationBinding("Lower/Upper");
    // Sine and cosine of 45 degrees, half of the 90 degree turn. The curves below are x, y, z and
    // w, so the samples at 0.5 s and 1 s are both (0, 0, s, c).
    const float s = std::sin(0.25f * 3.14159265f);
    const float c = std::cos(0.25f * 3.14159265f);
    return NewDenseClip({{rotation, {0.0f, 0.0f, 0.0f}},
                         {rotation, {0.0f, 0.0f, 0.0f}},
                         {rotation, {0.0f, s, s}},
                         {rotation, {1.0f, c, c}}},
                        2.0f, false);
}

// The renderer's pixel of a point in the view (identity matrices: the view is [-1, 1] square),
// rows bottom first as the device reads them.
uint32_t PixelOfPoint(const std::vector<uint8_t>& pixels, const glm::dvec3& point)
{
    // Maps -1 to pixel 0 and 1 to the full width or height, so a point has to lie below 1 to hit a
    // pixel. At a width of 100, x -0.45 gives 27.5 and so column 27.
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    const int x = int(std::floor((point.x + 1.0) * 0.5 * width));
    const int y = int(std::floor((point.y + 1.0) * 0.5 * height));
    return PixelAt(pixels, width, x, y);
}

// An Animator on "Bar" drives bones "Lower" and "Lower/Upper" of a skinned two-bone bar through
// a controller of one state; the renderer skins it on the CPU and the llvmpipe device draws it.
class AnimatorSkinnedBarGLES : public VertexColorGLESTest
{
protected:
    // The scene goes first, because its animator and renderer use the assets, and the base class
    // is torn down last. The root is still null if no scene was built.
    void TearDown() override
    {
        if (m_Root != nullptr)
            DestroyObjectImmediate(m_Root, true);
        for (Object* object : m_Assets)
            DestroyTestObject(object);
        VertexColorGLESTest::TearDown();
    }

    // The local position is set after parenting and is therefore measured from the parent.
    GameObject* NewChild(const char* name, Transform* parent, const Vector3f& position)
    {
        GameObject* object = CreateGameObjectWithTransform(name);
        GetTransformOf(*object)->SetParent(parent, kTransformKeepLocalValues);
        GetTransformOf(*object)->SetLocalPosition(position);
        return object;
    }

    // "Lower" stands at (0, -0.5) and "Upper" 0.5 above it, at the origin. These are the places
    // the mesh's bind poses assume, so the bar is undeformed until the clip turns a bone.
    void BuildScene()
    {
        m_Root = CreateGameObjectWithTransform("Bar");
        Transform* lower = GetTransformOf(*NewChild("Lower", GetTransformOf(*m_Root), Vector3f(0.0f, -kSegment, 0.0f)));
        m_Upper = GetTransformOf(*NewChild("Upper", lower, Vector3f(0.0f, kSegment, 0.0f)));
        std::string error;
        m_Animator = static_cast<Animator*>(AddComponent(*m_Root, Animator::kClassID, &error));
        m_Renderer = static_cast<SkinnedMeshRenderer*>(AddComponent(*m_Root, SkinnedBarRenderer::kClassID, &error));
        ASSERT_NE(m_Animator, nullptr);
        ASSERT_NE(m_Renderer, nullptr);
        m_Mesh = NewSkinnedBar();
        // Each asset is listed as soon as it exists, so TearDown destroys it even if the test
        // stops early.
        m_Assets.push_back(m_Mesh);
        m_Renderer->SetMesh(m_Mesh);
        // The order has to match the bone indices in the mesh's weights: 0 is the lower bone, 1
        // the upper.
        m_Renderer->SetBones({lower, m_Upper});
        m_Renderer->SetQuality(1);

        AnimationClip* clip = NewTurningClip();
        m_Assets.push_back(clip);
        TestControllerBuilder builder;
        builder.AddClip(clip);
        builder.AddState(1, 0, false);
        AnimatorController* controller = builder.Finish();
        m_Assets.push_back(controller);
        m_Animator->SetControllerReference(PPtr<RuntimeAnimatorController>(controller));
        // Comes after the controller is set, so that loading finds it.
        m_Animator->AfterLoad(kAfterLoadFromFile);
    }

    // The bar as the renderer skins it now, as a mesh the device can draw.
    Mesh* SkinnedBarMesh()
    {
        // Prepares the skinning, runs the job directly on this thread and reads the output once it
        // is done. Null means that nothing could be prepared, and is passed on to the caller.
        SkinMeshInfo* info = m_Renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCpuOutput);
        if (info == nullptr)
            return nullptr;
        // Keeps the job from releasing the info, since it is released explicitly after the job
        // returns.
        info->freeAfterJob = false;
        SkinMeshJob(info);
        FreeSkinMeshInfo(info);
        const dynamic_array<uint8_t>& output = m_Renderer->GetCpuOutput();
        // The size of one output vertex follows from the total: 256 bytes for eight vertices would
        // make 32. The copy below takes the position from the start of each vertex.
        const size_t stride = output.size() / 8;
        std::vector<Vector3f> positions(8);
        // With output too small to hold a position per vertex, an empty one for instance, nothing
        // is copied and no read goes past the end.
        for (size_t v = 0; v < 8 && stride >= sizeof(Vector3f); ++v)
            std::memcpy(&positions[v], output.data() + v * stride, sizeof(Vector3f));
        Mesh* drawn = NewMesh();
        m_Assets.push_back(drawn);
        FillBar(*drawn, positions);
        return drawn;
    }

    // Draws with identity matrices, so the mesh's coordinates are the view's own, which is what
    // PixelOfPoint counts on.
    std::vector<uint8_t> Draw(Mesh& mesh, const char* file)
    {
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
        DrawMeshSubsetImmediate(*m_Outputs.inputBindings, mesh.GetDrawableMesh(), 0, nullptr);
        // Four bytes a pixel. The cast comes first so that the whole product is computed as
        // size_t.
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        // The pixels are read before the frame ends. The PNG is written for a person to look at;
        // the test checks only the returned pixels.
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
        WritePNG(file, pixels, width, height);
        device.EndFrame();
        return pixels;
    }

    GameObject* m_Root = nullptr;
    Transform* m_Upper = nullptr;
    Animator* m_Animator = nullptr;
    SkinnedMeshRenderer* m_Renderer = nullptr;
    Mesh* m_Mesh = nullptr;
    // Destroyed in TearDown after the scene, in the order in which they were added.
    std::vector<Object*> m_Assets;
};
}  // namespace

TEST_F(AnimatorSkinnedBarGLES, TheAnimatorTurnsTheUpperBoneAndTheDrawnTipFollowsIt)
{
    AnimatorFrameLoop loop(1);
    BuildScene();
    // Five steps of 0.1 s reach 0.5 s, the time of the clip's second sample, from where the turn
    // stays at 90 degrees.
    for (int frame = 0; frame < 5; ++frame)
        loop.Frame(0.1);

    // At half time the upper bone has turned 90 degrees about z: its segment points along -x.
    const glm::dquat turned = glm::angleAxis(glm::radians(90.0), glm::dvec3(0.0, 0.0, 1.0));
    const Quaternionf rotation = m_Upper->GetLocalRotation();
    // A quaternion and its negative describe the same turn, but these checks also fix the sign, as
    // the clip's samples have it.
    EXPECT_NEAR(rotation.z, turned.z, 1e-4);
    EXPECT_NEAR(rotation.w, turned.w, 1e-4);

    Mesh* drawn = SkinnedBarMesh();
    ASSERT_NE(drawn, nullptr);
    const std::vector<uint8_t> pixels = Draw(*drawn, "AnimatorSkinnedBarGLES.png");

    const glm::dvec3 pivot(0.0, 0.0, 0.0);
    // The turn takes (0, 0.5, 0) to (-0.5, 0, 0), so the upper quad now covers x from -0.5 to 0
    // and y from -0.1 to 0.1.
    const glm::dvec3 tip = pivot + turned * glm::dvec3(0.0, kSegment, 0.0);
    // The points along the arm are x -0.375 and -0.45, both inside the quad, and -0.6, which lies
    // beyond it.
    EXPECT_EQ(PixelOfPoint(pixels, pivot + 0.75 * (tip - pivot)), kRed) << "three quarters along the arm";
    EXPECT_EQ(PixelOfPoint(pixels, pivot + 0.9 * (tip - pivot)), kRed) << "at the tip";
    EXPECT_EQ(PixelOfPoint(pixels, pivot + 1.2 * (tip - pivot)), kBlue) << "past the tip";
    // The point (0, 0.375) was inside the upper quad in the bind pose and is now above the turned
    // one.
    EXPECT_EQ(PixelOfPoint(pixels, glm::dvec3(0.0, 0.75 * kSegment, 0.0)), kBlue) << "where the arm stood";
    // The point (0, -0.375) belongs to the lower quad, whose bone the clip does not move.
    EXPECT_EQ(PixelOfPoint(pixels, glm::dvec3(0.0, -0.75 * kSegment, 0.0)), kRed) << "the lower bone stays";
}
