// The deferred paths against the forward path: 64 cubes on a plane lit by one directional and 16
// point lights with the built-in "Standard" material, from culling through the lit drawing, into
// the 1280x720 off-screen target on Mesa's software rasteriser; the forward frame lights every
// object with every light it reaches (pixelLightCount 17). The deferred shading path runs with the
// deferred loop switched on in the device capabilities, as a device that offers it would. Each
// frame ends with glFinish; the figure to compare is the CPU time of the main thread. Targets:
// the deferred frame at most 0.6x the forward frame, the light pre-pass frame at most 0.8x, and
// with the directional light alone the deferred frame within 1.6x the forward frame (the cost of
// the G-buffer). Every timed frame must make the same draws as the first of its benchmark, and at
// least one per object; otherwise an error is reported instead of a time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "Benchmarks/BenchmarkRendering.h"
#include "Benchmarks/GLESQuadFrame.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"
#include "Tools/DataBuilder/LightVolumeGeometry.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
using namespace GLESQuadFrame;

// Builds one lit scene per process and times it along the rendering path each benchmark asks for.
// The benchmark functions hand their path and light choice to RunDeferredFrames, which takes the
// device from GetScene and the shared objects from GetDeferredScene, draws one frame untimed, then
// times the rest and checks their draw counts. Because the camera and lights are shared, each run
// sets both the path and the point lights anew. A failed setup is kept as text in the scene and
// reported by each later run. The file system hooks must be installed before the first benchmark,
// since scene setup writes the resource file.
constexpr int kCubes = 64;
// The cubes and the plane under them, 65 in all; CheckDeferredFrames takes this as the fewest
// draws a frame may make.
constexpr int kObjects = kCubes + 1;
constexpr int kPointLights = 16;
constexpr int kMeasuredFrames = 30;

// Builds a quaternion from half angles in radians, in x, y, z, w order. The product applies the
// pitch first and then the yaw, so the yaw turns about the world's vertical axis. Rotation(90, 0)
// gives about (0.707, 0, 0, 0.707).
Quaternionf Rotation(float xDegrees, float yDegrees)
{
    const float hx = xDegrees * 0.5f * 3.14159265f / 180.0f;
    const float hy = yDegrees * 0.5f * 3.14159265f / 180.0f;
    const Quaternionf pitch(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternionf yaw(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    return yaw * pitch;
}

// Returns an empty mesh that has been through reset and the after-load step for created objects;
// callers fill in the geometry afterwards.
Mesh* NewMesh()
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(kAfterLoadCreatedOrCloned);
    return mesh;
}

// The filter and renderer are given instance IDs, not pointers, so the mesh and material must stay
// alive for as long as the object is to be drawn.
void AddMeshObject(Mesh& mesh, Material& material, const Vector3f& position, const Quaternionf& rotation)
{
    GameObject* object = CreateGameObjectWithTransform("Mesh");
    auto* transform = static_cast<Transform*>(object->GetTransform());
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    std::string error;
    auto* filter = static_cast<MeshFilter*>(AddComponent(*object, MeshFilter::kClassID, &error));
    filter->SetSharedMesh(mesh.GetInstanceID());
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*object, MeshRenderer::kClassID, &error));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material.GetInstanceID(), 0);
}

// Returns null when the component can't be added, which GetDeferredScene treats as a failed setup.
// All lights get the same rotation, but it matters to the directional one alone, as a point light
// shines equally in all directions.
Light* AddLight(int32_t type, const Vector3f& position, const ColorRGBA& color, float range)
{
    GameObject* object = CreateGameObjectWithTransform("Light");
    static_cast<Transform*>(object->GetTransform())->SetPosition(position);
    static_cast<Transform*>(object->GetTransform())->SetRotation(Rotation(50.0f, 30.0f));
    std::string error;
    auto* light = static_cast<Light*>(AddComponent(*object, Light::kClassID, &error));
    if (light == nullptr)
        return nullptr;
    light->GetWritableLightData().m_Type = type;
    light->GetWritableLightData().m_Range = range;
    light->SetColor(color);
    // Type and range were written straight into the light's data, so the derived values are
    // refreshed once all the fields are in place.
    light->RefreshDerivedData();
    return light;
}

// The built-in resource file with the data builder's shaders and the lights' volume meshes, as
// the player finds it beside its data.
bool InstallBuiltinResources(const std::string& path)
{
    const bool written = WriteBuiltinResourceFile(path, [](SerializedFileBuilder& file) {
        const std::pair<const char*, LightVolumeGeometry> shapes[] = {{kIcosahedronMeshName, MakeIcosahedronGeometry()},
                                                                      {kIcosphereMeshName, MakeIcosphereGeometry()},
                                                                      {kPyramidMeshName, MakePyramidGeometry()}};
        for (const auto& [name, geometry] : shapes)
        {
            Mesh* mesh = NewMesh();
            mesh->SetName(name);
            BuildLightVolumeMesh(*mesh, geometry);
            int32_t classID = 0;
            int64_t localFileID = 0;
            // A mesh is stored under the local file ID that the built-in table gives for its name;
            // a name without a row is left out of the file.
            if (FindBuiltinResourceRow(name, classID, localFileID))
                file.AddObject(localFileID, *mesh);
        }
    });
    if (!written)
        return false;
    if (GetPersistentManagerPtr() == nullptr)
        CreatePersistentManager();
    // The remap comes before InitializeResources, so that the library path already leads to the
    // file just written.
    GetPersistentManager().SetPathRemap("library/orvex default resources", path);
    GetBuiltinResourceManager().InitializeResources();
    return true;
}

// Separates a setup that was tried (ready) from one that reached its end (usable). In between,
// problem holds the message for the step under way.
struct DeferredScene
{
    bool ready = false;
    bool usable = false;
    std::string problem;
    Camera* camera = nullptr;
    std::vector<Light*> pointLights;
};

// Fills a function-local static on the first call and returns the same scene afterwards. Each
// problem text is set before the step it describes, so an early return leaves the right message
// behind.
DeferredScene& GetDeferredScene(Scene& quads)
{
    static DeferredScene scene;
    if (scene.ready)
        return scene;
    // Set before any work, so a failed setup is not tried again by the next benchmark, which would
    // add managers and objects a second time.
    scene.ready = true;
    StartBenchmarkRendering(quads.device.get(), kWidth, kHeight);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.InitDeferredSupport();
    // Comes after InitDeferredSupport so that the detection can't overwrite it.
    caps.hasDeferredRenderLoop = true;
    InitializeBuiltinTextures();
    BindBuiltinShaderTextures();
    // Written beside the frames' pictures, in the working folder.
    scene.problem = "the built-in resource file could not be written";
    char folder[4096] = {};
    // getcwd returns null when the folder can't be read or its path doesn't fit the buffer; the
    // file is then not attempted.
    if (getcwd(folder, sizeof(folder)) == nullptr ||
        !InstallBuiltinResources(std::string(folder) + "/DeferredPathBenchmark default resources"))
        return scene;

    auto* quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    SetManagerInContext(kQualitySettings, quality);
    QualitySetting& level = quality->GetLevelsForEditing()[size_t(quality->GetCurrentIndex())];
    level.shadows = 0;
    // One for each point light and one for the directional light, so that the limit doesn't cut
    // any light from the forward frame.
    level.pixelLightCount = kPointLights + 1;
    auto* renderSettings = static_cast<RenderSettings*>(Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    renderSettings->Reset();
    renderSettings->m_AmbientMode = kAmbientFlat;
    renderSettings->m_AmbientSkyColor = ColorRGBA(0.15f, 0.15f, 0.15f, 1.0f);
    renderSettings->m_AmbientIntensity = 1.0f;
    // Called once the ambient mode, colour and intensity are set, since the probe is worked out
    // from them.
    renderSettings->UpdateFinalAmbientProbe();
    SetManagerInContext(kRenderSettings, renderSettings);

    Shader* standard = FindBuiltinHiddenShader("Standard");
    Shader* deferredShading = FindBuiltinHiddenShader("Hidden/Internal-DeferredShading");
    Shader* prePassLighting = FindBuiltinHiddenShader("Hidden/Internal-PrePassLighting");
    scene.problem = "the built-in shaders could not be found";
    if (standard == nullptr || deferredShading == nullptr || prePassLighting == nullptr || !standard->IsSupported())
        return scene;
    // Set early for the two places further down that can still return, both of them when AddLight
    // gives null.
    scene.problem = "the lights could not be made";
    auto* graphics = static_cast<GraphicsSettings*>(Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    graphics->Reset();
    graphics->GetBuiltinShaderSettings(kBuiltinShaderDeferredShading).shader = PPtr<Shader>(deferredShading);
    graphics->GetBuiltinShaderSettings(kBuiltinShaderLegacyDeferredLighting).shader = PPtr<Shader>(prePassLighting);
    SetManagerInContext(kGraphicsSettings, graphics);

    Material* material = Material::CreateMaterial(standard, 0);
    Mesh* cube = NewMesh();
    BuildCubeMesh(*cube, 1.0f);
    Mesh* plane = NewMesh();
    BuildQuadMesh(*plane, 24.0f, 1.0f);
    AddMeshObject(*plane, *material, Vector3f(0, 0, 0), Rotation(90.0f, 0.0f));
    // An eight by eight grid, 3 units apart, from -10.5 to 10.5 on x and z. Cube 9 stands at
    // (-7.5, 0.5, -7.5), turned by 207 degrees. The height of 0.5 rests a unit cube on the plane
    // at y = 0.
    for (int i = 0; i < kCubes; ++i)
        AddMeshObject(*cube, *material, Vector3f(-10.5f + 3.0f * float(i % 8), 0.5f, -10.5f + 3.0f * float(i / 8)),
                      Rotation(0.0f, 23.0f * float(i)));

    GameObject* cameraObject = CreateGameObjectWithTransform("Camera");
    static_cast<Transform*>(cameraObject->GetTransform())->SetPosition(Vector3f(0.0f, 14.0f, -20.0f));
    // From 14 units up, a view tilted down by 35 degrees meets the ground about 20 units ahead,
    // which is the middle of the grid.
    static_cast<Transform*>(cameraObject->GetTransform())->SetRotation(Rotation(35.0f, 0.0f));
    std::string error;
    scene.camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
    scene.camera->SetClearFlags(kCameraClearSolidColor);
    scene.camera->SetBackgroundColor(ColorRGBA(0.1f, 0.1f, 0.15f, 1.0f));
    scene.camera->SetNear(0.3f);
    scene.camera->SetFar(100.0f);

    // Not added to pointLights, so it stays lit in the runs that switch the point lights off.
    if (AddLight(kLightDirectional, Vector3f(0, 10, 0), ColorRGBA(0.5f, 0.5f, 0.45f, 1.0f), 0.0f) == nullptr)
        return scene;
    for (int i = 0; i < kPointLights; ++i)
    {
        const float hue = float(i) / float(kPointLights);
        // A four by four grid, 6 units apart, from -9 to 9; light 5 is at (-3, 1.5, -3). With a
        // range of 5, neighbouring lights overlap, so some surfaces are lit by several.
        Light* light = AddLight(kLightPoint, Vector3f(-9.0f + 6.0f * float(i % 4), 1.5f, -9.0f + 6.0f * float(i / 4)),
                                ColorRGBA(0.3f + 0.5f * hue, 0.6f - 0.4f * hue, 0.4f, 1.0f), 5.0f);
        if (light == nullptr)
            return scene;
        scene.pointLights.push_back(light);
    }
    scene.usable = true;
    scene.problem.clear();
    return scene;
}

// Empty when every timed frame made the first frame's draws, at least one per object.
std::string CheckDeferredFrames(const std::vector<FrameWork>& frames)
{
    // Must come first, as the checks below read frames[0].
    if (frames.empty())
        return "no frame was timed";
    if (frames[0].drawCalls < kObjects)
        return "the first timed frame drew " + std::to_string(frames[0].drawCalls) + " calls, fewer than the objects";
    return CheckFrameWork(frames, frames[0]);
}

// Setup and the warm-up frame come before the timed loop. The draw check follows it, so a run that
// fails the check ends in an error although its frames were timed.
void RunDeferredFrames(benchmark::State& state, int renderingPath, bool pointLights, const char* frameName)
{
    Scene& quads = GetScene();
    if (!quads.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    DeferredScene& scene = GetDeferredScene(quads);
    if (!scene.usable)
        return state.SkipWithError(scene.problem.c_str());
    scene.camera->SetRenderingPath(renderingPath);
    // Switches the whole game object, in both directions, because an earlier run may have left the
    // lights off.
    for (Light* light : scene.pointLights)
        light->GetGameObject()->SetActive(pointLights);
    GfxDeviceGLES& device = *quads.device;
    std::vector<FrameWork> work;
    // Room for all iterations is taken now, so that push_back doesn't allocate inside the timed
    // loop.
    work.reserve(size_t(state.max_iterations));
    std::vector<uint8_t> lastFrame;
    // One untimed frame makes the pooled targets and compiles the variants.
    RenderBenchmarkFrame(device);
    for (auto _ : state)
    {
        // The number of frames recorded so far serves as the index, counting from 0, because the
        // record is added after the frame is drawn.
        const int64_t iteration = int64_t(work.size());
        RenderBenchmarkFrame(device, [&] { ReadBackLastIteration(state, iteration, device.GetApi(), lastFrame); });
        work.push_back(FrameWorkOf(device));
    }
    device.InvalidateState();
    // Guards against a run without iterations, where back() would have no element to read.
    state.counters["draws"] = work.empty() ? 0.0 : double(work.back().drawCalls);
    if (!lastFrame.empty())
        WritePNG(frameName, lastFrame, kWidth, kHeight);
    const std::string error = CheckDeferredFrames(work);
    if (!error.empty())
        return state.SkipWithError(error.c_str());
}

void ForwardFrame(benchmark::State& state) { RunDeferredFrames(state, kRenderPathForward, true, "DeferredBenchForward.png"); }
void DeferredFrame(benchmark::State& state) { RunDeferredFrames(state, kRenderPathDeferred, true, "DeferredBenchDeferred.png"); }
void LightPrePassFrame(benchmark::State& state) { RunDeferredFrames(state, kRenderPathPrePass, true, "DeferredBenchPrePass.png"); }
void ForwardSunOnlyFrame(benchmark::State& state)
{
    RunDeferredFrames(state, kRenderPathForward, false, "DeferredBenchForwardSun.png");
}
void DeferredSunOnlyFrame(benchmark::State& state)
{
    RunDeferredFrames(state, kRenderPathDeferred, false, "DeferredBenchDeferredSun.png");
}
}  // namespace

// Fixed iterations give each path the same 30 timed frames per repetition, 90 over the three, with
// one more untimed frame before each repetition.
BENCHMARK(ForwardFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);
BENCHMARK(DeferredFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);
BENCHMARK(LightPrePassFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);
BENCHMARK(ForwardSunOnlyFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);
BENCHMARK(DeferredSunOnlyFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);

int main(int argc, char** argv)
{
    // The built-in resource file is written and read through the engine's file system.
    InstallRuntimeFileSystemHooks();
    benchmark::Initialize(&argc, argv);
    // The first benchmark to run builds the shared scene, outside its timed loop.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
