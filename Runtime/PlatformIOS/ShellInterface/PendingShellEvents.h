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

// Invokes a static method of the engine's managed classes by namespace, class and method
// name; the scripting bridge installs it. Without one those events are dropped.
using ManagedStaticMethodInvoker = void (*)(const char* namespaceName, const char* className, const char* methodName);
void SetPendingShellEventInvoker(ManagedStaticMethodInvoker invoker);
