// 1,000 dispatches a frame of a 64-thread kernel, each after a 64-byte constant-buffer update
// and one storage-buffer binding, on Mesa's software rasteriser: through the GLES device, through
// the threaded client (the main thread's CPU time is its figure), and the same work as plain GL
// calls in the same run; each frame ends with glFinish (the client's finish on its render thread). The kernel
// adds the constant to every element, so each timed frame must raise the first element by
// exactly 1,000; a frame that did not reports an error instead of a time. Capability detection
// with the render-texture probes is timed beside them, once per device creation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <EGL/egl.h>

#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/GLES/GLESCapsDetection.h"
#include "Runtime/GraphicsDevice/GLES/GLESShellContext.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int kDispatchesPerFrame = 1000;
constexpr uint32_t kElements = 64;
constexpr uint32_t kConstantBytes = 64;

const char kAddKernel[] =
    "#version 310 es\n"
    "layout(local_size_x = 64) in;\n"
    "layout(std140, binding = 0) uniform Params { uvec4 add; vec4 pad[3]; };\n"
    "layout(std430, binding = 0) buffer Values { uint values[]; };\n"
    "void main() { values[gl_GlobalInvocationID.x] += add.x; }\n";

// The constant block every dispatch uploads: add.x = 1, the rest padding.
struct ConstantBlock
{
    uint32_t words[kConstantBytes / 4] = {1};
};

struct ComputeScene
{
    SurfacelessGLContext context;
    std::unique_ptr<GfxDeviceGLES> device;
    bool ready = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext handle = EGL_NO_CONTEXT;
};

// The threaded client's start makes its own context current on this thread and then clears it,
// so each benchmark makes the scene's context current again: any order of benchmarks and
// repetitions gives the same figures.
ComputeScene& GetComputeScene()
{
    static ComputeScene scene;
    if (scene.ready)
    {
        eglMakeCurrent(scene.display, scene.surface, scene.surface, scene.handle);
        return scene;
    }
    RuntimeInitialize();
    if (!scene.context.Create(64, 64, 3, 1))
        return scene;
    scene.display = eglGetCurrentDisplay();
    scene.surface = eglGetCurrentSurface(EGL_DRAW);
    scene.handle = eglGetCurrentContext();
    scene.device = std::make_unique<GfxDeviceGLES>();
    scene.ready = scene.device->Init(kGLESLevelES31) && scene.device->GetApi().Caps().hasComputeShaders;
    return scene;
}

// Empty when every frame raised the first element by one per dispatch.
std::string CheckFrames(const std::vector<uint32_t>& firstElementAfterFrame, uint32_t before)
{
    uint32_t expected = before;
    for (size_t i = 0; i < firstElementAfterFrame.size(); ++i)
    {
        expected += kDispatchesPerFrame;
        if (firstElementAfterFrame[i] != expected)
            return "timed frame " + std::to_string(i) + " left " + std::to_string(firstElementAfterFrame[i]) +
                   ", not " + std::to_string(expected);
    }
    return firstElementAfterFrame.empty() ? "no frame was timed" : "";
}

void ReportFrames(benchmark::State& state, const std::vector<uint32_t>& frames, uint32_t before)
{
    state.counters["dispatches"] = kDispatchesPerFrame;
    const std::string error = CheckFrames(frames, before);
    if (!error.empty())
        state.SkipWithError(error.c_str());
}

// The measured frame on any device: `finish` ends each frame once its dispatches are issued.
void RunDeviceDispatchFrames(benchmark::State& state, GfxDevice& device, void (*finish)(GfxDevice&))
{
    ComputeProgram* program =
        device.CreateComputeProgram(reinterpret_cast<const uint8_t*>(kAddKernel), std::strlen(kAddKernel));
    if (program == nullptr)
        return state.SkipWithError("the kernel did not build");
    constexpr int32_t kBufferID = 1;
    device.CreateComputeBuffer(kBufferID, kElements, 4, 0);
    const uint32_t sizes[1] = {kConstantBytes};
    const uint32_t offsets[1] = {0};
    const int32_t points[1] = {0};
    ComputeConstantBufferHandle handle = 0;
    device.CreateComputeConstantBuffers(1, sizes, &handle);
    const ConstantBlock constants;
    const ComputeResources::Buffer binding{kBufferID, 0, -1};
    ComputeResources resources;
    resources.bufferCount = 1;
    resources.buffers = &binding;
    std::vector<uint32_t> frames;
    frames.reserve(size_t(state.max_iterations));
    uint32_t before = 0;
    device.GetComputeBufferData(kBufferID, &before, 4);
    for (auto _ : state)
    {
        for (int i = 0; i < kDispatchesPerFrame; ++i)
        {
            device.UpdateComputeConstantBuffers(1, &handle, 1, sizeof(constants),
                                                reinterpret_cast<const uint8_t*>(&constants), sizes, offsets, points);
            device.UpdateComputeResources(resources);
            device.DispatchComputeProgram(program, 1, 1, 1);
        }
        finish(device);
        uint32_t first = 0;
        device.GetComputeBufferData(kBufferID, &first, 4);
        frames.push_back(first);
    }
    device.DestroyComputeConstantBuffers(1, &handle);
    device.DestroyComputeBuffer(kBufferID);
    device.DestroyComputeProgram(program);
    device.InvalidateState();
    ReportFrames(state, frames, before);
}

void DeviceDispatchFrame(benchmark::State& state)
{
    ComputeScene& scene = GetComputeScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES 3.1 compute through surfaceless EGL");
    RunDeviceDispatchFrames(state, *scene.device,
                            [](GfxDevice& device) { static_cast<GfxDeviceGLES&>(device).GetApi().glFinish(); });
}

// The threaded client's render thread owns a context of its own, handed over as the shell does.
struct RenderThreadContext
{
    std::unique_ptr<SurfacelessGLContext> context;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext handle = EGL_NO_CONTEXT;
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
};
RenderThreadContext gRenderThreadContext;

GfxDevice* ThreadedClient()
{
    static GfxDevice* client = [] {
        GLESShellContextFunctions functions;
        functions.getSelectedGLESApi = [] { return int32_t(4); };
        functions.createMasterGraphicsContext = [](int32_t api) {
            RenderThreadContext& shared = gRenderThreadContext;
            shared.context = std::make_unique<SurfacelessGLContext>();
            if (!shared.context->Create(64, 64, 3, api >= 4 ? 1 : 0))
                return false;
            shared.display = eglGetCurrentDisplay();
            shared.handle = eglGetCurrentContext();
            shared.draw = eglGetCurrentSurface(EGL_DRAW);
            shared.read = eglGetCurrentSurface(EGL_READ);
            return true;
        };
        functions.makeMasterGraphicsContextCurrent = [] {
            RenderThreadContext& shared = gRenderThreadContext;
            eglMakeCurrent(shared.display, shared.draw, shared.read, shared.handle);
            return int32_t(1);
        };
        functions.clearCurrentGraphicsContext = [] {
            eglMakeCurrent(gRenderThreadContext.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        };
        SetGLESShellContextFunctions(functions);
        SetGLESDeviceFactory(&CreateGfxDeviceGLES);
        return CreateGfxDeviceClient(11, kGfxCreateThreaded);
    }();
    return client;
}

// The same frame through the threaded client: the main thread only writes commands, so its CPU
// time is what this reports beside the plain calls'.
void ThreadedClientDispatchFrame(benchmark::State& state)
{
    ComputeScene& scene = GetComputeScene();
    GfxDevice* client = scene.ready ? ThreadedClient() : nullptr;
    if (client == nullptr)
        return state.SkipWithError("no OpenGL ES 3.1 compute through surfaceless EGL");
    RunDeviceDispatchFrames(state, *client, [](GfxDevice& device) { device.FinishRendering(); });
}

GLuint BuildPlainKernel(ApiLayerGLES& gl)
{
    const GLuint shader = gl.glCreateShader(GL_COMPUTE_SHADER);
    const char* source = kAddKernel;
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, shader);
    gl.glLinkProgram(program);
    gl.glDeleteShader(shader);
    GLint linked = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0 ? program : 0;
}

uint32_t ReadPlainFirstElement(ApiLayerGLES& gl, GLuint buffer)
{
    gl.glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    gl.glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer);
    uint32_t first = 0;
    if (const void* mapped = gl.glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, 4, GL_MAP_READ_BIT))
    {
        std::memcpy(&first, mapped, 4);
        gl.glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    }
    return first;
}

void PlainGLDispatchFrame(benchmark::State& state)
{
    ComputeScene& scene = GetComputeScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES 3.1 compute through surfaceless EGL");
    ApiLayerGLES& gl = scene.device->GetApi();
    const GLuint program = BuildPlainKernel(gl);
    if (program == 0)
        return state.SkipWithError("the kernel did not build");
    GLuint buffers[2] = {};
    gl.glGenBuffers(2, buffers);
    const std::vector<uint32_t> zeros(kElements, 0);
    gl.glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[0]);
    gl.glBufferData(GL_SHADER_STORAGE_BUFFER, kElements * 4, zeros.data(), GL_DYNAMIC_DRAW);
    gl.glBindBuffer(GL_UNIFORM_BUFFER, buffers[1]);
    gl.glBufferData(GL_UNIFORM_BUFFER, kConstantBytes, nullptr, GL_DYNAMIC_DRAW);
    const ConstantBlock constants;
    std::vector<uint32_t> frames;
    frames.reserve(size_t(state.max_iterations));
    const uint32_t before = ReadPlainFirstElement(gl, buffers[0]);
    for (auto _ : state)
    {
        for (int i = 0; i < kDispatchesPerFrame; ++i)
        {
            gl.glUseProgram(program);
            gl.glBindBuffer(GL_UNIFORM_BUFFER, buffers[1]);
            gl.glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(constants), &constants);
            gl.glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffers[1]);
            gl.glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, buffers[0]);
            gl.glDispatchCompute(1, 1, 1);
        }
        gl.glFinish();
        frames.push_back(ReadPlainFirstElement(gl, buffers[0]));
    }
    gl.glDeleteBuffers(2, buffers);
    gl.glDeleteProgram(program);
    scene.device->InvalidateState();
    ReportFrames(state, frames, before);
}

// Capability detection with the render-texture probes, as each device creation runs it, on the
// scene's context.
void CapabilityDetection(benchmark::State& state)
{
    ComputeScene& scene = GetComputeScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    ApiLayerGLES& api = scene.device->GetApi();
    int detected = 0;
    for (auto _ : state)
    {
        GraphicsCaps caps = GetGraphicsCaps();
        GLESLevel level = kGLESLevelES31;
        InitGLESCaps(api, caps, level);
        InitRenderTextureFormatSupport(api, caps);
        detected += caps.supportsRenderTextureFormat[0] ? 1 : 0;
    }
    if (detected != int(state.iterations()))
        state.SkipWithError("a detection left the default format unsupported");
    scene.device->InvalidateState();
}
}  // namespace

BENCHMARK(DeviceDispatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(PlainGLDispatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(ThreadedClientDispatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(CapabilityDetection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
