#pragma once

// A nest drawn as a sprite: it spins up while its sprite's colour settles toward `settleColor`;
// once it spins at `triggerSpin` it starts its spawn routine every frame (each waits
// `spawnDelay`, 2 to 5 s). The routine first stops the nest's idle sibling; after the delay it
// spawns one creature from the creature pool, chosen by its settings' weight table, unless the
// level is over, and the nest goes to the coin pool.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct SpriteNest : OrvexEngine::MonoBehaviour
{
    float spinAcceleration;
    float spinSpeed;
    float triggerSpin;
    float spawnDelay;
    OrvexEngine::Color settleColor;
    OrvexEngine::GameObject* spawnEffectPrefab;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start() { DrawSpawnDelay(); }
    // Started by name.
    void Begin();
    void Stop();
    void ResetSpin() { spinSpeed = 0.0f; }
    void Update();
    System::Collections::IEnumerator* SpawnRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunSpawn(SpriteNest* nest);
    void DrawSpawnDelay();
    void StopSibling();
    void SpawnCreature();
};
}
