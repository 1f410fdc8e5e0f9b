#pragma once

// The quad frame the GLES benchmarks share: 10,000 small textured quads at 1280x720 off-screen on
// Mesa's software rasteriser, two alternating colours, textures and blend states, and the same
// frame made with plain GL calls, against which the engine's paths are measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace GLESQuadFrame
{
constexpr int kQuadsPerFrame = 10000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const char kTexturedProgram[] =
    "#version 300 es\n"
    "uniform vec4 _Color;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec2 uv;\n"
    "void main() { uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = _Color * texture(_MainTex, uv); }\n"
    "#endif\n";

// Position (x, y, z) and texture coordinate (u, v) of a quad 8 pixels wide in clip space.
const float kQuadVertices[] = {0.0f,    0.0f,    0.0f, 0.0f, 0.0f, 0.0f,    0.0222f, 0.0f, 0.0f, 1.0f,
                               0.0125f, 0.0222f, 0.0f, 1.0f, 1.0f, 0.0125f, 0.0f,    0.0f, 1.0f, 0.0f};
const uint16_t kQuadIndices[] = {0, 1, 2, 0, 2, 3};

struct Scene
{
    ~Scene()
    {
        if (device == nullptr)
            return;
        device->DeleteBuffer(vertices);
        device->DeleteBuffer(indices);
        device->DestroyGpuProgram(program);
        device->GetApi().glDeleteTextures(2, textures);
        device.reset();
        ForgetAllTextureRecordsGLES();
        DestroyTextureIDMap();
    }

    SurfacelessGLContext context;
    std::unique_ptr<GfxDeviceGLES> device;
    GpuProgramOutputs outputs;
    GlslGpuProgramGLES* program = nullptr;
    dynamic_array<uint8_t> streams[2] = {dynamic_array<uint8_t>(kMemTempAlloc), dynamic_array<uint8_t>(kMemTempAlloc)};
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    const DeviceBlendState* blends[2] = {};
    GLuint textures[2] = {};
    Matrix4x4f worlds[kQuadsPerFrame];
    bool ready = false;
};

inline Scene& GetScene()
{
    static Scene scene;
    if (scene.ready)
        return scene;
    RuntimeInitialize();
    if (!scene.context.Create(kWidth, kHeight, 3, 0))
        return scene;
    scene.device = std::make_unique<GfxDeviceGLES>();
    scene.device->Init(kGLESLevelES3);
    GfxDeviceGLES& device = *scene.device;
    ApiLayerGLES& api = device.GetApi();
    scene.program = new GlslGpuProgramGLES(api, kTexturedProgram, sizeof(kTexturedProgram) - 1, scene.outputs);
    const Vector4f colors[2] = {Vector4f(1.0f, 0.5f, 0.5f, 1.0f), Vector4f(0.5f, 1.0f, 0.5f, 0.5f)};
    for (int i = 0; i < 2; ++i)
    {
        ShaderPropertySheet sheet(kMemShader);
        sheet.SetVector(FastPropertyName("_Color"), colors[i], false);
        WriteParameterValues(*scene.outputs.parameters, &sheet, nullptr, device.GetBuiltinParamValues(), scene.streams[i],
                             0, nullptr, nullptr);
    }
    scene.vertices = device.CreateVertexBuffer();
    device.UpdateBuffer(scene.vertices, 0, 20, sizeof(kQuadVertices), kQuadVertices, 0);
    scene.indices = device.CreateIndexBuffer();
    device.UpdateBuffer(scene.indices, 0, 0, sizeof(kQuadIndices), kQuadIndices, 0);
    VertexChannelLayout layout = {};
    layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    layout.channels[kVertexChannelTexCoord0] = {0, 12, kVertexFormatFloat, 2};
    scene.declaration = device.GetVertexDeclaration(layout);
    BlendStateDescription opaque;
    BlendStateDescription alpha;
    alpha.blendEnabled = 1;
    alpha.sourceColor = 5;
    alpha.destinationColor = 10;
    scene.blends[0] = device.CreateBlendState(opaque);
    scene.blends[1] = device.CreateBlendState(alpha);

    CreateTextureIDMap();
    const uint8_t texels[2][16] = {{255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255},
                                   {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255}};
    api.glGenTextures(2, scene.textures);
    for (int i = 0; i < 2; ++i)
    {
        api.glBindTexture(GL_TEXTURE_2D, scene.textures[i]);
        api.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels[i]);
        api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        RegisterGLTextureGLES(100 + i, scene.textures[i], 2);
    }
    device.InvalidateState();
    for (int q = 0; q < kQuadsPerFrame; ++q)
        scene.worlds[q].SetTranslate(Vector3f(-1.0f + 1.98f * static_cast<float>(q % 160) / 160.0f,
                                              -1.0f + 1.96f * static_cast<float>(q / 160) / 63.0f, 0.0f));
    scene.ready = true;
    return scene;
}

// The same frame through GL directly: one program, attributes bound once, per quad the
// colour, texture, blending and matrix set and the draw issued.
inline void PlainGLFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    GfxDeviceGLES& device = *scene.device;
    ApiLayerGLES& gl = device.GetApi();
    const GLuint program = scene.program->GetProgramName();
    const GLint mvp = gl.glGetUniformLocation(program, "glstate_matrix_mvp");
    const GLint color = gl.glGetUniformLocation(program, "_Color");
    const float colors[2][4] = {{1.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 1.0f, 0.5f, 0.5f}};
    GLuint buffers[2] = {};
    gl.glGenBuffers(2, buffers);
    for (auto _ : state)
    {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glViewport(0, 0, kWidth, kHeight);
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glUseProgram(program);
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        gl.glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadVertices), kQuadVertices, GL_STATIC_DRAW);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kQuadIndices), kQuadIndices, GL_STATIC_DRAW);
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
        gl.glEnableVertexAttribArray(3);
        gl.glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
        gl.glActiveTexture(GL_TEXTURE0);
        for (int q = 0; q < kQuadsPerFrame; ++q)
        {
            const int variant = q & 1;
            gl.glUniform4fv(color, 1, colors[variant]);
            gl.glBindTexture(GL_TEXTURE_2D, scene.textures[variant]);
            if (variant == 1)
            {
                gl.glEnable(GL_BLEND);
                gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
            }
            else
                gl.glDisable(GL_BLEND);
            gl.glUniformMatrix4fv(mvp, 1, GL_FALSE, scene.worlds[q].GetPtr());
            gl.glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        gl.glFinish();
    }
    gl.glDeleteBuffers(2, buffers);
    // The device's cache no longer matches what was set here.
    device.InvalidateState();
    state.counters["draws"] = kQuadsPerFrame;
}

// The driver's frame time can fall into two modes, which a single median would hide: every
// benchmark reports its repetitions' fastest and slowest run beside the mean and median. Each
// first warms up, so that the driver's one-time work (compiling the program on its first draw)
// falls on neither path.
inline void WithSpread(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinWarmUpTime(0.5)
        ->Repetitions(8)
        ->ComputeStatistics("min", [](const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& runs) { return *std::max_element(runs.begin(), runs.end()); });
}
}  // namespace GLESQuadFrame
