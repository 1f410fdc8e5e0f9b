#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"

#include "Runtime/CoreServices/Messaging/NativeMessageQueue.h"
#include "Runtime/CoreServices/Messaging/StreamedLoad.h"
#include "Runtime/CoreServices/Modules/IAudio.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
void StartTimeFrameWithTimeManager(float, int)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->Update();
}

bool StepFixedTimeWithTimeManager()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr && time->StepFixedTime();
}

void TimeManagerAfterPause()
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->DidChangePause();
}

void StartTimeManagerClock(float)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime(true);
}
void UpdateInputManager()
{
    if (InputManager* input = GetInputManagerPtr())
        input->Update();
}

void AdvanceInputManagerFrame()
{
    if (InputManager* input = GetInputManagerPtr())
        input->NextFrame();
}

void UpdateDelayedCalls(int modeMask)
{
    if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
        delayed->Update(modeMask);
}

void UpdateBehaviours()
{
    if (BehaviourManagersExist())
        GetBehaviourManager().Update();
}

void UpdateFixedBehaviours()
{
    if (BehaviourManagersExist())
        GetFixedBehaviourManager().Update();
}

void UpdateLateBehaviours()
{
    if (BehaviourManagersExist())
        GetLateBehaviourManager().Update();
}

void UpdateUpdateManager()
{
    if (BehaviourManagersExist())
        GetUpdateManager().Update();
}

// Loads asked for during earlier frames become live here.
void UpdatePreloading()
{
    GetPreloadManager().UpdatePreloading();
}

// Quitting integrates the loads already read and abandons the ones still waiting.
void StopPreloading()
{
    StopPreloadManager();
}

// Late in the frame, after the scripts' late updates.
void DeliverQueuedNativeMessages()
{
    DeliverNativeMessages(GetNativeMessageQueue());
}

// The end of every frame: a resolution asked for during the frame takes effect, and the GUI's
// events of this frame are gone before the next frame's arrive.
void EndFrameForScreenAndGUI()
{
    if (ScreenManager* screen = GetScreenManager())
        screen->ApplyRequestedResolution();
    GetGUIEventManager().Clear();
}

// Audio follows the application's pause and stops with its quit, when the audio module is there.
void PauseAudioModule(bool paused)
{
    if (IAudio* audio = GetAudioInterface())
        audio->SetApplicationPause(paused);
}

void StopAudioModuleSources()
{
    if (IAudio* audio = GetAudioInterface())
        audio->MediaPlayersQuit();
}

// A camera is a behaviour; without the rendering subsystem its enabled flag is all there is to ask.
// Without build settings the build default holds: scripts get their mouse events.
bool BuildUsesOnMouseEvents()
{
    const BuildSettings* settings = FindBuildSettings();
    return settings == nullptr || settings->usesOnMouseEvents;
}

bool IsCameraBehaviourEnabled(Component& camera)
{
    return !camera.IsDerivedFrom(Behaviour::kClassID) || static_cast<Behaviour&>(camera).GetEnabled();
}
}  // namespace

void InstallSceneGraphFrameServices()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.startTimeFrame = &StartTimeFrameWithTimeManager;
    services.stepFixedTime = &StepFixedTimeWithTimeManager;
    services.timeAfterPause = &TimeManagerAfterPause;
    services.startTimeClock = &StartTimeManagerClock;
    services.inputUpdate = &UpdateInputManager;
    services.inputNextFrame = &AdvanceInputManagerFrame;
    services.delayedCallUpdate = &UpdateDelayedCalls;
    services.behaviourUpdate = &UpdateBehaviours;
    services.fixedBehaviourUpdate = &UpdateFixedBehaviours;
    services.lateBehaviourUpdate = &UpdateLateBehaviours;
    services.updateManagerUpdate = &UpdateUpdateManager;
    services.updatePreloading = &UpdatePreloading;
    services.stopPreloadManager = &StopPreloading;
    services.updateStreamLoads = &UpdateStreamedLoads;
    services.runQueuedSendMessages = &DeliverQueuedNativeMessages;
    services.endOfFrameMaintenance = &EndFrameForScreenAndGUI;
    services.setAudioPaused = &PauseAudioModule;
    services.stopAudioSources = &StopAudioModuleSources;
    services.usesOnMouseEvents = &BuildUsesOnMouseEvents;
    SetCameraEnabledFunction(&IsCameraBehaviourEnabled);
}
