#pragma once

// The size of a creature's visual: Refresh gives it its normal scale, Change pops it to the
// reduced-reward scale.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct VisualScalePop : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 normalScale;
    OrvexEngine::Vector3 popScale;

    XELCOR_MANAGED_CLASS();

    void Refresh();
    void Change();
};
}
