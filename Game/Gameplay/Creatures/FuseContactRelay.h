#pragma once

// On the fuse creature's root, beside its body collider: the creature hit relay, except that
// touching the ship sets the creature off at once instead of hurting it.

#include "Game/Gameplay/Targets/CreatureHitRelay.h"

namespace Game
{
struct FuseCreatureMotion;

struct FuseContactRelay : CreatureHitRelayAlt
{
    FuseCreatureMotion* motion;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
