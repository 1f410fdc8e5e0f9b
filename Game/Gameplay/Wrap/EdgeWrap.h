#pragma once

// Moves its object across the strip's fixed edges: at x 17 or more to -17, below -17 to 17.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct EdgeWrap : OrvexEngine::MonoBehaviour
{
    static constexpr float kEdge = 17.0f;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
