#pragma once

// Quillomar.LookAtConstraintBase: the pointing and up axes of the look-at constraints. A look
// rotation is corrected so that the object's pointAxis, not its forward axis, points along the
// look direction, and its upAxis toward the up direction. Its scripted target starts one unit
// ahead of the object along pointAxis; with no target it resets to the identity rotation.

#include "Game/Kit/Constraints/TargetConstraint.h"

namespace Quillomar
{
struct LookAtConstraintBase : TargetConstraint
{
    OrvexEngine::Vector3 pointAxis;
    OrvexEngine::Vector3 upAxis;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    OrvexEngine::Transform* get_InternalTarget();
    void NoTargetDefault();
    OrvexEngine::Quaternion AxisCorrected(OrvexEngine::Quaternion lookRotation);
};
}
