#pragma once

// A splitting hazard's health bookkeeping: hits lower its health with a light hit sound; the hit
// that takes the last of it plays the explosion and breaks the hazard.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct HealthRecord;
struct SoundEffectsPlayer;
struct SplittingHazard;

struct DamageReceiver : OrvexEngine::MonoBehaviour
{
    HealthRecord* health;
    SplittingHazard* hazard;
    SoundEffectsPlayer* soundEffects;

    XELCOR_MANAGED_CLASS();

    // The sound player of the sound object, found by name.
    void Start();
    void TakeDamage(int32_t amount);

private:
    // Found at start-up, or at the first hit when that comes first (a rock hit as it spawns).
    SoundEffectsPlayer* Sounds();
};
}
