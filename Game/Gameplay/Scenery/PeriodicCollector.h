#pragma once

// Runs a full garbage collection on every 30th frame.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct PeriodicCollector : OrvexEngine::MonoBehaviour
{
    static constexpr int kFramesPerCollection = 30;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
