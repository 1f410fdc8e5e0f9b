#pragma once

// A pooled burst: each time the pool hands it out it releases `steps` + 1 effects from the effects
// pool (two at its own place, the rest at random offsets around it, a random 0.05 to 0.1 s
// apart), flashes the level's notice and plays the destruction sound after the first, then asks
// the level controller to complete the level and returns itself to the objects pool.
//
// The hand-out begins the burst (a new instance is enabled twice on its first hand-out, so its
// enable would begin two); the sound player and the level controller are found at the wake,
// since the pool tells a new instance of its hand-out before its Start.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct LevelController;
struct SoundEffectsPlayer;

struct TimedBurst : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* prefab;
    float interval;
    float firstDelay;
    int32_t steps;
    SoundEffectsPlayer* soundEffects;
    LevelController* levelController;

    XELCOR_MANAGED_CLASS();

    void _ctor() { steps = 3; }
    void Awake();
    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    System::Collections::IEnumerator* Burst();
};
}
