/*
 * Keeps listed targetables away from the tracker on the same object, in two ways that must agree.
 * AcceptTarget refuses them when the tracker asks, and the enable, disable and edit methods take
 * them out of the tracker's area or hand them back. Handing back needs the refusal lifted first,
 * so the list or the subscription is changed before the area is.
 */
#include "Game/Kit/Targeting/IgnoreTargetablesModifier.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::IgnoreTargetablesModifier, Quillomar::kKitAssemblyName, "Quillomar", "IgnoreTargetablesModifier",
                    OrvexEngine::MonoBehaviour)
{
    using M = Quillomar::IgnoreTargetablesModifier;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Modifier - Ignore Targetables");
    c.Field<&M::ignoreTargetables>("ignoreTargetables");
    c.Field<&M::tracker>("tracker", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&M::_ctor>();
    c.Method<&M::Awake>("Awake", kMethodPrivate);
    c.Method<&M::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&M::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&M::AcceptTarget>("AcceptTarget");
    c.Method<&M::Add>("Add");
    c.Method<&M::Remove>("Remove");
    c.Method<&M::Clear>("Clear");
}

namespace Quillomar
{
using OrvexEngine::Object;

namespace
{
OnAcceptTargetDelegate* ListenerOf(IgnoreTargetablesModifier* modifier)
{
    return KitEvent::Bound<OnAcceptTargetDelegate, &IgnoreTargetablesModifier::AcceptTarget>(modifier);
}
}

void IgnoreTargetablesModifier::_ctor()
{
    ignoreTargetables = TargetableList::New();
}

void IgnoreTargetablesModifier::Awake()
{
    tracker = GetComponent<TargetTracker>();
}

// Turns a destroyed tracker or area into a real null, so that callers can compare with nullptr.
DetectionArea* IgnoreTargetablesModifier::TrackerArea()
{
    if (!Object::op_Implicit(tracker))
        return nullptr;
    DetectionArea* area = tracker->AreaVirtual();
    return Object::op_Implicit(area) ? area : nullptr;
}

void IgnoreTargetablesModifier::OnEnable()
{
    if (!Object::op_Implicit(tracker))
        TargetingTexts::RaiseComponentRequired("The ignore targetables modifier on '" + PoolTexts::NameOf(get_gameObject()) +
                                               "' needs a target tracker on its object.");
    // Subscribed before the sweep below, so listed targetables are already refused while the area
    // is being cleared of them.
    tracker->AddOnAcceptTargetVirtual(ListenerOf(this));
    DetectionArea* area = TrackerArea();
    if (ignoreTargetables->get_Count() == 0 || area == nullptr)
        return;
    // The loop calls Remove on the area, so it walks a copy rather than the area's own list.
    TargetList* detected = TargetList::CopyOf(area->targets);
    for (const Target& target : *detected)
        if (Object::op_Implicit(target.targetable) && ignoreTargetables->Contains(target.targetable))
            area->Remove(target.targetable);
}

void IgnoreTargetablesModifier::OnDisable()
{
    if (!Object::op_Implicit(tracker))
        return;
    // Must precede the Add calls: disabling leaves the list as it is, so a listener still
    // subscribed would refuse the very targetables being handed back.
    tracker->RemoveOnAcceptTargetVirtual(ListenerOf(this));
    DetectionArea* area = TrackerArea();
    if (area == nullptr)
        return;
    for (Targetable* targetable : *ignoreTargetables)
        if (Object::op_Implicit(targetable) && area->IsOwnColliderInOverlap())
            area->Add(targetable);
}

bool IgnoreTargetablesModifier::AcceptTarget(TargetTracker*, Target target)
{
    // Looks at the current list, so Add and Remove need not subscribe again.
    return !ignoreTargetables->Contains(target.targetable);
}

void IgnoreTargetablesModifier::Add(Targetable* targetable)
{
    if (targetable == nullptr)
        return;
    // Adding a targetable twice leaves one entry, so a single Remove is enough to undo it.
    if (!ignoreTargetables->Contains(targetable))
        ignoreTargetables->Add(targetable);
    // While disabled only the list changes; OnEnable clears the area later.
    DetectionArea* area = get_enabled() ? TrackerArea() : nullptr;
    // The area is touched only if this tracker is among those the targetable records.
    if (area != nullptr && targetable->trackers->Contains(tracker))
        area->Remove(targetable);
}

void IgnoreTargetablesModifier::Remove(Targetable* targetable)
{
    if (targetable == nullptr)
        return;
    // Has to come before the area's Add, or AcceptTarget would still find the entry and refuse it.
    ignoreTargetables->Remove(targetable);
    DetectionArea* area = get_enabled() ? TrackerArea() : nullptr;
    if (area != nullptr)
        area->Add(targetable);
}

void IgnoreTargetablesModifier::Clear()
{
    // Emptied through Remove rather than at once, so that an enabled modifier also hands the
    // entries back to the area. With [A, null, B] the count runs 3, 2, 1, 0, the middle step being
    // made by RemoveAt.
    while (ignoreTargetables->get_Count() > 0)
    {
        const int32_t before = ignoreTargetables->get_Count();
        Remove(ignoreTargetables->get_Item(0));
        // A null entry is never removed by Remove; drop it so that the loop ends.
        if (ignoreTargetables->get_Count() == before)
            ignoreTargetables->RemoveAt(0);
    }
}
}
