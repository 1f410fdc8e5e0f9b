#pragma once

// On a walking creature's root: marks it as walking on the ground. A creature that lifts off
// disables it; it has no behaviour of its own.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct GroundWalk : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
