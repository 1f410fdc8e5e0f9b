#pragma once

// A pooled fragment of a broken structure: it drifts toward a random point near where it was
// spawned for its lifetime, then shrinks away into the coin pool. Each spawn draws the lifetime
// anew around the previous draw.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Collision2D;
}

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct DriftingFragment : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 driftTarget;
    OrvexEngine::Vector3 baseScale;
    bool drifting;
    bool shrinking;
    float driftSpeed;
    float lifetime;
    float spawnTime;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    void OnReturnedToPool(Quillomar::SpawnPool* pool);
    void Update();
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);

private:
    void Despawn();
};
}
