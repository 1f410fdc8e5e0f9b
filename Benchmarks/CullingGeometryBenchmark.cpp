// Box-against-frustum tests as culling runs them: the plane-by-plane test against the four-lane
// layout, and LOD selection over many groups for one camera.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/MeshesRenderers/LODGroupManager.h"

namespace
{
// Times two box tests on the same planes and boxes, then a group manager's update for one camera.
// Planes, boxes and groups are made before the timed loops, so their cost stays out of the
// figures. Results go to DoNotOptimize so that the compiler can't drop the work, and the item
// counts turn the times into boxes or groups per second.
constexpr int kBoxCount = 4096;

// The six planes of a 90 degree frustum looking down +z, from 0.3 to 1000.
void FrustumPlanes(Plane planes[6])
{
    // Keeps the side normals at unit length. The normals point inwards: the point (0, 0, 10) gives
    // about 7.07 on the side planes, 9.7 on the near plane and 990 on the far one.
    const float s = std::sqrt(0.5f);
    planes[0] = Plane(s, 0, s, 0);
    planes[1] = Plane(-s, 0, s, 0);
    planes[2] = Plane(0, s, s, 0);
    planes[3] = Plane(0, -s, s, 0);
    planes[4] = Plane(0, 0, 1, -0.3f);
    planes[5] = Plane(0, 0, -1, 1000.0f);
}

std::vector<AABB> ScatteredBoxes()
{
    std::vector<AABB> boxes(kBoxCount);
    unsigned state = 1;
    auto next = [&state](float lo, float hi) {
        // Unsigned overflow wraps, as the generator needs. The top 24 bits fit a float exactly and
        // give a fraction from 0 to just under 1; the first draw is about 0.236. The fixed seed
        // gives both box benchmarks the same boxes.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state >> 8) / 16777216.0f;
    };
    for (AABB& box : boxes)
        box = AABB(Vector3f(next(-500, 500), next(-500, 500), next(-500, 1200)), Vector3f(next(0.5f, 5), next(0.5f, 5), next(0.5f, 5)));
    return boxes;
}

void BM_IntersectAABBPlaneBounds(benchmark::State& state)
{
    Plane planes[6];
    FrustumPlanes(planes);
    const std::vector<AABB> boxes = ScatteredBoxes();
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : boxes)
            visible += IntersectAABBPlaneBounds(box, planes, 6);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_IntersectAABBPlaneBounds);

void BM_IntersectAABBOptimizedPlanes(benchmark::State& state)
{
    Plane planes[6];
    FrustumPlanes(planes);
    // Six planes at four lanes a group need two groups.
    OptimizedPlaneGroup groups[2];
    const int rounded = PrepareOptimizedPlanes(planes, 6, groups);
    const std::vector<AABB> boxes = ScatteredBoxes();
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : boxes)
            visible += IntersectAABBOptimizedPlanes(box, groups, rounded);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_IntersectAABBOptimizedPlanes);

// Every update computes afresh: the clock moves on by a frame each time.
double gFrameClock = 0.0;
// Steps before returning, so no two updates see the same time.
double FrameClock() { return gFrameClock += 0.016; }

void BM_LODUpdateCamera(benchmark::State& state)
{
    LODGroupManager manager(0, &FrameClock);
    const std::vector<AABB> boxes = ScatteredBoxes();
    for (int i = 0; i < state.range(0); ++i)
    {
        LODGroupRecord record;
        // Beyond 4096 groups the positions repeat: group 4096 takes box 0 again.
        record.referencePosition = boxes[static_cast<size_t>(i) % boxes.size()].m_Center;
        record.cullLimit = 900.0f;
        record.levelCount = 3;
        record.thresholds[0] = 50.0f;
        record.thresholds[1] = 200.0f;
        record.thresholds[2] = 600.0f;
        record.fadeModes[0] = kLODFadePositionWithinLevel;
        manager.AddLODGroup(record);
    }
    LODCameraParameters camera;
    for (auto _ : state)
    {
        const LODCameraResults results = manager.UpdateCamera(camera, nullptr, 0.016f);
        benchmark::DoNotOptimize(results.masks);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LODUpdateCamera)->Arg(1000)->Arg(10000);
}

BENCHMARK_MAIN();
