#pragma once

// A shot of the shot pool that flies straight along its right axis by a fixed step every frame
// and, a quarter of a second after it was taken, shrinks away and goes back to the pool with its
// first scale restored. The variant behaves the same; the scene's shots name it apart.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ShrinkingShot : OrvexEngine::MonoBehaviour
{
    float speed;
    OrvexEngine::Vector3 restScale;

    XELCOR_MANAGED_CLASS();

    void _ctor() { speed = 3.0f; }
    void Awake();
    void OnTakenFromPool();
    void OnReturnedToPool();
    void Update();
    System::Collections::IEnumerator* ShrinkAway();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunShrinkAway(ShrinkingShot* self);
};

struct ShrinkingShotVariant : ShrinkingShot
{
    XELCOR_MANAGED_CLASS();
};
}
