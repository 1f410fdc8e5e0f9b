/*
 * Listens to one event source and passes the target it reports on to a constraint. Start fills in
 * missing references from its own object and assigns the source through set_EventSource, which
 * drops the old subscriptions before adding new ones. From then on the source's events drive the
 * work: a callback chooses a transform, or null for no target, and SetConstraintTarget hands it
 * over.
 */
#include "Game/Kit/Constraints/ConstraintTargetSetter.h"

#include "Game/Kit/Constraints/TargetConstraint.h"
#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::ConstraintTargetSetter, Quillomar::kKitAssemblyName, "Quillomar", "ConstraintTargetSetter",
                    OrvexEngine::MonoBehaviour)
{
    using S = Quillomar::ConstraintTargetSetter;
    // Public but left out of serialization: these two fields are worked out from eventSource at
    // run time.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Utility - Set Constraint Target");
    c.Field<&S::constraint>("constraint");
    c.Field<&S::eventSource>("eventSource");
    c.Field<&S::sourceFireController>("sourceFireController", kState);
    c.Field<&S::sourceEventTrigger>("sourceEventTrigger", kState);
    c.Method<&S::Start>("Start", kMethodPrivate);
    c.Property<&S::get_EventSource, &S::set_EventSource>("EventSource");
    c.Method<&S::OnFireControllerTargetUpdate>("OnFireControllerTargetUpdate");
    c.Method<&S::OnFireControllerIdleUpdate>("OnFireControllerIdleUpdate");
    c.Method<&S::OnEventTriggerListenUpdate>("OnEventTriggerListenUpdate");
}

namespace Quillomar
{
using OrvexEngine::Object;

void ConstraintTargetSetter::Start()
{
    if (!Object::op_Implicit(constraint))
        constraint = GetComponent<TargetConstraint>();
    // A constraint is mandatory, so its absence raises after the search on the own object has
    // failed too.
    if (!Object::op_Implicit(constraint))
        TargetingTexts::RaiseComponentRequired("The constraint target setter on '" + PoolTexts::NameOf(get_gameObject()) +
                                               "' has no constraint to set.");
    // Held in a local so that the search result reaches the field through set_EventSource,
    // together with its subscriptions.
    OrvexEngine::Component* source = eventSource;
    if (!Object::op_Implicit(source))
        source = GetComponent<EventFireController>();
    // A source is optional, unlike the constraint: without one, the component waits until
    // EventSource is assigned.
    if (!Object::op_Implicit(source))
        return;
    // Needed even when eventSource was configured beforehand, because a filled field alone
    // subscribes to nothing.
    set_EventSource(source);
}

void ConstraintTargetSetter::Unsubscribe()
{
    using F = EventFireController;
    if (Object::op_Implicit(sourceFireController))
    {
        // Removal binds a new delegate, so it must name the same object and method as the matching
        // Add call in set_EventSource. A callback added there needs its removal here.
        sourceFireController->RemoveOnTargetUpdateDelegate(
            KitEvent::Bound<F::OnTargetUpdateDelegate, &ConstraintTargetSetter::OnFireControllerTargetUpdate>(this));
        sourceFireController->RemoveOnIdleUpdateDelegate(KitEvent::Bound<F::OnIdleUpdateDelegate, &ConstraintTargetSetter::OnFireControllerIdleUpdate>(this));
    }
    if (Object::op_Implicit(sourceEventTrigger))
        sourceEventTrigger->RemoveOnListenUpdateDelegate(
            KitEvent::Bound<EventTrigger::OnListenUpdateDelegate, &ConstraintTargetSetter::OnEventTriggerListenUpdate>(this));
    // Clearing all three makes a repeated call do nothing and leaves no typed field that disagrees
    // with eventSource.
    sourceFireController = nullptr;
    sourceEventTrigger = nullptr;
    eventSource = nullptr;
}

void ConstraintTargetSetter::set_EventSource(OrvexEngine::Component* value)
{
    using F = EventFireController;
    // Runs before anything else, so assigning the current source again does not subscribe twice.
    // It also precedes the type test: a component of the wrong type raises with the old source
    // already dropped, and null simply detaches.
    Unsubscribe();
    if (value == nullptr)
        return;
    auto* managed = reinterpret_cast<XelcorObject*>(value);
    // The typed field that gets set records which kind of source is attached, and Unsubscribe
    // relies on it to know which events to leave. The other one stays null.
    if (F* controller = xelcor::IsInstance<F>(managed))
    {
        sourceFireController = controller;
        eventSource = value;
        controller->AddOnTargetUpdateDelegate(KitEvent::Bound<F::OnTargetUpdateDelegate, &ConstraintTargetSetter::OnFireControllerTargetUpdate>(this));
        controller->AddOnIdleUpdateDelegate(KitEvent::Bound<F::OnIdleUpdateDelegate, &ConstraintTargetSetter::OnFireControllerIdleUpdate>(this));
    }
    else if (EventTrigger* trigger = xelcor::IsInstance<EventTrigger>(managed))
    {
        // Stored before subscribing because OnEventTriggerListenUpdate reads the trigger from this
        // field.
        sourceEventTrigger = trigger;
        eventSource = value;
        trigger->AddOnListenUpdateDelegate(KitEvent::Bound<EventTrigger::OnListenUpdateDelegate, &ConstraintTargetSetter::OnEventTriggerListenUpdate>(this));
    }
    else
        TargetingTexts::RaiseInvalidCast("The event source of a constraint target setter must be a fire controller or an event trigger.");
}

void ConstraintTargetSetter::SetConstraintTarget(OrvexEngine::Transform* transform)
{
    // The constraint is checked at each call, since it is a public field that can be cleared after
    // Start.
    xelcor::NullCheck(constraint)->set_Target(transform);
}

void ConstraintTargetSetter::OnFireControllerTargetUpdate(TargetList* targets)
{
    // Takes the first entry of the list and ignores the others. An empty list clears the
    // constraint's target, while a null list raises.
    SetConstraintTarget(xelcor::NullCheck(targets)->get_Count() > 0 ? targets->get_Item(0).transform : nullptr);
}

void ConstraintTargetSetter::OnFireControllerIdleUpdate()
{
    // Clears the target when the controller goes idle, so the constraint does not keep following
    // the last one.
    SetConstraintTarget(nullptr);
}

void ConstraintTargetSetter::OnEventTriggerListenUpdate()
{
    // A reference to the trigger's own target, not a copy, so the state is the one at the time of
    // the event. An inactive target is passed on as null even if its transform is still set.
    Target& aimed = xelcor::NullCheck(sourceEventTrigger)->target;
    SetConstraintTarget(aimed.get_IsActive() ? aimed.transform : nullptr);
}
}
