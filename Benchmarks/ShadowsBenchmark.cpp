// The shadowed forward frame: 200 cubes on a plane lit by one directional light with hard
// shadows and one cascade, from culling through the shadow map to the lit drawing, into the
// 1280x720 off-screen target on Mesa's software rasteriser; against the same frame with the
// light's shadows off, in the same run. Each frame ends with glFinish; the figure to compare is
// the CPU time of the main thread. Target: the shadowed frame within 2.2x of the unshadowed one,
// since every caster is drawn a second time. Both check their work after timing: every timed
// shadowed frame must have drawn 201 shadow casters and the same calls as the first, every
// unshadowed frame none and 201 lit draws; otherwise an error is reported instead of a time.
//
// The peer is Godot 3 drawing the same shadowed scene from Benchmarks/Peers/ShadowFrame under
// xvfb-run, with one directional shadow of size 4096 and a single split (install it with
// ORVEX_INSTALL_BENCHMARK_PEERS=1 or scripts/install-benchmark-peers); its benchmark reports the
// peer absent otherwise. Target: the whole shadowed frame at most the peer's frame time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/BenchmarkRendering.h"
#include "Benchmarks/GLESQuadFrame.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"
#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"

namespace
{
using namespace GLESQuadFrame;

// Laid out as 10 rows of 20. The frame checks depend on this count through kCasters, so scene and
// checks change together.
constexpr int kCubes = 200;
constexpr int kCasters = kCubes + 1;  // the plane casts too
// Frames per repetition. With the three repetitions registered below, each variant times 180
// frames.
constexpr int kMeasuredFrames = 60;

// The GpuProgramIndex numbers are positions in the variant list that NewShadowedLitShader builds:
// 0 is lit without shadows, 1 lit with shadows, 2 the caster. The vp and fp programs share an
// index because one program text holds both stages. Reordering either side without the other would
// pair a pass with the wrong program.
const char kLitShaderText[] =
    "Shader \"Bench/ShadowedLit\" {\n"
    " SubShader {\n"
    "  Pass {\n"
    "   Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } GpuProgramIndex 0 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" } GpuProgramIndex 1 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } GpuProgramIndex 0 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" } GpuProgramIndex 1 } }\n"
    "  }\n"
    "  Pass {\n"
    "   Tags { \"LightMode\" = \"ShadowCaster\" }\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 2 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 2 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// One source serves both stages and both lit variants. With SHADOWS_NATIVE defined, Attenuation
// compares the fragment's depth with the shadow map and blends from _LightShadowData.x in full
// shadow to 1 in full light; otherwise it is constantly 1. Shadow dims the light's part of the
// colour and leaves the 0.2 ambient part alone. Turning the normal by the object matrix is right
// for rotation and uniform scale, and the scene's objects are only moved and rotated.
const char kLitProgram[] =
    "precision highp float;\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _LightColor0;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "out vec3 worldPosition;\n"
    "out vec3 worldNormal;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  worldPosition = (_Object2World * in_POSITION0).xyz;\n"
    "  worldNormal = mat3(_Object2World) * in_NORMAL0;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec3 worldPosition;\n"
    "in vec3 worldNormal;\n"
    "out vec4 fragColor;\n"
    "#ifdef SHADOWS_NATIVE\n"
    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
    "uniform mat4 _World2Shadow;\n"
    "uniform vec4 _LightShadowData;\n"
    "float Attenuation() {\n"
    "  vec4 coord = _World2Shadow * vec4(worldPosition, 1.0);\n"
    "  return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz / coord.w));\n"
    "}\n"
    "#else\n"
    "float Attenuation() { return 1.0; }\n"
    "#endif\n"
    "void main() {\n"
    "  float diffuse = max(dot(normalize(worldNormal), _WorldSpaceLightPos0.xyz), 0.0);\n"
    "  fragColor = vec4(vec3(0.2) + _LightColor0.rgb * diffuse * Attenuation(), 1.0);\n"
    "}\n"
    "#endif\n";

// The bias is multiplied by w so that it stays the same after the division by w. The min holds z
// at w, the far plane: without it, geometry pushed past that plane would be clipped and would cast
// no shadow. The colour written is a constant, since the lit pass samples depth.
const char kCasterProgram[] =
    "precision highp float;\n"
    "uniform vec4 orvex_LightShadowBias;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  gl_Position.z = min(gl_Position.z + orvex_LightShadowBias.x * gl_Position.w, gl_Position.w);\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(0.0); }\n"
    "#endif\n";

// Makes the shader by way of its loading code: the fields are written out as stored bytes, read
// back through StreamReadTransfer and then finished by the two after-load steps, in that order.
// The benchmark therefore draws with a shader set up from stored data.
Shader* NewShadowedLitShader()
{
    // GLSL ES wants the version directive before anything else, so it goes ahead of the defines,
    // and the defines go ahead of the program text that tests them.
    auto version = [](const char* program, const char* defines) { return std::string("#version 300 es\n") + defines + program; };
    // The keyword lists repeat those in kLitShaderText, and the defines switch on the matching
    // branches of kLitProgram. The caster needs neither.
    const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(std::vector<GLES3ProgramVariant>{
        {version(kLitProgram, "#define SHADOWS_OFF 1\n"), {"SHADOWS_OFF"}},
        {version(kLitProgram, "#define SHADOWS_SCREEN 1\n#define SHADOWS_NATIVE 1\n"), {"SHADOWS_SCREEN", "SHADOWS_NATIVE"}},
        {version(kCasterProgram, ""), {}},
    });
    std::vector<uint8_t> compressed;
    CompressSubProgramBlob(blob, compressed);
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    StoredBytesWriter writer;
    writer.Text("Bench/ShadowedLit").Text(kLitShaderText).Text("");
    // The writer's calls must follow the order in which the shader reads its fields. The size
    // written here is that of the blob before compression, not of the bytes that follow it.
    writer.U32(static_cast<uint32_t>(blob.size())).Bytes(compressed).U32(0).Flag(true);
    ReadTransferBytes<StreamReadTransfer>(*shader, writer.Result());
    shader->AfterLoadPrepare();
    shader->AfterLoad(kAfterLoadFromFile);
    return shader;
}

// Builds each turn from its half angle, with w as the last component. In the product the pitch
// about x is applied first and the yaw about y second. Rotation(90, 0) gives about (0.707, 0, 0,
// 0.707).
Quaternionf Rotation(float xDegrees, float yDegrees)
{
    const float hx = xDegrees * 0.5f * 3.14159265f / 180.0f;
    const float hy = yDegrees * 0.5f * 3.14159265f / 180.0f;
    const Quaternionf pitch(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternionf yaw(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    return yaw * pitch;
}

GameObject* AddMeshObject(Mesh& mesh, Material& material, const Vector3f& position, const Quaternionf& rotation)
{
    GameObject* object = CreateGameObjectWithTransform("Mesh");
    auto* transform = static_cast<Transform*>(object->GetTransform());
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    std::string error;
    auto* filter = static_cast<MeshFilter*>(AddComponent(*object, MeshFilter::kClassID, &error));
    filter->SetSharedMesh(mesh.GetInstanceID());
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*object, MeshRenderer::kClassID, &error));
    // The slot count is set first so that slot 0 exists when the material is put in it.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material.GetInstanceID(), 0);
    return object;
}

// 200 cubes in a 20 x 10 grid on a 40 x 40 plane, a camera above and in front of them and a sun
// behind them, so that their shadows fall towards the camera; the quality level shadows to 60
// with one cascade.
struct ShadowScene
{
    // Set as soon as setup is tried, whether or not it succeeds.
    bool ready = false;
    // Set at the very end of setup, so it stays false if the shader is not supported or the light
    // could not be added.
    bool usable = false;
    Light* sun = nullptr;
};

// Sets the scene up on the first call and returns the same one afterwards. Both variants and their
// repetitions share it, so they draw the same objects.
ShadowScene& GetShadowScene(Scene& quads)
{
    static ShadowScene scene;
    if (scene.ready)
        return scene;
    // Marked before the work starts, so a failed setup is not run again and cannot add a second
    // set of objects.
    scene.ready = true;
    // Rendering is started on the device before the shader is made and asked whether it is
    // supported.
    StartBenchmarkRendering(quads.device.get(), kWidth, kHeight);
    auto* quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    SetManagerInContext(kQualitySettings, quality);
    // The level edited is the one currently selected, so the settings below apply to the frames
    // being drawn.
    QualitySetting& level = quality->GetLevelsForEditing()[size_t(quality->GetCurrentIndex())];
    level.shadows = 1;
    // Reaches over the whole plane: its farthest corner, (20, 0, 20), is about 56.8 from the
    // camera at (0, 18, -30). Moving the camera back may leave part of the scene without shadows.
    level.shadowDistance = 60.0f;
    level.shadowCascades = 1;
    level.shadowProjection = 1;
    level.shadowResolution = 3;

    Shader* shader = NewShadowedLitShader();
    if (!shader->IsSupported())
        return scene;
    Material* material = Material::CreateMaterial(shader, 0);
    auto* cube = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    cube->Reset();
    cube->AfterLoad(kAfterLoadCreatedOrCloned);
    BuildCubeMesh(*cube, 1.0f);
    auto* plane = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    plane->Reset();
    plane->AfterLoad(kAfterLoadCreatedOrCloned);
    BuildQuadMesh(*plane, 40.0f, 1.0f);
    // The quarter turn about x lays the quad flat as the ground.
    AddMeshObject(*plane, *material, Vector3f(0, 0, 0), Rotation(90.0f, 0.0f));
    // The column is i % 20 and the row i / 20, an integer division made before the conversion to
    // float. Cube 45 is in column 5 and row 2, so it stands at x = -9, z = -5, turned by 765
    // degrees, which is the same as 45. The height of 0.5 rests a unit cube on the plane, and the
    // spacing of 2 exceeds its diagonal of about 1.41, so neighbours do not touch at any angle.
    for (int i = 0; i < kCubes; ++i)
        AddMeshObject(*cube, *material, Vector3f(-19.0f + 2.0f * float(i % 20), 0.5f, -9.0f + 2.0f * float(i / 20)),
                      Rotation(0.0f, 17.0f * float(i)));

    GameObject* cameraObject = CreateGameObjectWithTransform("Camera");
    // The camera looks along positive z and 35 degrees down. CheckShadowFrames expects at least
    // 201 draws, so a view that culls part of the grid would make the benchmark report an error.
    static_cast<Transform*>(cameraObject->GetTransform())->SetPosition(Vector3f(0.0f, 18.0f, -30.0f));
    static_cast<Transform*>(cameraObject->GetTransform())->SetRotation(Rotation(35.0f, 0.0f));
    std::string error;
    auto* camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBA(0.1f, 0.1f, 0.15f, 1.0f));
    camera->SetRenderingPath(kRenderPathForward);
    camera->SetNear(0.3f);
    camera->SetFar(100.0f);

    GameObject* sunObject = CreateGameObjectWithTransform("Sun");
    // Turns the forward axis to about (0.32, -0.77, -0.56): down and towards negative z, where the
    // camera is.
    static_cast<Transform*>(sunObject->GetTransform())->SetRotation(Rotation(50.0f, 150.0f));
    scene.sun = static_cast<Light*>(AddComponent(*sunObject, Light::kClassID, &error));
    if (scene.sun == nullptr)
        return scene;
    scene.sun->GetWritableLightData().m_Type = kLightDirectional;
    scene.sun->SetColor(ColorRGBA(0.8f, 0.8f, 0.75f, 1.0f));
    scene.usable = true;
    return scene;
}

// Both variants use the same light, so each run has to set its own state before timing and cannot
// rely on what the last one left. Only the type differs between them; strength and resolution are
// the same either way.
void SetSunShadows(ShadowScene& scene, bool on)
{
    SharedLightData& data = scene.sun->GetWritableLightData();
    data.m_Shadows.m_Type = on ? 1 : 0;
    data.m_Shadows.m_Strength = 0.8f;
    data.m_Shadows.m_Resolution = 3;
}

// What one timed frame drew, kept so that the checks can run after the timing.
struct ShadowFrameWork
{
    FrameWork draws;
    int32_t shadowCasters = 0;
};

// Empty when every timed frame drew what the first did, with the expected casters.
std::string CheckShadowFrames(const std::vector<ShadowFrameWork>& frames, int32_t casters, int32_t leastDraws)
{
    if (frames.empty())
        return "no frame was timed";
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const ShadowFrameWork& f = frames[i];
        // The caster count must match exactly, so a shadow pass that was skipped, cut short or
        // drawn when shadows are off is reported with its frame number.
        if (f.shadowCasters != casters)
            return "timed frame " + std::to_string(i) + " drew " + std::to_string(f.shadowCasters) +
                   " shadow casters, not " + std::to_string(casters);
        // Comparing with the first frame catches work that changes during the run. The first frame
        // always equals itself, so the lower bound is what catches a run whose frames all drew too
        // little.
        if (f.draws.drawCalls < leastDraws || f.draws.drawCalls != frames[0].draws.drawCalls ||
            f.draws.vertices != frames[0].draws.vertices)
            return "timed frame " + std::to_string(i) + " drew " + std::to_string(f.draws.drawCalls) + " calls";
    }
    return "";
}

// Common body of both variants. Setup and its failure reports come before the loop, the loop does
// little more than render and note the counters, and image writing and checks follow it.
void RunShadowFrames(benchmark::State& state, bool shadows)
{
    Scene& quads = GetScene();
    if (!quads.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    ShadowScene& scene = GetShadowScene(quads);
    if (!scene.usable)
        return state.SkipWithError("the benchmark's shader or light could not be made");
    SetSunShadows(scene, shadows);
    GfxDeviceGLES& device = *quads.device;
    std::vector<ShadowFrameWork> work;
    // Room for all the records is taken in advance, so push_back does not allocate inside the
    // timed loop.
    work.reserve(size_t(state.max_iterations));
    std::vector<uint8_t> lastFrame;
    for (auto _ : state)
    {
        // The record is appended at the end of the body, so the current size is the index of this
        // iteration: 0 for the first, 59 for the last of 60.
        const int64_t iteration = int64_t(work.size());
        // The frame's start resets the device's counters, the shadow casters' among them.
        RenderBenchmarkFrame(device, [&] { ReadBackLastIteration(state, iteration, device.GetApi(), lastFrame); });
        // The counters have to be read here, before the next frame's start clears them.
        work.push_back(ShadowFrameWork{FrameWorkOf(device), device.GetFrameStats().Recorder().shadowCasters});
    }
    device.InvalidateState();
    // The empty test guards back(), which needs at least one record.
    state.counters["draws"] = work.empty() ? 0.0 : double(work.back().draws.drawCalls);
    // The image is written after timing, so encoding it does not count, and it is left out when no
    // pixels were read back.
    if (!lastFrame.empty())
        WritePNG(shadows ? "ShadowedForwardFrame.png" : "UnshadowedForwardFrame.png", lastFrame, kWidth, kHeight);
    // The lit pass must draw the 200 cubes and the plane in both variants, so the lower bound
    // stays at 201 while the expected casters drop to 0 without shadows. An error here replaces
    // the time that was measured.
    const std::string error = CheckShadowFrames(work, shadows ? kCasters : 0, kCasters);
    if (!error.empty())
        return state.SkipWithError(error.c_str());
}

void ShadowedForwardFrame(benchmark::State& state) { RunShadowFrames(state, true); }
void UnshadowedForwardFrame(benchmark::State& state) { RunShadowFrames(state, false); }

// The path starts from the source directory fixed at build time, so the benchmark can be run from
// any working directory.
std::string PeerFolder() { return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/ShadowFrame"; }

// The peer times its own frames after a warm-up and prints "frame_usec <mean>".
double RunPeerFrames(std::string& transcript)
{
    // The virtual screen has the same 1280x720 size as the off-screen target. The -a option lets
    // xvfb-run pick a free display number, and 2>&1 puts error output into the transcript, which
    // is shown if no time is found.
    const std::string command = "cd '" + PeerFolder() +
                                "' && xvfb-run -a -s '-screen 0 1280x720x24' godot3 --path . -s shadow_bench.gd 2>&1";
    // No output and output without the number both end as -1, so the caller needs a single test
    // for a time that is not positive.
    const std::optional<std::string> output = RunBenchmarkPeer(command);
    if (!output)
        return -1.0;
    transcript += *output;
    return ReadBenchmarkPeerNumber(*output, "frame_usec", -1.0);
}

void PeerGodot3ShadowFrame(benchmark::State& state)
{
    if (!BenchmarkPeerInstalled("godot3") || !BenchmarkPeerInstalled("xvfb-run"))
        return state.SkipWithError("the peer godot3 is absent (scripts/install-benchmark-peers)");
    for (auto _ : state)
    {
        std::string transcript;
        const double microseconds = RunPeerFrames(transcript);
        if (microseconds <= 0.0)
            return state.SkipWithError(("the peer printed no frame time: " + transcript).c_str());
        // The library wants seconds: a mean of 16,700 microseconds becomes 0.0167 and is printed
        // as 16.7 ms. Starting the peer and its warm-up are not part of the figure.
        state.SetIterationTime(microseconds * 1e-6);
    }
}
}  // namespace

// The fixed iteration count keeps the library from choosing its own, so both variants time the
// same number of frames.
BENCHMARK(ShadowedForwardFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);
BENCHMARK(UnshadowedForwardFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);
// One iteration is enough because a single run of the peer already averages over many frames.
// Manual time makes the library use the value from SetIterationTime, not the length of the whole
// process.
BENCHMARK(PeerGodot3ShadowFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    // Runs before the benchmarks, so a peer installed here is found when PeerGodot3ShadowFrame
    // looks for it. The engine is not started in main; GetShadowScene does that when a frame
    // benchmark first needs it.
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "ShadowsBenchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
