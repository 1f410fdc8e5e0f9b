#pragma once

// A pooled coin's lifetime: `lifetime` seconds after the pool hands it out, the coin shrinks by a
// quarter a frame and goes back to the coin pool. A coin returned earlier (collected) forgets
// the lifetime it had; handed out again, it gets a full one.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct CoinExpiry : OrvexEngine::MonoBehaviour
{
    float lifetime;
    bool running;

    XELCOR_MANAGED_CLASS();

    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    void OnReturnedToPool(Quillomar::SpawnPool* pool);
    System::Collections::IEnumerator* ShrinkAndReturn();
};
}
