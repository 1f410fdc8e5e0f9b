// Drawing many small textured quads as separate draws with state changes between them, on
// Mesa's software rasteriser off-screen at 1280x720: through the GLES device, and the same
// draws made with plain GL calls in the same run. Each frame ends with glFinish so the time is
// the driver's work as well as the calls. Both check their work after timing: the device must
// report 10,000 draws of 40,000 vertices in every timed frame, and the last timed frame of each
// must show every quad's texels; otherwise an error is reported instead of a time.
#include <string>
#include <vector>

#include "Benchmarks/GLESQuadFrame.h"

namespace
{
using namespace GLESQuadFrame;

void BeginFrame(GfxDeviceGLES& device)
{
    device.BeginFrame();
    device.SetViewport({0, 0, kWidth, kHeight});
    device.SetViewMatrix(Matrix4x4f());
    device.SetProjectionMatrix(Matrix4x4f());
    device.Clear(kGfxClearColor, ColorRGBAf{0.1f, 0.1f, 0.1f, 1.0f}, 1.0f, 0);
}

void DeviceFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    GfxDeviceGLES& device = *scene.device;
    const VertexStreamSource stream = {scene.vertices, 20, 0};
    const DrawBuffersRange range = {0, 0, 6, 0, 0, 4, 1};
    std::vector<FrameWork> work;
    work.reserve(size_t(state.max_iterations));
    std::vector<uint8_t> lastFrame;
    for (auto _ : state)
    {
        const int64_t iteration = int64_t(work.size());
        device.ResetFrameStats();
        BeginFrame(device);
        for (int q = 0; q < kQuadsPerFrame; ++q)
        {
            const int variant = q & 1;
            GpuProgram* programs[kGpuProgramStageCount] = {nullptr, scene.program};
            const GpuProgramParameterSet* parameters[kGpuProgramStageCount] = {nullptr, scene.outputs.parameters};
            const uint8_t* streams[kGpuProgramStageCount] = {nullptr, scene.streams[variant].data()};
            device.SetShadersThreadable(programs, parameters, streams);
            const GfxTextureBinding texture = {0, -1, 100 + variant};
            device.SetTextures(2, 1, &texture);
            device.SetBlendState(scene.blends[variant]);
            device.SetWorldMatrix(scene.worlds[q]);
            device.DrawBuffers(scene.indices, &stream, 1, &range, 1, scene.declaration, *scene.outputs.inputBindings);
        }
        ReadBackLastIteration(state, iteration, device.GetApi(), lastFrame);
        work.push_back(FrameWorkOf(device));
        device.EndFrame();
        device.FinishRendering();
    }
    device.InvalidateState();
    state.counters["draws"] = kQuadsPerFrame;
    const std::string error = CheckFrameWork(work, FrameWork{kQuadsPerFrame, kQuadsPerFrame * 4});
    if (!error.empty())
        return state.SkipWithError(error.c_str());
    CheckQuadFrame(state, lastFrame, true);
}

}  // namespace

BENCHMARK(DeviceFrame)->Apply(WithSpread);
BENCHMARK(PlainGLFrame)->Apply(WithSpread);
BENCHMARK_MAIN();
