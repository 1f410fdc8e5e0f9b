#pragma once

// A target that bursts: every hit throws ⌈10 × damage⌉ debris pieces from the coin pool, then
// wears its shield and health down as a defended structure's do; destroyed, it goes into the
// creature pool without counting as a lost cargo.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraShake;
struct HealthRecord;
struct SoundEffectsPlayer;

struct DebrisTarget : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* hitEffectPrefab;
    HealthRecord* vitals;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Transform* ownTransform;
    OrvexEngine::Transform* debrisPrefab;
    CameraShake* cameraShake;

    XELCOR_MANAGED_CLASS();

    void Start();
    void TakeDamage(float amount);

private:
    void ThrowDebris(float amount);
};
}
