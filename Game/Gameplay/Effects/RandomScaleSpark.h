#pragma once

// A spark of random size that goes back `lifetime` seconds after each enable to the pool that
// handed it out (the effects pool when none did: a pool refuses an instance another one spawned).

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct RandomScaleSpark : OrvexEngine::MonoBehaviour
{
    float lifetime;
    Quillomar::SpawnPool* handedOutBy;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void OnEnable();
    void Start() { OnEnable(); }
    void OnTakenFromPool(Quillomar::SpawnPool* pool) { handedOutBy = pool; }

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLifetime(RandomScaleSpark* spark);
};
}
