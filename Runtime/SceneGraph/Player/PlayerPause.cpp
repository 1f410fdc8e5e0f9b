#include "Runtime/SceneGraph/Player/PlayerPause.h"

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
int32_t gPlayerPauseState = kPlayerRunning;

template <class Function, class... Arguments>
void RunPauseService(Function function, Arguments... arguments)
{
    if (function != nullptr)
        function(arguments...);
}
}  // namespace

bool AreGlobalManagersLoaded()
{
    return IsManagerInContext(kBuildSettings);
}

void SetPlayerPause(int32_t state)
{
    if (state == gPlayerPauseState || !AreGlobalManagersLoaded())
        return;
    PlayerFrameServices& services = GetPlayerFrameServices();
    SetAudioPaused(state != kPlayerRunning);
    RunPauseService(services.timeAfterPause);
    if (state == kPlayerPaused)
        RunPauseService(services.pointerLeftScreen);
    gPlayerPauseState = state;
    GetGlobalCallbacks().pauseStateChanged.Invoke(state == kPlayerPaused);
}

int32_t GetPlayerPause()
{
    return gPlayerPauseState;
}

void SetPlayerPauseStateOnly(int32_t state)
{
    gPlayerPauseState = state;
}

void SendApplicationFocus(bool focused)
{
    if (!AreGlobalManagersLoaded())
        return;
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (services.buildVersionSupportsFocus != nullptr && !services.buildVersionSupportsFocus())
        return;
    MessageData data = MessageData::With(MessageIdentifier::kBoolParameter, focused);
    SendMessageToActiveGameObjects(kOnApplicationFocus, data);
}

void HandlePlayerQuit()
{
    if (FindPlayerSettings() == nullptr)
        return;
    PlayerFrameServices& services = GetPlayerFrameServices();
    RunPauseService(services.setInputQuitFlag);
    MessageData none;
    SendMessageToActiveGameObjects(kOnApplicationQuit, none);
    RunPauseService(services.stopAudioSources);
    RunPauseService(services.resetNetworkConnections);
    RunPauseService(services.releaseCursor);
    RunPauseService(services.stopPreloadManager);
}

void SetAudioPaused(bool paused)
{
    RunPauseService(GetPlayerFrameServices().setAudioPaused, paused);
}
