#pragma once

// The whole-folder fuzz programs' engine: started once per process as the player starts it
// (the runtime, the player's classes and managed modules, the persistent manager on a copy of
// the data builder's folder, the global managers, graphics on the recording device), then each
// input replaces one file of that folder and is played as the player plays its first scene: the
// scene loads and awakes, a few frames run, and the scene with every asset nothing uses any
// more is unloaded again so the next input starts from the same state.
//
// The folder is written by the data builder when the program is built (ORVEX_FUZZ_PLAYER_DATA
// names the bundle folder that holds its "Data").

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/Support/InProcessPlayer.h"

namespace player_data_fuzzing
{
constexpr int kFramesPerInput = 3;

// A private copy of the built folder, so the inputs written into it leave the build's own alone.
inline std::string CopyBuiltBundle()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-player-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    std::filesystem::copy(ORVEX_FUZZ_PLAYER_DATA, pattern, std::filesystem::copy_options::recursive);
    return pattern;
}

inline const std::string& DataFolder()
{
    static const std::string bundle = CopyBuiltBundle();
    static const std::string data = bundle + "/Data";
    return data;
}

// At exit the engine shuts down as the player's does, so what it still holds is released.
inline void ShutDownAndRemoveCopiedBundle()
{
    AppShutdownEngine();
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(DataFolder()).parent_path(), error);
}

inline void StartPlayerEngine()
{
    in_process_player::StartPlayerEngine(std::filesystem::path(DataFolder()).parent_path().string(),
                                         &in_process_player::RegisterRenderingPlayerClasses, &RegisterGameManagedAssemblies,
                                         &SilenceConsoleForFuzzing);
    std::atexit(&ShutDownAndRemoveCopiedBundle);
}

inline void WriteDataFile(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream file(DataFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Plays the folder with `name` holding the input; the file keeps the input until the next one.
inline void PlayWithDataFile(const char* name, const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartPlayerEngine();
        return true;
    }();
    (void)started;
    WriteDataFile(name, data, size);
    PlayerLoadFirstScene();
    for (int frame = 0; frame < kFramesPerInput; ++frame)
        in_process_player::RunFrame();
    DestroyPreviousSceneObjects();
    GarbageCollectSharedAssets(true);
}
}  // namespace player_data_fuzzing
