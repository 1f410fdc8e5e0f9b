#pragma once

// Pooled debris: from each hand-out it drifts a fixed step a frame leftward and against the
// ship's motion (the ship's velocity, turned round when it points right), and after
// `shrinkDelay` seconds flattens until it goes back to the shot pool. Its return stops its body.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Rigidbody2D;
}

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct ShipMover;

struct DriftAndShrink : OrvexEngine::MonoBehaviour
{
    float shrinkDelay;
    float driftSpeed;
    OrvexEngine::Vector3 drift;
    OrvexEngine::Rigidbody2D* body;
    ShipMover* shipMover;
    float shrinkTime;
    OrvexEngine::Vector3 initialScale;

    XELCOR_MANAGED_CLASS();

    void _ctor() { shrinkDelay = 0.2f; }
    // Start-up is at the wake: the pool tells a new instance of its hand-out before its Start.
    void Awake();
    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    void OnReturnedToPool(Quillomar::SpawnPool* pool);
    void Update();
};
}
