// One player frame with 10,000 game objects whose script's "Update" moves its transform a little,
// through the real player loop, behaviour managers and scripting bridge, against the same scene
// in the outside peer godot3-server (10,000 Node2D whose GDScript _process does the same), run
// headless in the same benchmark run. Target: at most half the peer's time per frame.
//
// The peer is installed only when asked: ORVEX_INSTALL_BENCHMARK_PEERS=1 runs
// scripts/install-benchmark-peers first. Without it the peer's benchmark reports that it is absent.
// The peer times its own frames (idle call to idle call, after a warm-up) with a fixed frame
// rate, so that neither side sleeps between frames.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "Benchmarks/BenchmarkPeers.h"

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace ScriptFrameBench
{
constexpr const char* kAssemblyName = "ScriptFrameBench.dll";

// transform.localPosition as the managed engine library reaches it: one internal call to read,
// one to write, each resolved once and then called through its slot.
#define SCRIPT_FRAME_BENCH_INTERNAL_CALLS(X)                                                                        \
    X(Drifter_GetLocalPosition, OrvexEngine::Vector3, (XelcorObject*), "ScriptFrameBench.Drifter::GetLocalPosition", \
      "(ScriptFrameBench.Drifter)")                                                                                 \
    X(Drifter_SetLocalPosition, void, (XelcorObject*, OrvexEngine::Vector3),                                        \
      "ScriptFrameBench.Drifter::SetLocalPosition", "(ScriptFrameBench.Drifter,OrvexEngine.Vector3)")
SCRIPT_FRAME_BENCH_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)

struct Drifter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Update()
    {
        OrvexEngine::Vector3 position = Drifter_GetLocalPosition::Invoke(this);
        position.x += 0.01f;
        Drifter_SetLocalPosition::Invoke(this, position);
    }
};
}

XELCOR_DEFINE_CLASS(ScriptFrameBench::Drifter, ScriptFrameBench::kAssemblyName, "ScriptFrameBench", "Drifter",
                    OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&ScriptFrameBench::Drifter::Update>("Update");
}

namespace
{
constexpr int kObjectCount = 10000;
constexpr int kPeerMeasuredFrames = 300;
constexpr int kPeerShortRunFrames = 30;

Transform* TransformOfScript(XelcorObject* script)
{
    auto* behaviour = static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(script));
    return static_cast<Transform*>(behaviour->GetGameObject()->GetTransform());
}

OrvexEngine::Vector3 Drifter_GetLocalPosition(XelcorObject* script)
{
    const Vector3f& position = TransformOfScript(script)->GetLocalPosition();
    return {position.x, position.y, position.z};
}

void Drifter_SetLocalPosition(XelcorObject* script, OrvexEngine::Vector3 position)
{
    TransformOfScript(script)->SetLocalPosition(Vector3f(position.x, position.y, position.z));
}

const xelcor::InternalCallEntry kInternalCalls[] = {SCRIPT_FRAME_BENCH_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};

void StartEngineWithoutGraphics()
{
    StartStandaloneScripting("ScriptFrameBenchmark", ScriptFrameBench::kAssemblyName,
                             {&ScriptFrameBench::Drifter::Class}, &RegisterFrameManagerClasses,
                             [] { xelcor::RegisterInternalCalls(kInternalCalls); });

    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->ResetTime(true);
    SetManagerInContext(kTimeManager, time);
    SetManagerInContext(kDelayedCallManager,
                        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    InstallSceneGraphFrameServices();
}

std::vector<GameObject*> MakeDriftingObjects()
{
    ScriptingObjectPtr drifterType = ScriptingClassGetReflectionType(ScriptFrameBench::Drifter::Class());
    std::vector<GameObject*> objects;
    objects.reserve(kObjectCount);
    for (int i = 0; i < kObjectCount; ++i)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Drifter");
        AddComponentByManagedType(*gameObject, drifterType);
        objects.push_back(gameObject);
    }
    return objects;
}

void BM_PlayerFrameWith10000ScriptedObjects(benchmark::State& state)
{
    std::vector<GameObject*> objects = MakeDriftingObjects();
    PlayerLoop();  // "Start" runs before the first frame's updates; time the frames after it
    for (auto _ : state)
        PlayerLoop();
    const float moved = static_cast<Transform*>(objects.front()->GetTransform())->GetLocalPosition().x;
    state.counters["objects"] = static_cast<double>(objects.size());
    state.counters["first_x"] = moved;
    for (GameObject* gameObject : objects)
        DestroyObjectImmediate(gameObject, true);
}
// The CPU column counts every thread of the process, as the peer's CPU figure does.
BENCHMARK(BM_PlayerFrameWith10000ScriptedObjects)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

std::string PeerFolder()
{
    return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/ScriptFrame";
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The peer's own figure for its frame, in nanoseconds; negative when its run gave none. The
// processor time the whole run took (start-up included) is added to cpuSeconds.
double RunPeerFrames(int frames, std::string& transcript, double& cpuSeconds)
{
    const double cpuBefore = ChildrenCpuSeconds();
    const std::string command = "ORVEX_PEER_FRAMES=" + std::to_string(frames) +
                                " timeout 600 godot3-server --fixed-fps 60 --path '" + PeerFolder() +
                                "' --script res://frame_bench.gd 2>&1";
    const std::optional<std::string> output = RunBenchmarkPeer(command);
    if (!output)
        return -1.0;
    transcript += *output;
    const double frameNanoseconds = double(ReadBenchmarkPeerValue(*output, "PEER_FRAME_NS", -1));
    cpuSeconds += ChildrenCpuSeconds() - cpuBefore;
    return frameNanoseconds;
}

void BM_PeerGodot3FrameWith10000ScriptedNodes(benchmark::State& state)
{
    if (!BenchmarkPeerInstalled("godot3-server"))
    {
        state.SkipWithError("godot3-server is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install it "
                            "(scripts/install-benchmark-peers)");
        return;
    }
    double longRunCpu = 0.0;
    double shortRunCpu = 0.0;
    for (auto _ : state)
    {
        // A short run alongside cancels start-up and scene building out of the processor time.
        std::string transcript;
        const double frameNanoseconds = RunPeerFrames(kPeerMeasuredFrames, transcript, longRunCpu);
        const double shortFrameNanoseconds = RunPeerFrames(kPeerShortRunFrames, transcript, shortRunCpu);
        if (frameNanoseconds < 0.0 || shortFrameNanoseconds < 0.0)
        {
            std::fprintf(stderr, "%s", transcript.c_str());
            state.SkipWithError("godot3-server ran but reported no frame time");
            return;
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
    state.counters["frames"] = kPeerMeasuredFrames;
    state.counters["cpu_ms_per_frame"] = (longRunCpu - shortRunCpu) * 1e3 / (kPeerMeasuredFrames - kPeerShortRunFrames);
}
BENCHMARK(BM_PeerGodot3FrameWith10000ScriptedNodes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}

int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "ScriptFrameBenchmark");
    StartEngineWithoutGraphics();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopScriptingRuntime();
    RuntimeCleanup();
    return 0;
}
