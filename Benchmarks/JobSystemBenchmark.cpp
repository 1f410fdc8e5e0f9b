// Job system: the scheduling cost of one job, and the speed-up of a range job over 1 to N
// workers against a plain loop and against TBB's parallel_for over the same work.
#include <cmath>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#if ORVEX_BENCHMARK_HAS_TBB
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#endif

#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"
#include "Runtime/CoreServices/Jobs/JobScheduler.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

namespace
{
// Measures the job scheduler in two ways: the overhead of empty jobs, scheduled singly or as one
// indexed batch, and the throughput of a real computation split into ranges. The plain loop, the
// range job and TBB all call RunRangeItems over equal input, so their times differ by how the work
// is distributed. Schedulers, buffers and the range split are set up outside the timed loops. The
// worker count comes from each benchmark's argument, registered at the bottom.
constexpr int kOverheadJobs = 1000;
constexpr int64_t kRangeItems = 1 << 18;
constexpr int64_t kMinimumItemsPerJob = 1024;

// Leaves one processor for the thread that schedules and waits: 8 processors give 7 workers.
// hardware_concurrency may return 0 when the count is unknown, and that case, like a single
// processor, gives 1.
int MaximumWorkers()
{
    unsigned processors = std::thread::hardware_concurrency();
    return processors > 1 ? int(processors) - 1 : 1;
}

void EmptyJob(void*)
{
}

void EmptyIndexedJob(void*, uint32_t)
{
}

// Enough arithmetic per item that the work, not memory bandwidth, decides the time.
float ItemWork(float x)
{
    float value = x;
    for (int i = 0; i < 24; ++i)
        value = std::sqrt(value * value + 1.0f) * 0.5f + std::sin(value) * 0.25f;
    return value;
}

// Shared by all jobs of a batch, which pick their own entry of ranges by job index. The jobs only
// read this struct, and it points into buffers owned by the benchmark, so both must outlive the
// wait.
struct RangeWork
{
    const float* input;
    float* output;
    JobRange ranges[kMaxJobRanges];
};

// Writes only output[start] to output[start + count - 1], so calls on ranges that don't overlap
// can run at the same time without locking.
void RunRangeItems(const float* input, float* output, int64_t start, int64_t count)
{
    for (int64_t i = start; i < start + count; ++i)
        output[i] = ItemWork(input[i]);
}

void RangeJob(void* userData, uint32_t index)
{
    RangeWork* work = static_cast<RangeWork*>(userData);
    RunRangeItems(work->input, work->output, work->ranges[index].start, work->ranges[index].count);
}

std::vector<float> MakeRangeInput()
{
    std::vector<float> input(kRangeItems);
    // The inputs cycle through 0 to 0.999 every 1000 items, which keeps the values small and the
    // work much the same in each range.
    for (int64_t i = 0; i < kRangeItems; ++i)
        input[i] = float(i % 1000) * 0.001f;
    return input;
}

// Many one-job batches, each scheduled and then all waited for: the cost per job of
// acquiring, submitting, running and recycling it.
void BM_ScheduleSingleJobs(benchmark::State& state)
{
    JobScheduler scheduler(uint32_t(state.range(0)), -1, "Benchmark Jobs", "Worker Thread");
    std::vector<JobWaitHandle> handles(kOverheadJobs);
    for (auto _ : state)
    {
        // All 1000 jobs are submitted before the first wait, so workers can already be running
        // early ones while later ones are still being scheduled.
        for (JobWaitHandle& handle : handles)
            scheduler.ScheduleJob(handle, &EmptyJob, nullptr, kJobSubmitRelease);
        for (JobWaitHandle& handle : handles)
            scheduler.WaitForJobWaitHandle(handle);
    }
    // Counting jobs rather than iterations makes the reported rate jobs per second, directly
    // comparable with the indexed version.
    state.SetItemsProcessed(state.iterations() * kOverheadJobs);
}

// One batch of many indexed jobs.
void BM_ScheduleIndexedJobs(benchmark::State& state)
{
    JobScheduler scheduler(uint32_t(state.range(0)), -1, "Benchmark Jobs", "Worker Thread");
    for (auto _ : state)
    {
        JobWaitHandle handle;
        scheduler.ScheduleIndexedJobsAfter(handle, &EmptyIndexedJob, nullptr, kOverheadJobs, nullptr,
                                           JobWaitHandle{}, kJobSubmitToBatchQueue);
        scheduler.WaitForJobWaitHandle(handle);
    }
    state.SetItemsProcessed(state.iterations() * kOverheadJobs);
}

void BM_RangePlainLoop(benchmark::State& state)
{
    std::vector<float> input = MakeRangeInput();
    std::vector<float> output(kRangeItems);
    for (auto _ : state)
    {
        RunRangeItems(input.data(), output.data(), 0, kRangeItems);
        // Makes the compiler treat the output as read, so the stores of an iteration can't be
        // dropped as dead.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRangeItems);
}

void BM_RangeJob(benchmark::State& state)
{
    uint32_t workers = uint32_t(state.range(0));
    JobScheduler scheduler(workers, -1, "Benchmark Jobs", "Worker Thread");
    std::vector<float> input = MakeRangeInput();
    std::vector<float> output(kRangeItems);
    RangeWork work{input.data(), output.data(), {}};
    // The split depends only on the item and worker counts, so it is done once and reused by every
    // iteration. With at least 1024 items per job, 262,144 items allow no more than 256 jobs.
    int jobs = SplitRangeIntoJobs(work.ranges, kRangeItems,
                                  ComputeJobCountForRange(kRangeItems, kMinimumItemsPerJob, workers));
    for (auto _ : state)
    {
        JobWaitHandle handle;
        scheduler.ScheduleIndexedJobsAfter(handle, &RangeJob, &work, uint32_t(jobs), nullptr, JobWaitHandle{},
                                           kJobSubmitToBatchQueue);
        // The next iteration writes the same output again, so the batch has to be finished before
        // the loop goes round.
        scheduler.WaitForJobWaitHandle(handle);
        benchmark::ClobberMemory();
    }
    state.counters["jobs"] = jobs;
    state.SetItemsProcessed(state.iterations() * kRangeItems);
}

#if ORVEX_BENCHMARK_HAS_TBB
// The same work through TBB with the same number of threads (workers plus the caller).
void BM_RangeTbbParallelFor(benchmark::State& state)
{
    // The calling thread takes part in the arena too, so 7 workers correspond to an arena of 8
    // threads.
    int threads = int(state.range(0)) + 1;
    tbb::task_arena arena(threads);
    std::vector<float> input = MakeRangeInput();
    std::vector<float> output(kRangeItems);
    for (auto _ : state)
    {
        arena.execute([&] {
            // The last argument is the grain size: TBB doesn't split a range of 1024 items or
            // fewer, but it may stop splitting earlier.
            tbb::parallel_for(tbb::blocked_range<int64_t>(0, kRangeItems, kMinimumItemsPerJob),
                              [&](const tbb::blocked_range<int64_t>& range) {
                                  RunRangeItems(input.data(), output.data(), range.begin(),
                                                range.end() - range.begin());
                              });
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRangeItems);
}
#endif

// Registers the powers of two below the maximum, then the maximum itself. A maximum of 7 gives 1,
// 2, 4, 7; a maximum of 8 gives 1, 2, 4, 8 without a duplicate, since the loop stops short of it;
// a maximum of 1 gives just 1.
void WorkerCounts(benchmark::internal::Benchmark* benchmark)
{
    int maximum = MaximumWorkers();
    for (int workers = 1; workers < maximum; workers *= 2)
        benchmark->Arg(workers);
    benchmark->Arg(maximum);
}

// Adds a run with 0 workers, which shows the overhead when no worker thread exists to take the
// jobs.
void OverheadWorkerCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(0);
    WorkerCounts(benchmark);
}
}  // namespace

// Wall-clock time is used because the jobs run on other threads, whose work the main thread's CPU
// time would leave out.
BENCHMARK(BM_ScheduleSingleJobs)->Apply(OverheadWorkerCounts)->ArgName("workers")->UseRealTime();
BENCHMARK(BM_ScheduleIndexedJobs)->Apply(OverheadWorkerCounts)->ArgName("workers")->UseRealTime();
BENCHMARK(BM_RangePlainLoop)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeJob)->Apply(WorkerCounts)->ArgName("workers")->UseRealTime()->Unit(benchmark::kMillisecond);
#if ORVEX_BENCHMARK_HAS_TBB
BENCHMARK(BM_RangeTbbParallelFor)->Apply(WorkerCounts)->ArgName("workers")->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv)
{
    // The benchmarks construct their schedulers while running, so the runtime is started before
    // them and cleaned up only after the last one has returned.
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
