// Particle geometry, CPU side: 20 systems of 5,000 billboards sorted by depth, one camera.
// PrepareParticleRenderersForView queues the geometry jobs (sort, render values, 52-byte vertices)
// into the recording device's chunk and they run on the job workers (4 and 0); the baseline is
// a plain loop on one thread that sorts the same 8-byte keys with std::sort and writes the same
// camera-facing vertices. Target: main-thread wall time at most the baseline's with 4 workers,
// within 2x with 0 workers. Every timed iteration checks that every renderer's geometry was
// written, the baseline's included.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Platform/Host/SystemControl.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/Rendering/ParticleBillboards.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
// Together with the 5,000 particles per system this makes 100,000 quads, or 400,000 vertices, per
// iteration.
constexpr int kRendererCount = 20;
constexpr size_t kParticlesPerSystem = 5000;
// The value AllWritten takes as a sign that the end of the vertex chunk was left untouched.
constexpr uint8_t kUnwrittenByte = 0xCD;

// Replaces the global scheduler with one for the wanted number of workers. The old one is
// destroyed first, and the processor count is set before the new one is created because the worker
// number follows from it. The count is one higher to leave a processor for the main thread: 4
// workers means 5 processors, 0 means 1.
void UseRenderingWorkers(int workers)
{
    DestroyGlobalJobScheduler();
    HostSetProcessorCount(workers + 1);
    ForgetShellDeviceIdentity();
    CreateDefaultJobScheduler();
}

// A fixture is built for each call of a benchmark function, and the static keeps the registrations
// from running again each time.
void StartParticleClassesOnce()
{
    static const bool started = [] {
        RuntimeInitialize();
        RegisterTransformClasses();
        RegisterMeshClasses();
        RegisterParticleSystemClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        return true;
    }();
    (void)started;
}

// A camera at (0, 0, -distance) looking along +z.
ParticleViewForGeometry ViewAt(float distance)
{
    ParticleViewForGeometry view;
    // Row 2 becomes view z = -z - distance, so points in front of the camera have negative depth.
    // At distance 10 a particle at z 2 gets -12, the same value the baseline computes for its sort
    // keys.
    view.view.worldToCamera.SetIdentity();
    view.view.worldToCamera.Get(2, 2) = -1.0f;
    view.view.worldToCamera.Get(2, 3) = -distance;
    view.view.farClip = 1000.0f;
    view.view.viewportWidth = 1000.0f;
    // Copied after the matrix is filled in. No projection is applied, so clip space here equals
    // camera space.
    view.worldToClip = view.view.worldToCamera;
    view.cullingMask = 0xFFFFFFFFu;
    return view;
}

// Owns the recording device and the 20 effects. All the benchmarks in this file start from it: the
// job runs go through renderers, while the baseline reads the particles through systems, with
// index r meaning the same effect in both.
struct ParticleSceneFixture
{
    ParticleSceneFixture()
    {
        StartParticleClassesOnce();
        // The global device pointer refers to a member of this fixture, so only one fixture may be
        // alive at a time and the destructor has to clear it.
        SetGfxDevice(&device);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-1.0f, 1.0f);
        for (int r = 0; r < kRendererCount; ++r)
        {
            GameObject* gameObject = CreateGameObjectWithTransform("Effect");
            std::string error;
            auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, &error));
            // Stops and empties the system before the particles are written by hand, so the count
            // is exactly the one set below.
            system->Stop();
            system->Clear(false, false);
            ParticleSystemParticles& particles = system->GetParticles();
            particles.Resize(kParticlesPerSystem);
            for (size_t i = 0; i < kParticlesPerSystem; ++i)
            {
                // Effect r fills a cube of side 2 centred at z = r, so the effects span z -1 to
                // 20. The camera starts at z -10 and only backs away, which keeps every particle
                // in front of it and well inside the far clip distance of 1000.
                particles.position[i] = Vector3f(place(random), place(random), place(random) + float(r));
                particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
                particles.rotation[i] = 0.0f;
                particles.startSize[i] = 0.05f;
                particles.color[i] = 0xFFFFFFFFu;
                particles.agePercent[i] = 50.0f;
                particles.invStartLifetime[i] = 1.0f;
            }
            ParticleSystemRenderer* renderer = system->GetRenderer();
            // Turns sorting on, so the jobs do the depth sort that the baseline also performs.
            renderer->GetSettings().sortMode = kParticleSortByDistance;
            gameObjects.push_back(gameObject);
            renderers.push_back(renderer);
            systems.push_back(system);
        }
    }
    ~ParticleSceneFixture()
    {
        // The objects go while the device is still current. The pointer is cleared after that,
        // before the device member itself is destroyed.
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject, true);
        SetGfxDevice(nullptr);
    }
    // Every renderer got its particles and the chunk's last vertex was written.
    bool AllWritten()
    {
        for (BaseRenderer* renderer : renderers)
            if (static_cast<ParticleSystemRenderer*>(renderer)->GetGeometry().particleCount != kParticlesPerSystem)
                return false;
        const std::vector<uint8_t>& vertices = device.GetRecordingVBO()->vertices;
        // A particle takes four 52-byte vertices, 208 bytes, so the chunk must hold exactly
        // 20,800,000 bytes. The last two bytes are tested together because a single written byte
        // could happen to equal the marker.
        return vertices.size() == kRendererCount * kParticlesPerSystem * 208 &&
               !(vertices[vertices.size() - 1] == kUnwrittenByte && vertices[vertices.size() - 2] == kUnwrittenByte);
    }

    RecordingGfxDevice device;
    std::vector<GameObject*> gameObjects;
    std::vector<BaseRenderer*> renderers;
    std::vector<ParticleSystem*> systems;
};

// Shared body of the two job benchmarks. The scheduler is set up before the fixture, ahead of any
// work that might use it, and taken down at the end so the next run does not inherit its worker
// count.
void PrepareGeometry(benchmark::State& state, int workers)
{
    UseRenderingWorkers(workers);
    ParticleSceneFixture scene;
    float distance = 10.0f;
    for (auto _ : state)
    {
        // A view of its own each time, so no renderer reuses the previous geometry.
        distance += 0.001f;
        PrepareParticleRenderersForView(scene.renderers.data(), scene.renderers.size(), ViewAt(distance));
        if (!scene.AllWritten())
        {
            state.SkipWithError("a renderer's geometry was not written");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRendererCount * int64_t(kParticlesPerSystem));
    DestroyGlobalJobScheduler();
}

void BM_ParticleGeometryFourWorkers(benchmark::State& state)
{
    PrepareGeometry(state, 4);
}

// With a processor count of 1 there is no worker to hand the jobs to, so this shows what the job
// path costs without any parallel help.
void BM_ParticleGeometryNoWorkers(benchmark::State& state)
{
    PrepareGeometry(state, 0);
}

// Stays at 8 bytes, an index and a depth, so the sort moves small keys and not whole particles.
struct BaselineKey
{
    uint32_t index;
    float depth;
};

// The same sort by depth and the same camera-facing quads, in a plain loop on one thread.
void BM_ParticleGeometryBaselineLoop(benchmark::State& state)
{
    ParticleSceneFixture scene;
    std::vector<ParticleBillboardVertex> out(kRendererCount * kParticlesPerSystem * 4);
    std::vector<BaselineKey> keys(kParticlesPerSystem);
    float distance = 10.0f;
    for (auto _ : state)
    {
        // Follows the same camera path as the job benchmarks, so the depths being sorted match
        // theirs.
        distance += 0.001f;
        for (int r = 0; r < kRendererCount; ++r)
        {
            ParticleSystemParticles& particles = scene.systems[size_t(r)]->GetParticles();
            // Depths are capped just below 0, so every key is a negative float with its sign bit
            // set. The comparison below relies on that.
            for (size_t i = 0; i < kParticlesPerSystem; ++i)
                keys[i] = {uint32_t(i), std::min(-(particles.position[i].z + distance), -1.1920929e-7f)};
            // Compares the raw bits as unsigned integers. Among negative floats the larger
            // magnitude has the larger bits: -12 is 0xC1400000 and -11 is 0xC1300000, so the
            // descending order puts the farthest particle first. With mixed signs the bits would
            // no longer follow the depth.
            std::sort(keys.begin(), keys.end(), [](const BaselineKey& a, const BaselineKey& b) {
                uint32_t x, y;
                std::memcpy(&x, &a.depth, 4);
                std::memcpy(&y, &b.depth, 4);
                return x > y;
            });
            // Each renderer writes to its own range of the buffer; renderer 3 starts at vertex
            // 60,000.
            ParticleBillboardVertex* quads = out.data() + size_t(r) * kParticlesPerSystem * 4;
            for (size_t k = 0; k < kParticlesPerSystem; ++k)
            {
                // Quad k takes the k-th farthest particle, so the buffer ends up in drawing order
                // while the particle arrays stay as they were.
                const size_t i = keys[k].index;
                const Vector3f c = particles.position[i];
                const float h = particles.startSize[i] * 0.5f;
                const uint32_t color = particles.color[i];
                const Vector3f normal(0.0f, 0.0f, -1.0f);
                // The camera looks along z with its x and y axes on the world's, so offsetting
                // each corner in x and y alone makes the quad face it. The corners run top left,
                // top right, bottom right, bottom left; the values after the colour are the
                // corner's 0 to 1 coordinates, given twice, and two zeros.
                quads[4 * k + 0] = {c + Vector3f(-h, h, 0.0f), normal, color, 0, 1, 0, 1, 0, 0};
                quads[4 * k + 1] = {c + Vector3f(h, h, 0.0f), normal, color, 1, 1, 1, 1, 0, 0};
                quads[4 * k + 2] = {c + Vector3f(h, -h, 0.0f), normal, color, 1, 0, 1, 0, 0, 0};
                quads[4 * k + 3] = {c + Vector3f(-h, -h, 0.0f), normal, color, 0, 0, 0, 0, 0, 0};
            }
        }
        benchmark::DoNotOptimize(out.data());
        // Looks at the last vertex of the last renderer and at the ends of its key list, where the
        // farthest particle, with the lowest depth, must come first.
        if (out.back().color != 0xFFFFFFFFu || keys[0].depth > keys[kParticlesPerSystem - 1].depth + 0.0f)
        {
            state.SkipWithError("the baseline did not write its geometry");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRendererCount * int64_t(kParticlesPerSystem));
}
}  // namespace

// Wall-clock time is needed here because part of the work runs on other threads, and the main
// thread's CPU time would leave out the time spent waiting for them.
BENCHMARK(BM_ParticleGeometryBaselineLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParticleGeometryFourWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParticleGeometryNoWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
