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
};
}
