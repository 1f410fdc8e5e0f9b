#pragma once

// Quillomar.LookAtConstraint: turns the object's pointAxis toward its target every frame, its
// upAxis toward upTarget when one is set, else toward the world's up.

#include "Game/Kit/Constraints/LookAtConstraintBase.h"

namespace Quillomar
{
struct LookAtConstraint : LookAtConstraintBase
{
    OrvexEngine::Transform* upTarget;

    XELCOR_MANAGED_CLASS();

    void OnConstraintUpdate();
    // Overridable: from the object to the target.
    OrvexEngine::Vector3 GetLookVector();
    OrvexEngine::Vector3 GetUpVector();
    OrvexEngine::Vector3 LookVectorVirtual();
    // GetLookVector (as overridden) and GetUpVector of this frame, `own` being the object's
    // transform. While GetLookVector is the one declared here, the object's position is read
    // once for both.
    void LookAndUpVectors(OrvexEngine::Transform* own, OrvexEngine::Vector3& look, OrvexEngine::Vector3& up);
};
}
