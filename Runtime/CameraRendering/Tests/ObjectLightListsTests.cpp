/*
 * Checks which lights each visible node is given, and in what order. AddLight and AddNode fill the
 * inputs, Run schedules the jobs and waits for them, and the results land in one flat `entries`
 * array that `offsets` cuts into a slice per node. Light indices are positions in the order of the
 * AddLight calls. The tests set the per-type light counts by hand, and these must agree with the
 * lights added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/ObjectLightLists.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/Lighting/SharedLightData.h"

namespace
{
// Active lights made by hand, each over its own record, and visible nodes over fake renderers.
class ObjectLightListsTest : public testing::Test
{
protected:
    ~ObjectLightListsTest() override
    {
        // The light entries go first, while the records they point to are still held by the
        // references in `records`.
        lights.Clear();
        for (SharedLightData* record : records)
            record->Release();
    }

    // The returned reference points into lights.lights, so a later AddLight may move the storage
    // and leave it dangling; finish changing one light before adding the next.
    ActiveLight& AddLight(int32_t type, const Vector3f& position, float range, float luminance)
    {
        auto* record = new (AllocateLabeled(sizeof(SharedLightData), kMemTempAlloc, 16, "", __LINE__))
            SharedLightData(kMemTempAlloc);
        record->m_Type = type;
        record->m_Range = range;
        record->localToWorld.SetTranslate(position);
        // Negating the position is the full inverse only because the matrix is a pure translation.
        // A test that rotates a light must set both matrices.
        record->worldToLocal.SetTranslate(-position);
        records.push_back(record);
        // The record is held twice, once by `records` and once by the ActiveLight that points to
        // it.
        record->AddRef();
        ActiveLight light;
        light.lightData = record;
        light.lightType = type;
        light.position = position;
        light.range = range;
        light.luminance = luminance;
        light.cullingMask = ~0u;
        light.visible = true;
        // The second argument is the half-size, so range 3 at the origin spans -3 to 3 on each
        // axis.
        light.bounds = AABB(position, Vector3f(range, range, range));
        lights.lights.push_back(light);
        return lights.lights.back();
    }

    // Each renderer has its own heap allocation, so the returned reference and the node's pointer
    // stay valid while the vector grows.
    FakeRenderer& AddNode(const Vector3f& centre)
    {
        renderers.push_back(std::make_unique<FakeRenderer>(int(renderers.size())));
        FakeRenderer& renderer = *renderers.back();
        renderer.matrix.SetTranslate(centre);
        VisibleNode node;
        node.renderer = &renderer;
        node.transformInfo = renderer.GetTransformInfo();
        nodes.push_back(node);
        return renderer;
    }

    void Run(int32_t path = kRenderPathForward)
    {
        JobWaitHandle handle;
        ScheduleObjectLightIndexJobs(path, nodes, lights, entries, offsets, handle);
        // The jobs write entries and offsets, so neither may be read before this wait returns.
        WaitForJobWaitHandle(handle);
    }

    // Needs a Run that produced offsets; with no lights offsets stays empty and indexing it would
    // be out of bounds.
    std::vector<uint32_t> LightsOf(size_t node) const
    {
        std::vector<uint32_t> result;
        for (int32_t i = offsets[node]; i < offsets[node + 1]; ++i)
            result.push_back(entries[size_t(i)].lightIndex);
        return result;
    }

    std::vector<SharedLightData*> records;
    std::vector<std::unique_ptr<FakeRenderer>> renderers;
    ActiveLights lights;
    dynamic_array<VisibleNode> nodes{kMemTempAlloc};
    dynamic_array<LightIndexEntry> entries{kMemTempAlloc};
    dynamic_array<int32_t> offsets{kMemTempAlloc};
};

TEST_F(ObjectLightListsTest, ImportantPointLightComesBeforeShadowedDirectionalLight)
{
    ActiveLight& sun = AddLight(kLightDirectional, Vector3f(0, 0, 0), 0, 0.5f);
    records.back()->m_Shadows.m_Type = 1;
    // Range 0 gave this light a box of zero size; infinite extents make it reach every node.
    sun.bounds = AABB(Vector3f(0, 0, 0), Vector3f(INFINITY, INFINITY, INFINITY));
    lights.numDirLights = 1;
    AddLight(kLightPoint, Vector3f(0, 0, 0), 5.0f, 1.0f).renderMode = 1;
    lights.numPointLights = 1;
    AddNode(Vector3f(0, 0, 0));
    Run();
    ASSERT_EQ(offsets.size(), 2u);
    ASSERT_EQ(LightsOf(0), (std::vector<uint32_t>{1, 0}));
    EXPECT_FLOAT_EQ(entries[0].importance, 1001.0f);  // 1 x attenuation 1 at distance 0, +1000
    EXPECT_FLOAT_EQ(entries[1].importance, 8.0f);     // 0.5 x 16
}

TEST_F(ObjectLightListsTest, ReachLayersLightmapsAndOffscreenFlags)
{
    AddLight(kLightPoint, Vector3f(0, 0, 0), 3.0f, 1.0f);
    AddLight(kLightPoint, Vector3f(0, 0, 0), 3.0f, 1.0f).lightmapMode = 1;
    AddLight(kLightPoint, Vector3f(0, 0, 0), 3.0f, 1.0f).cullingMask = 1u << 2;
    AddLight(kLightPoint, Vector3f(20, 0, 0), 3.0f, 1.0f);  // off screen
    lights.numPointLights = 3;
    lights.numOffscreenPointLights = 1;

    AddNode(Vector3f(0, 0, 0));                       // 0: in reach of the first three
    AddNode(Vector3f(0, 0, 0)).SetLightmapIndex(4);   // 1: lightmapped
    AddNode(Vector3f(10, 0, 0));                      // 2: out of reach of all (box 9..11, lights to 3 and from 17)
    AddNode(Vector3f(18, 0, 0));                      // 3: in reach of the off-screen light
    // Light 2 accepts only layer 2, so this move lets it reach node 0. Node 1 stays on its own
    // layer and misses it, which leaves light 0 alone in its list.
    renderers[0]->SetLayerValue(2);
    Run();
    EXPECT_EQ(LightsOf(0).size(), 3u);
    EXPECT_EQ(LightsOf(1), (std::vector<uint32_t>{0}));  // the baked light is not added again
    EXPECT_TRUE(LightsOf(2).empty());
    // Light 3 spans x 17 to 23 and node 3 spans 17 to 19, so they overlap.
    EXPECT_EQ(LightsOf(3), (std::vector<uint32_t>{3}));
    EXPECT_TRUE(nodes[3].hasOffscreenLights);
    EXPECT_FALSE(nodes[0].hasOffscreenLights);
    // The last offset closes the last node's slice, so it must equal the total number of entries.
    EXPECT_EQ(offsets.back(), int32_t(entries.size()));
}

TEST_F(ObjectLightListsTest, SpotLightReachesOnlyInsideItsCone)
{
    // A spot at the origin looking down +z, 60 degrees, range 10.
    ActiveLight& spot = AddLight(kLightSpot, Vector3f(0, 0, 0), 10.0f, 1.0f);
    // AddLight leaves the cone unset. Half of 60 degrees is 30, whose cotangent is about 1.73.
    records.back()->cotanHalfSpotAngle = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    // The box covers z 0 to 10 and 6 to each side; the cone is about 5.77 wide from its axis at z
    // = 10, so it fits.
    spot.bounds = AABB(Vector3f(0, 0, 5), Vector3f(6, 6, 5));
    lights.numSpotLights = 1;
    AddNode(Vector3f(0, 0, 5));   // on the axis
    // The node's box starts at x = 4 and ends at z = 4, where the cone reaches only about 2.31
    // from the axis.
    AddNode(Vector3f(5, 0, 3));   // in the bounds box, outside the cone (x/z tan 30 = 0.58 < 5/3)
    AddNode(Vector3f(0, 0, -3));  // behind the light
    Run();
    EXPECT_EQ(LightsOf(0), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(LightsOf(1).empty());
    EXPECT_TRUE(LightsOf(2).empty());
}

TEST_F(ObjectLightListsTest, NothingToDoWithoutNodesOrLights)
{
    AddNode(Vector3f(0, 0, 0));
    Run();
    EXPECT_TRUE(offsets.empty() && entries.empty());
}

TEST_F(ObjectLightListsTest, ListsAreTheSameForEveryWorkerCount)
{
    // The fixed seed gives the same sequence of numbers on each run, and the scene is built once,
    // so all worker counts see identical input.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> p(-30, 30), r(1, 12);
    for (int i = 0; i < 12; ++i)
        AddLight(kLightPoint, Vector3f(p(random), p(random), p(random)), r(random), 1.0f);
    lights.numPointLights = 12;
    for (int i = 0; i < 2000; ++i)
        AddNode(Vector3f(p(random), p(random), p(random)));
    std::vector<std::vector<int32_t>> offsetRuns;
    std::vector<std::vector<uint32_t>> entryRuns;
    for (int workers : kCullingWorkerCounts)
    {
        // The scheduler has to exist before Run, and it goes away at the end of each pass so the
        // next worker count starts with its own.
        ScopedCullingWorkers scheduler(workers);
        Run();
        // Copied out because the next Run writes into the same arrays.
        offsetRuns.emplace_back(offsets.begin(), offsets.end());
        std::vector<uint32_t> flat;
        for (const LightIndexEntry& e : entries)
            flat.push_back(e.lightIndex);
        entryRuns.push_back(flat);
        // Every list is sorted by importance.
        for (size_t k = 0; k + 1 < offsets.size(); ++k)
            for (int32_t i = offsets[k]; i + 1 < offsets[k + 1]; ++i)
                ASSERT_GE(entries[size_t(i)].importance, entries[size_t(i) + 1].importance);
    }
    // Makes sure the comparisons below work on a good number of entries, since empty lists would
    // match trivially.
    ASSERT_GT(entryRuns[0].size(), 200u);
    EXPECT_EQ(offsetRuns[0], offsetRuns[1]);
    EXPECT_EQ(offsetRuns[0], offsetRuns[2]);
    EXPECT_EQ(entryRuns[0], entryRuns[1]);
    EXPECT_EQ(entryRuns[0], entryRuns[2]);
}
}  // namespace
