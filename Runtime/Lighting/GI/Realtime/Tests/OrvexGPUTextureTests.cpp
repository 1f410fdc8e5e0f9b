/*
 * Checks who owns the GPU texture wrapper and its updater, what the updater reports, and how the
 * allocator answers the kit's requests. Ownership is followed by counting live kit allocations by
 * description, and the fixture ends each test by requiring that none remain. Cube-map requests go
 * through a replaceable global factory, which the tests fill with functions that count or fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/Lighting/GI/Realtime/Tests/KitAllocations.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTexture.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTextureAllocator.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class OrvexGPUTextureTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The factory is global, so it is emptied here to keep one test's functions from reaching
        // the next.
        SetGICubemapFactory({});
        EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty());
    }
};

// Stands in for the GI cube-map helpers: counts the textures alive and the requests seen.
int gLiveCubemaps = 0;
int gLastCubemapResolution = 0;
Texture* MakeCountedCubemap(int32_t resolution)
{
    ++gLiveCubemaps;
    gLastCubemapResolution = resolution;
    // The counter's address serves as a non-null token. There is no Texture behind it, so it must
    // not be dereferenced.
    return reinterpret_cast<Texture*>(&gLiveCubemaps);
}
void DestroyCountedCubemap(Texture*)
{
    --gLiveCubemaps;
}
Texture* FailCubemap(int32_t)
{
    return nullptr;
}
}  // namespace

TEST_F(OrvexGPUTextureTest, ATextureOverANullUpdaterIsNull)
{
    // No wrapper may be allocated either, since the caller gets no pointer through which to
    // release one.
    EXPECT_EQ(CreateOrvexGPUTexture(nullptr), nullptr);
    EXPECT_EQ(CountLiveKitAllocations("OrvexGPUTexture"), 0u);
}

TEST_F(OrvexGPUTextureTest, TheUpdaterShowsItsTexelsPitchAndOutputType)
{
    uint8_t atlas[64] = {};
    // The texel pointer starts 8 bytes into the atlas, which shows that the updater keeps the
    // address it was given rather than the start of the buffer.
    OrvexGPUTextureUpdater* updater = CreateOrvexGPUTextureUpdater(3, 32, atlas + 8, 2, 2, 1, 5, 0);
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->GetTexels(), atlas + 8);
    EXPECT_EQ(updater->GetPitch(), 32);
    EXPECT_TRUE(updater->IsOutputType(3));
    EXPECT_FALSE(updater->IsOutputType(4));
    EXPECT_EQ(updater->GetStagingBuffer(), nullptr);
    EXPECT_TRUE(updater->IsReady());
    EXPECT_EQ(updater->GetFormat(), OrvexGPUTextureUpdater::kFormat);
    EXPECT_EQ(CountLiveKitAllocations("OrvexGPUTextureUpdater"), 1u);
    // No texture has taken over this updater, so the test releases it itself.
    updater->Release();
}

TEST_F(OrvexGPUTextureTest, ReleasingATextureReleasesItsUpdaterOnce)
{
    uint8_t atlas[16] = {};
    // The texture takes over the updater, so the test keeps no pointer to it and releases just the
    // texture.
    OrvexGPUTexture* texture = CreateOrvexGPUTexture(CreateOrvexGPUTextureUpdater(0, 8, atlas, 2, 2, 0, 5, 1));
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->GetTextureUpdater(), nullptr);
    EXPECT_EQ(CountLiveKitAllocations("OrvexGPUTexture"), 1u);
    EXPECT_EQ(CountLiveKitAllocations("OrvexGPUTextureUpdater"), 1u);
    texture->Release();
    // A second free of the updater would fail under AddressSanitizer; nothing stays alive.
    EXPECT_EQ(CountLiveKitAllocations("OrvexGPUTexture"), 0u);
    EXPECT_EQ(CountLiveKitAllocations("OrvexGPUTextureUpdater"), 0u);
}

TEST_F(OrvexGPUTextureTest, TheAllocatorHandsTheKitNoTextures)
{
    OrvexGPUTextureAllocator allocator;
    // Calls go through the kit's interface, so the overrides are what is tested.
    Enlighten::IGpuTextureAllocator& kit = allocator;
    EXPECT_EQ(kit.CreateTexture(4, 4, 5), nullptr);
    EXPECT_EQ(kit.CreateVolumeTexture(4, 4, 4, 5), nullptr);
    EXPECT_EQ(kit.CreateProbeTexture(4, 4, 5), nullptr);
}

// The cube map made for a request is destroyed again: none builds up over requests.
TEST_F(OrvexGPUTextureTest, ADynamicCubemapRequestLeavesNoTextureAlive)
{
    SetGICubemapFactory({&MakeCountedCubemap, &DestroyCountedCubemap});
    OrvexGPUTextureAllocator allocator;
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(allocator.CreateDynamicCubemap(32), nullptr);
    // Zero alone would also fit a factory that was not called; the recorded resolution of 32 shows
    // that the requests reached it.
    EXPECT_EQ(gLiveCubemaps, 0);
    EXPECT_EQ(gLastCubemapResolution, 32);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(OrvexGPUTextureTest, AFailedDynamicCubemapRequestIsReported)
{
    OrvexGPUTextureAllocator allocator;
    // Covers both ways to fail: a factory whose create function returns null, and an empty factory
    // with no functions at all.
    for (const GICubemapFactory factory : {GICubemapFactory{&FailCubemap, &DestroyCountedCubemap}, GICubemapFactory{}})
    {
        SetGICubemapFactory(factory);
        // A new capture for each factory, so the count of 1 applies to that request alone.
        LogCapture log;
        EXPECT_EQ(allocator.CreateDynamicCubemap(16), nullptr);
        EXPECT_TRUE(log.Contains("Error allocating texture for dynamic cubemap.", kLogTypeError));
        EXPECT_EQ(log.Count(), 1u);
    }
}
