// The GI meta-pass post-processing of a 1024 x 1024 image (one dilation pass and one 2 x 2
// reduction) against a plain 3 x 3 box-filter loop over the same bytes; target within 1.5x.
// Each iteration checks that its work happened: the dilation filled the uncovered texels and
// the reduction halved the image; the baseline's sum is checked against the first run's.
//
// A real-time 128 x 128 probe re-rendered at every update (time slicing 2, one bounce) in a
// 200-cube scene on llvmpipe, against the camera's own cube render of the same scene into a
// 128 x 128 cube render texture; target within 1.3x, the blurred mip chain being the extra work.
// Every timed frame of both must draw what the first did, at least a draw per cube.
//
// 1,000 halos drawn by the camera's halo pass (geometry jobs into one dynamic-VBO chunk, one
// draw) on llvmpipe, against a plain loop that writes the same 21,000 vertices into a chunk and
// draws it once with the same material; target within 1.3x. Every timed frame of both must
// report one draw of 21,000 vertices.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkRendering.h"
#include "Benchmarks/GLESQuadFrame.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/HaloRendering.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/Lighting/GI/GIMetaPostProcess.h"
#include "Runtime/Lighting/HaloManager.h"
#include "Runtime/Lighting/ReflectionProbe.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
constexpr int32_t kSize = 1024;

// A meta image with every other row uncovered (alpha 0), so the dilation has work everywhere.
std::vector<uint8_t> MakeMetaImage()
{
    std::vector<uint8_t> image(size_t(kSize) * kSize * 4, 0);
    for (int32_t y = 0; y < kSize; y += 2)
        for (int32_t x = 0; x < kSize; ++x)
        {
            uint8_t* texel = image.data() + (size_t(y) * kSize + size_t(x)) * 4;
            texel[0] = uint8_t(x);
            texel[1] = uint8_t(y);
            texel[2] = uint8_t(x ^ y);
            texel[3] = 255;
        }
    return image;
}

void BM_MetaPassPostProcess(benchmark::State& state)
{
    const std::vector<uint8_t> image = MakeMetaImage();
    std::vector<uint8_t> destination(image.size(), 0);
    for (auto _ : state)
    {
        int32_t width = kSize;
        int32_t height = kSize;
        PostProcessGIImage(image.data(), width, height, 1, 1, true, nullptr, destination.data());
        benchmark::DoNotOptimize(destination.data());
        // Every reduced texel averages a covered and a filled row: none is left uncovered.
        if (width != kSize / 2 || height != kSize / 2 || destination[3] != 255 ||
            destination[(size_t(width) * size_t(height) - 1) * 4 + 3] != 255)
        {
            state.SkipWithError("the post-processing did not dilate and reduce the image");
            return;
        }
    }
}

// A 3 x 3 box filter over the same bytes, clamped at the edges.
uint64_t BoxFilter(const uint8_t* source, uint8_t* target)
{
    uint64_t sum = 0;
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x)
            for (int c = 0; c < 4; ++c)
            {
                uint32_t total = 0;
                uint32_t count = 0;
                for (int32_t ny = (y > 0 ? y - 1 : 0); ny <= (y < kSize - 1 ? y + 1 : y); ++ny)
                    for (int32_t nx = (x > 0 ? x - 1 : 0); nx <= (x < kSize - 1 ? x + 1 : x); ++nx)
                    {
                        total += source[(size_t(ny) * kSize + size_t(nx)) * 4 + size_t(c)];
                        ++count;
                    }
                const uint8_t value = uint8_t(total / count);
                target[(size_t(y) * kSize + size_t(x)) * 4 + size_t(c)] = value;
                sum += value;
            }
    return sum;
}

void BM_BoxFilterBaseline(benchmark::State& state)
{
    const std::vector<uint8_t> image = MakeMetaImage();
    std::vector<uint8_t> destination(image.size(), 0);
    const uint64_t expected = BoxFilter(image.data(), destination.data());
    for (auto _ : state)
    {
        const uint64_t sum = BoxFilter(image.data(), destination.data());
        benchmark::DoNotOptimize(sum);
        if (sum != expected)
        {
            state.SkipWithError("the box filter did not filter the whole image");
            return;
        }
    }
}
constexpr int kHalos = 1000;
constexpr int kHaloFrameVertices = kHalos * kHaloVertexCount;
constexpr int kHaloFrames = 200;
constexpr float kHaloSize = 0.25f;
// Position, colour and texture coordinate 0, as the halo pass draws them.
constexpr uint32_t kHaloBenchChannels = 13;

struct HaloScene
{
    bool ready = false;
    bool usable = false;
    std::string problem;
    Camera* camera = nullptr;
    Material* material = nullptr;
};

// The built-in resource file with the data builder's shaders, as the player finds it.
bool InstallHaloBenchResources()
{
    char folder[4096] = {};
    if (getcwd(folder, sizeof(folder)) == nullptr)
        return false;
    const std::string path = std::string(folder) + "/EnvironmentLightingBenchmark default resources";
    if (!WriteBuiltinResourceFile(path))
        return false;
    if (GetPersistentManagerPtr() == nullptr)
        CreatePersistentManager();
    GetPersistentManager().SetPathRemap("library/orvex default resources", path);
    GetBuiltinResourceManager().InitializeResources();
    return true;
}

// The rendering classes on the quad frame's device, the job workers, the built-in textures and
// resources; once per process.
bool StartEnvironmentRendering(GLESQuadFrame::Scene& quads)
{
    static const bool started = [&quads] {
        StartBenchmarkRendering(quads.device.get(), GLESQuadFrame::kWidth, GLESQuadFrame::kHeight);
        if (!HasGlobalJobScheduler())
            CreateDefaultJobScheduler();
        InitializeBuiltinTextures();
        BindBuiltinShaderTextures();
        return InstallHaloBenchResources();
    }();
    return started;
}

// A camera at the origin looking along +Z at 1,000 halos on a grid ten units ahead.
HaloScene& GetHaloScene(GLESQuadFrame::Scene& quads)
{
    static HaloScene scene;
    if (scene.ready)
        return scene;
    scene.ready = true;
    scene.problem = "the built-in resource file could not be written";
    if (!StartEnvironmentRendering(quads))
        return scene;
    scene.problem = "the halo shader could not be found";
    Shader* shader = FindBuiltinHiddenShader("Hidden/Internal-Halo");
    if (shader == nullptr || !shader->IsSupported())
        return scene;
    scene.material = Material::CreateMaterial(shader, 0);
    scene.problem = "the halo manager is missing";
    if (GetHaloManager() == nullptr)
        return scene;
    for (int i = 0; i < kHalos; ++i)
    {
        const int32_t handle = GetHaloManager()->AddHalo();
        const Vector3f position(-6.0f + 0.4f * float(i % 32), -3.5f + 0.25f * float(i / 32), 10.0f);
        GetHaloManager()->UpdateHalo(handle, position, ColorRGBA32(255, 200, 120, 255), 1, nullptr, kHaloSize);
    }
    GameObject* cameraObject = CreateGameObjectWithTransform("Camera");
    std::string error;
    scene.camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
    scene.problem = "the camera could not be made";
    if (scene.camera == nullptr)
        return scene;
    scene.camera->SetNear(0.3f);
    scene.camera->SetFar(100.0f);
    scene.usable = true;
    scene.problem.clear();
    return scene;
}

// The plain calls: every halo's fan written into one chunk by the fan builder the pass uses,
// then one draw with the halo material.
void DrawHalosPlainly(GfxDevice& device, HaloScene& scene)
{
    static LazyMeshVertexFormat format{kHaloBenchChannels, nullptr};
    DynamicVBO* vbo = device.GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    if (vbo == nullptr || !vbo->GetChunk(uint32_t(sizeof(HaloVertex)), kHaloFrameVertices, 0, kPrimitiveTriangleStrip, chunk))
        return;
    auto* vertices = static_cast<HaloVertex*>(chunk.vertexData);
    const Matrix4x4f& worldToCamera = scene.camera->GetWorldToCameraMatrix();
    int written = 0;
    for (const Halo& halo : GetHaloManager()->GetHalos())
    {
        const Vector3f center = worldToCamera.MultiplyPoint3(halo.position);
        BuildHaloFan(center, halo.size, HaloFadeColor(halo.color, center.z, halo.size, false),
                     vertices + size_t(written) * kHaloVertexCount);
        ++written;
    }
    vbo->ReleaseChunk(chunk, uint32_t(written * kHaloVertexCount), 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    const VertexInputBindings* bindings = scene.material->SetPass(0, *GetPassGlobals());
    MeshVertexFormat* vertexFormat = format.Get();
    if (bindings == nullptr || vertexFormat == nullptr)
        return;
    DynamicVBODrawRange range{uint32_t(sizeof(HaloVertex)), 0, uint32_t(written * kHaloVertexCount), 0, 0};
    vbo->DrawChunk(chunk, *bindings, kHaloBenchChannels, vertexFormat->GetVertexDeclaration(bindings->usedChannels, nullptr),
                   &range, 1);
}

template <class DrawHalos>
void RunHaloFrames(benchmark::State& state, DrawHalos&& drawHalos)
{
    GLESQuadFrame::Scene& quads = GLESQuadFrame::GetScene();
    if (!quads.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    HaloScene& scene = GetHaloScene(quads);
    if (!scene.usable)
        return state.SkipWithError(scene.problem.c_str());
    GfxDevice& device = *quads.device;
    std::vector<FrameWork> work;
    work.reserve(size_t(state.max_iterations));
    for (auto _ : state)
    {
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        scene.camera->SetupRender(*GetPassGlobals(), 0);
        device.ResetFrameStats();
        drawHalos(device, scene);
        work.push_back(FrameWorkOf(device));
        device.EndFrame();
        device.FinishRendering();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
    }
    device.InvalidateState();
    const std::string error = CheckFrameWork(work, FrameWork{1, kHaloFrameVertices});
    if (!error.empty())
        return state.SkipWithError(error.c_str());
}

constexpr int kProbeCubes = 200;
constexpr int kProbeResolution = 128;
constexpr int kProbeFrames = 20;
constexpr int kAllCubeFaces = 63;

struct ProbeScene
{
    bool ready = false;
    bool usable = false;
    std::string problem;
    ReflectionProbe probe;
    Camera* camera = nullptr;
    RenderTexture* cube = nullptr;
};

// 200 lit cubes on a grid around the origin, a real-time 128 x 128 probe at the origin that
// re-renders at every update (all faces at once, one bounce), and for the baseline a camera at
// the same place with a 128 x 128 cube render texture.
ProbeScene& GetProbeScene(GLESQuadFrame::Scene& quads)
{
    static ProbeScene scene;
    if (scene.ready)
        return scene;
    scene.ready = true;
    scene.problem = "the built-in resource file could not be written";
    if (!StartEnvironmentRendering(quads))
        return scene;
    scene.problem = "the Standard shader could not be found";
    Shader* standard = FindBuiltinHiddenShader("Standard");
    if (standard == nullptr || !standard->IsSupported())
        return scene;
    auto* quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    QualitySetting& level = quality->GetLevelsForEditing()[size_t(quality->GetCurrentIndex())];
    level.shadows = 0;
    level.realtimeReflectionProbes = true;
    SetManagerInContext(kQualitySettings, quality);
    Material* material = Material::CreateMaterial(standard, 0);
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(kAfterLoadCreatedOrCloned);
    BuildCubeMesh(*mesh, 1.0f);
    for (int i = 0; i < kProbeCubes; ++i)
    {
        GameObject* object = CreateGameObjectWithTransform("Cube");
        const float angle = 6.2831853f * float(i) / float(kProbeCubes);
        const float radius = 6.0f + 2.0f * float(i % 4);
        static_cast<Transform*>(object->GetTransform())
            ->SetPosition(Vector3f(radius * std::cos(angle), -2.0f + 1.5f * float(i % 3), radius * std::sin(angle)));
        std::string error;
        auto* filter = static_cast<MeshFilter*>(AddComponent(*object, MeshFilter::kClassID, &error));
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*object, MeshRenderer::kClassID, &error));
        if (filter == nullptr || renderer == nullptr)
            return scene;
        filter->SetSharedMesh(mesh->GetInstanceID());
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material->GetInstanceID(), 0);
    }
    ReflectionProbes::Create();
    scene.probe.mode = kReflectionProbeRealtime;
    scene.probe.resolution = kProbeResolution;
    scene.probe.hdr = false;
    scene.probe.clearFlags = kCameraClearSolidColor;
    scene.probe.farClip = 100.0f;
    GetReflectionProbes()->AddProbe(scene.probe);

    GameObject* cameraObject = CreateGameObjectWithTransform("Cube Camera");
    std::string error;
    scene.camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
    scene.problem = "the camera could not be made";
    if (scene.camera == nullptr)
        return scene;
    scene.camera->SetEnabled(false);
    scene.camera->SetClearFlags(kCameraClearSolidColor);
    scene.camera->SetNear(0.3f);
    scene.camera->SetFar(100.0f);
    scene.cube = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    scene.cube->SetWidth(kProbeResolution);
    scene.cube->SetHeight(kProbeResolution);
    scene.cube->SetDepthFormat(kDepthFormat24);
    scene.cube->SetDimension(RenderTexture::kDimensionCube);
    scene.problem = "the cube render texture could not be made";
    if (!scene.cube->Create())
        return scene;
    scene.usable = true;
    scene.problem.clear();
    return scene;
}

// Runs `render` once per timed frame; every frame must draw what the first drew, at least a
// draw per cube over the six faces, and `render` must report that it finished.
template <class Render>
void RunProbeFrames(benchmark::State& state, Render&& render)
{
    GLESQuadFrame::Scene& quads = GLESQuadFrame::GetScene();
    if (!quads.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    ProbeScene& scene = GetProbeScene(quads);
    if (!scene.usable)
        return state.SkipWithError(scene.problem.c_str());
    GfxDevice& device = *quads.device;
    std::vector<FrameWork> work;
    work.reserve(size_t(state.max_iterations));
    bool finished = true;
    auto frame = [&] {
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        UpdateAllRenderers();
        device.ResetFrameStats();
        finished = render(scene) && finished;
        work.push_back(FrameWorkOf(device));
        device.EndFrame();
        device.FinishRendering();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
    };
    // One untimed frame makes the targets and compiles the programs.
    frame();
    work.clear();
    for (auto _ : state)
        frame();
    device.InvalidateState();
    state.counters["draws"] = work.empty() ? 0.0 : double(work.back().drawCalls);
    if (!finished)
        return state.SkipWithError("a render did not finish");
    // Each face draws the cubes in its own view: together at least every cube once.
    if (work.empty() || work[0].drawCalls < kProbeCubes)
        return state.SkipWithError("a frame drew fewer calls than there are cubes");
    const std::string error = CheckFrameWork(work, work[0]);
    if (!error.empty())
        return state.SkipWithError(error.c_str());
}

void BM_RealtimeProbeEveryUpdate(benchmark::State& state)
{
    RunProbeFrames(state, [](ProbeScene& scene) {
        scene.probe.ScheduleRender(kProbeTimeSlicingNone, nullptr, true);
        // Without time slicing the render and its bounce run and finish within the update.
        return GetReflectionProbes()->Update();
    });
}

void BM_RenderToCubemapBaseline(benchmark::State& state)
{
    RunProbeFrames(state, [](ProbeScene& scene) { return scene.camera->RenderToCubemap(scene.cube, kAllCubeFaces); });
}

void BM_HalosOneDraw(benchmark::State& state)
{
    RunHaloFrames(state, [](GfxDevice&, HaloScene& scene) { RenderCameraHalos(*scene.camera); });
}

void BM_HalosPlainChunkBaseline(benchmark::State& state)
{
    RunHaloFrames(state, [](GfxDevice& device, HaloScene& scene) { DrawHalosPlainly(device, scene); });
}
}  // namespace

BENCHMARK(BM_MetaPassPostProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxFilterBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealtimeProbeEveryUpdate)->Unit(benchmark::kMillisecond)->Iterations(kProbeFrames)->Repetitions(3);
BENCHMARK(BM_RenderToCubemapBaseline)->Unit(benchmark::kMillisecond)->Iterations(kProbeFrames)->Repetitions(3);
BENCHMARK(BM_HalosOneDraw)->Unit(benchmark::kMicrosecond)->Iterations(kHaloFrames)->Repetitions(3);
BENCHMARK(BM_HalosPlainChunkBaseline)->Unit(benchmark::kMicrosecond)->Iterations(kHaloFrames)->Repetitions(3);

int main(int argc, char** argv)
{
    // The built-in resource file is written and read through the engine's file system.
    InstallRuntimeFileSystemHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
