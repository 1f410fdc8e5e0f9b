#pragma once

#include <cstdint>

// What a device drew in the current frame, and a size estimate of the screen's buffers.
// Two groups are cleared, saved and restored separately: the back-end group, counted by the
// device that talks to the hardware, and the recorder group, which the thread that issues the
// drawing keeps even when rendering is threaded.
class GfxDeviceStats
{
public:
    // The counters the back end keeps.
    struct BackendCounters
    {
        int32_t renderTargetChanges;
        int32_t vertexBufferUploads;
        int32_t vertexBufferUploadBytes;
        int32_t indexBufferUploads;
        int32_t indexBufferUploadBytes;
        int32_t drawCalls;
        int32_t drawnRanges;
        int32_t primitives;
        int32_t secondPrimitives;  // receives the same increments as primitives
        int32_t vertices;
        int32_t dynamicBatchDraws;
        int32_t dynamicBatchObjects;
        int32_t dynamicBatchPrimitives;
        int32_t dynamicBatchVertices;
        int32_t batchedDraws;
        int32_t batchedObjects;
        int32_t batchedPrimitives;
        int32_t batchedVertices;
        int32_t setPassCalls;
        int32_t skinnedMeshes;
        int32_t skinnedVertices;
        uint64_t presentValue;
        uint64_t dynamicBatchingTime;  // mach absolute-time units
        uint8_t backendExtra[64];      // further counters of the back ends
    };
    // The counters the drawing thread keeps.
    struct RecorderCounters
    {
        int32_t shadowCasters;
        uint64_t recorderValue;
        uint64_t clearTime;  // mach absolute-time units
        float timedDuration;  // seconds between the timer's begin and end
    };

    GfxDeviceStats();
    virtual ~GfxDeviceStats() = default;

    // Negative byte counts and samples keep the stored values.
    virtual void SetScreenParams(int32_t width, int32_t height, int32_t multisampleColorBytes, int32_t colorBytes,
                                 int32_t depthBytes, int32_t samples);
    virtual void Refresh() {}

    // The frame's reset: every counter except the timed duration; the screen and timer stay.
    void ClearCounters();
    void ClearRecorderCounters();
    void BeginTimer();
    void EndTimer();
    void CopyBackendCounters(const GfxDeviceStats& other) { m_Backend = other.m_Backend; }
    void CopyRecorderCounters(const GfxDeviceStats& other) { m_Recorder = other.m_Recorder; }

    void AddDraw(int32_t ranges, int32_t primitives, int32_t vertices);
    void AddSetPassCall() { ++m_Backend.setPassCalls; }
    void AddSkinnedMesh(int32_t vertices)
    {
        ++m_Backend.skinnedMeshes;
        m_Backend.skinnedVertices += vertices;
    }
    void AddBatchedDraw(int32_t primitives, int32_t vertices, int32_t objects);
    void AddDynamicBatch(int32_t primitives, int32_t vertices, int32_t objects);
    void AddDynamicBatchingTime(uint64_t ticks) { m_Backend.dynamicBatchingTime += ticks; }
    void AddRenderTargetChange() { ++m_Backend.renderTargetChanges; }

    const BackendCounters& Backend() const { return m_Backend; }
    BackendCounters& Backend() { return m_Backend; }
    const RecorderCounters& Recorder() const { return m_Recorder; }
    RecorderCounters& Recorder() { return m_Recorder; }

    int32_t ScreenWidth() const { return m_ScreenWidth; }
    int32_t ScreenHeight() const { return m_ScreenHeight; }
    int32_t ColorBytes() const { return m_ColorBytes; }
    int32_t MultisampleColorBytes() const { return m_MultisampleColorBytes; }
    int32_t DepthBytes() const { return m_DepthBytes; }
    int32_t AntialiasingSamples() const { return m_Samples; }
    int64_t ScreenMemory() const { return m_ScreenMemory; }
    bool IsTimerRunning() const { return m_TimerRunning; }

private:
    BackendCounters m_Backend{};
    RecorderCounters m_Recorder{};
    int32_t m_ScreenWidth = 64;
    int32_t m_ScreenHeight = 64;
    int32_t m_ColorBytes = 4;
    int32_t m_MultisampleColorBytes = 4;
    int32_t m_DepthBytes = 4;
    int32_t m_Samples = 0;
    int64_t m_ScreenMemory = 49152;
    double m_TimerStart = 0.0;
    bool m_TimerRunning = false;
};
