// The forward path's main-thread cost: 10,000 quads as separate mesh renderers of two opaque
// materials (alternating textures and colours), culled by a camera and drawn by the forward loop
// into the 1280x720 off-screen target on Mesa's software rasteriser, against the plain-call frame
// that does the same work: the same quads depth-tested and unblended in material order
// (GLESQuadFrame.h), in the same run. Each frame ends with glFinish; the figure to compare is the
// CPU time of the benchmark (main) thread. Target: within 1.5x of the plain calls. Both check
// their work after timing: every timed engine frame must report 10,000 draws of 40,000 vertices,
// and the last timed frame of each must show every quad's texels; otherwise an error is reported
// instead of a time.
#include <benchmark/benchmark.h>

#include <cstring>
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
    Material* materials[2];
    for (int i = 0; i < 2; ++i)
    {
        ColorRGBA32 texels[4];
        std::memcpy(texels, kVariantTexels[i], sizeof(texels));
        const float* color = kVariantColors[i];
        materials[i] = Material::CreateMaterial(shader, 0);
        materials[i]->SetTexture(FastPropertyName("_MainTex"), NewTexture(texels));
        materials[i]->SetColor(FastPropertyName("_Color"), ColorRGBA(color[0], color[1], color[2], color[3]));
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
        const float x = QuadPixelX(q) - 0.5f * float(kWidth);
        const float y = QuadPixelY(q) - 0.5f * float(kHeight);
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
    std::vector<FrameWork> work;
    work.reserve(size_t(state.max_iterations));
    std::vector<uint8_t> lastFrame;
    for (auto _ : state)
    {
        const int64_t iteration = int64_t(work.size());
        RenderBenchmarkFrame(device, [&] { ReadBackLastIteration(state, iteration, device.GetApi(), lastFrame); });
        work.push_back(FrameWorkOf(device));
    }
    device.InvalidateState();
    state.counters["draws"] = work.empty() ? 0.0 : double(work.back().drawCalls);
    if (!lastFrame.empty())
        WritePNG("ForwardPathFrame.png", lastFrame, kWidth, kHeight);
    const std::string error = CheckFrameWork(work, FrameWork{kQuadsPerFrame, kQuadsPerFrame * 4});
    if (!error.empty())
        return state.SkipWithError(error.c_str());
    CheckQuadFrame(state, lastFrame, false);
}
}  // namespace

BENCHMARK(ForwardPathFrame)->Apply(WithSpread);
BENCHMARK(PlainGLFrameInMaterialOrder)->Apply(WithSpread);
BENCHMARK_MAIN();
