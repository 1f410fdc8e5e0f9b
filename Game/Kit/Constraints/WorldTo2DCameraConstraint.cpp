/*
 * Carries the target's position through two cameras: from world space into the target camera's
 * viewport, then from that viewport into the output camera's world. Awake looks both cameras up by
 * layer. Each update first lets TransformConstraint run with its position part switched off, then
 * projects, and ApplyOffscreenPolicy sits between the two projections, where it can bend the point
 * or cancel the move.
 */
#include "Game/Kit/Constraints/WorldTo2DCameraConstraint.h"

#include "Game/Kit/Constraints/ConstraintCameras.h"
#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"

XELCOR_DEFINE_CLASS(Quillomar::WorldTo2DCameraConstraint, Quillomar::kKitAssemblyName, "Quillomar", "WorldTo2DCameraConstraint",
                    Quillomar::TransformConstraint)
{
    using W = Quillomar::WorldTo2DCameraConstraint;
    // The cameras are runtime state: public to other code, but found again at wake instead of
    // being saved with the component.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Constraints/Constraint- World To 2D Camera");
    c.Field<&W::targetCamera>("targetCamera", kState);
    c.Field<&W::outputCamera>("outputCamera", kState);
    c.Field<&W::screenOffset>("screenOffset");
    c.Field<&W::outputDepth>("outputDepth");
    c.Field<&W::offsetSpace>("offsetSpace");
    c.Field<&W::offscreenMode>("offscreenMode");
    c.Field<&W::horizontalLimits>("horizontalLimits");
    c.Field<&W::verticalLimits>("verticalLimits");
    c.Constructor<&W::_ctor>();
    c.Virtual<&W::Awake>("Awake", kMethodFamily);
    c.Virtual<&W::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
}

namespace Quillomar
{
using OrvexEngine::Camera;
using OrvexEngine::Object;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
// Both ends are excluded: with limits 0 to 1, a value of exactly 0 or 1 counts as outside.
bool StrictlyWithin(float value, Vector2 limits)
{
    return limits.x < value && value < limits.y;
}
}

void WorldTo2DCameraConstraint::_ctor()
{
    TransformConstraint::_ctor();
    // The limits are in viewport units, because they are applied after the first projection; 0 to
    // 1 spans the whole view.
    horizontalLimits = Vector2{0.0f, 1.0f};
    verticalLimits = Vector2{0.0f, 1.0f};
}

void WorldTo2DCameraConstraint::Awake()
{
    TransformConstraint::Awake();
    // A lookup that finds nothing leaves the field as it was, so a camera assigned beforehand
    // survives.
    if (Camera* found = ConstraintCameras::FirstSeeing(get_gameObject()->get_layer(), true))
        outputCamera = found;
    if (Object::op_Implicit(target))
        if (Camera* found = ConstraintCameras::FirstSeeing(target->get_gameObject()->get_layer(), false))
            targetCamera = found;
}

void WorldTo2DCameraConstraint::OnConstraintUpdate()
{
    // The base would otherwise write the target's own world position. The flag is put back before
    // it is read below, so the setting outlasts the update.
    const bool followPosition = constrainPosition;
    constrainPosition = false;
    TransformConstraint::OnConstraintUpdate();
    constrainPosition = followPosition;
    if (!constrainPosition)
        return;
    // Checked only after the early return, so a constraint that follows just rotation or scale
    // needs no cameras.
    if (!Object::op_Implicit(targetCamera) || !Object::op_Implicit(outputCamera))
        TargetingTexts::RaiseReferenceRequired("The world-to-2D constraint on '" + PoolTexts::NameOf(get_gameObject()) +
                                               "' has no camera that renders its target or no orthographic camera that renders it.");
    Vector3 p = xelcor::NullCheck(GetTarget())->get_position();
    // A world offset goes in before projection, so its size on screen depends on the target
    // camera; a viewport offset goes in after it, where 0.1 is a tenth of the view's width or
    // height. Other values add no offset.
    if (offsetSpace == 0)
    {
        p.x += screenOffset.x;
        p.y += screenOffset.y;
    }
    p = targetCamera->WorldToViewportPoint(p);
    if (offsetSpace == 1)
    {
        p.x += screenOffset.x;
        p.y += screenOffset.y;
    }
    if (!ApplyOffscreenPolicy(p))
        return;
    p = outputCamera->ViewportToWorldPoint(p);
    // Up to here z was the distance from the target camera; the object's world z is fixed by
    // outputDepth instead.
    p.z = outputDepth;
    // The scripted target is made only when a component takes its value.
    const bool everyComponent = outputPositionX && outputPositionY && outputPositionZ;
    get_transform()->set_position(everyComponent ? p : MaskedPosition(p, get_scriptedPosition()));
}

bool WorldTo2DCameraConstraint::ApplyOffscreenPolicy(Vector3& viewport)
{
    // With limits 0 to 1, x = 1.3 becomes 1.0 and the object waits at the edge.
    if (offscreenMode == 1)
    {
        viewport.x = OrvexEngine::Mathf::Clamp(viewport.x, horizontalLimits.x, horizontalLimits.y);
        viewport.y = OrvexEngine::Mathf::Clamp(viewport.y, verticalLimits.x, verticalLimits.y);
        return true;
    }
    // The depth test is needed because a point behind the camera can still project to x and y
    // inside the limits.
    if (offscreenMode == 2)
        return viewport.z > 0.0f && StrictlyWithin(viewport.x, horizontalLimits) && StrictlyWithin(viewport.y, verticalLimits);
    return true;
}
}
