/*
 * Moves scale, rotation and position part of the way toward a goal on each update, instead of
 * copying them as the base class does. OnConstraintUpdate takes the goals from the target and
 * NoTargetDefault uses fixed ones; both share EaseRotationTo and EasePositionTo, so speeds and
 * masks act alike in either case. positionVelocity carries the smoothing state from one update to
 * the next.
 */
#include "Game/Kit/Constraints/SmoothTransformConstraint.h"

#include <limits>

#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Time.h"

XELCOR_DEFINE_ENUM(Quillomar::PositionInterpolation, Quillomar::kKitAssemblyName, "Quillomar", "PositionInterpolation")
{
    c.EnumValue("Linear", 0);
    c.EnumValue("SmoothDamp", 1);
    c.EnumValue("SmoothDampCapped", 2);
}

XELCOR_DEFINE_CLASS(Quillomar::SmoothTransformConstraint, Quillomar::kKitAssemblyName, "Quillomar", "SmoothTransformConstraint",
                    Quillomar::TransformConstraint)
{
    using S = Quillomar::SmoothTransformConstraint;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Constraints/Constraint - Transform - Smooth");
    c.Field<&S::positionSpeed>("positionSpeed");
    c.Field<&S::rotationSpeed>("rotationSpeed");
    c.Field<&S::scaleSpeed>("scaleSpeed");
    c.Field<&S::rotationInterpolation>("rotationInterpolation");
    c.Field<&S::positionMaxSpeed>("positionMaxSpeed");
    c.Field<&S::positionInterpolation>("positionInterpolation");
    c.Field<&S::positionVelocity>("positionVelocity", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&S::_ctor>();
    c.Virtual<&S::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
    c.Virtual<&S::NoTargetDefault>("NoTargetDefault", kMethodFamily);
}

namespace Quillomar
{
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

// positionInterpolation is not set here, so a zeroed new object starts in Linear mode, whose value
// is 0.
void SmoothTransformConstraint::_ctor()
{
    TransformConstraint::_ctor();
    positionSpeed = 0.1f;
    rotationSpeed = 1.0f;
    scaleSpeed = 0.1f;
    rotationInterpolation = RotationInterpolation::Spherical;
    positionMaxSpeed = 0.1f;
}

void SmoothTransformConstraint::OnConstraintUpdate()
{
    Transform* from = xelcor::NullCheck(GetTarget());
    Transform* own = get_transform();
    // The factor applies to the remaining difference: with scaleSpeed 0.1, a scale of 1 heading
    // for 2 becomes 1.1, then 1.19. The scale is written directly, so an override of ApplyScale
    // has no part in it.
    if (constrainScale)
        own->set_localScale(Vector3::Lerp(own->get_localScale(), TargetScaleInParentSpace(from), scaleSpeed));
    if (constrainRotation)
        EaseRotationTo(from->get_rotation());
    if (constrainPosition)
        EasePositionTo(from->get_position());
}

void SmoothTransformConstraint::NoTargetDefault()
{
    if (constrainScale)
        get_transform()->set_localScale(Vector3::get_one());
    if (constrainRotation)
        EaseRotationTo(Quaternion::get_identity());
    if (constrainPosition)
        EasePositionTo(Vector3::get_zero());
}

void SmoothTransformConstraint::EaseRotationTo(Quaternion rotation)
{
    ConstraintMath::RotateTowards(get_transform(), rotationInterpolation, rotation, rotationSpeed);
    ConstraintMath::MaskRotation(get_transform(), rotationAxisMask);
}

void SmoothTransformConstraint::EasePositionTo(Vector3 position)
{
    Transform* own = get_transform();
    const Vector3 current = own->get_position();
    // Starting from the current position means that a mode value outside the enum leaves the
    // object where it is.
    Vector3 eased = current;
    switch (positionInterpolation)
    {
    case PositionInterpolation::Linear: eased = Vector3::Lerp(current, position, positionSpeed); break;
    // Both damped modes hand over positionVelocity, which must survive between frames for the
    // motion to stay smooth; they differ only in the speed limit.
    case PositionInterpolation::SmoothDamp:
        eased = Vector3::SmoothDamp(current, position, positionVelocity, positionSpeed, std::numeric_limits<float>::infinity(),
                                    OrvexEngine::Time::get_deltaTime());
        break;
    case PositionInterpolation::SmoothDampCapped:
        eased = Vector3::SmoothDamp(current, position, positionVelocity, positionSpeed, positionMaxSpeed, OrvexEngine::Time::get_deltaTime());
        break;
    }
    // Masking comes after easing, so a switched-off component keeps its current value. In Linear
    // mode at speed 0.1, going from (0,0,0) to (10,10,10) with outputPositionY off gives (1,0,1).
    own->set_position(MaskedPosition(eased, current));
}
}
