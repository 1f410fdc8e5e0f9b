#pragma once

// What the game's frame benchmarks share: the main thread's CPU clock, the content's touch
// scripts played a part at a time, and the timed loop of a scene's frames, which reports each
// frame's CPU time and, beside it as "wall_ms", its time on the clock (llvmpipe's rasterising on
// its own threads included, as a peer's clock includes its own).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/TemporaryFolder.h"

namespace GameFrameTiming
{
inline double ThreadSeconds()
{
    timespec time;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

inline double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline System::String* Text(const char* text) { return System::String::FromUtf8(text); }

// A touch script of the game's content (Content/Play); empty when it cannot be read.
inline std::string ContentTouches(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_SOURCE_DIR) + "/Content/Play/" + name);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The script's lines for frames `first` to `last`, renumbered so that `first` is frame 1; the
// shots are left out, so that a benchmark writes no file its timing does not ask for.
inline std::string TouchPart(const std::string& script, long first, long last)
{
    std::istringstream lines(script);
    std::string line, part;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        long frame = 0;
        std::string action;
        if (line.empty() || line[0] == '#' || !(words >> frame >> action) || frame < first || frame > last || action == "shot")
            continue;
        part += std::to_string(frame - first + 1) + line.substr(line.find(' ')) + "\n";
    }
    return part;
}

// Runs `warmUp` frames and then the timed frames, each after `beforeFrame`, reading each timed
// frame with `read` into `frames`; sets the "wall_ms" counter. False, with the benchmark skipped,
// when the game stopped.
template <class Frame, class BeforeFrame, class Read>
bool TimeFrames(benchmark::State& state, int warmUp, std::vector<Frame>& frames, BeforeFrame beforeFrame, Read read)
{
    GameSession& session = GameSession::Start();
    for (int i = 0; i < warmUp; ++i)
    {
        beforeFrame();
        if (!session.Step(1))
        {
            state.SkipWithError("the game stopped during the warm-up");
            return false;
        }
    }
    double wallSeconds = 0.0;
    for (auto _ : state)
    {
        // The player's GLES frames add to the device's statistics; the benchmark counts one.
        GetGfxDevice()->ResetFrameStats();
        const double wallStart = WallSeconds();
        const double start = ThreadSeconds();
        beforeFrame();
        const bool ran = session.Step(1);
        state.SetIterationTime(ThreadSeconds() - start);
        wallSeconds += WallSeconds() - wallStart;
        if (!ran)
        {
            state.SkipWithError("the game stopped during the timed frames");
            return false;
        }
        frames.push_back(read());
    }
    state.counters["wall_ms"] = frames.empty() ? 0.0 : 1000.0 * wallSeconds / double(frames.size());
    return true;
}

// The last timed frame's drawing work, beside a benchmark's own counters.
template <class Frame>
void ReportLastFrameWork(benchmark::State& state, const std::vector<Frame>& frames)
{
    state.counters["last_frame_draws"] = frames.empty() ? 0 : frames.back().work.drawCalls;
    state.counters["last_frame_vertices"] = frames.empty() ? 0 : frames.back().work.vertices;
    state.counters["last_frame_sprites_in_view"] = frames.empty() ? 0 : frames.back().spritesInView;
}

// The verdict on a timed run: the frames' own check first; then one more frame, prepared as the
// timed ones were, is drawn to `shotName` and read back. The first fault skips the benchmark.
template <class BeforeFrame, class ReadBack>
void CheckTimedFrames(benchmark::State& state, std::string error, BeforeFrame&& beforeFrame, const std::string& shotName,
                      ReadBack&& readBack)
{
    beforeFrame();
    if (error.empty())
        error = readBack(GameSession::Start().Shoot(shotName));
    if (!error.empty())
        state.SkipWithError(error.c_str());
}

// Set once a plain frame has removed the game's scripts: the program's game frames, timed after
// it, would time the frame without its scripts.
inline bool gGameScriptsRemoved = false;

inline bool GameScriptsRemoved() { return gGameScriptsRemoved; }

// Skips a game frame registered after its plain frame; true when it did.
inline bool SkippedAfterScriptsRemoved(benchmark::State& state)
{
    if (gGameScriptsRemoved)
        state.SkipWithError("the plain frame ran first and removed the game's scripts");
    return gGameScriptsRemoved;
}

// The plain frames' start: every live script of the game assembly destroyed, the engine's own
// components left. The pools stay when asked (they have no per-frame work and hold the
// instances); a shot's trail forgets its shot first, so that its going returns nothing to a pool.
inline void RemoveGameScripts(bool keepPools)
{
    System::SZArray<OrvexEngine::MonoBehaviour*>* scripts = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::MonoBehaviour>();
    for (int32_t i = 0; i < int32_t(scripts->Length()); ++i)
    {
        OrvexEngine::MonoBehaviour* script = scripts->At(i);
        auto* object = reinterpret_cast<XelcorObject*>(script);
        if (!OrvexEngine::Object::op_Implicit(script) || object->klass->image->name != GameScripts::kGameAssemblyName ||
            (keepPools && xelcor::IsInstance<Quillomar::SpawnPool>(object) != nullptr))
            continue;
        if (auto* trail = xelcor::IsInstance<Game::ProjectileTrail>(object))
        {
            trail->attached = nullptr;
            trail->detached = nullptr;
        }
        OrvexEngine::Object::DestroyImmediate(script);
    }
    gGameScriptsRemoved = true;
}

// A game frame benchmark's program: the registered benchmarks run with llvmpipe on threads of
// its own (on one core it would rasterise on the calling thread; with threads of its own the main
// thread's time is the engine's and the game's, as it is on a device with a GPU), its peers
// installed first when asked, and the session and its folders gone at the end.
inline int RunGameFrameBenchmarks(int argc, char** argv, const char* program)
{
    setenv("LP_NUM_THREADS", "2", 0);
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, program);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GameSession::ShutDown();
    std::error_code ignored;
    std::filesystem::remove_all(TestRunRootFolder(), ignored);
    return 0;
}
}
