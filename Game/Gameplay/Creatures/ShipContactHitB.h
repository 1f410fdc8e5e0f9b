#pragma once

// The fuse creature's trigger: the ship coming in starts the chase and the fuse; a player shot
// passing through may split the creature.

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
struct ShipContactHitB : CreatureHitBase
{
    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnTriggerExit2D(OrvexEngine::Collider2D* other);
};
}
