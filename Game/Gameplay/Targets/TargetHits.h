#pragma once

// The hit both kinds of standing target take: a positive shield absorbs it silently; otherwise
// it lowers the health, with a hit sound, effect and shake of 1 while the target stands, and
// returns true once the health is gone (the caller then destroys the target).

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraShake;
struct HealthRecord;
struct SoundEffectsPlayer;

struct TargetHitParts
{
    HealthRecord* vitals;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Transform* ownTransform;
    CameraShake* cameraShake;
    OrvexEngine::GameObject* hitEffectPrefab;
};

bool TakeTargetHit(const TargetHitParts& parts, float amount);
// The destruction's sound, effect and strong shake.
void ShowTargetDestroyed(const TargetHitParts& parts);
}
