/*
 * Runs a hit as two coroutines: one listens for a reason to fire, the other collects targets,
 * notifies them and despawns the object. Contacts, sleep and timeout all lead to StartFire, while
 * fireOnSpawn skips the listening. Detections from the area and an assigned target both pass
 * through OnAreaTargetDetected into hitTargets. The collectingHits flag decides whether a
 * detection waits for the end of the collecting step or is handled at once, so its changes must
 * stay in step with the yields in RunFire.
 */
#include "Game/Kit/Targeting/EventTrigger.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Time.h"

// Name serves both as the nested C++ type and as the text after "EventTrigger/", so the two cannot
// drift apart.
#define QUILLOMAR_TRIGGER_DELEGATE(Name)                                                                            \
    XELCOR_DEFINE_CLASS(Quillomar::EventTrigger::Name, Quillomar::kKitAssemblyName, "Quillomar", "EventTrigger/" #Name, \
                        System::MulticastDelegate)                                                                  \
    {                                                                                                               \
        c.DeclaringClass<Quillomar::EventTrigger>();                                                                \
        System::DescribeDelegate(c);                                                                                \
    }
QUILLOMAR_TRIGGER_DELEGATE(OnFireDelegate)
QUILLOMAR_TRIGGER_DELEGATE(OnFireUpdateDelegate)
QUILLOMAR_TRIGGER_DELEGATE(OnHitTargetDelegate)
QUILLOMAR_TRIGGER_DELEGATE(OnListenStartDelegate)
QUILLOMAR_TRIGGER_DELEGATE(OnListenUpdateDelegate)
#undef QUILLOMAR_TRIGGER_DELEGATE

XELCOR_DEFINE_ENUM(Quillomar::TriggerNotifyMode, Quillomar::kKitAssemblyName, "Quillomar", "TriggerNotifyMode")
{
    // These numbers repeat the enumerators in the header and must change with them. They are not
    // consecutive: 4 is unused, so a value cannot be derived from its position.
    c.EnumValue("Off", 0);
    c.EnumValue("Direct", 1);
    c.EnumValue("SpawnOneTrigger", 2);
    c.EnumValue("SpawnTriggerPerTargetWithInfo", 3);
    c.EnumValue("SpawnTriggerPerTarget", 5);
}

// Registers the three accessors of an event by pasting its name. A macro of the same name at the
// end of the file defines their bodies, so a new event needs a line in both places as well as its
// header declarations.
#define QUILLOMAR_EVENT_ACCESSORS(Event)                                                                            \
    c.Method<&T::Add##Event##Delegate>("Add" #Event "Delegate");                                                    \
    c.Method<&T::Set##Event##Delegate>("Set" #Event "Delegate");                                                    \
    c.Method<&T::Remove##Event##Delegate>("Remove" #Event "Delegate")

XELCOR_DEFINE_CLASS(Quillomar::EventTrigger, Quillomar::kKitAssemblyName, "Quillomar", "EventTrigger", Quillomar::AreaTargetTracker)
{
    using T = Quillomar::EventTrigger;
    // Marks runtime state that is public to scripts but not saved with the scene; fields
    // registered without it are the settings.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel EventTrigger");
    c.Field<&T::target>("target", kState);
    c.Field<&T::eventInfoEntries>("eventInfoEntries");
    c.Field<&T::areaHit>("areaHit");
    c.Field<&T::fireOnRigidbodySleep>("fireOnRigidbodySleep");
    c.Field<&T::hitMode>("hitMode");
    c.Field<&T::listenTimeout>("listenTimeout");
    c.Field<&T::areaHitDuration>("areaHitDuration");
    c.Field<&T::areaStartSize>("areaStartSize");
    c.Field<&T::areaEndSize>("areaEndSize", kState);
    c.Field<&T::notifyTargets>("notifyTargets");
    c.Field<&T::eventTriggerPrefab>("eventTriggerPrefab");
    c.Field<&T::fireController>("fireController", kState);
    c.Field<&T::fireOnSpawn>("fireOnSpawn");
    c.Field<&T::listenCountdown>("listenCountdown", kState);
    c.Field<&T::collectingHits>("collectingHits", kState);
    c.Field<&T::hitTargets>("hitTargets", kState);
    c.Field<&T::ownRigidbody>("ownRigidbody", kState);
    c.Field<&T::ownCollider>("ownCollider", kState);
    c.Field<&T::ownRigidbody2D>("ownRigidbody2D", kState);
    c.Field<&T::ownCollider2D>("ownCollider2D", kState);
    c.Field<&T::OnListenStart>("OnListenStart", kState);
    c.Field<&T::OnListenUpdate>("OnListenUpdate", kState);
    c.Field<&T::OnFire>("OnFire", kState);
    c.Field<&T::OnFireUpdate>("OnFireUpdate", kState);
    c.Field<&T::OnHitTarget>("OnHitTarget", kState);
    c.Constructor<&T::_ctor>();
    c.Property<&T::get_eventInfoList, &T::set_eventInfoList>("eventInfoList");
    c.Virtual<&T::Awake>("Awake", kMethodFamily);
    c.Virtual<&T::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&T::OnDisable>("OnDisable", kMethodFamily);
    c.Method<&T::OnTriggerEnter>("OnTriggerEnter", kMethodPrivate);
    c.Method<&T::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
    c.Method<&T::OnContact>("OnContact");
    c.Method<&T::OnAreaTargetDetected>("OnAreaTargetDetected");
    c.Method<&T::HandleHit>("HandleHit");
    c.Method<&T::SpawnEventTrigger>("SpawnEventTrigger");
    c.Method<&T::ListenRoutine>("ListenRoutine");
    c.Virtual<&T::FireRoutine>("FireRoutine");
    QUILLOMAR_EVENT_ACCESSORS(OnListenStart);
    QUILLOMAR_EVENT_ACCESSORS(OnListenUpdate);
    QUILLOMAR_EVENT_ACCESSORS(OnFire);
    QUILLOMAR_EVENT_ACCESSORS(OnFireUpdate);
    QUILLOMAR_EVENT_ACCESSORS(OnHitTarget);
}
#undef QUILLOMAR_EVENT_ACCESSORS

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Vector3;

void EventTrigger::_ctor()
{
    AreaTargetTracker::_ctor();
    target = Target::Empty;
    eventInfoEntries = EventInfoEntry::List::New();
    areaHit = true;
    fireOnRigidbodySleep = true;
    hitMode = 1;
    notifyTargets = TriggerNotifyMode::Direct;
    // Created once and cleared for each fire, not replaced.
    hitTargets = TargetList::New();
}

void EventTrigger::Awake()
{
    // Set before the base Awake runs, so that the area starts without its collider; RunFire
    // enables it when an area hit begins.
    areaColliderEnabledAtStart = false;
    AreaTargetTracker::Awake();
    ownRigidbody2D = GetComponent<OrvexEngine::Rigidbody2D>();
    ownCollider2D = GetComponent<OrvexEngine::Collider2D>();
    ownRigidbody = GetComponent<OrvexEngine::Rigidbody>();
    ownCollider = GetComponent<OrvexEngine::Collider>();
}

OnAcceptTargetDelegate* EventTrigger::AreaListener()
{
    // OnEnable and OnDisable both get their listener here, so the removal names the same object
    // and method as the registration.
    return KitEvent::Bound<OnAcceptTargetDelegate, &EventTrigger::OnAreaTargetDetected>(this);
}

void EventTrigger::OnEnable()
{
    AreaTargetTracker::OnEnable();
    StartCoroutine(fireOnSpawn ? FireRoutine() : ListenRoutine());
    AddOnAcceptTargetVirtual(AreaListener());
}

void EventTrigger::OnDisable()
{
    AreaTargetTracker::OnDisable();
    target = Target::Empty;
    set_AreaSize(areaEndSize);
    RemoveOnAcceptTargetVirtual(AreaListener());
}

void EventTrigger::OnTriggerEnter(OrvexEngine::Collider* other) { OnContact(other->get_gameObject()); }
void EventTrigger::OnTriggerEnter2D(OrvexEngine::Collider2D* other) { OnContact(other->get_gameObject()); }

void EventTrigger::StartFire()
{
    // The virtual call lets a derived class replace FireRoutine for contacts and for the end of
    // listening.
    StartCoroutine(xelcor::CallVirtual<&EventTrigger::FireRoutine>(this));
}

void EventTrigger::OnContact(OrvexEngine::GameObject* other)
{
    // In mode 0 only the assigned target's own object sets off the fire; other contacts are
    // ignored, whatever their layer.
    if (hitMode == 0)
    {
        if (target.get_IsActive() && Object::op_Equality(target.gameObject, other))
            StartFire();
        return;
    }
    // In mode 1 the object's layer must be in the mask: layer 8 gives bit 256, which passes a mask
    // of 256 and fails one of 255. Any other mode ignores contacts.
    if (hitMode != 1 || ((1 << xelcor::NullCheck(other)->get_layer()) & targetLayers.m_Mask) == 0)
        return;
    // Without an area hit, the fire strikes only the assigned target, so the touched object takes
    // that place if it has a live Targetable. Otherwise the earlier target stays.
    if (!areaHit)
        if (Targetable* targetable = other->GetComponent<Targetable>(); Object::op_Implicit(targetable))
            target = Target::Of(targetable, this);
    StartFire();
}

bool EventTrigger::OnAreaTargetDetected(TargetTracker*, Target detected)
{
    // Also covers a fire without an area whose target is empty: nothing is collected and the hit
    // list stays empty.
    if (!Object::op_Implicit(detected.gameObject))
        return false;
    // Rebuilt with this trigger as the tracker, whichever source reported the detection.
    const Target hit = Target::Of(detected.targetable, this);
    hitTargets->Add(hit);
    // While RunFire is collecting, the hit only waits in the list. Later, for example while the
    // area grows, it is handled immediately, because the loop over the collected hits has already
    // been set going.
    if (!collectingHits)
        HandleHit(hit);
    return false;
}

void EventTrigger::HandleHit(Target hit)
{
    switch (notifyTargets)
    {
    case TriggerNotifyMode::Direct:
        // The information list is built anew for each hit, so a target that changes its list does
        // not affect the next target.
        xelcor::NullCheck(hit.targetable)->OnHitBy(get_eventInfoList(), hit);
        KitEvent::Raise(OnHitTarget, hit);
        break;
    case TriggerNotifyMode::SpawnTriggerPerTargetWithInfo: SpawnEventTrigger(true); break;
    case TriggerNotifyMode::SpawnTriggerPerTarget: SpawnEventTrigger(false); break;
    // Off does nothing here. SpawnOneTrigger also lands here, since RunFire spawns its single
    // trigger after the loop: three collected hits give one new trigger in that mode, but three in
    // the per-target modes.
    default: break;
    }
}

void EventTrigger::SpawnEventTrigger(bool passAreaAndInfo)
{
    if (!Object::op_Implicit(eventTriggerPrefab))
        return;
    OrvexEngine::Transform* own = get_transform();
    OrvexEngine::Transform* instance = InstanceHelper::Spawn(eventTriggerPrefab->get_transform(), own->get_position(), own->get_rotation());
    EventTrigger* spawned = xelcor::NullCheck(instance)->GetComponent<EventTrigger>();
    // The controller is handed on in both cases, so a chain of triggers keeps its link to the one
    // that began it.
    xelcor::NullCheck(spawned)->fireController = fireController;
    if (!passAreaAndInfo)
        return;
    spawned->set_AreaShape(areaShape);
    spawned->set_AreaSize(areaSize);
    // The setter converts the list into the new trigger's own entries, so the two triggers share
    // no entry objects.
    spawned->set_eventInfoList(get_eventInfoList());
}

System::Collections::IEnumerator* EventTrigger::ListenRoutine() { return Routine(RunListen(this)); }
System::Collections::IEnumerator* EventTrigger::FireRoutine() { return Routine(RunFire(this)); }

XELCOR_ITERATOR xelcor::Iterator EventTrigger::RunListen(EventTrigger* self)
{
    self->listenCountdown = self->listenTimeout;
    // Listeners added before the routine resumes still receive OnListenStart.
    co_yield nullptr;
    KitEvent::Raise(self->OnListenStart);
    while (true)
    {
        // Drops a target that has gone inactive, so that a later contact in mode 0 is not compared
        // with it.
        if (!self->target.get_IsActive())
            self->target = Target::Empty;
        KitEvent::Raise(self->OnListenUpdate);
        const bool bodySleeps = self->fireOnRigidbodySleep && Object::op_Implicit(self->ownRigidbody) && self->ownRigidbody->IsSleeping();
        const bool body2DSleeps = Object::op_Implicit(self->ownRigidbody2D) && self->ownRigidbody2D->IsSleeping();
        if (bodySleeps || body2DSleeps)
            break;
        // A timeout of 0 or less means no time limit. The countdown is tested before it is
        // reduced: with a timeout of 1 and frames of 0.4 it reads 1, 0.6, 0.2 and -0.2, so the
        // fourth pass ends the wait.
        if (self->listenTimeout > 0.0f)
        {
            if (self->listenCountdown <= 0.0f)
                break;
            self->listenCountdown -= OrvexEngine::Time::get_deltaTime();
        }
        co_yield nullptr;
    }
    self->StartFire();
}

XELCOR_ITERATOR xelcor::Iterator EventTrigger::RunFire(EventTrigger* self)
{
    // Ends before any state is touched, so an inactive object neither hits nor despawns.
    if (!self->get_gameObject()->get_activeInHierarchy())
        co_return;
    if (self->areaHitDuration > 0.0f)
    {
        // The full size has to be saved before the start size is applied; the growth below scales
        // from it and returns to it.
        self->areaEndSize = self->areaSize;
        self->set_AreaSize(self->areaStartSize);
    }
    self->hitTargets->Clear();
    // Must be set before the collider is enabled or the target is passed on, or those detections
    // would be handled at once and then again by the loop below.
    self->collectingHits = true;
    if (self->areaHit)
    {
        self->set_areaColliderEnabled(true);
        // Gives the area until the next resume to report what it touches.
        co_yield nullptr;
    }
    else
        self->OnAreaTargetDetected(self, self->target);
    self->collectingHits = false;
    // Listeners get the live list before the hits are handled, so entries they remove are not hit.
    // It is cleared afterwards, so a listener that wants to keep the targets must copy them.
    KitEvent::Raise(self->OnFire, self->hitTargets);
    for (int32_t i = 0; i < self->hitTargets->get_Count(); ++i)
        self->HandleHit(self->hitTargets->get_Item(i));
    self->hitTargets->Clear();
    // Runs once per fire, even when nothing was hit.
    if (self->notifyTargets == TriggerNotifyMode::SpawnOneTrigger)
        self->SpawnEventTrigger(true);
    const float duration = self->areaHitDuration;
    // A negative duration keeps the area active without end: listeners get -1 instead of a
    // progress, and the despawn below is not reached. Only stopping the coroutine from outside
    // ends it.
    if (duration < 0.0f)
        while (true)
        {
            KitEvent::Raise(self->OnFireUpdate, -1.0f);
            co_yield nullptr;
        }
    if (duration > 0.0f)
    {
        float elapsed = 0.0f;
        float progress = 0.0f;
        while (true)
        {
            // Listeners see the progress of the previous step. With a duration of 1 and frames of
            // 0.4 they receive 0, 0.4 and 0.8, while the area is scaled to 0.4, 0.8 and 1.2.
            KitEvent::Raise(self->OnFireUpdate, progress);
            elapsed += OrvexEngine::Time::get_deltaTime();
            progress = elapsed / duration;
            self->set_AreaSize(Vector3::op_Multiply(self->areaEndSize, progress));
            co_yield nullptr;
            if (progress >= 1.0f)
                break;
        }
        // Corrects the overshoot of the last step, such as 1.2 times the full size.
        self->set_AreaSize(self->areaEndSize);
    }
    // A listener or a hit target may have deactivated the object already; the test avoids
    // despawning it a second time.
    if (self->get_gameObject()->get_activeInHierarchy())
    {
        InstanceHelper::Despawn(self->get_transform());
        co_yield nullptr;
    }
}

// Event is also the name of the delegate field, which is passed to KitEvent for changing. Append
// does not look for duplicates, so each Add needs its own Remove.
#define QUILLOMAR_EVENT_ACCESSORS(Event)                                                                            \
    void EventTrigger::Add##Event##Delegate(Event##Delegate* listener) { KitEvent::Append(Event, listener); }       \
    void EventTrigger::Set##Event##Delegate(Event##Delegate* listener) { KitEvent::Set(Event, listener); }          \
    void EventTrigger::Remove##Event##Delegate(Event##Delegate* listener) { KitEvent::Remove(Event, listener); }
QUILLOMAR_EVENT_ACCESSORS(OnListenStart)
QUILLOMAR_EVENT_ACCESSORS(OnListenUpdate)
QUILLOMAR_EVENT_ACCESSORS(OnFire)
QUILLOMAR_EVENT_ACCESSORS(OnFireUpdate)
QUILLOMAR_EVENT_ACCESSORS(OnHitTarget)
#undef QUILLOMAR_EVENT_ACCESSORS
}
