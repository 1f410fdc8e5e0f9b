/*
 * Cuts a target list down to the targets within an angle of an origin's forward axis. Wake looks
 * up the fire controller and the tracker, and enabling subscribes one filter callback to each
 * partner that is alive. Both callbacks stay subscribed until disabling, but each checks
 * filterType first, so only the chosen one works on its list. Both then hand the list,
 * currentTarget and the WithinAngle test to RemoveFailing.
 */
#include "Game/Kit/Targeting/AngleLimitModifier.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::AngleLimitModifier, Quillomar::kKitAssemblyName, "Quillomar", "AngleLimitModifier",
                    Quillomar::TargetingModifier)
{
    using M = Quillomar::AngleLimitModifier;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Modifier - Angle Limit Modifier");
    c.Field<&M::origin>("origin");
    c.Field<&M::angle>("angle");
    c.Field<&M::flattenEnabled>("flattenEnabled");
    c.Field<&M::flatAxis>("flatAxis");
    c.Field<&M::filterType>("filterType");
    c.Field<&M::fireController>("fireController", kState);
    c.Field<&M::tracker>("tracker", kState);
    c.Field<&M::currentTarget>("currentTarget", kState);
    c.Constructor<&M::_ctor>();
    c.Property<&M::get_Origin, &M::set_Origin>("Origin");
    c.Method<&M::Awake>("Awake", kMethodPrivate);
    c.Method<&M::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&M::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&M::FilterPostSort>("FilterPostSort");
    c.Method<&M::FilterPreFire>("FilterPreFire");
    c.Method<&M::WithinAngle>("WithinAngle");
}

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Vector3;

namespace
{
// An axis outside 0 to 2 leaves the vector as it is. With axis 1, (3, 4, 5) becomes (3, 0, 5).
void Flatten(Vector3& v, int32_t axis)
{
    switch (axis)
    {
    case 0: v.x = 0.0f; break;
    case 1: v.y = 0.0f; break;
    case 2: v.z = 0.0f; break;
    default: break;
    }
}
}

void AngleLimitModifier::_ctor()
{
    angle = 5.0f;
    flatAxis = 2;
    filterType = 1;
}

OrvexEngine::Transform* AngleLimitModifier::get_Origin()
{
    return origin != nullptr ? origin : get_transform();
}

void AngleLimitModifier::Awake()
{
    fireController = GetComponent<EventFireController>();
    // A live controller's own tracker wins. The tracker on this object is looked up only when
    // there is no controller.
    tracker = Object::op_Implicit(fireController) ? fireController->targetTracker : GetComponent<TargetTracker>();
    const bool hasController = Object::op_Implicit(fireController);
    const bool hasTracker = Object::op_Implicit(tracker);
    if (!hasController && !hasTracker)
        TargetingTexts::RaiseComponentRequired("The angle limit on '" + PoolTexts::NameOf(get_gameObject()) +
                                               "' needs a fire controller or a target tracker on its object.");
    // With both partners the configured filterType stands. With one it is overwritten, 1 for a
    // controller alone and 0 for a tracker alone, so the active filter is one whose event exists.
    if (!hasController || !hasTracker)
        filterType = hasController ? 1 : 0;
}

void AngleLimitModifier::OnEnable()
{
    if (Object::op_Implicit(tracker))
        tracker->AddOnPostSortVirtual(KitEvent::Bound<OnPostSortDelegate, &AngleLimitModifier::FilterPostSort>(this));
    if (Object::op_Implicit(fireController))
        fireController->AddOnPreFireDelegate(
            KitEvent::Bound<EventFireController::OnPreFireDelegate, &AngleLimitModifier::FilterPreFire>(this));
}

void AngleLimitModifier::OnDisable()
{
    // The delegates from OnEnable are not kept in a field, so removal relies on a delegate bound
    // to the same object and method matching the subscribed one.
    if (Object::op_Implicit(tracker))
        tracker->RemoveOnPostSortVirtual(
            KitEvent::Bound<OnPostSortDelegate, &AngleLimitModifier::FilterPostSort>(this));
    if (Object::op_Implicit(fireController))
        fireController->RemoveOnPreFireDelegate(
            KitEvent::Bound<EventFireController::OnPreFireDelegate, &AngleLimitModifier::FilterPreFire>(this));
}

void AngleLimitModifier::FilterPostSort(TargetTracker*, TargetList* targets)
{
    if (filterType != 0)
        return;
    OrvexEngine::Transform* from = get_Origin();
    RemoveFailing(targets, currentTarget, [&](const Target& t) { return WithinAngle(from, t, angle, flattenEnabled, flatAxis); });
}

void AngleLimitModifier::FilterPreFire(TargetList* targets)
{
    if (filterType != 1)
        return;
    OrvexEngine::Transform* from = get_Origin();
    RemoveFailing(targets, currentTarget, [&](const Target& t) { return WithinAngle(from, t, angle, flattenEnabled, flatAxis); });
}

bool AngleLimitModifier::WithinAngle(OrvexEngine::Transform* from, const Target& target, float limit, bool flatten, int32_t axis)
{
    Vector3 direction = Vector3::op_Subtraction(xelcor::NullCheck(target.transform)->get_position(), from->get_position());
    Vector3 forward = from->get_forward();
    if (flatten)
    {
        // Both vectors lose the same axis, otherwise the height left in one would still count.
        // With y flattened, a target at (0, 10, 10) from an origin facing (0, 0, 1) measures 0
        // degrees instead of 45.
        Flatten(direction, axis);
        Flatten(forward, axis);
    }
    // The comparison is strict: with a limit of 5, a target at exactly 5 degrees fails.
    return Vector3::Angle(direction, forward) < limit;
}
}
