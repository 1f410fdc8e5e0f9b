#pragma once

// The gunner's trigger: the ship coming in while the gunner is not engaged starts the aim,
// its leaving takes it out of range; a player shot passing may make the gunner teleport. A
// gunner back from its pool starts disengaged, or the ship could never engage it again.

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
struct GunnerHit : CreatureHitBase
{
    XELCOR_MANAGED_CLASS();

    void OnSpawned();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnTriggerExit2D(OrvexEngine::Collider2D* other);
};
}
