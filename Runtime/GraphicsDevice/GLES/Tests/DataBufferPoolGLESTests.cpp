/*
 * Exercises the life of a pooled GL buffer: acquired, marked used, released, held back while in
 * flight, then reused or pruned. A buffer released after use is pending until its frame is known
 * to be finished, and EndFrame is the step that moves this forward. The first tests run without an
 * API layer, where completion is judged by counting frames. The tests on Mesa use real storage and
 * fences.
 */
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// EndFrame is the only way to move the counter, so a pool already at or past the frame is left
// alone.
void AdvanceTo(DataBufferPoolGLES& pool, int32_t frame)
{
    while (pool.CurrentFrame() < frame)
        pool.EndFrame();
}
}

// Without a current API layer the pool runs as on a context without sync objects; buffers
// that never got storage need no GL at all.
TEST(DataBufferPoolGLES, ReusesAFreeBufferOnlyWhenLessThanHalfAgainTheRequest)
{
    // A layer left current by another test would switch the pool to fences and change the results
    // below.
    ASSERT_EQ(GetCurrentApiLayerGLES(), nullptr);
    struct Case
    {
        // For a request of 1000 the limit is 1500, exclusive: 1499 is reused, 1500 wastes too much
        // and 999 is too small.
        int32_t freeCapacity;
        bool reused;
    } cases[] = {{1500, false}, {1499, true}, {1000, true}, {999, false}};
    for (const Case& c : cases)
    {
        DataBufferPoolGLES pool;
        DataBufferGLES* spare = pool.Acquire(c.freeCapacity, 1, false);
        pool.Release(spare);
        DataBufferGLES* got = pool.Acquire(1000, 1, false);
        EXPECT_EQ(got == spare, c.reused) << c.freeCapacity;
        pool.Release(got);
        // Another usage's list is never searched.
        DataBufferGLES* other = pool.Acquire(1000, 2, false);
        EXPECT_NE(other, spare);
        pool.Release(other);
    }
}

TEST(DataBufferPoolGLES, WithoutSyncObjectsABufferStaysInFlightForFourFrames)
{
    DataBufferPoolGLES pool;
    // Used in frame 10, the buffer is still in flight at frames 11, 12 and 13 and becomes free
    // when frame 14 begins.
    AdvanceTo(pool, 10);
    DataBufferGLES* buffer = pool.Acquire(256, 8, false);
    buffer->MarkUsed();
    pool.Release(buffer);
    EXPECT_EQ(pool.PendingCount(), 1u);
    for (int frame = 0; frame < 3; ++frame)
    {
        pool.EndFrame();
        EXPECT_TRUE(buffer->IsInFlight()) << "after " << frame + 1 << " frames";
        DataBufferGLES* fresh = pool.Acquire(256, 8, false);
        EXPECT_NE(fresh, buffer);
        // This buffer was never marked used, so it is free at once and does not add to the pending
        // count.
        pool.Release(fresh);
    }
    DataBufferGLES* other = pool.Acquire(256, 8, false);  // keeps the buffer made meanwhile out
    pool.EndFrame();
    EXPECT_FALSE(buffer->IsInFlight());
    EXPECT_EQ(pool.PendingCount(), 0u);
    EXPECT_EQ(pool.Acquire(256, 8, false), buffer);
    pool.Release(buffer);
    pool.Release(other);
}

TEST(DataBufferPoolGLES, IdleBuffersArePrunedSoonerTheLargerTheyAre)
{
    // A buffer of 5999 bytes last used in frame 11 is still held at frame 69 and gone at 70, while
    // one of 300000 bytes is gone at 20.
    struct Case
    {
        int32_t capacity;
        int32_t usedAt;
        int32_t prunedAt;
    } cases[] = {{5999, 11, 70}, {5999, 21, 80}, {300000, 11, 20}, {300000, 21, 30}, {60000, 11, 60}};
    for (const Case& c : cases)
    {
        DataBufferPoolGLES pool;
        AdvanceTo(pool, c.usedAt);
        DataBufferGLES* buffer = pool.Acquire(c.capacity, 0, false);
        buffer->MarkUsed();
        pool.Release(buffer);
        AdvanceTo(pool, c.prunedAt - 1);
        // Either list may hold the buffer at this point, so only the sum tells whether it still
        // exists.
        EXPECT_EQ(pool.FreeCount() + pool.PendingCount(), 1u) << c.capacity << " used at " << c.usedAt;
        AdvanceTo(pool, c.prunedAt);
        EXPECT_EQ(pool.FreeCount() + pool.PendingCount(), 0u) << c.capacity << " used at " << c.usedAt;
    }
}

TEST(DataBufferPoolGLES, InvalidUsageIsReportedAndServedAsDynamic)
{
    LogCapture log;
    DataBufferPoolGLES pool;
    // Usage 11 is outside the accepted values, yet the caller still gets a working buffer along
    // with the error.
    DataBufferGLES* buffer = pool.Acquire(64, 11, false);
    EXPECT_EQ(buffer->GLUsage(), static_cast<uint32_t>(GL_DYNAMIC_DRAW));
    EXPECT_NE(log.ConsoleText().find("ERROR: Invalid DataBufferGLES usage: 11"), std::string::npos);
    pool.Release(buffer);
}

class DataBufferGLESOnMesa : public MesaES3ApiLayerTest
{
};

TEST_F(DataBufferGLESOnMesa, UpdatesReadBackThroughAMapping)
{
    DataBufferPoolGLES pool;
    // Passing true gives the buffer storage at once, and its contents start as zeros.
    DataBufferGLES* buffer = pool.Acquire(16, 8, true);
    ASSERT_TRUE(buffer->HasStorage());
    const uint8_t* cleared = static_cast<const uint8_t*>(buffer->Map(0, 16, GL_MAP_READ_BIT));
    ASSERT_NE(cleared, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cleared[i], 0) << i;
    // GL refuses to update a buffer while it is mapped, so each mapping ends before the next write
    // or copy.
    buffer->Unmap();
    const uint32_t words[2] = {0x11223344u, 0xA5A5A5A5u};
    buffer->Update(4, 8, words);
    const uint8_t* mapped = static_cast<const uint8_t*>(buffer->Map(0, 16, GL_MAP_READ_BIT));
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(std::memcmp(mapped + 4, words, 8), 0);
    buffer->Unmap();

    DataBufferGLES* copy = pool.Acquire(16, 8, false);
    // Copies 8 bytes from offset 4 of the source to offset 0, so the two words arrive at the
    // start.
    copy->CopyFrom(*buffer, 4, 0, 8);
    mapped = static_cast<const uint8_t*>(copy->Map(0, 8, GL_MAP_READ_BIT));
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(std::memcmp(mapped, words, 8), 0);
    copy->Unmap();
    pool.Release(buffer);
    pool.Release(copy);
}

TEST_F(DataBufferGLESOnMesa, FencesFreeABufferOnceTheGPUHasFinished)
{
    ASSERT_TRUE(m_Caps.gles.hasSyncObjects);
    DataBufferPoolGLES pool;
    DataBufferGLES* buffer = pool.Acquire(64, 1, false);
    buffer->Update(0, 64, nullptr);
    buffer->MarkUsed();
    pool.Release(buffer);
    pool.EndFrame();  // fence for the frame that used it
    EXPECT_TRUE(buffer->IsInFlight());
    // Waiting for the GPU makes the fence certain to have signalled, so the next EndFrame gives
    // the same result on every run.
    glFinish();
    pool.EndFrame();  // the fence has signalled
    EXPECT_FALSE(buffer->IsInFlight());
    EXPECT_EQ(pool.Acquire(64, 1, false), buffer);
    pool.Release(buffer);
}

TEST_F(DataBufferGLESOnMesa, AFrameEndsOnlyOnceTheFrameBeforeItHasFinished)
{
    ASSERT_TRUE(m_Caps.gles.hasSyncObjects);
    DataBufferPoolGLES pool;
    // A buffer drawn from in a frame: after that frame ends it may still be read, after the
    // next one ends it is not, whatever the GPU's pace, and the pool hands it out again.
    DataBufferGLES* buffer = pool.Acquire(4096, 1, false);
    buffer->Update(0, 4096, nullptr);
    buffer->MarkUsed();
    pool.Release(buffer);
    pool.EndFrame();
    // With no glFinish, this call itself has to wait for the earlier frame. A buffer used in frame
    // N is free once the current frame is N + 2, which makes N the last completed one.
    pool.EndFrame();
    EXPECT_FALSE(buffer->IsInFlight());
    EXPECT_EQ(pool.LastCompletedFrame(), pool.CurrentFrame() - 2);
    EXPECT_EQ(pool.Acquire(4096, 1, false), buffer);
    pool.Release(buffer);
}
