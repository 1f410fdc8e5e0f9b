#pragma once

// The fuse creature's explosion, from the effects pool: a blast of a random size that hurts the
// ship and the hazard targets it touches (each through its one float TakeDamage) and goes back
// to its pool a quarter second after each spawn.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct ExplosionBlast : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start();
    void OnTakenFromPool();
    System::Collections::IEnumerator* Expire();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunExpire(ExplosionBlast* self);
};
}
