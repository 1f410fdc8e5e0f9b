#pragma once

// Returns its object to the effects pool when it is disabled while `armed`; the pool's hand-out
// disarms it.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DespawnWhenArmed : OrvexEngine::MonoBehaviour
{
    bool armed;

    XELCOR_MANAGED_CLASS();

    void OnTakenFromPool() { armed = false; }
    void OnDisable();
};
}
