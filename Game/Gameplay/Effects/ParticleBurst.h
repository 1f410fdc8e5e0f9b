#pragma once

// Drives its particle system through a short stepped burst with a sound: each quarter second
// the start speed drops by 3, the start lifetime by a quarter and the particle budget rises by
// 3, for `baseSteps` steps; the values are copied into the system every frame.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct ParticleSystem;
}

namespace Game
{
struct ParticleBurst : OrvexEngine::MonoBehaviour
{
    float startSpeed;
    int32_t maxParticles;
    float baseLifetime;
    float lifetime;
    float baseSteps;
    float stepsLeft;
    OrvexEngine::ParticleSystem* particles;
    int32_t stepCount;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void OnEnable() { Begin(); }
    void Update();
    void Begin();
    void ResetValues();
    void Replay();
    System::Collections::IEnumerator* BurstSteps();
};
}
