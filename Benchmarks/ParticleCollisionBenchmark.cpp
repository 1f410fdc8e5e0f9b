// Particles against planes and mesh shapes, one thread.
// Planes: 100,000 particles crossing the lower of two planes in one step of the collision pass
// (find the first touched plane, reflect with bounce 1 and no dampening), against a plain loop
// doing the same test and reflection. Target: within 1.3x.
// Mesh shape: 100,000 Triangle samples of a 10,000-triangle mesh through the shape module (the
// draw, the area walk by halving over the running sums, the corners and their blend, the
// placement), against a plain binary search over prefix sums of the areas with the same blend.
// Target: within 1.5x. Every timed iteration checks that it did its work, the baselines included.
// (The world queries through the physics layer are measured by the physics benchmarks.)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/ParticleSystems/Modules/ShapeMeshEmission.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
// Used as the array size, the loop bound and the index of the sampled last particle by all four
// benchmarks in turn, so the measured pass and its baseline cannot drift apart in workload. Both
// scenes resize their particle arrays to it once, and the timed loops never change the count.
constexpr size_t kParticles = 100000;
constexpr float kStep = 0.02f;
// Must stay a multiple of 4, because MeshShapeScene builds four triangles per group. Each group
// adds 5 vertices, so 10,000 triangles give 2,500 groups and 12,500 vertices, which fits the
// 16-bit indices. Past 13,107 groups the vertex numbers would wrap.
constexpr int kTriangles = 10000;

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, and each call builds a new scene. The function-local static lets the class
// setup run on the first call only.
void StartClassesOnce()
{
    // The order matters: the module classes register before RegisterAllClasses and the
    // initialisation passes that follow it, and the message handler is created before
    // GetMessageHandler is used to build its tables.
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

// 100,000 point particles 0.1 above the floor (y 0) falling at 10, a wall at x -1000 besides.
struct PlaneScene
{
    // Does the untimed work for both plane benchmarks. The baseline reads only the particle arrays
    // from this scene and carries its own copy of the two planes, so a change to the floor or wall
    // here must be repeated in its normals and distances.
    PlaneScene()
    {
        StartClassesOnce();
        floor = CreateGameObjectWithTransform("Floor");
        wall = CreateGameObjectWithTransform("Wall");
        // Turning the up axis (0, 1, 0) by -90 degrees about z gives (1, 0, 0), the wall normal
        // the baseline uses. The wall then faces the particles from x -1000.
        static_cast<Transform*>(wall->GetTransform())
            ->SetPositionAndRotation(Vector3f(-1000.0f, 0.0f, 0.0f),
                                     AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), -90.0f));
        holder = CreateGameObjectWithTransform("Particles");
        std::string error;
        system = static_cast<ParticleSystem*>(AddComponent(*holder, ParticleSystem::kClassID, &error));
        system->GetMainState().moveWithTransform = false;
        CollisionModule& collision = system->GetCollisionModule();
        collision.enabled = true;
        // The plane slots hold instance IDs, not pointers. The floor takes slot 0, the same order
        // in which the baseline tests its planes.
        collision.planes[0].instanceID = floor->GetTransform()->GetInstanceID();
        collision.planes[1].instanceID = wall->GetTransform()->GetInstanceID();
        // With full bounce and no dampening the speed into the floor comes back unchanged, -10 to
        // 10, which is what lets AllBounced compare the velocity exactly.
        collision.m_Bounce.SetConstant(1.0f);
        collision.m_Dampen.SetConstant(0.0f);
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(kParticles);
        // These values are set once because Fall rewrites only position and velocity. A start size
        // of 0 leaves no radius to add to the plane test, which the baseline does not model
        // either.
        for (size_t i = 0; i < kParticles; ++i)
        {
            particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.startSize[i] = 0.0f;
            particles.agePercent[i] = 0.0f;
            particles.invStartLifetime[i] = 0.01f;
        }
        // Preparing the system and converting the planes happen once, outside the timed loop, so
        // an iteration pays for the collision pass alone. The plane conversion needs the planes
        // assigned above.
        system->PrepareForUpdate(kStep, false);
        collision.PlanesToSimulationSpace(system->GetMainState(), system->GetRuntimeState());
    }
    ~PlaneScene()
    {
        // FinishUpdate needs the system's runtime state, so it has to run before the holder, and
        // the system component on it, is destroyed.
        CollisionModule::FinishUpdate(system->GetRuntimeState());
        DestroyObjectImmediate(holder, true);
        DestroyObjectImmediate(floor, true);
        DestroyObjectImmediate(wall, true);
    }
    // The state after a step of falling through the floor, before the collision pass.
    static void Fall(ParticleSystemParticles& particles)
    {
        // Lays the particles on a grid of 100 columns 0.01 apart: particle 12345 lands at x 0.45,
        // z 1.23. At velocity -10 a step of 0.02 covers 0.2, so a start at y 0.1 ends at y -0.1.
        // Rewriting this state every iteration keeps an earlier bounce from satisfying the check.
        for (size_t i = 0; i < kParticles; ++i)
        {
            particles.position[i] = Vector3f(float(i % 100) * 0.01f, -0.1f, float(i / 100) * 0.01f);
            particles.velocity[i] = Vector3f(0.0f, -10.0f, 0.0f);
        }
    }
    // Samples only the last particle, so the check costs next to nothing beside the pass. The
    // count test also catches a pass that removed particles. The height gets a tolerance because
    // the contact point is computed with rounding.
    static bool AllBounced(const ParticleSystemParticles& particles)
    {
        return particles.Count() == kParticles && particles.velocity[kParticles - 1].y == 10.0f &&
               std::fabs(particles.position[kParticles - 1].y - 0.1f) < 1e-4f;
    }

    GameObject* floor = nullptr;
    GameObject* wall = nullptr;
    GameObject* holder = nullptr;
    ParticleSystem* system = nullptr;
};

// Fall is part of the timed work here and in the baseline, so its cost weighs on both sides of the
// ratio.
void BM_CollisionPlanes(benchmark::State& state)
{
    PlaneScene scene;
    ParticleSystemParticles& particles = scene.system->GetParticles();
    for (auto _ : state)
    {
        PlaneScene::Fall(particles);
        scene.system->GetCollisionModule().Update(scene.system->GetMainState(), scene.system->GetRuntimeState(),
                                                  particles, 0, kStep);
        if (!PlaneScene::AllBounced(particles))
        {
            // After SkipWithError the loop has to be left by hand, hence the break.
            state.SkipWithError("the particles did not bounce");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticles));
}

// The same first-touched-plane test and reflection with bounce 1 and no dampening.
void BM_CollisionPlanesBaselineLoop(benchmark::State& state)
{
    PlaneScene scene;
    ParticleSystemParticles& particles = scene.system->GetParticles();
    // A point x is on the front side of a plane when Dot(normal, x) + distance is above 0. For the
    // wall, x -1000 gives -1000 + 1000 = 0, exactly on the plane.
    const Vector3f normals[2] = {Vector3f(0.0f, 1.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)};
    const float distances[2] = {0.0f, 1000.0f};
    for (auto _ : state)
    {
        PlaneScene::Fall(particles);
        for (size_t i = 0; i < kParticles; ++i)
        {
            const Vector3f x = particles.position[i];
            // The first plane touched ends the search for that particle. Fall puts every particle
            // below the floor, plane 0, so with this data the wall is not evaluated.
            for (int p = 0; p < 2; ++p)
            {
                const float h = Dot(normals[p], x) + distances[p];
                if (h > 0.0f)
                    continue;
                const Vector3f v = particles.velocity[i];
                const float g = Dot(normals[p], v);
                // A velocity almost parallel to the plane would make the division by g below blow
                // up, so such a particle keeps its position and velocity.
                if (std::fabs(g) < 1.1920929e-7f)
                    break;
                // Steps back along the velocity to the plane, then mirrors the part that went
                // through. With h = -0.1 and g = -10 the factor is -0.01, the contact is at y 0
                // and r.y is -0.1, so the new height is 0 - 0.1 + 0.2 = 0.1 and the new velocity
                // -10 + 20 = 10.
                const Vector3f contact = x + v * (-h / g);
                const Vector3f r = x - contact;
                particles.position[i] = contact + r - normals[p] * (2.0f * Dot(normals[p], r));
                particles.velocity[i] = v - normals[p] * (2.0f * g);
                break;
            }
        }
        // Makes the position array count as used, so the compiler cannot drop the loop's writes.
        benchmark::DoNotOptimize(particles.position.data());
        if (!PlaneScene::AllBounced(particles))
        {
            state.SkipWithError("the baseline did not bounce the particles");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticles));
}

// A strip of 10,000 triangles of growing areas.
struct MeshShapeScene
{
    // Builds the mesh and has the emission tabulate it, both outside the timed loops. The baseline
    // reads its areas and corners from that same table, so both benchmarks sample identical
    // triangles.
    MeshShapeScene()
    {
        StartClassesOnce();
        mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> positions;
        std::vector<uint16_t> indices;
        // Each group is an upright rectangle of width 1 split in two, plus two triangles to a
        // fifth point at z 1. The height climbs from 1.0 to 10.6 over 97 groups and then starts
        // again. Group 0 has areas 0.5, 0.5, 0.5 and about 0.559, so a draw that ignored area
        // would be visibly different work.
        for (int t = 0; t < kTriangles / 4; ++t)
        {
            // Has to be read before the insert, while the size still equals the number of this
            // group's first vertex.
            const uint16_t base = uint16_t(positions.size());
            const float height = 1.0f + float(t % 97) * 0.1f;
            positions.insert(positions.end(), {Vector3f(float(t), 0.0f, 0.0f), Vector3f(float(t) + 1.0f, 0.0f, 0.0f),
                                               Vector3f(float(t), height, 0.0f), Vector3f(float(t) + 1.0f, height, 0.0f),
                                               Vector3f(float(t) + 0.5f, height, 1.0f)});
            indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1),
                                           uint16_t(base + 3), uint16_t(base + 2), uint16_t(base + 2),
                                           uint16_t(base + 3), uint16_t(base + 4), base, uint16_t(base + 2),
                                           uint16_t(base + 4)});
        }
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetSubMeshCount(1, false);
        mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        mesh->RecalculateBounds();
        holder = CreateGameObjectWithTransform("Emitter");
        std::string error;
        system = static_cast<ParticleSystem*>(AddComponent(*holder, ParticleSystem::kClassID, &error));
        ShapeModule& shape = system->GetShapeModule();
        shape.type = kShapeMesh;
        shape.placementMode = kMeshPlacementTriangle;
        shape.m_Mesh.instanceID = mesh->GetInstanceID();
        // The same seed as the baseline's generator.
        shape.ResetSeed(5);
        // Comes after the type, placement mode and mesh are set, since the table is built from
        // them.
        system->GetShapeMeshEmission().Acquire(shape, ParticleSystemRuntimeState::IdentityMatrix());
        ParticleSystemParticles& particles = system->GetPendingParticles();
        particles.Resize(kParticles);
    }
    ~MeshShapeScene()
    {
        // Released while the system still exists; the mesh goes last, after the component that
        // refers to it.
        system->GetShapeMeshEmission().Release();
        DestroyObjectImmediate(holder, true);
        DestroyObjectImmediate(mesh, false);
    }
    // Puts every particle back at x 0, so a position with x above 0 after the pass can only come
    // from a new placement.
    static void AtOrigin(ParticleSystemParticles& particles)
    {
        for (size_t i = 0; i < kParticles; ++i)
        {
            particles.position[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.velocity[i] = Vector3f(0.0f, 0.0f, 1.0f);
            particles.color[i] = 0xFFFFFFFFu;
        }
    }

    Mesh* mesh = nullptr;
    GameObject* holder = nullptr;
    ParticleSystem* system = nullptr;
};

void BM_MeshShapeTriangleSamples(benchmark::State& state)
{
    MeshShapeScene scene;
    ParticleSystemParticles& particles = scene.system->GetPendingParticles();
    // An error raised before the loop keeps it from running at all, so a missing table is reported
    // instead of timed.
    if (scene.system->GetShapeMeshEmission().GetTriangles().size() != size_t(kTriangles))
        state.SkipWithError("the mesh was not tabulated");
    for (auto _ : state)
    {
        MeshShapeScene::AtOrigin(particles);
        scene.system->GetShapeModule().Start(scene.system->GetRuntimeState(), particles,
                                             ParticleSystemRuntimeState::IdentityMatrix(), 0,
                                             &scene.system->GetShapeMeshEmission());
        if (!(particles.position[kParticles - 1].x > 0.0f))
        {
            state.SkipWithError("the samples were not placed");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticles));
}

// The same draws, a binary search over prefix sums of the areas and the same corner blend.
void BM_MeshShapeBaselineSearch(benchmark::State& state)
{
    MeshShapeScene scene;
    const ShapeMeshEmission& emission = scene.system->GetShapeMeshEmission();
    const dynamic_array<EmissionTriangle>& triangles = emission.GetTriangles();
    std::vector<float> prefix(triangles.size());
    float sum = 0.0f;
    // Adds the area first and stores the new sum, so prefix[k] includes triangle k and the last
    // entry equals sum. Areas 0.5, 0.5, 0.5, 0.559 give 0.5, 1.0, 1.5, 2.059.
    for (size_t k = 0; k < triangles.size(); ++k)
        prefix[k] = sum += triangles[k].area;
    const VertexData& vertices = scene.mesh->GetVertexData();
    const StrideIterator<Vector3f> positions = vertices.GetVector3ChannelIterator(kVertexChannelPosition, 0);
    std::vector<Vector3f> out(kParticles);
    ParticleRandom random;
    // Seeded once outside the loop, so each iteration continues the sequence and samples different
    // points.
    random.Seed(5);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticles; ++i)
        {
            // Picks a triangle with a chance proportional to its area. With the four sums above, a
            // target of 1.2 finds index 2, the first sum not below it. Should the search run off
            // the end, triangle 0 is used instead of reading past the table.
            const float target = (1.0f - random.NextFloat()) * sum;
            const size_t found = size_t(std::lower_bound(prefix.begin(), prefix.end(), target) - prefix.begin());
            const EmissionTriangle& triangle = triangles[found < triangles.size() ? found : 0];
            // Three numbers are drawn per particle in a fixed order: the area target, then a, then
            // b.
            float a = random.NextFloat(), b = random.NextFloat();
            // Folds the half of the unit square outside the triangle back in. For a = 0.7, b = 0.6
            // the third weight would be -0.3; folded, the weights are 0.3, 0.4 and 0.3, all
            // non-negative and adding up to 1.
            if (a + b > 1.0f)
                a = 1.0f - a, b = 1.0f - b;
            const float c = 1.0f - a - b;
            out[i] = positions.Load(triangle.corners[0]) * a + positions.Load(triangle.corners[1]) * b +
                     positions.Load(triangle.corners[2]) * c;
        }
        benchmark::DoNotOptimize(out.data());
        if (!(out[kParticles - 1].x > 0.0f))
        {
            state.SkipWithError("the baseline placed nothing");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticles));
}
}  // namespace

// UseRealTime makes the library measure by wall clock instead of CPU time. Each baseline is
// registered ahead of the pass it is compared with.
BENCHMARK(BM_CollisionPlanesBaselineLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CollisionPlanes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MeshShapeBaselineSearch)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MeshShapeTriangleSamples)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
