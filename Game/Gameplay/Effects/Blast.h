#pragma once

// The blast an explosion leaves, taken from the effects pool at a random size: for a quarter of a
// second every creature entering it takes one point of damage, then it goes back to the pool.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct Blast : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void OnTakenFromPool();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    System::Collections::IEnumerator* Expire();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunExpire(Blast* self);
};
}
