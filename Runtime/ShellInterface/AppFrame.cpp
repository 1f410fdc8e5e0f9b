/*
 * Runs the shell's frame, input, keyboard, pause and quit steps on top of the player services, and
 * reads player settings for the shell. A quit request is just a flag: AppRequestQuit raises it,
 * and the next AppQuitIfRequested, also called after each player loop, acts on it. Callbacks and
 * service pointers may be null and are tested before use; settings that are not there give 0 or
 * false.
 */
#include "Runtime/ShellInterface/AppFrame.h"

#include <algorithm>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/PlatformIOS/PlayerPreferences.h"
#include "Runtime/ShellInterface/AppStartup.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
// Set by AppQueueKeyboardShow and used up by AppKeyboardStep; several requests before one step
// give one show.
bool gKeyboardShowQueued = false;

void RunShellCallback(void (*callback)())
{
    if (callback != nullptr)
        callback();
}

// Without an input service the flag counts as not set.
bool IsQuitFlagSet()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    return services.inputQuitRequested != nullptr && services.inputQuitRequested();
}
}  // namespace

void AppPlayerLoop()
{
    AppPlayerLoopStep(false);
}

void AppPlayerLoopStep(bool batchMode)
{
    // The loop comes before the quit check, so a quit requested during this frame takes effect at
    // its end.
    PlayerLoop();
    AppQuitIfRequested();
}

void AppRequestQuit()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (services.setInputQuitFlag != nullptr)
        services.setInputQuitFlag();
}

bool AppQuitIfRequested()
{
    // The shutdown test keeps a flag that is still set from shutting down the engine a second
    // time.
    if (AppIsEngineShutDown() || !IsQuitFlagSet())
        return false;
    // The engine is shut down before the shell hears of the quit, so the callback must not count
    // on a running engine.
    AppShutdownEngine();
    RunShellCallback(GetShellCallbacks().requestQuit);
    return true;
}

void AppInputStep()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    // Device motion is updated first, then the engine's touches, then the shell's own touch step.
    RunShellCallback(GetShellCallbacks().updateDeviceMotion);
    TouchFrameUpdate();
    RunShellCallback(GetShellCallbacks().touchFrameUpdate);
}

void AppKeyboardStep()
{
    if (!gKeyboardShowQueued)
        return;
    RunShellCallback(GetShellCallbacks().keyboardShow);
    gKeyboardShowQueued = false;
}

void AppQueueKeyboardShow()
{
    gKeyboardShowQueued = true;
}

void AppSetFocus(bool focused)
{
    SendApplicationFocus(focused);
}

void AppSetPaused(bool paused)
{
    SetPlayerPause(paused ? kPlayerPaused : kPlayerRunning);
    // A paused application may be ended by the system without another word.
    if (paused)
        PlayerPreferences::Sync();
}

bool AppIsPaused()
{
    return GetPlayerPause() == kPlayerPaused;
}

int AppGetTargetFrameRate()
{
    // For example -1 gives 30, 45 stays 45 and 120 gives 60.
    int rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

int AppBackgroundBehavior()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? settings->iosAppInBackgroundBehavior : 0;
}

int AppAccelerometerFrequency()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? settings->accelerometerFrequency : 0;
}

bool AppUseOSAutorotation()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr && settings->useOSAutorotation;
}

bool AppDisableDepthAndStencil()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr && settings->disableDepthAndStencilBuffers;
}

int AppGetMSAASampleCount()
{
    constexpr int32_t kMostSurfaceSamples = 4;
    const PlayerFrameServices& services = GetPlayerFrameServices();
    const int32_t samples = services.qualityAntiAliasing != nullptr ? services.qualityAntiAliasing() : 0;
    // A level of 8 gives 4 and a negative one 0; without a quality service the count is 0.
    return std::clamp(samples, int32_t(0), kMostSurfaceSamples);
}

void AppFlushGfxBeforeReorient()
{
    if (GfxDevice* device = PeekGfxDevice())
        device->FinishRendering();
}

bool AppIsLinearColorSpace()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr && settings->GetActiveColorSpace() == 1;
}
