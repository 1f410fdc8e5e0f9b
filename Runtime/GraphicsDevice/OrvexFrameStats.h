#pragma once

#include <cstddef>
#include <cstdint>

class GfxDeviceStats;

// The frame statistics record a device hands to the shell at present. Both back ends fill it
// with MakeOrvexFrameStats, so the shell sees the same figures whichever device draws; the
// shell passes it on and reads none of it.
struct OrvexFrameStats
{
    // The player loop's seven time spans, then the device's present and recorder values.
    int64_t timing[9];
    // The player loop's fixed-step count.
    int32_t frameCount;
    int32_t setPassCalls;
    int64_t dynamicBatchingTime;
    int32_t batches;
    int32_t drawCalls;
    int32_t primitives;
    int64_t vertices;
    // Render-target changes, vertex and index uploads (count, bytes), dynamic-batch draws,
    // skinned meshes, shadow casters.
    int32_t counters[8];
};
static_assert(offsetof(OrvexFrameStats, frameCount) == 72, "nine 64-bit values first");
static_assert(offsetof(OrvexFrameStats, dynamicBatchingTime) == 80, "two 32-bit values, then a 64-bit one");
static_assert(offsetof(OrvexFrameStats, batches) == 88, "three 32-bit values");
static_assert(offsetof(OrvexFrameStats, vertices) == 104, "a 64-bit value on its own alignment");
static_assert(offsetof(OrvexFrameStats, counters) == 112, "eight 32-bit values last");
static_assert(sizeof(OrvexFrameStats) == 144, "the shell's record size");

// The player loop's figures the record carries, from whoever owns the player loop.
struct FrameTimingFigures
{
    uint64_t spans[7];
    int32_t fixedStepCount;
};
using FrameTimingQuery = FrameTimingFigures (*)();
void SetFrameTimingQuery(FrameTimingQuery query);

// The record of this frame: the installed timing figures (zero without a query) and the
// device's counters.
OrvexFrameStats MakeOrvexFrameStats(const GfxDeviceStats& stats);
