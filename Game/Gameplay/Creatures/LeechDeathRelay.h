#pragma once

// The leech's death: the relay's own, and the ship's speeds back to their base values, as the
// slowing ends with the leech.

#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"

namespace Game
{
struct LeechDeathRelay : CreatureDeathRelay
{
    XELCOR_MANAGED_CLASS();

    void Die();
};
}
