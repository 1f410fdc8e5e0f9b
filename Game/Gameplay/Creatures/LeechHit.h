#pragma once

// The leech's trigger: the ship coming in while the leech is not engaged starts the slowing,
// its leaving ends it; a player shot passing is a threat.

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
struct LeechHit : CreatureHitBase
{
    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnTriggerExit2D(OrvexEngine::Collider2D* other);
};
}
