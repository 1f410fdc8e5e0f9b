/*
 * Culls a camera against box renderers registered in the renderer scene and compares the visible
 * nodes with what the camera's settings call for. AddBox numbers the boxes in the order they are
 * added and VisibleIds reads those numbers back from a result, so an expected list such as {1, 2}
 * means the second and third box. The large random test takes its expected list from
 * ReferenceVisible, which works from plane equations and not from the camera's matrices. Other
 * tests use real game objects to follow the callbacks sent while culling runs. The renderer scene
 * outlives each test, so TearDown has to take the boxes out of it before they are freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Runtime/CameraRendering/CameraCulling.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/CullingTestSupport.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/MeshesRenderers/LODGroupManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The camera of these tests sits at the origin looking down +z, 60 degrees vertically on the
// 200x100 test screen, near 0.3, far 1000.
class CameraCullingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        camera = NewCamera("Culling");
        // Bit 5 alone is cleared, so layer 5 is the one hidden layer. ReferenceVisible rejects the
        // same layer by number; change both together.
        camera->SetCullingMask(~(1u << 5));
    }
    void TearDown() override
    {
        for (auto& renderer : renderers)
            if (renderer->handle != kInvalidSceneHandle)
                GetRendererScene().RemoveRenderer(renderer->handle);
        // Must come before clear(): the scene's nodes refer to renderers by plain pointer, so no
        // removal may still be waiting when the boxes are freed.
        GetRendererScene().ApplyPendingRemovals();
        renderers.clear();
        DestroyTestObjects();
    }

    FakeRenderer& AddBox(const Vector3f& centre, const Vector3f& extent, int layer = 0)
    {
        // The size is read before the push, so the first box gets id 0 and each id equals the
        // box's index in the vector.
        renderers.push_back(std::make_unique<FakeRenderer>(int(renderers.size())));
        FakeRenderer& renderer = *renderers.back();
        // The extent is a half size: extent 1 at z = 13 covers z from 12 to 14.
        renderer.localBounds = AABB(Vector3f(0, 0, 0), extent);
        renderer.matrix.SetTranslate(centre);
        renderer.SetLayerValue(layer);
        // Registered last, once bounds, matrix and layer are set, so the scene is handed a
        // complete renderer.
        renderer.handle = GetRendererScene().AddRenderer(renderer);
        return renderer;
    }

    // Returns the results even when culling was refused; the caller reads isValid to tell. Passing
    // flags replaces the lighting default and does not add to it.
    std::unique_ptr<CullResults> Cull(int32_t flags = kCullFlagNeedsLighting)
    {
        auto results = std::make_unique<CullResults>();
        CullingOptions options;
        options.camera = camera;
        options.flags = flags;
        camera->Cull(options, *results);
        return results;
    }

    static std::vector<int> VisibleIds(const CullResults& results)
    {
        std::vector<int> ids;
        // The cast holds only where the nodes come from AddBox. Tests that cull real game objects
        // read the nodes directly instead. The ids are copied out, so the results may be a
        // temporary.
        for (const VisibleNode& node : results.visibleNodes)
            ids.push_back(static_cast<FakeRenderer*>(node.renderer)->id);
        return ids;
    }

    Camera* camera = nullptr;
    // Held by pointer so that a growing vector does not move a renderer: AddBox hands out
    // references and the scene keeps its own link to each one.
    std::vector<std::unique_ptr<FakeRenderer>> renderers;
};

// The view written out from the camera's settings rather than from its matrices.
bool ReferenceVisible(const AABB& box, int layer)
{
    if (layer == 5)
        return false;
    // Half of the 60 degree angle: tan 30 is about 0.577 vertically. The 200x100 screen has aspect
    // 2, which gives about 1.155 horizontally.
    const float tv = std::tan(30.0f * 3.14159265f / 180.0f);
    const float th = tv * 2.0f;
    struct P
    {
        float x, y, z, d;
    };
    // The normals point inwards, so a point is inside a plane when x, y and z weighted by it plus
    // d is not negative. The first side plane keeps x >= -th * z, the last two keep z >= 0.3 and z
    // <= 1000.
    const P planes[6] = {{1, 0, th, 0}, {-1, 0, th, 0}, {0, 1, tv, 0}, {0, -1, tv, 0}, {0, 0, 1, -0.3f}, {0, 0, -1, 1000}};
    for (const P& p : planes)
    {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Distance of the box corner that lies furthest inside the plane; if even that one is
        // outside, the whole box is. For centre z = 1001 and extent 1 the far plane gives -1001 +
        // 1 + 1000 = 0, which is not below zero, so a touching box counts as visible.
        const float s = (p.x * box.m_Center.x + p.y * box.m_Center.y + p.z * box.m_Center.z + std::fabs(p.x) * box.m_Extent.x +
                         std::fabs(p.y) * box.m_Extent.y + std::fabs(p.z) * box.m_Extent.z) / length +
                        p.d / length;
        if (s < 0.0f)
            return false;
    }
    return true;
}

TEST_F(CameraCullingTest, VisibleSetMatchesTheViewForEveryWorkerCount)
{
    // A fixed seed repeats the same boxes on each run with the same standard library. The ranges
    // also place boxes behind the camera and far to the sides, so both outcomes occur.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> xy(-80.0f, 80.0f), z(-30.0f, 150.0f), size(0.1f, 3.0f);
    std::uniform_int_distribution<int> layer(0, 7);
    std::vector<int> expected;
    for (int i = 0; i < 3000; ++i)
    {
        const Vector3f centre(xy(random), xy(random), z(random));
        const Vector3f extent(size(random), size(random), size(random));
        const int l = layer(random);
        AddBox(centre, extent, l);
        // No other box was added before, so the loop counter is also the box's id, and expected
        // ends up in ascending order.
        if (ReferenceVisible(AABB(centre, extent), l))
            expected.push_back(i);
    }
    // Keeps the comparison meaningful: with a nearly empty expected list, a cull that drops almost
    // everything could pass.
    ASSERT_GT(expected.size(), 300u);
    for (int workers : kCullingWorkerCounts)
    {
        // The scene stays the same while the worker count changes. As whole vectors are compared,
        // results from several workers have to come out complete, without duplicates and in scene
        // order.
        ScopedCullingWorkers scheduler(workers);
        std::unique_ptr<CullResults> results = Cull();
        ASSERT_TRUE(results->isValid);
        const IndexList& dynamic = results->visibleIndexLists.visible[kCullingListDynamic];
        std::vector<int> indices(dynamic.indices, dynamic.indices + dynamic.size);
        EXPECT_EQ(indices, expected) << workers << " workers";
        EXPECT_EQ(VisibleIds(*results), expected) << workers << " workers";
    }
}

TEST_F(CameraCullingTest, LayerDistancesAndTouchingBoxes)
{
    AddBox(Vector3f(0, 0, 13), Vector3f(1, 1, 1), 3);     // 0: starts 12 ahead, layer distance 10
    AddBox(Vector3f(0, 0, 13), Vector3f(1, 1, 1), 4);     // 1: same place, no layer distance
    AddBox(Vector3f(0, 0, 1001), Vector3f(1, 1, 1), 0);   // 2: touches the far plane from outside
    AddBox(Vector3f(0, 0, 1001.5f), Vector3f(1, 1, 1), 0);  // 3: beyond it
    AddBox(Vector3f(0, 0, 20), Vector3f(1, 1, 1), 5);     // 4: layer outside the culling mask
    AddBox(Vector3f(0, 0, -5), Vector3f(1, 1, 1), 0);     // 5: behind the camera
    camera->SetLayerCullDistance(3, 10.0f);
    // Box 2 covers z from 1000 to 1002 and meets the far plane exactly, so it stays. Box 3 starts
    // at 1000.5 and goes.
    EXPECT_EQ(VisibleIds(*Cull()), (std::vector<int>{1, 2}));

    // Spherical: the centre 13 away is beyond 12.5 and within 13.
    camera->SetLayerCullSpherical(true);
    // Box 0 starts at 12, so 12.5 would reach it if its near face were measured. This value
    // therefore tells the spherical rule from the one above.
    camera->SetLayerCullDistance(3, 12.5f);
    EXPECT_EQ(VisibleIds(*Cull()), (std::vector<int>{1, 2}));
    // An equal distance still counts as within: 13 against 13 shows the box.
    camera->SetLayerCullDistance(3, 13.0f);
    EXPECT_EQ(VisibleIds(*Cull()), (std::vector<int>{0, 1, 2}));
}

TEST_F(CameraCullingTest, LODLevelMaskDecidesVisibilityAndFade)
{
    LODGroupManager* manager = GetLODGroupManager();
    if (manager == nullptr)
        GTEST_SKIP() << "no LOD manager in this binary";
    LODGroupRecord record;
    record.levelCount = 2;
    record.thresholds[0] = 1e6f;
    record.thresholds[1] = 2e6f;
    record.forcedLevelMask = 0b001;
    const uint32_t group = manager->AddLODGroup(record);
    FakeRenderer& levelOne = AddBox(Vector3f(0, 0, 10), Vector3f(1, 1, 1));
    // The box belongs to level 1, bit 0b010. The forced mask 0b001 shares no bit with it, so the
    // box is hidden; 0b011 further down does, and shows it.
    GetRendererScene().SetLODInfo(levelOne.handle, uint16_t(manager->GetManagerIndex()), uint16_t(group), 0b010);
    EXPECT_TRUE(VisibleIds(*Cull()).empty());

    record.forcedLevelMask = 0b011;
    manager->SetLODGroup(group, record);
    manager->RemoveCamera(camera);  // the manager keeps a camera's selection for a millisecond
    std::unique_ptr<CullResults> results = Cull();
    ASSERT_EQ(VisibleIds(*results), (std::vector<int>{0}));
    const CameraLODData& lod = results->lodData[size_t(manager->GetManagerIndex())];
    // The expected fade comes from the same function, so this checks that the node got the fade of
    // its own group and level, not the fade formula itself.
    EXPECT_EQ(results->visibleNodes[0].lodFade, ComputeLODFade(group, 0b010, lod.masks, lod.fades));
    // TearDown knows nothing of LOD groups, so the test takes its own out again.
    manager->RemoveLODGroup(group);
}

TEST_F(CameraCullingTest, ActiveCameraAndForcedCulling)
{
    CullMessageListener* listener = AddCullMessageListener(*camera->GetGameObject());
    AddBox(Vector3f(0, 0, 10), Vector3f(1, 1, 1));
    EXPECT_TRUE(Cull()->isValid);
    EXPECT_EQ(listener->preCull, 1);

    // A disabled camera still sends the pre-cull message, as the count going to 2 shows, although
    // its result is invalid.
    camera->SetEnabled(false);
    EXPECT_FALSE(Cull()->isValid);
    EXPECT_EQ(listener->preCull, 2);
    std::unique_ptr<CullResults> forced = Cull(kCullFlagForceEvenIfCameraIsNotActive);
    EXPECT_TRUE(forced->isValid);
    EXPECT_EQ(listener->preCull, 3);
    EXPECT_EQ(VisibleIds(*forced), (std::vector<int>{0}));

    // An invalid camera gets no message at all.
    camera->SetEnabled(true);
    // Near 2000 lies beyond far 1000. The camera is enabled again first, so the planes are the
    // only reason left for the refusal.
    camera->SetNear(2000.0f);
    EXPECT_FALSE(Cull()->isValid);
    EXPECT_EQ(listener->preCull, 3);
}

TEST_F(CameraCullingTest, RecursiveCullingIsRefusedOnce)
{
    CullTestObject object = NewCullTestObject(Vector3f(0, 0, 10));
    std::unique_ptr<CullResults> inner;
    // Runs in the middle of the outer Cull, so this call enters the same camera a second time. The
    // inner results are kept outside the callback to be checked afterwards.
    object.listener->onWillRender = [&] {
        inner = std::make_unique<CullResults>();
        CullingOptions options;
        options.camera = camera;
        camera->Cull(options, *inner);
    };
    LogCapture log;
    std::unique_ptr<CullResults> outer = Cull();
    // Destroyed before the checks, because a failing ASSERT leaves the test at once and would keep
    // the object in the scene.
    DestroyCullTestObject(object);
    EXPECT_TRUE(outer->isValid);
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->isValid);
    EXPECT_EQ(log.CountOf("Recursive culling with the same camera is not possible."), 1u);
    EXPECT_FALSE(camera->IsCulling());
}

// Global because the registered callback is a plain function and can capture nothing. A test has
// to clear it before registering.
std::vector<float> gTypeCallbackX;
void RecordMeshRenderers(BaseRenderer* const* list, size_t count, Camera&)
{
    for (size_t i = 0; i < count; ++i)
        gTypeCallbackX.push_back(list[i]->PeekTransformInfo().worldMatrix.Get(0, 3));
}

TEST_F(CameraCullingTest, MoveInWillRenderObjectIsDrawnAtTheNewPlace)
{
    CullTestObject object = NewCullTestObject(Vector3f(0, 0, 10));
    Transform* transform = static_cast<Transform*>(object.gameObject->GetTransform());
    // Moves the object after it was found visible at z = 10; the node must then carry the new
    // matrix and bounds.
    object.listener->onWillRender = [&] { transform->SetPosition(Vector3f(3, 0, 20)); };
    gTypeCallbackX.clear();
    GetGlobalCallbacks().rendererType[kRendererMesh].Register(&RecordMeshRenderers);
    std::unique_ptr<CullResults> results = Cull();
    // Unregistered straight after the cull, before any check can leave the test with the callback
    // still installed.
    GetGlobalCallbacks().rendererType[kRendererMesh].Unregister(&RecordMeshRenderers);
    // The values are read before the object is destroyed. The empty case gets a default here so
    // that the size check below reports it, rather than an access past the end.
    const Matrix4x4f matrix = results->visibleNodes.empty() ? Matrix4x4f() : results->visibleNodes[0].transformInfo.worldMatrix;
    const float boxZ = results->visibleNodes.empty() ? 0.0f : results->visibleNodes[0].transformInfo.worldAABB.m_Center.z;
    const int willRender = object.listener->willRender;
    DestroyCullTestObject(object);

    EXPECT_EQ(willRender, 1);
    ASSERT_EQ(results->visibleNodes.size(), 1u);
    ASSERT_EQ(results->willRenderRenderers.size(), 1u);
    ASSERT_EQ(results->typeRenderers[kRendererMesh].size(), 1u);
    EXPECT_EQ(gTypeCallbackX.size(), 1u);
    EXPECT_FLOAT_EQ(matrix.Get(0, 3), 3.0f);
    EXPECT_FLOAT_EQ(matrix.Get(2, 3), 20.0f);
    EXPECT_FLOAT_EQ(boxZ, 20.0f);
}

TEST_F(CameraCullingTest, RegistryCullEntryCullsWithLights)
{
    AddBox(Vector3f(0, 0, 10), Vector3f(1, 1, 1));
    ASSERT_NE(GetCameraRenderingSeam().cull, nullptr);
    CullResults results;
    // Takes no options from the test, so the valid result and the cullLights flag below come from
    // the entry's own choices.
    camera->CullForRenderManager(results);
    EXPECT_TRUE(results.isValid);
    EXPECT_TRUE(results.sceneCullingParameters.cullLights);
    EXPECT_EQ(results.visibleNodes.size(), 1u);
}
}  // namespace
