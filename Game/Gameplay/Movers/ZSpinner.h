#pragma once

// Turns its target about z by a fixed step each frame (not scaled by the frame time), keeping
// its x and y angles at 0.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ZSpinner : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* target;
    float stepDegrees;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
