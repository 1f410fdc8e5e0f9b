// Main-thread cost of a frame of 10,000 state-change-plus-draw calls through the threaded device
// client, against the same calls made directly on the recording back end. The threaded run also
// reports the ring's backlog (bytes written but not yet released by the render thread) at the
// end of frames 9 and 99, before the pause in which the recorded text is dropped: the render
// thread keeps up when it does not grow.
#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"

namespace
{
constexpr int kCallsPerFrame = 10000;

// The recording back end, which keeps every state call as text; its draws without geometry
// are counted (the recording device leaves them to the base, which does nothing).
class CountingBackend : public RecordingGfxDevice
{
public:
    void DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount) override
    {
        (void)topology, (void)instanceCount;
        vertices += uint64_t(vertexCount);
    }

    uint64_t vertices = 0;
};

// The recorded text is dropped every few frames, outside the timing, so memory stays flat.
constexpr int kFramesBetweenClears = 10;

GfxDevice* MakeCountingBackend(int32_t rendererCode)
{
    (void)rendererCode;
    return NewLabeled<CountingBackend>(kMemGfxDevice);
}

void IssueFrame(GfxDevice& device, const DeviceBlendState* blends[2])
{
    Matrix4x4f world;
    for (int i = 0; i < kCallsPerFrame; ++i)
    {
        world.m_Data[12] = float(i);
        device.SetWorldMatrix(world);
        device.SetBlendState(blends[i & 1]);
        GfxTextureBinding texture{0, 0, 11 + (i & 15)};
        device.SetTextures(0, 1, &texture);
        device.DrawNullGeometry(kPrimitiveTriangles, 36, 1);
    }
}

void PrepareBlends(GfxDevice& device, const DeviceBlendState* blends[2])
{
    BlendStateDescription description;
    blends[0] = device.CreateBlendState(description);
    description.blendEnabled = 1;
    blends[1] = device.CreateBlendState(description);
}

void DirectOnRecordingBackend(benchmark::State& state)
{
    CountingBackend device;
    const DeviceBlendState* blends[2];
    PrepareBlends(device, blends);
    int frame = 0;
    for (auto _ : state)
    {
        IssueFrame(device, blends);
        if (++frame % kFramesBetweenClears == 0)
        {
            state.PauseTiming();
            device.ClearCalls();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerFrame);
}
BENCHMARK(DirectOnRecordingBackend)->Unit(benchmark::kMicrosecond);

uint32_t Backlog(const StreamRingBuffer& ring)
{
    return ring.GetPublishedWritePosition() - ring.GetPublishedReadPosition();
}

void ThroughThreadedClient(benchmark::State& state)
{
    SetGLESDeviceFactory(&MakeCountingBackend);
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, kGfxCreateThreaded));
    auto* backend = static_cast<CountingBackend*>(client->GetBackend());
    const DeviceBlendState* blends[2];
    PrepareBlends(*client, blends);
    int frame = 0;
    double backlogAtFrame10 = 0;
    double backlogAtFrame100 = 0;
    for (auto _ : state)
    {
        IssueFrame(*client, blends);
        client->SubmitCommands();
        client->GetMainRing().SubmitWritten();
        ++frame;
        if (frame == 9)
            backlogAtFrame10 = Backlog(client->GetMainRing());
        if (frame == 99)
            backlogAtFrame100 = Backlog(client->GetMainRing());
        if (frame % kFramesBetweenClears == 0)
        {
            state.PauseTiming();
            client->FinishRendering();
            backend->ClearCalls();
            state.ResumeTiming();
        }
    }
    client->FinishRendering();
    state.SetItemsProcessed(state.iterations() * kCallsPerFrame);
    state.counters["backlog_frame10"] = backlogAtFrame10;
    state.counters["backlog_frame100"] = backlogAtFrame100;
    DeleteLabeled(client, kMemGfxDevice);
    SetGLESDeviceFactory(nullptr);
}
BENCHMARK(ThroughThreadedClient)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(ThroughThreadedClient)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
