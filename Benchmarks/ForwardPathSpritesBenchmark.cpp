// The peer's scene through the player's rendering path: 10,000 sprites of one 16 x 16 texture at
// (37i mod 1280, 53i mod 720), each moved one pixel along x per frame and wrapping at 1280, seen
// by an orthographic pixel camera at 1280x720 off-screen on Mesa's software rasteriser; 300
// frames timed after 30, each ending with glFinish and bracketed as the player loop brackets a
// frame. Every timed frame must report the batch's draw calls and all sprites' vertices, and the
// last one must cover exactly the pixels the scene's rule gives for that frame; otherwise the
// benchmark reports an error instead of a time. The plain-call quad frame (GLESQuadFrame.h)
// runs in the same run. Target: at most half the peer's frame time.
//
// The peer is Godot 3 running the same scene from Benchmarks/Peers/SpriteFrame under xvfb-run
// with its GLES3 renderer; it is installed only when asked (ORVEX_INSTALL_BENCHMARK_PEERS=1 runs
// scripts/install-benchmark-peers first), and its benchmark reports that it is absent otherwise.
#include <benchmark/benchmark.h>

#include "Benchmarks/BenchmarkPeers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkRendering.h"
#include "Benchmarks/BenchmarkSprites.h"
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
using namespace BenchmarkSprites;

constexpr int kSpriteCount = 10000;
constexpr int kSpriteSize = 16;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;

struct SpriteScene
{
    bool ready = false;
    bool usable = false;
    std::vector<Transform*> transforms;
    std::vector<float> x;
    std::vector<float> y;
    int64_t framesRun = 0;
};

SpriteScene& GetSpriteScene(Scene& quads)
{
    static SpriteScene scene;
    if (scene.ready)
        return scene;
    scene.ready = true;
    CreateDefaultJobScheduler();
    StartBenchmarkRendering(quads.device.get(), kWidth, kHeight);

    const CheckerSprite sprite = NewCheckerSprite(kSpriteSize);
    if (sprite.material == nullptr)
        return scene;

    for (int i = 0; i < kSpriteCount; ++i)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Sprite");
        SpriteRenderer* renderer = AddSpriteRenderer(*gameObject, sprite);
        auto* transform = static_cast<Transform*>(gameObject->GetTransform());
        scene.x.push_back(float((37 * i) % kWidth));
        scene.y.push_back(float((53 * i) % kHeight));
        transform->SetPosition(Vector3f(scene.x.back(), scene.y.back(), 0.0f));
        renderer->MarkTransformChanged();
        scene.transforms.push_back(transform);
    }
    MakePixelCamera(kWidth, kHeight);
    scene.usable = true;
    return scene;
}

template <class BeforeEnd>
void RunSpriteFrame(SpriteScene& scene, GfxDeviceGLES& device, BeforeEnd&& beforeEnd)
{
    for (size_t i = 0; i < scene.transforms.size(); ++i)
    {
        scene.x[i] += 1.0f;
        if (scene.x[i] >= float(kWidth))
            scene.x[i] -= float(kWidth);
        scene.transforms[i]->SetPosition(Vector3f(scene.x[i], scene.y[i], 0.0f));
    }
    RenderBenchmarkFrame(device, beforeEnd);
    ++scene.framesRun;
}

// The pixels the sprites cover after `frames` frames, from the scene's rule alone: sprite i
// starts at (37i mod 1280, 53i mod 720) and moves one pixel right a frame, wrapping at 1280; a
// 16 x 16 sprite centred on integer coordinates covers whole pixels.
std::vector<uint8_t> CoveredPixels(int64_t frames)
{
    std::vector<uint8_t> covered(size_t(kWidth) * kHeight, 0);
    const int h = kSpriteSize / 2;
    for (int i = 0; i < kSpriteCount; ++i)
    {
        const int x = int((int64_t((37 * i) % kWidth) + frames) % kWidth);
        const int y = (53 * i) % kHeight;
        for (int py = std::max(0, y - h); py < std::min(kHeight, y + h); ++py)
            for (int px = std::max(0, x - h); px < std::min(kWidth, x + h); ++px)
                covered[size_t(py) * kWidth + size_t(px)] = 1;
    }
    return covered;
}

// Whether a pixel shows one of the texture's two texels.
bool ShowsATexel(const uint8_t* pixel)
{
    for (const ColorRGBA32& texel : kTexels)
        if (std::abs(int(pixel[0]) - texel.r) <= 2 && std::abs(int(pixel[1]) - texel.g) <= 2 &&
            std::abs(int(pixel[2]) - texel.b) <= 2)
            return true;
    return false;
}

// Pixels where the frame and the scene disagree: a covered pixel not showing a texel, or an
// uncovered one showing one. (What an uncovered pixel shows otherwise is the clear's business:
// without the built-in resources here the camera's clear cannot run its shader.)
size_t PixelsUnlikeTheScene(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& covered)
{
    size_t wrong = 0;
    for (size_t i = 0; i < covered.size(); ++i)
        wrong += (covered[i] != 0) != ShowsATexel(frame.data() + i * 4) ? 1 : 0;
    return wrong;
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
        RunSpriteFrame(scene, device, [] {});
    std::vector<FrameWork> work;
    work.reserve(size_t(state.max_iterations));
    std::vector<uint8_t> frame;
    for (auto _ : state)
    {
        const int64_t iteration = int64_t(work.size());
        RunSpriteFrame(scene, device, [&] { ReadBackLastIteration(state, iteration, device.GetApi(), frame); });
        work.push_back(FrameWorkOf(device));
    }
    device.InvalidateState();
    state.counters["sprites"] = kSpriteCount;
    const FrameWork expected = ExpectedSpriteFrameWork(kSpriteCount);
    state.counters["draws"] = work.empty() ? 0.0 : double(work.back().drawCalls);
    const std::string error = CheckFrameWork(work, expected);
    if (!error.empty())
        return state.SkipWithError(error.c_str());
    // The last timed frame against the scene at that frame.
    if (frame.size() != size_t(kWidth) * kHeight * 4)
        return state.SkipWithError("the last timed frame was not read back");
    WritePNG("ForwardPathSprites.png", frame, kWidth, kHeight);
    const size_t wrong = PixelsUnlikeTheScene(frame, CoveredPixels(scene.framesRun));
    if (wrong != 0)
    {
        const std::string message = "the last timed frame differs from the scene of frame " +
                                    std::to_string(scene.framesRun) + " in " + std::to_string(wrong) + " pixels";
        return state.SkipWithError(message.c_str());
    }
}

std::string PeerFolder()
{
    return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/SpriteFrame";
}

// The peer times its own frames (idle call to idle call) after the same warm-up and prints the
// mean in nanoseconds; negative when its run gave none.
double RunPeerFrames(std::string& transcript)
{
    const std::optional<std::string> output = RunBenchmarkPeer(Godot3UnderXvfbCommand(PeerFolder(), "sprite_bench.gd", "1280x720"));
    if (!output)
        return -1.0;
    transcript += *output;
    return ReadBenchmarkPeerNumber(*output, "PEER_FRAME_NS", -1.0);
}

void PeerGodot3SpriteFrame(benchmark::State& state)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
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

}  // namespace

BENCHMARK(SpritePeerSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainGLFrame)->Apply(WithSpread);
BENCHMARK(PeerGodot3SpriteFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "ForwardPathSpritesBenchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
