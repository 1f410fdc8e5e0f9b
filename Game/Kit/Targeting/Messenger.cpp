/*
 * Turns the callbacks of the tracker, fire controller, event trigger and targetable on the same
 * object into named engine messages. Awake subscribes to whichever of the four are present. An
 * event then runs through its relay method, which packs the arguments into one object where
 * needed, to SendIf, which checks the relay flag, and to Send, which picks the receiver and the
 * way of sending. The flags are read when an event arrives, not when subscribing, so they can be
 * switched at run time.
 */
#include "Game/Kit/Targeting/Messenger.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TrackerMessageData.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::Messenger, Quillomar::kKitAssemblyName, "Quillomar", "Messenger", OrvexEngine::MonoBehaviour)
{
    using M = Quillomar::Messenger;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Messenger");
    c.Field<&M::messageMode>("messageMode");
    c.Field<&M::messageTarget>("messageTarget");
    c.Field<&M::debugLevel>("debugLevel");
    c.Field<&M::relayTrackerPostSort>("relayTrackerPostSort");
    c.Field<&M::relayTrackerAcceptTarget>("relayTrackerAcceptTarget");
    c.Field<&M::relayTrackerTargetsChanged>("relayTrackerTargetsChanged");
    c.Field<&M::relayFireControllerStart>("relayFireControllerStart");
    c.Field<&M::relayFireControllerUpdate>("relayFireControllerUpdate");
    c.Field<&M::relayFireControllerTargetUpdate>("relayFireControllerTargetUpdate");
    c.Field<&M::relayFireControllerIdleUpdate>("relayFireControllerIdleUpdate");
    c.Field<&M::relayFireControllerPreFire>("relayFireControllerPreFire");
    c.Field<&M::relayFireControllerFire>("relayFireControllerFire");
    c.Field<&M::relayFireControllerStop>("relayFireControllerStop");
    c.Field<&M::relayEventTriggerListenStart>("relayEventTriggerListenStart");
    c.Field<&M::relayEventTriggerListenUpdate>("relayEventTriggerListenUpdate");
    c.Field<&M::relayEventTriggerFire>("relayEventTriggerFire");
    c.Field<&M::relayEventTriggerFireUpdate>("relayEventTriggerFireUpdate");
    c.Field<&M::relayEventTriggerHitTarget>("relayEventTriggerHitTarget");
    c.Field<&M::relayTargetableHit>("relayTargetableHit");
    c.Field<&M::relayTargetableDetected>("relayTargetableDetected");
    c.Field<&M::relayTargetableNotDetected>("relayTargetableNotDetected");
    c.Method<&M::Awake>("Awake", kMethodPrivate);
    // Both overloads are registered under one name, so the cast is needed to tell the compiler
    // which member is meant.
    c.Method<static_cast<void (M::*)(System::String*, System::Object*)>(&M::Send)>("Send");
    c.Method<static_cast<void (M::*)(System::String*)>(&M::Send)>("Send");
    c.Method<&M::RelayTrackerPostSort>("RelayTrackerPostSort");
    c.Method<&M::RelayTrackerAcceptTarget>("RelayTrackerAcceptTarget");
    c.Method<&M::RelayTrackerTargetsChanged>("RelayTrackerTargetsChanged");
    c.Method<&M::RelayFireControllerStart>("RelayFireControllerStart");
    c.Method<&M::RelayFireControllerUpdate>("RelayFireControllerUpdate");
    c.Method<&M::RelayFireControllerTargetUpdate>("RelayFireControllerTargetUpdate");
    c.Method<&M::RelayFireControllerIdleUpdate>("RelayFireControllerIdleUpdate");
    c.Method<&M::RelayFireControllerPreFire>("RelayFireControllerPreFire");
    c.Method<&M::RelayFireControllerFire>("RelayFireControllerFire");
    c.Method<&M::RelayFireControllerStop>("RelayFireControllerStop");
    c.Method<&M::RelayEventTriggerListenStart>("RelayEventTriggerListenStart");
    c.Method<&M::RelayEventTriggerListenUpdate>("RelayEventTriggerListenUpdate");
    c.Method<&M::RelayEventTriggerFire>("RelayEventTriggerFire");
    c.Method<&M::RelayEventTriggerFireUpdate>("RelayEventTriggerFireUpdate");
    c.Method<&M::RelayEventTriggerHitTarget>("RelayEventTriggerHitTarget");
    c.Method<&M::RelayTargetableHit>("RelayTargetableHit");
    c.Method<&M::RelayHitWithExtra>("RelayHitWithExtra");
    c.Method<&M::RelayTargetableDetected>("RelayTargetableDetected");
    c.Method<&M::RelayTargetableNotDetected>("RelayTargetableNotDetected");
}

namespace Quillomar
{
using OrvexEngine::Object;

namespace
{
// Wraps a value type in a new managed object, because a message carries an object reference. The
// receiver gets a copy of the value.
System::Object* Boxed(auto value)
{
    return reinterpret_cast<System::Object*>(xelcor::Box(value));
}

// Passes on the same reference without copying, so the receiver works on the sender's own object.
System::Object* AsObject(auto* reference)
{
    return reinterpret_cast<System::Object*>(reference);
}
}

// The four tests are independent, so one messenger can serve several components at once.
// Subscribing happens here and not in an enable handler, so it does not follow the enabled state;
// the relay flags decide what is sent.
void Messenger::Awake()
{
    if (Object::op_Implicit(GetComponent<TargetTracker>()))
        SubscribeToTracker();
    if (Object::op_Implicit(GetComponent<EventFireController>()))
        SubscribeToFireController();
    if (Object::op_Implicit(GetComponent<EventTrigger>()))
        SubscribeToEventTrigger();
    if (Object::op_Implicit(GetComponent<Targetable>()))
        SubscribeToTargetable();
}

void Messenger::SubscribeToTracker()
{
    // Used without a check, because Awake calls this only after finding the component. The same
    // holds for the other three subscribe methods.
    TargetTracker* tracker = GetComponent<TargetTracker>();
    tracker->AddOnPostSortVirtual(KitEvent::Bound<OnPostSortDelegate, &Messenger::RelayTrackerPostSort>(this));
    // This event expects an answer from its listeners, unlike the other two; see
    // RelayTrackerAcceptTarget.
    tracker->AddOnAcceptTargetVirtual(KitEvent::Bound<OnAcceptTargetDelegate, &Messenger::RelayTrackerAcceptTarget>(this));
    tracker->AddOnTargetsChangedDelegate(KitEvent::Bound<OnTargetsChangedDelegate, &Messenger::RelayTrackerTargetsChanged>(this));
}

void Messenger::SubscribeToFireController()
{
    using F = EventFireController;
    F* controller = GetComponent<F>();
    controller->AddOnStartDelegate(KitEvent::Bound<F::OnStartDelegate, &Messenger::RelayFireControllerStart>(this));
    controller->AddOnUpdateDelegate(KitEvent::Bound<F::OnUpdateDelegate, &Messenger::RelayFireControllerUpdate>(this));
    controller->AddOnTargetUpdateDelegate(KitEvent::Bound<F::OnTargetUpdateDelegate, &Messenger::RelayFireControllerTargetUpdate>(this));
    controller->AddOnIdleUpdateDelegate(KitEvent::Bound<F::OnIdleUpdateDelegate, &Messenger::RelayFireControllerIdleUpdate>(this));
    // By the kit's event rules listeners run in subscription order, so whether a pre-fire filter
    // on the same controller has already trimmed the relayed list depends on which of the two
    // subscribed first.
    controller->AddOnPreFireDelegate(KitEvent::Bound<F::OnPreFireDelegate, &Messenger::RelayFireControllerPreFire>(this));
    controller->AddOnFireDelegate(KitEvent::Bound<F::OnFireDelegate, &Messenger::RelayFireControllerFire>(this));
    controller->AddOnStopDelegate(KitEvent::Bound<F::OnStopDelegate, &Messenger::RelayFireControllerStop>(this));
}

void Messenger::SubscribeToEventTrigger()
{
    using T = EventTrigger;
    T* trigger = GetComponent<T>();
    trigger->AddOnListenStartDelegate(KitEvent::Bound<T::OnListenStartDelegate, &Messenger::RelayEventTriggerListenStart>(this));
    trigger->AddOnListenUpdateDelegate(KitEvent::Bound<T::OnListenUpdateDelegate, &Messenger::RelayEventTriggerListenUpdate>(this));
    // The trigger has a fire event of its own, relayed under a different message name and flag
    // than the controller's, so an object with both components can send both.
    trigger->AddOnFireDelegate(KitEvent::Bound<T::OnFireDelegate, &Messenger::RelayEventTriggerFire>(this));
    trigger->AddOnFireUpdateDelegate(KitEvent::Bound<T::OnFireUpdateDelegate, &Messenger::RelayEventTriggerFireUpdate>(this));
    trigger->AddOnHitTargetDelegate(KitEvent::Bound<T::OnHitTargetDelegate, &Messenger::RelayEventTriggerHitTarget>(this));
}

void Messenger::SubscribeToTargetable()
{
    Targetable* targetable = GetComponent<Targetable>();
    targetable->AddOnHitDelegate(KitEvent::Bound<Targetable::OnHitDelegate, &Messenger::RelayTargetableHit>(this));
    targetable->AddOnDetectedDelegate(KitEvent::Bound<Targetable::OnDetectedDelegate, &Messenger::RelayTargetableDetected>(this));
    targetable->AddOnNotDetectedDelegate(KitEvent::Bound<Targetable::OnNotDetectedDelegate, &Messenger::RelayTargetableNotDetected>(this));
}

// Sends at once and without looking at the relay flags, so it also serves direct calls with a
// message name of the caller's choice.
void Messenger::Send(System::String* messageName, System::Object* value)
{
    // A messageTarget that is unset or has been destroyed falls back to the messenger's own
    // object.
    OrvexEngine::GameObject* receiver = Object::op_Implicit(messageTarget) ? messageTarget : get_gameObject();
    // The text is built inside the test, so with debugLevel at 0 or below no string conversion
    // takes place.
    if (debugLevel > 0)
    {
        // Events without a payload arrive with a null value, on which ToStringVirtual could not be
        // called.
        std::string shown = value == nullptr ? std::string("none") : System::String::ToUtf8(value->ToStringVirtual());
        PoolTexts::Log("Messenger on '" + PoolTexts::NameOf(get_gameObject()) + "' sends " + System::String::ToUtf8(messageName) +
                       " to '" + PoolTexts::NameOf(receiver) + "' with " + shown + ".");
    }
    // Mode 0 reaches the scripts on the receiver itself; any other value also reaches those on its
    // children. With DontRequireReceiver it is no error if nobody handles the message.
    if (messageMode == 0)
        receiver->SendMessage(messageName, value, OrvexEngine::SendMessageOptions::DontRequireReceiver);
    else
        receiver->BroadcastMessage(messageName, value, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void Messenger::SendIf(bool relay, const char* messageName, System::Object* value)
{
    // The managed string is made only after the flag has passed, so a switched-off event does not
    // allocate one.
    if (relay)
        Send(System::String::FromUtf8(messageName), value);
}

void Messenger::RelayTrackerPostSort(TargetTracker* tracker, TargetList* targets)
{
    // The flag is tested here although SendIf could do it, because arguments are evaluated before
    // the call: without this test the message data would be built and boxed even when switched
    // off. The other relays that box a value do the same.
    if (relayTrackerPostSort)
        SendIf(true, "OnTargetTrackerPostSort", Boxed(TrackerMessageData::Of(tracker, targets)));
}

bool Messenger::RelayTrackerAcceptTarget(TargetTracker* tracker, Target target)
{
    if (relayTrackerAcceptTarget)
        SendIf(true, "OnTargetTrackerAcceptTarget", Boxed(TrackerMessageData::Of(tracker, target)));
    // The messenger only watches, so it votes for the target whatever the flag says. Returning
    // false would turn it into a filter, and a message handler has no way to send an answer back.
    return true;
}

void Messenger::RelayTrackerTargetsChanged(TargetTracker* tracker)
{
    // The tracker is already an object reference, so nothing is built beforehand and the test in
    // SendIf is enough.
    SendIf(relayTrackerTargetsChanged, "OnTargetTrackerTargetsChanged", AsObject(tracker));
}

// Start, update, idle and stop events bring no arguments, so just the message name is passed on.
void Messenger::RelayFireControllerStart() { SendIf(relayFireControllerStart, "OnFireControllerStart"); }
void Messenger::RelayFireControllerUpdate() { SendIf(relayFireControllerUpdate, "OnFireControllerUpdate"); }
void Messenger::RelayFireControllerTargetUpdate(TargetList* targets)
{
    // Handlers receive the list the controller passed in, not a copy, so a change they make is
    // made to that list.
    SendIf(relayFireControllerTargetUpdate, "OnFireControllerTargetUpdate", AsObject(targets));
}
void Messenger::RelayFireControllerIdleUpdate() { SendIf(relayFireControllerIdleUpdate, "OnFireControllerIdleUpdate"); }
// As the same list goes out, a handler that removes an entry takes it from the offer being
// prepared for firing.
void Messenger::RelayFireControllerPreFire(TargetList* targets) { SendIf(relayFireControllerPreFire, "OnFireControllerPreFire", AsObject(targets)); }
void Messenger::RelayFireControllerFire(TargetList* targets) { SendIf(relayFireControllerFire, "OnFireControllerFire", AsObject(targets)); }
void Messenger::RelayFireControllerStop() { SendIf(relayFireControllerStop, "OnFireControllerStop"); }
void Messenger::RelayEventTriggerListenStart() { SendIf(relayEventTriggerListenStart, "OnEventTriggerListenStart"); }
void Messenger::RelayEventTriggerListenUpdate() { SendIf(relayEventTriggerListenUpdate, "OnEventTriggerListenUpdate"); }
void Messenger::RelayEventTriggerFire(TargetList* targets) { SendIf(relayEventTriggerFire, "OnEventTriggerFire", AsObject(targets)); }
// The float needs a box to travel as an object, hence the early test of the flag.
void Messenger::RelayEventTriggerFireUpdate(float progress)
{
    if (relayEventTriggerFireUpdate)
        SendIf(true, "OnEventTriggerFireUpdate", Boxed(progress));
}
void Messenger::RelayEventTriggerHitTarget(Target target)
{
    // The target is boxed by value, so a handler that changes its copy does not affect the
    // trigger's.
    if (relayEventTriggerHitTarget)
        SendIf(true, "OnEventTriggerHitTarget", Boxed(target));
}

void Messenger::RelayTargetableHit(EventInfoList* eventInfoList, Target target)
{
    // The event has two arguments but a message carries one value, so both are packed into one
    // HitMessageData.
    if (relayTargetableHit)
        SendIf(true, "OnTargetableHit", Boxed(HitMessageData::Of(eventInfoList, target)));
}

// Shares the flag of the plain hit relay but uses another message name, so handlers can tell the
// form with the extra object from the one without.
void Messenger::RelayHitWithExtra(EventInfoList* eventInfoList, Target target, System::Object* extra)
{
    if (relayTargetableHit)
        SendIf(true, "OnTargetableHitExtra", Boxed(HitMessageData::Of(eventInfoList, target, extra)));
}

// The payload is the tracker that did the detecting. The targetable itself is not sent; it sits on
// the messenger's own object.
void Messenger::RelayTargetableDetected(TargetTracker* tracker) { SendIf(relayTargetableDetected, "OnTargetableDetected", AsObject(tracker)); }
void Messenger::RelayTargetableNotDetected(TargetTracker* tracker)
{
    // Counterpart of the detected relay with its own flag, so one can be sent without the other.
    SendIf(relayTargetableNotDetected, "OnTargetableNotDetected", AsObject(tracker));
}
}
