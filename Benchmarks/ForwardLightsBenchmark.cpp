/*
 * Times BuildForwardObjectLights over 10,000 objects that each list seven of 16 shared lights.
 * ForwardScene prepares the lights, nodes and index entries before timing starts, from a fixed
 * random seed, so runs get the same scene. Each timed pass empties one byte buffer and then
 * handles the objects in turn, giving each its own slice of the flat entry list.
 */
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <vector>

#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/SharedLightData.h"

namespace
{
constexpr int kObjectCount = 10000;
constexpr int kLightCount = 16;
// Counts the main light, so each object has six point lights. With 15 point lights to pick from,
// those six are distinct.
constexpr int kLightsPerObject = 7;

// A camera's worth of lights (a main directional light and point lights) and objects that each
// see seven of them: what the forward loop's light choice costs per frame.
struct ForwardScene
{
    ForwardScene()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-50.0f, 50.0f);
        for (int i = 0; i < kLightCount; ++i)
        {
            SharedLightData& data = records.emplace_back(kMemTempAlloc);
            data.Reset();
            data.m_Type = i == 0 ? kLightDirectional : kLightPoint;
            const Vector3f position(place(random), place(random), place(random));
            data.localToWorld.SetTR(position, Quaternionf(0, 0, 0, 1));
            data.worldToLocal.SetTRInverse(position, Quaternionf(0, 0, 0, 1));
            data.Precalc();
            data.AddRef();  // released by the active lights
            ActiveLight light;
            light.lightData = &data;
            light.lightType = data.m_Type;
            light.cullingMask = 0xFFFFFFFFu;
            // Marks lights 4, 9 and 14 as off-screen.
            light.offscreen = i % 5 == 4;
            active.lights.push_back(light);
        }
        active.hasMainLight = true;
        nodes.resize(kObjectCount);
        for (int k = 0; k < kObjectCount; ++k)
        {
            nodes[size_t(k)].transformInfo.worldAABB =
                AABB(Vector3f(place(random), place(random), place(random)), Vector3f(0.5f, 0.5f, 0.5f));
            nodes[size_t(k)].hasOffscreenLights = k % 2 == 0;
            // Entry 0 is the main light, with the highest value. The rest fall from 6 to 1: object
            // 0 gets lights 2 to 7, while object 14 wraps round to 1 to 6. Index 0 never recurs.
            entries.push_back(LightIndexEntry{0, 100.0f});
            for (int j = 1; j < kLightsPerObject; ++j)
                entries.push_back(LightIndexEntry{uint32_t(1 + (k + j) % (kLightCount - 1)), float(kLightsPerObject - j)});
        }
        options.pixelLightCount = 2;
    }
    // The body runs before any member is destroyed, so the records still exist when the active
    // lights let go of them.
    ~ForwardScene() { active.Clear(); }

    // A deque, because emplace_back leaves existing elements in place; the active lights hold
    // pointers to these records, which a growing vector would invalidate.
    std::deque<SharedLightData> records;
    ActiveLights active;
    std::vector<VisibleNode> nodes;
    std::vector<LightIndexEntry> entries;
    ForwardLightsOptions options;
};

void BM_BuildForwardObjectLights(benchmark::State& state)
{
    ForwardScene scene;
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    for (auto _ : state)
    {
        buffer.clear();
        for (int k = 0; k < kObjectCount; ++k)
            BuildForwardObjectLights(buffer, scene.entries.data() + size_t(k) * kLightsPerObject, kLightsPerObject,
                                     scene.active, scene.nodes[size_t(k)], scene.options);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Counts objects, not passes, so the reported rate is objects per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * kObjectCount);
}
BENCHMARK(BM_BuildForwardObjectLights)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
