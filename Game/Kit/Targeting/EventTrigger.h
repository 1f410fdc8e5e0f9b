#pragma once

// Quillomar.EventTrigger: a self-contained hit, typically spawned by a fire controller. It is an
// area tracker whose area only collects what it touches at the moment of the hit: after its
// enable it fires at once or listens until a contact, until its body sleeps, or until a
// timeout; a fire hits its assigned target or everything in its area (optionally growing the
// area over areaHitDuration), notifies each hit target directly or by spawning further
// triggers, and then removes itself. Its accept listener answers false to every detection, so
// its own target lists stay empty.
//
// Unlike the rest of the kit, its Add operations only append: a listener added twice runs twice.

#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/EventInfoEntry.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct Collider;
struct Collider2D;
struct Rigidbody;
struct Rigidbody2D;
}

namespace Quillomar
{
struct EventFireController;

enum class TriggerNotifyMode : int32_t
{
    Off = 0,
    Direct = 1,
    SpawnOneTrigger = 2,
    SpawnTriggerPerTargetWithInfo = 3,
    SpawnTriggerPerTarget = 5,
};

struct EventTrigger : AreaTargetTracker
{
    struct OnFireDelegate : System::TypedDelegate<OnFireDelegate, void(TargetList*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnFireUpdateDelegate : System::TypedDelegate<OnFireUpdateDelegate, void(float)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnHitTargetDelegate : System::TypedDelegate<OnHitTargetDelegate, void(Target)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnListenStartDelegate : System::TypedDelegate<OnListenStartDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnListenUpdateDelegate : System::TypedDelegate<OnListenUpdateDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };

    Target target;
    EventInfoEntry::List* eventInfoEntries;
    bool areaHit;
    bool fireOnRigidbodySleep;
    int32_t hitMode;
    float listenTimeout;
    float areaHitDuration;
    OrvexEngine::Vector3 areaStartSize;
    OrvexEngine::Vector3 areaEndSize;
    TriggerNotifyMode notifyTargets;
    EventTrigger* eventTriggerPrefab;
    EventFireController* fireController;
    bool fireOnSpawn;
    float listenCountdown;
    bool collectingHits;
    TargetList* hitTargets;
    OrvexEngine::Rigidbody* ownRigidbody;
    OrvexEngine::Collider* ownCollider;
    OrvexEngine::Rigidbody2D* ownRigidbody2D;
    OrvexEngine::Collider2D* ownCollider2D;
    OnListenStartDelegate* OnListenStart;
    OnListenUpdateDelegate* OnListenUpdate;
    OnFireDelegate* OnFire;
    OnFireUpdateDelegate* OnFireUpdate;
    OnHitTargetDelegate* OnHitTarget;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    EventInfoList* get_eventInfoList() { return EventInfoEntry::ListOf(eventInfoEntries); }
    void set_eventInfoList(EventInfoList* value) { EventInfoEntry::Fill(eventInfoEntries, value); }

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnTriggerEnter(OrvexEngine::Collider* other);
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnContact(OrvexEngine::GameObject* other);
    // The accept listener of the own area: collects, hits at once outside a fire's first
    // frame, and always answers false.
    bool OnAreaTargetDetected(TargetTracker* source, Target detected);
    void HandleHit(Target hit);
    void SpawnEventTrigger(bool passAreaAndInfo);

    System::Collections::IEnumerator* ListenRoutine();
    System::Collections::IEnumerator* FireRoutine();

    void AddOnListenStartDelegate(OnListenStartDelegate* listener);
    void SetOnListenStartDelegate(OnListenStartDelegate* listener);
    void RemoveOnListenStartDelegate(OnListenStartDelegate* listener);
    void AddOnListenUpdateDelegate(OnListenUpdateDelegate* listener);
    void SetOnListenUpdateDelegate(OnListenUpdateDelegate* listener);
    void RemoveOnListenUpdateDelegate(OnListenUpdateDelegate* listener);
    void AddOnFireDelegate(OnFireDelegate* listener);
    void SetOnFireDelegate(OnFireDelegate* listener);
    void RemoveOnFireDelegate(OnFireDelegate* listener);
    void AddOnFireUpdateDelegate(OnFireUpdateDelegate* listener);
    void SetOnFireUpdateDelegate(OnFireUpdateDelegate* listener);
    void RemoveOnFireUpdateDelegate(OnFireUpdateDelegate* listener);
    void AddOnHitTargetDelegate(OnHitTargetDelegate* listener);
    void SetOnHitTargetDelegate(OnHitTargetDelegate* listener);
    void RemoveOnHitTargetDelegate(OnHitTargetDelegate* listener);

private:
    OnAcceptTargetDelegate* AreaListener();
    void StartFire();
    XELCOR_ITERATOR static xelcor::Iterator RunListen(EventTrigger* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFire(EventTrigger* self);
};
}
XELCOR_MANAGED_ENUM(Quillomar::TriggerNotifyMode);
