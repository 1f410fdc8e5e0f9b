#pragma once

// Forwards a horizontal target to the marker mover on its own object.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct MarkerMover;

struct MarkerTargetSetter : OrvexEngine::MonoBehaviour
{
    MarkerMover* mover;

    XELCOR_MANAGED_CLASS();

    void Start();
    void SetTargetX(float value);
};
}
