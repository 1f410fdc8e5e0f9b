/*
 * Exercises shadow caster culling at two levels: the planes that bound the casters of one light,
 * and the jobs that turn such planes into lists of caster indices. ShadowView supplies one
 * camera's matrices and clip planes, and Planes() feeds them to the plane calculation together
 * with a light. The job test runs the scheduled culling under several worker counts and compares
 * it with a list worked out by direct distance tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowCasterCulling.h"
#include "Runtime/RendererScene/ShadowCullData.h"

namespace
{
// A camera at the origin looking down +z: 90 degrees, aspect 1, near 1, shadows to 50.
struct ShadowView
{
    ShadowView()
    {
        Matrix4x4f projection;
        projection.SetPerspective(90.0f, 1.0f, 1.0f, 50.0f);
        Matrix4x4f view;
        // The projection looks down -z, so the view flips z to make this camera face +z.
        view.SetScale(Vector3f(1, 1, -1));
        worldToClip = projection;
        worldToClip *= view;
        InvertMatrix4x4Full(worldToClip, clipToWorld);
        ExtractClipPlanes(worldToClip, planes);
    }
    Matrix4x4f worldToClip;
    Matrix4x4f clipToWorld;
    Plane planes[6];
};

// Returns how many planes were written to out. lightVector is a position for point and spot lights
// and a direction for directional ones; the eye is at the origin to match ShadowView.
int Planes(const ShadowView& v, int32_t type, const Vector3f& lightVector, Plane out[kMaxShadowCasterPlanes])
{
    const bool skip[6] = {};
    return CalculateShadowCasterCullPlanes(false, v.planes, v.clipToWorld, Vector3f(0, 0, 0), type, lightVector, out,
                                           skip, 1.0f, 1.0f);
}

TEST(ShadowCasterVolumeTest, LightInsideTheShadowFrustumGivesItsSixPlanes)
{
    ShadowView v;
    Plane out[kMaxShadowCasterPlanes];
    ASSERT_EQ(Planes(v, kLightPoint, Vector3f(0, 0, 20), out), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(out[i].m_Normal, v.planes[i].m_Normal) << i;
        EXPECT_EQ(out[i].m_Distance, v.planes[i].m_Distance) << i;
    }
    EXPECT_EQ(Planes(v, kLightSpot, Vector3f(1, -2, 30), out), 6);
}

TEST(ShadowCasterVolumeTest, LightJustOutsideAPlaneMovesItThroughTheLight)
{
    ShadowView v;
    Plane out[kMaxShadowCasterPlanes];
    // 0.005 behind the near plane z = 1.
    const Vector3f light(0, 0, 0.995f);
    // The near plane starts with distance -1 and has to end near -0.995. Only the offset moves,
    // which is why the normal can still be compared exactly.
    ASSERT_EQ(Planes(v, kLightPoint, light, out), 6);
    EXPECT_NEAR(out[4].GetDistanceToPoint(light), 0.0f, 1e-5f);
    EXPECT_EQ(out[4].m_Normal, v.planes[4].m_Normal);
}

TEST(ShadowCasterVolumeTest, DirectionalLightKeepsFacingPlanesAndSilhouettes)
{
    ShadowView v;
    Plane out[kMaxShadowCasterPlanes];
    // Shining along the view: only the far plane faces it; its four edges with the side planes
    // are silhouettes.
    EXPECT_EQ(Planes(v, kLightDirectional, Vector3f(0, 0, 1), out), 5);
    // Shining at the camera: near and the four sides face it; the far plane's four edges remain.
    EXPECT_EQ(Planes(v, kLightDirectional, Vector3f(0, 0, -1), out), 9);
    // Every silhouette plane keeps the frustum's corners on its inner side.
    Vector3f corners[8];
    for (int i = 0; i < 8; ++i)
    {
        const Vector3f clip((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        // MultiplyPoint3 does not divide by w, so w is taken from the matrix's bottom row and
        // applied by hand. Bits of i choose the corner: i = 5 gives clip (1, -1, 1).
        const float w = v.clipToWorld.Get(3, 0) * clip.x + v.clipToWorld.Get(3, 1) * clip.y +
                        v.clipToWorld.Get(3, 2) * clip.z + v.clipToWorld.Get(3, 3);
        corners[i] = v.clipToWorld.MultiplyPoint3(clip) * (1.0f / w);
    }
    // out holds the second call's nine planes, with the silhouettes at 5 to 8. Each contains an
    // edge of the far plane, so corners on it may come out slightly negative.
    for (int p = 5; p < 9; ++p)
        for (const Vector3f& c : corners)
            EXPECT_GE(out[p].GetDistanceToPoint(c), -1e-3f) << p;
}

TEST(ShadowCasterJobsTest, PointLightCastersMatchForEveryWorkerCount)
{
    ShadowView v;
    ShadowCullData shadow;
    shadow.eyePosition = Vector3f(0, 0, 0);
    shadow.viewDir = Vector3f(0, 0, 1);
    shadow.clipToWorld = v.clipToWorld;
    shadow.cameraWorldToClip = v.worldToClip;
    shadow.farFraction = 1.0f;
    for (int i = 0; i < 6; ++i)
        shadow.shadowCullPlanes[i] = v.planes[i];

    auto* record = new (AllocateLabeled(sizeof(SharedLightData), kMemTempAlloc, 16, "", __LINE__)) SharedLightData(kMemTempAlloc);
    record->m_Type = kLightPoint;
    record->m_Range = 6.0f;
    record->m_CullingMask = BitField(~0u);
    record->localToWorld.SetTranslate(Vector3f(0, 0, 20));
    ActiveLight light;
    light.lightData = record;

    std::mt19937 random(5);
    std::uniform_real_distribution<float> p(-12, 12), z(-2, 40), e(0.2f, 1.5f);
    std::vector<std::unique_ptr<FakeRenderer>> renderers;
    std::vector<SceneNode> nodes;
    std::vector<AABB> boxes;
    std::vector<int32_t> expected;
    for (int i = 0; i < 5000; ++i)
    {
        renderers.push_back(std::make_unique<FakeRenderer>(i));
        renderers.back()->SetCastShadows(i % 4 == 0 ? 0 : 1);
        SceneNode node;
        node.renderer = renderers.back().get();
        nodes.push_back(node);
        const AABB box(Vector3f(p(random), p(random), z(random) + 10.0f), Vector3f(e(random), e(random), e(random)));
        boxes.push_back(box);
        // 36 is the range 6 squared. The light is 20 / sqrt(2), about 14, from the side planes and
        // 19 from the near one, so a box within range also touches the frustum and distance alone
        // decides.
        const float d = SqrDistancePointAABB(Vector3f(0, 0, 20), box);
        if (i % 4 != 0 && d < 36.0f)
            expected.push_back(i);
    }
    // Guards against a pass with too few casters to mean anything.
    ASSERT_GT(expected.size(), 100u);
    SceneCullingParameters scene;
    scene.SetCullingPlanes(v.planes, 6);
    // The scene keeps raw pointers into boxes and nodes, so it is filled after both vectors have
    // stopped growing.
    scene.nodeLists[kCullingListDynamic] = {boxes.data(), nodes.data(), nodes.size()};

    for (int workers : kCullingWorkerCounts)
    {
        ScopedCullingWorkers scheduler(workers);
        ShadowCasterCullingRecord* casters = CreateShadowCasterCullingRecord(0);
        ScheduleShadowCasterCullingForLight(light, shadow, scene, ~0u, true, *casters);
        WaitForJobWaitHandle(casters->jobs);
        const IndexList& list = casters->casterLists[kCullingListDynamic];
        // The comparison includes order: the lists must come out in ascending index however the
        // work was split.
        EXPECT_EQ(std::vector<int32_t>(list.indices, list.indices + list.size), expected) << workers << " workers";
        EXPECT_EQ(casters->cullingParameters.planeCount, 6);
        EXPECT_EQ(casters->cullingParameters.layerCullMode, kLayerCullNone);
        FreeShadowCasterCullingRecord(casters);
    }
    record->Release();
}
}  // namespace
