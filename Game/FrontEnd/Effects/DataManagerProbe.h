#pragma once

// Checks that the game data manager is there: its absence raises the null-reference error.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DataManagerProbe : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Probe();
};
}
