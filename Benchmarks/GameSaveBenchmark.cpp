// The game data manager's Save of the main save (its 53 members built into a record, written in
// the binary serialisation format to a temporary file, flushed to the disk and renamed over the
// save) against writing the same bytes with plain write, fsync and rename (target: within
// 1.5x). After every timed save the file must hold exactly the bytes the first one wrote.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
// Static storage, which the collector scans.
Game::GameDataManager* gManager = nullptr;

const std::string& SaveFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-save-benchmark-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(SaveFolder()); });
        return pattern;
    }();
    return folder;
}

// The engine's answer for the persistent data folder, without the engine.
XelcorString* BenchmarkPersistentDataPath()
{
    return reinterpret_cast<XelcorString*>(System::String::FromUtf8(SaveFolder()));
}

std::vector<uint8_t> BytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string MainSavePath()
{
    return SaveFolder() + Game::Names::kMainSaveFile;
}

// A manager part-way through a game: every saved member away from its default.
Game::GameDataManager* StartedManager()
{
    if (gManager != nullptr)
        return gManager;
    xelcor_api_init("Benchmark");
    xelcor::AddInternalCall("OrvexEngine.Application::get_persistentDataPath",
                            reinterpret_cast<const void*>(&BenchmarkPersistentDataPath));
    RegisterGameScriptsAssembly();
    gManager = xelcor::New<Game::GameDataManager>();
    gManager->worldNumber = 3;
    gManager->currentHearts = 4;
    gManager->lastScore = 1250;
    gManager->bestScore = 1900;
    gManager->progressValueD = 7300;
    gManager->shopFlag13 = gManager->shopFlag22 = gManager->mapArrived = gManager->introSeen = true;
    gManager->offerSlotA = 14;
    gManager->offerSlotE = 21;
    gManager->itemTwentySevenCount = 6;
    return gManager;
}

void ManagerSave(benchmark::State& state)
{
    Game::GameDataManager* manager = StartedManager();
    manager->Save();
    const std::vector<uint8_t> expected = BytesOf(MainSavePath());
    for (auto _ : state)
    {
        manager->Save();
        state.PauseTiming();
        const bool written = BytesOf(MainSavePath()) == expected;
        state.ResumeTiming();
        if (!written)
        {
            state.SkipWithError("a save did not leave the main save's bytes");
            break;
        }
    }
    state.counters["bytes"] = double(expected.size());
}
BENCHMARK(ManagerSave)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The same bytes with the system calls alone: into a temporary file, to the disk, over the save.
void PlainWriteFsyncRename(benchmark::State& state)
{
    StartedManager()->Save();
    const std::vector<uint8_t> bytes = BytesOf(MainSavePath());
    const std::string path = MainSavePath();
    const std::string temporary = path + ".tmp";
    for (auto _ : state)
    {
        const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = descriptor >= 0 && write(descriptor, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                             fsync(descriptor) == 0;
        const bool closed = descriptor >= 0 && close(descriptor) == 0;
        const bool renamed = std::rename(temporary.c_str(), path.c_str()) == 0;
        state.PauseTiming();
        const bool kept = BytesOf(path) == bytes;
        state.ResumeTiming();
        if (!written || !closed || !renamed || !kept)
        {
            state.SkipWithError("a write did not leave the main save's bytes");
            break;
        }
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(PlainWriteFsyncRename)->Iterations(200)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
