// The headless player: starts the engine without a display on a data folder, runs a number of
// frames of the player loop, quits through the input manager's quit flag and shuts down.
//
//   OrvexPlayer [-bundle <folder>] [-frames <count>]
//
// The data folder is <bundle folder>/Data; the bundle folder defaults to the folder that holds
// the executable. -frames defaults to 120.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
constexpr long kDefaultFrameCount = 120;
constexpr long kMaximumFrameCount = 1000000;

// The input manager's quit flag until the input subsystem binds its own.
bool gQuitRequested = false;
int gFixedStepsRun = 0;

void RequestQuit()
{
    gQuitRequested = true;
}

bool IsQuitRequested()
{
    return gQuitRequested;
}

bool ParseFrameCount(const std::string& text, long& count)
{
    if (text.empty() || text.size() > 7)
        return false;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
    }
    count = std::strtol(text.c_str(), nullptr, 10);
    return count <= kMaximumFrameCount;
}

// The data folder becomes the current directory, so every folder the player is given is made
// absolute first.
std::string AbsoluteFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string ExecutableFolder(const char* argv0)
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error)
        executable = AbsoluteFolder(argv0 != nullptr ? argv0 : ".");
    return executable.parent_path().string();
}

void InstallHeadlessServices()
{
    InstallSceneGraphFrameServices();
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.setInputQuitFlag = &RequestQuit;
    services.inputQuitRequested = &IsQuitRequested;
}

void PrintFirstScene()
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    RuntimeScene* active = scenes.GetActiveScene();
    if (active == nullptr)
    {
        std::printf("Player: no scene is active after loading \"level0\"\n");
        return;
    }
    std::printf("Player: first scene \"%s\" (level0) is the active scene; scenes loaded: %d, root objects: %d\n",
                active->GetPath().c_str(), scenes.GetLoadedSceneCount(), active->GetRootCount());
}

int Fail(const char* what)
{
    std::printf("   %s\n", what);
    PlayerCleanup();
    RuntimeCleanup();
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    InstallRuntimeFileSystemHooks();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterPlayerClasses();
    RegisterSceneManagementClasses();
    BindPlaceholderGlobalManagers();
    RuntimeInitialize();
    ParseCommandLine(argc, argv);

    long frameCount = kDefaultFrameCount;
    if (HasCommandLineArgument("frames") && !ParseFrameCount(GetCommandLineArgumentValue("frames"), frameCount))
    {
        std::fprintf(stderr, "OrvexPlayer: -frames takes a whole number from 0 to %ld\n", kMaximumFrameCount);
        RuntimeCleanup();
        return 2;
    }
    std::string bundleFolder = HasCommandLineArgument("bundle") ? AbsoluteFolder(GetCommandLineArgumentValue("bundle"))
                                                                : ExecutableFolder(argv[0]);
    std::string dataFolder = AppendPathComponent(bundleFolder, "Data");
    InstallHeadlessServices();

    std::printf("Player: data folder %s\n", dataFolder.c_str());
    if (!PlayerInitEngineNoGraphics(dataFolder, bundleFolder))
        return Fail("engine intialization failed");
    PlayerSettings& settings = GetPlayerSettings();
    std::printf("Player: engine started without graphics; product \"%s\", default orientation %d\n",
                settings.productName.c_str(), settings.defaultScreenOrientation);
    if (!PlayerInitEngineGraphics())
        return Fail("gfx intialization failed");
    std::printf("Player: headless graphics stage done, global managers loaded\n");
    PlayerLoadFirstScene();
    PrintFirstScene();
    SendApplicationFocus(true);

    long framesRun = 0;
    while (!IsQuitRequested())
    {
        if (framesRun == frameCount)
        {
            // What a script's quit does: the flag is raised and the shell stops at the next tick.
            GetPlayerFrameServices().setInputQuitFlag();
            continue;
        }
        PlayerLoop();
        gFixedStepsRun += GetLastFrameFixedStepCount();
        ++framesRun;
    }
    std::printf("Player: ran %ld frames (%d fixed steps), then quit through the input manager's quit flag\n", framesRun,
                gFixedStepsRun);

    PlayerCleanup();
    RuntimeCleanup();
    std::printf("Player: shut down in order\n");
    return 0;
}
