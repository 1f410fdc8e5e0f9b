// Drawing many small textured quads as separate draws with state changes between them, on
// Mesa's software rasteriser off-screen at 1280x720: through the GLES device, and the same
// draws made with plain GL calls in the same run. Each frame ends with glFinish so the time is
// the driver's work as well as the calls.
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
    for (auto _ : state)
    {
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
        device.EndFrame();
        device.FinishRendering();
    }
    state.counters["draws"] = kQuadsPerFrame;
}

}  // namespace

BENCHMARK(DeviceFrame)->Apply(WithSpread);
BENCHMARK(PlainGLFrame)->Apply(WithSpread);
BENCHMARK_MAIN();
