#pragma once

// A spark of random size that goes back to the effects pool `lifetime` seconds after each
// enable.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct RandomScaleSpark : OrvexEngine::MonoBehaviour
{
    float lifetime;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void OnEnable();
    void Start() { OnEnable(); }

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLifetime(RandomScaleSpark* spark);
};
}
