#pragma once

// Quillomar.TurntableConstraint: turns its object about its own up axis by degreesPerFrame every
// frame (per frame, not per second), from a random start angle when randomStartAngle is set.

#include "Game/Kit/Constraints/ConstraintBehaviour.h"

namespace Quillomar
{
struct TurntableConstraint : ConstraintBehaviour
{
    float degreesPerFrame;
    bool randomStartAngle;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void OnEnable();
    void OnConstraintUpdate();
};
}
