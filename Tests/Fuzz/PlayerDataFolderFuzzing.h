#pragma once

// The whole-folder fuzz programs: the cube scene's data folder, written by the data builder's
// test build when the program is built (ORVEX_FUZZ_PLAYER_DATA names the bundle folder that holds
// its "Data"), played in process with each input replacing one of its files: the first scene loads
// and awakes, a few frames run on the recording device, and the scene is unloaded again.

#include <cstddef>
#include <cstdint>

#include "Game/GameScripts/GameAssembly.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Tests/Support/PlayerDataFolderRun.h"

namespace player_data_fuzzing
{
constexpr int kFramesPerInput = 3;

inline void RegisterCubeSceneAssemblies()
{
    RegisterGameManagedAssemblies();
    RegisterPlayerSceneScriptsAssembly();
}

// Plays the folder with `name` holding the input; the file keeps the input until the next one.
inline void PlayWithDataFile(const char* name, const uint8_t* data, size_t size)
{
    player_data_folder_run::Start start;
    start.builtBundle = ORVEX_FUZZ_PLAYER_DATA;
    start.registerAssemblies = &RegisterCubeSceneAssemblies;
    start.printHook = &SilenceConsoleForFuzzing;
    player_data_folder_run::StartOnce(start);
    player_data_folder_run::WriteDataFile(name, data, size);
    player_data_folder_run::PlayFirstScene(kFramesPerInput);
    player_data_folder_run::UnloadScene();
}
}  // namespace player_data_fuzzing
