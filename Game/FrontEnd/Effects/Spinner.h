#pragma once

// Turns its object about its forward axis scaled by `direction` (a negative one turns it the other way).

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct Spinner : OrvexEngine::MonoBehaviour
{
    float degreesPerSecond;
    int32_t direction;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
