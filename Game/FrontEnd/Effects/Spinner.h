#pragma once

// Turns its object about its forward axis scaled by `direction` (a negative one turns it the other way).
// The level's test movers have a spinner of their own name, so the screens' one lives in the
// managed namespace "Effects".

#include "Managed/EngineAPI/Component.h"

namespace Game::Effects
{
struct Spinner : OrvexEngine::MonoBehaviour
{
    float degreesPerSecond;
    int32_t direction;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
