#pragma once

// On the ship: whether it carries cargo and how many loads hang below it. A cargo caught while
// another is carried merges into the load and only raises the count.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ShipCargoState : OrvexEngine::MonoBehaviour
{
    bool carrying;
    int32_t cargoCount;

    XELCOR_MANAGED_CLASS();
};
}
