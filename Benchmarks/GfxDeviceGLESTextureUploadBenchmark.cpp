// Uploading 32 textures of 1024 x 1024 with their full mip chains on Mesa's software
// rasteriser: RGBA32 data as it is, and ARGB32 data that the device converts on the CPU,
// through the GLES device and as the same GL calls with the data converted beforehand. Each
// batch ends with glFinish so the driver's copy is part of the time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"

namespace
{
constexpr int kTextures = 32;
constexpr int kSize = 1024;
constexpr int kLevels = 11;
constexpr int32_t kFormatRGBA32 = 4;
constexpr int32_t kFormatARGB32 = 5;

struct UploadScene
{
    ~UploadScene()
    {
        if (device == nullptr)
            return;
        device.reset();
        ForgetAllTextureRecordsGLES();
        DestroyTextureIDMap();
    }
    SurfacelessGLContext context;
    std::unique_ptr<GfxDeviceGLES> device;
    // The whole chain of one texture: RGBA bytes, and the same texels in ARGB order.
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> argb;
    bool ready = false;
};

UploadScene& GetUploadScene()
{
    static UploadScene scene;
    if (scene.ready)
        return scene;
    RuntimeInitialize();
    if (!scene.context.Create(16, 16, 3, 0))
        return scene;
    scene.device = std::make_unique<GfxDeviceGLES>();
    scene.device->Init(kGLESLevelES3);
    CreateTextureIDMap();
    size_t bytes = 0;
    for (int level = 0; level < kLevels; ++level)
        bytes += static_cast<size_t>(kSize >> level) * (kSize >> level) * 4;
    scene.rgba.resize(bytes);
    scene.argb.resize(bytes);
    for (size_t i = 0; i < bytes; i += 4)
    {
        const uint8_t texel[4] = {uint8_t(i * 7), uint8_t(i >> 3), uint8_t(i >> 11), uint8_t(255 - (i >> 5))};
        for (int c = 0; c < 4; ++c)
            scene.rgba[i + c] = texel[c];
        scene.argb[i] = texel[3];
        for (int c = 0; c < 3; ++c)
            scene.argb[i + 1 + c] = texel[c];
    }
    scene.ready = true;
    return scene;
}

void DeviceUploads(benchmark::State& state, int32_t format)
{
    UploadScene& scene = GetUploadScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    GfxDeviceGLES& device = *scene.device;
    const std::vector<uint8_t>& data = format == kFormatRGBA32 ? scene.rgba : scene.argb;
    for (auto _ : state)
    {
        for (int t = 0; t < kTextures; ++t)
            device.UploadTexture2D(1000 + t, 2, data.data(), data.size(), kSize, kSize, format, kLevels, 0, 0, 0);
        device.FinishRendering();
        state.PauseTiming();
        for (int t = 0; t < kTextures; ++t)
            device.DeleteTexture(1000 + t);
        device.FinishRendering();
        state.ResumeTiming();
    }
}

// The same storage and level uploads straight through GL, from RGBA data converted beforehand.
void PlainGLUploads(benchmark::State& state)
{
    UploadScene& scene = GetUploadScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    ApiLayerGLES& gl = scene.device->GetApi();
    GLuint textures[kTextures] = {};
    for (auto _ : state)
    {
        gl.glGenTextures(kTextures, textures);
        for (GLuint texture : textures)
        {
            gl.glBindTexture(GL_TEXTURE_2D, texture);
            gl.glTexStorage2D(GL_TEXTURE_2D, kLevels, GL_RGBA8, kSize, kSize);
            const uint8_t* level = scene.rgba.data();
            for (int l = 0; l < kLevels; ++l)
            {
                const int size = kSize >> l;
                gl.glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, level);
                level += static_cast<size_t>(size) * size * 4;
            }
        }
        gl.glFinish();
        state.PauseTiming();
        gl.glDeleteTextures(kTextures, textures);
        gl.glFinish();
        state.ResumeTiming();
    }
    scene.device->InvalidateState();
}
}  // namespace

BENCHMARK_CAPTURE(DeviceUploads, RGBA32, kFormatRGBA32)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(DeviceUploads, ARGB32Converted, kFormatARGB32)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlainGLUploads)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
