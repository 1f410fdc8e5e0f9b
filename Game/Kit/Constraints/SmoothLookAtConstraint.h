#pragma once

// Quillomar.SmoothLookAtConstraint: a look-at that eases toward the look rotation by its
// interpolation and speed, then keeps only the masked Euler axis; a target at the object's own
// position leaves the rotation as it is. With no target it eases back to the identity.

#include "Game/Kit/Constraints/ConstraintMath.h"
#include "Game/Kit/Constraints/LookAtConstraint.h"

namespace Quillomar
{
struct SmoothLookAtConstraint : LookAtConstraint
{
    RotationInterpolation rotationInterpolation;
    float rotationSpeed;
    RotationAxisMask rotationAxisMask;
    OrvexEngine::Vector3 lookVector;
    OrvexEngine::Quaternion lookRotation;
    OrvexEngine::Quaternion correctedRotation;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void OnConstraintUpdate();
    void NoTargetDefault();
};
}
