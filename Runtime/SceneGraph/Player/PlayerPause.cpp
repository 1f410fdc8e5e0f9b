/*
 * Keeps the player's pause state and carries pause, focus and quit to the services and to the
 * scripts. A pause change goes through the service table and a global callback, while focus and
 * quit are sent as messages to the active game objects. Requests that come before the needed
 * managers are loaded are dropped, not queued.
 */
#include "Runtime/SceneGraph/Player/PlayerPause.h"

#include <vector>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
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
// Every component of every active game object hears the message. Receivers may destroy
// other game objects, so each one is looked up again before it is sent to.
void SendPlayerMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    // Instance IDs are collected instead of pointers, because an ID can be looked up again after
    // its object is gone. Objects created while the messages go out are not in the list.
    std::vector<int> gameObjects;
    Object::FindAllInstanceIDsOfType(GameObject::kClassID, gameObjects, true);
    for (int instanceID : gameObjects)
    {
        GameObject* gameObject = static_cast<GameObject*>(Object::IDToPointer(instanceID));
        if (gameObject != nullptr && gameObject->IsActive())
            gameObject->SendMessageToComponents(message, data);
    }
}
}  // namespace

bool AreGlobalManagersLoaded()
{
    return IsManagerInContext(kBuildSettings);
}

void SetPlayerPause(int32_t state)
{
    // A repeated state has no side effects, so the audio and time services see real changes only.
    if (state == gPlayerPauseState || !AreGlobalManagersLoaded())
        return;
    PlayerFrameServices& services = GetPlayerFrameServices();
    // Audio pauses in any state but running, while the pointer step and the callback look for
    // kPlayerPaused. A state of 1 would therefore pause audio, skip the pointer step and report
    // false to the callback.
    SetAudioPaused(state != kPlayerRunning);
    RunPauseService(services.timeAfterPause);
    if (state == kPlayerPaused)
        RunPauseService(services.pointerLeftScreen);
    // Stored before the callback, so its receivers read the new state from GetPlayerPause; the
    // services called above still read the old one.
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
    SendPlayerMessageToActiveGameObjects(kOnApplicationFocus, data);
}

void HandlePlayerQuit()
{
    if (FindPlayerSettings() == nullptr)
        return;
    PlayerFrameServices& services = GetPlayerFrameServices();
    // The flag is set before the quit message, and audio, network and preloading stop after it, so
    // quit handlers run while those are still up.
    RunPauseService(services.setInputQuitFlag);
    MessageData none;
    SendPlayerMessageToActiveGameObjects(kOnApplicationQuit, none);
    RunPauseService(services.stopAudioSources);
    RunPauseService(services.resetNetworkConnections);
    RunPauseService(services.releaseCursor);
    RunPauseService(services.stopPreloadManager);
}

void SetAudioPaused(bool paused)
{
    RunPauseService(GetPlayerFrameServices().setAudioPaused, paused);
}
