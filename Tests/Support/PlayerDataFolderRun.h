#pragma once

// A built data folder played in process as the player plays it (header only, for programs that
// link the player's engine libraries): the engine started once per process as the player starts
// it (the runtime, the classes and managed modules given, the persistent manager on a private
// copy of the built bundle folder, the global managers, graphics on the recording device), then
// the first scene loaded and frames run. Between plays a file of the copied folder may be
// replaced, and the scene with every asset nothing uses any more is unloaded again, so the next
// play starts from the same state. Serves the whole-folder fuzz targets. (The game's end-to-end
// tests run the player's own start-up instead: Tests/Game/GameSession.h.)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"
#include "Tests/Support/InProcessPlayer.h"

namespace player_data_folder_run
{
// What the engine is started with.
struct Start
{
    std::string builtBundle;  // the folder holding the built "Data"
    void (*registerClasses)() = &in_process_player::RegisterRenderingPlayerClasses;
    void (*registerAssemblies)() = nullptr;
    ConsolePrintHook printHook = nullptr;
};

// A private copy of the built folder, so the files written into it leave the build's own alone.
inline std::string CopyBundle(const std::string& builtBundle)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-player-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    std::filesystem::copy(builtBundle, pattern, std::filesystem::copy_options::recursive);
    return pattern;
}

inline std::string& CopiedBundle()
{
    static std::string bundle;
    return bundle;
}

inline std::string DataFolder()
{
    return CopiedBundle() + "/Data";
}

// At exit the engine shuts down as the player's does, so what it still holds is released.
inline void ShutDownAndRemoveCopiedBundle()
{
    AppShutdownEngine();
    std::error_code error;
    std::filesystem::remove_all(CopiedBundle(), error);
}

// The engine on a copy of the bundle; later calls do nothing.
inline void StartOnce(const Start& start)
{
    static const bool started = [&start] {
        CopiedBundle() = CopyBundle(start.builtBundle);
        in_process_player::StartPlayerEngine(CopiedBundle(), start.registerClasses, start.registerAssemblies, start.printHook);
        std::atexit(&ShutDownAndRemoveCopiedBundle);
        return true;
    }();
    (void)started;
}

inline void WriteDataFile(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream file(DataFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

inline void PlayFirstScene(int frames)
{
    PlayerLoadFirstScene();
    for (int frame = 0; frame < frames; ++frame)
        in_process_player::RunFrame();
}

inline void UnloadScene()
{
    DestroyPreviousSceneObjects();
    GarbageCollectSharedAssets(true);
}
}  // namespace player_data_folder_run
