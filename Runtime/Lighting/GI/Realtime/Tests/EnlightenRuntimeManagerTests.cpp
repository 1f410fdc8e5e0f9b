/*
 * Checks the manager's life cycle and what it sends to the kit: when the update manager is made or
 * replaced, when frames tick or are skipped, and when worker properties and lights are sent. Tests
 * change the current lightmap settings or a light, call Update, and then read counters on the
 * manager or state in the kit. The kit works on its own thread, so its state is read after
 * FlushAndWait.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/Lighting/GI/GIInputHashes.h"
#include "Runtime/Lighting/GI/GISettings.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/Tests/CurrentLightmapSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
// Eight processors and a current lightmap settings object with real-time lightmaps on.
class EnlightenRuntimeManagerTest : public testing::Test
{
protected:
    // Runs after the test body, so local managers are already destroyed and must have returned all
    // their kit memory by now.
    ~EnlightenRuntimeManagerTest() override { EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty()); }

    // A fixed processor count makes the worker numbers predictable on any machine: 50 % of 8 gives
    // 4.
    ScopedProcessorCount m_Processors{8};
    LogCapture m_Log;
    CurrentLightmapSettings m_Current;
    LightmapSettings* m_Settings = m_Current.Get();
};
}  // namespace

TEST_F(EnlightenRuntimeManagerTest, BeforeTheFirstSynchronisationAnUpdateDoesNothing)
{
    EnlightenRuntimeManager manager;
    manager.Update();
    EXPECT_EQ(manager.GetUpdateManager(), nullptr);
    EXPECT_EQ(manager.GetUpdateCount(), 0);
    // The worker count already reads 1 although no update manager exists yet.
    EXPECT_EQ(manager.GetWorkerCount(), 1);
}

TEST_F(EnlightenRuntimeManagerTest, TheUpdateManagerGetsTheWorkersTheUsageAsksFor)
{
    EnlightenRuntimeManager manager;
    manager.RecreateUpdateManager();
    ASSERT_NE(manager.GetUpdateManager(), nullptr);
    EXPECT_EQ(manager.GetWorkerCount(), 2);
    const Enlighten::UpdateManagerProperties& properties = manager.GetUpdateManager()->GetProperties();
    ASSERT_NE(properties.m_ThreadGroup, nullptr);
    EXPECT_EQ(properties.m_ThreadGroup->GetNumThreads(), 2);
    EXPECT_NE(properties.textureAllocator, nullptr);
    EXPECT_EQ(properties.m_IrradianceOutputFormat, 6);
    EXPECT_EQ(properties.m_CubemapOutputFormat, 6);
    EXPECT_EQ(properties.m_OutputFormatByteOrder, 1);
    EXPECT_EQ(properties.m_SolveType, 1);
    EXPECT_EQ(properties.cubemapSetting, 4);
    EXPECT_EQ(properties.secondCubemapSetting, 0);
    // All 64 bits are set, so the mask excludes no core.
    EXPECT_EQ(properties.m_WorkerThreadAffinity, ~uint64_t(0));
    EXPECT_FALSE(properties.m_UseEntireProbeSetSolver);
    EXPECT_TRUE(m_Log.ConsoleText().find("Setting up 2 worker threads for Enlighten.\n") != std::string::npos);
}

TEST_F(EnlightenRuntimeManagerTest, UpdatesTickOnlyWhileRealtimeLightmapsAreOn)
{
    EnlightenRuntimeManager manager;
    manager.RecreateUpdateManager();
    manager.Update();
    manager.Update();
    EXPECT_EQ(manager.GetUpdateCount(), 2);
    m_Settings->GetGISettings().m_EnableRealtimeLightmaps = false;
    manager.Update();
    EXPECT_EQ(manager.GetUpdateCount(), 2);
    // Passes run on the worker, so the count is settled only after this wait.
    manager.GetUpdateManager()->FlushAndWait();
    // Two passes for three updates: the one with real-time lightmaps off sent nothing to the kit.
    EXPECT_EQ(manager.GetUpdateManager()->GetPassCount(), 2);
}

// A usage that changes the worker count replaces the update manager at the next update.
TEST_F(EnlightenRuntimeManagerTest, AUsageChangeRecreatesTheUpdateManagerAtTheNextUpdate)
{
    EnlightenRuntimeManager manager;
    manager.RecreateUpdateManager();
    // Kept for the pointer comparison only; the manager it points at is replaced further down.
    const HLRTManager* first = manager.GetUpdateManager();
    // 30 % of 8 is still 2 workers: nothing changes.
    m_Settings->SetRuntimeCPUUsage(30);
    manager.Update();
    EXPECT_EQ(manager.GetUpdateManager(), first);
    // The setter alone replaces nothing; the next update compares the worker counts and acts on
    // the difference.
    m_Settings->SetRuntimeCPUUsage(50);
    manager.Update();
    EXPECT_EQ(manager.GetWorkerCount(), 4);
    EXPECT_EQ(manager.GetUpdateManager()->GetProperties().m_ThreadGroup->GetNumThreads(), 4);
    // The update that replaced the manager still ticked, so both updates are counted.
    EXPECT_EQ(manager.GetUpdateCount(), 2);
}

TEST_F(EnlightenRuntimeManagerTest, TheModuleRegistersItselfUntilCleanUp)
{
    // The module state is global, so this test needs to start with nothing registered and to clean
    // up after itself.
    EXPECT_FALSE(IsRealtimeGIAvailable());
    InitializeRealtimeGI();
    ASSERT_TRUE(IsRealtimeGIAvailable());
    EXPECT_EQ(GetRealtimeGIInterface(), GetEnlightenRuntimeManager());
    ASSERT_NE(GetPlayerLoopHooks().GlobalIlluminationUpdate, nullptr);
    EXPECT_NE(GetLightmapSettingsHooks().onSceneLoaded, nullptr);
    ASSERT_NE(GetLightmapSettingsHooks().refreshSystems, nullptr);
    // A synchronisation with nothing wanted makes the update manager.
    GetLightmapSettingsHooks().refreshSystems("");
    ASSERT_NE(GetEnlightenRuntimeManager()->GetUpdateManager(), nullptr);
    GetEnlightenRuntimeManager()->RecreateUpdateManager();
    // Called through the hook, as the player loop does, to show that it reaches the registered
    // manager.
    GetPlayerLoopHooks().GlobalIlluminationUpdate();
    EXPECT_EQ(GetEnlightenRuntimeManager()->GetUpdateCount(), 1);
    CleanupRealtimeGI();
    EXPECT_FALSE(IsRealtimeGIAvailable());
    EXPECT_EQ(GetRealtimeGIInterface(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().GlobalIlluminationUpdate, nullptr);
    EXPECT_EQ(GetLightmapSettingsHooks().onSceneLoaded, nullptr);
    EXPECT_EQ(GetLightmapSettingsHooks().refreshSystems, nullptr);
    // A second clean-up with nothing registered has to be harmless.
    CleanupRealtimeGI();
}

// While the kit's worker has two passes in flight the frame's GI work is skipped, not queued.
TEST_F(EnlightenRuntimeManagerTest, ASaturatedWorkerSkipsTheFrame)
{
    EnlightenRuntimeManager manager;
    manager.RecreateUpdateManager();
    // The gate's variables are captured by reference on the worker thread, so the gate must be
    // opened and the worker flushed before they go out of scope.
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool open = false;
    // Holds the worker inside this command until the gate opens, so the passes of the next updates
    // pile up behind it.
    manager.GetUpdateManager()->EnqueueCommand([&](Enlighten::MultithreadCpuUpdateManager&) {
        std::unique_lock<std::mutex> lock(gateMutex);
        gateChanged.wait(lock, [&] { return open; });
    });
    manager.Update();
    manager.Update();
    // An expectation and not an assertion: returning early here would leave the worker waiting at
    // the closed gate.
    EXPECT_TRUE(manager.GetUpdateManager()->IsWorkerSaturated());
    manager.Update();
    // Two updates filled the worker, and the third was not counted.
    EXPECT_EQ(manager.GetUpdateCount(), 2);
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        // Set under the mutex the waiting predicate uses, so the worker cannot miss the change
        // between its check and its sleep.
        open = true;
    }
    gateChanged.notify_all();
    // Must come after the gate is open, otherwise it would wait for a worker that cannot go on.
    manager.GetUpdateManager()->FlushAndWait();
    manager.Update();
    // Three and not four: the skipped frame is not made up for later.
    EXPECT_EQ(manager.GetUpdateCount(), 3);
}

TEST(GISettingsTest, TheEnvironmentIsRealtimeWhenRealtimeLightmapsLightIt)
{
    const struct
    {
        bool realtime;
        uint32_t mode;
        bool baked;
        // The cases follow one rule: real-time lightmaps must be on, and either the mode is 0 or
        // baked lightmaps are off. So mode 1 with baking on gives false, while mode 1 with baking
        // off gives true.
        bool expected;
    } kCases[] = {{true, 0, true, true},  {true, 1, true, false},  {true, 1, false, true},
                  {false, 0, true, false}, {false, 1, false, false}, {true, 0, false, true}};
    for (const auto& c : kCases)
    {
        GISettings settings;
        settings.m_EnableRealtimeLightmaps = c.realtime;
        settings.m_EnvironmentLightingMode = c.mode;
        settings.m_EnableBakedLightmaps = c.baked;
        EXPECT_EQ(IsRealtimeGIEnvironment(settings), c.expected) << c.realtime << c.mode << c.baked;
    }
}

TEST_F(EnlightenRuntimeManagerTest, TheFalloffTableSamplesTheLightAttenuation)
{
    EnlightenRuntimeManager manager;
    // The values rise from 0 in the first two entries to exactly 1 in the last.
    const float kEntries[16] = {0.0f,      0.0f,     0.0793201f, 0.122807f, 0.169184f, 0.21875f,  0.271845f, 0.328859f,
                                0.390244f, 0.456522f, 0.528302f, 0.606299f, 0.691358f, 0.784483f, 0.886878f, 1.0f};
    const Enlighten::LightFalloffTable& table = manager.GetFalloffTable();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(table.entries[i], kEntries[i], 1e-6f) << i;
    // Asking again returns the same table object, not a fresh copy.
    EXPECT_EQ(&manager.GetFalloffTable(), &table);
}

// The worker properties go to the kit with a new manager and then only when a setting the kit
// uses changed; each send makes every system update again.
TEST_F(EnlightenRuntimeManagerTest, WorkerPropertiesAreSentWhenTheBounceScaleChanges)
{
    GISettings& settings = m_Settings->GetGISettings();
    // Set before the manager exists, so the first send already carries these values.
    settings.m_BounceScale = 1.5f;
    settings.m_IndirectOutputScale = 2.0f;
    settings.m_TemporalCoherenceThreshold = 0.5f;
    EnlightenRuntimeManager manager;
    manager.RecreateUpdateManager();
    HLRTManager& kit = *manager.GetUpdateManager();
    kit.FlushAndWait();
    EXPECT_EQ(kit.GetWorkerPropertiesReceived(), 1);
    // A send sets the counters to -1, which is how the systems are made to update again.
    EXPECT_EQ(kit.GetUpdateCounters(), -1);
    const Enlighten::UpdateManagerWorkerProperties& sent = kit.GetWorkerProperties();
    EXPECT_EQ(sent.state, 2);
    EXPECT_EQ(sent.indirectOutputScale, 2.0f);
    EXPECT_EQ(sent.bounceScale, 1.5f);
    EXPECT_EQ(sent.temporalCoherenceThreshold, 0.5f);
    EXPECT_EQ(sent.fifthValue, 0.2f);
    EXPECT_EQ(sent.sixthValue, 1.0f);
    EXPECT_EQ(sent.seventhValue, 0);
    EXPECT_FALSE(sent.flags[0]);
    EXPECT_TRUE(sent.flags[1] && sent.flags[2] && sent.flags[3]);
    EXPECT_FALSE(sent.resend);

    // Moved off -1 so that a later -1 can only come from another send.
    kit.SetUpdateCounters(0);
    // The albedo boost is not among the values the kit gets, so this change must send nothing and
    // leave the counters at 0.
    settings.m_AlbedoBoost = 3.0f;
    manager.Update();
    kit.FlushAndWait();
    EXPECT_EQ(kit.GetWorkerPropertiesReceived(), 1);
    EXPECT_EQ(kit.GetUpdateCounters(), 0);

    // The bounce scale is one of the sent values, so the count goes from 1 to 2.
    settings.m_BounceScale = 0.5f;
    manager.Update();
    kit.FlushAndWait();
    EXPECT_EQ(kit.GetWorkerPropertiesReceived(), 2);
    EXPECT_EQ(kit.GetWorkerProperties().bounceScale, 0.5f);
    EXPECT_EQ(kit.GetUpdateCounters(), -1);
}

// The kit hears of a light again only when its state changed: then the old state goes and the
// new one comes in the same frame. A disabled light leaves the kit.
TEST_F(EnlightenRuntimeManagerTest, LightsAreSentOnlyWhenTheirStateChanged)
{
    GameObject* gameObject = CreateGameObjectWithTransform("Sun");
    std::string error;
    auto* sun = static_cast<Light*>(AddComponent(*gameObject, Light::kClassID, &error));
    ASSERT_NE(sun, nullptr) << error;
    sun->GetWritableLightData().m_Type = kLightDirectional;
    sun->GetWritableLightData().m_Lightmapping = 4;
    sun->SetBounceIntensity(1.0f);
    // The light data was written directly, so the derived data has to be refreshed before the
    // manager reads the light.
    sun->RefreshDerivedData();

    EnlightenRuntimeManager manager;
    manager.RecreateUpdateManager();
    // Light changes reach the kit through its worker, so the count is read only after a flush.
    auto kitLightCount = [&] {
        manager.GetUpdateManager()->FlushAndWait();
        return manager.GetUpdateManager()->GetLightCount();
    };
    manager.Update();
    // The hash of the light's state is also its key in the kit, so a changed light counts as a
    // different one there.
    const Hash128 first = ComputeGILightHash(*sun);
    EXPECT_EQ(kitLightCount(), 1u);
    EXPECT_NE(manager.GetUpdateManager()->FindLight(ToGeoGuid(first)), nullptr);
    const Hash128 setHash = manager.GetLights().ContentHash();
    manager.Update();
    // An update with an unchanged light leaves the hash of the whole set as it was.
    EXPECT_EQ(manager.GetLights().ContentHash(), setHash);

    sun->GetWritableLightData().m_Color = ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f);
    sun->RefreshDerivedData();
    manager.Update();
    const Hash128 recoloured = ComputeGILightHash(*sun);
    // Still one light: the red one came in and the one under the old hash went, both within a
    // single update.
    EXPECT_EQ(kitLightCount(), 1u);
    EXPECT_EQ(manager.GetUpdateManager()->FindLight(ToGeoGuid(first)), nullptr);
    EXPECT_NE(manager.GetUpdateManager()->FindLight(ToGeoGuid(recoloured)), nullptr);

    sun->SetEnabled(false);
    manager.Update();
    EXPECT_EQ(kitLightCount(), 0u);
    // The manager's own set is emptied as well, not just the kit's.
    EXPECT_TRUE(manager.GetLights().Empty());
    DestroyObjectImmediate(gameObject, true);
}
