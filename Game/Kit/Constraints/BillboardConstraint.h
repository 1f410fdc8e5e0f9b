#pragma once

// Quillomar.BillboardConstraint: faces the camera that sees its layer (the first the engine
// lists, found at wake; the configured target otherwise), tilting with the camera or, without
// matchCameraTilt, turning about the world's vertical only.

#include "Game/Kit/Constraints/LookAtConstraintBase.h"

namespace Quillomar
{
struct BillboardConstraint : LookAtConstraintBase
{
    bool matchCameraTilt;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void OnConstraintUpdate();
};
}
