// Labelled allocation against the C library heap, and the thread's temporary stack against it.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

namespace
{
constexpr int kBatchBlocks = 256;

// Sizes of a mixed batch: small objects mostly, some larger buffers. Computed before the
// timed loop, so that it measures the allocator and not the size arithmetic.
struct BatchSizes
{
    explicit BatchSizes(size_t baseSize)
    {
        for (int i = 0; i < kBatchBlocks; ++i)
            sizes[i] = baseSize + static_cast<size_t>((i * 37) % 7) * baseSize / 2;
    }
    size_t sizes[kBatchBlocks];
};

void MallocFree(benchmark::State& state)
{
    size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        void* block = malloc(size);
        benchmark::DoNotOptimize(block);
        free(block);
    }
}

void LabeledAllocateFree(benchmark::State& state)
{
    size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        void* block = AllocateLabeled(size, kMemDefault, 16, "", __LINE__);
        benchmark::DoNotOptimize(block);
        FreeLabeled(block, kMemDefault);
    }
}

void TempAllocFree(benchmark::State& state)
{
    size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        void* block = AllocateLabeled(size, kMemTempAlloc, 16, "", __LINE__);
        benchmark::DoNotOptimize(block);
        FreeLabeled(block, kMemTempAlloc);
    }
}

// Many live blocks of mixed sizes, freed in allocation order.
void MallocFreeBatch(benchmark::State& state)
{
    const BatchSizes batch(static_cast<size_t>(state.range(0)));
    void* blocks[kBatchBlocks];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatchBlocks; ++i)
            blocks[i] = malloc(batch.sizes[i]);
        benchmark::DoNotOptimize(blocks);
        for (int i = 0; i < kBatchBlocks; ++i)
            free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatchBlocks);
}

void LabeledAllocateFreeBatch(benchmark::State& state)
{
    const BatchSizes batch(static_cast<size_t>(state.range(0)));
    void* blocks[kBatchBlocks];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatchBlocks; ++i)
            blocks[i] = AllocateLabeled(batch.sizes[i], kMemDefault, 16, "", __LINE__);
        benchmark::DoNotOptimize(blocks);
        for (int i = 0; i < kBatchBlocks; ++i)
            FreeLabeled(blocks[i], kMemDefault);
    }
    state.SetItemsProcessed(state.iterations() * kBatchBlocks);
}

// Temporary memory is freed in reverse, as scoped temporaries are.
void TempAllocFreeBatch(benchmark::State& state)
{
    const BatchSizes batch(static_cast<size_t>(state.range(0)));
    void* blocks[kBatchBlocks];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatchBlocks; ++i)
            blocks[i] = AllocateLabeled(batch.sizes[i], kMemTempAlloc, 16, "", __LINE__);
        benchmark::DoNotOptimize(blocks);
        for (int i = kBatchBlocks - 1; i >= 0; --i)
            FreeLabeled(blocks[i], kMemTempAlloc);
    }
    state.SetItemsProcessed(state.iterations() * kBatchBlocks);
}
}

BENCHMARK(MallocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);
BENCHMARK(LabeledAllocateFree)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);
BENCHMARK(TempAllocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);
// Several threads on one label's allocator: what its bookkeeping lock costs under contention.
BENCHMARK(MallocFree)->Arg(64)->Threads(4);
BENCHMARK(LabeledAllocateFree)->Arg(64)->Threads(4);
BENCHMARK(MallocFreeBatch)->Arg(64)->Arg(1024);
BENCHMARK(LabeledAllocateFreeBatch)->Arg(64)->Arg(1024);
BENCHMARK(TempAllocFreeBatch)->Arg(64)->Arg(1024);

int main(int argc, char** argv)
{
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
