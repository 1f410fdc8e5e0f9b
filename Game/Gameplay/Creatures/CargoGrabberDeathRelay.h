#pragma once

// The cargo grabber's death: besides the relay's own, a grabber killed while carrying lets go
// of the cargo it holds, which then falls instead of vanishing.

#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"

namespace Game
{
struct CargoGrabberMotion;

struct CargoGrabberDeathRelay : CreatureDeathRelay
{
    CargoGrabberMotion* grabberMotion;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Die();
};
}
