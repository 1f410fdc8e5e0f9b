#pragma once

// On the creature's scripted child: the creature scripts' way to die. Unregister takes the
// creature off the spawner's live list (outside the boss fights), lets go of a carried cargo and
// clears the health record's damage counter; Die unregisters and pays the reward.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CreatureDamageReceiver;
struct CreatureReward;
struct HealthRecord;
struct VisualTint;

struct CreatureDeathRelay : OrvexEngine::MonoBehaviour
{
    CreatureDamageReceiver* hitScript;
    CreatureReward* reward;
    HealthRecord* health;
    VisualTint* companion;
    // The cargo the creature holds, let go of when it dies.
    OrvexEngine::GameObject* carriedCargo;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Die();
    void Unregister();

    void DieVirtual() { xelcor::CallVirtual<&CreatureDeathRelay::Die>(this); }
};

// Forwards a death to a reward.
struct DeathForwarder : OrvexEngine::MonoBehaviour
{
    CreatureReward* reward;

    XELCOR_MANAGED_CLASS();

    void Die();
};
}
