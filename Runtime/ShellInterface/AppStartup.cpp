#include "Runtime/ShellInterface/AppStartup.h"

#include <cstdlib>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/CommandLine/PlayerPrefFlags.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/PlatformIOS/PlayerPreferences.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AssetCatalogFileSystemHandler.h"
#include "Runtime/ShellInterface/KeyboardBridge.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/ShellInterface/MotionInput.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

namespace
{
bool gEngineShutDown = false;
// The quit flag before the input manager is loaded, and after a build that has none.
bool gQuitRequestedWithoutInputManager = false;

[[noreturn]] void FailStartup(const char* reason)
{
    PrintConsole("   %s\n", reason);
    std::exit(1);
}

void SetInputQuitFlag()
{
    if (InputManager* input = GetInputManagerPtr())
        input->RequestQuit();
    else
        gQuitRequestedWithoutInputManager = true;
}

bool IsInputQuitRequested()
{
    InputManager* input = GetInputManagerPtr();
    return gQuitRequestedWithoutInputManager || (input != nullptr && input->GetQuitRequested());
}

void TellShellFrameRateChanged(int rate)
{
    if (GetShellCallbacks().frameRateChanged != nullptr)
        GetShellCallbacks().frameRateChanged(rate);
}

void InstallPlayerServices()
{
    InstallSceneGraphFrameServices();
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.setInputQuitFlag = &SetInputQuitFlag;
    services.inputQuitRequested = &IsInputQuitRequested;
    services.deferredApplicationEvents = &DispatchPendingShellEvents;
    SetTargetFrameRateChangedFunction(&TellShellFrameRateChanged);
}

std::string ReadPlayerPrefString(const char* key)
{
    return PlayerPreferences::GetString(key != nullptr ? key : "", std::string());
}

void WritePlayerPrefString(const char* key, const char* value)
{
    PlayerPreferences::SetString(key != nullptr ? key : "", value != nullptr ? value : "");
}

void InitializeScreenManager()
{
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    const PlayerSettings* settings = FindPlayerSettings();
    if (settings == nullptr)
        return;
    screen.InitAutorotation(settings->allowedAutorotateToPortrait, settings->allowedAutorotateToPortraitUpsideDown,
                            settings->allowedAutorotateToLandscapeRight, settings->allowedAutorotateToLandscapeLeft);
    int orientation = ScreenManagerIPhone::OrientationForDefaultSetting(settings->defaultScreenOrientation);
    if (orientation != kScreenOrientationUnknown)
        screen.RequestOrientation(orientation);
}
}  // namespace

void AppInitRuntime(int argc, char** argv)
{
    InstallRuntimeFileSystemHooks();
    RegisterPlayerEngineClasses();
    RegisterScreenManagerIPhone();
    BindPlaceholderGlobalManagers();
    RuntimeInitialize();
    ParseCommandLine(argc, argv);
    InstallPlayerServices();
    InstallScriptingShellServices();
    InstallPlayerPrefStringAccess(&ReadPlayerPrefString, &WritePlayerPrefString);
    SetSceneLoadStartHook(&KeyboardClose);
}

void AppInitWithoutGraphics(const char* bundlePath)
{
    std::string bundle = bundlePath != nullptr ? bundlePath : "";
    std::string dataFolder = AppendPathComponent(bundle, "Data");
    MountAssetCatalogFileSystem();
    if (!PlayerInitEngineNoGraphics(dataFolder, bundle))
        FailStartup("engine intialization failed");
    InitializeScreenManager();
}

void AppInitGraphics()
{
    if (!InitializeShellGraphicsDevice(AppGetRenderingAPI()))
        FailStartup("gfx device intialization failed");
    ResetTouches();
    SetInputFrame(1);
    if (GetShellCallbacks().notifyGfxInited != nullptr)
        GetShellCallbacks().notifyGfxInited();
    if (!PlayerInitEngineGraphics())
        FailStartup("gfx intialization failed");
    if (GetShellCallbacks().startMotionSensors != nullptr)
        GetShellCallbacks().startMotionSensors();
}

void AppLoadFirstScene()
{
    PlayerLoadFirstScene();
}

void AppShutdownEngine()
{
    if (gEngineShutDown)
        return;
    gEngineShutDown = true;
    PlayerCleanup();
    PlayerPreferences::Sync();
    UnmountAssetCatalogFileSystem();
    RuntimeCleanup();
    ResetInputForShutdown();
}

bool AppIsEngineShutDown()
{
    return gEngineShutDown;
}

void AppSetLogHook(ConsolePrintHook hook)
{
    SetConsolePrintHook(hook);
}

int AppInitCallbacksArgument()
{
    return 1;
}
