/*
 * Filters the target list that the fire controller on the same object offers before it fires.
 * Awake finds that controller, and OnEnable and OnDisable add and remove FilterPreFire as its
 * listener. On a pre-fire call the origin is resolved anew through GetOrigin, then the list goes
 * to RemoveFailing with a distance test, so a changed originMode or range takes effect at the next
 * call.
 */
#include "Game/Kit/Targeting/FireDistanceModifier.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::FireDistanceModifier, Quillomar::kKitAssemblyName, "Quillomar", "FireDistanceModifier",
                    Quillomar::TargetingModifier)
{
    using M = Quillomar::FireDistanceModifier;
    // The controller is looked up in Awake and currentTarget is working state for the filter, so
    // both stay visible but are not serialized.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Modifier - Fire Distance");
    c.Field<&M::originMode>("originMode");
    c.Field<&M::minDistance>("minDistance");
    c.Field<&M::maxDistance>("maxDistance");
    c.Field<&M::fireController>("fireController", kState);
    c.Field<&M::currentTarget>("currentTarget", kState);
    c.Constructor<&M::_ctor>();
    c.Method<&M::Awake>("Awake", kMethodPrivate);
    c.Method<&M::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&M::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&M::GetOrigin>("GetOrigin");
    c.Method<&M::FilterPreFire>("FilterPreFire");
}

namespace Quillomar
{
using OrvexEngine::Object;

namespace
{
// OnEnable and OnDisable each build a delegate here. Removal relies on the two being equal, so no
// field has to hold the subscribed one.
EventFireController::OnPreFireDelegate* ListenerOf(FireDistanceModifier* modifier)
{
    return KitEvent::Bound<EventFireController::OnPreFireDelegate, &FireDistanceModifier::FilterPreFire>(modifier);
}
}

void FireDistanceModifier::_ctor()
{
    // Mode 2 measures from the modifier's own transform. minDistance is not set here; with it at 0
    // the range keeps a target at 0.5 and drops one at exactly 0 or 1.
    originMode = 2;
    maxDistance = 1.0f;
}

void FireDistanceModifier::Awake()
{
    fireController = GetComponent<EventFireController>();
}

void FireDistanceModifier::OnEnable()
{
    if (!Object::op_Implicit(fireController))
        TargetingTexts::RaiseComponentRequired("The fire distance modifier on '" + PoolTexts::NameOf(get_gameObject()) +
                                               "' needs a fire controller on its object.");
    fireController->AddOnPreFireDelegate(ListenerOf(this));
}

void FireDistanceModifier::OnDisable()
{
    // The controller may be missing or already destroyed when this runs, and then there is nothing
    // to unsubscribe from.
    if (Object::op_Implicit(fireController))
        fireController->RemoveOnPreFireDelegate(ListenerOf(this));
}

OrvexEngine::Transform* FireDistanceModifier::GetOrigin()
{
    // Read before the switch, so a controller is needed in every mode, even in those that only use
    // the own transform.
    EventFireController* controller = xelcor::NullCheck(fireController);
    const std::string name = PoolTexts::NameOf(controller->get_gameObject());
    switch (originMode)
    {
    case 0: return xelcor::NullCheck(controller->targetTracker)->get_transform();
    case 1:
    {
        DetectionArea* area = xelcor::NullCheck(controller->targetTracker)->AreaVirtual();
        // The engine's own test also catches a destroyed area, which a plain null comparison would
        // let through.
        if (!Object::op_Implicit(area))
            TargetingTexts::RaiseReferenceRequired("The fire controller on '" + name + "' has a tracker without an area.");
        return area->get_transform();
    }
    case 3:
        if (!Object::op_Implicit(controller->spawnEventTriggerAt))
            TargetingTexts::RaiseReferenceRequired("The fire controller on '" + name + "' has no spawnEventTriggerAt.");
        return controller->spawnEventTriggerAt;
    default: return get_transform();
    }
}

void FireDistanceModifier::FilterPreFire(TargetList* targets)
{
    // Taken once per call, so all targets in the list are measured from the same point.
    const OrvexEngine::Vector3 from = GetOrigin()->get_position();
    RemoveFailing(targets, currentTarget, [&](const Target& t) {
        const float d = xelcor::NullCheck(t.targetable)->GetDistToPos(from);
        // Both bounds are exclusive: with 2 and 10, a distance of 2 or 10 fails and 2.5 passes. If
        // minDistance is not below maxDistance, no target passes.
        return minDistance < d && d < maxDistance;
    });
}
}
