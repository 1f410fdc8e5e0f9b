#pragma once

// Holds the screen in landscape-left from its scene's start.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LandscapeLock : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start();
};
}
