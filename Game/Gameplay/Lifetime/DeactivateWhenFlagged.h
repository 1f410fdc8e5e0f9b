#pragma once

// Deactivates its object when it is disabled while `armed`, and disarms.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DeactivateWhenFlagged : OrvexEngine::MonoBehaviour
{
    bool armed;

    XELCOR_MANAGED_CLASS();

    void OnDisable();
};
}
