#pragma once

// Quillomar.TransformConstraint: copies its target's position (each component switched on its
// own), world rotation (optionally masked to one Euler axis) and scale. The scale is the
// target's scale as seen from the parent the object had at wake, measured with one hidden probe
// object that all transform constraints share, never saved, kept to the end of the application.

#include "Game/Kit/Constraints/ConstraintMath.h"
#include "Game/Kit/Constraints/TargetConstraint.h"

namespace Quillomar
{
struct TransformConstraint : TargetConstraint
{
    bool constrainPosition;
    bool outputPositionX;
    bool outputPositionY;
    bool outputPositionZ;
    bool constrainRotation;
    RotationAxisMask rotationAxisMask;
    bool constrainScale;
    OrvexEngine::Transform* parentAtWake;

    static OrvexEngine::Transform* scaleProbe;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void OnConstraintUpdate();
    void NoTargetDefault();
    // Overridable: the local scale becomes the target's scale in the parent's space.
    void ApplyScale(OrvexEngine::Transform* from);
    OrvexEngine::Vector3 TargetScaleInParentSpace(OrvexEngine::Transform* from);
    // `wanted` in the components whose output flag is set, `kept` in the others.
    OrvexEngine::Vector3 MaskedPosition(OrvexEngine::Vector3 wanted, OrvexEngine::Vector3 kept);

private:
    static OrvexEngine::Transform* ScaleProbe();
};
}
