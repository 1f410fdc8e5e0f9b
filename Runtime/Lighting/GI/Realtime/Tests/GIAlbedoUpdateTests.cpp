#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/Lighting/GI/Realtime/GIAlbedoUpdate.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GISolveScene.h"
#include "Runtime/Lighting/GI/Realtime/Tests/KitAllocations.h"

namespace
{
// One point looking up, seeing nothing but itself; no lights and no environment, so what its
// texel shows is its emission alone.
class GIAlbedoUpdateTest : public GISolveScene
{
protected:
    void Start()
    {
        WriteSolveSystem({{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0, 0}}, {0.0f});
        m_Renderer = AddMappedRenderer(0, kInstance);
        m_Manager.SyncSystems(m_Folder.Path().c_str());
        ASSERT_EQ(m_Manager.GetLiveSystems().Size(), Mapping().m_Systems.size());
    }
    float DecodedRed()
    {
        const uint8_t* texel = AtlasTexel(0, 0);
        const Vector4f decode = GetDynamicLightmapDecodeValues();
        return std::pow(decode.x * (texel[3] / 255.0f) * (texel[0] / 255.0f), decode.y);
    }

    Object* m_Renderer = nullptr;
};
}  // namespace

// An animated emission colour reaches the kit as the instance's emission, sRGB-decoded, and lights
// the point; only the emission is sent, nothing is rendered again.
TEST_F(GIAlbedoUpdateTest, AnInstancesEmissionColourShowsUpInTheOutput)
{
    Start();
    RunFrames(2);
    EXPECT_EQ(DecodedRed(), 0.0f);
    const int32_t albedoFrames = m_Manager.GetAlbedoUpdateCount();
    const ColorRGBA colour(0.5f, 0.25f, 0.0f, 1.0f);
    ASSERT_TRUE(m_Manager.UpdateRendererEmission(m_Renderer, &colour));
    EXPECT_TRUE(m_Manager.GetSystemsToRecompute().empty());
    ASSERT_EQ(m_Manager.GetSystemsToSend().size(), 1u);
    RunFrames(2);
    EXPECT_EQ(m_Manager.GetAlbedoUpdateCount(), albedoFrames + 1);
    EXPECT_TRUE(m_Manager.GetSystemsToSend().empty());
    const float expected = std::pow(GammaToLinear(0.5f), GetDynamicLightmapDecodeValues().y);
    EXPECT_NEAR(DecodedRed(), expected, 0.01f);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(GIAlbedoUpdateTest, ARendererOutsideTheMappingOrAnUnknownInstanceQueuesNothing)
{
    Start();
    const ColorRGBA colour(1.0f, 1.0f, 1.0f, 1.0f);
    GameObject* stranger = CreateGameObjectWithTransform("not a GI renderer");
    m_GameObjects.push_back(stranger);
    EXPECT_FALSE(m_Manager.UpdateRendererEmission(stranger, &colour));
    EXPECT_FALSE(m_Manager.UpdateRendererEmission(nullptr, &colour));
    EXPECT_FALSE(m_Manager.UpdateRendererMaterials(stranger->GetInstanceID()));
    Object* otherInstance = AddMappedRenderer(0, MakeTestHash(0x2B));
    EXPECT_FALSE(m_Manager.UpdateRendererEmission(otherInstance, &colour));
    EXPECT_TRUE(m_Manager.GetSystemsToSend().empty());
    EXPECT_EQ(CountLiveKitAllocations("MaterialGuidsLookup"), 0u);
}

// The queues hold each system once, however often it is asked for in a frame; the next update
// empties them. Without a device the rendering fails quietly and the system is dropped.
TEST_F(GIAlbedoUpdateTest, ASystemQueuedTwiceInAFrameIsWorkedOnOnce)
{
    Start();
    Object* second = AddMappedRenderer(0, kInstance);
    // The synchronisation asked for every live system already.
    EXPECT_EQ(m_Manager.GetSystemsToRecompute().size(), 1u);
    EXPECT_TRUE(m_Manager.UpdateRendererMaterials(m_Renderer->GetInstanceID()));
    EXPECT_TRUE(m_Manager.UpdateRendererMaterials(second->GetInstanceID()));
    EXPECT_EQ(m_Manager.GetSystemsToRecompute().size(), 1u);
    const ColorRGBA colour(0.2f, 0.2f, 0.2f, 1.0f);
    EXPECT_TRUE(m_Manager.UpdateRendererEmission(m_Renderer, &colour));
    EXPECT_TRUE(m_Manager.UpdateRendererEmission(second, &colour));
    EXPECT_EQ(m_Manager.GetSystemsToSend().size(), 1u);
    const int32_t albedoFrames = m_Manager.GetAlbedoUpdateCount();
    RunFrames(1);
    EXPECT_TRUE(m_Manager.GetSystemsToRecompute().empty());
    EXPECT_TRUE(m_Manager.GetSystemsToSend().empty());
    EXPECT_EQ(m_Manager.GetAlbedoUpdateCount(), albedoFrames + 1);
    EXPECT_EQ(m_Log.Count(), 0u);
}

// Systems whose data went before their albedo was sent each log the failure, and the frame
// still counts once.
TEST_F(GIAlbedoUpdateTest, EachFailingSystemLogsOnceAndTheFrameCountsOnce)
{
    const Hash128 other = MakeTestHash(0x62);
    AddMappedSystem(other, 4, 0);
    WriteSolveSystemOf(other, {{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0, 0}}, {0.0f});
    Object* otherRenderer = AddMappedRenderer(1, kInstance);
    Start();
    const ColorRGBA colour(0.5f, 0.5f, 0.5f, 1.0f);
    ASSERT_TRUE(m_Manager.UpdateRendererEmission(m_Renderer, &colour));
    ASSERT_TRUE(m_Manager.UpdateRendererEmission(otherRenderer, &colour));
    // The scenes go: their systems and data with them.
    Mapping().m_Systems.clear();
    Mapping().m_Renderers.clear();
    Mapping().m_SystemAtlases.clear();
    m_Manager.SyncSystems("");
    const int32_t albedoFrames = m_Manager.GetAlbedoUpdateCount();
    m_Log.Clear();
    RunFrames(1);
    EXPECT_EQ(m_Log.CountOf("Failed to issue albedo update."), 2u);
    EXPECT_EQ(m_Log.Count(), 2u);
    EXPECT_EQ(m_Manager.GetAlbedoUpdateCount(), albedoFrames + 1);
    RunFrames(1);
    EXPECT_EQ(m_Log.Count(), 2u);
}

// The debug textures of albedo and emission change with every frame that sent albedo.
TEST_F(GIAlbedoUpdateTest, TheAlbedoDebugHashChangesWithSentAlbedo)
{
    Start();
    RunFrames(1);
    const Geo::GeoGuid guid = ToGeoGuid(m_System);
    const Hash128 albedo = GetGIDebugTextureHash(m_Manager, guid, kGIDebugAlbedo);
    const Hash128 emission = GetGIDebugTextureHash(m_Manager, guid, kGIDebugEmission);
    const ColorRGBA colour(0.5f, 0.5f, 0.5f, 1.0f);
    ASSERT_TRUE(m_Manager.UpdateRendererEmission(m_Renderer, &colour));
    RunFrames(1);
    EXPECT_FALSE(albedo == GetGIDebugTextureHash(m_Manager, guid, kGIDebugAlbedo));
    EXPECT_FALSE(emission == GetGIDebugTextureHash(m_Manager, guid, kGIDebugEmission));
}

// Without loaded data the rendering gives up before it allocates anything.
TEST_F(GIAlbedoUpdateTest, ASystemWithoutDataIsNotRendered)
{
    const size_t live = Geo::AnsiAllocator::LiveAllocations().size();
    EXPECT_FALSE(RenderSystemAlbedo(m_Manager, ToGeoGuid(m_System), true, 0));
    EXPECT_FALSE(IssueAlbedoUpdate(m_Manager, ToGeoGuid(m_System)));
    EXPECT_FALSE(UpdateInstanceEmission(kInstance, nullptr, ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(Geo::AnsiAllocator::LiveAllocations().size(), live);
}

// A frame skipped behind a saturated worker keeps what was queued for it; the next frame that
// runs sends it.
TEST_F(GIAlbedoUpdateTest, ASaturatedWorkerKeepsTheQueuedSystems)
{
    Start();
    RunFrames(1);
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool open = false;
    m_Manager.GetUpdateManager()->EnqueueCommand([&](Enlighten::MultithreadCpuUpdateManager&) {
        std::unique_lock<std::mutex> lock(gateMutex);
        gateChanged.wait(lock, [&] { return open; });
    });
    m_Manager.Update();
    m_Manager.Update();
    ASSERT_TRUE(m_Manager.GetUpdateManager()->IsWorkerSaturated());
    const ColorRGBA colour(0.5f, 0.5f, 0.5f, 1.0f);
    ASSERT_TRUE(m_Manager.UpdateRendererEmission(m_Renderer, &colour));
    EXPECT_TRUE(m_Manager.UpdateRendererMaterials(m_Renderer->GetInstanceID()));
    const int32_t albedoFrames = m_Manager.GetAlbedoUpdateCount();
    m_Manager.Update();
    EXPECT_EQ(m_Manager.GetSystemsToSend().size(), 1u);
    EXPECT_EQ(m_Manager.GetSystemsToRecompute().size(), 1u);
    EXPECT_EQ(m_Manager.GetAlbedoUpdateCount(), albedoFrames);
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        open = true;
    }
    gateChanged.notify_all();
    m_Manager.GetUpdateManager()->FlushAndWait();
    RunFrames(1);
    EXPECT_TRUE(m_Manager.GetSystemsToSend().empty());
    EXPECT_TRUE(m_Manager.GetSystemsToRecompute().empty());
    EXPECT_EQ(m_Manager.GetAlbedoUpdateCount(), albedoFrames + 1);
}
