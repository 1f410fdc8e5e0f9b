// The kit's targeting and constraints in a headless frame of the player (the 2D physics step,
// the scripts' passes and the end of the frame, no drawing).
//
// Turret: 200 targetables (dynamic 2D bodies without gravity, circles of radius 0.25) sweep back
// and forth through an area tracker's Circle2D area of radius 5, sorted nearest first every
// frame, with a fire controller firing Direct every 0.1 s. Baseline: the same bodies, and a plain
// loop that asks the 2D module's overlap query for the bodies in the same circle and sorts their
// distances with std::sort. Every timed frame must have found targets and held them nearest
// first. Target: within 2x the baseline. Peer: Godot 3 (godot3 under xvfb-run, installed only when
// asked: ORVEX_INSTALL_BENCHMARK_PEERS=1) with the same sweep of 200 Area2D circles through a
// turret's Area2D circle whose GDScript sorts get_overlapping_areas() by distance every physics
// step and hits them every 0.1 s (Benchmarks/Peers/TurretFrame, at 40 pixels a unit, one physics
// step a frame); its frame includes Godot's drawing of the empty view, which the engine's headless
// frame has none of. Target: at most 0.5x the peer's frame.
//
// Constraints: 1,000 transform constraints following 1,000 moving targets and 1,000 smooth
// look-at constraints aimed at them. Baseline: a plain loop setting the same positions and
// rotations. Every timed frame must have put every follower on its target. Target: within 1.5x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Game/Kit/Constraints/SmoothLookAtConstraint.h"
#include "Game/Kit/Constraints/TransformConstraint.h"
#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DQueries.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/ScriptFramePasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
using OrvexEngine::Quaternion;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr const char* kAssemblyName = "TargetingBench.dll";
constexpr int kTargetables = 200;
constexpr int32_t kTargetLayer = 8;
constexpr float kAreaRadius = 5.0f;
constexpr float kBodyRadius = 0.25f;
constexpr int kConstraints = 1000;
constexpr int kWarmUpFrames = 30;

void StartEngine()
{
    static const bool started = [] {
        // The bindings' tables first, then the runtime, which registers them, as the player does.
        RegisterEngineBindings();
        StartStandaloneScripting(
            "TargetingBenchmark", kAssemblyName, {},
            [] {
                RegisterFrameManagerClasses();
                RegisterPhysics2DClasses();
                CreatePhysics2DModule();
            },
            &RegisterKitAssembly, {Quillomar::kKitAssemblyName});
        Object::CallPostInitializeClass();
        // A raising script is logged where it ran, as the tests have it, not forwarded to quit.
        SetForwardScriptExceptions(false);
        CreateDefaultJobScheduler();
        auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        time->ResetTime(true);
        SetManagerInContext(kTimeManager, time);
        SetManagerInContext(kDelayedCallManager,
                            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        auto* settings =
            static_cast<Physics2DSettings*>(Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        settings->AfterLoad(0);
        SetManagerInContext(kPhysics2DSettings, settings);
        return true;
    }();
    (void)started;
}

Physics2DManager& Physics2D() { return *static_cast<Physics2DManager*>(GetPhysics2DInterface()); }

template <typename T>
T* AddScript(GameObject& gameObject)
{
    return reinterpret_cast<T*>(AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(T::Class())));
}

OrvexEngine::GameObject* ManagedOf(GameObject& native) { return reinterpret_cast<OrvexEngine::GameObject*>(GetOrCreateManagedWrapper(&native)); }

// The objects of one benchmark, destroyed with it.
class Scene
{
public:
    ~Scene()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        xelcor_api_gc_collect(0);
        xelcor::RunPendingFinalizers();
    }
    GameObject& Make(const char* name, Vector3 position)
    {
        GameObject* gameObject = CreateGameObjectWithTransform(name);
        m_Objects.push_back(gameObject->GetInstanceID());
        ManagedOf(*gameObject)->get_transform()->set_position(position);
        return *gameObject;
    }

private:
    std::vector<int> m_Objects;
};

// The sweeping bodies: each crosses the area along its own line and turns back at 8 units out.
class Swarm
{
public:
    Swarm(Scene& scene, bool targetable)
    {
        for (int i = 0; i < kTargetables; ++i)
        {
            const float angle = 2.0f * 3.14159265f * float(i) / float(kTargetables);
            const Vector3 start{8.0f * std::cos(angle) * float(i % 7) / 7.0f, 8.0f * std::sin(angle) * float(i % 5) / 5.0f, 0.0f};
            GameObject& body = scene.Make("Creature", start);
            OrvexEngine::GameObject* managed = ManagedOf(body);
            managed->set_layer(kTargetLayer);
            managed->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(kBodyRadius);
            auto* rigidbody = managed->AddComponent<OrvexEngine::Rigidbody2D>();
            rigidbody->set_gravityScale(0.0f);
            m_Bodies.push_back(rigidbody);
            m_Directions.push_back(Vector2{std::cos(angle + 0.7f), std::sin(angle + 0.7f)});
            if (targetable)
                AddScript<Quillomar::Targetable>(body);
        }
    }
    // Sets every body's velocity toward the far side of its sweep.
    void Steer()
    {
        for (size_t i = 0; i < m_Bodies.size(); ++i)
        {
            const Vector3 at = m_Bodies[i]->get_transform()->get_position();
            Vector2& direction = m_Directions[i];
            if (at.x * direction.x + at.y * direction.y > 8.0f)
                direction = Vector2{-direction.x, -direction.y};
            m_Bodies[i]->set_velocity(Vector2{direction.x * 4.0f, direction.y * 4.0f});
        }
    }

private:
    std::vector<OrvexEngine::Rigidbody2D*> m_Bodies;
    std::vector<Vector2> m_Directions;
};

void RunFrame()
{
    GetTimeManager().Update();
    Physics2D().StepWorld2D();
    RunScriptFramePasses();
    GetDelayedCallManager().Update(kEndOfFrame);
}

bool SortedNearestFirst(const std::vector<float>& distances)
{
    return std::is_sorted(distances.begin(), distances.end());
}

std::vector<float> DistancesOf(Quillomar::TargetList* targets)
{
    std::vector<float> distances;
    for (const Quillomar::Target& target : *targets)
        distances.push_back(Vector3::SqrMagnitude(target.transform->get_position()));
    return distances;
}

void TurretFrame(benchmark::State& state)
{
    StartEngine();
    Scene scene;
    Swarm swarm(scene, true);
    GameObject& turret = scene.Make("Turret", Vector3{});
    turret.SetActive(false);
    auto* tracker = AddScript<Quillomar::AreaTargetTracker>(turret);
    tracker->areaShape = Quillomar::AreaShape::Circle2D;
    tracker->areaSize = Vector3{kAreaRadius, kAreaRadius, kAreaRadius};
    tracker->numberOfTargets = -1;
    tracker->updateInterval = 0.0f;
    tracker->targetLayers.m_Mask = 1 << kTargetLayer;
    auto* controller = AddScript<Quillomar::EventFireController>(turret);
    controller->fireInterval = 0.1f;
    turret.SetActive(true);
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        swarm.Steer();
        RunFrame();
    }
    std::vector<std::vector<float>> seen;
    seen.reserve(size_t(state.max_iterations));
    for (auto _ : state)
    {
        swarm.Steer();
        RunFrame();
        seen.push_back(DistancesOf(tracker->targets));
    }
    state.counters["targetables"] = kTargetables;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].empty() || !SortedNearestFirst(seen[i]))
        {
            const std::string message = "timed frame " + std::to_string(i) + " held " + std::to_string(seen[i].size()) +
                                        " targets" + (seen[i].empty() ? "" : ", not nearest first");
            return state.SkipWithError(message.c_str());
        }
}

void PlainOverlapFrame(benchmark::State& state)
{
    StartEngine();
    Scene scene;
    Swarm swarm(scene, false);
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        swarm.Steer();
        RunFrame();
    }
    dynamic_array<Collider2D*> found;
    std::vector<float> distances;
    std::vector<size_t> counts;
    bool sorted = true;
    counts.reserve(size_t(state.max_iterations));
    for (auto _ : state)
    {
        swarm.Steer();
        RunFrame();
        OverlapCircle2D(Vector2f(0.0f, 0.0f), 1u << kTargetLayer, found, kAreaRadius, -INFINITY, INFINITY);
        distances.clear();
        for (Collider2D* collider : found)
            distances.push_back(SqrMagnitude(static_cast<::Transform*>(collider->GetGameObject()->GetTransform())->GetPosition()));
        std::sort(distances.begin(), distances.end());
        sorted = sorted && SortedNearestFirst(distances);
        counts.push_back(distances.size());
    }
    state.counters["targetables"] = kTargetables;
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] == 0 || !sorted)
            return state.SkipWithError(("timed frame " + std::to_string(i) + " found no body in the circle").c_str());
}

// The peer's frames, 600 after a warm-up, timed in its own script: each must have held a target,
// every frame's list nearest first, and its fires must have hit the areas.
void PeerGodot3TurretFrame(benchmark::State& state)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    const std::string folder = std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/TurretFrame";
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer(Godot3UnderXvfbCommand(folder, "turret_bench.gd", "1136x640", "", "--fixed-fps 60 "));
        const double frameNanoseconds = transcript ? ReadBenchmarkPeerNumber(*transcript, "PEER_FRAME_NS", -1.0) : -1.0;
        const long long targetables = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_TARGETABLES", -1) : -1;
        const long long leastTargets = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_LEAST_TARGETS", -1) : -1;
        const long long unsorted = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_UNSORTED_FRAMES", -1) : -1;
        const long long hit = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_HIT_TARGETS", -1) : -1;
        if (frameNanoseconds <= 0.0 || targetables != kTargetables || leastTargets < 1 || unsorted != 0 || hit < 1)
        {
            std::fprintf(stderr, "%s", transcript ? transcript->c_str() : "");
            return state.SkipWithError("godot3 ran but reported no frame time, not 200 areas, a frame without a target, "
                                       "an unsorted frame or no hit");
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
        state.counters["leastTargets"] = double(leastTargets);
    }
    state.counters["targetables"] = kTargetables;
}

// The constraints' targets circle the origin, each on its own radius.
class Followed
{
public:
    explicit Followed(Scene& scene)
    {
        for (int i = 0; i < kConstraints; ++i)
            m_Targets.push_back(ManagedOf(scene.Make("Target", Vector3{}))->get_transform());
    }
    void Move(int frame)
    {
        for (int i = 0; i < kConstraints; ++i)
        {
            const float angle = 0.01f * float(frame) + float(i);
            const float radius = 1.0f + float(i % 10);
            m_Targets[size_t(i)]->set_position(Vector3{radius * std::cos(angle), radius * std::sin(angle), float(i % 3)});
        }
    }
    OrvexEngine::Transform* operator[](int i) const { return m_Targets[size_t(i)]; }

private:
    std::vector<OrvexEngine::Transform*> m_Targets;
};

bool EveryFollowerOnItsTarget(const std::vector<OrvexEngine::Transform*>& followers, const Followed& targets)
{
    for (int i = 0; i < kConstraints; ++i)
        if (!Vector3::op_Equality(followers[size_t(i)]->get_position(), targets[i]->get_position()))
            return false;
    return true;
}

void TimeConstraintFrames(benchmark::State& state, Followed& targets, const std::vector<OrvexEngine::Transform*>& followers,
                          void (*plainStep)(const Followed&, const std::vector<OrvexEngine::Transform*>&,
                                            const std::vector<OrvexEngine::Transform*>&),
                          const std::vector<OrvexEngine::Transform*>& lookers)
{
    int frame = 0;
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        targets.Move(frame++);
        if (plainStep != nullptr)
            plainStep(targets, followers, lookers);
        RunFrame();
    }
    int64_t misplaced = -1;
    int64_t timed = 0;
    for (auto _ : state)
    {
        targets.Move(frame++);
        if (plainStep != nullptr)
            plainStep(targets, followers, lookers);
        RunFrame();
        if (misplaced < 0 && !EveryFollowerOnItsTarget(followers, targets))
            misplaced = timed;
        ++timed;
    }
    state.counters["constraints"] = 2 * kConstraints;
    if (misplaced >= 0)
        state.SkipWithError(("timed frame " + std::to_string(misplaced) + " left a follower off its target").c_str());
}

void ConstraintFrame(benchmark::State& state)
{
    StartEngine();
    Scene scene;
    Followed targets(scene);
    std::vector<OrvexEngine::Transform*> followers;
    std::vector<OrvexEngine::Transform*> lookers;
    for (int i = 0; i < kConstraints; ++i)
    {
        GameObject& follower = scene.Make("Follower", Vector3{});
        AddScript<Quillomar::TransformConstraint>(follower)->target = targets[i];
        followers.push_back(ManagedOf(follower)->get_transform());
        GameObject& looker = scene.Make("Looker", Vector3{0.0f, 0.0f, -5.0f});
        AddScript<Quillomar::SmoothLookAtConstraint>(looker)->target = targets[i];
        lookers.push_back(ManagedOf(looker)->get_transform());
    }
    TimeConstraintFrames(state, targets, followers, nullptr, lookers);
}

void PlainConstraintStep(const Followed& targets, const std::vector<OrvexEngine::Transform*>& followers,
                         const std::vector<OrvexEngine::Transform*>& lookers)
{
    const float step = OrvexEngine::Time::get_deltaTime();
    for (int i = 0; i < kConstraints; ++i)
    {
        const Vector3 at = targets[i]->get_position();
        followers[size_t(i)]->set_position(at);
        OrvexEngine::Transform* looker = lookers[size_t(i)];
        const Quaternion wanted = Quaternion::LookRotation(Vector3::op_Subtraction(at, looker->get_position()), Vector3::get_up());
        looker->set_rotation(Quaternion::Slerp(looker->get_rotation(), wanted, step));
    }
}

void PlainLoopFrame(benchmark::State& state)
{
    StartEngine();
    Scene scene;
    Followed targets(scene);
    std::vector<OrvexEngine::Transform*> followers;
    std::vector<OrvexEngine::Transform*> lookers;
    for (int i = 0; i < kConstraints; ++i)
    {
        followers.push_back(ManagedOf(scene.Make("Follower", Vector3{}))->get_transform());
        lookers.push_back(ManagedOf(scene.Make("Looker", Vector3{0.0f, 0.0f, -5.0f}))->get_transform());
    }
    TimeConstraintFrames(state, targets, followers, &PlainConstraintStep, lookers);
}
}

BENCHMARK(TurretFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(PlainOverlapFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(PeerGodot3TurretFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(ConstraintFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(PlainLoopFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "TargetingBenchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
