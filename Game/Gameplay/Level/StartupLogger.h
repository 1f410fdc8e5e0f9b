#pragma once

// Writes one line to the log when its scene starts.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct StartupLogger : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start();
};
}
