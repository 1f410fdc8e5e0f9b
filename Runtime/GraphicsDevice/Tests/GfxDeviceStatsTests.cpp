/*
 * Checks the counting and arithmetic of GfxDeviceStats without a device, then how its figures are
 * laid out in an OrvexFrameStats record. The counters form two groups, backend and recorder, which
 * are copied separately, while the screen parameters stand apart from both. Timed seconds live in
 * the recorder group but have their own clearing rule. The timer test replaces the clock, and the
 * record test sets a timing query that it has to remove again.
 */
#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/GfxDeviceStats.h"
#include "Runtime/GraphicsDevice/OrvexFrameStats.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
TEST(GfxDeviceStats, ScreenMemoryFollowsTheScreenParameters)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.ScreenMemory(), 49152);  // 64 x 64 x (4 + 1 x (4 + 4))

    // -1 leaves a parameter at its current value, here the defaults. The sample count reads 0 but
    // is counted as one: 4 + 1 x (4 + 4) = 12 bytes a pixel.
    stats.SetScreenParams(1024, 768, -1, -1, -1, -1);
    EXPECT_EQ(stats.ColorBytes(), 4);
    EXPECT_EQ(stats.MultisampleColorBytes(), 4);
    EXPECT_EQ(stats.DepthBytes(), 4);
    EXPECT_EQ(stats.AntialiasingSamples(), 0);
    EXPECT_EQ(stats.ScreenMemory(), 1024 * 768 * 12);

    stats.SetScreenParams(100, 100, 4, 4, 4, 4);
    EXPECT_EQ(stats.ScreenMemory(), 360000);  // 100 x 100 x (4 + 4 x 8)

    stats.SetScreenParams(100, 100, -1, 2, -1, -1);  // samples kept at 4
    EXPECT_EQ(stats.ScreenMemory(), 100 * 100 * (2 + 4 * 8));

    // Large screens must not wrap around.
    stats.SetScreenParams(16384, 16384, 16, 16, 8, 8);
    // 16384 x 16384 x 208 is 55,834,574,848 bytes, well past 32 bits. The cast on the first factor
    // keeps the expected product itself from overflowing.
    EXPECT_EQ(stats.ScreenMemory(), int64_t(16384) * 16384 * (16 + 8 * 24));
}

TEST(GfxDeviceStats, ClearingKeepsTheScreenAndTheTimedDuration)
{
    GfxDeviceStats stats;
    stats.SetScreenParams(320, 200, 4, 4, 4, 2);
    // Gives counters of both groups a nonzero value first, since clearing could not be seen on
    // counters that were still 0.
    stats.AddDraw(2, 30, 90);
    stats.AddSetPassCall();
    stats.AddBatchedDraw(10, 30, 3);
    stats.AddDynamicBatch(5, 15, 2);
    stats.Recorder().shadowCasters = 4;
    stats.Recorder().clearTime = 99;
    stats.Recorder().timedDuration = 0.5f;

    stats.ClearCounters();
    EXPECT_EQ(stats.Backend().drawCalls, 0);
    EXPECT_EQ(stats.Backend().setPassCalls, 0);
    EXPECT_EQ(stats.Backend().batchedObjects, 0);
    EXPECT_EQ(stats.Recorder().shadowCasters, 0);
    EXPECT_EQ(stats.Recorder().clearTime, 0u);
    // The shared clear empties the recorder's counters but spares the duration, so a timing in
    // progress over several clears is not lost. ClearRecorderCounters below is the call that
    // resets it.
    EXPECT_EQ(stats.Recorder().timedDuration, 0.5f);
    EXPECT_EQ(stats.ScreenWidth(), 320);
    EXPECT_EQ(stats.AntialiasingSamples(), 2);

    stats.ClearRecorderCounters();
    EXPECT_EQ(stats.Recorder().timedDuration, 0.0f);
}

TEST(GfxDeviceStats, CountersAddUpAndCopyByGroup)
{
    GfxDeviceStats stats;
    stats.AddDraw(3, 12, 36);
    stats.AddDraw(1, 1, 3);
    // Two calls count as two draws however many ranges they cover; the ranges add up apart from
    // them, 3 + 1 = 4.
    EXPECT_EQ(stats.Backend().drawCalls, 2);
    EXPECT_EQ(stats.Backend().drawnRanges, 4);
    EXPECT_EQ(stats.Backend().primitives, 13);
    EXPECT_EQ(stats.Backend().secondPrimitives, 13);
    EXPECT_EQ(stats.Backend().vertices, 39);
    stats.AddBatchedDraw(7, 21, 3);
    EXPECT_EQ(stats.Backend().batchedDraws, 1);
    EXPECT_EQ(stats.Backend().batchedPrimitives, 7);
    EXPECT_EQ(stats.Backend().batchedVertices, 21);
    EXPECT_EQ(stats.Backend().batchedObjects, 3);
    stats.Recorder().shadowCasters = 6;

    // Saving and restoring: copying both groups out and back brings every counter back.
    GfxDeviceStats saved;
    // The argument is the source and the object called on is overwritten.
    saved.CopyBackendCounters(stats);
    saved.CopyRecorderCounters(stats);
    stats.AddDraw(1, 1, 1);
    stats.AddSetPassCall();
    stats.Recorder().shadowCasters = 9;
    // Restoring must replace and not add: the draw count is 3 at this point and has to return to
    // 2, not become 5.
    stats.CopyBackendCounters(saved);
    stats.CopyRecorderCounters(saved);
    EXPECT_EQ(stats.Backend().drawCalls, 2);
    EXPECT_EQ(stats.Backend().setPassCalls, 0);
    EXPECT_EQ(stats.Recorder().shadowCasters, 6);
}

TEST(GfxDeviceStats, TheTimerAccumulatesEngineClockSeconds)
{
    ScopedManualClock clock(0);
    ScopedTimebase timebase(1, 1);  // one tick is one nanosecond
    GfxDeviceStats stats;
    stats.BeginTimer();
    EXPECT_TRUE(stats.IsTimerRunning());
    // At one nanosecond a tick, 250,000,000 ticks are 0.25 seconds.
    clock.Advance(250000000);
    stats.EndTimer();
    EXPECT_FALSE(stats.IsTimerRunning());
    EXPECT_FLOAT_EQ(stats.Recorder().timedDuration, 0.25f);
    // Starting again does not reset the total, so another 0.5 seconds brings it to 0.75.
    stats.BeginTimer();
    clock.Advance(500000000);
    stats.EndTimer();
    EXPECT_FLOAT_EQ(stats.Recorder().timedDuration, 0.75f);
}
}

TEST(OrvexFrameStatsTest, TheRecordCarriesThePlayersTimingsThenTheDevicesCountersInTheirOrder)
{
    GfxDeviceStats stats;
    stats.AddDraw(1, 3, 6);
    stats.AddDraw(1, 2, 4);
    stats.AddSetPassCall();
    stats.AddRenderTargetChange();
    // The argument does not enter the mesh count: one call is one skinned mesh, so the record
    // shows 1 and not 10.
    stats.AddSkinnedMesh(10);
    stats.AddBatchedDraw(1, 1, 1);
    stats.Backend().presentValue = 11;
    stats.Recorder().shadowCasters = 5;

    // With no timing query set, the timings and the frame count stay 0 instead of holding leftover
    // memory.
    const OrvexFrameStats withoutQuery = MakeOrvexFrameStats(stats);
    EXPECT_EQ(withoutQuery.timing[0], 0);
    EXPECT_EQ(withoutQuery.frameCount, 0);

    SetFrameTimingQuery([] { return FrameTimingFigures{{10, 20, 30, 40, 50, 60, 70}, 3}; });
    const OrvexFrameStats record = MakeOrvexFrameStats(stats);
    // The query is shared by the whole process, so it is removed as soon as the record is made and
    // cannot feed later tests.
    SetFrameTimingQuery(nullptr);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(record.timing[i], 10 * (i + 1));
    // The query fills slots 0 to 6; the eighth comes from the device's own presentValue.
    EXPECT_EQ(record.timing[7], 11);
    EXPECT_EQ(record.frameCount, 3);
    EXPECT_EQ(record.drawCalls, 2);
    EXPECT_EQ(record.primitives, 5);
    EXPECT_EQ(record.vertices, 10);
    EXPECT_EQ(record.setPassCalls, 1);
    EXPECT_EQ(record.batches, 1);
    EXPECT_EQ(record.counters[0], 1) << "render-target changes first";
    EXPECT_EQ(record.counters[6], 1) << "skinned meshes";
    EXPECT_EQ(record.counters[7], 5) << "shadow casters last";
}
