/*
 * Places lights around one fixed camera, culls them with CullLights and checks which are gathered,
 * in what order, and with what fade, screen rectangle and flags. The fixture holds the camera, its
 * planes and the result; a test adds lights, calls Gather and then reads the result. The last test
 * repeats the culling under several worker counts and checks that the result holds on to the light
 * records it was built from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// A camera at the origin looking down +z: 90 degrees, aspect 1, near 1, far 100.
LightCullingInput MakeCamera(Plane planes[6])
{
    LightCullingInput camera;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    Matrix4x4f view;
    // The projection looks down -z, so the view mirrors z to make +z the forward direction: a
    // point at z = 10 lands at view z = -10, in front of the camera.
    view.SetScale(Vector3f(1, 1, -1));
    camera.worldToClip = projection;
    camera.worldToClip *= view;
    ExtractClipPlanes(camera.worldToClip, planes);
    // The input refers to the caller's array, so the planes must live as long as the camera is
    // used.
    camera.cullingPlanes = planes;
    camera.planeCount = 6;
    camera.position = Vector3f(0, 0, 0);
    camera.viewDirection = Vector3f(0, 0, 1);
    camera.nearClip = 1.0f;
    camera.farClip = 100.0f;
    camera.shadowDistance = 50.0f;
    return camera;
}

class ActiveLightsTest : public LightingTest
{
protected:
    // The returned copy still refers to this fixture's own planes member, which lives as long as
    // the camera member does.
    ActiveLightsTest() { camera = MakeCamera(planes); }
    ~ActiveLightsTest() override
    {
        // Runs before the base fixture is torn down, so the references the result holds on light
        // records are released first.
        lights.Clear();
    }

    Light* Add(int32_t type, const Vector3f& position, float intensity, float range = 10.0f, int32_t shadows = 0,
               float spotAngle = 30.0f, bool backwards = false)
    {
        Light* light = NewLight();
        auto* transform = static_cast<Transform*>(light->GetGameObject()->GetTransform());
        transform->SetPosition(position);
        // A half turn about y: the light's forward axis +z becomes -z.
        if (backwards)
            transform->SetLocalRotation(Quaternionf(0, 1, 0, 0));
        SharedLightData& data = light->GetWritableLightData();
        data.m_Type = type;
        data.m_Color = ColorRGBA(1, 1, 1, 1);
        data.m_Intensity = intensity;
        data.m_Range = range;
        data.m_SpotAngle = spotAngle;
        data.m_Shadows.m_Type = shadows;
        // Must follow the writes above, because the derived values are computed from those fields.
        light->RefreshDerivedData();
        return light;
    }

    // Each call replaces the previous result, so pointers into lights.lights do not outlive the
    // next call.
    void Gather() { CullLights(camera, lights, spheres); }

    Plane planes[6];
    LightCullingInput camera;
    ActiveLights lights;
    dynamic_array<Vector4f> spheres{kMemTempAlloc};
};

TEST_F(ActiveLightsTest, ShadowedDimLightIsTheMainDirectionalLight)
{
    Light* bright = Add(kLightDirectional, Vector3f(0, 0, 0), 1.5f);
    // Added second, so only its score can bring it to the front, not the order of adding.
    Light* shadowed = Add(kLightDirectional, Vector3f(0, 0, 0), 0.1f, 10.0f, 1);
    Gather();
    ASSERT_EQ(lights.numDirLights, 2);
    EXPECT_TRUE(lights.hasMainLight);
    EXPECT_TRUE(lights.hasShadowedDirLight);
    EXPECT_EQ(lights.lights[0].lightData, &shadowed->GetLightData());  // 0.1 x 16 = 1.6 > 1.5
    EXPECT_EQ(lights.lights[1].lightData, &bright->GetLightData());
    // A directional light reaches everywhere: its rectangle is the full screen width and its
    // bounds are infinite.
    EXPECT_EQ(lights.lights[0].screenRect.width, 1.0f);
    EXPECT_TRUE(std::isinf(lights.lights[0].bounds.m_Extent.x));
}

TEST_F(ActiveLightsTest, BrightestLightRules)
{
    SharedLightData a(kMemTempAlloc), b(kMemTempAlloc), c(kMemTempAlloc);
    for (SharedLightData* d : {&a, &b, &c})
    {
        d->m_Color = ColorRGBA(1, 1, 1, 1);
        d->m_Intensity = 1.0f;
    }
    const SharedLightData* list[] = {&a, &b, &c};
    EXPECT_EQ(FindBrightestLight(list, 3), 0);  // equal scores: the first
    a.m_RenderMode = 2;
    EXPECT_EQ(FindBrightestLight(list, 3), 1);  // render mode 2 never wins
    b.m_RenderMode = c.m_RenderMode = 2;
    EXPECT_EQ(FindBrightestLight(list, 3), -1);
    // An empty list gives the same answer as a list in which every light is excluded.
    EXPECT_EQ(FindBrightestLight(list, 0), -1);
}

TEST_F(ActiveLightsTest, UnusableLightsAreNotGathered)
{
    // All three lights stand in the middle of the view, so position cannot be what excludes them.
    // This one is too dim.
    Add(kLightPoint, Vector3f(0, 0, 10), 0.0005f);
    Light* hidden = Add(kLightPoint, Vector3f(0, 0, 10), 1.0f);
    hidden->GetWritableLightData().m_CullingMask = BitField(1u << 4);
    // The camera accepts every layer bit except 4 and the light has only bit 4, so the masks share
    // nothing.
    camera.cullingMask = ~(1u << 4);
    Add(kLightArea, Vector3f(0, 0, 10), 1.0f);
    Gather();
    EXPECT_TRUE(lights.lights.empty());
    EXPECT_FALSE(lights.hasMainLight);
}

TEST_F(ActiveLightsTest, LightsJustOutsideTheViewFade)
{
    // The right plane x <= z has the unit normal (-1, 0, 1) / sqrt(2).
    const float s = std::sqrt(2.0f);
    // Both points start at (50, 0, 50) on the plane and move along its normal. Here x - z = 3 *
    // sqrt(2), which divided by sqrt(2) is a distance of 3.
    Add(kLightPoint, Vector3f(50 + 3 * s / 2, 0, 50 - 3 * s / 2), 1.0f, 2.0f);      // 3 outside, radius 2
    Add(kLightPoint, Vector3f(50 + 4.5f * s / 2, 0, 50 - 4.5f * s / 2), 1.0f, 2.0f);  // 4.5 outside
    Gather();
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.numOffscreenPointLights, 1);
    EXPECT_TRUE(lights.lights[0].offscreen);
    EXPECT_FALSE(lights.lights[0].visible);
    // The sphere's edge is 3 - 2 = 1 outside, half its radius, which leaves a fade of 0.5. The
    // second light's edge is 2.5 outside, more than its radius, so it is dropped.
    EXPECT_NEAR(lights.lights[0].fade, 0.5f, 1e-4f);
    EXPECT_EQ(lights.lights[0].screenRect.width, 0.0f);
    // Spheres are counted for the lights tested, not for those gathered: the dropped light has one
    // too.
    EXPECT_EQ(spheres.size(), 2u);
}

TEST_F(ActiveLightsTest, PointLightRectangleAndBounds)
{
    Add(kLightPoint, Vector3f(0, 0, 10), 1.0f, 1.0f);
    Gather();
    ASSERT_EQ(lights.numPointLights, 1);
    const ActiveLight& light = lights.lights[0];
    // The nearest face, at z = 9, spans x and y in [-1, 1]: [-1/9, 1/9] on screen.
    EXPECT_NEAR(light.screenRect.x, (1.0f - 1.0f / 9.0f) / 2.0f, 1e-5f);
    // The span of 2/9 in -1..1 coordinates halves to 1/9 in 0..1 screen units, starting at 4/9.
    EXPECT_NEAR(light.screenRect.width, 1.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(light.screenRect.height, 1.0f / 9.0f, 1e-5f);
    EXPECT_EQ(light.bounds.m_Extent, Vector3f(1, 1, 1));
    EXPECT_FALSE(light.intersectsNear);
    // Set although the light's shadow type is 0, so the flag alone does not mean that the light
    // casts shadows.
    EXPECT_TRUE(light.shadowCandidate);
    EXPECT_EQ(light.fade, 1.0f);
}

TEST_F(ActiveLightsTest, SpotLightsBehindNearBeyondFarAndTooThin)
{
    Add(kLightSpot, Vector3f(0, 0, 0.5f), 1.0f, 10.0f, 0, 30.0f, true);  // cone wholly behind the near plane
    Add(kLightSpot, Vector3f(0, 0, 5), 1.0f, 10.0f, 0, 0.001f);        // a sliver on screen
    Gather();
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.numOffscreenSpotLights, 1);
    EXPECT_TRUE(lights.lights[0].offscreen);
    // Being offscreen does not imply a reduced fade: this light keeps the full value, unlike the
    // point light beyond the side plane.
    EXPECT_EQ(lights.lights[0].fade, 1.0f);
    EXPECT_TRUE(lights.lights[0].intersectsNear);

    Rectf rect;
    // The rectangle computation can fail for a light that is still in the gathered list, so its
    // result has to be checked.
    EXPECT_FALSE(ComputeLightScreenRect(camera, lights.lights[0].lightData[0], rect));
}

TEST_F(ActiveLightsTest, SpotBeyondTheFarPlaneIsGatheredInvisible)
{
    // The apex lies 101 ahead, pointing away; the sphere (radius range / cos 15) still reaches
    // back into view.
    Add(kLightSpot, Vector3f(0, 0, 101), 1.0f, 10.0f, 0, 30.0f);
    Gather();
    ASSERT_EQ(lights.numSpotLights, 1);
    // The sphere's radius is 10 / cos 15 = 10.35, so it reaches back to z = 90.65, inside the far
    // plane at 100. The light is therefore kept, but nothing of its cone is on screen.
    EXPECT_FALSE(lights.lights[0].visible);
    EXPECT_EQ(lights.lights[0].screenRect.width, 0.0f);
    EXPECT_TRUE(lights.lights[0].intersectsFar);
    EXPECT_FALSE(lights.lights[0].shadowCandidate);  // beyond the shadow distance
}

TEST_F(ActiveLightsTest, GatheringHoldsReferencesAndIsTheSameForEveryWorkerCount)
{
    // The fixed seed gives the same lights on every run, many of them partly or wholly outside the
    // view.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> xy(-60, 60), z(-20, 120), range(0.5f, 8);
    for (int i = 0; i < 150; ++i)
        Add(i % 3 == 0 ? kLightSpot : kLightPoint, Vector3f(xy(random), xy(random), z(random)), 1.0f, range(random),
            i % 5 == 0 ? 1 : 0, 40.0f, i % 2 == 0);
    using Entry = std::tuple<int32_t, bool, bool, float, float, float, bool>;
    std::vector<std::vector<Entry>> runs;
    for (int workers : kCullingWorkerCounts)
    {
        // Lives for one pass of the loop, so the worker count applies to exactly this Gather.
        ScopedCullingWorkers scheduler(workers);
        Gather();
        std::vector<Entry> run;
        // Copied out because the next Gather refills the list. Comparing whole vectors also checks
        // the order of the lights.
        for (const ActiveLight& l : lights.lights)
            run.emplace_back(l.lightIndex, l.visible, l.offscreen, l.fade, l.screenRect.x, l.screenRect.width,
                             l.shadowCandidate);
        runs.push_back(run);
    }
    // Guards the comparisons below: runs that were all empty would be equal too.
    ASSERT_GT(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0], runs[2]);

    // The record held by the result keeps its values through a change of the light.
    Light* light = Add(kLightPoint, Vector3f(0, 0, 10), 1.0f, 1.0f);
    Gather();
    const ActiveLight* held = nullptr;
    // The random lights are gathered as well, so the new one is found by its position and range
    // instead of by an assumed index.
    for (const ActiveLight& l : lights.lights)
        if (l.position == Vector3f(0, 0, 10) && l.range == 1.0f)
            held = &l;
    ASSERT_NE(held, nullptr);
    // The result still holds a reference to the old record, so write access moves the light to a
    // new one: 3 goes there and the held record keeps 1.
    light->GetWritableLightData().m_Range = 3.0f;
    EXPECT_EQ(held->lightData->m_Range, 1.0f);
    EXPECT_NE(held->lightData, &light->GetLightData());
}
}  // namespace
