/*
 * Flattens the device's backend and recorder counters, plus timing figures from an installed
 * callback, into the fixed record given to the shell. The callback is a single process-wide
 * pointer and runs once per record built.
 */
#include "Runtime/GraphicsDevice/OrvexFrameStats.h"

#include "Runtime/GraphicsDevice/GfxDeviceStats.h"

namespace
{
FrameTimingQuery gFrameTimingQuery = nullptr;
}

void SetFrameTimingQuery(FrameTimingQuery query)
{
    gFrameTimingQuery = query;
}

OrvexFrameStats MakeOrvexFrameStats(const GfxDeviceStats& stats)
{
    OrvexFrameStats record{};
    // With no query installed the value-initialised figures make all seven spans and the step
    // count zero.
    const FrameTimingFigures timing = gFrameTimingQuery != nullptr ? gFrameTimingQuery() : FrameTimingFigures{};
    for (int i = 0; i < 7; ++i)
        record.timing[i] = int64_t(timing.spans[i]);
    record.frameCount = timing.fixedStepCount;

    const GfxDeviceStats::BackendCounters& backend = stats.Backend();
    const GfxDeviceStats::RecorderCounters& recorder = stats.Recorder();
    // Slots 0 to 6 hold the spans copied above, so the device's two values take 7 and 8.
    record.timing[7] = int64_t(backend.presentValue);
    record.timing[8] = int64_t(recorder.recorderValue);
    record.setPassCalls = backend.setPassCalls;
    record.dynamicBatchingTime = int64_t(backend.dynamicBatchingTime);
    record.batches = backend.batchedDraws;
    record.drawCalls = backend.drawCalls;
    record.primitives = backend.primitives;
    record.vertices = backend.vertices;
    // The order here fixes the meaning of each slot in the record's counters.
    const int32_t counters[8] = {backend.renderTargetChanges,    backend.vertexBufferUploads, backend.vertexBufferUploadBytes,
                                 backend.indexBufferUploads,     backend.indexBufferUploadBytes, backend.dynamicBatchDraws,
                                 backend.skinnedMeshes,          recorder.shadowCasters};
    for (int i = 0; i < 8; ++i)
        record.counters[i] = counters[i];
    return record;
}
