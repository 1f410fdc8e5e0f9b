/*
 * Eases the object's rotation toward its target through three kept stages: the look vector, the
 * plain look rotation and the axis-corrected rotation. The vectors come from the inherited
 * LookAndUpVectors and the correction from AxisCorrected, while ConstraintMath does the easing and
 * masking on the transform itself.
 */
#include "Game/Kit/Constraints/SmoothLookAtConstraint.h"

#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::SmoothLookAtConstraint, Quillomar::kKitAssemblyName, "Quillomar", "SmoothLookAtConstraint",
                    Quillomar::LookAtConstraint)
{
    using S = Quillomar::SmoothLookAtConstraint;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Constraints/Constraint - Look At - Smooth");
    c.Field<&S::rotationInterpolation>("rotationInterpolation");
    c.Field<&S::rotationSpeed>("rotationSpeed");
    c.Field<&S::rotationAxisMask>("rotationAxisMask");
    c.Field<&S::lookVector>("lookVector", kState);
    c.Field<&S::lookRotation>("lookRotation", kState);
    c.Field<&S::correctedRotation>("correctedRotation", kState);
    c.Constructor<&S::_ctor>();
    c.Virtual<&S::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
    c.Virtual<&S::NoTargetDefault>("NoTargetDefault", kMethodFamily);
}

namespace Quillomar
{
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

void SmoothLookAtConstraint::_ctor()
{
    LookAtConstraint::_ctor();
    rotationInterpolation = RotationInterpolation::Spherical;
    rotationSpeed = 1.0f;
}

void SmoothLookAtConstraint::OnConstraintUpdate()
{
    // One look-up of the own transform for every step: each is a call into the engine. The up
    // vector has no effect of its own, so taking it before the look vector is checked changes
    // nothing.
    OrvexEngine::Transform* own = get_transform();
    Vector3 up;
    LookAndUpVectors(own, lookVector, up);
    // A zero vector gives no direction to look in. At this point lookVector already holds the
    // zero, while lookRotation and correctedRotation keep the values of the last update that got
    // past this test.
    if (Vector3::op_Equality(lookVector, Vector3::get_zero()))
        return;
    lookRotation = Quaternion::LookRotation(lookVector, up);
    correctedRotation = AxisCorrected(lookRotation);
    ConstraintMath::RotateTowards(own, rotationInterpolation, correctedRotation, rotationSpeed);
    // The mask works on the transform's rotation, so it must come after the easing step has
    // written it.
    ConstraintMath::MaskRotation(own, rotationAxisMask);
}

// Eases the local rotation, so under a rotated parent the object ends up aligned with that parent,
// whereas the base version sets the world rotation. The axis mask is not applied here.
void SmoothLookAtConstraint::NoTargetDefault()
{
    ConstraintMath::RotateLocalTowards(get_transform(), rotationInterpolation, Quaternion::get_identity(), rotationSpeed);
}
}
