#include <gtest/gtest.h>

#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A cache as a camera holds it, and shadow maps taken from the engine's temporary pool, which
// is emptied again at the end.
class ShadowMapCacheTest : public LightingTest
{
protected:
    ShadowMapCacheTest() : cache(ShadowMapCache::Create()) {}
    ~ShadowMapCacheTest() override
    {
        ShadowMapCache::Delete(cache);
        GetRenderBufferManager().Cleanup();
    }
    static RenderTexture* TakeMap(int32_t size)
    {
        return GetRenderBufferManager().GetTempBuffer(size, size, kDepthFormat16, kRTFormatARGB32,
                                                      RenderBufferManager::kNoSurfacesNow,
                                                      RenderBufferManager::kReadWriteLinear, 1);
    }
    static ShadowMapCacheEntry EntryWith(RenderTexture* map, int32_t cascadeCount)
    {
        ShadowMapCacheEntry entry;
        entry.shadowMap = map;
        entry.cascadeCount = cascadeCount;
        entry.worldToShadow[0].SetTranslate(Vector3f(float(cascadeCount), 0.0f, 0.0f));
        entry.splitDistances[4] = 10.0f * float(cascadeCount);
        entry.splitSpheres[3] = Vector4f(1.0f, 2.0f, 3.0f, float(cascadeCount));
        return entry;
    }

    ShadowMapCache* cache;
};

TEST_F(ShadowMapCacheTest, FindGivesACopyOfTheFirstEntryInsertedForTheLight)
{
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->Find(7), nullptr);
    RenderTexture* first = TakeMap(64);
    RenderTexture* second = TakeMap(128);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    ShadowMapCacheEntry entry = EntryWith(first, 2);
    cache->Insert(entry, 7);
    entry.cascadeCount = 3;  // the cache holds its own copy
    // A second map for the same light is dropped: receivers may already sample the first.
    cache->Insert(EntryWith(second, 4), 7);
    // Run-time lights have negative instance IDs.
    cache->Insert(EntryWith(second, 1), -7);

    const ShadowMapCacheEntry* found = cache->Find(7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->shadowMap, first);
    EXPECT_EQ(found->cascadeCount, 2);
    EXPECT_EQ(found->worldToShadow[0].GetPosition(), Vector3f(2, 0, 0));
    EXPECT_EQ(found->splitDistances[4], 20.0f);
    EXPECT_EQ(found->splitSpheres[3], Vector4f(1, 2, 3, 2));
    ASSERT_NE(cache->Find(-7), nullptr);
    EXPECT_EQ(cache->Find(-7)->shadowMap, second);
    EXPECT_EQ(cache->Find(8), nullptr);
    EXPECT_EQ(cache->GetCount(), 2u);

    GetRenderBufferManager().ReleaseTempBuffer(first);
    GetRenderBufferManager().ReleaseTempBuffer(second);
}

TEST_F(ShadowMapCacheTest, ReleaseAllReturnsEveryMapToThePoolAndEmptiesTheCache)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* a = TakeMap(64);
    RenderTexture* b = TakeMap(128);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const int32_t freeBefore = pool.GetFreeCount();
    cache->Insert(EntryWith(a, 1), 1);
    cache->Insert(EntryWith(b, 4), 2);
    cache->Insert(EntryWith(nullptr, 1), 3);  // a light whose map could not be made

    LogCapture log;
    cache->ReleaseAll();
    EXPECT_EQ(log.Count(), 0u);  // each map returned once, and an absent map is no error
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 2);
    EXPECT_EQ(cache->GetCount(), 0u);
    EXPECT_EQ(cache->Find(1), nullptr);
    cache->ReleaseAll();
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 2);
    // The next render's request for the same map gets the returned one.
    EXPECT_EQ(TakeMap(64), a);
    pool.ReleaseTempBuffer(a);
}

TEST_F(ShadowMapCacheTest, DeleteFreesTheEntriesAndLeavesTheMapsAlone)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* map = TakeMap(64);
    ASSERT_NE(map, nullptr);
    const int32_t freeBefore = pool.GetFreeCount();
    cache->Insert(EntryWith(map, 1), 1);
    ShadowMapCache::Delete(cache);
    cache = nullptr;
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
    // Still taken: releasing it now is the first release, with no complaint.
    LogCapture log;
    pool.ReleaseTempBuffer(map);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 1);
}
}  // namespace
