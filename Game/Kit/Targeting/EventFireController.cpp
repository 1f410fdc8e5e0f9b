/*
 * Runs the firing cycle of a controller. OnEnable starts a coroutine that finds the tracker, sets
 * the countdown and then calls FiringStep once a frame until Stop clears keepFiring. Each step
 * takes a fresh copy of the tracker's targets, fires when the countdown has run out and a pre-fire
 * listener has not emptied the list, and then counts down. Fire stamps the targets and notifies
 * each of them in the way notifyTargets selects. The targets list is shared throughout: the step
 * fills it, Fire replaces it, and FireImmediately uses whatever the last step left there.
 */
#include "Game/Kit/Targeting/EventFireController.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Time.h"

// Describes one nested delegate type. The argument supplies both the C++ type and, turned into
// text, the managed name after the slash.
#define QUILLOMAR_FIRE_CONTROLLER_DELEGATE(Name)                                                                    \
    XELCOR_DEFINE_CLASS(Quillomar::EventFireController::Name, Quillomar::kKitAssemblyName, "Quillomar",             \
                        "EventFireController/" #Name, System::MulticastDelegate)                                    \
    {                                                                                                               \
        c.DeclaringClass<Quillomar::EventFireController>();                                                         \
        System::DescribeDelegate(c);                                                                                \
    }
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnEventTriggerSpawnedDelegate)
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnFireDelegate)
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnIdleUpdateDelegate)
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnPreFireDelegate)
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnStartDelegate)
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnStopDelegate)
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnTargetUpdateDelegate)
QUILLOMAR_FIRE_CONTROLLER_DELEGATE(OnUpdateDelegate)
#undef QUILLOMAR_FIRE_CONTROLLER_DELEGATE

XELCOR_DEFINE_ENUM(Quillomar::FireNotifyMode, Quillomar::kKitAssemblyName, "Quillomar", "FireNotifyMode")
{
    // These numbers have to agree with the enumerators in the header.
    c.EnumValue("Off", 0);
    c.EnumValue("Direct", 1);
    c.EnumValue("SpawnTriggerWithInfo", 2);
    c.EnumValue("SpawnTrigger", 3);
}

// Registers the three accessors of one event. It relies on the alias F at the place of use, and
// the last line leaves out its semicolon because the use supplies it.
#define QUILLOMAR_EVENT_ACCESSORS(Event)                                                                            \
    c.Method<&F::Add##Event##Delegate>("Add" #Event "Delegate");                                                    \
    c.Method<&F::Set##Event##Delegate>("Set" #Event "Delegate");                                                    \
    c.Method<&F::Remove##Event##Delegate>("Remove" #Event "Delegate")

XELCOR_DEFINE_CLASS(Quillomar::EventFireController, Quillomar::kKitAssemblyName, "Quillomar", "EventFireController",
                    OrvexEngine::MonoBehaviour)
{
    using F = Quillomar::EventFireController;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel EventFireController");
    c.Field<&F::fireInterval>("fireInterval");
    c.Field<&F::initIntervalCountdownAtZero>("initIntervalCountdownAtZero");
    c.Field<&F::notifyTargets>("notifyTargets");
    c.Field<&F::eventTriggerPrefab>("eventTriggerPrefab");
    c.Field<&F::eventInfoEntries>("eventInfoEntries");
    c.Field<&F::spawnEventTriggerAt>("spawnEventTriggerAt");
    c.Field<&F::fireIntervalCountdown>("fireIntervalCountdown", kState);
    // Saved, although it stands among run-time state, so a tracker assigned beforehand is kept and
    // the firing loop need not look for one.
    c.Field<&F::targetTracker>("targetTracker");
    c.Field<&F::targets>("targets", kState);
    c.Field<&F::fireTargets>("fireTargets", kState);
    c.Field<&F::OnStart>("OnStart", kState);
    c.Field<&F::OnUpdate>("OnUpdate", kState);
    c.Field<&F::OnTargetUpdate>("OnTargetUpdate", kState);
    c.Field<&F::OnIdleUpdate>("OnIdleUpdate", kState);
    c.Field<&F::OnStop>("OnStop", kState);
    c.Field<&F::OnPreFire>("OnPreFire", kState);
    c.Field<&F::OnFire>("OnFire", kState);
    c.Field<&F::OnEventTriggerSpawned>("OnEventTriggerSpawned", kState);
    c.Field<&F::keepFiring>("keepFiring", kState);
    c.Constructor<&F::_ctor>();
    c.Property<&F::get_eventInfoList, &F::set_eventInfoList>("eventInfoList");
    c.Property<&F::get_SpawnEventTriggerAt, &F::set_SpawnEventTriggerAt>("SpawnEventTriggerAt");
    c.Method<&F::Fire>("Fire");
    c.Method<&F::FireImmediately>("FireImmediately");
    c.Method<&F::SpawnEventTrigger>("SpawnEventTrigger");
    c.Method<&F::RaiseOnStart>("RaiseOnStart");
    c.Method<&F::RaiseOnUpdate>("RaiseOnUpdate");
    c.Method<&F::RaiseOnTargetUpdate>("RaiseOnTargetUpdate");
    c.Method<&F::RaiseOnIdleUpdate>("RaiseOnIdleUpdate");
    c.Method<&F::Stop>("Stop");
    QUILLOMAR_EVENT_ACCESSORS(OnStart);
    QUILLOMAR_EVENT_ACCESSORS(OnUpdate);
    QUILLOMAR_EVENT_ACCESSORS(OnTargetUpdate);
    QUILLOMAR_EVENT_ACCESSORS(OnIdleUpdate);
    QUILLOMAR_EVENT_ACCESSORS(OnStop);
    QUILLOMAR_EVENT_ACCESSORS(OnPreFire);
    QUILLOMAR_EVENT_ACCESSORS(OnFire);
    QUILLOMAR_EVENT_ACCESSORS(OnEventTriggerSpawned);
    c.Method<&F::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&F::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&F::FiringLoop>("FiringLoop");
}
#undef QUILLOMAR_EVENT_ACCESSORS

namespace Quillomar
{
using OrvexEngine::Object;

void EventFireController::_ctor()
{
    initIntervalCountdownAtZero = true;
    notifyTargets = FireNotifyMode::Direct;
    eventInfoEntries = EventInfoEntry::List::New();
    // Not the value that firing starts from: the loop sets the countdown again before its first
    // step.
    fireIntervalCountdown = 99999.0f;
    targets = TargetList::New();
    fireTargets = TargetList::New();
}

OrvexEngine::Transform* EventFireController::get_SpawnEventTriggerAt()
{
    return spawnEventTriggerAt != nullptr ? spawnEventTriggerAt : get_transform();
}

// Each enable begins a new run, so the countdown is set again and OnStart is raised again.
void EventFireController::OnEnable()
{
    StartCoroutine(FiringLoop());
}

// OnStop listeners run while keepFiring is still true. The loop tests the flag only when it next
// resumes, so a step already under way finishes first.
void EventFireController::Stop()
{
    KitEvent::Raise(OnStop);
    keepFiring = false;
}

System::Collections::IEnumerator* EventFireController::FiringLoop() { return Routine(RunFiringLoop(this)); }

XELCOR_ITERATOR xelcor::Iterator EventFireController::RunFiringLoop(EventFireController* self)
{
    // An assigned tracker wins; the component on the same object is only the fallback.
    if (!Object::op_Implicit(self->targetTracker))
        self->targetTracker = self->GetComponent<TargetTracker>();
    if (!Object::op_Implicit(self->targetTracker))
    {
        // Waits one frame so that other code can still assign targetTracker. Afterwards only the
        // field is tested, with no second component lookup.
        co_yield nullptr;
        if (!Object::op_Implicit(self->targetTracker))
            TargetingTexts::RaiseComponentRequired("The fire controller on '" + PoolTexts::NameOf(self->get_gameObject()) +
                                                   "' has no target tracker to read.");
    }
    // With an interval of 2, starting at zero fires in the first step that has targets, while
    // starting at the interval waits two seconds first.
    self->fireIntervalCountdown = self->initIntervalCountdownAtZero ? 0.0f : self->fireInterval;
    self->targets->Clear();
    self->RaiseOnStart();
    self->keepFiring = true;
    while (self->keepFiring)
    {
        self->FiringStep();
        co_yield nullptr;
    }
    self->targets->Clear();
}

void EventFireController::FiringStep()
{
    // Has to be a copy, since the loop clears targets when it ends and would otherwise empty the
    // tracker's own list.
    targets = TargetList::CopyOf(targetTracker->TargetsVirtual());
    if (targets->get_Count() == 0)
        RaiseOnIdleUpdate();
    else
    {
        // With an interval of 0.5 and frames of 0.2 s, a fire leaves 0.3, then 0.1, then -0.1, and
        // the fourth frame fires again. The overshoot is not carried over, so that spacing is 0.6
        // s, not 0.5.
        if (fireIntervalCountdown <= 0.0f)
        {
            // Listeners get a separate list, so emptying it cancels the fire and still leaves
            // targets intact for OnTargetUpdate.
            fireTargets->Clear();
            fireTargets->AddRange(targets);
            if (fireTargets->get_Count() > 0)
                KitEvent::Raise(OnPreFire, fireTargets);
            if (fireTargets->get_Count() > 0)
            {
                Fire();
                // Reached only after a fire. When listeners cancel, the countdown stays at or
                // below zero and OnPreFire is raised again in the next frame that has targets.
                fireIntervalCountdown = fireInterval;
            }
        }
        // After a fire this is the stamped list, because Fire has replaced targets.
        RaiseOnTargetUpdate(targets);
    }
    // Runs without targets too, so a target that turns up after a long idle time can be fired at
    // in the step that first sees it.
    fireIntervalCountdown -= OrvexEngine::Time::get_deltaTime();
    RaiseOnUpdate();
}

void EventFireController::Fire()
{
    // The loop variable is a copy of each entry, so a stamp on it would not reach the old list.
    // The stamped copies are gathered in a new one, which then takes its place.
    TargetList* stamped = TargetList::New();
    for (Target target : *targets)
    {
        target.fireController = this;
        stamped->Add(target);
    }
    targets = stamped;
    for (int32_t i = 0; i < targets->get_Count(); ++i)
    {
        const Target target = targets->get_Item(i);
        switch (notifyTargets)
        {
        case FireNotifyMode::Direct:
            xelcor::NullCheck(target.targetable)->OnHitBy(get_eventInfoList(), target);
            break;
        case FireNotifyMode::SpawnTriggerWithInfo: SpawnEventTrigger(target, true); break;
        case FireNotifyMode::SpawnTrigger: SpawnEventTrigger(target, false); break;
        // Off notifies no target, yet OnFire is still raised below.
        default: break;
        }
    }
    KitEvent::Raise(OnFire, targets);
}

// Fires outside the schedule, at the targets of the latest step. OnPreFire receives targets itself
// here, so what listeners leave in it is what gets stamped, and Fire follows even when it is
// empty. Without resetCountdown the next scheduled fire stays where it was.
void EventFireController::FireImmediately(bool resetCountdown)
{
    if (resetCountdown)
        fireIntervalCountdown = fireInterval;
    KitEvent::Raise(OnPreFire, targets);
    Fire();
}

void EventFireController::SpawnEventTrigger(Target target, bool passEventInfo)
{
    // Without a prefab nothing is spawned and OnEventTriggerSpawned stays silent, but the fire
    // goes on.
    if (!Object::op_Implicit(eventTriggerPrefab))
        return;
    OrvexEngine::Transform* at = get_SpawnEventTriggerAt();
    OrvexEngine::Transform* instance = InstanceHelper::Spawn(eventTriggerPrefab->get_transform(), at->get_position(), at->get_rotation());
    EventTrigger* trigger = xelcor::NullCheck(instance)->GetComponent<EventTrigger>();
    // These fields are set once Spawn has returned, so code that runs during the spawn cannot
    // count on them.
    xelcor::NullCheck(trigger)->fireController = this;
    trigger->target = target;
    // Otherwise the trigger keeps the event information it came with.
    if (passEventInfo)
        trigger->set_eventInfoList(get_eventInfoList());
    // Raised last, so listeners find the controller, the target and any passed information already
    // in place.
    KitEvent::Raise(OnEventTriggerSpawned, trigger);
}

// The other four events have no such wrapper and are raised directly where they occur.
void EventFireController::RaiseOnStart() { KitEvent::Raise(OnStart); }
void EventFireController::RaiseOnUpdate() { KitEvent::Raise(OnUpdate); }
void EventFireController::RaiseOnTargetUpdate(TargetList* list) { KitEvent::Raise(OnTargetUpdate, list); }
void EventFireController::RaiseOnIdleUpdate() { KitEvent::Raise(OnIdleUpdate); }

// Generates the accessor bodies. The argument names both the event field and, with Delegate
// appended, its type, so the two names must stay in step.
#define QUILLOMAR_EVENT_ACCESSORS(Event)                                                                            \
    void EventFireController::Add##Event##Delegate(Event##Delegate* listener) { KitEvent::Add(Event, listener); }   \
    void EventFireController::Set##Event##Delegate(Event##Delegate* listener) { KitEvent::Set(Event, listener); }   \
    void EventFireController::Remove##Event##Delegate(Event##Delegate* listener) { KitEvent::Remove(Event, listener); }
QUILLOMAR_EVENT_ACCESSORS(OnStart)
QUILLOMAR_EVENT_ACCESSORS(OnUpdate)
QUILLOMAR_EVENT_ACCESSORS(OnTargetUpdate)
QUILLOMAR_EVENT_ACCESSORS(OnIdleUpdate)
QUILLOMAR_EVENT_ACCESSORS(OnStop)
QUILLOMAR_EVENT_ACCESSORS(OnPreFire)
QUILLOMAR_EVENT_ACCESSORS(OnFire)
QUILLOMAR_EVENT_ACCESSORS(OnEventTriggerSpawned)
#undef QUILLOMAR_EVENT_ACCESSORS
}
