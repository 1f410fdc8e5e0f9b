#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Platform/Host/SystemControl.h"
#include "Runtime/CameraRendering/ParallelSortRenderItems.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

// The render loops sort one item per drawn pass every frame; the shared sort should keep up
// with the standard library's on the calling thread and beat it once jobs help.
namespace
{
// The size of a forward-loop pass record: a sort key, a distance and the object's index.
struct PassItem
{
    uint64_t key;
    float distance;
    uint32_t object;
    uint64_t padding[2];
};

bool PassLess(const PassItem& a, const PassItem& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    return FloatLessNaNLast(a.distance, b.distance);
}

std::vector<PassItem> MakeItems(size_t count)
{
    std::mt19937 random(7);
    std::vector<PassItem> items(count);
    for (size_t i = 0; i < count; ++i)
        items[i] = PassItem{random() % 64, float(random() % 100000) * 0.01f, uint32_t(i), {0, 0}};
    return items;
}

void UseWorkers(int workers)
{
    DestroyGlobalJobScheduler();
    if (workers < 0)
        return;
    HostSetProcessorCount(workers + 1);
    ForgetShellDeviceIdentity();
    CreateDefaultJobScheduler();
}

// Argument: worker count, -1 for no job scheduler at all.
void BM_ParallelSortRenderItems(benchmark::State& state)
{
    UseWorkers(int(state.range(0)));
    const std::vector<PassItem> input = MakeItems(size_t(state.range(1)));
    std::vector<PassItem> items;
    for (auto _ : state)
    {
        state.PauseTiming();
        items = input;
        state.ResumeTiming();
        JobWaitHandle sorted;
        ParallelSortRenderItems(items.data(), items.size(), &PassLess, sorted);
        WaitForJobWaitHandle(sorted);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(1));
    DestroyGlobalJobScheduler();
    HostSetProcessorCount(0);
    ForgetShellDeviceIdentity();
}
BENCHMARK(BM_ParallelSortRenderItems)
    ->ArgsProduct({{-1, 0, 3}, {500, 10000}})
    ->UseRealTime();

void BM_StdSortRenderItems(benchmark::State& state)
{
    const std::vector<PassItem> input = MakeItems(size_t(state.range(0)));
    std::vector<PassItem> items;
    for (auto _ : state)
    {
        state.PauseTiming();
        items = input;
        state.ResumeTiming();
        std::sort(items.begin(), items.end(), &PassLess);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StdSortRenderItems)->Arg(500)->Arg(10000)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
