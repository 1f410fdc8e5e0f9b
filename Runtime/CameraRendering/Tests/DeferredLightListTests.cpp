/*
 * Checks how the active lights are sorted into a main light and a list of others, each with a
 * cached shadow map or a shadow job where there is one. A test fills the active lights, builds the
 * list from them and releases it at the end. The list entries point into the active lights, so
 * those must not change while a list is in use.
 */
#include <gtest/gtest.h>

#include <deque>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLightList.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/Lighting/Shadows/ShadowMapJobHeader.h"

namespace
{
class DeferredLightListTest : public testing::Test
{
protected:
    DeferredLightListTest() : camera(NewCamera("Camera")), context(*camera) {}
    ~DeferredLightListTest() override
    {
        // The active lights point into the records, so they are cleared while the records still
        // exist. The cache is deleted by hand because only a test that needs one creates it.
        active.Clear();
        if (context.shadowMapCache != nullptr)
            ShadowMapCache::Delete(context.shadowMapCache);
        DestroyTestObjects();
    }

    void AddLight(int32_t type, int32_t owner, bool visible)
    {
        // A deque keeps its elements in place when it grows at the end, so the address stored in
        // the active light stays valid as more lights are added.
        SharedLightData& data = records.emplace_back(kMemTempAlloc);
        data.Reset();
        data.m_Type = type;
        data.ownerInstanceID = owner;
        data.AddRef();
        ActiveLight light;
        light.lightData = &data;
        light.lightType = type;
        light.visible = visible;
        active.lights.push_back(light);
    }

    ImageEffectScope scope;
    Camera* camera;
    RenderLoopContext context;
    std::deque<SharedLightData> records;
    ActiveLights active;
};
}  // namespace

// The main light is drawn last whatever its visibility; the others join in order when visible.
TEST_F(DeferredLightListTest, TheMainLightComesLastAndOnlyVisibleOthersAreListed)
{
    AddLight(kLightDirectional, 1, false);
    AddLight(kLightPoint, 2, true);
    AddLight(kLightPoint, 3, false);
    AddLight(kLightSpot, 4, true);
    // With this flag set, the first active light is the main one. It is invisible here, which
    // shows that visibility does not matter for it.
    active.hasMainLight = true;
    DeferredLightList list;
    BuildDeferredLightList(list, active, context, MinMaxAABB());
    ASSERT_TRUE(list.hasMainLight);
    EXPECT_EQ(list.mainLight.light, &active.lights[0]);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].light, &active.lights[1]);
    EXPECT_EQ(list.entries[1].light, &active.lights[3]);

    active.hasMainLight = false;
    // The same list is built again without being released first. Two entries, and not four, show
    // that building replaces the old contents.
    BuildDeferredLightList(list, active, context, MinMaxAABB());
    EXPECT_FALSE(list.hasMainLight);
    EXPECT_EQ(list.entries.size(), 2u) << "an invisible first light is no main light and is left out";
    ReleaseDeferredLightList(list);
}

// A light whose map the camera already drew this render reuses it and prepares no job.
TEST_F(DeferredLightListTest, ACachedMapIsFoundByTheLightsOwner)
{
    context.shadowMapCache = ShadowMapCache::Create();
    ShadowMapCacheEntry cached;
    // The count serves as a mark: finding it again below shows that the entry found is the one
    // inserted under owner 7. Owner 8 has no entry and must get null.
    cached.cascadeCount = 1;
    context.shadowMapCache->Insert(cached, 7);
    AddLight(kLightSpot, 7, true);
    AddLight(kLightSpot, 8, true);
    DeferredLightList list;
    BuildDeferredLightList(list, active, context, MinMaxAABB());
    ASSERT_EQ(list.entries.size(), 2u);
    ASSERT_NE(list.entries[0].cached, nullptr);
    EXPECT_EQ(list.entries[0].cached->cascadeCount, 1);
    EXPECT_EQ(list.entries[1].cached, nullptr);
    EXPECT_EQ(list.entries[0].shadowJob, nullptr);
    EXPECT_EQ(list.entries[1].shadowJob, nullptr) << "no caster culling result, no job";
    ReleaseDeferredLightList(list);
}

// Every job goes back through the device, which keeps it while a queued drawing needs it.
TEST_F(DeferredLightListTest, JobsAreReleasedThroughTheDevice)
{
    AddLight(kLightDirectional, 1, true);
    AddLight(kLightPoint, 2, true);
    active.hasMainLight = true;
    DeferredLightList list;
    BuildDeferredLightList(list, active, context, MinMaxAABB());
    // The jobs are put in by hand, since the context has no caster culling result from which the
    // build could prepare any. One goes to the main light and one to a listed light, so both
    // places must be released.
    list.mainLight.shadowJob = NewLabeled<ShadowMapJobHeader>(kMemTempJobAlloc);
    list.entries[0].shadowJob = NewLabeled<ShadowMapJobHeader>(kMemTempJobAlloc);
    scope.device.ClearCalls();
    ReleaseDeferredLightList(list);
    EXPECT_EQ(scope.device.CallsStartingWith("ReleaseAsyncCommandArg").size(), 2u);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_FALSE(list.hasMainLight);
}
