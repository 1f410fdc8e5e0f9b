#pragma once

// The beam boss's health: every hit drops coins; a hit that bypasses the shield, or any hit once
// the shield is gone, takes health with a sound and a hit effect, and the health running out
// defeats the boss through its encounter. The health bar follows every hit. A boss already at 0
// ignores further hits, so that it is defeated once.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct BeamBossEncounter;
struct HealthRecord;
struct ProgressBar;
struct SoundEffectsPlayer;

struct BeamBossHealth : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* hitEffectPrefab;
    HealthRecord* vitals;
    SoundEffectsPlayer* soundEffects;
    OrvexEngine::Transform* ownTransform;
    OrvexEngine::Transform* coinPrefab;
    BeamBossEncounter* encounter;
    ProgressBar* healthBar;

    XELCOR_MANAGED_CLASS();

    // The sound player by its tag, the encounter by its object's name.
    void Start();
    void TakeDamage(bool bypassShield, float amount);
    // Three to six coins from the coin pool.
    void SpawnCoins();
    void RefreshBar();

private:
    void TakeHealth(float damage, bool bypassShield);
    void SpawnHitEffect();
    void Defeat();
};
}
