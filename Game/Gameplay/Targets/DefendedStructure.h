#pragma once

// A structure the player defends: creature shots wear its shield down first, silently, then its
// health with a hit sound, effect and small shake. Destroyed, it counts as a lost cargo, with the
// destruction sound, an effect and a strong shake, and leaves play (deactivated in the boss
// scene, else into the objects pool).

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraShake;
struct HealthRecord;
struct LevelController;
struct SoundEffectsPlayer;

struct DefendedStructure : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* hitEffectPrefab;
    HealthRecord* vitals;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Transform* ownTransform;
    CameraShake* cameraShake;
    LevelController* levelController;

    XELCOR_MANAGED_CLASS();

    void Start();
    void TakeDamage(float amount);
};
}
