#pragma once

// On a flying creature's body: whether it may take a chase slot (1 or more) or only strafe.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ChaseEligibility : OrvexEngine::MonoBehaviour
{
    int32_t value;

    XELCOR_MANAGED_CLASS();
};
}
