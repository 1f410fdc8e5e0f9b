/*
 * Tests the forward pass's building blocks on hand-made data, with no device or scene: queue
 * clamping, pass acceptance, the two sort predicates and the gathering of shadow receivers. The
 * predicates hold a raw pointer to the object array and reach each object through a pass's
 * objectIndex, so the object vector must stay alive and unresized while they are used.
 * Shadowed-light entries build up across calls in one array, which makes those checks depend on
 * call order.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/ForwardRenderPass.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"

TEST(RenderQueueClamp, SaturatesAtTheInt16Limits)
{
    EXPECT_EQ(ClampRenderQueue(3000), 3000);
    EXPECT_EQ(ClampRenderQueue(32767), 32767);
    // One past the top: a plain narrowing to 16 bits would wrap 32768 to -32768 and move the queue
    // from the very end to the very front.
    EXPECT_EQ(ClampRenderQueue(32768), 32767);
    EXPECT_EQ(ClampRenderQueue(std::numeric_limits<int32_t>::max()), 32767);
    // Wrapping would give -40000 + 65536 = 25536, a plausible but wrong queue.
    EXPECT_EQ(ClampRenderQueue(-40000), -32768);
}

TEST(ForwardPassAcceptance, LightModesByPathLightmapAndLights)
{
    using namespace Tessarine;
    struct Case
    {
        int32_t lightMode;
        bool lightmapped;
        bool rgbm;
        bool vertexLit;
        bool additive;
        bool accepted;
    };
    // In the vertexLit rows, lightmapping picks the mode: Vertex without a lightmap, VertexLM with
    // a plain one, VertexLMRGBM with an RGBM one, and the forward modes are refused even when
    // additive is set. In the other rows ForwardBase is taken, ForwardAdd needs additive, and
    // Vertex is refused.
    const Case kCases[] = {
        {kLightModeAlways, false, false, true, false, true},
        {kLightModeVertex, false, false, true, false, true},
        {kLightModeVertex, true, false, true, false, false},
        {kLightModeVertexLM, true, false, true, false, true},
        {kLightModeVertexLM, true, true, true, false, false},
        {kLightModeVertexLMRGBM, true, true, true, false, true},
        {kLightModeVertexLMRGBM, false, true, true, false, false},
        {kLightModeForwardBase, false, false, true, true, false},
        {kLightModeForwardAdd, false, false, true, true, false},
        {kLightModeAlways, false, false, false, false, true},
        {kLightModeForwardBase, true, false, false, false, true},
        {kLightModeForwardAdd, false, false, false, false, false},
        {kLightModeForwardAdd, false, false, false, true, true},
        {kLightModeVertex, false, false, false, false, false},
        {kLightModeShadowCaster, false, false, false, true, false},
        {kLightModePrePassBase, false, false, false, true, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsForwardPassAccepted(0, 0, c.lightMode, c.lightmapped, c.rgbm, c.vertexLit, c.additive), c.accepted)
            << "mode " << c.lightMode << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm << " vertexLit "
            << c.vertexLit;
    // A soft-vegetation pass needs the quality level's option.
    EXPECT_FALSE(IsForwardPassAccepted(0, kForwardPassOptionSoftVegetation, kLightModeAlways, false, false, false, false));
    // The first argument holds the options on offer and the second those the pass requires, so the
    // pass refused above is accepted once both carry the bit.
    EXPECT_TRUE(IsForwardPassAccepted(kForwardPassOptionSoftVegetation, kForwardPassOptionSoftVegetation,
                                      kLightModeAlways, false, false, false, false));
}

TEST(ForwardPassOrder, DistanceComparisonsAreATotalOrderWithNaNLast)
{
    // A plain float < would make NaN equivalent to both -3 and -1, although those two differ. That
    // breaks the strict weak ordering std::sort requires, so NaN needs a fixed place.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float distances[] = {-3.0f, nan, -1.0f, -0.0f, 0.0f, nan, -7.0f};
    std::vector<RenderObjectData> objects(std::size(distances));
    std::vector<RenderPassData> passes(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
    {
        objects[i].sortDistance = distances[i];
        passes[i].objectIndex = int32_t(i);
    }
    const OpaqueRenderPassLess opaque{objects.data(), false};
    const TransparentRenderPassLess transparent{objects.data()};
    // Irreflexive, asymmetric and transitive over every triple, NaN included.
    for (const RenderPassData& a : passes)
        for (const RenderPassData& b : passes)
        {
            EXPECT_FALSE(opaque(a, a));
            EXPECT_FALSE(opaque(a, b) && opaque(b, a));
            EXPECT_FALSE(transparent(a, b) && transparent(b, a));
            for (const RenderPassData& c : passes)
            {
                // Written as an implication: a triple whose first two comparisons do not both hold
                // passes trivially.
                EXPECT_TRUE(!(opaque(a, b) && opaque(b, c)) || opaque(a, c));
                EXPECT_TRUE(!(transparent(a, b) && transparent(b, c)) || transparent(a, c));
            }
        }
    std::vector<RenderPassData> sorted = passes;
    // std::sort promises no stability, so 3 before 4 and 1 before 5 can be relied on only if the
    // predicate itself breaks ties.
    std::sort(sorted.begin(), sorted.end(), opaque);
    // Nearest (largest) first; the equal zeros keep object order; NaNs last.
    const int32_t opaqueOrder[] = {3, 4, 2, 0, 6, 1, 5};
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i].objectIndex, opaqueOrder[i]) << i;
    std::sort(sorted.begin(), sorted.end(), transparent);
    // Farthest first: -7, -3, -1, then the two zeros. NaNs stay last here too, so this is not
    // simply the opaque order reversed.
    const int32_t transparentOrder[] = {6, 0, 2, 3, 4, 1, 5};
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i].objectIndex, transparentOrder[i]) << i;
}

TEST(ForwardPassOrder, TheDistanceBucketDecidesBeforeTheLightmapOnlyWhenAsked)
{
    // Object 0 is near with a high lightmap word; object 1 far with a low one.
    std::vector<RenderObjectData> objects(2);
    objects[0].sortDistance = -1.0f;
    objects[0].lightmapWord = 5;
    // As bit patterns, -1.0f is 0xBF800000 and -1000.0f is 0xC47A0000, so they already differ in
    // the exponent.
    objects[1].sortDistance = -1000.0f;
    objects[1].lightmapWord = 1;
    RenderPassData near;
    near.objectIndex = 0;
    RenderPassData far;
    far.objectIndex = 1;
    // Buckets compare the top bits of the float pattern: -1 lies in a lower bucket than -1000.
    EXPECT_TRUE((OpaqueRenderPassLess{objects.data(), true}(near, far)));
    // Without the bucket the lightmap word decides first: 1 on the far object beats 5 on the near
    // one, and the order flips.
    EXPECT_TRUE((OpaqueRenderPassLess{objects.data(), false}(far, near)));
    // The first pass of an object sorts before any later pass, whatever the distance.
    far.flags = kRenderPassFirstOfObject;
    // The bucket alone put near first above, so the flag must be compared ahead of it.
    EXPECT_TRUE((OpaqueRenderPassLess{objects.data(), true}(far, near)));
}

TEST(ForwardShadowReceivers, ReceiversGrowTheirLightsEntryAndFarLocalLightsAreSkipped)
{
    Matrix4x4f worldToCamera;
    worldToCamera.SetScale(Vector3f(1.0f, 1.0f, -1.0f));  // looking down +z
    ActiveLight sun;
    SharedLightData sunData(kMemTempAlloc);
    sunData.m_Type = kLightDirectional;
    // ActiveLight keeps only a pointer, so the light data must outlive each call that uses the
    // light.
    sun.lightData = &sunData;
    ActiveLight lamp;
    SharedLightData lampData(kMemTempAlloc);
    lampData.m_Type = kLightPoint;
    lamp.lightData = &lampData;
    lamp.position = Vector3f(0, 0, 30);
    lamp.range = 5.0f;

    dynamic_array<ForwardShadowedLight> entries(kMemTempAlloc);
    ForwardRenderLoop::AddShadowReceiver(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), sun, worldToCamera, entries, 20.0f);
    ForwardRenderLoop::AddShadowReceiver(AABB(Vector3f(4, 0, 0), Vector3f(1, 2, 1)), sun, worldToCamera, entries, 20.0f);
    // The lamp's nearest reach is 30 - 5 = 25, beyond the shadow distance of 20.
    ForwardRenderLoop::AddShadowReceiver(AABB(Vector3f(0, 0, 30), Vector3f(1, 1, 1)), lamp, worldToCamera, entries, 20.0f);
    // Both sun receivers share one entry, and the skipped lamp leaves none behind.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].light, &sun);
    // The union of both boxes: the first spans (-1,-1,-1) to (1,1,1), the second (3,-2,-1) to
    // (5,2,1).
    EXPECT_EQ(entries[0].receiverMin, Vector3f(-1, -2, -1));
    EXPECT_EQ(entries[0].receiverMax, Vector3f(5, 2, 1));
    EXPECT_EQ(entries[0].shadowMap, nullptr);
    EXPECT_EQ(entries[0].job, nullptr);

    // A shadow distance of exactly 25 equals the lamp's nearest reach, and the lamp is kept: only
    // a reach strictly beyond the distance is skipped.
    ForwardRenderLoop::AddShadowReceiver(AABB(Vector3f(0, 0, 30), Vector3f(1, 1, 1)), lamp, worldToCamera, entries, 25.0f);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].light, &lamp);
    EXPECT_EQ(entries[1].receiverMin, Vector3f(-1, -1, 29));
}
