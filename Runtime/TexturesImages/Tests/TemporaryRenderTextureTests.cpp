/*
 * Drives a RenderBufferManager through requests, releases and collections, and checks which
 * RenderTexture comes back, when a free one is destroyed and what is refused. Tests take textures
 * with Get, which fixes the depth and colour formats so that size, flags and sample count are what
 * tell requests apart, and hand them back with ReleaseTempBuffer. Destruction is observed through
 * instance IDs, because the pointer of a destroyed object can't be read. The pool belongs to the
 * fixture and is emptied in its destructor, so textures still taken when a test ends don't outlive
 * it.
 */
#include <gtest/gtest.h>

#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/TexturesImages/Tests/RenderTargetTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class TemporaryRenderTextures : public RenderTargetTest
{
protected:
    // Runs before the members and the RenderTargetTest base are torn down, so the pool's textures
    // go while the base's setup is still in place.
    ~TemporaryRenderTextures() override { pool.Cleanup(); }

    RenderTexture* Get(int32_t width, int32_t height, uint32_t flags = 0, int32_t antiAliasing = 1)
    {
        return pool.GetTempBuffer(width, height, kDepthFormat24, kRTFormatARGB32, flags,
                                  RenderBufferManager::kReadWriteDefault, antiAliasing);
    }
    static bool Alive(int32_t instanceID) { return Object::IDToPointer(instanceID) != nullptr; }

    RenderBufferManager pool;
};

void InstallCamera(float width, float height)
{
    // The hooks below are lambdas without captures, so the rectangle has to be reachable without
    // one and has to outlive this call.
    static Rectf rect;
    rect = Rectf(0.0f, 0.0f, width, height);
    RenderTextureCameraHooks hooks;
    // 0x10 is only a non-null marker: the viewport hook ignores its argument and nothing here
    // dereferences it.
    hooks.getCurrentCamera = [] { return reinterpret_cast<Camera*>(0x10); };
    hooks.getScreenViewportRect = [](Camera*) { return rect; };
    SetRenderTextureCameraHooks(hooks);
}

TEST_F(TemporaryRenderTextures, AReturnedTextureComesBackForTheSameRequestNextFrame)
{
    RenderTexture* first = Get(256, 256);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1 256x256");
    EXPECT_TRUE(first->IsCreated());
    EXPECT_LT(first->GetInstanceID(), 0);  // a run-time object
    pool.ReleaseTempBuffer(first);
    pool.GarbageCollect(15);
    // Changed while the texture is free, so the bilinear filter checked below can only come from a
    // reset on reuse.
    first->SetFilterMode(GLTextureSettings::kFilterPoint);

    EXPECT_EQ(Get(256, 256), first);
    // An equal pointer alone could be a new object at a recycled address; a creation count still
    // at 1 rules that out.
    EXPECT_EQ(pool.GetCreatedCount(), 1);
    // Reuse starts from the default sampling, clamped and without anisotropy.
    EXPECT_EQ(first->GetSettings().m_FilterMode, GLTextureSettings::kFilterBilinear);
    EXPECT_EQ(first->GetSettings().m_WrapMode, GLTextureSettings::kWrapClamp);
    EXPECT_EQ(first->GetSettings().m_Aniso, 0);
}

TEST_F(TemporaryRenderTextures, AnyDifferingSettingMakesANewTextureNamedByTheCreationCount)
{
    RenderTexture* first = Get(256, 256);
    pool.ReleaseTempBuffer(first);
    RenderTexture* second = Get(256, 256, 0, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_STREQ(second->GetName(), "TempBuffer 2 256x256");
    RenderTexture* third = Get(256, 256, RenderBufferManager::kPoolDepthSurface);
    EXPECT_NE(third, first);
    EXPECT_TRUE(third->GetDepthSurfaceFlag());
    // Only first is free: second and third are still taken, and neither request used it up.
    EXPECT_EQ(pool.GetFreeCount(), 1);
}

TEST_F(TemporaryRenderTextures, UnsizedRequestsTakeTheCurrentCamerasSize)
{
    // Relies on there being no current camera yet, so it must stay ahead of InstallCamera.
    EXPECT_EQ(Get(0, 64), nullptr);  // no camera to size by
    InstallCamera(1024.0f, 768.0f);
    // An edge of 0 takes the camera's whole edge, while -2 divides it: 768 / 2 = 384.
    RenderTexture* half = Get(0, -2);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetWidth(), 1024);
    EXPECT_EQ(half->GetHeight(), 384);
    // A positive edge beside an unsized one is the camera's too.
    RenderTexture* full = Get(100, 0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetWidth(), 1024);
    EXPECT_EQ(full->GetHeight(), 768);
}

TEST_F(TemporaryRenderTextures, UnsuitableRequestsGiveNull)
{
    InstallCamera(1024.0f, 768.0f);
    // 100 is square but no power of two, 128 x 64 is not square, and an unsized request would take
    // the camera's 1024 x 768. The 128 x 128 cube further down breaks none of these and is made.
    EXPECT_EQ(Get(100, 100, RenderBufferManager::kCubeMap), nullptr);
    EXPECT_EQ(Get(128, 64, RenderBufferManager::kCubeMap), nullptr);
    EXPECT_EQ(Get(0, 0, RenderBufferManager::kCubeMap), nullptr);
    EXPECT_EQ(Get(64, 64, 0, 3), nullptr);
    // Refused requests must not advance the creation count, which also numbers the texture names.
    EXPECT_EQ(pool.GetCreatedCount(), 0);
    RenderTexture* cube = Get(128, 128, RenderBufferManager::kCubeMap);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), RenderTexture::kDimensionCube);
}

TEST_F(TemporaryRenderTextures, ReleasingATextureNotTakenFromThePoolIsRefused)
{
    RenderTexture* texture = Get(64, 64);
    pool.ReleaseTempBuffer(texture);
    // Starts after the valid release, so only messages from the refused ones are counted.
    LogCapture log;
    pool.ReleaseTempBuffer(texture);
    EXPECT_TRUE(log.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer", kLogTypeError));
    // The repeated release must not list the texture twice, or two later requests could be handed
    // the same object.
    EXPECT_EQ(pool.GetFreeCount(), 1);
    pool.ReleaseTempBuffer(NewRenderTexture(64, 64));
    EXPECT_EQ(log.CountOf("Attempting to release RenderTexture that were not gotten as a temp buffer"), 2u);
    // Null is ignored without a message, so the count stays at 2.
    pool.ReleaseTempBuffer(nullptr);
    EXPECT_EQ(log.Count(), 2u);
}

TEST_F(TemporaryRenderTextures, AFreeTextureSurvivesFifteenCollectionsAndDiesAtTheSixteenth)
{
    RenderTexture* texture = Get(64, 64);
    // Kept now, because the pointer can't be asked for its ID once the texture is gone.
    const int32_t id = texture->GetInstanceID();
    // This pass must not count towards the texture's free age; if it did, the texture would
    // already die at the fifteenth pass of the loop.
    pool.GarbageCollect(15);  // frames pass while it is taken
    pool.ReleaseTempBuffer(texture);
    for (int frame = 1; frame <= 15; ++frame)
    {
        pool.GarbageCollect(15);
        ASSERT_TRUE(Alive(id)) << frame;
    }
    pool.GarbageCollect(15);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST_F(TemporaryRenderTextures, ACollectionWithAgeZeroDestroysEveryFreeTextureAndSkipsVanishedOnes)
{
    RenderTexture* kept = Get(64, 64);
    RenderTexture* freed = Get(32, 32);
    RenderTexture* vanished = Get(16, 16);
    const int32_t freedID = freed->GetInstanceID();
    pool.ReleaseTempBuffer(freed);
    pool.ReleaseTempBuffer(vanished);
    // Deleted without telling the pool, whose free entry now refers to nothing. Both the request
    // and the collection below have to step over it.
    DeleteObject(vanished);
    // A request that matched only the vanished texture makes a new one.
    RenderTexture* remade = Get(16, 16);
    ASSERT_NE(remade, nullptr);
    // With a limit of 0 one pass is enough for the free texture, while kept survives because it is
    // taken.
    pool.GarbageCollect(0);
    EXPECT_FALSE(Alive(freedID));
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_TRUE(Alive(kept->GetInstanceID()));
}

TEST_F(TemporaryRenderTextures, WithoutSurfacesNowTheTextureIsCreatedWhenFirstBound)
{
    RenderTexture* texture = Get(64, 64, RenderBufferManager::kNoSurfacesNow);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsCreated());
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_TRUE(texture->IsCreated());
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    pool.ReleaseTempBuffer(texture);
    // Drops the calls of the first use, so the DiscardContents count below belongs to the reuse
    // alone.
    device.ClearCalls();
    // Reused the same way, its old contents are discarded and its surfaces marked.
    EXPECT_EQ(Get(64, 64, RenderBufferManager::kNoSurfacesNow), texture);
    EXPECT_TRUE(texture->GetMarkSurfaces());
    EXPECT_EQ(device.CallsStartingWith("DiscardContents").size(), 2u);
}

TEST_F(TemporaryRenderTextures, CleanupDestroysTakenAndFreeTextures)
{
    const int32_t taken = Get(64, 64)->GetInstanceID();
    RenderTexture* free = Get(32, 32);
    const int32_t freeID = free->GetInstanceID();
    pool.ReleaseTempBuffer(free);
    // The fixture's destructor calls Cleanup again, so it also has to work on a pool that is
    // already empty.
    pool.Cleanup();
    EXPECT_FALSE(Alive(taken));
    EXPECT_FALSE(Alive(freeID));
    EXPECT_EQ(pool.GetFreeCount(), 0);
}
}  // namespace
