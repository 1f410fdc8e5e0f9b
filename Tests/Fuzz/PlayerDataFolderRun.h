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
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/Mono/PlayerGameAssemblies.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/ShellInterface/AppStartup.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace player_data_fuzzing
{
constexpr int kFramesPerInput = 3;
constexpr int kBackBufferSize = 64;

// Reports the renderer of no real device, for which every program type counts as supported,
// so the scene's shaders are kept and drawn with; keeps no calls, which over millions of frames would only
// fill memory.
class ForgetfulDevice : public RecordingGfxDevice
{
public:
    ForgetfulDevice() : RecordingGfxDevice(kGfxRendererNull) {}

    void BeginFrame() override
    {
        ClearCalls();
        RecordingGfxDevice::BeginFrame();
    }
};

inline bool StartRecordingDevice(RenderingAPI)
{
    static ForgetfulDevice device;
    RenderSurface* color = device.AllocRenderSurface(true);
    RenderSurface* depth = device.AllocRenderSurface(false);
    color->width = depth->width = kBackBufferSize;
    color->height = depth->height = kBackBufferSize;
    device.SetBackBufferColorDepthSurface(color, depth);
    device.FreeRenderSurface(color);
    device.FreeRenderSurface(depth);
    SetGfxDevice(&device);
    return true;
}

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
    static char programName[] = "PlayerDataFolderFuzz";
    static char* arguments[] = {programName, nullptr};
    const std::string& data = DataFolder();
    AppInitRuntime(1, arguments);
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMeshClasses();
    RegisterLightingClasses();
    RegisterCameraRenderingClasses();
    RegisterEngineBindings();
    SetPlayerGameAssemblyRegistration(&RegisterGameManagedAssemblies);
    SetConsolePrintHook(&SilenceConsoleForFuzzing);
    GetShellGraphicsDeviceHooks().initialize = &StartRecordingDevice;
    AppInitWithoutGraphics(std::filesystem::path(data).parent_path().c_str());
    AppInitGraphics();
    std::atexit(&ShutDownAndRemoveCopiedBundle);
}

inline void WriteDataFile(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream file(DataFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

inline void RunFrame()
{
    AppInputStep();
    AppStartFrameRendering(nullptr, nullptr);
    AppPlayerLoop();
    AppEndFrameRendering();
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
        RunFrame();
    DestroyPreviousSceneObjects();
    GarbageCollectSharedAssets(true);
}
}  // namespace player_data_fuzzing
