#pragma once

// The patrol kinds' hit script: the ship (in either of its layers) entering the trigger engages
// the motion script, which turns to it, and leaving it ends the engagement; a player shot
// entering the trigger is a threat the motion reacts to.

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
struct ShipContactHit : CreatureHitBase
{
    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnTriggerExit2D(OrvexEngine::Collider2D* other);
};
}
