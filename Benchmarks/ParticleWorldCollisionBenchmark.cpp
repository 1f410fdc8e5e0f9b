// Particle world collision through the 3D physics layer: 10 systems of 2,000 particles fall onto a
// floor of 100 static 1 m boxes; 300 frames of 0.02 s are timed after 30 (the systems keep
// emitting, so the particles stay near 2,000 each). At "quality" 0 every particle casts each
// frame; at "quality" 1 with a budget of 256 they take turns and the others use the voxel cache.
// The baseline casts the segments of one frame of the exact pass again (each particle's last
// step with its radius, recorded on their way to the layer) by calling the layer's BatchedRaycast
// directly, once per system with the module's query settings, with no particle work.
// Targets: quality 0 within 1.3x of the bare
// queries; quality 1 at least 5x cheaper than quality 0. Every timed iteration checks that the
// particles are there and that the floor stopped them (none below it; with the cache, whose
// misses let a particle through for a step, at most 5 %).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
constexpr float kFrame = 0.02f;
constexpr int kWarmFrames = 30;
constexpr int kSystems = 10;
constexpr int kFloorSide = 10;
constexpr size_t kParticlesPerSystem = 2000;
constexpr int64_t kCachedBudget = 256;
constexpr double kCachedLeakShare = 0.05;  // about 2 % are seen below it

struct WorldStart
{
    WorldStart()
    {
        RuntimeInitialize();
        CreateDefaultJobScheduler();
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterPhysicsClasses();
        RegisterParticleSystemClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        time->SetFixedDeltaTime(kFrame);
        SetManagerInContext(kTimeManager, time);
        manager = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kPhysicsManager, manager);
        manager->Reset();
        manager->AfterLoad(0);
        // The floor: 100 static boxes whose tops are at y 0.
        for (int x = 0; x < kFloorSide; ++x)
            for (int z = 0; z < kFloorSide; ++z)
            {
                GameObject* floor = CreateGameObjectWithTransform("Floor");
                static_cast<Transform*>(floor->GetTransform())->SetPosition(Vector3f(float(x), -0.5f, float(z)));
                std::string error;
                auto* box = static_cast<BoxCollider*>(AddComponent(*floor, BoxCollider::kClassID, &error));
                box->SetSize(Vector3f(1.0f, 1.0f, 1.0f));
                box->Recreate();
            }
        manager->Simulate();
    }
    TimeManager* time = nullptr;
    PhysicsManager* manager = nullptr;
};

WorldStart& World()
{
    static WorldStart start;
    return start;
}

// Systems over the floor emitting 2,000 particles a second that live 1 s, falling from 1 m with
// gravity-like speed, bouncing off the floor with no energy left to climb.
struct FallingSystems
{
    explicit FallingSystems(int32_t quality)
    {
        World();
        for (int s = 0; s < kSystems; ++s)
        {
            GameObject* holder = CreateGameObjectWithTransform("Falling");
            static_cast<Transform*>(holder->GetTransform())
                ->SetPositionAndRotation(Vector3f(0.5f + float(s % 5) * 2.0f, 1.0f, 2.0f + float(s / 5) * 5.0f),
                                         AxisAngleDegreesToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), 90.0f));
            std::string error;
            auto* system = static_cast<ParticleSystem*>(AddComponent(*holder, ParticleSystem::kClassID, &error));
            system->GetMainState().moveWithTransform = false;
            system->GetMainState().randomSeed = uint32_t(3 + s);
            system->GetEmissionModule().rate.SetConstant(float(kParticlesPerSystem));
            system->GetInitialModule().startLifetime.SetConstant(1.0f);
            system->GetInitialModule().startSpeed.SetConstant(3.0f);
            system->GetInitialModule().maxNumParticles = int32_t(kParticlesPerSystem);
            ShapeModule& shape = system->GetShapeModule();
            shape.type = kShapeBox;
            CollisionModule& collision = system->GetCollisionModule();
            collision.enabled = true;
            collision.type = 1;
            collision.quality = quality;
            collision.m_Bounce.SetConstant(0.0f);
            system->Play(false);
            holders.push_back(holder);
            systems.push_back(system);
        }
        for (int frame = 0; frame < kWarmFrames; ++frame)
            Frame(quality == 0 ? 0 : kCachedBudget);
    }
    ~FallingSystems()
    {
        for (GameObject* holder : holders)
            DestroyObjectImmediate(holder, true);
    }
    void Frame(int64_t budget)
    {
        for (ParticleSystem* system : systems)
        {
            system->PrepareForUpdate(kFrame, false);
            system->Update(system->GetParticles(), false, false, budget, kFrame);
            system->FinishUpdate();
        }
    }
    // Particles are there, and the floor holds them: none far below its top, or with the cache
    // (where a miss lets a particle through for a step, by design) at most the given share.
    bool HeldByTheFloor(double allowedLeakShare) const
    {
        size_t total = 0;
        size_t below = 0;
        for (ParticleSystem* system : systems)
        {
            const ParticleSystemParticles& particles = system->GetParticles();
            total += particles.Count();
            for (size_t i = 0; i < particles.Count(); ++i)
                below += particles.position[i].y < -0.2f ? 1 : 0;
        }
        return total > kSystems * kParticlesPerSystem / 2 && double(below) <= allowedLeakShare * double(total);
    }

    std::vector<GameObject*> holders;
    std::vector<ParticleSystem*> systems;
};

void RunCollidingFrames(benchmark::State& state, int32_t quality)
{
    FallingSystems scene(quality);
    for (auto _ : state)
    {
        scene.Frame(quality == 0 ? 0 : kCachedBudget);
        if (!scene.HeldByTheFloor(quality == 0 ? 0.0 : kCachedLeakShare))
        {
            state.SkipWithError("the particles fell through the floor or were not there");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSystems * int64_t(kParticlesPerSystem));
}

void BM_WorldCollisionExact(benchmark::State& state)
{
    RunCollidingFrames(state, 0);
}

void BM_WorldCollisionCached(benchmark::State& state)
{
    RunCollidingFrames(state, 1);
}

// Passes the collision pass's queries on to the physics layer and keeps a copy of each call's
// segments and settings, so that the baseline casts exactly what one frame of particles cast.
class RecordingRaycast final : public IRaycast
{
public:
    struct Call
    {
        dynamic_array<BatchedRaycastSegment> segments{kMemTempAlloc};
        uint32_t layerMask = 0;
        bool includeDynamicColliders = false;
        int maxCandidates = 0;
        int32_t queryTriggerInteraction = 0;
        bool acceptInitialOverlap = false;
        int hits = 0;
    };

    explicit RecordingRaycast(IRaycast& real) : m_Real(real) {}

    int BatchedRaycast(const dynamic_array<BatchedRaycastSegment>& segments, dynamic_array<BatchedRaycastResult>& results,
                       uint32_t layerMask, bool includeDynamicColliders, int maxCandidates, int32_t queryTriggerInteraction,
                       bool acceptInitialOverlap) override
    {
        Call& call = calls.emplace_back();
        call.segments = segments;
        call.layerMask = layerMask;
        call.includeDynamicColliders = includeDynamicColliders;
        call.maxCandidates = maxCandidates;
        call.queryTriggerInteraction = queryTriggerInteraction;
        call.acceptInitialOverlap = acceptInitialOverlap;
        call.hits = m_Real.BatchedRaycast(segments, results, layerMask, includeDynamicColliders, maxCandidates,
                                          queryTriggerInteraction, acceptInitialOverlap);
        return call.hits;
    }
    bool Raycast(const Ray& ray, uint32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit, float distance) override
    {
        return m_Real.Raycast(ray, layerMask, queryTriggerInteraction, hit, distance);
    }
    void RaycastAll(const Ray& ray, uint32_t layerMask, int32_t queryTriggerInteraction, dynamic_array<RaycastHit>& hits,
                    float distance) override
    {
        m_Real.RaycastAll(ray, layerMask, queryTriggerInteraction, hits, distance);
    }
    GameObject* GetHitGameObject(const RaycastHit& hit) override { return m_Real.GetHitGameObject(hit); }

    std::vector<Call> calls;

private:
    IRaycast& m_Real;
};

// The queries of one frame of the exact pass, cast again directly with no particle work: the
// same calls with the same segments and settings, so every pass must find the same hits.
void BM_WorldCollisionBareQueries(benchmark::State& state)
{
    FallingSystems scene(0);
    IRaycast* raycast = GetRaycastInterface();
    if (raycast == nullptr)
    {
        state.SkipWithError("no 3D scene queries");
        return;
    }
    RecordingRaycast recorder(*raycast);
    SetRaycastInterface(&recorder);
    scene.Frame(0);
    SetRaycastInterface(raycast);
    size_t segmentCount = 0;
    int expectedHits = 0;
    for (const RecordingRaycast::Call& call : recorder.calls)
    {
        segmentCount += call.segments.size();
        expectedHits += call.hits;
    }
    if (segmentCount < kSystems * kParticlesPerSystem / 2 || expectedHits < kSystems)
    {
        state.SkipWithError("the recorded frame cast too few segments or found no floor under the particles");
        return;
    }
    dynamic_array<BatchedRaycastResult> results(kMemTempAlloc);
    for (auto _ : state)
    {
        int hits = 0;
        for (const RecordingRaycast::Call& call : recorder.calls)
        {
            results.clear();
            hits += raycast->BatchedRaycast(call.segments, results, call.layerMask, call.includeDynamicColliders,
                                            call.maxCandidates, call.queryTriggerInteraction, call.acceptInitialOverlap);
            benchmark::DoNotOptimize(results.data());
        }
        if (hits != expectedHits)
        {
            state.SkipWithError("a pass of the bare queries found other hits than the recorded frame");
            break;
        }
    }
    state.counters["hits"] = double(expectedHits);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(segmentCount));
}
}  // namespace

BENCHMARK(BM_WorldCollisionBareQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_WorldCollisionExact)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_WorldCollisionCached)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_MAIN();
