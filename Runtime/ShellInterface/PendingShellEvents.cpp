/*
 * Turns shell callbacks into flags and delivers them later from the player loop. The queueing
 * functions each set one flag, so repeats before the next step collapse into one delivery.
 * DispatchPendingShellEvents walks the flags in enum order, takes each one and passes it to the
 * receivers: a managed static method for the display and advertising events, a game object message
 * for pause and resume. The receivers table is shared state that the scripting bridge fills in
 * through GetPendingShellEventReceivers.
 */
#include "Runtime/ShellInterface/PendingShellEvents.h"

#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"

namespace
{
// The values index both gPending and kManagedEventMethods, so a new managed event needs its row at
// the same position, before kWillPause. The pause events have no row in that table.
enum PendingShellEvent
{
    kDisplayListChanged,
    kBannerClicked,
    kBannerLoaded,
    kBannerFailed,
    kInterstitialLoaded,
    kInterstitialViewed,
    kWillPause,
    kDidResume,
    kPendingShellEventCount,
};

struct ManagedEventMethod
{
    const char* namespaceName;
    const char* className;
    const char* methodName;
};

// In dispatch order; the last two are messages, not managed methods.
const ManagedEventMethod kManagedEventMethods[] = {
    {"OrvexEngine", "Display", "FireDisplaysUpdated"},
    {"OrvexEngine.iOS", "ADBannerView", "FireBannerWasClicked"},
    {"OrvexEngine.iOS", "ADBannerView", "FireBannerWasLoaded"},
    {"OrvexEngine.iOS", "ADBannerView", "FireBannerFailedToLoad"},
    {"OrvexEngine.iOS", "ADInterstitialAd", "FireInterstitialWasLoaded"},
    {"OrvexEngine.iOS", "ADInterstitialAd", "FireInterstitialWasViewed"},
};

void SendPauseMessageToActiveGameObjects(bool paused)
{
    MessageData data = MessageData::With(MessageIdentifier::kBoolParameter, paused);
    SendMessageToActiveGameObjects(kOnApplicationPause, data);
}

bool gPending[kPendingShellEventCount] = {};
// Pause messages work from the start; managed calls wait until an invoker is installed.
PendingShellEventReceivers gReceivers = {nullptr, &SendPauseMessageToActiveGameObjects};

void SendPauseMessage(bool paused)
{
    if (gReceivers.sendPauseMessage != nullptr)
        gReceivers.sendPauseMessage(paused);
}

// Tested and cleared before it is delivered, so an event noted during delivery waits for
// the next step.
bool TakePending(PendingShellEvent event)
{
    bool pending = gPending[event];
    gPending[event] = false;
    return pending;
}
}  // namespace

void AppUpdateDisplayListChanged() { gPending[kDisplayListChanged] = true; }
void AppQueueBannerClicked() { gPending[kBannerClicked] = true; }
void AppQueueBannerLoaded() { gPending[kBannerLoaded] = true; }
void AppQueueBannerFailed() { gPending[kBannerFailed] = true; }
void AppQueueInterstitialLoaded() { gPending[kInterstitialLoaded] = true; }
void AppQueueInterstitialViewed() { gPending[kInterstitialViewed] = true; }
void AppQueueWillPause() { gPending[kWillPause] = true; }
void AppQueueDidResume() { gPending[kDidResume] = true; }

void DispatchPendingShellEvents()
{
    for (int event = kDisplayListChanged; event <= kInterstitialViewed; ++event)
    {
        // The flag is taken before the invoker is checked, so an event without an invoker is used
        // up rather than kept for a later one. With kBannerLoaded (2) pending, row 2 calls
        // FireBannerWasLoaded.
        if (!TakePending(PendingShellEvent(event)) || gReceivers.invokeManaged == nullptr)
            continue;
        const ManagedEventMethod& method = kManagedEventMethods[event];
        gReceivers.invokeManaged(method.namespaceName, method.className, method.methodName);
    }
    // When both are pending, receivers get true and then false, so they end the step unpaused.
    if (TakePending(kWillPause))
        SendPauseMessage(true);
    if (TakePending(kDidResume))
        SendPauseMessage(false);
}

PendingShellEventReceivers& GetPendingShellEventReceivers()
{
    return gReceivers;
}
