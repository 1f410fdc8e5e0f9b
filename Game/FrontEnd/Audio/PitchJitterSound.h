#pragma once

// A sound on its own object that plays once at start-up, a quarter tone or so off its pitch:
// up to 0.25 either way.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct PitchJitterSound : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Start();
};
}
