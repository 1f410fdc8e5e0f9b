/*
 * Checks culling decisions for single nodes and for index lists: layer and LOD masks, frustum
 * planes, layer distances, shadow-caster rules and the shadow cull volume. The view tests start
 * from one hand-written box, change a parameter at a time and compare with results worked out by
 * hand. Several cases sit exactly on a limit, to pin down that touching it still counts as
 * visible. Nodes, boxes and parameters are built on the stack, with no scene or camera behind
 * them.
 */
#include <gtest/gtest.h>

#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/RendererScene/ShadowCullData.h"

namespace
{
// An axis-aligned view box looking down +z from the origin: x and y in [-10, 10], z in [1, 100].
// Planes written out by hand, unit normals pointing inwards.
SceneCullingParameters BoxViewParameters()
{
    SceneCullingParameters parameters;
    // A point is inside when n.p + d is not negative: (-1, 0, 0, 10) means x <= 10 and (0, 0, 1,
    // -1) means z >= 1.
    const Plane planes[6] = {
        Plane(1, 0, 0, 10), Plane(-1, 0, 0, 10), Plane(0, 1, 0, 10),
        Plane(0, -1, 0, 10), Plane(0, 0, 1, -1), Plane(0, 0, -1, 100),
    };
    parameters.SetCullingPlanes(planes, 6);
    parameters.lodReferencePosition = Vector3f(0, 0, 0);
    return parameters;
}

TEST(CullingNodeTests, LayerLODAndRemovalDecidePassing)
{
    FakeRenderer renderer;
    // Indexed by LOD group. Group 1 has level bit 1 active and group 2 has level bit 0, so a node
    // mask of 0x102 passes in group 1 (0x102 & 0x02) and fails in group 2 (0x102 & 0x01 is 0).
    uint8_t masks[3] = {0x00, 0x02, 0x01};
    float fades[3] = {};
    // The 3 is the number of groups, so group 7 in the cases must be turned away without indexing
    // past these arrays.
    CameraLODData lod[1] = {{masks, fades, 3}};
    SceneCullingParameters parameters = BoxViewParameters();
    parameters.lodData = lod;
    parameters.lodDataCount = 1;
    // Hides layer 5 alone. Layer 37 has to land on the same bit, 37 mod 32 = 5, because shifting a
    // 32-bit value by 32 or more is undefined.
    parameters.cullingMask = ~(1u << 5);

    struct Case
    {
        const char* name;
        uint32_t layer;
        uint16_t group;
        uint32_t lodMask;
        bool removal;
        bool hasRenderer;
        bool passes;
    };
    const Case cases[] = {
        {"no LOD group", 0, 0, 0, false, true, true},
        {"bit 8 ignored, level bit 1 active", 0, 1, 0x102, false, true, true},
        {"bit 8 ignored, other level active", 0, 2, 0x102, false, true, false},
        {"level 1 under mask 0b001", 0, 2, 0x2, false, true, false},
        {"layer outside the culling mask", 5, 0, 0, false, true, false},
        {"layer 37 is layer 5", 37, 0, 0, false, true, false},
        {"removal pending", 0, 0, 0, true, true, false},
        {"no renderer", 0, 0, 0, false, false, false},
        {"group beyond the camera's LOD data", 0, 7, 0x1, false, true, false},
    };
    for (const Case& c : cases)
    {
        SceneNode node;
        node.renderer = c.hasRenderer ? &renderer : nullptr;
        node.layer = c.layer;
        node.lodGroupIndex = c.group;
        node.lodMask = c.lodMask;
        node.removalPending = c.removal;
        EXPECT_EQ(NodePassesLayerAndLOD(node, parameters), c.passes) << c.name;
    }
}

TEST(CullingNodeTests, PlaneTestKeepsTouchingBoxesAndOrder)
{
    SceneCullingParameters parameters = BoxViewParameters();
    const AABB boxes[] = {
        AABB(Vector3f(0, 0, 50), Vector3f(1, 1, 1)),     // inside
        AABB(Vector3f(11, 0, 50), Vector3f(1, 1, 1)),    // touches x = 10 from outside: d + n.c + |n|.e = 0
        AABB(Vector3f(11.01f, 0, 50), Vector3f(1, 1, 1)),  // just outside the right plane
        AABB(Vector3f(0, 0, -0.5f), Vector3f(1, 1, 1)),  // reaches z = 0.5 only: behind the near plane at 1
        AABB(Vector3f(0, 0, 0.0f), Vector3f(1, 1, 1)),   // reaches z = 1 exactly
        AABB(Vector3f(0, 0, 150), Vector3f(1, 1, 60)),   // reaches back to z = 90
    };
    // One slot per box, since a culler may keep all six.
    int32_t indices[6];
    const int32_t kept = CullRangeByPlanes(parameters, boxes, 0, 6, indices, 0);
    // A fatal check, because slots past the kept count are never written and must not be read.
    // Near plane: box 3 gives -0.5 - 1 + 1 = -0.5 and goes, box 4 gives 0 and stays. Far plane:
    // box 5 gives 100 - 150 + 60 = 10 and stays.
    ASSERT_EQ(kept, 4);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[1], 1);
    EXPECT_EQ(indices[2], 4);
    EXPECT_EQ(indices[3], 5);

    // The list is compacted in place and keeps its incoming order, even a descending one: 3 and 2
    // drop out and 0 moves up to slot 1.
    int32_t subset[] = {5, 3, 2, 0};
    ASSERT_EQ(CullIndicesByPlanes(parameters, boxes, subset, 4), 2);
    EXPECT_EQ(subset[0], 5);
    EXPECT_EQ(subset[1], 0);
}

TEST(CullingNodeTests, LayerDistancePlanarAndSpherical)
{
    FakeRenderer renderer;
    SceneNode nodes[2];
    nodes[0].renderer = nodes[1].renderer = &renderer;
    nodes[0].layer = 3;
    nodes[1].layer = 4;
    // The box starts 12 ahead of the camera; its centre is 13 away.
    const AABB boxes[2] = {AABB(Vector3f(0, 0, 13), Vector3f(1, 1, 1)), AABB(Vector3f(0, 0, 13), Vector3f(1, 1, 1))};

    SceneCullingParameters planar = BoxViewParameters();
    planar.layerCullMode = kLayerCullPlanar;
    // The far plane's distance is 100 at the camera: distances are the camera offset plus the
    // layer's distance, so 10 ahead and the full 100 for the layer without one.
    planar.layerFarDistances[3] = 10.0f;
    planar.layerFarDistances[4] = 100.0f;
    // Planar mode goes by the box's near face, at 13 - 1 = 12: past a limit of 10, well within
    // 100.
    EXPECT_FALSE(NodePassesLayerDistance(nodes[0], boxes[0], planar));
    EXPECT_TRUE(NodePassesLayerDistance(nodes[1], boxes[1], planar));
    planar.layerFarDistances[3] = 12.0f;  // the box's near face lies on the plane
    EXPECT_TRUE(NodePassesLayerDistance(nodes[0], boxes[0], planar));

    SceneCullingParameters spherical = BoxViewParameters();
    spherical.layerCullMode = kLayerCullSpherical;
    // Spherical mode goes by the centre and ignores the extents, so 12.9 rejects this box although
    // its near face is only 12 away. At 13.0 the distance equals the limit and passes.
    spherical.layerFarDistances[3] = 12.9f;  // centre at 13
    EXPECT_FALSE(NodePassesLayerDistance(nodes[0], boxes[0], spherical));
    spherical.layerFarDistances[3] = 13.0f;
    EXPECT_TRUE(NodePassesLayerDistance(nodes[0], boxes[0], spherical));
    EXPECT_TRUE(NodePassesLayerDistance(nodes[1], boxes[1], spherical));  // 0: no limit

    int32_t indices[] = {0, 1};
    // Node 0 is now over its limit; node 1, whose layer has none, moves down to slot 0.
    spherical.layerFarDistances[3] = 5.0f;
    ASSERT_EQ(CullIndicesByLayerDistance(spherical, nodes, boxes, indices, 2), 1);
    EXPECT_EQ(indices[0], 1);
}

TEST(CullingNodeTests, ShadowCasterLightmapLayerAndDistance)
{
    FakeRenderer renderer;
    renderer.SetCastShadows(1);
    SceneNode node;
    node.renderer = &renderer;
    node.layer = 2;
    const AABB box(Vector3f(0, 0, 20), Vector3f(1, 1, 1));
    // The layer distances start at 0, which sets no limit, so at first the lightmap index alone
    // decides.
    ShadowCullData data;
    data.eyePosition = Vector3f(0, 0, 0);
    data.viewDir = Vector3f(0, 0, 1);
    ShadowCasterCullParameters parameters;
    parameters.shadowCullData = &data;
    parameters.excludeLightmapped = true;

    // 0xFFFE and 0xFFFF both mean "no lightmap", so neither excludes the caster.
    const struct
    {
        uint16_t index;
        bool caster;
    } lightmaps[] = {{0xFFFF, true}, {0xFFFE, true}, {0, false}, {12, false}, {0xFFFD, false}};
    for (const auto& c : lightmaps)
    {
        renderer.SetLightmapIndex(c.index);
        EXPECT_EQ(IsShadowCaster(parameters, node, box), c.caster) << c.index;
    }
    renderer.SetLightmapIndex(3);
    parameters.excludeLightmapped = false;
    EXPECT_TRUE(IsShadowCaster(parameters, node, box));

    parameters.layerMask = ~(1u << 2);
    EXPECT_FALSE(IsShadowCaster(parameters, node, box));
    parameters.layerMask = ~0u;

    // Measured along viewDir to the near face, 20 - 1 = 19: a limit of 18 rejects, 19 just passes.
    data.layerCullDistances[2] = 18.0f;  // the box spans 19..21 ahead
    EXPECT_FALSE(IsShadowCaster(parameters, node, box));
    data.layerCullDistances[2] = 19.0f;
    EXPECT_TRUE(IsShadowCaster(parameters, node, box));
    // Now the centre counts, 20 from the eye, so the limit of 19 that passed a moment ago fails.
    data.layerCullSpherical = true;  // centre 20 away
    EXPECT_FALSE(IsShadowCaster(parameters, node, box));
    data.layerCullDistances[2] = 20.0f;
    EXPECT_TRUE(IsShadowCaster(parameters, node, box));

    // The node passes every other rule at this point, so the cast flag alone can reject it.
    renderer.SetCastShadows(0);
    EXPECT_FALSE(IsShadowCaster(parameters, node, box));
}

TEST(CullingNodeTests, ShadowCullBoundsPlaneOrSphere)
{
    ShadowCullData data;
    data.shadowCullPlanes[5] = Plane(0, 0, -1, 50);  // shadows end 50 ahead
    const AABB near(Vector3f(0, 0, 49), Vector3f(1, 1, 1));
    const AABB far(Vector3f(0, 0, 52), Vector3f(1, 1, 1));
    // The plane's value is 50 - z plus the extent: 50 - 49 + 1 = 2 for the first box, 50 - 52 + 1
    // = -1 for the second.
    EXPECT_TRUE(IntersectShadowCullBounds(data, near));
    EXPECT_FALSE(IntersectShadowCullBounds(data, far));

    data.useSphereCulling = true;
    data.shadowCullCenter = Vector3f(0, 0, 0);
    data.shadowCullRadius = 10.0f;
    // The radius and its square are separate fields and have to agree. Boxes are judged by their
    // nearest point: 9.5 away for the centre at 10.5, which is inside, and 11 for the centre at
    // 12, which is not.
    data.shadowCullSquaredRadius = 100.0f;
    EXPECT_TRUE(IntersectShadowCullBounds(data, AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1))));
    // Centre outside the sphere, but the box reaches into it.
    EXPECT_TRUE(IntersectShadowCullBounds(data, AABB(Vector3f(0, 0, 10.5f), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IntersectShadowCullBounds(data, AABB(Vector3f(0, 0, 12), Vector3f(1, 1, 1))));
}
}  // namespace
