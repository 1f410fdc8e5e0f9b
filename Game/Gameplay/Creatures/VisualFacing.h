#pragma once

// The facing of a creature's visual: Refresh turns it back to its resting rotation.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct VisualFacing : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 restingEuler;

    XELCOR_MANAGED_CLASS();

    void Refresh();
};
}
