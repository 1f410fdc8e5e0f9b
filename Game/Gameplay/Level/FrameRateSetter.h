#pragma once

// Sets the application's target frame rate from the game data at start-up.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct FrameRateSetter : OrvexEngine::MonoBehaviour
{
    int32_t targetFrameRate;

    XELCOR_MANAGED_CLASS();

    void _ctor() { targetFrameRate = 60; }
    void Start();
};
}
