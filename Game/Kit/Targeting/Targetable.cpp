/*
 * Links a targetable with the trackers that currently detect it and describes the component to the
 * managed runtime. Detection reports edit the tracker list first and then raise the matching
 * event. Switching off, disabling and destroying all end in LeaveAllTrackers, which takes the
 * object out of the trackers' areas directly. Switching on only toggles the colliders, so the
 * return depends on later physics contacts. Awake has to run before the switch is used, because
 * both its getter and its setter ask the cached game object.
 */
#include "Game/Kit/Targeting/Targetable.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"

// The nesting in Targetable is stated twice, by the slash in the managed name and by
// DeclaringClass, and the two must agree.
XELCOR_DEFINE_CLASS(Quillomar::Targetable::OnDetectedDelegate, Quillomar::kKitAssemblyName, "Quillomar",
                    "Targetable/OnDetectedDelegate", System::MulticastDelegate)
{
    c.DeclaringClass<Quillomar::Targetable>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::Targetable::OnHitDelegate, Quillomar::kKitAssemblyName, "Quillomar", "Targetable/OnHitDelegate",
                    System::MulticastDelegate)
{
    c.DeclaringClass<Quillomar::Targetable>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::Targetable::OnNotDetectedDelegate, Quillomar::kKitAssemblyName, "Quillomar",
                    "Targetable/OnNotDetectedDelegate", System::MulticastDelegate)
{
    c.DeclaringClass<Quillomar::Targetable>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::Targetable, Quillomar::kKitAssemblyName, "Quillomar", "Targetable", OrvexEngine::MonoBehaviour)
{
    using Quillomar::Targetable;
    // Marks run-time state: managed code can reach these fields, but they are not saved with the
    // object. The constructor, Awake and listener registration fill them again.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Targetable");
    c.Field<&Targetable::isTargetableFlag>("isTargetableFlag");
    c.Field<&Targetable::trackers>("trackers", kState);
    c.Field<&Targetable::cachedGameObject>("cachedGameObject", kState);
    c.Field<&Targetable::collider>("collider", kState);
    c.Field<&Targetable::collider2D>("collider2D", kState);
    c.Field<&Targetable::OnDetected>("OnDetected", kState);
    c.Field<&Targetable::OnNotDetected>("OnNotDetected", kState);
    c.Field<&Targetable::OnHit>("OnHit", kState);
    c.Field<&Targetable::waypoints>("waypoints");
    c.Field<&Targetable::strength>("strength");
    c.Constructor<&Targetable::_ctor>();
    c.Property<&Targetable::get_isTargetable, &Targetable::set_isTargetable>("isTargetable");
    c.Property<&Targetable::get_Strength, &Targetable::set_Strength>("Strength");
    c.Method<&Targetable::OnDetectedBy>("OnDetectedBy");
    c.Method<&Targetable::OnNotDetectedBy>("OnNotDetectedBy");
    c.Method<&Targetable::OnHitBy>("OnHitBy");
    c.Method<&Targetable::GetSqrDistToPos>("GetSqrDistToPos");
    c.Method<&Targetable::GetDistToPos>("GetDistToPos");
    c.Method<&Targetable::GetDestinationMetric>("GetDestinationMetric");
    c.Method<&Targetable::AddOnDetectedDelegate>("AddOnDetectedDelegate");
    c.Method<&Targetable::SetOnDetectedDelegate>("SetOnDetectedDelegate");
    c.Method<&Targetable::RemoveOnDetectedDelegate>("RemoveOnDetectedDelegate");
    c.Method<&Targetable::AddOnNotDetectedDelegate>("AddOnNotDetectedDelegate");
    c.Method<&Targetable::SetOnNotDetectedDelegate>("SetOnNotDetectedDelegate");
    c.Method<&Targetable::RemoveOnNotDetectedDelegate>("RemoveOnNotDetectedDelegate");
    c.Method<&Targetable::AddOnHitDelegate>("AddOnHitDelegate");
    c.Method<&Targetable::SetOnHitDelegate>("SetOnHitDelegate");
    c.Method<&Targetable::RemoveOnHitDelegate>("RemoveOnHitDelegate");
    c.Method<&Targetable::Awake>("Awake", kMethodPrivate);
    c.Method<&Targetable::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&Targetable::OnDestroy>("OnDestroy", kMethodPrivate);
}

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Vector3;

void Targetable::_ctor()
{
    // Both lists exist from construction on, because OnDetectedBy and GetDestinationMetric use
    // them without a null test.
    isTargetableFlag = true;
    trackers = TrackerList::New();
    waypoints = WaypointList::New();
}

void Targetable::Awake()
{
    // The lookups happen once, so a collider added after Awake is not toggled by RefreshColliders.
    // Either collider may be absent, which is tested there.
    cachedGameObject = get_gameObject();
    collider = GetComponent<OrvexEngine::Collider>();
    collider2D = GetComponent<OrvexEngine::Collider2D>();
}

bool Targetable::get_isTargetable()
{
    // All three must hold: a set flag on an inactive object or a disabled component still gives
    // false.
    return xelcor::NullCheck(cachedGameObject)->get_activeInHierarchy() && get_enabled() && isTargetableFlag;
}

void Targetable::set_isTargetable(bool value)
{
    // Setting the current value again must not toggle the colliders or leave the areas a second
    // time.
    if (value == isTargetableFlag)
        return;
    // The flag is stored before the activity test, so a change made while the object is inactive
    // or the component disabled is remembered, though nothing is refreshed or left at that moment.
    isTargetableFlag = value;
    if (!xelcor::NullCheck(cachedGameObject)->get_activeInHierarchy() || !get_enabled())
        return;
    if (value)
        RefreshColliders();
    else
        LeaveAllTrackers();
}

void Targetable::OnDetectedBy(TargetTracker* tracker)
{
    // The list is updated before the event, so listeners already find the tracker in it.
    // Duplicates are not refused, so each detection needs its own OnNotDetectedBy, which removes
    // one entry.
    trackers->Add(tracker);
    KitEvent::Raise(OnDetected, tracker);
}

void Targetable::OnNotDetectedBy(TargetTracker* tracker)
{
    trackers->Remove(tracker);
    KitEvent::Raise(OnNotDetected, tracker);
}

void Targetable::OnHitBy(EventInfoList* eventInfoList, Target target)
{
    EventInfoList* stamped = xelcor::NullCheck(eventInfoList)->CopyWithHitTime();
    KitEvent::Raise(OnHit, stamped, target);
}

float Targetable::GetSqrDistToPos(Vector3 position)
{
    // Skips the square root yet orders positions as GetDistToPos does: an offset of (3, 4, 0)
    // gives 25 here and 5 there.
    return Vector3::SqrMagnitude(Vector3::op_Subtraction(get_transform()->get_position(), position));
}

float Targetable::GetDistToPos(Vector3 position)
{
    return Vector3::Magnitude(Vector3::op_Subtraction(get_transform()->get_position(), position));
}

float Targetable::GetDestinationMetric()
{
    const int32_t count = waypoints->get_Count();
    if (count == 0)
        return 0.0f;
    const Vector3* points = waypoints->begin();
    // The first leg runs from the object to the first waypoint, and the loop adds the legs between
    // waypoints. From (0, 0, 0) through (3, 0, 0) and (3, 4, 0) the result is 3 + 4 = 7; with one
    // waypoint the loop adds nothing.
    float length = Vector3::Distance(get_transform()->get_position(), points[0]);
    for (int32_t i = 0; i + 1 < count; ++i)
        length += Vector3::Distance(points[i], points[i + 1]);
    return length;
}

void Targetable::LeaveAllTrackers()
{
    // Outside play mode, OnDisable and OnDestroy leave both the areas and the tracker list
    // untouched.
    if (!OrvexEngine::Application::get_isPlaying())
        return;
    // Walks a copy, so the loop stays valid if leaving an area reports back through
    // OnNotDetectedBy, which edits trackers.
    TrackerList* leaving = TrackerList::New();
    for (TargetTracker* tracker : *trackers)
        leaving->Add(tracker);
    for (TargetTracker* tracker : *leaving)
    {
        if (!Object::op_Implicit(tracker))
            continue;
        // The base tracker's get_Area returns null, so a tracker without an area is skipped here.
        DetectionArea* area = tracker->AreaVirtual();
        if (!Object::op_Implicit(area))
            continue;
        if (area->targets->get_Count() > 0)
            area->Remove(this);
    }
    // Drops the entries that remain, such as those of trackers skipped above.
    trackers->Clear();
}

void Targetable::RefreshColliders()
{
    // Only an enabled collider is toggled, so one that was disabled for another reason stays
    // disabled.
    if (Object::op_Implicit(collider) && collider->get_enabled())
    {
        collider->set_enabled(false);
        collider->set_enabled(true);
    }
    if (Object::op_Implicit(collider2D) && collider2D->get_enabled())
    {
        collider2D->set_enabled(false);
        collider2D->set_enabled(true);
    }
}

void Targetable::AddOnDetectedDelegate(OnDetectedDelegate* listener) { KitEvent::Add(OnDetected, listener); }
void Targetable::SetOnDetectedDelegate(OnDetectedDelegate* listener) { KitEvent::Set(OnDetected, listener); }
void Targetable::RemoveOnDetectedDelegate(OnDetectedDelegate* listener) { KitEvent::Remove(OnDetected, listener); }
void Targetable::AddOnNotDetectedDelegate(OnNotDetectedDelegate* listener) { KitEvent::Add(OnNotDetected, listener); }
void Targetable::SetOnNotDetectedDelegate(OnNotDetectedDelegate* listener) { KitEvent::Set(OnNotDetected, listener); }
void Targetable::RemoveOnNotDetectedDelegate(OnNotDetectedDelegate* listener) { KitEvent::Remove(OnNotDetected, listener); }
void Targetable::AddOnHitDelegate(OnHitDelegate* listener) { KitEvent::Add(OnHit, listener); }
void Targetable::SetOnHitDelegate(OnHitDelegate* listener) { KitEvent::Set(OnHit, listener); }
void Targetable::RemoveOnHitDelegate(OnHitDelegate* listener) { KitEvent::Remove(OnHit, listener); }
}
