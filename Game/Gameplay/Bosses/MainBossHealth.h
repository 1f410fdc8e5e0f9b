#pragma once

// The main boss's hit points: every hit grows the boss and drops coins; a hit that bypasses the
// shield always explodes, a plain hit on a standing shield only wears the shield, and the health
// bar follows the health. When the health is gone the brain's defeat runs and the boss stops.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace Game
{
struct HealthRecord;
struct MainBossBrain;
struct SoundEffectsPlayer;

struct MainBossHealth : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* hitEffectPrefab;
    HealthRecord* vitals;
    SoundEffectsPlayer* soundEffects;
    OrvexEngine::Transform* ownTransform;
    OrvexEngine::Transform* coinPrefab;
    MainBossBrain* brain;
    OrvexEngine::RectTransform* healthBar;
    float barWidthPerPoint;
    OrvexEngine::Transform* growthTarget;
    float growthPerPoint;

    XELCOR_MANAGED_CLASS();

    // The sound player by its tag; the growth over the full health becomes growth per point.
    void Start();
    void TakeDamage(bool bypassShield, float amount);
    void SpawnCoins();
    void RefreshBar();

private:
    void Grow(float amount);
    void SpawnHitEffect();
    void Defeat();
};
}
