#pragma once

// On the ship: its hit box, the child whose trigger turns contacts into damage. The ship's
// destruction and its power-ups move the hit box's object to other layers.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ShipHitDetector;

struct ShipHitBoxHolder : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* hitBoxObject;
    ShipHitDetector* hitDetector;

    XELCOR_MANAGED_CLASS();
};
}
