#pragma once

// Quillomar.SmoothTransformConstraint: a transform constraint that eases toward the target: the
// scale and, in Linear mode, the position by a fixed factor per frame; the position otherwise
// by the engine's critically damped smoothing over positionSpeed seconds (capped at
// positionMaxSpeed in SmoothDampCapped); the rotation by its interpolation. With no target it
// eases toward the origin, the identity and the unit scale (the last at once).

#include "Game/Kit/Constraints/TransformConstraint.h"

namespace Quillomar
{
enum class PositionInterpolation : int32_t
{
    Linear = 0,
    SmoothDamp = 1,
    SmoothDampCapped = 2,
};

struct SmoothTransformConstraint : TransformConstraint
{
    float positionSpeed;
    float rotationSpeed;
    float scaleSpeed;
    RotationInterpolation rotationInterpolation;
    float positionMaxSpeed;
    PositionInterpolation positionInterpolation;
    OrvexEngine::Vector3 positionVelocity;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void OnConstraintUpdate();
    void NoTargetDefault();

private:
    void EaseRotationTo(OrvexEngine::Quaternion rotation);
    void EasePositionTo(OrvexEngine::Vector3 position);
};
}
XELCOR_MANAGED_ENUM(Quillomar::PositionInterpolation);
