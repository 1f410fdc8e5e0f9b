// The Animator's frame under load.
//
// Scene: 1,000 animators, each with a one-state controller playing a looping 2-s dense clip that
// moves the local position and rotation of its 10 child transforms. One frame is the prepare
// pass and both animator batches through the director's stages 3 and 4, on 4 workers (0 workers
// reported beside it). Baseline, same run: a plain loop on one thread sampling the same dense
// arrays (linear between frames) and storing the same 10,000 local positions and rotations.
// Target: within 2x of the plain loop with 4 workers.
//
// The outside peer, godot3-server, plays 1,000 AnimationPlayer nodes each with a looping 2-s
// animation of linear position and rotation tracks on 10 Spatial children
// (Benchmarks/Peers/AnimationFrame), 300 frames timed after 30. Target: at most 0.5x the
// peer's frame time.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Benchmarks/BenchmarkPeers.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Support/ScopedJobWorkers.h"

namespace
{
// Times one frame of a thousand animated hierarchies in the engine, in a plain sampling loop, and
// in an outside player run as a separate process. The engine and the plain loop both take their
// samples from CurveValue, so they work on the same numbers. The engine run needs StartEngineOnce
// first, then the workers and the director manager, and builds the scene inside them so that it is
// torn down before the manager. Each of its frames advances the record times, runs the two stages
// and then checks, off the clock, that the hierarchies moved.
constexpr int kAnimatorCount = 1000;
constexpr int kChildrenPerAnimator = 10;
constexpr float kSampleRate = 30.0f;
// Sixty intervals need sixty-one samples: frame 0 is at 0 s and frame 60 at 60 / 30 = 2 s.
constexpr uint32_t kFrameCount = 61;  // 2 s
// The order matters: BenchmarkCurves and the plain loop both take indices 0 to 2 as position and 3
// to 6 as rotation.
constexpr int kCurvesPerChild = 7;    // position x, y, z; rotation x, y, z, w
// Half a sample interval (30 / 60 = 0.5), so about every second frame falls between two samples
// and has to blend.
constexpr double kFrameStep = 1.0 / 60.0;

// The benchmark library may enter a benchmark function several times, for each argument and while
// it looks for an iteration count, but the classes are registered once per process. The flag is a
// plain static, so calls must come from one thread.
void StartEngineOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RuntimeInitialize();
    RegisterTransformClasses();
    RegisterAnimationClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    // The handler has to exist before GetMessageHandler is used below; one that is already there
    // is kept.
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
}

// Curve bindings and child objects both take their names from here, so a curve for "Child3"
// matches the object "Child3" under each root.
std::string ChildName(int child) { return "Child" + std::to_string(child); }

// The value of curve c of child k at frame f: a ramp for positions, a turn about y for rotations.
float CurveValue(int child, int curve, uint32_t frame)
{
    const float t = float(frame) / kSampleRate;
    // Radians. Child 3 at frame 30 has t = 1 and angle 0.5 + 0.3 = 0.8.
    const float angle = 0.5f * t + 0.1f * float(child);
    switch (curve)
    {
    case 0:
        // For child 0 this is t itself, so its x changes with every frame step; CountMoved relies
        // on that.
        return t + float(child);
    case 1:
        return 0.5f * t;
    case 2:
        return -t;
    case 3:
        return 0.0f;
    case 4:
        // A quaternion holds the half angle: 0.8 gives y = sin 0.4 = 0.389 and w = cos 0.4 =
        // 0.921. With x and z at zero its length is one.
        return std::sin(angle * 0.5f);
    case 5:
        return 0.0f;
    default:
        return std::cos(angle * 0.5f);
    }
}

// Gives 10 * 7 = 70 curves of 61 samples, all curves of one child together. A binding is made from
// the child's name alone, so only the order in the list tells x from y, z or w.
std::vector<DenseCurve> BenchmarkCurves()
{
    std::vector<DenseCurve> curves;
    for (int child = 0; child < kChildrenPerAnimator; ++child)
        for (int curve = 0; curve < kCurvesPerChild; ++curve)
        {
            DenseCurve dense{curve < 3 ? PositionBinding(ChildName(child)) : RotationBinding(ChildName(child)), {}};
            for (uint32_t frame = 0; frame < kFrameCount; ++frame)
                dense.frames.push_back(CurveValue(child, curve, frame));
            curves.push_back(dense);
        }
    return curves;
}

// 1,000 animated hierarchies sharing one controller and one clip.
struct AnimatorScene
{
    AnimatorScene()
    {
        clip = NewDenseClip(BenchmarkCurves(), kSampleRate, true);
        TestControllerBuilder builder;
        builder.AddClip(clip);
        builder.AddState(1, 0, true);
        controller = builder.Finish();
        for (int i = 0; i < kAnimatorCount; ++i)
        {
            GameObject* root = CreateGameObjectWithTransform("Root");
            for (int child = 0; child < kChildrenPerAnimator; ++child)
            {
                GameObject* object = CreateGameObjectWithTransform(ChildName(child).c_str());
                GetTransformOf(*object)->SetParent(GetTransformOf(*root), kTransformKeepLocalValues);
                if (child == 0)
                    firstChildren.push_back(GetTransformOf(*object));
            }
            std::string error;
            // The children are already in place, and the controller is set before AfterLoad, so
            // the load step runs on a complete hierarchy.
            auto* animator = static_cast<Animator*>(AddComponent(*root, Animator::kClassID, &error));
            animator->SetControllerReference(PPtr<RuntimeAnimatorController>(controller));
            animator->AfterLoad(kAfterLoadFromFile);
            animators.push_back(animator);
            roots.push_back(root);
        }
    }
    // Users go before what they use: the roots with their animators, then the controller, then the
    // clip it was built with.
    ~AnimatorScene()
    {
        for (GameObject* root : roots)
            DestroyObjectImmediate(root, true);
        DeleteObject(controller);
        DeleteObject(clip);
    }

    // The time step of every animator's record, as the frame hook would make it.
    void StepTime()
    {
        for (Animator* animator : animators)
            if (DirectorPlayerRecord* record = animator->GetRecord())
            {
                // The old time must be saved before the step is added, or both fields would hold
                // the new time and the frame would span nothing.
                record->frameData.m_PreviousTime = record->frameData.m_Time;
                record->frameData.m_Time += kFrameStep;
            }
    }
    // How many first children moved since the last call.
    int CountMoved(std::vector<float>& last) const
    {
        int moved = 0;
        // Only the first call grows the vector. The -1 differs from the x of a child at rest at 0,
        // so that call counts it as moved.
        last.resize(firstChildren.size(), -1.0f);
        for (size_t i = 0; i < firstChildren.size(); ++i)
        {
            const float x = firstChildren[i]->GetLocalPosition().x;
            // An exact comparison, with no tolerance: a step from 0.5 to 0.5167 counts, and so
            // does the jump back when the clip loops.
            moved += x != last[i] ? 1 : 0;
            last[i] = x;
        }
        return moved;
    }

    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;
    std::vector<GameObject*> roots;
    std::vector<Animator*> animators;
    // One entry per hierarchy, in the order of roots, so a count of kAnimatorCount means that each
    // hierarchy moved.
    std::vector<Transform*> firstChildren;
};

void BM_AnimatorFrame(benchmark::State& state)
{
    StartEngineOnce();
    ScopedJobWorkers workers(int(state.range(0)));
    CreateDirectorManager();
    {
        AnimatorScene scene;
        DirectorManager& director = GetDirectorManager();
        std::vector<float> last;
        // Records the starting positions; the count itself is not needed. Without it the first
        // timed frame would be compared with -1 instead of the real start.
        scene.CountMoved(last);
        for (auto _ : state)
        {
            scene.StepTime();
            director.ProcessStage(3);
            director.ProcessStage(4);
            // Reading a thousand positions is checking, not frame work, so it stays out of the
            // time.
            state.PauseTiming();
            const int moved = scene.CountMoved(last);
            state.ResumeTiming();
            // A frame that skipped its work would otherwise show up as a very fast one.
            if (moved != kAnimatorCount)
            {
                state.SkipWithError("a frame did not move every animated hierarchy");
                // SkipWithError only marks the run as failed; the loop has to be left by hand.
                break;
            }
        }
        state.counters["workers"] = double(workers.Count());
        state.SetItemsProcessed(int64_t(state.iterations()) * kAnimatorCount);
    }
    DestroyDirectorManager();
}
// Real time, because the CPU time measured by default is that of the main thread and would miss
// work done on the job workers.
BENCHMARK(BM_AnimatorFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PlainPose
{
    float position[3];
    float rotation[4];
};

// The same samples and stores without the engine: linear between frames of the dense arrays.
void BM_AnimatorFrameBaseline(benchmark::State& state)
{
    // Laid out frame by frame, so that one frame's 70 values lie side by side. Frame 2, child 3,
    // curve 4 is at 2 * 70 + 3 * 7 + 4 = 165.
    std::vector<float> samples(size_t(kFrameCount) * kChildrenPerAnimator * kCurvesPerChild);
    const size_t curves = size_t(kChildrenPerAnimator) * kCurvesPerChild;
    for (uint32_t frame = 0; frame < kFrameCount; ++frame)
        for (int child = 0; child < kChildrenPerAnimator; ++child)
            for (int curve = 0; curve < kCurvesPerChild; ++curve)
                samples[frame * curves + size_t(child * kCurvesPerChild + curve)] = CurveValue(child, curve, frame);
    std::vector<PlainPose> poses(size_t(kAnimatorCount) * kChildrenPerAnimator);
    double time = 0.0;
    const double length = double(kFrameCount - 1) / kSampleRate;
    for (auto _ : state)
    {
        time += kFrameStep;
        const double clipTime = std::fmod(time, length);
        const double framePosition = clipTime * kSampleRate;
        // The cap keeps frame + 1 within the samples: a position of 60 would become frame 59 with
        // blend 1. At 1.75 s the position is 52.5, which gives frame 52 and blend 0.5.
        const uint32_t frame = std::min(uint32_t(framePosition), kFrameCount - 2);
        const float blend = float(framePosition - double(frame));
        const float* a = &samples[frame * curves];
        const float* b = &samples[(frame + 1) * curves];
        for (int animator = 0; animator < kAnimatorCount; ++animator)
            for (int child = 0; child < kChildrenPerAnimator; ++child)
            {
                PlainPose& pose = poses[size_t(animator * kChildrenPerAnimator + child)];
                const size_t base = size_t(child * kCurvesPerChild);
                for (int c = 0; c < 3; ++c)
                    pose.position[c] = a[base + c] + (b[base + c] - a[base + c]) * blend;
                // Offset 3 steps over the position curves. The four components are blended one by
                // one and not renormalised.
                for (int c = 0; c < 4; ++c)
                    pose.rotation[c] = a[base + 3 + c] + (b[base + 3 + c] - a[base + 3 + c]) * blend;
            }
        // Makes the poses count as read, so the compiler can't drop the stores being timed.
        benchmark::DoNotOptimize(poses.data());
        benchmark::ClobberMemory();
        // y and w are the sine and cosine of one half angle and can't both be zero, so two zeros
        // mean the last pose still has its initial contents.
        if (poses.back().rotation[3] == 0.0f && poses.back().rotation[1] == 0.0f)
        {
            state.SkipWithError("no pose was stored");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kAnimatorCount);
}
BENCHMARK(BM_AnimatorFrameBaseline)->Unit(benchmark::kMillisecond);

std::string PeerFolder() { return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/AnimationFrame"; }

void BM_PeerGodot3AnimationPlayers1000PerFrame(benchmark::State& state)
{
    if (!BenchmarkPeerInstalled("godot3-server"))
    {
        state.SkipWithError("godot3-server is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install it "
                            "(scripts/install-benchmark-peers)");
        return;
    }
    for (auto _ : state)
    {
        // The run is cut off after 600 seconds, and error output joins the transcript so that it
        // can be printed on failure.
        const std::optional<std::string> transcript = RunBenchmarkPeer(
            "timeout 600 godot3-server --path '" + PeerFolder() + "' --script res://animation_frame_bench.gd 2>&1");
        if (!transcript)
        {
            state.SkipWithError("godot3-server could not be started");
            return;
        }
        // A missing value reads as -1, which the check below rejects.
        const double frameNanoseconds = double(ReadBenchmarkPeerValue(*transcript, "PEER_FRAME_NS", -1));
        const long long advanced = ReadBenchmarkPeerValue(*transcript, "PEER_PLAYERS_ADVANCED", 0);
        // 300 timed frames of 1,000 players must add up to 300,000 advances; a smaller workload
        // would make the time meaningless.
        if (frameNanoseconds < 0.0 || advanced != 300LL * kAnimatorCount)
        {
            std::fprintf(stderr, "%s", transcript->c_str());
            state.SkipWithError("godot3-server ran but did not report the full workload");
            return;
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
}
// The peer times its own frames, so process start and scene set-up stay out of the result. One
// iteration already covers its 300 frames.
BENCHMARK(BM_PeerGodot3AnimationPlayers1000PerFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}  // namespace

int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "AnimatorUpdateBenchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
