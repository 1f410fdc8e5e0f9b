/*
 * Drops targets that are hidden behind something on a layer mask, at two points: after the tracker
 * has sorted its list and before the fire controller fires. Each side has its own mask and origin,
 * and both meet in FilterFrom, which passes IsVisible as the test to RemoveFailing. Awake finds
 * the two components, and the listeners are added on enable and removed on disable.
 */
#include "Game/Kit/Targeting/LineOfSightModifier.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Math/Matrix4x4.h"

XELCOR_DEFINE_CLASS(Quillomar::LineOfSightModifier, Quillomar::kKitAssemblyName, "Quillomar", "LineOfSightModifier",
                    Quillomar::TargetingModifier)
{
    using M = Quillomar::LineOfSightModifier;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Modifier - Line of Sight");
    c.Field<&M::trackerLayerMask>("trackerLayerMask");
    c.Field<&M::fireControllerLayerMask>("fireControllerLayerMask");
    c.Field<&M::testMode>("testMode");
    c.Field<&M::tracker>("tracker", kState);
    c.Field<&M::fireController>("fireController", kState);
    c.Field<&M::currentTarget>("currentTarget", kState);
    c.Method<&M::Awake>("Awake", kMethodPrivate);
    c.Method<&M::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&M::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&M::FilterPostSort>("FilterPostSort");
    c.Method<&M::FilterPreFire>("FilterPreFire");
}

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Vector3;

namespace
{
OnPostSortDelegate* PostSortListenerOf(LineOfSightModifier* modifier)
{
    return KitEvent::Bound<OnPostSortDelegate, &LineOfSightModifier::FilterPostSort>(modifier);
}

EventFireController::OnPreFireDelegate* PreFireListenerOf(LineOfSightModifier* modifier)
{
    return KitEvent::Bound<EventFireController::OnPreFireDelegate, &LineOfSightModifier::FilterPreFire>(modifier);
}

// The corners in the order they are tried.
constexpr float kCornerSigns[8][3] = {{1, 1, 1},  {-1, 1, 1},  {1, 1, -1},  {-1, 1, -1},
                                      {1, -1, 1}, {-1, -1, 1}, {1, -1, -1}, {-1, -1, -1}};
}

void LineOfSightModifier::Awake()
{
    tracker = GetComponent<TargetTracker>();
    fireController = GetComponent<EventFireController>();
}

void LineOfSightModifier::OnEnable()
{
    // Neither component is required: the modifier works with one, both or none, and a missing one
    // is passed over without an error.
    if (Object::op_Implicit(tracker))
        tracker->AddOnPostSortVirtual(PostSortListenerOf(this));
    if (Object::op_Implicit(fireController))
        fireController->AddOnPreFireDelegate(PreFireListenerOf(this));
}

void LineOfSightModifier::OnDisable()
{
    if (Object::op_Implicit(tracker))
        tracker->RemoveOnPostSortVirtual(PostSortListenerOf(this));
    if (Object::op_Implicit(fireController))
        fireController->RemoveOnPreFireDelegate(PreFireListenerOf(this));
}

void LineOfSightModifier::FilterPostSort(TargetTracker* source, TargetList* targets)
{
    if (trackerLayerMask.m_Mask == 0)
        return;
    // The tracker passed by the event stands in when the modifier has none of its own or it was
    // destroyed.
    TargetTracker* from = Object::op_Implicit(tracker) ? tracker : source;
    DetectionArea* area = from->AreaVirtual();
    // The rays start at the area if there is one, which need not be where the tracker stands.
    OrvexEngine::Transform* origin = Object::op_Implicit(area) ? area->get_transform() : from->get_transform();
    FilterFrom(targets, origin->get_position(), trackerLayerMask.m_Mask);
}

void LineOfSightModifier::FilterPreFire(TargetList* targets)
{
    // Tested before the controller is used, so with an empty mask a missing controller does no
    // harm here.
    if (fireControllerLayerMask.m_Mask == 0)
        return;
    FilterFrom(targets, xelcor::NullCheck(fireController)->get_SpawnEventTriggerAt()->get_position(), fireControllerLayerMask.m_Mask);
}

void LineOfSightModifier::FilterFrom(TargetList* targets, Vector3 origin, int32_t mask)
{
    // Origin and mask are fixed for the whole pass, so the targets are judged from one point.
    RemoveFailing(targets, currentTarget, [&](const Target& t) { return IsVisible(t, origin, mask); });
}

bool LineOfSightModifier::IsVisible(const Target& target, Vector3 origin, int32_t mask)
{
    Targetable* targetable = xelcor::NullCheck(target.targetable);
    // A hit means something on the mask lies between origin and target, so the result is negated.
    // Any testMode other than 1 ends here with a single ray.
    if (testMode != 1)
        return !OrvexEngine::Physics::RaycastSegment(origin, targetable->get_transform()->get_position(), mask);
    const Vector3 half = Vector3::op_Multiply(xelcor::NullCheck(targetable->collider)->get_bounds().get_extents(), 0.5f);
    OrvexEngine::Matrix4x4 toWorld = targetable->get_transform()->get_localToWorldMatrix();
    // Stops at the first corner with a clear line, so a visible target may cost one ray and a
    // hidden one costs all eight. The four corners with positive y are tried first.
    for (const auto& sign : kCornerSigns)
    {
        // The signs give a point in the targetable's local space, and the matrix moves it into the
        // world. With half at (1, 0.5, 1), the second row {-1, 1, 1} gives (-1, 0.5, 1) before the
        // transform.
        const Vector3 corner = toWorld.MultiplyPoint3x4(Vector3{sign[0] * half.x, sign[1] * half.y, sign[2] * half.z});
        if (!OrvexEngine::Physics::RaycastSegment(origin, corner, mask))
            return true;
    }
    return false;
}
}
