// Labelled allocation against the C library heap, and the thread's temporary stack against it.
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/BlockCacheStocking.h"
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

// Runs one piece of work at a time for the benchmark thread, which waits for it: a long-lived
// second thread, as a scene's deleting thread is.
class HelperThread
{
public:
    HelperThread() : m_Thread([this] { Serve(); }) {}
    ~HelperThread()
    {
        Run(nullptr);
        m_Thread.join();
    }
    void Run(std::function<void()> work)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Work = std::move(work);
        m_Pending = true;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return !m_Pending; });
    }

private:
    void Serve()
    {
        for (;;)
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Changed.wait(lock, [this] { return m_Pending; });
            if (!m_Work)
            {
                m_Pending = false;
                m_Changed.notify_all();
                return;
            }
            m_Work();
            m_Pending = false;
            m_Changed.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::function<void()> m_Work;
    bool m_Pending = false;
    std::thread m_Thread;
};

HelperThread& OtherThread()
{
    static HelperThread thread;
    return thread;
}

// Blocks made on one thread and freed on another, as a loading thread's game objects and
// transforms are freed by the thread that deletes a scene: the sizes of those two, alternating.
constexpr int kHandedOverBlocks = 2048;
constexpr size_t kHandedOverSizes[] = {160, 240};

void* AllocateObjectBlock(bool labeled, size_t size)
{
    return labeled ? AllocateLabeled(size, kMemBaseObject, 16, "", __LINE__) : malloc(size);
}

void FreeObjectBlock(bool labeled, void* block)
{
    if (labeled)
        FreeLabeled(block, kMemBaseObject);
    else
        free(block);
}

void AllocateAll(bool labeled, std::vector<void*>& blocks)
{
    // A loading thread stocks its caches: its own frees never refill them.
    BlockCacheStocking stocking;
    for (int i = 0; i < kHandedOverBlocks; ++i)
        blocks[size_t(i)] = AllocateObjectBlock(labeled, kHandedOverSizes[i & 1]);
}

void FreeAll(bool labeled, const std::vector<void*>& blocks)
{
    for (void* block : blocks)
        FreeObjectBlock(labeled, block);
}

// The making side is timed; the other thread frees untimed.
void AllocateBlocksFreedElsewhere(benchmark::State& state)
{
    const bool labeled = state.range(0) != 0;
    std::vector<void*> blocks(kHandedOverBlocks);
    for (auto _ : state)
    {
        AllocateAll(labeled, blocks);
        benchmark::DoNotOptimize(blocks.data());
        state.PauseTiming();
        OtherThread().Run([&] { FreeAll(labeled, blocks); });
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHandedOverBlocks);
    state.SetLabel(labeled ? "labelled" : "C library");
}

// The freeing side is timed; the other thread makes the blocks untimed.
void FreeBlocksMadeElsewhere(benchmark::State& state)
{
    const bool labeled = state.range(0) != 0;
    std::vector<void*> blocks(kHandedOverBlocks);
    for (auto _ : state)
    {
        state.PauseTiming();
        OtherThread().Run([&] { AllocateAll(labeled, blocks); });
        state.ResumeTiming();
        FreeAll(labeled, blocks);
    }
    state.SetItemsProcessed(state.iterations() * kHandedOverBlocks);
    state.SetLabel(labeled ? "labelled" : "C library");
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
// Argument 0: the C library; 1: the labelled allocator.
BENCHMARK(AllocateBlocksFreedElsewhere)->Arg(0)->Arg(1);
BENCHMARK(FreeBlocksMadeElsewhere)->Arg(0)->Arg(1);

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
