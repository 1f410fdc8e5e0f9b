#pragma once

// Returns its object to the effects pool `delay` seconds after it was enabled; disabling it
// cancels that. `keep` is read by nothing.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DespawnAfterDelay : OrvexEngine::MonoBehaviour
{
    float delay;
    bool keep;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        keep = true;
    }

    void OnEnable();
    void OnDisable();
    void OnBecameVisible() {}
    void OnBecameInvisible() {}
    System::Collections::IEnumerator* DespawnLater();
};
}
