/*
 * Turns draw events into running totals, estimates screen memory and accumulates timed stretches.
 * Draws, batches and dynamic batches add to separate fields of the back-end group, so no call
 * counts towards another's totals. The totals grow until a clear, while the screen values last
 * until the next SetScreenParams.
 */
#include "Runtime/GraphicsDevice/GfxDeviceStats.h"

#include "Runtime/PlatformIOS/MonotonicClock.h"

GfxDeviceStats::GfxDeviceStats() = default;

void GfxDeviceStats::SetScreenParams(int32_t width, int32_t height, int32_t multisampleColorBytes, int32_t colorBytes,
                                     int32_t depthBytes, int32_t samples)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    if (multisampleColorBytes >= 0)
        m_MultisampleColorBytes = multisampleColorBytes;
    if (colorBytes >= 0)
        m_ColorBytes = colorBytes;
    if (depthBytes >= 0)
        m_DepthBytes = depthBytes;
    if (samples >= 0)
        m_Samples = samples;
    const int64_t sampleCount = m_Samples > 0 ? m_Samples : 1;
    // The stored values are used, so a negative argument falls back to the earlier one. Widening
    // to 64 bits first keeps large screens from overflowing. With the defaults, 64 * 64 * (4 + 1 *
    // (4 + 4)) gives 49152; four samples give 4096 * 36 = 147456.
    m_ScreenMemory = int64_t(width) * int64_t(height) *
                     (m_ColorBytes + sampleCount * (int64_t(m_MultisampleColorBytes) + m_DepthBytes));
}

void GfxDeviceStats::ClearCounters()
{
    m_Backend = BackendCounters{};
    // Saved first because the assignment below zeroes the whole group.
    const float timedDuration = m_Recorder.timedDuration;
    m_Recorder = RecorderCounters{};
    m_Recorder.timedDuration = timedDuration;
}

void GfxDeviceStats::ClearRecorderCounters()
{
    m_Recorder = RecorderCounters{};
}

void GfxDeviceStats::BeginTimer()
{
    m_TimerRunning = true;
    m_TimerStart = GetMonotonicSeconds();
}

void GfxDeviceStats::EndTimer()
{
    m_TimerRunning = false;
    // Adds to the earlier sum, so several begin/end pairs accumulate until ClearRecorderCounters.
    m_Recorder.timedDuration =
        static_cast<float>(static_cast<double>(m_Recorder.timedDuration) + (GetMonotonicSeconds() - m_TimerStart));
}

void GfxDeviceStats::AddDraw(int32_t ranges, int32_t primitives, int32_t vertices)
{
    ++m_Backend.drawCalls;
    m_Backend.drawnRanges += ranges;
    m_Backend.primitives += primitives;
    m_Backend.secondPrimitives += primitives;
    m_Backend.vertices += vertices;
}

void GfxDeviceStats::AddBatchedDraw(int32_t primitives, int32_t vertices, int32_t objects)
{
    ++m_Backend.batchedDraws;
    m_Backend.batchedObjects += objects;
    m_Backend.batchedPrimitives += primitives;
    m_Backend.batchedVertices += vertices;
}

void GfxDeviceStats::AddDynamicBatch(int32_t primitives, int32_t vertices, int32_t objects)
{
    ++m_Backend.dynamicBatchDraws;
    m_Backend.dynamicBatchObjects += objects;
    m_Backend.dynamicBatchPrimitives += primitives;
    m_Backend.dynamicBatchVertices += vertices;
}
