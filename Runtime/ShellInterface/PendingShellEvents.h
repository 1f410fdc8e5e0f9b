#pragma once

// Events the shell's callbacks note between frames and the player loop delivers on its next
// step, each at most once per step, in a fixed order: display list, advertising events, then
// the pause message with true before the one with false.
void AppUpdateDisplayListChanged();
void AppQueueBannerClicked();
void AppQueueBannerLoaded();
void AppQueueBannerFailed();
void AppQueueInterstitialLoaded();
void AppQueueInterstitialViewed();
void AppQueueWillPause();
void AppQueueDidResume();

void DispatchPendingShellEvents();

// Where the events go. invokeManaged calls a static method of the engine's managed classes by
// namespace, class and method name; the scripting bridge installs it, and without one those
// events are dropped. sendPauseMessage sends "OnApplicationPause" to every active game object.
struct PendingShellEventReceivers
{
    void (*invokeManaged)(const char* namespaceName, const char* className, const char* methodName);
    void (*sendPauseMessage)(bool paused);
};
PendingShellEventReceivers& GetPendingShellEventReceivers();
