#pragma once

// The health, shield and armour record of creatures, bosses, hazards, targets and the ship's
// shield. A creature whose shield is above 0 wears a shield sticker.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct HealthRecord : OrvexEngine::MonoBehaviour
{
    float health;
    float maxHealth;
    float shield;
    float maxShield;
    float armour;
    float maxArmour;
    bool shielded;

    XELCOR_MANAGED_CLASS();

    void Start() {}
    // Shield and armour, with their maxima, to 0, and unshielded.
    void Clear();
    // Armour takes a hit it covers whole; otherwise the health loses what the armour's whole
    // points do not cover, and the armour is gone.
    void Deduct(int32_t amount);
};
}
