// The peer's scene through the player's rendering path: 10,000 sprites of one 16 x 16 texture at
// (37i mod 1280, 53i mod 720), each moved one pixel along x per frame and wrapping at 1280, seen
// by an orthographic pixel camera at 1280x720 off-screen on Mesa's software rasteriser; 300
// frames timed after 30, each ending with glFinish. The plain-call quad frame (GLESQuadFrame.h)
// runs in the same run. Target: at most half the peer's frame time.
//
// The peer is Godot 3 running the same scene from Benchmarks/Peers/SpriteFrame under xvfb-run
// with its GLES3 renderer; it is installed only when asked (ORVEX_INSTALL_BENCHMARK_PEERS=1 runs
// scripts/install-benchmark-peers first), and its benchmark reports that it is absent otherwise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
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

constexpr int kSpriteCount = 10000;
constexpr int kSpriteSize = 16;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;

const char kShaderText[] =
    "Shader \"Bench/Sprite\" {\n"
    " Properties { _MainTex (\"Texture\", 2D) = \"white\" {} _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    " SubShader { Tags { \"Queue\" = \"Transparent\" } Pass {\n"
    "  Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    " Fallback Off\n"
    "}\n";

Shader* NewStoredShader()
{
    return NewBenchmarkStoredShader("Bench/Sprite", kShaderText, kTexturedProgram);
}

struct SpriteScene
{
    bool ready = false;
    bool usable = false;
    std::vector<Transform*> transforms;
    std::vector<float> x;
    std::vector<float> y;
};

SpriteScene& GetSpriteScene(Scene& quads)
{
    static SpriteScene scene;
    if (scene.ready)
        return scene;
    scene.ready = true;
    CreateDefaultJobScheduler();
    StartBenchmarkRendering(quads.device.get(), kWidth, kHeight);

    Shader* shader = NewStoredShader();
    if (!shader->IsSupported())
        return scene;
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->Initialize(kSpriteSize, kSpriteSize, kTexFormatRGBA32, 0, 1, 1, 0);
    std::vector<ColorRGBA32> texels(kSpriteSize * kSpriteSize);
    for (int i = 0; i < kSpriteSize * kSpriteSize; ++i)
        texels[size_t(i)] = ((i % kSpriteSize) / 4 + (i / kSpriteSize) / 4) % 2 == 0 ? ColorRGBA32(255, 200, 40, 255)
                                                                                      : ColorRGBA32(40, 120, 255, 255);
    texture->SetPixels32(0, texels.data(), kSpriteSize * kSpriteSize);
    texture->SetFilterMode(0);
    texture->Apply(false, false);
    Material* material = Material::CreateMaterial(shader, 0);
    material->SetTexture(FastPropertyName("_MainTex"), texture);

    auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    sprite->SetName("bench");
    sprite->SetRect(Rectf(0, 0, kSpriteSize, kSpriteSize));
    sprite->SetPixelsToUnits(1.0f);
    sprite->EditRenderData().texture = PPtr<Texture2D>(texture);
    static_cast<Rectf&>(sprite->EditRenderData().textureRect) = Rectf(0, 0, kSpriteSize, kSpriteSize);
    SharedSpriteRenderData& data = sprite->EditSharedRenderData();
    const float h = 0.5f * kSpriteSize;
    const SpriteVertex corners[4] = {{Vector3f(-h, -h, 0), Vector2f(0, 0)}, {Vector3f(-h, h, 0), Vector2f(0, 1)},
                                     {Vector3f(h, h, 0), Vector2f(1, 1)}, {Vector3f(h, -h, 0), Vector2f(1, 0)}};
    data.vertices.append(corners, corners + 4);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    data.indices.append(indices, indices + 6);

    for (int i = 0; i < kSpriteCount; ++i)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Sprite");
        auto* renderer = static_cast<SpriteRenderer*>(ProduceComponent(*gameObject, SpriteRenderer::kClassID, nullptr));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material->GetInstanceID(), 0);
        renderer->SetSprite(sprite->GetInstanceID());
        auto* transform = static_cast<Transform*>(gameObject->GetTransform());
        scene.x.push_back(float((37 * i) % kWidth));
        scene.y.push_back(float((53 * i) % kHeight));
        transform->SetPosition(Vector3f(scene.x.back(), scene.y.back(), 0.0f));
        renderer->MarkTransformChanged();
        scene.transforms.push_back(transform);
    }
    GameObject* cameraObject = CreateGameObjectWithTransform("Camera");
    static_cast<Transform*>(cameraObject->GetTransform())
        ->SetPosition(Vector3f(0.5f * kWidth, 0.5f * kHeight, -10.0f));
    std::string error;
    auto* camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f * kHeight);
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBA(0.1f, 0.1f, 0.1f, 1.0f));
    camera->SetRenderingPath(kRenderPathForward);
    camera->SetNear(0.3f);
    camera->SetFar(100.0f);
    scene.usable = true;
    return scene;
}

void RunSpriteFrame(SpriteScene& scene, GfxDeviceGLES& device)
{
    for (size_t i = 0; i < scene.transforms.size(); ++i)
    {
        scene.x[i] += 1.0f;
        if (scene.x[i] >= float(kWidth))
            scene.x[i] -= float(kWidth);
        scene.transforms[i]->SetPosition(Vector3f(scene.x[i], scene.y[i], 0.0f));
    }
    device.BeginFrame();
    UpdateAllRenderers();
    GetRenderManager().RenderCameras(0);
    device.EndFrame();
    device.FinishRendering();
}

void SpritePeerSceneFrame(benchmark::State& state)
{
    Scene& quads = GetScene();
    if (!quads.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL");
    SpriteScene& scene = GetSpriteScene(quads);
    if (!scene.usable)
        return state.SkipWithError("the benchmark's shader is not supported");
    GfxDeviceGLES& device = *quads.device;
    for (int i = 0; i < kWarmUpFrames; ++i)
        RunSpriteFrame(scene, device);
    for (auto _ : state)
        RunSpriteFrame(scene, device);
    state.counters["sprites"] = kSpriteCount;
    // The last frame read back and written as a PNG; spriteCover is the share of pixels showing
    // a texel rather than the clear colour, so a frame that drew nothing cannot pass for a fast one.
    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4);
    ApiLayerGLES& gl = device.GetApi();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    size_t covered = 0;
    for (size_t i = 0; i < frame.size(); i += 4)
        covered += frame[i] > 60 || frame[i + 2] > 60 ? 1 : 0;
    state.counters["spriteCover"] = double(covered) / double(size_t(kWidth) * kHeight);
    WritePNG("ForwardPathSprites.png", frame, kWidth, kHeight);
    device.InvalidateState();
}

std::string PeerFolder()
{
    return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/SpriteFrame";
}

bool PeerInstalled()
{
    return std::system("command -v godot3 >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The peer times its own frames (idle call to idle call) after the same warm-up and prints the
// mean in nanoseconds; negative when its run gave none.
double RunPeerFrames(std::string& transcript)
{
    const std::string command = "cd '" + PeerFolder() +
                                "' && timeout 900 xvfb-run -a -s '-screen 0 1280x720x24' godot3 --video-driver GLES3 "
                                "--path . --script res://sprite_bench.gd 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1.0;
    char line[512];
    double frameNanoseconds = -1.0;
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        transcript += line;
        double value = 0.0;
        if (std::sscanf(line, "PEER_FRAME_NS %lf", &value) == 1)
            frameNanoseconds = value;
    }
    pclose(pipe);
    return frameNanoseconds;
}

void PeerGodot3SpriteFrame(benchmark::State& state)
{
    if (!PeerInstalled())
    {
        state.SkipWithError("godot3 or xvfb-run is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install them "
                            "(scripts/install-benchmark-peers)");
        return;
    }
    for (auto _ : state)
    {
        std::string transcript;
        const double frameNanoseconds = RunPeerFrames(transcript);
        if (frameNanoseconds <= 0.0)
        {
            std::fprintf(stderr, "%s", transcript.c_str());
            state.SkipWithError("godot3 ran but reported no frame time");
            return;
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
    state.counters["frames"] = kMeasuredFrames;
}

void InstallPeersWhenAsked()
{
    const char* ask = std::getenv("ORVEX_INSTALL_BENCHMARK_PEERS");
    if (ask == nullptr || std::string(ask) != "1")
        return;
    const std::string command = std::string("bash '") + ORVEX_SOURCE_DIR + "/scripts/install-benchmark-peers'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "ForwardPathSpritesBenchmark: installing the benchmark peers failed\n");
}
}  // namespace

BENCHMARK(SpritePeerSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainGLFrame)->Apply(WithSpread);
BENCHMARK(PeerGodot3SpriteFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    InstallPeersWhenAsked();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
