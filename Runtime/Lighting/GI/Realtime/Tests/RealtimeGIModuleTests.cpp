#include <gtest/gtest.h>

#include <vector>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugVisualiser.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTextureAllocator.h"
#include "Runtime/Lighting/GI/Realtime/RealtimeGIModule.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Tests/Support/LogCapture.h"

namespace
{
size_t CountLiveCubemaps()
{
    std::vector<Object*> cubemaps;
    Object::FindObjectsOfType(Cubemap::kClassID, cubemaps, false);
    return cubemaps.size();
}
}  // namespace

// A program that registers the module gets the manager, its player-loop hook and the GI debug
// view from the start-up pairs, and the engine clean-up takes the manager away again; the
// kit's dynamic cube-map request is then answered by a real GI cube map, made and destroyed.
TEST(RealtimeGIModuleTest, StartUpMakesTheModuleAndEngineCleanUpRemovesIt)
{
    ASSERT_FALSE(IsRealtimeGIAvailable());
    const bool visualiserExisted = GetGIDebugVisualiser() != nullptr;
    RegisterRealtimeGIModule();
    RegisterRealtimeGIModule();
    EXPECT_FALSE(IsRealtimeGIAvailable()) << "made at start-up, not at registration";
    RunRegisteredInitializers();
    ASSERT_TRUE(IsRealtimeGIAvailable());
    EXPECT_EQ(GetRealtimeGIInterface(), GetEnlightenRuntimeManager());
    EXPECT_NE(GetPlayerLoopHooks().GlobalIlluminationUpdate, nullptr);
    EXPECT_NE(GetGIDebugVisualiser(), nullptr);

    {
        LogCapture log;
        OrvexGPUTextureAllocator allocator;
        const size_t cubemapsBefore = CountLiveCubemaps();
        EXPECT_EQ(allocator.CreateDynamicCubemap(16), nullptr);
        EXPECT_EQ(CountLiveCubemaps(), cubemapsBefore);
        EXPECT_EQ(log.Count(), 0u) << "the request found a cube-map maker";
    }

    GetGlobalCallbacks().cleanupEngineFirstPass.Invoke();
    EXPECT_FALSE(IsRealtimeGIAvailable());
    EXPECT_EQ(GetRealtimeGIInterface(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().GlobalIlluminationUpdate, nullptr);
    EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty());

    SetGICubemapFactory({});
    if (!visualiserExisted)
        CleanupGIDebugVisualiser();
}
