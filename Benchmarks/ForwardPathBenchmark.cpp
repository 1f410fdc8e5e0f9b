// The forward path's main-thread cost: 10,000 quads as separate mesh renderers with two
// alternating textures, culled by a camera and drawn by the forward loop into the 1280x720
// off-screen target on Mesa's software rasteriser, against the plain-call frame of the same
// quads (GLESQuadFrame.h) in the same run. Each frame ends with glFinish; the figure to compare
// is the CPU time of the benchmark (main) thread. Target: within 1.5x of the plain calls.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Benchmarks/BenchmarkRendering.h"
#include "Benchmarks/GLESQuadFrame.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

namespace
{
using namespace GLESQuadFrame;

const char kShaderText[] =
    "Shader \"Bench/UnlitTextured\" {\n"
    " Properties { _MainTex (\"Texture\", 2D) = \"white\" {} _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    " SubShader { Pass {\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    " Fallback Off\n"
    "}\n";

Shader* NewStoredShader()
{
    return NewBenchmarkStoredShader("Bench/UnlitTextured", kShaderText, kTexturedProgram);
}

Texture2D* NewTexture(const ColorRGBA32 (&texels)[4])
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->Initialize(2, 2, kTexFormatRGBA32, 0, 1, 1, 0);
    texture->SetPixels32(0, texels, 4);
    texture->SetFilterMode(0);
    texture->Apply(false, false);
    return texture;
}

// The engine's side of the scene: the classes as the player registers them, a camera looking at
// 10,000 mesh renderers that share one quad mesh, laid out as the plain frame lays out its quads.
struct EngineScene
{
    bool ready = false;
    bool usable = false;
};

EngineScene& GetEngineScene(Scene& quads)
{
    static EngineScene scene;
    if (scene.ready)
        return scene;
    scene.ready = true;
    StartBenchmarkRendering(quads.device.get(), kWidth, kHeight);

    Shader* shader = NewStoredShader();
    if (!shader->IsSupported())
        return scene;
    const ColorRGBA32 texels[2][4] = {
        {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 0, 0, 255), ColorRGBA32(0, 0, 0, 255),
         ColorRGBA32(255, 255, 255, 255)},
        {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255), ColorRGBA32(0, 0, 255, 255),
         ColorRGBA32(255, 255, 0, 255)}};
    Material* materials[2];
    for (int i = 0; i < 2; ++i)
    {
        materials[i] = Material::CreateMaterial(shader, 0);
        materials[i]->SetTexture(FastPropertyName("_MainTex"), NewTexture(texels[i]));
    }

    // The plain frame's quad in clip space is 8 x 8 pixels: here in pixels, as an orthographic
    // camera of half-height 360 centred on the screen sees them.
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(kAfterLoadCreatedOrCloned);
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(0, 8, 0), Vector3f(8, 8, 0), Vector3f(8, 0, 0)};
    const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    const int32_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(positions, 4);
    mesh->SetUv(0, uvs, 4);
    mesh->SetTriangles(indices, 6, 0, kPrimitiveTriangles);
    for (int q = 0; q < kQuadsPerFrame; ++q)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Quad");
        const float x = -640.0f + 1267.2f * static_cast<float>(q % 160) / 160.0f;
        const float y = -360.0f + 705.6f * static_cast<float>(q / 160) / 63.0f;
        static_cast<Transform*>(gameObject->GetTransform())->SetPosition(Vector3f(x, y, 0.0f));
        std::string error;
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, &error));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(materials[q & 1]->GetInstanceID(), 0);
        renderer->SetSharedMesh(mesh->GetInstanceID());
    }
    GameObject* cameraObject = CreateGameObjectWithTransform("Camera");
    static_cast<Transform*>(cameraObject->GetTransform())->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
    std::string error;
    auto* camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(360.0f);
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBA(0.1f, 0.1f, 0.1f, 1.0f));
    camera->SetRenderingPath(kRenderPathForward);
    camera->SetNear(0.3f);
    camera->SetFar(100.0f);
    scene.usable = true;
    return scene;
}

// One frame as the player renders it: the renderers' updates, then the display's cameras
// through culling, the dispatch and the forward loop.
void ForwardPathFrame(benchmark::State& state)
{
    Scene& quads = GetScene();
    if (!quads.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    EngineScene& scene = GetEngineScene(quads);
    if (!scene.usable)
        return state.SkipWithError("the benchmark's shader is not supported");
    GfxDeviceGLES& device = *quads.device;
    int64_t draws = 0;
    for (auto _ : state)
    {
        device.ResetFrameStats();
        device.BeginFrame();
        UpdateAllRenderers();
        GetRenderManager().RenderCameras(0);
        device.EndFrame();
        device.FinishRendering();
        draws = device.GetFrameStats().Backend().drawCalls;
    }
    state.counters["draws"] = static_cast<double>(draws);
    // One more frame read back from the off-screen target and written as a PNG: the first quad
    // covers the bottom-left 8 x 8 pixels, and firstQuadDrawn is 1 when a texel shows there
    // rather than the clear colour, so a frame that drew nothing cannot pass for a fast one.
    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4);
    device.BeginFrame();
    UpdateAllRenderers();
    GetRenderManager().RenderCameras(0);
    device.FinishRendering();
    ApiLayerGLES& gl = device.GetApi();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    device.EndFrame();
    const uint8_t* pixel = frame.data() + (4 * size_t(kWidth) + 4) * 4;
    state.counters["firstQuadDrawn"] = pixel[0] > 60 || pixel[1] > 60 ? 1.0 : 0.0;
    WritePNG("ForwardPathFrame.png", frame, kWidth, kHeight);
    device.InvalidateState();
}
}  // namespace

BENCHMARK(ForwardPathFrame)->Apply(WithSpread);
BENCHMARK(PlainGLFrame)->Apply(WithSpread);
BENCHMARK_MAIN();
