#pragma once

// Returns its object to the smoke pool `lifetime` seconds after it was last enabled, so a reused
// instance gets its full lifetime again. `keep` is read by nothing.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DespawnAfterLifetime : OrvexEngine::MonoBehaviour
{
    float lifetime;
    bool keep;
    float enabledAt;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        keep = true;
    }

    void OnEnable();
    void Update();
    void OnBecameVisible() {}
    void OnBecameInvisible() {}
};
}
