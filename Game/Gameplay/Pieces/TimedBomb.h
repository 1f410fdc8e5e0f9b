#pragma once

// A bomb of the object level, taken from the objects pool: armed as it is taken, it turns from
// black to white while its fuse sound rises, and when its fuse time has passed it explodes (the
// destruction sound, a camera shake, an explosion from the effects pool) and goes back to the pool.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct AudioSource;
struct SpriteRenderer;
}

namespace Game
{
struct CameraShake;
struct SoundEffectsPlayer;

struct TimedBomb : OrvexEngine::MonoBehaviour
{
    float fuseTime;
    OrvexEngine::SpriteRenderer* spriteRenderer;
    OrvexEngine::AudioSource* fuseSound;
    float armedAt;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Transform* explosionPrefab;
    CameraShake* cameraShake;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnTakenFromPool();
    void Update();
    void Explode();
};
}
