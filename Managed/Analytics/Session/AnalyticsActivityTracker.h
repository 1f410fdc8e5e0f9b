#pragma once

// OrvexEngine.Analytics.AnalyticsActivityTracker: the hidden component that turns the player's
// touches (or mouse presses, on web players and in the editor), scene loads, pauses and quitting
// into the session's notifications. Its game object survives scene loads.

#include <cstdint>

#include "Managed/Analytics/Platform/IPlatformInfo.h"
#include "Managed/Analytics/Session/IAppEventListener.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"

namespace OrvexEngine::Analytics
{
struct AnalyticsActivityTracker : MonoBehaviour
{
    GameObject* m_TrackerObject;
    IAppEventListener* m_Listener;
    bool m_UseMouse;

    XELCOR_MANAGED_CLASS();

    void Update();
    void OnLevelWasLoaded(int32_t level);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // A null platform information, or a component that could not be added, raises
    // NullReferenceException.
    static AnalyticsActivityTracker* Create(IPlatformInfo* platformInfo, IAppEventListener* listener);

private:
    bool UserActedThisFrame();
};
}  // namespace OrvexEngine::Analytics
