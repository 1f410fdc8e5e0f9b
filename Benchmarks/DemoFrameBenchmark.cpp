// The game's whole demonstration, frame by frame: Content/Play/Game.touches played from the title as
// the application opens on it, on the demonstration's own save (Content/Play/GameSave.dat), as
// Tests/Game/TitlePlayTests.cpp plays it: the title's tap into the menu, the held tone, the shop's
// purchase, the level select and the first level into its first wave. In process by the player's
// start-up (Tests/Game/GameSession.h), headless at 1136x640 on Mesa's llvmpipe, each frame 1/60 s
// of game time. Every frame's main-thread CPU time (CLOCK_THREAD_CPUTIME_ID; llvmpipe rasterises on
// two threads of its own, LP_NUM_THREADS, which are not in it) and its time on the clock are taken
// one frame at a time, and set under the scene that was active when the frame began.
//
// For each scene the run reports the median, the 99th percentile and the worst frame, CPU and
// clock, and the worst frame's number in the script, as counters ("<scene>_median_ms",
// "<scene>_p99_ms", "<scene>_worst_ms", "<scene>_worst_frame", "<scene>_wall_median_ms", ...) and
// as a printed table, which also names the stage of the script the worst frame falls in (its last
// shot before it); the benchmark's own time is the mean frame. A scene load's frames fall under
// the scene that asked for it until the new one is active.
//
// The demonstration plays once a program (the title opens once): run the program again for another
// repetition. Every frame must draw (the device's frame statistics), the scenes must come in the
// demonstration's order and it must end in the first level with its first wave spawned; the last
// frame is read back, and the level must show there. Otherwise the benchmark reports an error
// instead of a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Benchmarks/FrameWorkCheck.h"
#include "Benchmarks/GameFrameTiming.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// The first wave's frame of the script, its last stage (Tests/Game/TitlePlayTests.cpp).
constexpr long kFirstWave = 1183;
// The scenes the demonstration passes through, in order, by the build list's names.
const std::vector<std::string> kScenes = {"TitleOpening", "Menu", "Level"};

std::string ActiveSceneName()
{
    System::String* name = OrvexEngine::SceneManagement::SceneManager::GetSceneAt(0).get_name();
    return name != nullptr ? name->ToUtf8() : std::string();
}

struct DemoFrame
{
    long number = 0;
    std::string scene;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    FrameWork work;
};

// The scene's frames' figures, in milliseconds.
struct SceneFigures
{
    size_t frames = 0;
    double median = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
    long worstFrame = 0;
    double wallMedian = 0.0;
    double wallP99 = 0.0;
    double wallWorst = 0.0;
};

double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5));
    return values[at];
}

SceneFigures FiguresOf(const std::vector<const DemoFrame*>& frames)
{
    SceneFigures figures;
    std::vector<double> cpu, wall;
    for (const DemoFrame* frame : frames)
    {
        cpu.push_back(1000.0 * frame->cpuSeconds);
        wall.push_back(1000.0 * frame->wallSeconds);
        if (cpu.back() > figures.worst)
        {
            figures.worst = cpu.back();
            figures.worstFrame = frame->number;
        }
    }
    figures.frames = frames.size();
    figures.median = Quantile(cpu, 0.5);
    figures.p99 = Quantile(cpu, 0.99);
    figures.wallMedian = Quantile(wall, 0.5);
    figures.wallP99 = Quantile(wall, 0.99);
    figures.wallWorst = *std::max_element(wall.begin(), wall.end());
    return figures;
}

// The stage of the script a frame falls in, named by the script's last shot at or before it
// ("game-menu", "game-level-arrival"), or "start" before the first.
std::string StageOf(const std::string& script, long frame)
{
    std::istringstream lines(script);
    std::string line, stage = "start";
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        long at = 0;
        std::string action, name;
        if (line.empty() || line[0] == '#' || !(words >> at >> action) || at > frame)
            continue;
        if (action == "shot" && (words >> name))
            stage = name;
    }
    return stage;
}

// The session on the build's first scene, the title as the application opens on it, with the
// demonstration's save in its persistent folder.
GameSession& SessionOnTheDemonstrationsSave()
{
    const std::string folder = TestRunRootFolder() + "/DemoPersistent";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(ORVEX_SOURCE_DIR) + "/Content/Play/GameSave.dat", folder + Game::Names::kMainSaveFile,
                               std::filesystem::copy_options::overwrite_existing);
    GameSession::Options options;
    options.persistentFolder = folder;
    options.soundFollowsFrames = false;
    return GameSession::Start(options);
}

// Empty when the frames drew and passed through the scenes in order, else what went wrong.
std::string CheckFrames(const std::vector<DemoFrame>& frames)
{
    size_t scene = 0;
    for (const DemoFrame& frame : frames)
    {
        if (frame.work.drawCalls < 1)
            return "frame " + std::to_string(frame.number) + " of " + frame.scene + " drew nothing";
        if (frame.scene != kScenes[scene])
        {
            if (scene + 1 < kScenes.size() && frame.scene == kScenes[scene + 1])
                ++scene;
            else
                return "frame " + std::to_string(frame.number) + " ran in " + frame.scene + ", not in the demonstration's order";
        }
    }
    if (scene + 1 != kScenes.size())
        return "the demonstration ended in " + kScenes[scene] + ", not in the first level";
    if (Game::CreatureSpawner::instance == nullptr || Game::CreatureSpawner::instance->liveCreatures->get_Count() == 0)
        return "the first level's first wave was not out at the demonstration's end";
    return "";
}

// Empty when the level shows in the read-back frame: much of it is not the sky.
std::string CheckReadBack(const GameSession::Frame& frame)
{
    if (frame.width != 1136 || frame.height != 640)
        return "the last frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", not 1136x640";
    int drawn = 0;
    for (int y = 0; y < frame.height; y += 4)
        for (int x = 0; x < frame.width; x += 4)
            drawn += FramePixels::IsNotSky(frame, x, y) ? 1 : 0;
    return drawn * 16 < FramePixels::TexelArea(frame, 5000) ? "the level does not show in the last frame" : "";
}

bool played = false;

void DemoFrames(benchmark::State& state)
{
    if (played)
        return state.SkipWithError("the demonstration plays once a program: run the program again for another repetition");
    played = true;
    const std::string script = GameFrameTiming::ContentTouches("Game.touches");
    if (script.empty())
        return state.SkipWithError("Content/Play/Game.touches could not be read");
    GameSession& session = SessionOnTheDemonstrationsSave();
    if (!session.FirstScene().empty() || ActiveSceneName() != kScenes.front())
        return state.SkipWithError("the session did not start on the title as the application opens on it");
    std::vector<DemoFrame> frames;
    frames.reserve(kFirstWave);
    for (auto _ : state)
    {
        double cpuSeconds = 0.0;
        for (long number = 1; number <= kFirstWave; ++number)
        {
            DemoFrame frame;
            frame.number = number;
            frame.scene = ActiveSceneName();
            const std::string touches = GameFrameTiming::TouchPart(script, number, number);
            GetGfxDevice()->ResetFrameStats();
            const double wallStart = GameFrameTiming::WallSeconds();
            const double start = GameFrameTiming::ThreadSeconds();
            std::string cause;
            const bool ran = session.Play(touches, 1, &cause);
            frame.cpuSeconds = GameFrameTiming::ThreadSeconds() - start;
            frame.wallSeconds = GameFrameTiming::WallSeconds() - wallStart;
            if (!ran)
                return state.SkipWithError(("frame " + std::to_string(number) + " did not run: " + cause).c_str());
            frame.work = FrameWorkOf(*GetGfxDevice());
            cpuSeconds += frame.cpuSeconds;
            frames.push_back(frame);
        }
        state.SetIterationTime(cpuSeconds / double(frames.size()));
    }
    std::string error = CheckFrames(frames);
    if (error.empty())
        error = CheckReadBack(session.Shoot("DemoFrames-last"));
    if (!error.empty())
        return state.SkipWithError(error.c_str());

    std::printf("%-14s %7s %10s %10s %10s %12s %-22s %15s %12s %13s\n", "scene", "frames", "median_ms", "p99_ms", "worst_ms",
                "worst_frame", "worst_frame_stage", "wall_median_ms", "wall_p99_ms", "wall_worst_ms");
    for (const std::string& scene : kScenes)
    {
        std::vector<const DemoFrame*> ofScene;
        for (const DemoFrame& frame : frames)
            if (frame.scene == scene)
                ofScene.push_back(&frame);
        const SceneFigures figures = FiguresOf(ofScene);
        std::printf("%-14s %7zu %10.2f %10.2f %10.2f %12ld %-22s %15.2f %12.2f %13.2f\n", scene.c_str(), figures.frames,
                    figures.median, figures.p99, figures.worst, figures.worstFrame, StageOf(script, figures.worstFrame).c_str(),
                    figures.wallMedian, figures.wallP99, figures.wallWorst);
        state.counters[scene + "_frames"] = double(figures.frames);
        state.counters[scene + "_median_ms"] = figures.median;
        state.counters[scene + "_p99_ms"] = figures.p99;
        state.counters[scene + "_worst_ms"] = figures.worst;
        state.counters[scene + "_worst_frame"] = double(figures.worstFrame);
        state.counters[scene + "_wall_median_ms"] = figures.wallMedian;
        state.counters[scene + "_wall_p99_ms"] = figures.wallP99;
        state.counters[scene + "_wall_worst_ms"] = figures.wallWorst;
    }
    std::fflush(stdout);
}
}  // namespace

BENCHMARK(DemoFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return GameFrameTiming::RunGameFrameBenchmarks(argc, argv, "DemoFrameBenchmark"); }
