#pragma once

// Damage reaches a creature here, on its root. A hit wears the shield down first; once the shield
// is gone, hits take health, and at zero health the creature's death relay runs. Every hit
// spawns an effect from the effects pool and plays a sound; the bought hit-effect upgrade changes
// both. A bypassing hit goes straight to health.
//
// A creature dies once per life: health at zero marks the receiver dead until the reward's spawn
// reset clears it, and a hit on a dead receiver does nothing (a second death would pay the
// reward twice and despawn a creature already back in its pool).

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CreatureDeathRelay;
struct HealthRecord;
struct ShieldSticker;
struct SoundEffectsPlayer;

struct CreatureDamageReceiver : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* lightHitEffectPrefab;
    OrvexEngine::GameObject* hitEffectPrefab;
    OrvexEngine::GameObject* upgradedHitEffectPrefab;
    HealthRecord* vitals;
    SoundEffectsPlayer* soundEffects;
    CreatureDeathRelay* deathHandler;
    ShieldSticker* sticker;
    OrvexEngine::Transform* ownTransform;
    bool dead;

    XELCOR_MANAGED_CLASS();

    void Start();
    void ApplyDamage(bool bypassShield, float damage);

private:
    void SpawnEffect(OrvexEngine::GameObject* prefab);
    // The upgraded effect and sound, or the plain effect with the heavy or the light sound.
    void PlayHit(OrvexEngine::GameObject* plainEffect, bool heavy);
    void Die();
};
}
