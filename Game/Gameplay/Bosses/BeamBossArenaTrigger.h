#pragma once

// The trigger at the entrance of the beam boss's arena. While armed, the ship entering stops it
// for the encounter's message and the first player shot flying in starts the fight. The trigger
// disables itself on entry, but trigger messages still reach a disabled script: `armed`, which
// the fight's start clears, is what silences it.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct BeamBossEncounter;

struct BeamBossArenaTrigger : OrvexEngine::MonoBehaviour
{
    BeamBossEncounter* encounter;
    bool armed;

    XELCOR_MANAGED_CLASS();

    // The encounter by its object's name.
    void Start();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
