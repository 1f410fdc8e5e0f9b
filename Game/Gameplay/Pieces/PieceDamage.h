#pragma once

// The damage a loose piece does to a breakable target it strikes.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct PieceDamage : OrvexEngine::MonoBehaviour
{
    int32_t damage;

    XELCOR_MANAGED_CLASS();

    void _ctor() { damage = 1; }
};
}
