#pragma once

// The quad frame the GLES benchmarks share: 10,000 small textured quads at 1280x720 off-screen on
// Mesa's software rasteriser, two alternating colours, textures and blend states, and the same
// frame made with plain GL calls, against which the engine's paths are measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Benchmarks/FrameWorkCheck.h"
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

// The two variants' colours and 2 x 2 textures (RGBA bytes, bottom row first); quad q shows
// variant q & 1.
const float kVariantColors[2][4] = {{1.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 1.0f, 0.5f, 0.5f}};
const uint8_t kVariantTexels[2][16] = {{255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255},
                                       {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255}};
constexpr float kClearGrey = 0.1f;

// Where quad q's lower-left corner lies in pixels: 160 columns 7.92 pixels apart, 64 rows 11.2
// apart; each quad is 8 pixels square.
inline float QuadPixelX(int q) { return 7.92f * float(q % 160); }
inline float QuadPixelY(int q) { return 11.2f * float(q / 160); }

// The frame read back from the off-screen target, RGBA rows bottom first.
inline std::vector<uint8_t> ReadBackFrame(ApiLayerGLES& gl)
{
    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return frame;
}

// Texel centres of the quads that do not show their texel times their variant's colour (blended
// over the clear grey by the colour's alpha when `blendVariantOne`), computed from the layout alone.
inline size_t QuadTexelsUnlikeTheScene(const std::vector<uint8_t>& frame, bool blendVariantOne)
{
    size_t wrong = 0;
    for (int q = 0; q < kQuadsPerFrame; ++q)
    {
        const int variant = q & 1;
        const float* color = kVariantColors[variant];
        const float alpha = variant == 1 && blendVariantOne ? color[3] : 1.0f;
        for (int texel = 0; texel < 4; ++texel)
        {
            const int x = int(QuadPixelX(q)) + 2 + 4 * (texel & 1);
            const int y = int(QuadPixelY(q)) + 2 + 4 * (texel >> 1);
            const uint8_t* pixel = frame.data() + (size_t(y) * kWidth + size_t(x)) * 4;
            for (int c = 0; c < 3; ++c)
            {
                const float source = float(kVariantTexels[variant][texel * 4 + c]) * color[c];
                const float expected = source * alpha + 255.0f * kClearGrey * (1.0f - alpha);
                if (std::fabs(float(pixel[c]) - expected) > 2.0f)
                {
                    ++wrong;
                    break;
                }
            }
        }
    }
    return wrong;
}

// The frame of the timed loop's last iteration, read back outside the timing just before the
// frame ends (ending it discards the target's contents); empty for the other iterations.
inline void ReadBackLastIteration(benchmark::State& state, int64_t iteration, ApiLayerGLES& gl, std::vector<uint8_t>& frame)
{
    if (iteration + 1 != int64_t(state.max_iterations))
        return;
    state.PauseTiming();
    frame = ReadBackFrame(gl);
    state.ResumeTiming();
}

// Reports an error instead of the figure when the frame does not show the quads.
inline void CheckQuadFrame(benchmark::State& state, const std::vector<uint8_t>& frame, bool blendVariantOne)
{
    if (frame.size() != size_t(kWidth) * kHeight * 4)
        return state.SkipWithError("the last timed frame was not read back");
    const size_t wrong = QuadTexelsUnlikeTheScene(frame, blendVariantOne);
    if (wrong == 0)
        return;
    const std::string message = "the last timed frame misses " + std::to_string(wrong) + " quad texels";
    state.SkipWithError(message.c_str());
}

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
    for (int i = 0; i < 2; ++i)
    {
        const float* color = kVariantColors[i];
        ShaderPropertySheet sheet(kMemShader);
        sheet.SetVector(FastPropertyName("_Color"), Vector4f(color[0], color[1], color[2], color[3]), false);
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
    api.glGenTextures(2, scene.textures);
    for (int i = 0; i < 2; ++i)
    {
        api.glBindTexture(GL_TEXTURE_2D, scene.textures[i]);
        api.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, kVariantTexels[i]);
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

// The plain frame's state set once per frame: the program and the quad's buffers and attributes.
struct PlainGLState
{
    GLuint program = 0;
    GLint mvp = -1;
    GLint color = -1;
    GLuint buffers[2] = {};
};

inline PlainGLState BeginPlainGL(Scene& scene)
{
    ApiLayerGLES& gl = scene.device->GetApi();
    PlainGLState plain;
    plain.program = scene.program->GetProgramName();
    plain.mvp = gl.glGetUniformLocation(plain.program, "glstate_matrix_mvp");
    plain.color = gl.glGetUniformLocation(plain.program, "_Color");
    gl.glGenBuffers(2, plain.buffers);
    return plain;
}

// Clears colour (and depth when asked), binds the program and loads the quad into the buffers.
inline void StartPlainGLFrame(ApiLayerGLES& gl, const PlainGLState& plain, bool clearDepth)
{
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glViewport(0, 0, kWidth, kHeight);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glDepthMask(GL_TRUE);
    gl.glClearColor(kClearGrey, kClearGrey, kClearGrey, 1.0f);
    gl.glClearDepthf(1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    gl.glUseProgram(plain.program);
    gl.glBindBuffer(GL_ARRAY_BUFFER, plain.buffers[0]);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadVertices), kQuadVertices, GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, plain.buffers[1]);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kQuadIndices), kQuadIndices, GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    gl.glEnableVertexAttribArray(3);
    gl.glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
    gl.glActiveTexture(GL_TEXTURE0);
}

inline void DrawPlainQuad(ApiLayerGLES& gl, const PlainGLState& plain, const Scene& scene, int q)
{
    gl.glUniformMatrix4fv(plain.mvp, 1, GL_FALSE, scene.worlds[q].GetPtr());
    gl.glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

inline void EndPlainGL(Scene& scene, PlainGLState& plain)
{
    ApiLayerGLES& gl = scene.device->GetApi();
    gl.glDeleteBuffers(2, plain.buffers);
    gl.glDisable(GL_DEPTH_TEST);
    // The device's cache no longer matches what was set here.
    scene.device->InvalidateState();
}

// The same frame through GL directly: one program, attributes bound once, per quad the
// colour, texture, blending and matrix set and the draw issued.
inline void PlainGLFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    ApiLayerGLES& gl = scene.device->GetApi();
    PlainGLState plain = BeginPlainGL(scene);
    for (auto _ : state)
    {
        StartPlainGLFrame(gl, plain, false);
        gl.glDisable(GL_DEPTH_TEST);
        for (int q = 0; q < kQuadsPerFrame; ++q)
        {
            const int variant = q & 1;
            gl.glUniform4fv(plain.color, 1, kVariantColors[variant]);
            gl.glBindTexture(GL_TEXTURE_2D, scene.textures[variant]);
            if (variant == 1)
            {
                gl.glEnable(GL_BLEND);
                gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
            }
            else
                gl.glDisable(GL_BLEND);
            DrawPlainQuad(gl, plain, scene, q);
        }
        gl.glFinish();
    }
    CheckQuadFrame(state, ReadBackFrame(gl), true);
    EndPlainGL(scene, plain);
    state.counters["draws"] = kQuadsPerFrame;
}

// The frame as the forward path draws the opaque quads of two materials: depth-tested and
// unblended, sorted by material, so the colour and texture change once and each quad sets its
// matrix and draws.
inline void PlainGLFrameInMaterialOrder(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    ApiLayerGLES& gl = scene.device->GetApi();
    PlainGLState plain = BeginPlainGL(scene);
    for (auto _ : state)
    {
        StartPlainGLFrame(gl, plain, true);
        gl.glDisable(GL_BLEND);
        gl.glEnable(GL_DEPTH_TEST);
        gl.glDepthFunc(GL_LEQUAL);
        for (int variant = 0; variant < 2; ++variant)
        {
            gl.glUniform4fv(plain.color, 1, kVariantColors[variant]);
            gl.glBindTexture(GL_TEXTURE_2D, scene.textures[variant]);
            for (int q = variant; q < kQuadsPerFrame; q += 2)
                DrawPlainQuad(gl, plain, scene, q);
        }
        gl.glFinish();
    }
    CheckQuadFrame(state, ReadBackFrame(gl), false);
    EndPlainGL(scene, plain);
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
