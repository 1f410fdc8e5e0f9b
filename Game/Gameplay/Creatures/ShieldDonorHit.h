#pragma once

// The shield donor's trigger: a creature without a shield passing through gets one while the
// donor has charges; a player shot passing is a threat; the ship leaving ends the contact.

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
struct ShieldDonorMotion;

struct ShieldDonorHit : CreatureHitBase
{
    ShieldDonorMotion* donor;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnSpawned();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnTriggerExit2D(OrvexEngine::Collider2D* other);

private:
    bool TakesAShield(OrvexEngine::Collider2D* other);
};
}
