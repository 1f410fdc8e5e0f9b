/*
 * Turns the shell's start-up and shutdown calls into ordered engine steps. The runtime stage gives
 * the engine function pointers for quitting, frame-rate changes, preference strings and the start
 * of a scene load, through which the engine reaches back into this layer. The stage without
 * graphics reads the build's data; after that a requested scene name can be turned into the index
 * that the first scene load uses. The name therefore has to be set before that stage runs. The
 * variables at the top carry this state from one call to the next.
 */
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
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

namespace
{
// Set before the clean-up begins and not cleared in this code, so the engine is shut down at most
// once per process.
bool gEngineShutDown = false;
// The scene the player was asked to start on, by name (the first of the build when empty), and
// its build index once the build settings are read.
std::string gFirstSceneName;
int gFirstSceneIndex = 0;
// The quit flag before the input manager is loaded, and after a build that has none.
bool gQuitRequestedWithoutInputManager = false;

// std::exit runs static destructors and exit handlers but does not unwind the stack, so the locals
// of the calling start-up steps are not destroyed.
[[noreturn]] void FailStartup(const char* reason)
{
    PrintConsole("   %s\n", reason);
    std::exit(1);
}

// A quit asked for before the input manager exists goes into the fallback flag.
// IsInputQuitRequested combines both sources, so that early request still counts once the manager
// is loaded.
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

// The callback is looked up at each change, so the shell may install or replace it after the
// services are set up.
void TellShellFrameRateChanged(int rate)
{
    if (GetShellCallbacks().frameRateChanged != nullptr)
        GetShellCallbacks().frameRateChanged(rate);
}

void InstallPlayerServices()
{
    InstallSceneGraphFrameServices();
    PlayerFrameServices& services = GetPlayerFrameServices();
    // Assigned after InstallSceneGraphFrameServices, so these three entries stand even if that
    // call filled them.
    services.setInputQuitFlag = &SetInputQuitFlag;
    services.inputQuitRequested = &IsInputQuitRequested;
    services.deferredApplicationEvents = &DispatchPendingShellEvents;
    SetTargetFrameRateChangedFunction(&TellShellFrameRateChanged);
}

// A null key is looked up as the empty key, so null does not reach the preferences.
std::string ReadPlayerPrefString(const char* key)
{
    return PlayerPreferences::GetString(key != nullptr ? key : "", std::string());
}

// A null value is stored as an empty string; it does not remove the key.
void WritePlayerPrefString(const char* key, const char* value)
{
    PlayerPreferences::SetString(key != nullptr ? key : "", value != nullptr ? value : "");
}

// The build's scenes by their short names, for the message that refuses an unknown one.
std::string BuildSceneNames(const BuildSettings& buildSettings)
{
    std::string names;
    for (int i = 0; i < buildSettings.GetSceneCount(); ++i)
    {
        if (i > 0)
            names += ", ";
        // A scene path such as "Levels/Intro.unity" is listed as "Intro".
        names += RemovePathExtension(GetLastPathComponent(buildSettings.GetScenePath(i)));
    }
    return names.empty() ? "none" : names;
}

// Runs after the engine has read its data, because the index comes from the build settings. An
// empty name keeps index 0. Missing build settings give -1, the same as an unknown name, and so
// also end the start-up, with "none" as the list of scenes.
void ResolveFirstScene()
{
    if (gFirstSceneName.empty())
        return;
    const BuildSettings* buildSettings = FindBuildSettings();
    gFirstSceneIndex = buildSettings != nullptr ? buildSettings->GetSceneIndex(gFirstSceneName) : -1;
    if (gFirstSceneIndex >= 0)
        return;
    const std::string reason = "the build lists no scene named \"" + gFirstSceneName +
                               "\" (its scenes: " + (buildSettings != nullptr ? BuildSceneNames(*buildSettings) : "none") + ")";
    FailStartup(reason.c_str());
}

// Without player settings the screen manager keeps the state it already has.
void InitializeScreenManager()
{
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    const PlayerSettings* settings = FindPlayerSettings();
    if (settings == nullptr)
        return;
    // Four neighbouring bools: right comes before left here, and the compiler would not notice a
    // swap.
    screen.InitAutorotation(settings->allowedAutorotateToPortrait, settings->allowedAutorotateToPortraitUpsideDown,
                            settings->allowedAutorotateToLandscapeRight, settings->allowedAutorotateToLandscapeLeft);
    int orientation = ScreenManagerIPhone::OrientationForDefaultSetting(settings->defaultScreenOrientation);
    // An unknown orientation is not requested, which leaves just the autorotation choices above in
    // effect.
    if (orientation != kScreenOrientationUnknown)
        screen.RequestOrientation(orientation);
}
}  // namespace

// The file hooks, classes and placeholder managers are registered before RuntimeInitialize; the
// command line and the service pointers follow it. Keep new steps on the side of that call they
// depend on.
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
    // Mounted before the engine initialises, so "res:" paths can already be served while it reads
    // its data.
    MountAssetCatalogFileSystem();
    if (!PlayerInitEngineNoGraphics(dataFolder, bundle))
        FailStartup("engine intialization failed");
    ResolveFirstScene();
    InitializeScreenManager();
}

void AppInitGraphics()
{
    if (!InitializeShellGraphicsDevice(AppGetRenderingAPI()))
        FailStartup("gfx device intialization failed");
    // Touches are cleared before the shell hears that graphics are ready, so a touch delivered
    // from that callback onwards is not wiped by this reset.
    ResetTouches();
    SetInputFrame(1);
    if (GetShellCallbacks().notifyGfxInited != nullptr)
        GetShellCallbacks().notifyGfxInited();
    if (!PlayerInitEngineGraphics())
        FailStartup("gfx intialization failed");
    // The sensors start last, once the graphics stage has succeeded.
    if (GetShellCallbacks().startMotionSensors != nullptr)
        GetShellCallbacks().startMotionSensors();
}

// The name is turned into an index in AppInitWithoutGraphics. Setting it later just puts the index
// back to 0, and AppLoadFirstScene then loads the first scene.
void AppSetFirstSceneName(const std::string& name)
{
    gFirstSceneName = name;
    gFirstSceneIndex = 0;
}

void AppLoadFirstScene()
{
    PlayerLoadFirstScene(gFirstSceneIndex);
}

void AppShutdownEngine()
{
    if (gEngineShutDown)
        return;
    // Set ahead of the clean-up, so a call made from within it returns at once and
    // AppIsEngineShutDown already answers true.
    gEngineShutDown = true;
    PlayerCleanup();
    // Preferences are written out after the player clean-up, so values changed during it are
    // included.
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
