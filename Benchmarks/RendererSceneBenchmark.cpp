/*
 * Times a scene's renderer table and a render node queue with renderers that draw nothing. The two
 * scene benchmarks fill their table through BenchScene before timing starts, then address
 * renderers by index or by the handle kept in each one. The queue benchmark needs no scene and
 * uses bare renderers. Each pass leaves the table or queue ready for the next one.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/RendererScene/RendererScene.h"

namespace
{
// A drawable without materials or transform: what the table and the queue cost by themselves.
class BenchRenderer : public BaseRenderer
{
public:
    BenchRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int32_t, const VertexInputBindings&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int32_t) const override { return PPtr<Material>(); }
    void UpdateTransformInfo() override { m_TransformInfo.worldMatrix.SetIdentity(); }
    void SetSceneHandle(SceneHandle value) override { handle = value; }
    SceneHandle handle = kInvalidSceneHandle;
};

struct BenchScene
{
    // The vector gets its full size here and never grows, so the renderers handed to the scene by
    // reference keep their addresses.
    explicit BenchScene(int count) : renderers(size_t(count))
    {
        for (BenchRenderer& renderer : renderers)
            renderer.handle = scene.AddRenderer(renderer);
    }
    RendererScene scene;
    std::vector<BenchRenderer> renderers;
};

// One frame's visibility bookkeeping: two cameras each see half of the table, then the next
// frame's notify.
void BM_RendererSceneFrameVisibility(benchmark::State& state)
{
    const int count = int(state.range(0));
    BenchScene bench(count);
    std::vector<int32_t> firstHalf;
    std::vector<int32_t> evens;
    for (int i = 0; i < count; ++i)
    {
        // With count 1000 the first list holds 0 to 499 and the second 0, 2, up to 998: 500 each,
        // 250 of them shared. The 250 odd indices from 501 on are in neither.
        if (i < count / 2)
            firstHalf.push_back(i);
        if (i % 2 == 0)
            evens.push_back(i);
    }
    CullingOutput first;
    // The output points into the vector's storage, so both index vectors must stay alive and
    // unchanged during the loop.
    first.visible[kCullingListDynamic] = {firstHalf.data(), int32_t(firstHalf.size()), int32_t(firstHalf.size())};
    CullingOutput second;
    second.visible[kCullingListDynamic] = {evens.data(), int32_t(evens.size()), int32_t(evens.size())};
    for (auto _ : state)
    {
        bench.scene.NotifyInvisible();
        bench.scene.OnSceneCulled(first, nullptr);
        bench.scene.OnSceneCulled(second, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RendererSceneFrameVisibility)->Arg(1000)->Arg(10000);

// Removing every tenth renderer while locked and applying the removals, then adding them back.
void BM_RendererScenePendingRemovals(benchmark::State& state)
{
    const int count = int(state.range(0));
    BenchScene bench(count);
    for (auto _ : state)
    {
        bench.scene.SetPreventAddRemove(true);
        for (int i = 0; i < count; i += 10)
            bench.scene.RemoveRenderer(bench.renderers[size_t(i)].handle);
        bench.scene.SetPreventAddRemove(false);
        bench.scene.ApplyPendingRemovals();
        // Each returning renderer stores its new handle, by which the next pass removes it. The
        // table is back to count entries afterwards.
        for (int i = 0; i < count; i += 10)
            bench.renderers[size_t(i)].handle = bench.scene.AddRenderer(bench.renderers[size_t(i)]);
    }
    // The count has to be a multiple of ten for this to match the loops: 10000 gives 1000
    // removals.
    state.SetItemsProcessed(state.iterations() * (count / 10));
}
BENCHMARK(BM_RendererScenePendingRemovals)->Arg(10000);

// Appending render nodes to a queue and cleaning it up, as each camera's loop does.
void BM_RenderNodeQueueAppend(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<BenchRenderer> renderers(static_cast<size_t>(count));
    RenderNodeQueue queue(kMemTempAlloc);
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
            renderers[size_t(i)].AddAsRenderNode(queue, kCullingListDynamic, i, -1);
        queue.Cleanup();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RenderNodeQueueAppend)->Arg(1000)->Arg(10000);
}  // namespace

BENCHMARK_MAIN();
