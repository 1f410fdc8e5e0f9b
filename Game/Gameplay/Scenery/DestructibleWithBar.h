#pragma once

// A target with health, an optional shield and a health bar: hits throw out debris and hit
// effects from the pools, and its destruction ends the level through the level coordinator,
// which it meets by name (its object's name, its class name, and EndLevel).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"

namespace Game
{
struct HealthRecord;
struct SoundEffectsPlayer;

struct DestructibleWithBar : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* hitEffect;
    HealthRecord* health;
    SoundEffectsPlayer* effects;
    OrvexEngine::Transform* self;
    OrvexEngine::Transform* debrisPrefab;
    OrvexEngine::MonoBehaviour* coordinator;
    OrvexEngine::RectTransform* bar;
    float barWidth;

    XELCOR_MANAGED_CLASS();

    void Start();
    void TakeHit(bool heavy, float amount);
    void UpdateBar();

private:
    void SpawnDebris();
    void SpawnHitEffect();
    void Destroy();
};
}
