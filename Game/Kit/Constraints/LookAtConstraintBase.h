#pragma once

// Quillomar.LookAtConstraintBase: the pointing and up axes of the look-at constraints. A look
// rotation is corrected so that the object's pointAxis, not its forward axis, points along the
// look direction, and its upAxis toward the up direction. Its scripted target starts one unit
// ahead of the object along pointAxis; with no target it resets to the identity rotation.
//
// The correction depends on the two axes alone, which rarely change, so it is made once and kept
// with the exact axes it was made from; it is remade whenever either axis differs by a bit.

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

private:
    // Not managed fields: scripts and stored forms never see them, and a fresh or copied object
    // that has none (all zero) or another object's makes the correction again or finds it valid.
    OrvexEngine::Vector3 m_CorrectionPointAxis;
    OrvexEngine::Vector3 m_CorrectionUpAxis;
    OrvexEngine::Quaternion m_Correction;
    bool m_HasCorrection;
};
}
