// The player's own frame on the project's scene: the data builder writes the data folder once,
// then the player runs it headless on llvmpipe at its game view's size, twice, for a short and a
// long run; the difference between the two runs divided by the extra frames is the cost of one
// frame without start-up and shut-down. Reported beside the plain-call quad frame of the GLES
// benchmarks (GLESQuadFrame.h) in the same run.
//
// The player's GLES device is not threaded, so its render thread is the main thread: the
// counters give the whole process's CPU time per frame (main thread and llvmpipe's rasteriser
// threads) and the time per frame on the clock. The player's frames are paced by its display
// link (30 a second), so the clock figure is the pacing, and the CPU figure is the cost.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "Benchmarks/GLESQuadFrame.h"

extern char** environ;

namespace
{
constexpr int kShortRunFrames = 10;
constexpr int kLongRunFrames = 70;

struct RunCost
{
    double cpuSeconds = 0;
    double wallSeconds = 0;
    bool ok = false;
};

double Seconds(const timeval& time)
{
    return double(time.tv_sec) + double(time.tv_usec) * 1e-6;
}

double Now()
{
    timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

// Runs a program with its output discarded and answers the CPU and clock time it took.
RunCost RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    RunCost cost;
    const double start = Now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid)
        {
            cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            cost.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        }
    }
    cost.wallSeconds = Now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return cost;
}

// The data folder, written once per run and removed when the program ends.
struct BenchmarkBundle
{
    std::string path;
    ~BenchmarkBundle()
    {
        std::error_code error;
        if (!path.empty())
            std::filesystem::remove_all(path, error);
    }
};

const std::string& BundleFolder()
{
    static const BenchmarkBundle bundle{[] {
        char pattern[] = "/tmp/orvex-player-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string path = made != nullptr ? made : "";
        if (!path.empty() && !RunProgram({ORVEX_DATABUILDER_EXECUTABLE, path + "/Data", "-content", ORVEX_PLAYER_SCENE_CONTENT_FOLDER, "-generated",
                                                ORVEX_GENERATED_CONTENT_FOLDER}).ok)
            path.clear();
        return path;
    }()};
    return bundle.path;
}

RunCost RunPlayer(int frames)
{
    return RunProgram({ORVEX_PLAYER_EXECUTABLE, "-bundle", BundleFolder(), "-frames", std::to_string(frames)});
}

void PlayerSceneFrame(benchmark::State& state)
{
    if (BundleFolder().empty())
    {
        state.SkipWithError("the data builder could not write the data folder");
        return;
    }
    double cpuPerFrame = 0;
    double wallPerFrame = 0;
    for (auto _ : state)
    {
        const RunCost shortRun = RunPlayer(kShortRunFrames);
        const RunCost longRun = RunPlayer(kLongRunFrames);
        if (!shortRun.ok || !longRun.ok)
        {
            state.SkipWithError("the player did not run to its end");
            return;
        }
        const double extraFrames = double(kLongRunFrames - kShortRunFrames);
        cpuPerFrame = (longRun.cpuSeconds - shortRun.cpuSeconds) / extraFrames;
        wallPerFrame = (longRun.wallSeconds - shortRun.wallSeconds) / extraFrames;
        state.SetIterationTime(cpuPerFrame);
    }
    state.counters["process_cpu_ms_per_frame"] = cpuPerFrame * 1e3;
    state.counters["clock_ms_per_frame"] = wallPerFrame * 1e3;
}
}  // namespace

BENCHMARK(PlayerSceneFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GLESQuadFrame::PlainGLFrame)->Apply(GLESQuadFrame::WithSpread);
BENCHMARK_MAIN();
