// The kit's spawn pool in a frame of the player: 1,000 coin sprites of one pool, of which a
// script despawns the 500 that have been out longest and spawns 500 at new places every frame,
// headless at 1136x640 on Mesa's software rasteriser, scripts through the real behaviour
// managers and scripting bridge. Baselines in the same run: the engine's plain frame (the same
// 1,000 sprites, of which a plain script moves 500 to new places a frame, no pool) and the same
// churn done with Instantiate and Destroy. Every timed frame must have placed 500 coins anew and
// drawn all 1,000 (the batch's draw calls and vertices); otherwise the benchmark reports an error
// instead of a time. Target: within 1.2x the plain frame and below the instantiate-and-destroy
// frame.
//
// The peer is Godot 3 (godot3 under xvfb-run, as the sprite peer runs) with 1,000 Sprite nodes of
// which a script hides 500 and shows them elsewhere each frame, and a second run that frees 500
// and instances 500 a frame (Benchmarks/Peers/PoolFrame). It is installed only when asked
// (ORVEX_INSTALL_BENCHMARK_PEERS=1 runs scripts/install-benchmark-peers first); without it its
// rows report that it is absent. Target: at most half the peer's frame for the same work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/BenchmarkRendering.h"
#include "Benchmarks/BenchmarkSprites.h"
#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/ScriptFramePasses.h"

namespace SpawnPoolBench
{
constexpr const char* kAssemblyName = "SpawnPoolBench.dll";
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kCoins = 1000;
constexpr int kChurn = 500;

using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using CoinRing = System::SZArray<Transform*>;

// Where the n-th placement of the run puts a coin: spread over the whole screen.
inline Vector3 PlaceOf(int64_t n)
{
    return Vector3{float((37 * n) % kWidth), float((53 * n) % kHeight), 0.0f};
}

// The coins out, oldest first from `oldest` round the ring, and what the last frame placed.
struct CoinScript : OrvexEngine::MonoBehaviour
{
    CoinRing* coins;
    int32_t oldest;
    int64_t placements;
    int32_t placedThisFrame;
    XELCOR_MANAGED_CLASS();
};

// Despawns the 500 coins out longest and spawns 500 at new places.
struct PoolChurn : CoinScript
{
    Quillomar::SpawnPool* pool;
    Transform* prefab;
    XELCOR_MANAGED_CLASS();

    void Start()
    {
        coins = CoinRing::New(kCoins);
        for (int32_t i = 0; i < kCoins; ++i)
            coins->Set(i, pool->Spawn(prefab, PlaceOf(placements++), Quaternion::get_identity()));
    }
    void Update()
    {
        placedThisFrame = 0;
        for (int32_t i = 0; i < kChurn; ++i)
            pool->Despawn(coins->Get((oldest + i) % kCoins));
        for (int32_t i = 0; i < kChurn; ++i)
        {
            Transform* coin = pool->Spawn(prefab, PlaceOf(placements++), Quaternion::get_identity());
            coins->Set((oldest + i) % kCoins, coin);
            placedThisFrame += coin != nullptr ? 1 : 0;
        }
        oldest = (oldest + kChurn) % kCoins;
    }
};

// The plain frame: the same coins stay; the 500 placed longest ago move to new places.
struct PlainMover : CoinScript
{
    XELCOR_MANAGED_CLASS();

    void Update()
    {
        placedThisFrame = 0;
        for (int32_t i = 0; i < kChurn; ++i)
        {
            coins->Get((oldest + i) % kCoins)->set_position(PlaceOf(placements++));
            ++placedThisFrame;
        }
        oldest = (oldest + kChurn) % kCoins;
    }
};

// The churn without a pool: destroys the 500 oldest coins and instantiates 500 new ones.
struct InstantiateChurn : CoinScript
{
    Transform* prefab;
    XELCOR_MANAGED_CLASS();

    Transform* Make()
    {
        auto* made = OrvexEngine::Object::Instantiate(prefab, PlaceOf(placements++), Quaternion::get_identity());
        return xelcor::CastClass<Transform>(reinterpret_cast<XelcorObject*>(made));
    }
    void Start()
    {
        coins = CoinRing::New(kCoins);
        for (int32_t i = 0; i < kCoins; ++i)
            coins->Set(i, Make());
    }
    void Update()
    {
        placedThisFrame = 0;
        for (int32_t i = 0; i < kChurn; ++i)
        {
            const int32_t slot = (oldest + i) % kCoins;
            OrvexEngine::Object::Destroy(coins->Get(slot)->get_gameObject());
            Transform* coin = Make();
            coins->Set(slot, coin);
            placedThisFrame += coin != nullptr ? 1 : 0;
        }
        oldest = (oldest + kChurn) % kCoins;
    }
};
}

XELCOR_DEFINE_CLASS(SpawnPoolBench::CoinScript, SpawnPoolBench::kAssemblyName, "SpawnPoolBench", "CoinScript",
                    OrvexEngine::MonoBehaviour)
{
    using SpawnPoolBench::CoinScript;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&CoinScript::coins>("coins", kFieldPrivate);
    c.Field<&CoinScript::oldest>("oldest", kFieldPrivate);
    c.Field<&CoinScript::placements>("placements", kFieldPrivate);
    c.Field<&CoinScript::placedThisFrame>("placedThisFrame", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(SpawnPoolBench::PoolChurn, SpawnPoolBench::kAssemblyName, "SpawnPoolBench", "PoolChurn",
                    SpawnPoolBench::CoinScript)
{
    using SpawnPoolBench::PoolChurn;
    c.Flags(kTypeAttributePublic);
    c.Field<&PoolChurn::pool>("pool");
    c.Field<&PoolChurn::prefab>("prefab");
    c.Method<&PoolChurn::Start>("Start");
    c.Method<&PoolChurn::Update>("Update");
}

XELCOR_DEFINE_CLASS(SpawnPoolBench::PlainMover, SpawnPoolBench::kAssemblyName, "SpawnPoolBench", "PlainMover",
                    SpawnPoolBench::CoinScript)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&SpawnPoolBench::PlainMover::Update>("Update");
}

XELCOR_DEFINE_CLASS(SpawnPoolBench::InstantiateChurn, SpawnPoolBench::kAssemblyName, "SpawnPoolBench", "InstantiateChurn",
                    SpawnPoolBench::CoinScript)
{
    using SpawnPoolBench::InstantiateChurn;
    c.Flags(kTypeAttributePublic);
    c.Field<&InstantiateChurn::prefab>("prefab");
    c.Method<&InstantiateChurn::Start>("Start");
    c.Method<&InstantiateChurn::Update>("Update");
}

namespace
{
using SpawnPoolBench::CoinRing;
using SpawnPoolBench::CoinScript;
using SpawnPoolBench::InstantiateChurn;
using SpawnPoolBench::kAssemblyName;
using SpawnPoolBench::kChurn;
using SpawnPoolBench::kCoins;
using SpawnPoolBench::kHeight;
using SpawnPoolBench::kWidth;
using SpawnPoolBench::PlaceOf;
using SpawnPoolBench::PlainMover;
using SpawnPoolBench::PoolChurn;

constexpr int kSpriteSize = 16;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;

struct Engine
{
    SurfacelessGLContext context;
    std::unique_ptr<GfxDeviceGLES> device;
    BenchmarkSprites::CheckerSprite sprite;
    bool usable = false;
};

Engine& GetEngine()
{
    static Engine engine;
    static bool started = false;
    if (started)
        return engine;
    started = true;
    StartStandaloneScripting("SpawnPoolBenchmark", kAssemblyName,
                             {&CoinScript::Class, &PoolChurn::Class, &PlainMover::Class, &InstantiateChurn::Class},
                             &RegisterRenderingClasses, &RegisterKitAssembly, {Quillomar::kKitAssemblyName});
    Object::CallPostInitializeClass();
    CreateDefaultJobScheduler();
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->ResetTime(true);
    SetManagerInContext(kTimeManager, time);
    SetManagerInContext(kDelayedCallManager,
                        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!engine.context.Create(kWidth, kHeight, 3, 0))
        return engine;
    engine.device = std::make_unique<GfxDeviceGLES>();
    engine.device->Init(kGLESLevelES3);
    StartBenchmarkRendererScene(engine.device.get(), kWidth, kHeight);
    engine.sprite = BenchmarkSprites::NewCheckerSprite(kSpriteSize);
    BenchmarkSprites::MakePixelCamera(kWidth, kHeight);
    engine.usable = engine.sprite.material != nullptr;
    return engine;
}

// One player frame: the scripts' passes, then the cameras drawn and the frame ended.
void RunFrame(Engine& engine)
{
    GetTimeManager().Update();
    RunScriptFramePasses();
    RenderBenchmarkFrame(*engine.device);
    GetDelayedCallManager().Update(kEndOfFrame);
}

// The scene of one benchmark: the coin prefab parked out of view, and whatever the benchmark adds.
class CoinScene
{
public:
    explicit CoinScene(Engine& engine)
    {
        m_Prefab = Track(CreateGameObjectWithTransform("Coin"));
        BenchmarkSprites::AddSpriteRenderer(*m_Prefab, engine.sprite);
        static_cast<::Transform*>(m_Prefab->GetTransform())->SetPosition(Vector3f(-1000.0f, -1000.0f, 0.0f));
    }
    ~CoinScene()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        xelcor_api_gc_collect(0);
        xelcor::RunPendingFinalizers();
    }
    GameObject* Track(GameObject* gameObject)
    {
        m_Objects.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    GameObject& Prefab() { return *m_Prefab; }
    OrvexEngine::Transform* ManagedPrefab()
    {
        return reinterpret_cast<OrvexEngine::Transform*>(GetOrCreateManagedWrapper(m_Prefab->GetTransform()));
    }
    template <class Script>
    Script* AddScript(GameObject& gameObject)
    {
        ScriptingObjectPtr type = ScriptingClassGetReflectionType(Script::Class());
        return reinterpret_cast<Script*>(AddComponentByManagedType(gameObject, type));
    }

private:
    GameObject* m_Prefab = nullptr;
    std::vector<int> m_Objects;
};

// Times the frames of a scene whose script places coins; each timed frame must have placed 500
// and drawn 1,000 sprites.
void TimeCoinFrames(benchmark::State& state, Engine& engine, CoinScript* script)
{
    for (int i = 0; i < kWarmUpFrames; ++i)
        RunFrame(engine);
    std::vector<FrameWork> work;
    std::vector<int32_t> placed;
    work.reserve(size_t(state.max_iterations));
    placed.reserve(size_t(state.max_iterations));
    for (auto _ : state)
    {
        RunFrame(engine);
        work.push_back(FrameWorkOf(*engine.device));
        placed.push_back(script->placedThisFrame);
    }
    engine.device->InvalidateState();
    state.counters["sprites"] = kCoins;
    state.counters["placed_per_frame"] = kChurn;
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i] != kChurn)
        {
            const std::string message = "timed frame " + std::to_string(i) + " placed " + std::to_string(placed[i]) + " coins, not 500";
            return state.SkipWithError(message.c_str());
        }
    const std::string error = CheckFrameWork(work, BenchmarkSprites::ExpectedSpriteFrameWork(kCoins));
    if (!error.empty())
        state.SkipWithError(error.c_str());
}

bool EngineUsable(benchmark::State& state, Engine& engine)
{
    if (engine.device == nullptr)
        state.SkipWithError("no OpenGL ES through surfaceless EGL");
    else if (!engine.usable)
        state.SkipWithError("the benchmark's shader is not supported");
    return engine.device != nullptr && engine.usable;
}

void PoolChurnFrame(benchmark::State& state)
{
    Engine& engine = GetEngine();
    if (!EngineUsable(state, engine))
        return;
    CoinScene scene(engine);
    GameObject& poolObject = *scene.Track(CreateGameObjectWithTransform("CoinsPool"));
    poolObject.SetActive(false);
    auto* pool = scene.AddScript<Quillomar::SpawnPool>(poolObject);
    auto* settings = xelcor::New<Quillomar::PrefabPool>();
    settings->prefab = scene.ManagedPrefab();
    settings->preloadCount = kCoins;
    pool->prefabPoolSettings->Add(settings);
    poolObject.SetActive(true);
    auto* churn = scene.AddScript<PoolChurn>(*scene.Track(CreateGameObjectWithTransform("Churn")));
    churn->pool = pool;
    churn->prefab = scene.ManagedPrefab();
    TimeCoinFrames(state, engine, churn);
    if (pool->get_Count() != kCoins || pool->GetPrefabPool(churn->prefab)->TotalCount() != kCoins)
        state.SkipWithError("the pool did not keep its 1,000 coins");
}

void PlainFrame(benchmark::State& state)
{
    Engine& engine = GetEngine();
    if (!EngineUsable(state, engine))
        return;
    CoinScene scene(engine);
    auto* mover = scene.AddScript<PlainMover>(*scene.Track(CreateGameObjectWithTransform("Mover")));
    mover->coins = CoinRing::New(kCoins);
    for (int32_t i = 0; i < kCoins; ++i)
    {
        GameObject* coin = scene.Track(CreateGameObjectWithTransform("Coin"));
        BenchmarkSprites::AddSpriteRenderer(*coin, engine.sprite);
        mover->coins->Set(i, reinterpret_cast<OrvexEngine::Transform*>(GetOrCreateManagedWrapper(coin->GetTransform())));
        mover->coins->Get(i)->set_position(PlaceOf(mover->placements++));
    }
    TimeCoinFrames(state, engine, mover);
}

void InstantiateDestroyFrame(benchmark::State& state)
{
    Engine& engine = GetEngine();
    if (!EngineUsable(state, engine))
        return;
    CoinScene scene(engine);
    auto* churn = scene.AddScript<InstantiateChurn>(*scene.Track(CreateGameObjectWithTransform("Churn")));
    churn->prefab = scene.ManagedPrefab();
    TimeCoinFrames(state, engine, churn);
    // Its clones are roots of their own.
    for (int32_t i = 0; i < kCoins; ++i)
        OrvexEngine::Object::DestroyImmediate(churn->coins->Get(i)->get_gameObject());
}

std::string PeerFolder()
{
    return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/PoolFrame";
}

// The peer times its own frames (idle call to idle call) after the same warm-up and prints the
// mean in nanoseconds and the coins it placed a frame; negative when its run gave none.
double RunPeerFrames(const char* mode, std::string& transcript, long long& placedPerFrame)
{
    const std::string environment = std::string("ORVEX_PEER_MODE=") + mode + " ";
    const std::optional<std::string> output =
        RunBenchmarkPeer(Godot3UnderXvfbCommand(PeerFolder(), "pool_bench.gd", "1136x640", environment));
    if (!output)
        return -1.0;
    transcript += *output;
    placedPerFrame = ReadBenchmarkPeerValue(*output, "PEER_PLACED_PER_FRAME", -1);
    return ReadBenchmarkPeerNumber(*output, "PEER_FRAME_NS", -1.0);
}

void PeerGodot3Frame(benchmark::State& state, const char* mode)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    for (auto _ : state)
    {
        std::string transcript;
        long long placed = 0;
        const double frameNanoseconds = RunPeerFrames(mode, transcript, placed);
        if (frameNanoseconds <= 0.0 || placed != kChurn)
        {
            std::fprintf(stderr, "%s", transcript.c_str());
            state.SkipWithError("godot3 ran but reported no frame time or not 500 coins placed a frame");
            return;
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
    state.counters["frames"] = kMeasuredFrames;
}

void PeerGodot3HideAndShowFrame(benchmark::State& state) { PeerGodot3Frame(state, "hide"); }
void PeerGodot3FreeAndInstanceFrame(benchmark::State& state) { PeerGodot3Frame(state, "instance"); }
}

BENCHMARK(PoolChurnFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
BENCHMARK(InstantiateDestroyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
BENCHMARK(PeerGodot3HideAndShowFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(PeerGodot3FreeAndInstanceFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "SpawnPoolBenchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
