/*
 * Declares the controller's settings, its run-time state and the events through which other code
 * follows or steers it. The settings are read as firing goes along, so a change to one takes
 * effect without a restart, except initIntervalCountdownAtZero, which is read when a run begins.
 * Outside callers may fire by hand or stop the run, while the per-frame step stays private to the
 * loop.
 */
#pragma once

// Quillomar.EventFireController: reads its tracker's targets every frame and, every
// fireInterval while there are targets, fires at them: each target is stamped with this
// controller and notified directly (its targetable is hit with the controller's event
// information) or through an event trigger spawned for it. OnPreFire listeners decide whether
// a fire happens at all by leaving its list empty or not. One coroutine per enable runs it.
//
// A step that fires raises OnPreFire, then each hit or spawn, then OnFire, OnTargetUpdate and
// OnUpdate.

#include "Game/Kit/Targeting/EventInfoEntry.h"
#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace Quillomar
{
struct EventTrigger;
struct TargetTracker;

// The setting that uses this is saved, so giving an existing name another number would change the
// meaning of stored data.
enum class FireNotifyMode : int32_t
{
    Off = 0,
    Direct = 1,
    SpawnTriggerWithInfo = 2,
    SpawnTrigger = 3,
};

struct EventFireController : OrvexEngine::MonoBehaviour
{
    // One delegate type for each event, since listeners differ in what they receive: a spawned
    // trigger, a target list or nothing.
    struct OnEventTriggerSpawnedDelegate : System::TypedDelegate<OnEventTriggerSpawnedDelegate, void(EventTrigger*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnFireDelegate : System::TypedDelegate<OnFireDelegate, void(TargetList*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnIdleUpdateDelegate : System::TypedDelegate<OnIdleUpdateDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnPreFireDelegate : System::TypedDelegate<OnPreFireDelegate, void(TargetList*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnStartDelegate : System::TypedDelegate<OnStartDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnStopDelegate : System::TypedDelegate<OnStopDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnTargetUpdateDelegate : System::TypedDelegate<OnTargetUpdateDelegate, void(TargetList*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnUpdateDelegate : System::TypedDelegate<OnUpdateDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };

    // In seconds, as frame time is subtracted from the countdown. At zero the controller fires in
    // every frame that has targets.
    float fireInterval;
    bool initIntervalCountdownAtZero;
    FireNotifyMode notifyTargets;
    // Needed only by the two spawning modes.
    EventTrigger* eventTriggerPrefab;
    // The saved form of the event information; the eventInfoList accessors convert to and from it.
    EventInfoEntry::List* eventInfoEntries;
    OrvexEngine::Transform* spawnEventTriggerAt;
    // Seconds left until the next fire is due. It goes below zero and keeps falling while there is
    // nothing to fire at.
    float fireIntervalCountdown;
    TargetTracker* targetTracker;
    // Replaced by a new list in each step and once more by Fire, so a reference kept from an
    // earlier frame goes stale.
    TargetList* targets;
    // The list offered to OnPreFire during scheduled fires. The same object is cleared and
    // refilled for each one, so a listener that wants to keep the contents must copy them.
    TargetList* fireTargets;
    OnStartDelegate* OnStart;
    OnUpdateDelegate* OnUpdate;
    OnTargetUpdateDelegate* OnTargetUpdate;
    OnIdleUpdateDelegate* OnIdleUpdate;
    OnStopDelegate* OnStop;
    OnPreFireDelegate* OnPreFire;
    OnFireDelegate* OnFire;
    OnEventTriggerSpawnedDelegate* OnEventTriggerSpawned;
    // The loop's running flag, set as a run begins and cleared by Stop.
    bool keepFiring;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // Builds the list from the entries at each call, so Fire asks for it anew for each target it
    // hits.
    EventInfoList* get_eventInfoList() { return EventInfoEntry::ListOf(eventInfoEntries); }
    void set_eventInfoList(EventInfoList* value) { EventInfoEntry::Fill(eventInfoEntries, value); }
    // The set transform, else the own one.
    OrvexEngine::Transform* get_SpawnEventTriggerAt();
    void set_SpawnEventTriggerAt(OrvexEngine::Transform* value) { spawnEventTriggerAt = value; }

    // Leaves the countdown alone and raises no OnPreFire; its callers take care of both.
    void Fire();
    void FireImmediately(bool resetCountdown);
    void SpawnEventTrigger(Target target, bool passEventInfo);
    void RaiseOnStart();
    void RaiseOnUpdate();
    void RaiseOnTargetUpdate(TargetList* list);
    void RaiseOnIdleUpdate();
    void Stop();

    // Each event has the same three accessors, generated by a macro in the source file. A new
    // event needs its declarations here as well as an entry in the registration.
    void AddOnStartDelegate(OnStartDelegate* listener);
    void SetOnStartDelegate(OnStartDelegate* listener);
    void RemoveOnStartDelegate(OnStartDelegate* listener);
    void AddOnUpdateDelegate(OnUpdateDelegate* listener);
    void SetOnUpdateDelegate(OnUpdateDelegate* listener);
    void RemoveOnUpdateDelegate(OnUpdateDelegate* listener);
    void AddOnTargetUpdateDelegate(OnTargetUpdateDelegate* listener);
    void SetOnTargetUpdateDelegate(OnTargetUpdateDelegate* listener);
    void RemoveOnTargetUpdateDelegate(OnTargetUpdateDelegate* listener);
    void AddOnIdleUpdateDelegate(OnIdleUpdateDelegate* listener);
    void SetOnIdleUpdateDelegate(OnIdleUpdateDelegate* listener);
    void RemoveOnIdleUpdateDelegate(OnIdleUpdateDelegate* listener);
    void AddOnStopDelegate(OnStopDelegate* listener);
    void SetOnStopDelegate(OnStopDelegate* listener);
    void RemoveOnStopDelegate(OnStopDelegate* listener);
    void AddOnPreFireDelegate(OnPreFireDelegate* listener);
    void SetOnPreFireDelegate(OnPreFireDelegate* listener);
    void RemoveOnPreFireDelegate(OnPreFireDelegate* listener);
    void AddOnFireDelegate(OnFireDelegate* listener);
    void SetOnFireDelegate(OnFireDelegate* listener);
    void RemoveOnFireDelegate(OnFireDelegate* listener);
    void AddOnEventTriggerSpawnedDelegate(OnEventTriggerSpawnedDelegate* listener);
    void SetOnEventTriggerSpawnedDelegate(OnEventTriggerSpawnedDelegate* listener);
    void RemoveOnEventTriggerSpawnedDelegate(OnEventTriggerSpawnedDelegate* listener);

    void OnEnable();
    // Disabling therefore raises OnStop, just as a direct call to Stop does.
    void OnDisable() { Stop(); }
    System::Collections::IEnumerator* FiringLoop();

private:
    // One frame's work, kept apart from the coroutine, which only handles the start, the waiting
    // and the end.
    void FiringStep();
    XELCOR_ITERATOR static xelcor::Iterator RunFiringLoop(EventFireController* self);
};
}
XELCOR_MANAGED_ENUM(Quillomar::FireNotifyMode);
