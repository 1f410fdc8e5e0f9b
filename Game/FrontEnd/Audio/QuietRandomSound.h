#pragma once

// A sound on its own object that plays once at start-up, barely audible and low: a volume drawn
// from [0.001, 0.025] and a pitch from [0.005, 0.5].

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct QuietRandomSound : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Start();
};
}
